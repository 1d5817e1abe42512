#include "platform/render/TextMeasurer.h"

#include "platform/render/FontResolver.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

QFontMetricsF metricsFor(const QFont& font, const QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// A cache grows with every distinct text; past this many it starts afresh.
constexpr qsizetype kMaxCachedWidths = 20000;

// A printer or PDF writer may measure unhinted, so the kind of device is part of the key.
QString deviceKey(const QFont& font, const QPaintDevice* device, double scaleX)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(font.key())
        .arg(device ? device->devType() : 0)
        .arg(device ? device->logicalDpiX() : 0)
        .arg(device ? device->logicalDpiY() : 0)
        .arg(scaleX, 0, 'g', 17);
}

// The caches of this thread of one kind of measure, by key.
template <typename Value>
std::shared_ptr<QHash<QString, Value>> cacheFor(const QString& key)
{
    thread_local QHash<QString, std::shared_ptr<QHash<QString, Value>>> caches;
    std::shared_ptr<QHash<QString, Value>>& cache = caches[key];
    if (!cache)
        cache = std::make_shared<QHash<QString, Value>>();
    return cache;
}

template <typename Value>
void remember(QHash<QString, Value>& cache, const QString& text, Value value)
{
    if (cache.size() >= kMaxCachedWidths)
        cache.clear();
    cache.insert(text, value);
}

}  // namespace

TextMeasurer::TextMeasurer(const LogFont& font, const MetricMapper& mapper, const QPaintDevice* device)
    : m_font(FontResolver::resolve(font, mapper.scaleY(), device)), m_metrics(metricsFor(m_font, device)),
      m_scaleX(mapper.scaleX()), m_scaleY(mapper.scaleY()),
      m_widths(cacheFor<double>(deviceKey(m_font, device, m_scaleX))), m_logFont(font), m_device(device)
{}

int TextMeasurer::width(QStringView text) const
{
    return int(std::lround(exactWidth(text)));
}

double TextMeasurer::exactWidth(QStringView text) const
{
    const QString key = text.toString();
    if (const auto it = m_widths->constFind(key); it != m_widths->constEnd())
        return it.value();
    const double measured = m_metrics.horizontalAdvance(key) / m_scaleX;
    remember(*m_widths, key, measured);
    return measured;
}

int TextMeasurer::cellHeight() const
{
    return int(std::lround((m_metrics.ascent() + m_metrics.descent()) / m_scaleY));
}

int TextMeasurer::ascent() const
{
    return int(std::lround(m_metrics.ascent() / m_scaleY));
}

int TextMeasurer::descent() const
{
    return int(std::lround(m_metrics.descent() / m_scaleY));
}

int TextMeasurer::externalLeading() const
{
    return int(std::lround(std::max(0.0, m_metrics.leading()) / m_scaleY));
}

TextMeasurer::TrueSize& TextMeasurer::trueSize() const
{
    if (!m_true) {
        TrueSize size;
        size.scale = FontResolver::trueEm(m_logFont, m_scaleY) / FontResolver::ReferencePixelSize;
        size.referenceAdvances = cacheFor<double>(FontResolver::referenceFont(m_logFont).key());
        // Heights a little apart resolve to the same device font but have true sizes of their own.
        size.spacings = cacheFor<QPointF>(
            QStringLiteral("%1|%2").arg(deviceKey(m_font, m_device, m_scaleX)).arg(size.scale, 0, 'g', 17));
        m_true = std::move(size);
    }
    return *m_true;
}

double TextMeasurer::trueDeviceAdvance(const QString& text) const
{
    TrueSize& size = trueSize();
    auto it = size.referenceAdvances->constFind(text);
    if (it == size.referenceAdvances->constEnd()) {
        const QFontMetricsF reference(FontResolver::referenceFont(m_logFont));
        remember(*size.referenceAdvances, text, reference.horizontalAdvance(text));
        it = size.referenceAdvances->constFind(text);
    }
    return it.value() * size.scale;
}

int TextMeasurer::trueWidth(QStringView text) const
{
    if (trueSize().scale <= 0)
        return width(text);
    return int(std::lround(trueDeviceAdvance(text.toString()) / m_scaleX));
}

const QFontMetricsF& TextMeasurer::stretchedMetrics() const
{
    TrueSize& size = trueSize();
    if (!size.stretchedMetrics) {
        const double across = size.scale * FontResolver::ReferencePixelSize / m_font.pixelSize();
        size.stretched = m_font;
        size.stretched.setStretch(std::clamp(int(std::lround(100 * across)), 50, 200));
        size.stretchedMetrics.emplace(metricsFor(size.stretched, m_device));
    }
    return *size.stretchedMetrics;
}

QFont TextMeasurer::trueWidthFont(QStringView text) const
{
    if (trueSize().scale <= 0 || m_font.pixelSize() <= 0)
        return m_font;
    const QString key = text.toString();
    const QFontMetricsF& stretched = stretchedMetrics();
    TrueSize& size = trueSize();
    auto it = size.spacings->constFind(key);
    if (it == size.spacings->constEnd()) {
        remember(*size.spacings, key, spacingFor(key, stretched.horizontalAdvance(key)));
        it = size.spacings->constFind(key);
    }
    QFont font = size.stretched;
    font.setLetterSpacing(QFont::AbsoluteSpacing, it->x());
    font.setWordSpacing(it->y());
    return font;
}

QPointF TextMeasurer::spacingFor(const QString& text, double drawn) const
{
    // The whole per cent of the stretch leaves up to half a per cent of the line, which the
    // spacing takes up. Qt keeps spacings in 64ths of a pixel: the letters take what whole
    // 64ths share out, the blanks between words the rest. What one pixel of spacing adds
    // tells how many letters (blanks) take it.
    const auto added = [&](bool words) {
        QFont spaced = trueSize().stretched;
        if (words)
            spaced.setWordSpacing(1.0);
        else
            spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        return std::lround(metricsFor(spaced, m_device).horizontalAdvance(text) - drawn);
    };
    const double missing = trueDeviceAdvance(text) - drawn;
    const long letters = added(false);
    if (letters <= 0)
        return {};
    const long blanks = added(true);
    constexpr double step = 64.0;
    if (blanks <= 0)
        return {std::round(missing * step / double(letters)) / step, 0.0};
    const double perLetter = std::floor(missing * step / double(letters)) / step;
    const double rest = missing - perLetter * double(letters);
    return {perLetter, std::round(rest * step / double(blanks)) / step};
}
