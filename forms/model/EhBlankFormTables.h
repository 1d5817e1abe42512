#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The static tables of the blank Einheitspapier drawn on screen: lines and captions, in
// 0.1 mm at true size, y upward from the paper's top edge (negative on the paper).

constexpr int EhFirstSheetLineValues = 705;
constexpr int EhSheetLineValues = 627;
constexpr int EhFirstSheetLineGroups = 13;
constexpr int EhSheetLineGroups = 5;
constexpr int EhCaptionCount = 154;
constexpr int EhFirstSheetCaptionPointCount = 154;
constexpr int EhSheetCaptionPointCount = 163;  // the last 9 are zero and not read

// A value below this ends a group of lines (the pair is skipped); EhLineTableEnd and below
// ends the table.
constexpr int32_t EhLineGroupEndBelow = -1000;
constexpr int32_t EhLineGroupEnd = -2500;
constexpr int32_t EhLineTableEnd = -6000;

// Groups of the first sheet (1-based as the form describes them).
namespace EhFirstSheetGroup {
constexpr int ThinLines = 1;
constexpr int ThickLines = 2;
constexpr int DottedLines = 3;
constexpr int Box44Lines = 4;  // never drawn
constexpr int BesideBox47 = 5;  // never drawn
constexpr int InputTaxBox = 6;  // the check-box square of box 44
constexpr int SecondSquare = 7;  // never drawn
constexpr int StampAInner = 8;
constexpr int StampAFrame = 9;
constexpr int StampCInner = 10;
constexpr int StampCFrame = 11;
constexpr int DrawnGroups = 11;  // groups 12 and 13 are not read
}  // namespace EhFirstSheetGroup

namespace EhSheetGroup {
constexpr int ThinLines = 1;
constexpr int ThickLines = 2;
constexpr int DottedLines = 3;
constexpr int StampAInner = 4;
constexpr int StampAFrame = 5;
}  // namespace EhSheetGroup

extern const std::array<int32_t, EhFirstSheetLineValues> EhFirstSheetLines;
extern const std::array<int32_t, EhSheetLineValues> EhSheetLines;

// A caption's bottom-left point, y upward.
struct FormTablePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const FormTablePoint&) const = default;
};

// Caption texts are UTF-8.
extern const std::array<const char*, EhCaptionCount> EhFirstSheetCaptionTexts;
extern const std::array<FormTablePoint, EhFirstSheetCaptionPointCount> EhFirstSheetCaptionPoints;
extern const std::array<const char*, EhCaptionCount> EhSheetCaptionTexts;
extern const std::array<FormTablePoint, EhSheetCaptionPointCount> EhSheetCaptionPoints;

// The two caption tables: texts and points with the same index.
struct EhCaptionTable {
    std::span<const char* const> texts;
    std::span<const FormTablePoint> points;
};
extern const EhCaptionTable EhFirstSheetCaptions;
extern const EhCaptionTable EhSheetCaptions;

// Where one group of a line table lies: `start` is the index of its first value, followed
// by `lineCount` lines of four values.
struct EhLineGroup {
    int start = 0;
    int lineCount = 0;
    bool operator==(const EhLineGroup&) const = default;
};

// Reads the groups of a line table as the drawing does: lines until a first value below
// -1000, that pair skipped, up to the end value -6000 or the end of the data. Never reads
// past the table, whatever it holds.
std::vector<EhLineGroup> EhReadLineGroups(std::span<const int32_t> table);
