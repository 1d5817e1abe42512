#pragma once

#include <array>
#include <span>

// The boxes a form variant does not use, crossed out on screen and marked 0x0B in the field
// definitions: per variant 0-3 (0737/0738, 0747/0748, 0777/0778, 0779/0780) one list of
// first-sheet and one of continuation-sheet field indexes, each ended by -1.
struct EhStruckOutList {
    std::span<const int> firstSheet;  // including the closing -1
    std::span<const int> sheet;  // including the closing -1
};

constexpr int EhFormVariantCount = 4;
constexpr int EhStruckOutEnd = -1;

extern const std::array<EhStruckOutList, EhFormVariantCount> EhStruckOutFields;

// The lists of a variant, each ended by -1; a FormType outside 0-3 (5 = export file, -1 =
// none chosen yet) gets a list holding only the -1, so it never reads past the table.
std::span<const int> EhStruckOutFirstSheet(int formType);
std::span<const int> EhStruckOutSheet(int formType);
