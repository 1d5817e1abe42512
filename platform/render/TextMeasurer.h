#pragma once

#include "platform/model/LogFont.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/TextMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

class QPaintDevice;

// The metrics of a real font in the logical units of the drawing: the font is resolved for
// the device that the mapper describes, measured there in device units and converted back,
// rounded to whole logical units. Screen, printer and recording canvases measure through it.
class TextMeasurer : public TextMetrics {
public:
    TextMeasurer(const LogFont& font, const MetricMapper& mapper, const QPaintDevice* device = nullptr);

    int width(QStringView text) const override;
    double exactWidth(QStringView text) const override;
    int cellHeight() const override;
    int ascent() const override;
    int descent() const override;
    int externalLeading() const override;

    const QFont& deviceFont() const { return m_font; }
    const QFontMetricsF& deviceMetrics() const { return m_metrics; }

    // A line of text at the font's true size: the device font has a whole pixel size chosen
    // for its height, which makes a long line up to a few per cent wider or narrower than it
    // is on paper. trueWidth is the line's advance at the size the height asks for (logical
    // units); trueWidthFont is the device font at the same height, stretched across to the
    // true size (whole per cent, for the glyphs) and spaced to the line's true width (for
    // the rest), so that a line starts where it did and ends where it does on paper.
    int trueWidth(QStringView text) const;
    QFont trueWidthFont(QStringView text) const;

private:
    // What writing at the true size needs, made when a line is first measured so: most
    // measurers lay out field texts only.
    struct TrueSize {
        // Device units per unit of the reference font's advances; 0 for the default size.
        double scale = 0;
        // The device font stretched across to the true size (loaded only when a line is
        // drawn so), with its metrics on the device.
        QFont stretched;
        std::optional<QFontMetricsF> stretchedMetrics;
        // The reference advances of the face (the same at every size and on every device),
        // and the letter (x) and word (y) spacing of each line drawn with this font on this
        // device, shared by every measurer of the same font and device.
        std::shared_ptr<QHash<QString, double>> referenceAdvances;
        std::shared_ptr<QHash<QString, QPointF>> spacings;
    };
    TrueSize& trueSize() const;
    // The line's advance in device units at the true size.
    double trueDeviceAdvance(const QString& text) const;
    const QFontMetricsF& stretchedMetrics() const;
    // The spacing that takes a line of the stretched font from its drawn advance to its
    // true one.
    QPointF spacingFor(const QString& text, double drawn) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    double m_scaleX;
    double m_scaleY;
    // The widths measured with this font on this device so far, shared by every measurer of
    // the same font and device: a sheet is drawn again and again with the same texts.
    std::shared_ptr<QHash<QString, double>> m_widths;
    LogFont m_logFont;
    const QPaintDevice* m_device;
    mutable std::optional<TrueSize> m_true;
};
