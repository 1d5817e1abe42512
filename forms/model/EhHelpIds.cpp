/*
 * Maps each field index of the first sheet and of a continuation sheet to a help context id. The
 * two arrays are built once from range lists. On continuation sheets, each goods item repeats the
 * same 21-entry pattern. EhHelpIdOf reads the arrays and gives 0 for any index outside them.
 */
#include "forms/model/EhHelpIds.h"

#include <initializer_list>

namespace {

// Field indexes first..last, both included, with their help context.
struct HelpRange {
    int first;
    int last;
    uint16_t id;
};

// Entries are written in list order, so a later range overrides an earlier one. The last range
// gives fields 106 to 153 the id 0.
constexpr std::initializer_list<HelpRange> kFirstSheet = {
    {0, 2, 401},   {3, 8, 100},   {9, 10, 402},  {11, 12, 403},  {13, 13, 404}, {14, 14, 405}, {15, 15, 406},
    {16, 16, 407}, {17, 18, 408}, {19, 20, 100}, {21, 21, 411},  {22, 23, 100}, {24, 25, 414}, {26, 28, 415},
    {29, 30, 417}, {31, 31, 416}, {32, 32, 417}, {33, 34, 418},  {35, 35, 419}, {36, 37, 420}, {38, 39, 421},
    {40, 41, 422}, {42, 42, 423}, {43, 44, 424}, {45, 45, 425},  {46, 46, 426}, {47, 47, 427}, {48, 49, 100},
    {50, 50, 429}, {51, 51, 430}, {52, 52, 431}, {53, 53, 432},  {54, 58, 433}, {59, 60, 434}, {61, 61, 435},
    {62, 62, 436}, {63, 64, 437}, {65, 65, 438}, {66, 66, 439},  {67, 67, 440}, {68, 68, 441}, {69, 71, 444},
    {72, 72, 446}, {73, 73, 447}, {74, 74, 448}, {75, 75, 449},  {76, 79, 450}, {80, 85, 100}, {86, 91, 451},
    {92, 94, 452}, {95, 95, 453}, {96, 97, 454}, {98, 105, 100}, {106, 153, 0},
};

// One goods item of a continuation sheet, boxes 31 to 46 in the item order.
constexpr std::array<uint16_t, EhField::ItemFieldCount> kSheetItem = {
    431, 432, 433, 433, 433, 433, 433, 434, 434, 435, 436, 437, 437, 438, 439, 440, 441, 444, 100, 100, 446,
};

template <std::size_t N>
constexpr std::array<uint16_t, N> fromRanges(std::initializer_list<HelpRange> ranges)
{
    // The array is zero-initialised, so every field that no range names keeps the id 0.
    std::array<uint16_t, N> ids{};
    for (const HelpRange& range : ranges)
        for (int field = range.first; field <= range.last; ++field)
            ids[std::size_t(field)] = range.id;
    return ids;
}

constexpr std::array<uint16_t, EhField::SheetFieldCount> sheetIds()
{
    std::array<uint16_t, EhField::SheetFieldCount> ids =
        fromRanges<EhField::SheetFieldCount>({{0, 8, 100}, {9, 10, 403}, {74, 77, 447}});
    for (int item = 1; item <= EhField::SheetItemCount; ++item)
        for (int offset = 0; offset < EhField::ItemFieldCount; ++offset)
            ids[std::size_t(EhField::SheetItemField(item, offset))] = kSheetItem[std::size_t(offset)];
    return ids;
}

}  // namespace

const std::array<uint16_t, EhField::FirstSheetFieldCount> EhFirstSheetHelpIds =
    fromRanges<EhField::FirstSheetFieldCount>(kFirstSheet);
const std::array<uint16_t, EhField::SheetFieldCount> EhSheetHelpIds = sheetIds();

int EhHelpIdOf(int field, bool firstSheet)
{
    // A negative index would wrap around when converted to size_t, so it is answered with 0 before
    // the bounds check.
    if (field < 0)
        return 0;
    if (firstSheet)
        return field < int(EhFirstSheetHelpIds.size()) ? EhFirstSheetHelpIds[std::size_t(field)] : 0;
    return field < int(EhSheetHelpIds.size()) ? EhSheetHelpIds[std::size_t(field)] : 0;
}
