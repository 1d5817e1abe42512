/*
 * Centres a window over a rectangle and clamps it to the screen's available area. `centreOnOwner`
 * uses the owner's frame or else the screen; `centreOnScreen` uses the screen of the owner or of
 * the window.
 */
#include "platform/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QScreen* screenOf(const QWidget* widget)
{
    QScreen* screen = widget ? widget->screen() : nullptr;
    // The primary screen may be null too; the callers then pass an empty available area, and no
    // clamping happens.
    return screen ? screen : QGuiApplication::primaryScreen();
}

void centreIn(QWidget& window, const QRect& area, const QRect& available)
{
    if (area.isEmpty())
        return;
    window.ensurePolished();
    // A window not yet explicitly resized has no meaningful size before it is shown, so its size
    // hint stands in.
    const QSize size = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    if (!available.isEmpty()) {
        // `QRect::right()` is left plus width minus 1, hence the +1: in an area from 0 to 1919, an
        // 800-wide window whose left edge would be 1500 moves to 1120. A window wider than the
        // area keeps its left edge at the area's left.
        topLeft.setX(std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - size.width())));
        topLeft.setY(std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - size.height())));
    }
    window.move(topLeft);
}

}  // namespace

void WindowPlacement::centreOnOwner(QWidget& window)
{
    QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = screenOf(owner ? owner : &window);
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // A hidden or minimised owner gives no useful frame to centre on, so the available screen area
    // is used instead.
    const bool ownerShown = owner && owner->isVisible() && !owner->isMinimized();
    centreIn(window, ownerShown ? owner->frameGeometry() : available, available);
}

void WindowPlacement::centreOnScreen(QWidget& window)
{
    QScreen* screen = screenOf(window.parentWidget() ? window.parentWidget()->window() : &window);
    const QRect available = screen ? screen->availableGeometry() : QRect();
    centreIn(window, available, available);
}
