/*
 * Keeps the struck-out field lists of the four variants as constant arrays ended by -1 and hands
 * out spans of them. A variant outside the table gets a list holding only the end mark.
 */
#include "forms/model/EhStruckOutFields.h"

namespace {

constexpr int FirstSheet0[] = {2,  13, 15, 19, 20, 21, 22, 23, 28, 32, 48,  60,  77,
                               86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 152, 153, -1};
constexpr int FirstSheet1[] = {2,   13, 15, 19, 20, 21, 22, 23, 28, 32, 48, 60, 152,
                               153, 77, 86, 87, 88, 89, 90, 91, 93, 94, 95, -1};
constexpr int FirstSheet2[] = {2,   10,  13,  15,  18, 19, 20, 21, 22, 23, 26, 27, 28, 31, 29, 30, 32, 33,  34,  35,
                               36,  37,  38,  39,  40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 60, 152, 153, 72,
                               130, 132, 133, 134, 74, 82, 83, 77, 86, 87, 88, 89, 90, 91, 93, 94, 95, -1};
constexpr int Sheet013[] = {19, 208, 209, 40, 210, 211, 61, 212, 213, -1};
constexpr int Sheet2[] = {8,  19, 208, 209, 31,  40,  210, 211, 52,  61,  212, 213, 73, 93,
                          95, 96, 97,  129, 131, 132, 133, 165, 167, 168, 169, 77,  -1};

}  // namespace

// Variants 1 and 3 share one first-sheet list, and variants 0, 1 and 3 share one continuation
// list. The lists are not in ascending order, so readers must walk them up to -1 rather than
// search them.
const std::array<EhStruckOutList, EhFormVariantCount> EhStruckOutFields = {{
    {FirstSheet0, Sheet013},  // 0: 0737/0738
    {FirstSheet1, Sheet013},  // 1: 0747/0748
    {FirstSheet2, Sheet2},  // 2: 0777/0778
    {FirstSheet1, Sheet013},  // 3: 0779/0780, as variant 1
}};

namespace {

// A one-element list, so a loop that runs until -1 ends at once.
constexpr int NoFields[] = {EhStruckOutEnd};

}  // namespace

std::span<const int> EhStruckOutFirstSheet(int formType)
{
    if (formType < 0 || formType >= EhFormVariantCount)
        return NoFields;
    return EhStruckOutFields[std::size_t(formType)].firstSheet;
}

std::span<const int> EhStruckOutSheet(int formType)
{
    if (formType < 0 || formType >= EhFormVariantCount)
        return NoFields;
    return EhStruckOutFields[std::size_t(formType)].sheet;
}
