#pragma once

#include "platform/render/Canvas.h"

#include <QString>

#include <span>
#include <vector>

// What the two blank-form painters share in writing their captions: the texts as they are
// drawn, the Arial fonts they are written in, and the writing of a run of captions.
namespace BlankFormCaptions {

// The caption texts of a table (UTF-8), in table order.
std::vector<QString> Texts(std::span<const char* const> texts);

// The captions' face at a height (logical units, cell height) and a weight.
LogFont Font(int height, int weight);

// Writes count captions in one font, text textStart + k at point pointStart + k, bottom-left
// aligned. A run reaching past either array ends there.
void DrawRun(Canvas& canvas, const LogFont& font, std::span<const MetricPoint> points, int pointStart,
             std::span<const QString> texts, int textStart, int count);

}  // namespace BlankFormCaptions
