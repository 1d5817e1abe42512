#pragma once

#include "forms/model/FieldDefinitionTable.h"

#include <functional>
#include <optional>

// How the cursor moves over an Einheitspapier sheet: which boxes the form variant lets the
// clerk edit, how an activation steps over the others in the direction of travel, and how
// Tab and Shift+Tab go round the sheet. Every search ends after one round of the sheet, also
// when no box of it may be edited.
class EhNavigation {
public:
    enum class Direction { Forward, Backward };

    // The last field of the Tab cycle of the first sheet and of a continuation sheet.
    static constexpr int FirstSheetCycleLast = 105;
    static constexpr int SheetCycleLast = 77;

    EhNavigation(const FieldDefinitionsEH1& firstSheet, const FieldDefinitionsEH2& sheet, int formType);

    // Whether the variant lets the clerk edit a field (its entry lacks FieldNotEditable); a
    // variant outside 0-3 and a field outside the tables count as editable.
    bool IsEditable(int field, bool firstSheet) const;

    // Whether a page follows `page` (1 the first sheet) in a document of `sheetCount`
    // continuation sheets.
    static bool HasNextPage(int page, int sheetCount);

    static int FieldCount(bool firstSheet);
    static int CycleLast(bool firstSheet);
    // The neighbour of a field in the Tab cycle: after the last comes 0, before 0 the last.
    static int CycleNeighbour(int field, Direction direction, bool firstSheet);
    // Whether a Tab or Shift+Tab step ends on the field it reached: an editable one, except
    // box 42 of the first sheet going backwards.
    bool StopsAt(int field, Direction direction, bool firstSheet) const;

    // Puts the cursor on a field and runs what entering it does; false when an entry action
    // took over the rest of the activation (it moves the cursor on itself).
    using Enter = std::function<bool(int field)>;
    struct Landing {
        int field = -1;  // the last field of the sheet the cursor was put on
        bool editable = false;  // the activation ended on an editable field
        bool takenOver = false;  // an entry action took over the activation
    };
    // One activation of `field`, the cursor coming from `left`: enter(field), and while the
    // field entered may not be edited, on to the next one in the direction of travel; a
    // field past the sheet starts again at 0. Gives up after one round of the sheet.
    // The direction is that of the Tab or Shift+Tab step that asks for the activation
    // (`travel`, going round the Tab cycle), else it follows from the move: backwards when
    // the field left lies at or after the field entered, except from field 0.
    Landing Activate(int left, int field, bool firstSheet, const Enter& enter,
                     std::optional<Direction> travel = std::nullopt) const;

    // Activates a field (with everything an activation does) and returns the field the
    // cursor then stands on.
    using Activation = std::function<int(int field)>;
    // One Tab (Forward) or Shift+Tab (Backward) step from `current`: activates the cycle
    // neighbour until the step stops on the field reached. Ends after one round of the cycle,
    // when an activation ends on a field that may not be edited (none of the cycle may be),
    // or when an activation brings the cursor back to a field it stood on during this step.
    // Returns the field the cursor stands on.
    int Step(int current, Direction direction, bool firstSheet, const Activation& activate) const;

    // Where the cursor lands when entering a field does nothing but move the cursor.
    Landing ActivationTarget(int left, int field, bool firstSheet,
                             std::optional<Direction> travel = std::nullopt) const;
    int StepTarget(int current, Direction direction, bool firstSheet) const;

private:
    const FieldDefinitionsEH1& m_firstSheet;
    const FieldDefinitionsEH2& m_sheet;
    int m_formType;
};
