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

}  // namespace

TextMeasurer::TextMeasurer(const LogFont& font, const MetricMapper& mapper, const QPaintDevice* device)
    : m_font(FontResolver::resolve(font, mapper.scaleY(), device)),
      m_metrics(metricsFor(m_font, device)),
      m_scaleX(mapper.scaleX()),
      m_scaleY(mapper.scaleY())
{
}

int TextMeasurer::width(QStringView text) const
{
    return int(std::lround(m_metrics.horizontalAdvance(text.toString()) / m_scaleX));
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
