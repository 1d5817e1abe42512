/*
 * Maps command ids to small drawings on a 16-unit grid and wraps each drawing in an icon engine
 * that renders it lazily. icon() finds the drawing with drawingOf(). DrawnIconEngine calls
 * render() at scale 1 (16 px) or scale 2 (32 px) only when Qt first asks for a size, and keeps the
 * result. render() scales the painter so every drawing function works in grid units. For the
 * stroke-only drawings named in isBareInk(), it lays a pale rim underneath with withLightRim().
 * Pen and brush carry over from one step to the next within a drawing, so the order of steps
 * decides what they use and what covers what.
 */
#include "shell/widgets/ToolbarIcons.h"

#include "resources/CommandIds.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>

namespace {

using Draw = void (*)(QPainter&);

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 170);
const QColor kGreen(40, 140, 60);
const QColor kRed(190, 40, 40);
const QColor kYellow(235, 190, 60);

// Width is in grid units, so a 1.0 line becomes 2 px at scale 2.
void pen(QPainter& p, const QColor& color, double width = 1.0)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sheet of paper with a folded corner.
void sheet(QPainter& p, const QRectF& r)
{
    // The top-right corner is cut off by 3 units, and the two extra lines draw the fold inside the
    // cut. For a sheet at (3.5, 1.5, 9, 13), the right edge is at 12.5 and the fold corner at
    // (9.5, 4.5).
    QPolygonF outline;
    outline << r.topLeft() << QPointF(r.right() - 3, r.top()) << QPointF(r.right(), r.top() + 3) << r.bottomRight()
            << r.bottomLeft();
    pen(p, kInk);
    p.setBrush(kPaper);
    p.drawPolygon(outline);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

void textLines(QPainter& p, double left, double right, double top, int count)
{
    pen(p, QColor(120, 120, 120));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

// Each arm reaches 2.5 units from the centre, so the cross is 5 units across.
void plus(QPainter& p, const QPointF& c, const QColor& color)
{
    pen(p, color, 2.0);
    p.drawLine(QPointF(c.x() - 2.5, c.y()), QPointF(c.x() + 2.5, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 2.5), QPointF(c.x(), c.y() + 2.5));
}

// The base sits at tip.x - dx and is 9 units tall. A positive dx points the tip right, a negative
// one left. drawPreviousPage uses tip (4, 8) with dx -8, so its base is at x = 12.
void triangle(QPainter& p, const QPointF& tip, double dx, const QColor& color)
{
    QPolygonF t;
    t << tip << QPointF(tip.x() - dx, tip.y() - 4.5) << QPointF(tip.x() - dx, tip.y() + 4.5);
    // No outline, so the filled shape keeps its exact size.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(t);
}

// The letters are drawn strokes, not text: each size of a text font costs the start-up a
// font of its own, and the buttons are painted before the window first appears.
// glyph: the letter's cap-height box.
void letterA(QPainter& p, const QRectF& glyph, double stroke, const QColor& color)
{
    // Flat caps and a miter join end the legs square on the box and keep the apex sharp.
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath legs;
    legs.moveTo(glyph.bottomLeft());
    legs.lineTo(glyph.center().x(), glyph.top());
    legs.lineTo(glyph.bottomRight());
    p.drawPath(legs);
    // The bar joins the legs where they are at two thirds of the height.
    const double bar = 0.65;
    // At 0.65 of the height, each leg lies 0.65 of the half-width from the centre, so this
    // half-length lets the bar just meet both legs. Width 9 gives 2.925.
    const double half = bar * glyph.width() / 2;
    const double y = glyph.top() + bar * glyph.height();
    p.drawLine(QPointF(glyph.center().x() - half, y), QPointF(glyph.center().x() + half, y));
}

void letterF(QPainter& p, const QRectF& glyph, double stroke, const QColor& color)
{
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The stem's centre line is half a stroke inside the box, so its outer edge lies on the box
    // edge. The top arm is offset the same way.
    const double x = glyph.left() + stroke / 2;
    QPainterPath stemAndTop;
    stemAndTop.moveTo(x, glyph.bottom());
    stemAndTop.lineTo(x, glyph.top() + stroke / 2);
    stemAndTop.lineTo(glyph.right(), glyph.top() + stroke / 2);
    p.drawPath(stemAndTop);
    // The middle arm sits at 45% of the height and stops one unit short of the right edge, so it
    // is shorter than the top arm.
    const double middle = glyph.top() + 0.45 * glyph.height() + stroke / 2;
    p.drawLine(QPointF(x, middle), QPointF(glyph.right() - 1, middle));
}

void letterI(QPainter& p, const QRectF& glyph, double stroke, const QColor& color)
{
    const double x = glyph.center().x();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The dot is slightly wider than the stem. With circleLetter's box (5, 4, 6, 8) and stroke 2,
    // the dot spans y 3.8 to 6.2 and the stem starts at 6.4.
    p.drawEllipse(QPointF(x, glyph.top() + stroke / 2), stroke * 0.6, stroke * 0.6);
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, glyph.top() + 0.3 * glyph.height()), QPointF(x, glyph.bottom()));
}

