/*
 * A push button that paints the picture for its current state at its top-left corner, or draws as
 * a standard button while no normal picture is loaded.
 */
#include "platform/widgets/BitmapButton.h"

#include <QPainter>

BitmapButton::BitmapButton(QWidget* parent) : QPushButton(parent)
{
    // Tab and click both give focus, so the focused picture can show.
    setFocusPolicy(Qt::StrongFocus);
}

void BitmapButton::LoadBitmaps(const QPixmap& normal, const QPixmap& pressed, const QPixmap& focused,
                               const QPixmap& disabled)
{
    m_normal = normal;
    m_pressed = pressed;
    m_focused = focused;
    m_disabled = disabled;
    update();
}

void BitmapButton::SizeToContent()
{
    if (!m_normal.isNull())
        resize(m_normal.deviceIndependentSize().toSize());
}

const QPixmap& BitmapButton::currentPixmap() const
{
    // Disabled wins over pressed, pressed over focused; a state without its own picture falls
    // through to the next check and finally to normal.
    if (!isEnabled() && !m_disabled.isNull())
        return m_disabled;
    if (isDown() && !m_pressed.isNull())
        return m_pressed;
    if (hasFocus() && !m_focused.isNull())
        return m_focused;
    return m_normal;
}

QSize BitmapButton::sizeHint() const
{
    // Device-independent size divides by the pixel ratio, so a double-density picture asks for its
    // logical size.
    return hasPictures() ? m_normal.deviceIndependentSize().toSize() : QPushButton::sizeHint();
}

void BitmapButton::paintEvent(QPaintEvent* event)
{
    if (!hasPictures()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, currentPixmap());
}
