#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/TextMeasurer.h"

#include <QFont>
#include <QRect>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

// The canvas on a QPainter: a screen widget, a QImage, a QPrinter or a PDF writer. The
// mapper turns the metric drawing into the painter's device units; the painter itself keeps
// an identity transform (apart from the turn of a rotated font while its text is drawn).
class QPainterCanvas : public Canvas {
public:
    QPainterCanvas(QPainter& painter, const MetricMapper& mapper, bool printing);

    bool isPrinting() const override { return m_printing; }

    void setPen(const Pen& pen) override;
    void drawLine(MetricPoint from, MetricPoint to) override;
    void fillRect(const MetricRect& rect, ColorRef color) override;

    void setFont(const LogFont& font) override;
    void setTextColor(ColorRef color) override;

    // A line written on its own (a caption of the blank forms) takes its width at the font's
    // true size, as the recording canvas measures it: captions lie side by side as close as
    // on paper, and whole-pixel font sizes must not make them run into each other.
    void textOut(MetricPoint bottomLeft, const QString& text) override;
    int drawText(const MetricRect& rect, const QString& text, unsigned format) override;

    // The part of the device that is painted, when that is less than all of it (a window
    // repainting what was uncovered or scrolled in): a line of text wholly outside it is
    // left out, and its font is not even loaded for it.
    void setPaintedArea(const QRect& deviceRect) { m_painted = deviceRect; }

    const MetricMapper& mapper() const { return m_mapper; }
    // The metrics of the current font.
    const TextMeasurer& measurer();

    static QColor toQColor(ColorRef color);

private:
    // Draws one line in a device font with its cell's top-left corner (or, for textOut, its
    // bottom-left corner) at a device point, turned about that point by the font's escapement.
    void drawLineOfText(QPointF anchor, double baselineOffset, const QString& text, const QFont& font);
    // Whether a line of text of the current font whose cell's bottom-left corner is at the
    // device point lies wholly outside the painted area.
    bool outsidePaintedArea(QPointF bottomLeft) const;

    QPainter& m_painter;
    MetricMapper m_mapper;
    bool m_printing;
    Pen m_pen;
    LogFont m_font;
    ColorRef m_textColor = 0;
    // The metrics of every font used on this canvas so far: the drawing switches back and
    // forth between a few fonts, and resolving and measuring one is far dearer than drawing.
    std::vector<std::pair<LogFont, std::unique_ptr<TextMeasurer>>> m_measurers;
    const TextMeasurer* m_measurer = nullptr;
    std::optional<QRect> m_painted;
};