void questionMark(QPainter& p, const QRectF& glyph, double stroke, const QColor& color)
{
    const double x = glyph.center().x();
    // Keeps the bow's outer edge on the glyph sides. Width 6 and stroke 2 give radius 2 and a bow
    // of (6, 5, 4, 4).
    const double radius = glyph.width() / 2 - stroke / 2;
    const QRectF bow(x - radius, glyph.top() + stroke / 2, 2 * radius, 2 * radius);
    QPainterPath hook;
    // Qt counts angles counter-clockwise from three o'clock, so the hook starts at 160 degrees,
    // upper left. It sweeps 230 degrees clockwise to -70 degrees, lower right, then runs to the
    // centre just below the bow.
    hook.arcMoveTo(bow, 160);
    hook.arcTo(bow, 160, -230);
    hook.lineTo(x, bow.bottom() + 0.5);
    // With stroke 2 and bottom 12, the stem ends at 9.8 and the dot, centred at 10.8 with radius
    // 1.2, reaches down to 12.
    hook.lineTo(x, glyph.bottom() - 2.2 * stroke / 2);
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(x, glyph.bottom() - stroke * 0.6), stroke * 0.6, stroke * 0.6);
}

void drawExit(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(QColor(170, 120, 70));
    // A door with a red arrow leaving it. The shaft ends at 14, under the arrowhead whose base is
    // at 11.5 and tip at 15.
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    pen(p, kRed, 2.0);
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    triangle(p, QPointF(15, 8), 3.5, kRed);
}

void drawNew(QPainter& p)
{
    sheet(p, QRectF(3.5, 1.5, 9, 13));
}

void drawOpen(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(kYellow.darker(115));
    // The folder's back is drawn darker first, then the slanted front covers its lower part.
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    QPolygonF lid;
    lid << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
    p.setBrush(kYellow);
    p.drawPolygon(lid);
}

void drawSave(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(kBlue);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void drawCut(QPainter& p)
{
    pen(p, kInk, 1.2);
    // The two blades cross above two blue rings for the handles.
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10));
    p.setBrush(Qt::NoBrush);
    pen(p, kBlue, 1.5);
    p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
}

void drawCopy(QPainter& p)
{
    sheet(p, QRectF(1.5, 1.5, 8, 10));
    sheet(p, QRectF(6.5, 4.5, 8, 10));
    textLines(p, 8, 12.5, 8.5, 3);
}

void drawPaste(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(QColor(180, 130, 80));
    p.drawRect(QRectF(2.5, 2.5, 10, 12));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(5.5, 1.5, 4, 3));
    sheet(p, QRectF(7.5, 6.5, 7, 8));
}

