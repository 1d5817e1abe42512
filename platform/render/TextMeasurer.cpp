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

// The width caches of this thread, by font, kind of device and resolution.
std::shared_ptr<QHash<QString, int>> widthCacheFor(const QFont& font, const QPaintDevice* device, double scaleX)
{
    thread_local QHash<QString, std::shared_ptr<QHash<QString, int>>> caches;
    // A printer or PDF writer may measure unhinted, so the kind of device is part of the key.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(font.key())
                            .arg(device ? device->devType() : 0)
                            .arg(device ? device->logicalDpiX() : 0)
                            .arg(device ? device->logicalDpiY() : 0)
                            .arg(scaleX, 0, 'g', 17);
    std::shared_ptr<QHash<QString, int>>& cache = caches[key];
    if (!cache)
        cache = std::make_shared<QHash<QString, int>>();
    return cache;
}

}  // namespace

TextMeasurer::TextMeasurer(const LogFont& font, const MetricMapper& mapper, const QPaintDevice* device)
    : m_font(FontResolver::resolve(font, mapper.scaleY(), device)), m_metrics(metricsFor(m_font, device)),
      m_scaleX(mapper.scaleX()), m_scaleY(mapper.scaleY()), m_widths(widthCacheFor(m_font, device, m_scaleX))
{}

int TextMeasurer::width(QStringView text) const
{
    const QString key = text.toString();
    if (const auto it = m_widths->constFind(key); it != m_widths->constEnd())
        return it.value();
    const int measured = int(std::lround(m_metrics.horizontalAdvance(key) / m_scaleX));
    if (m_widths->size() >= kMaxCachedWidths)
        m_widths->clear();
    m_widths->insert(key, measured);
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
