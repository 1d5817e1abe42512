#pragma once

#include "platform/model/LogFont.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/TextMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>

class QPaintDevice;

// The metrics of a real font in the logical units of the drawing: the font is resolved for
// the device that the mapper describes, measured there in device units and converted back,
// rounded to whole logical units. Screen, printer and recording canvases measure through it.
class TextMeasurer : public TextMetrics {
public:
    TextMeasurer(const LogFont& font, const MetricMapper& mapper, const QPaintDevice* device = nullptr);

    int width(QStringView text) const override;
    int cellHeight() const override;
    int ascent() const override;
    int descent() const override;
    int externalLeading() const override;

    const QFont& deviceFont() const { return m_font; }
    const QFontMetricsF& deviceMetrics() const { return m_metrics; }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_scaleX;
    double m_scaleY;
    // The widths measured with this font on this device so far, shared by every measurer of
    // the same font and device: a sheet is drawn again and again with the same texts.
    std::shared_ptr<QHash<QString, int>> m_widths;
};