void drawInsertPreset(QPainter& p)
{
    sheet(p, QRectF(1.5, 1.5, 10, 13));
    textLines(p, 3.5, 9, 5.5, 4);
    plus(p, QPointF(12, 11.5), kGreen);
}

void drawMagnifier(QPainter& p, bool larger)
{
    pen(p, kInk, 1.5);
    p.setBrush(QColor(220, 235, 250));
    // The handle starts at (10, 10), about 4.95 units from the lens centre, just outside its 4.5
    // radius.
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    pen(p, kInk, 2.5);
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    pen(p, kBlue, 1.5);
    p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    // The vertical stroke turns the minus into a plus.
    if (larger)
        p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
}

void drawZoomIn(QPainter& p)
{
    drawMagnifier(p, true);
}
void drawZoomOut(QPainter& p)
{
    drawMagnifier(p, false);
}

// A small green triangle at the upper right for up, or the lower right for down.
void drawArrow(QPainter& p, bool up)
{
    QPolygonF a;
    if (up)
        a << QPointF(13, 2) << QPointF(16, 6) << QPointF(10, 6);
    else
        a << QPointF(13, 14) << QPointF(16, 10) << QPointF(10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(a);
}

void drawFontBigger(QPainter& p)
{
    letterA(p, QRectF(1.5, 3, 9, 10), 1.5, kInk);
    drawArrow(p, true);
}

void drawFontSmaller(QPainter& p)
{
    letterA(p, QRectF(2.5, 6, 6.5, 7), 1.2, kInk);
    drawArrow(p, false);
}

void drawBold(QPainter& p)
{
    letterF(p, QRectF(4, 3, 8, 10), 2.5, kInk);
}

void alignLines(QPainter& p, int mode)
{
    pen(p, kInk, 1.0);
    // Five lines of varying width, 2.5 units apart from y 3.5.
    const double widths[] = {12, 8, 12, 6, 10};
    for (int i = 0; i < 5; ++i) {
        const double w = widths[i];
        // Mode 0 starts every line at x 2, mode 1 centres it on 8, and mode 2 ends it at 14. A
        // width-6 line centred runs from 5 to 11.
        const double left = mode == 0 ? 2 : mode == 1 ? 8 - w / 2 : 14 - w;
        p.drawLine(QPointF(left, 3.5 + 2.5 * i), QPointF(left + w, 3.5 + 2.5 * i));
    }
}

void drawAlignLeft(QPainter& p)
{
    alignLines(p, 0);
}
void drawAlignCenter(QPainter& p)
{
    alignLines(p, 1);
}
void drawAlignRight(QPainter& p)
{
    alignLines(p, 2);
}

void drawCalculation(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(QColor(210, 210, 200));
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    p.setBrush(QColor(200, 230, 200));
    p.drawRect(QRectF(4.5, 3.5, 7, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // A 2-by-3 grid of keys, each 1.5 units square and 2.5 apart.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(4.5 + 2.5 * c, 8.5 + 2.5 * r, 1.5, 1.5));
}

void drawUpdateFields(QPainter& p)
{
    sheet(p, QRectF(1.5, 1.5, 10, 13));
    pen(p, kGreen, 1.5);
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so the arc starts at 30 degrees and spans 280.
    // That leaves an opening on the right, where the arrowhead sits.
    p.drawArc(QRectF(7, 7, 7, 7), 30 * 16, 280 * 16);
    triangle(p, QPointF(15, 9.5), 3, kGreen);
}

void drawMargins(QPainter& p)
{
    sheet(p, QRectF(2.5, 1.5, 11, 13));
    // Qt scales dash lengths by pen width, so at scale 2 the dashes grow with the line.
    QPen dashed(kBlue, 1.0, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(QPointF(5, 2), QPointF(5, 14));
    p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
}

void drawPrint(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(11.5, 8, 1.5, 1.5));
}

void bar(QPainter& p, double x)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // 9 units tall, from 3.5 to 12.5, the same span as a triangle centred on y 8.
    p.drawRect(QRectF(x, 3.5, 2, 9));
}

void drawFirstPage(QPainter& p)
{
    bar(p, 2.5);
    // The tip at 5.5 with dx -7 puts the base at 12.5, so the triangle points left at the bar,
    // which ends at 4.5.
    triangle(p, QPointF(5.5, 8), -7, kBlue);
}

void drawPreviousPage(QPainter& p)
{
    triangle(p, QPointF(4, 8), -8, kBlue);
}

void drawNextPage(QPainter& p)
{
    triangle(p, QPointF(12, 8), 8, kBlue);
}

void drawLastPage(QPainter& p)
{
    // The triangle points right from its base at 3.5 to the tip at 10.5, one unit before the bar
    // at 11.5.
    triangle(p, QPointF(10.5, 8), 7, kBlue);
    bar(p, 11.5);
}

void drawAddPage(QPainter& p)
{
    sheet(p, QRectF(1.5, 1.5, 10, 13));
    plus(p, QPointF(12, 11.5), kGreen);
}

using Letter = void (*)(QPainter&, const QRectF&, double, const QColor&);

void circleLetter(QPainter& p, Letter letter, const QColor& color)
{
    pen(p, color.darker(130));
    p.setBrush(color);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    // The glyph box (5, 4, 6, 8) is centred on (8, 8), the circle's centre.
    letter(p, QRectF(5, 4, 6, 8), 2.0, kPaper);
}

void drawAbout(QPainter& p)
{
    circleLetter(p, letterI, kBlue);
}
void drawHelp(QPainter& p)
{
    circleLetter(p, questionMark, kGreen);
}

// Pictures of bare ink strokes, with no body of their own to stand out against the bar:
// they get a light rim, so they show on dark toolbars as on light ones.
bool isBareInk(Draw draw)
{
    // Compares function pointers, so a new stroke-only drawing gets the rim only if it is added
    // here.
    return draw == drawFontBigger || draw == drawFontSmaller || draw == drawBold || draw == drawAlignLeft ||
           draw == drawAlignCenter || draw == drawAlignRight || draw == drawCut;
}

Draw drawingOf(int commandId)
{
    switch (commandId) {
    case Cmd::AppExit: return drawExit;
    case Cmd::FileNew: return drawNew;
    case Cmd::FileOpen: return drawOpen;
    case Cmd::FileSave: return drawSave;
    case Cmd::EditCut: return drawCut;
    case Cmd::EditCopy: return drawCopy;
    case Cmd::EditPaste: return drawPaste;
    case Cmd::InsertPreset: return drawInsertPreset;
    case Cmd::ZoomIn: return drawZoomIn;
    case Cmd::ZoomOut: return drawZoomOut;
    case Cmd::FontBigger: return drawFontBigger;
    case Cmd::FontSmaller: return drawFontSmaller;
    case Cmd::FontBold: return drawBold;
    case Cmd::AlignLeft: return drawAlignLeft;
    case Cmd::AlignCenter: return drawAlignCenter;
    case Cmd::AlignRight: return drawAlignRight;
    case Cmd::Dv1PageCalculation: return drawCalculation;
    case Cmd::UpdateFields3And5And32: return drawUpdateFields;
    case Cmd::PrintMargins: return drawMargins;
    case Cmd::FilePrint: return drawPrint;
    case Cmd::FirstPage: return drawFirstPage;
    case Cmd::PreviousPage: return drawPreviousPage;
    case Cmd::NextPage: return drawNextPage;
    case Cmd::LastPage: return drawLastPage;
    case Cmd::AddPage: return drawAddPage;
    case Cmd::AppAbout: return drawAbout;
    case Cmd::HelpGeneral: return drawHelp;
    // A command without a picture yields nullptr, for which icon() returns a null QIcon.
    default: return nullptr;
    }
}

// Beneath the strokes, a rim of paper as wide as the strokes' own edge pixels: each pixel
// takes the strongest coverage of the strokes within the rim.
QImage withLightRim(const QImage& strokes, int width)
{
    // Dilates the strokes' alpha over a square of side 2 * width + 1, scaled to 210/255 opacity,
    // then draws the strokes on top. At width 2, a pixel two pixels diagonally from a fully
    // covered one gets alpha 210.
    QImage rim(strokes.size(), QImage::Format_ARGB32_Premultiplied);
    rim.fill(Qt::transparent);
    constexpr int kRimOpacity = 210;
    for (int y = 0; y < strokes.height(); ++y) {
        for (int x = 0; x < strokes.width(); ++x) {
            int coverage = 0;
            for (int dy = -width; dy <= width; ++dy) {
                for (int dx = -width; dx <= width; ++dx) {
                    const QPoint at(x + dx, y + dy);
                    // Neighbours outside the image are ignored, so edge pixels use only the
                    // samples inside it.
                    if (strokes.rect().contains(at))
                        coverage = std::max(coverage, qAlpha(strokes.pixel(at)));
                }
            }
            const int alpha = coverage * kRimOpacity / 255;
            // In premultiplied form, white at a given alpha has all three colour channels equal to
            // that alpha.
            rim.setPixel(x, y, qRgba(alpha, alpha, alpha, alpha));  // premultiplied white
        }
    }
    QPainter p(&rim);
    p.drawImage(0, 0, strokes);
    return rim;
}

QPixmap render(Draw draw, int scale)
{
    // Scale 1 gives 16 px and scale 2 gives 32 px.
    QImage image(16 * scale, 16 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p);
    }
    // The rim is one grid unit wide at either scale.
    return QPixmap::fromImage(isBareInk(draw) ? withLightRim(image, scale) : image);
}

// Draws a picture when it is first shown, and only at the size shown: the start-up would
// otherwise draw every button twice, the letters through the font database, before the
// window appears. Each size is served by an icon of the pictures drawn so far, so the
// buttons look as with both pictures added at once.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(Draw draw) : m_draw(draw) {}

    // The copy takes the caches already drawn along with it.
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("KwbDrawnIcon"); }
    // Always false, because icon() builds an engine only for a command that has a drawing.
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // Only Normal and Off report sizes. pixmap() still passes any mode on to the cached QIcon,
        // which derives it from the normal pixmap.
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {QSize(16, 16), QSize(32, 32)};
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(size).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(size).pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // For scale 2 and a 32x32 request, it asks for 16x16 logical pixels at ratio 2, which the
        // icon holding the 32 px picture serves.
        return scale > 1.0 ? iconFor(size).pixmap(size / scale, scale, mode, state) : pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rect is in logical pixels, so at ratio 2 a 16x16 rect requests a 32x32 pixmap.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    // A size that one picture matches exactly takes an icon of that picture alone; any
    // other takes the icon of both, from which Qt picks and scales as it would.
    const QIcon& iconFor(const QSize& size)
    {
        // Exactly 16 or 32 px gets a single picture. Any other size, such as 24, gets the icon
        // holding both.
        for (int scale : {1, 2}) {
            if (size == QSize(16 * scale, 16 * scale))
                return drawn(m_single[scale - 1], {scale});
        }
        return drawn(m_both, {1, 2});
    }
    const QIcon& drawn(QIcon& icon, std::initializer_list<int> scales)
    {
        // An icon stays null until its first addPixmap, so each cached icon is rendered once, on
        // first use.
        if (icon.isNull()) {
            for (int scale : scales)
                icon.addPixmap(render(m_draw, scale));
        }
        return icon;
    }

    Draw m_draw;
    // Index 0 holds the 16 px picture, index 1 the 32 px one.
    QIcon m_single[2];
    QIcon m_both;
};

}  // namespace

QIcon ToolbarIcons::icon(int commandId)
{
    const Draw draw = drawingOf(commandId);
    if (!draw)
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(draw));
}
