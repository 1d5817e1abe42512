/*
 * Paints the new-document button pictures and the document icon with Qt, at whatever size is asked
 * for. bitmap turns a resource id into a form (eh or dv1) and a state, and passes them to draw.
 * draw fills a face-coloured pixmap, adds a raised or sunken bevel and places the sheet in an
 * inset area, shifting it one pixel when pressed; a focused button also gets a dotted rectangle.
 * documentIcon paints the same sheet on a transparent square, so a change to drawSheet alters both
 * pictures.
 */
#include "shell/widgets/NewDocumentArtwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kFace(0xE0, 0xDF, 0xE3);
const QColor kLight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);

struct SheetColours {
    QColor paper;
    QColor ink;
};

// The Einheitspapier is the green-edged customs sheet, the D.V.1 a plain white one in blue.
SheetColours coloursOf(bool dv1)
{
    return dv1 ? SheetColours{QColor(0xFF, 0xFF, 0xFF), QColor(0x28, 0x46, 0x9B)}
               : SheetColours{QColor(0xE9, 0xF5, 0xE1), QColor(0x2E, 0x7D, 0x32)};
}

// When raised, the outer ring is light on the top and left and dark on the bottom and right; when
// sunken the two are swapped. A mid shadow then goes one pixel inside, on the top and left when
// sunken, otherwise on the bottom and right.
void drawBevel(QPainter& p, const QRect& r, bool sunken)
{
    const QColor topLeft = sunken ? kDarkShadow : kLight;
    const QColor bottomRight = sunken ? kLight : kDarkShadow;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(kShadow);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (sunken) {
        p.drawLine(inner.topLeft(), inner.topRight());
        p.drawLine(inner.topLeft(), inner.bottomLeft());
    } else {
        p.drawLine(inner.bottomLeft(), inner.bottomRight());
        p.drawLine(inner.topRight(), inner.bottomRight());
    }
}

// A sheet with a folded corner, a few box lines and the form's short name.
void drawSheet(QPainter& p, const QRect& area, bool dv1)
{
    const SheetColours colours = coloursOf(dv1);
    const int height = area.height();
    // The sheet is at most three quarters as wide as it is tall. For a 40x30 area that is min(40,
    // 22) = 22 pixels, centred across the area and aligned to its top.
    const int width = std::min(area.width(), height * 3 / 4);
    const QRect sheet(area.center().x() - width / 2, area.top(), width, height);
    // The folded corner takes a quarter of the width, with at least 3 pixels: a width of 22 gives
    // 5.
    const int fold = std::max(3, width / 4);

    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(colours.ink, 1));
    p.setBrush(colours.paper);
    p.drawPath(outline);
    p.drawLine(sheet.right() - fold, sheet.top(), sheet.right() - fold, sheet.top() + fold);
    p.drawLine(sheet.right() - fold, sheet.top() + fold, sheet.right(), sheet.top() + fold);

    // Box lines in the upper half.
    const int left = sheet.left() + 2;
    const int right = sheet.right() - 2;
    const int middle = sheet.left() + width / 2;
    for (int i = 1; i <= 3; ++i) {
        // Spaces three lines between the fold and half the height. With height 30 and fold 5 the
        // span is 10, and the integer steps 3, 6 and 10 put the last line on the half line.
        const int y = sheet.top() + fold + i * (height / 2 - fold) / 3;
        p.drawLine(left, y, right, y);
    }
    p.drawLine(middle, sheet.top() + fold, middle, sheet.top() + height / 2);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // The label is a third of the height, never under 6 pixels, and is centred in the lower half.
    font.setPixelSize(std::max(6, height / 3));
    p.setFont(font);
    p.drawText(QRect(sheet.left(), sheet.top() + height / 2, width, height / 2), Qt::AlignCenter,
               dv1 ? QStringLiteral("dv1") : QStringLiteral("eh"));
}

}  // namespace

QPixmap NewDocumentArtwork::bitmap(int resourceId, QSize size, qreal devicePixelRatio)
{
    switch (resourceId) {
    case EhNormal: return draw(false, State::Normal, size, devicePixelRatio);
    case EhPressed: return draw(false, State::Pressed, size, devicePixelRatio);
    case EhFocused: return draw(false, State::Focused, size, devicePixelRatio);
    case Dv1Normal: return draw(true, State::Normal, size, devicePixelRatio);
    case Dv1Pressed: return draw(true, State::Pressed, size, devicePixelRatio);
    case Dv1Focused: return draw(true, State::Focused, size, devicePixelRatio);
    // Any other id gives a null pixmap.
    default: return QPixmap();
    }
}

QImage NewDocumentArtwork::documentIcon(bool dv1, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // A margin of a sixteenth of the size, at least 1 pixel: 32 gives 2.
    const int margin = std::max(1, size / 16);
    drawSheet(p, QRect(0, 0, size, size).adjusted(margin, margin, -margin, -margin), dv1);
    return image;
}

QPixmap NewDocumentArtwork::draw(bool dv1, State state, QSize size, qreal devicePixelRatio)
{
    // Sizes below 12x12 are raised to 12 so the bevel and the margins still fit.
    size = size.expandedTo(QSize(12, 12));
    // The pixmap is sized in physical pixels, while painting uses logical ones: 40x30 at ratio 1.5
    // gives a 60x45 pixmap.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(kFace);

    QPainter p(&pixmap);
    const QRect frame(0, 0, size.width(), size.height());
    const bool pressed = state == State::Pressed;
    drawBevel(p, frame.adjusted(0, 0, -1, -1), pressed);

    // A height of 30 gives max(3, 3) = 3.
    const int margin = std::max(3, size.height() / 8);
    QRect content = frame.adjusted(margin, margin, -margin, -margin);
    if (pressed)
        content.translate(1, 1);
    // Antialiasing is off so the one-pixel sheet lines stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawSheet(p, content, dv1);

    if (state == State::Focused) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // Inset 3 pixels from the edges, inside both bevel rings.
        p.drawRect(frame.adjusted(3, 3, -4, -4));
    }
    return pixmap;
}
