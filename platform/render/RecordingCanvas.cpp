/*
 * Records each Canvas call as a RecordedCall stamped with the pen, font and text colour in effect,
 * so state changes and draws can be checked in order. Text calls also store the lines as a
 * TextMeasurer at the canvas resolution lays them out. Setters update the state before recording,
 * so their recorded call already carries the new value.
 */
#include "platform/render/RecordingCanvas.h"

#include "platform/render/TextMeasurer.h"

// The same dpi serves both axes; at the default of 254, one device unit is one logical unit.
RecordingCanvas::RecordingCanvas(int dpi, bool printing) : m_mapper(dpi, dpi), m_printing(printing) {}

RecordedCall RecordingCanvas::make(RecordedCall::Kind kind) const
{
    RecordedCall call;
    call.kind = kind;
    call.pen = m_pen;
    call.font = m_font;
    call.color = m_textColor;
    return call;
}

void RecordingCanvas::setPen(const Pen& pen)
{
    m_pen = pen;
    m_calls.append(make(RecordedCall::SetPen));
}

void RecordingCanvas::drawLine(MetricPoint from, MetricPoint to)
{
    RecordedCall call = make(RecordedCall::DrawLine);
    call.from = from;
    call.to = to;
    m_calls.append(call);
}

void RecordingCanvas::fillRect(const MetricRect& rect, ColorRef color)
{
    RecordedCall call = make(RecordedCall::FillRect);
    call.rect = rect;
    call.color = color;
    m_calls.append(call);
}

void RecordingCanvas::setFont(const LogFont& font)
{
    m_font = font;
    m_hasFont = true;
    m_calls.append(make(RecordedCall::SetFont));
}

void RecordingCanvas::setTextColor(ColorRef color)
{
    m_textColor = color;
    m_calls.append(make(RecordedCall::SetTextColor));
}

void RecordingCanvas::textOut(MetricPoint bottomLeft, const QString& text)
{
    // A measurer is built from the current font on each call, and nothing is kept between calls.
    const TextMeasurer measurer(m_font, m_mapper);
    RecordedCall call = make(RecordedCall::TextOut);
    call.from = bottomLeft;
    call.text = text;
    TextLine line;
    line.text = text;
    line.x = bottomLeft.x;
    // The given point is the cell's bottom and y grows upward, so the top lies one cell height
    // above it.
    line.top = bottomLeft.y + measurer.cellHeight();
    // A line written on its own takes its width at the font's true size, as on screen.
    line.width = measurer.trueWidth(text);
    call.layout.lines.append(line);
    call.layout.lineHeight = measurer.cellHeight();
    call.layout.height = call.layout.lineHeight;
    m_calls.append(call);
}

int RecordingCanvas::drawText(const MetricRect& rect, const QString& text, unsigned format)
{
    const TextMeasurer measurer(m_font, m_mapper);
    RecordedCall call = make(RecordedCall::DrawText);
    call.rect = rect;
    call.text = text;
    call.format = format;
    call.layout = TextLayout::layout(rect, text, format, measurer);
    m_calls.append(call);
    return call.layout.height;
}

QVector<RecordedCall> RecordingCanvas::callsOf(RecordedCall::Kind kind) const
{
    QVector<RecordedCall> result;
    for (const RecordedCall& call : m_calls)
        if (call.kind == kind)
            result.append(call);
    return result;
}
