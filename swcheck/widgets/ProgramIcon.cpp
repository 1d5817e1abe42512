/*
 * Draws the program icon with QPainter on a transparent square, a rounded box with a green check
 * mark, as a pixmap of any size or as an icon holding three of them.
 */
#include "swcheck/widgets/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap ProgramIcon::pixmap(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 32-unit grid, so size 16 gives unit 0.5 and the 26-unit box spans
    // 13 pixels.
    const qreal unit = size / 32.0;
    painter.setPen(QPen(QColor(0x1F, 0x3F, 0x7F), 2 * unit));
    painter.setBrush(QColor(0xF2, 0xF5, 0xFA));
    painter.drawRoundedRect(QRectF(3 * unit, 3 * unit, 26 * unit, 26 * unit), 4 * unit, 4 * unit);
    QPainterPath check;
    check.moveTo(8 * unit, 17 * unit);
    check.lineTo(14 * unit, 23 * unit);
    check.lineTo(25 * unit, 9 * unit);
    painter.setPen(QPen(QColor(0x2E, 0x8B, 0x3A), 4 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
    return picture;
}

QIcon ProgramIcon::icon()
{
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addPixmap(pixmap(size));
    return icon;
}
