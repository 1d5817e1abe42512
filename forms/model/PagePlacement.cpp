/*
 * Maps form coordinates onto the paper for one printed page. ForPage and ForOffsets turn the
 * clerk's offsets of the page into an origin, and the constructor passes both correction factors
 * through validPrintFactor. PlaceBox flips a y-down table box into the y-up drawing about that
 * origin, then scales it per mille. PlacePoint and Shifted only move by the origin, so marks keep
 * their size.
 */
#include "forms/model/PagePlacement.h"

#include <cstdint>

namespace {

// Integer division truncates toward zero, and a factor equal to NoCorrection returns the value
// unchanged.
int perMille(int value, int factor)
{
    // 64 bits: a stray setting must not overflow; realistic values give the 32-bit result.
    return int(int64_t(value) * factor / PagePlacement::NoCorrection);
}

}  // namespace

PagePlacement::PagePlacement(MetricPoint origin, int factorV, int factorH)
    : m_origin(origin), m_factorV(FormPrintSettings::validPrintFactor(factorV)),
      m_factorH(FormPrintSettings::validPrintFactor(factorH))
{}

PagePlacement PagePlacement::ForOffsets(const FormPrintSettings::Offsets& offsets, int factorV, int factorH)
{
    // Example: left 5 and top 20 give the origin (35, -10), since x = 5 + 30 and y = 10 - 20.
    return PagePlacement({offsets.left + OriginRight, OriginUp - offsets.top}, factorV, factorH);
}

PagePlacement PagePlacement::ForPage(const FormPrintSettings& settings, int page)
{
    return ForOffsets(settings.offsetsOf(page), settings.factorV, settings.factorH);
}

MetricRect PagePlacement::PlaceBox(const PaperRect& box) const
{
    // Box y runs downward, so it is subtracted. With origin y -10 and y1 100, the top is -110
    // before scaling.
    const MetricRect moved{m_origin.x + box.x1, m_origin.y - box.y1, m_origin.x + box.x2, m_origin.y - box.y2};
    return {perMille(moved.left, m_factorH), perMille(moved.top, m_factorV), perMille(moved.right, m_factorH),
            perMille(moved.bottom, m_factorV)};
}

MetricPoint PagePlacement::PlacePoint(const MetricPoint& point) const
{
    return {m_origin.x + point.x, m_origin.y + point.y};
}

PagePlacement PagePlacement::Shifted(int dx, int dy) const
{
    PagePlacement shifted = *this;
    // Only the origin moves; the copied factors stay the same.
    shifted.m_origin = {m_origin.x + dx, m_origin.y + dy};
    return shifted;
}
