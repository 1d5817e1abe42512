#pragma once

#include "forms/model/EhBlankFormTables.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The static tables of the blank D.V.1 drawn on screen: lines and captions of the front
// page, of the even pages (the reverse side) and of the odd pages from 3 on (the front of a
// continuation sheet "D.V.1 BIS"), in 0.1 mm at true size, y upward from the paper's top
// edge (negative on the paper). Only the screen shows them; paper has them printed.

constexpr int Dv1FrontLineValues = 113;
constexpr int Dv1EvenPageLineValues = 147;
constexpr int Dv1OddPageLineValues = 147;
constexpr int Dv1FrontCaptionPointCount = 81;
constexpr int Dv1EvenPageCaptionPointCount = 122;
constexpr int Dv1OddPageCaptionPointCount = 127;
constexpr int Dv1FrontCaptionCount = 79;
constexpr int Dv1PageCaptionCount = 124;  // 120 on even pages, all 124 on odd pages

// A line is x1, y1, x2, y2. A first value below -1000 ends a group of lines: the pair
// (-2500, -1) separates the groups, and a first value of -5000 or less ends the table.
// Caption points are pairs: (-2500, -1) separates the groups, a first value of -5000 or
// less ends the table.
constexpr int32_t Dv1GroupEndBelow = -1000;
constexpr int32_t Dv1GroupMark = -2500;
constexpr int32_t Dv1TableEndAtOrBelow = -5000;
constexpr int32_t Dv1TableEnd = -6000;

extern const std::array<int32_t, Dv1FrontLineValues> Dv1FrontLines;
extern const std::array<int32_t, Dv1EvenPageLineValues> Dv1EvenPageLines;
extern const std::array<int32_t, Dv1OddPageLineValues> Dv1OddPageLines;

// The bottom-left point of each caption; the k-th point (group marks not counted) belongs to
// the k-th text of the page kind's caption texts.
extern const std::array<FormTablePoint, Dv1FrontCaptionPointCount> Dv1FrontCaptionPoints;
extern const std::array<FormTablePoint, Dv1EvenPageCaptionPointCount> Dv1EvenPageCaptionPoints;
extern const std::array<FormTablePoint, Dv1OddPageCaptionPointCount> Dv1OddPageCaptionPoints;

// Caption texts (UTF-8): the front page's, and the one list of the continuation pages.
extern const std::array<const char*, Dv1FrontCaptionCount> Dv1FrontCaptions;
extern const std::array<const char*, Dv1PageCaptionCount> Dv1PageCaptions;

// One group of a line table: `start` is the index of its first value, followed by `count`
// lines of four values.
struct Dv1LineGroup {
    int start = 0;
    int count = 0;
    bool operator==(const Dv1LineGroup&) const = default;
};

// One group of a caption table: its first point in the table, the index of its first text
// (the texts run on across the groups) and the number of captions.
struct Dv1CaptionGroup {
    int pointStart = 0;
    int textStart = 0;
    int count = 0;
    bool operator==(const Dv1CaptionGroup&) const = default;
};

// Read the groups as the drawing does, always on the unscaled tables: a scaled mark would no
// longer read as one (at zoom 20 and more, -2500 becomes -5000 or less, the end of the
// table). Never read past the table, whatever it holds.
std::vector<Dv1LineGroup> Dv1ReadLineGroups(std::span<const int32_t> table);
std::vector<Dv1CaptionGroup> Dv1ReadCaptionGroups(std::span<const FormTablePoint> table);
