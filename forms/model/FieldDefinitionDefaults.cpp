/*
 * Builds the two default field-definition tables at compile time. Each row gives one byte per
 * variant, and that byte is stamped onto every field of the row's ranges. A field named in no row
 * keeps the zero the table starts with. A static_assert per table first checks that every field is
 * listed once and lies inside the table.
 */
#include "forms/model/FieldDefinitionDefaults.h"

#include <array>
#include <initializer_list>

namespace {

// Field indexes first..last, both included.
struct Range {
    int first;
    int last;
};

// One row of the built-in tables: the entries of the four variants for a list of fields.
struct Row {
    // Entry v goes to variant v: {X, 0, X, X} over {2, 2} strikes field 2 out in variants 0, 2 and
    // 3 and leaves it plain in variant 1.
    std::array<uint8_t, FieldDef::VariantCount> variants;
    std::initializer_list<Range> fields;
};

// 0x0B is not printed, not editable and hidden, all three together.
constexpr uint8_t X = FieldDef::FieldStruckOut;
constexpr uint8_t E = FieldDef::FieldNotEditable;

template <typename Table>
constexpr Table buildTable(std::initializer_list<Row> rows)
{
    Table table;
    for (const Row& row : rows)
        for (const Range& range : row.fields)
            for (int field = range.first; field <= range.last; ++field)
                for (int variant = 0; variant < FieldDef::VariantCount; ++variant)
                    table.setEntry(field, variant, row.variants[size_t(variant)]);
    return table;
}

// True when no field appears in two rows or lies outside the table.
template <typename Table>
constexpr bool fieldsListedOnce(std::initializer_list<Row> rows)
{
    std::array<int, Table::FieldCount> seen{};
    for (const Row& row : rows)
        for (const Range& range : row.fields)
            for (int field = range.first; field <= range.last; ++field) {
                // The post-increment reads the earlier count, so a field's second appearance fails
                // the check; a range whose first is above its last adds nothing.
                if (field < 0 || field >= Table::FieldCount || seen[size_t(field)]++ != 0)
                    return false;
            }
    return true;
}

// First sheet; every field not listed is 0 in all variants.
constexpr std::initializer_list<Row> kRowsEH1 = {
    {{X, X, X, X},
     {{3, 8}, {13, 13}, {15, 15}, {19, 21}, {23, 23}, {48, 48}, {71, 71}, {80, 95}, {98, 102}, {104, 104}, {106, 112}}},
    {{X, 0, X, X}, {{2, 2}, {22, 22}, {32, 32}, {60, 60}, {76, 79}}},
    {{X, X, X, 0}, {{105, 105}}},
    {{0, X, X, X}, {{28, 28}}},
    {{0, X, X, 0}, {{30, 30}, {42, 42}, {49, 49}}},
    {{0, X, 0, 0}, {{26, 26}, {66, 66}}},
    {{0, 0, X, 0},
     {{9, 10},
      {17, 18},
      {27, 27},
      {29, 29},
      {35, 37},
      {40, 41},
      {43, 47},
      {50, 51},
      {72, 72},
      {74, 74},
      {115, 115},
      {117, 120},
      {122, 125},
      {127, 130},
      {132, 135},
      {137, 140},
      {142, 145},
      {147, 150}}},
    {{0, 0, 0, X}, {{103, 103}}},
    {{E, E, E, E}, {{113, 114}}},
};

// Continuation sheets; every field not listed is 0 in all variants.
constexpr std::initializer_list<Row> kRowsEH2 = {
    {{X, X, X, X}, {{0, 6}, {19, 19}, {30, 30}, {40, 40}, {51, 51}, {61, 61}, {72, 72}}},
    {{0, 0, X, 0},
     {{7, 8},     {31, 31},   {52, 52},   {64, 65},   {73, 73},   {78, 78},   {80, 83},   {85, 88},   {90, 93},
      {95, 98},   {100, 103}, {105, 108}, {110, 114}, {116, 119}, {121, 124}, {126, 129}, {131, 134}, {136, 139},
      {141, 144}, {146, 150}, {152, 155}, {157, 160}, {162, 165}, {167, 170}, {172, 175}, {177, 180}, {182, 186},
      {188, 189}, {191, 192}, {194, 195}, {197, 198}, {200, 201}, {203, 204}, {206, 207}}},
};

static_assert(fieldsListedOnce<FieldDefinitionsEH1>(kRowsEH1));
static_assert(fieldsListedOnce<FieldDefinitionsEH2>(kRowsEH2));

}  // namespace

// constinit requires constant initialization, so both tables hold their values before any dynamic
// initializer runs.
constinit const FieldDefinitionsEH1 DefaultFieldDef_EH1 = buildTable<FieldDefinitionsEH1>(kRowsEH1);
constinit const FieldDefinitionsEH2 DefaultFieldDef_EH2 = buildTable<FieldDefinitionsEH2>(kRowsEH2);
