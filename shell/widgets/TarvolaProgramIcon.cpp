/*
 * Draws the program icon from one table of shapes on a 64-unit grid, either as a raster image or
 * as SVG text. image() scales a painter so the grid fills the requested square and paints the
 * shapes in table order, so later shapes cover earlier ones. icon() collects four such rasters.
 * svg() writes the same table, in the same order and with the same coordinates, as SVG elements,
 * so a change to a shape reaches both outputs.
 */
#include "shell/widgets/TarvolaProgramIcon.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QString>

namespace {

// The picture in a 64 x 64 grid, as a few shapes that the painter and the SVG writer both
// draw, so the two never differ.
struct Shape {
    enum Kind { Rect, Line, Circle } kind;
    double x1, y1, x2, y2;  // Rect: left, top, width, height; Line: ends; Circle: centre, radius
    double radius;  // corner radius of a Rect
    const char* fill;  // nullptr: none
    const char* stroke;  // nullptr: none
    // Stroke width in grid units. The painter uses it only when stroke is set, but the SVG writer
    // always writes it, as 0 for a fill-only shape.
    double width;
};

// Colours as "#RRGGBB" text, which QColor parses for painting and the SVG writer copies unchanged.
constexpr const char* kPaper = "#E9F5E1";
constexpr const char* kGreen = "#2E7D32";
constexpr const char* kRed = "#C62828";

// clang-format off
constexpr Shape kShapes[] = {
    {Shape::Rect, 9, 3, 46, 58, 3, kPaper, kGreen, 2.5},
    {Shape::Rect, 9, 3, 46, 11, 3, kGreen, nullptr, 0},
    {Shape::Line, 15, 24, 49, 24, 0, nullptr, kGreen, 2},
    {Shape::Line, 15, 33, 49, 33, 0, nullptr, kGreen, 2},
    {Shape::Line, 15, 42, 35, 42, 0, nullptr, kGreen, 2},
    {Shape::Line, 32, 24, 32, 42, 0, nullptr, kGreen, 2},
    {Shape::Circle, 45, 49, 8.5, 0, 0, nullptr, kRed, 3},
    {Shape::Circle, 45, 49, 3, 0, 0, kRed, nullptr, 0},
};
// clang-format on

QString number(double value)
{
    // Writes up to six significant digits with no trailing zeros, so 2.5 becomes "2.5" and 46
    // becomes "46".
    return QString::number(value, 'g', 6);
}

}  // namespace

QImage TarvolaProgramIcon::image(int size)
{
    // Starts fully transparent, so the pixels around the sheet stay see-through in the
    // premultiplied image.
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 64-unit grid onto size pixels. At size 16 one unit is a quarter pixel, so the
    // 2.5-wide edge stroke comes out about 0.6 px wide.
    painter.scale(size / 64.0, size / 64.0);
    for (const Shape& shape : kShapes) {
        // Round caps and joins match the stroke-linecap and stroke-linejoin that svg() writes.
        painter.setPen(shape.stroke ? QPen(QColor(QString::fromLatin1(shape.stroke)), shape.width, Qt::SolidLine,
                                           Qt::RoundCap, Qt::RoundJoin)
                                    : QPen(Qt::NoPen));
        painter.setBrush(shape.fill ? QBrush(QColor(QString::fromLatin1(shape.fill))) : QBrush(Qt::NoBrush));
        switch (shape.kind) {
        case Shape::Rect:
            // For a Rect, x2 and y2 hold the width and height, which QRectF takes as they are. The
            // same radius on both axes matches the single rx in the SVG.
            painter.drawRoundedRect(QRectF(shape.x1, shape.y1, shape.x2, shape.y2), shape.radius, shape.radius);
            break;
        case Shape::Line: painter.drawLine(QPointF(shape.x1, shape.y1), QPointF(shape.x2, shape.y2)); break;
        // For a Circle, x2 holds the radius, used for both axes.
        case Shape::Circle: painter.drawEllipse(QPointF(shape.x1, shape.y1), shape.x2, shape.x2); break;
        }
    }
    return picture;
}

QIcon TarvolaProgramIcon::icon()
{
    QIcon icon;
    // Each size is rendered on its own instead of scaling one image, so antialiasing fits that
    // pixel size.
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(image(size)));
    return icon;
}

QByteArray TarvolaProgramIcon::svg()
{
    // The size and viewBox equal the 64-unit grid, so table coordinates are written unchanged.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                                  "viewBox=\"0 0 64 64\">\n");
    for (const Shape& shape : kShapes) {
        // A null fill or stroke becomes "none". The stroke width is written for every shape.
        const QString paint = QStringLiteral("fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\" stroke-linecap=\"round\" "
                                             "stroke-linejoin=\"round\"")
                                  .arg(QString::fromLatin1(shape.fill ? shape.fill : "none"),
                                       QString::fromLatin1(shape.stroke ? shape.stroke : "none"), number(shape.width));
        switch (shape.kind) {
        case Shape::Rect:
            text += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
                        .arg(number(shape.x1), number(shape.y1), number(shape.x2), number(shape.y2),
                             number(shape.radius), paint);
            break;
        case Shape::Line:
            text += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                        .arg(number(shape.x1), number(shape.y1), number(shape.x2), number(shape.y2), paint);
            break;
        case Shape::Circle:
            text += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" %4/>\n")
                        .arg(number(shape.x1), number(shape.y1), number(shape.x2), paint);
            break;
        }
    }
    text += QStringLiteral("</svg>\n");
    // Encoded as UTF-8, matching the encoding declared in the XML header.
    return text.toUtf8();
}
