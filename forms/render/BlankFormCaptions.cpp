/*
 * Helpers the blank-form painters share: UTF-8 caption tables become QStrings once, a caption font
 * is built as an Arial LogFont from height and weight, and DrawRun writes a run of captions by
 * pairing point and text indices.
 */
#include "forms/render/BlankFormCaptions.h"

namespace BlankFormCaptions {

std::vector<QString> Texts(std::span<const char* const> texts)
{
    std::vector<QString> out;
    out.reserve(texts.size());
    for (const char* text : texts)
        out.push_back(QString::fromUtf8(text));
    return out;
}

LogFont Font(int height, int weight)
{
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = height;
    font.weight = weight;
    return font;
}

void DrawRun(Canvas& canvas, const LogFont& font, std::span<const MetricPoint> points, int pointStart,
             std::span<const QString> texts, int textStart, int count)
{
    canvas.setFont(font);
    for (int k = 0; k < count; ++k) {
        const std::size_t point = std::size_t(pointStart + k);
        const std::size_t text = std::size_t(textStart + k);
        // Stops at whichever span ends first, so a count too large for either table draws only
        // what both hold. A negative start converts to a huge size_t and also stops here.
        if (point >= points.size() || text >= texts.size())
            break;
        canvas.textOut(points[point], texts[text]);
    }
}

}  // namespace BlankFormCaptions
