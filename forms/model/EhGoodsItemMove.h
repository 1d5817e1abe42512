#pragma once

#include <QString>

class CKqEditWindow;

// The goods items of an Einheitspapier as positions one item can be moved to: position 0 is
// the item of the first sheet, then three positions for each continuation sheet (page 2 on).
// A move takes the item's 21 boxes (31 to 46) and its 36 box 47 cells to the target, which
// loses what it held, and empties the source; box 47 itself and the flag words (fonts,
// alignment) stay where they are. Then the items close up: no position left empty stands in
// front of a filled one, so that the numbering of boxes 5 and 32, which ends at the first
// gap, counts every item declared.
class EhGoodsItemMove {
public:
    static constexpr int ItemFieldCount = 21;
    static constexpr int CellCount = 36;
    // A box 31 with fewer characters counts as an empty position.
    static constexpr int MinDescription = 3;

    struct Position {
        int page = 1;  // 1 the first sheet
        int item = 1;  // 1-3 on a continuation sheet
        int firstField = 0;  // box 31 of the item
        int firstCell = 0;  // the first of its box 47 cells
        bool operator==(const Position&) const = default;
    };

    // The positions of a store of rowCount rows (the first sheet included).
    static int PositionCount(int rowCount);
    // The page, item and boxes of position `entry` (0 or more).
    static Position PositionOf(int entry);
    // The position of the item the cursor stands in on a continuation sheet (row 2 or more);
    // 0 on the first sheet.
    static int PositionAt(int field, int row);
    // "Position n auf Seite p", followed by " (leer)" when box 31 of the item is too short.
    static QString PositionText(const CKqEditWindow& store, int entry);

    // Moves the item of position `source` to `target`, then closes up: every filled
    // position behind an empty one moves forward, in order, so that the item moved behind
    // empty positions lands on the first of them and the items behind the source follow it
    // up. An empty position is one whose 21 boxes and 36 cells are all empty; nothing is
    // overwritten by closing up. The editor's text goes into its box first, and afterwards
    // the editor shows what its box then holds. False (and nothing changed) when both are
    // the same position or either lies outside the store.
    static bool Move(CKqEditWindow& store, int source, int target);
    // Whether a position holds no text in any of its boxes and cells.
    static bool IsVacant(const CKqEditWindow& store, int entry);
};
