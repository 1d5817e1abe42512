#include "platform/render/QPainterCanvas.h"

#include "platform/render/FontResolver.h"
#include "platform/render/TextLayout.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

QPainterCanvas::QPainterCanvas(QPainter& painter, const MetricMapper& mapper, bool printing)
    : m_painter(painter), m_mapper(mapper), m_printing(printing)
{
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

QColor QPainterCanvas::toQColor(ColorRef color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void QPainterCanvas::setPen(const Pen& pen)
{
    m_pen = pen;
}

void QPainterCanvas::drawLine(MetricPoint from, MetricPoint to)
{
    // Widths 0 and 1 are one device unit; wider pens scale with the device.
    const double width = m_pen.width <= 1 ? 1.0 : std::max(1, m_mapper.lengthToDeviceX(m_pen.width));
    QPen pen(toQColor(m_pen.color), width, m_pen.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(m_mapper.toDevice(from), m_mapper.toDevice(to));
}

void QPainterCanvas::fillRect(const MetricRect& rect, ColorRef color)
{
    m_painter.fillRect(m_mapper.toDevice(rect), toQColor(color));
}

void QPainterCanvas::setFont(const LogFont& font)
{
    if (m_measurer && font == m_font)
        return;
    m_font = font;
    m_measurer = nullptr;
}

void QPainterCanvas::setTextColor(ColorRef color)
{
    m_textColor = color;
}

const TextMeasurer& QPainterCanvas::measurer()
{
    if (m_measurer)
        return *m_measurer;
    for (const auto& [font, measurer] : m_measurers) {
        if (font == m_font) {
            m_measurer = measurer.get();
            return *m_measurer;
        }
    }
    m_measurers.emplace_back(m_font, std::make_unique<TextMeasurer>(m_font, m_mapper, m_painter.device()));
    m_measurer = m_measurers.back().second.get();
    return *m_measurer;
}

void QPainterCanvas::drawLineOfText(QPointF anchor, double baselineOffset, const QString& text, const QFont& font)
{
    m_painter.setFont(font);
    m_painter.setPen(toQColor(m_textColor));
    if (m_font.escapement == 0) {
        m_painter.drawText(QPointF(anchor.x(), anchor.y() + baselineOffset), text);
        return;
    }
    m_painter.save();
    m_painter.translate(anchor);
    m_painter.rotate(FontResolver::rotationDegrees(m_font.escapement));
    m_painter.drawText(QPointF(0, baselineOffset), text);
    m_painter.restore();
}

bool QPainterCanvas::outsidePaintedArea(QPointF bottomLeft) const
{
    // A turned line, or one in the default size, whose height is not known here, is drawn.
    if (!m_painted || m_font.escapement != 0 || m_font.height == 0)
        return false;
    // Twice the font's height reaches past every glyph of the line, its accents and its
    // descenders; the line runs to the right of its corner.
    const double reach = 2.0 * std::abs(m_font.height) * m_mapper.scaleY() + 2.0;
    return bottomLeft.y() + reach < m_painted->top() || bottomLeft.y() - reach > m_painted->bottom() ||
           bottomLeft.x() - reach > m_painted->right();
}

void QPainterCanvas::textOut(MetricPoint bottomLeft, const QString& text)
{
    const QPointF corner = m_mapper.toDevice(bottomLeft);
    if (outsidePaintedArea(corner))
        return;
    // The point is the bottom of the character cell: the baseline lies one descent above.
    const TextMeasurer& fm = measurer();
    drawLineOfText(corner, -fm.deviceMetrics().descent(), text, fm.trueWidthFont(text));
}

int QPainterCanvas::drawText(const MetricRect& rect, const QString& text, unsigned format)
{
    const TextLayoutResult layout = TextLayout::layout(rect, text, format, measurer());
    const double ascent = measurer().deviceMetrics().ascent();
    for (const TextLine& line : layout.lines) {
        if (line.text.isEmpty())
            continue;
        QPointF anchor = m_mapper.toDevice(MetricPoint{line.x, line.top});
        // On paper a centred or right-aligned line lands where its true width puts it; the
        // screen keeps whole units, where the field editor draws over the same pixels.
        if (m_printing)
            anchor.rx() += line.xOffset * m_mapper.scaleX();
        drawLineOfText(anchor, ascent, line.text, measurer().deviceFont());
    }
    return layout.height;
}
