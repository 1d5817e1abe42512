/*
 * Computes the box that recorded text lines cover, and filters placed texts against the printable
 * area. Both work in the metric drawing's y-up coordinates, where a rectangle's top is greater
 * than its bottom.
 */
#include "platform/render/PrintableAreaCheck.h"

#include <algorithm>

namespace {

void unite(std::optional<MetricRect>& extent, const MetricRect& line)
{
    if (!extent) {
        extent = line;
        return;
    }
    extent->left = std::min(extent->left, line.left);
    extent->right = std::max(extent->right, line.right);
    // With y growing upward, the higher top and the lower bottom widen the box.
    extent->top = std::max(extent->top, line.top);
    extent->bottom = std::min(extent->bottom, line.bottom);
}

}  // namespace

std::optional<MetricRect> PrintableAreaCheck::InkExtent(const QVector<RecordedCall>& calls)
{
    std::optional<MetricRect> extent;
    for (const RecordedCall& call : calls) {
        if (call.kind != RecordedCall::DrawText && call.kind != RecordedCall::TextOut)
            continue;
        for (const TextLine& line : call.layout.lines) {
            // Blanks leave no ink, wherever they fall.
            if (line.text.trimmed().isEmpty())
                continue;
            // A line's box runs down from its top by one line height, so its bottom is top minus
            // lineHeight.
            unite(extent, {line.x, line.top, line.x + line.width, line.top - call.layout.lineHeight});
        }
    }
    return extent;
}

QVector<PlacedText> PrintableAreaCheck::Outside(const QVector<PlacedText>& texts, const MetricRect& area)
{
    QVector<PlacedText> outside;
    for (const PlacedText& text : texts) {
        const MetricRect& e = text.extent;
        const bool inside =
            e.left >= area.left && e.right <= area.right && e.top <= area.top && e.bottom >= area.bottom;
        if (!inside)
            outside.append(text);
    }
    return outside;
}
