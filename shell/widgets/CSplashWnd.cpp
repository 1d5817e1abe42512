/*
 * Paints the start-up picture on a fixed 500 by 330 widget and removes it after a timed interval
 * or at the first user input. ShowSplashScreen creates the window only while Instance is null. The
 * constructor registers it in Instance and installs a filter on the whole application. showEvent
 * centres it and starts the single-shot interval. dismiss is reached from the timer or the filter;
 * it removes the filter, clears Instance and closes the widget, which then deletes itself.
 */
#include "shell/widgets/CSplashWnd.h"

#include "platform/model/LogFont.h"
#include "platform/model/Profile.h"
#include "platform/render/FontResolver.h"
#include "platform/widgets/WindowPlacement.h"
#include "shell/model/ShellMessages.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

#include <algorithm>

// Set by the constructor, cleared by dismiss or the destructor, and tested by ShowSplashScreen to
// allow only one window.
CSplashWnd* CSplashWnd::Instance = nullptr;

namespace {

// The maker's lines. The web addresses are left empty until the maker names them; an empty
// line is not drawn.
const char16_t* const kMakerName = u"JVNO";
const char16_t* const kWebAddresses = u"";

const QColor kPaper(246, 243, 234);
const QColor kNavy(22, 52, 96);
const QColor kNavyLight(44, 92, 150);
const QColor kStampRed(178, 34, 34);

QFont splashFont(int cellHeight)
{
    // Normal weight, with the height given as a cell height and no extra scaling. Arial is
    // resolved to a family that is actually installed.
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = cellHeight;
    font.weight = 400;
    return FontResolver::resolve(font, 1.0);
}

enum class Anchor { Left, Center, Right };

// Text placed as the program placed it: x is the left end, the centre or the right end, and
// y the top of the text cell.
void drawTextAt(QPainter& p, int x, int y, const QString& text, Anchor anchor)
{
    // Only the horizontal placement depends on the anchor. For example, a 100-pixel-wide text
    // centred at x 361 starts at 311. Adding the ascent turns the top y into the baseline that
    // drawText expects.
    const QFontMetrics metrics(p.font());
    const int width = metrics.horizontalAdvance(text);
    int left = x;
    if (anchor == Anchor::Center)
        left = x - width / 2;
    else if (anchor == Anchor::Right)
        left = x - width;
    p.drawText(left, y + metrics.ascent(), text);
}

// A customs form seen at a slant: boxes of a grid, text strokes, a round stamp.
void drawForm(QPainter& p)
{
    // save and restore keep the shift and the -6 degree turn from reaching the title panel and
    // text drawn afterwards. Every coordinate below is in the sheet's own turned frame.
    p.save();
    p.translate(40, 128);
    p.rotate(-6);
    const QRectF sheet(0, 0, 150, 160);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow is drawn first and offset by 4 pixels, so the sheet painted over it leaves only a
    // bottom-right edge showing.
    p.drawRect(sheet.translated(4, 4));
    p.setBrush(QColor(255, 253, 245));
    p.setPen(QPen(QColor(120, 110, 90), 1));
    p.drawRect(sheet);
    p.setPen(QPen(QColor(200, 80, 80), 1));
    p.setBrush(Qt::NoBrush);
    const double rows[] = {8, 36, 58, 80, 102, 124, 152};
    for (double y : rows)
        p.drawLine(QPointF(8, y), QPointF(142, y));
    p.drawLine(QPointF(8, 8), QPointF(8, 152));
    p.drawLine(QPointF(142, 8), QPointF(142, 152));
    p.drawLine(QPointF(75, 36), QPointF(75, 124));
    p.drawLine(QPointF(110, 8), QPointF(110, 36));
    p.setPen(QPen(QColor(60, 70, 110), 1.2));
    for (int i = 0; i < 5; ++i) {
        // The ends vary with i % 2 and i % 3, so the strokes look like uneven handwriting. For i =
        // 1, the left stroke ends at 52 and the right one at 120.
        p.drawLine(QPointF(14, 44 + 22 * i), QPointF(58 - 6 * (i % 2), 44 + 22 * i));
        p.drawLine(QPointF(81, 44 + 22 * i), QPointF(128 - 8 * (i % 3), 44 + 22 * i));
    }
    p.setPen(QPen(kStampRed, 2));
    p.drawEllipse(QPointF(112, 134), 15, 15);
    p.drawEllipse(QPointF(112, 134), 10, 10);
    p.restore();
}

void drawTitlePanel(QPainter& p)
{
    QPainterPath panel;
    panel.addRoundedRect(QRectF(232, 44, 258, 238), 10, 10);
    // The gradient runs vertically from the panel's top at 44 to its bottom at 282 (44 + 238), so
    // the light colour is at the top edge and the dark one at the bottom.
    QLinearGradient fill(0, 44, 0, 282);
    fill.setColorAt(0, kNavyLight);
    fill.setColorAt(1, kNavy);
    p.fillPath(panel, fill);

    QFont title(FontResolver::resolvedFamily(QStringLiteral("Arial")));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // x 361 is the panel's centre, 232 + 258 / 2. Title, version and subtitle are all centred on
    // it.
    drawTextAt(p, 361, 104, QStringLiteral("Tarvola-Dozave"), Anchor::Center);

    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(QPointF(262, 156), QPointF(460, 156));

    QFont subtitle = splashFont(14);
    p.setFont(subtitle);
    p.setPen(QColor(200, 215, 235));
    drawTextAt(p, 361, 214, ShellMessages::splashSubtitle(), Anchor::Center);
}

}  // namespace

