/*
 * Checks EhBoxName, which maps a field index plus a first-sheet flag to the name of its printed
 * box, by walking a fixed table and reporting field and sheet with each mismatch.
 */
#include "forms/model/EhFieldLayout.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int field;
    bool firstSheet;
    const char* name;
};

// clang-format off
const Case kCases[] = {
    {0,   true,  "Feld 1 A"},
    {3,   true,  "Stempel Feld A (1)"},
    {9,   true,  "Feld 2 (Nr.)"},
    {104, true,  "Feld B"},
    {113, true,  "Feld 44"},
    {114, true,  "Feld 44 (Ein-/Ausfuhrfrist)"},
    {120, true,  "Feld 47"},
    {150, true,  "Feld 47 (Summe)"},
    {111, true,  "Feld-Nummer 111"},
    {0,   false, "Nummer"},
    {8,   false, "Feld 2"},
    {29,  false, "Feld 42-1"},
    {76,  false, "Feld 47-3"},
    {77,  false, "Feld 47 (Summe)"},
    {78,  false, "Feld 47-1"},
    {113, false, "Feld 47-1 (Summe)"},
    {149, false, "Feld 47-2 (Summe)"},
    {184, false, "Feld 47-3"},
    {185, false, "Feld 47-3 (Summe)"},
    {187, false, "Feld 47 (Summe)"},
    {207, false, "Feld 47 (Gesamtsumme)"},
    {210, false, "Feld-Nummer 210"},
};
// clang-format on

}  // namespace

TEST(EhFieldLayoutTest, EveryFieldIsNamedAfterTheBoxItIsPrintedIn)
{
    // One index names different boxes on the two sheets, e.g. 0 is "Feld 1 A" on the first sheet
    // and "Nummer" on a continuation sheet, while a field without a box gets "Feld-Nummer" and its
    // index.
    for (const Case& c : kCases)
        EXPECT_EQ(EhBoxName(c.field, c.firstSheet), QString::fromUtf8(c.name)) << c.field << " " << c.firstSheet;
}
