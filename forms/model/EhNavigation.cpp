#include "forms/model/EhNavigation.h"

#include "forms/model/EhFieldLayout.h"

#include <cstdint>

#include <vector>

EhNavigation::EhNavigation(const FieldDefinitionsEH1& firstSheet, const FieldDefinitionsEH2& sheet, int formType)
    : m_firstSheet(firstSheet), m_sheet(sheet), m_formType(formType)
{}

bool EhNavigation::IsEditable(int field, bool firstSheet) const
{
    const uint8_t flag = FieldDef::FieldNotEditable;
    return firstSheet ? !m_firstSheet.hasFlag(field, m_formType, flag) : !m_sheet.hasFlag(field, m_formType, flag);
}

bool EhNavigation::HasNextPage(int page, int sheetCount)
{
    // Compared as the 16-bit page counter: a page below 1 never has a next one.
    return uint16_t(page - 1) < uint16_t(sheetCount);
}

int EhNavigation::FieldCount(bool firstSheet)
{
    return firstSheet ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
}

int EhNavigation::CycleLast(bool firstSheet)
{
    return firstSheet ? FirstSheetCycleLast : SheetCycleLast;
}

int EhNavigation::CycleNeighbour(int field, Direction direction, bool firstSheet)
{
    const int last = CycleLast(firstSheet);
    if (direction == Direction::Forward)
        return field < last ? field + 1 : 0;
    return field <= 0 ? last : field - 1;
}

bool EhNavigation::StopsAt(int field, Direction direction, bool firstSheet) const
{
    if (!IsEditable(field, firstSheet))
        return false;
    // Going backwards, box 42 is passed over: box 44 before it is the box the clerk wants.
    return !(firstSheet && direction == Direction::Backward && field == EhField::Box42);
}

EhNavigation::Landing EhNavigation::Activate(int left, int field, bool firstSheet, const Enter& enter,
                                             std::optional<Direction> travel) const
{
    const int count = FieldCount(firstSheet);
    // One round of the cycle, or one run backwards to field 0, one forwards over the whole
    // sheet and the start again at 0, reach every field that can be reached; beyond that no
    // field may be edited.
    const int maxVisits = travel ? CycleLast(firstSheet) + 2 : 2 * count + 2;
    Landing landing;
    int previous = left;
    for (int visit = 0; visit < maxVisits; ++visit) {
        const bool onSheet = field >= 0 && field < count;
        if (!enter(field)) {
            landing.field = onSheet ? field : landing.field;
            landing.takenOver = true;
            return landing;
        }
        if (!onSheet) {
            field = 0;  // the cursor stayed where it was; the sheet starts again, forwards
            continue;
        }
        landing.field = field;
        if (IsEditable(field, firstSheet)) {
            landing.editable = true;
            return landing;
        }
        if (travel) {
            field = CycleNeighbour(field, *travel, firstSheet);
            continue;
        }
        // Re-entering the same field or moving back counts as backwards; field 0 always
        // goes forwards.
        const bool backwards = previous >= field && field >= 1;
        previous = field;
        field = backwards ? field - 1 : field + 1;
    }
    return landing;
}

int EhNavigation::Step(int current, Direction direction, bool firstSheet, const Activation& activate) const
{
    const int count = FieldCount(firstSheet);
    std::vector<bool> stoodOn(std::size_t(count), false);
    auto firstTime = [&](int field) {
        if (field < 0 || field >= count)
            return true;
        const bool first = !stoodOn[std::size_t(field)];
        stoodOn[std::size_t(field)] = true;
        return first;
    };
    firstTime(current);
    const int last = CycleLast(firstSheet);
    for (int round = 0; round <= last; ++round) {
        const int reached = activate(CycleNeighbour(current, direction, firstSheet));
        // An activation that ends on a box that may not be edited went round the cycle in
        // vain: another round would find nothing either.
        if (StopsAt(reached, direction, firstSheet) || !IsEditable(reached, firstSheet) || !firstTime(reached))
            return reached;
        current = reached;
    }
    return current;
}

EhNavigation::Landing EhNavigation::ActivationTarget(int left, int field, bool firstSheet,
                                                     std::optional<Direction> travel) const
{
    Landing landing = Activate(
        left, field, firstSheet, [](int) { return true; }, travel);
    if (landing.field < 0)
        landing.field = left;
    return landing;
}

int EhNavigation::StepTarget(int current, Direction direction, bool firstSheet) const
{
    int cursor = current;
    return Step(current, direction, firstSheet, [&](int field) {
        cursor = ActivationTarget(cursor, field, firstSheet, direction).field;
        return cursor;
    });
}