CSplashWnd* CSplashWnd::ShowSplashScreen(QWidget* mainWindow, const QString& versionText)
{
    if (Instance)
        return nullptr;
    auto* splash = new CSplashWnd(mainWindow, versionText);
    splash->show();
    // Painted at once, before the event loop runs again, so the picture appears even while
    // start-up work keeps the loop busy.
    splash->repaint();
    return splash;
}

CSplashWnd::CSplashWnd(QWidget* mainWindow, const QString& versionText)
    : QWidget(mainWindow, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(mainWindow),
      m_versionText(versionText), m_interval(splashMilliseconds())
{
    Instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Width, Height);
    setCursor(Qt::ArrowCursor);
    // The filter sees events for every object in the program, which is how input anywhere
    // dismisses the picture.
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd()
{
    // Clears Instance only if it still points here, so it never wipes another registration.
    if (Instance == this)
        Instance = nullptr;
}

int CSplashWnd::splashMilliseconds()
{
    const int seconds =
        Profile::instance().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SplashScreen"), DefaultSeconds);
    // For example, a stored 0 gives 1000 ms, 300 gives 60000 ms, and a missing entry gives 5000
    // ms.
    return std::clamp(seconds, MinSeconds, MaxSeconds) * 1000;
}

void CSplashWnd::paintSplash(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    // The order is back to front: background and bands first, then the form and the panel, then
    // the texts over them.
    p.fillRect(QRect(0, 0, Width, Height), kPaper);
    p.fillRect(QRect(0, 0, Width, 36), QColor(228, 232, 238));
    p.fillRect(QRect(0, 36, Width, 2), kNavy);
    p.fillRect(QRect(0, 298, Width, 1), QColor(190, 180, 160));
    drawForm(p);
    drawTitlePanel(p);

    p.setFont(splashFont(14));
    p.setPen(Qt::black);
    drawTextAt(p, 480, 18, ShellMessages::splashNotice(), Anchor::Right);
    drawTextAt(p, 60, 100, QString::fromUtf16(kMakerName), Anchor::Left);
    const QString web = QString::fromUtf16(kWebAddresses);
    if (!web.isEmpty()) {
        p.setPen(QColor(255, 0, 0));
        drawTextAt(p, 250, 312, web, Anchor::Center);
    }
    p.setFont(splashFont(16));
    p.setPen(Qt::white);
    // Placed between the panel's rule at y 156 and the subtitle at y 214.
    drawTextAt(p, 361, 175, ShellMessages::splashVersion().arg(m_versionText), Anchor::Center);
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event)
{
    // After dismissal every event passes through untouched, even if one arrives before the filter
    // is removed.
    if (m_dismissed)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken here, so the key triggers no command; the key press that follows closes.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: dismiss(); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void CSplashWnd::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    paintSplash(painter);
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        dismiss();
    else
        QWidget::timerEvent(event);
}

void CSplashWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On the middle of the screen: the main window is being maximised while this shows, so
    // its geometry is not final yet.
    WindowPlacement::centreOnScreen(*this);
    // The timer starts only once. A later show, or one after dismissal, does not restart or extend
    // it.
    if (!m_timer.isActive() && !m_dismissed)
        m_timer.start(m_interval, this);
}

void CSplashWnd::dismiss()
{
    if (m_dismissed)
        return;
    // The flag is set first, so events delivered during close find the window already dismissed
    // and the work is done only once.
    m_dismissed = true;
    m_timer.stop();
    if (Instance == this)
        Instance = nullptr;
    // Removing the filter lets keys and clicks reach the program again.
    qApp->removeEventFilter(this);
    // With WA_DeleteOnClose, closing also destroys the widget.
    close();
    // Repaints the main window so the area the picture covered is drawn again.
    if (m_owner)
        m_owner->repaint();
}
