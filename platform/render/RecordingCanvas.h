#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/TextLayout.h"

#include <QVector>

// One call made on a recording canvas, with everything it was given and, for text, the
// lines as the shared layout placed them.
struct RecordedCall {
    enum Kind { SetPen, DrawLine, FillRect, SetFont, SetTextColor, TextOut, DrawText };

    Kind kind = SetPen;
    Pen pen;  // SetPen; DrawLine: the pen in effect
    MetricPoint from;  // DrawLine; TextOut: the bottom-left point
    MetricPoint to;  // DrawLine
    MetricRect rect;  // FillRect, DrawText
    ColorRef color = 0;  // FillRect, SetTextColor; DrawText/TextOut: the text colour
    LogFont font;  // SetFont; DrawText/TextOut: the font in effect
    QString text;  // TextOut, DrawText
    unsigned format = 0;  // DrawText
    TextLayoutResult layout;  // DrawText (TextOut: its one line)
};

// A canvas that draws nothing and records every call with its exact metric positions, for
// tests without pixels. Texts are laid out with the shared routine and measured with the
// real fonts at the given resolution (254 dpi: one device unit per logical unit).
class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(int dpi = MetricMapper::LogicalUnitsPerInch, bool printing = false);

    bool isPrinting() const override { return m_printing; }

    void setPen(const Pen& pen) override;
    void drawLine(MetricPoint from, MetricPoint to) override;
    void fillRect(const MetricRect& rect, ColorRef color) override;

    void setFont(const LogFont& font) override;
    void setTextColor(ColorRef color) override;

    void textOut(MetricPoint bottomLeft, const QString& text) override;
    int drawText(const MetricRect& rect, const QString& text, unsigned format) override;

    const QVector<RecordedCall>& calls() const { return m_calls; }
    // Only the calls of one kind, in order.
    QVector<RecordedCall> callsOf(RecordedCall::Kind kind) const;
    void clear() { m_calls.clear(); }

    bool hasFont() const { return m_hasFont; }
    const LogFont& currentFont() const { return m_font; }

private:
    RecordedCall make(RecordedCall::Kind kind) const;

    MetricMapper m_mapper;
    bool m_printing;
    Pen m_pen;
    LogFont m_font;
    bool m_hasFont = false;
    ColorRef m_textColor = 0;
    QVector<RecordedCall> m_calls;
};
