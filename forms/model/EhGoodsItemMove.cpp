/*
 * Moves goods items between the positions of an Einheitspapier and closes up the gaps afterwards.
 * PositionOf and PositionAt number the positions the same way: position 0 is the first sheet, and
 * each continuation sheet holds three positions. Move relies on Carry to copy boxes and cells and
 * to clear the source. IsVacant decides which positions the closing-up pass skips. The positions
 * are read from the rows of the field store, and the store's editor is refreshed at the end.
 */
#include "forms/model/EhGoodsItemMove.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/FormsMessages.h"

namespace {

constexpr int kItemsPerSheet = 3;
// The box 47 cell block of items 1 to 3 on a continuation sheet, indexed by item - 1.
constexpr int kSheetCells[kItemsPerSheet] = {EhField::SheetBox47Cells1, EhField::SheetBox47Cells2,
                                             EhField::SheetBox47Cells3};

}  // namespace

int EhGoodsItemMove::PositionCount(int rowCount)
{
    // For example, 3 rows give the first-sheet position plus 3 positions on each of the 2
    // continuation sheets, which makes 7.
    return rowCount < 1 ? 0 : 1 + kItemsPerSheet * (rowCount - 1);
}

EhGoodsItemMove::Position EhGoodsItemMove::PositionOf(int entry)
{
    if (entry <= 0)
        return {1, 1, EhField::FirstItem, EhField::FirstBox47Cells};
    // Entries from 1 on are counted on the continuation sheets. Entry 5 gives item (4 % 3) + 1 = 2
    // on page 2 + 4 / 3 = 3, and its fields start one item block (21 fields) after SheetFirstItem.
    const int item = (entry - 1) % kItemsPerSheet + 1;
    return {2 + (entry - 1) / kItemsPerSheet, item, EhField::SheetFirstItem + ItemFieldCount * (item - 1),
            kSheetCells[item - 1]};
}

int EhGoodsItemMove::PositionAt(int field, int row)
{
    if (row <= 1)
        return 0;
    // This is the inverse of PositionOf. On row 3, the first item is 9 - 5 = 4, the second 5 and
    // the third 6.
    if (field < EhField::SheetFirstItem + ItemFieldCount)
        return kItemsPerSheet * row - 5;
    if (field < EhField::SheetFirstItem + 2 * ItemFieldCount)
        return kItemsPerSheet * row - 4;
    return kItemsPerSheet * row - 3;
}

QString EhGoodsItemMove::PositionText(const CKqEditWindow& store, int entry)
{
    const Position position = PositionOf(entry);
    QString text = QString::asprintf(FormsMessages::goodsItemOnPage(), position.item, position.page);
    // Only the items of the continuation sheets are marked: the first sheet's item is always
    // listed plainly.
    if (position.page >= 2 && store.HasBox(position.firstField, position.page) &&
        store.GetFieldTextLength(position.firstField, position.page) < MinDescription)
        text += FormsMessages::emptyGoodsItemMark();
    return text;
}

namespace {

// The item of one position to another, which loses what it held; the source is emptied.
void Carry(CKqEditWindow& store, int source, int target)
{
    using Move = EhGoodsItemMove;
    const Move::Position from = Move::PositionOf(source);
    const Move::Position to = Move::PositionOf(target);
    const auto carry = [&store, &from, &to](int sourceIndex, int targetIndex) {
        // For each index, the text is copied first and only then is the source cleared, so the
        // text is not lost.
        store.SetFieldText(targetIndex, store.GetFieldText(sourceIndex, from.page), to.page);
        store.SetFieldText(sourceIndex, QString(), from.page);
    };
    for (int k = 0; k < Move::ItemFieldCount; ++k)
        carry(from.firstField + k, to.firstField + k);
    for (int k = 0; k < Move::CellCount; ++k)
        carry(from.firstCell + k, to.firstCell + k);
}

}  // namespace

bool EhGoodsItemMove::IsVacant(const CKqEditWindow& store, int entry)
{
    const Position position = PositionOf(entry);
    for (int k = 0; k < ItemFieldCount; ++k) {
        if (!store.GetFieldText(position.firstField + k, position.page).isEmpty())
            return false;
    }
    for (int k = 0; k < CellCount; ++k) {
        if (!store.GetFieldText(position.firstCell + k, position.page).isEmpty())
            return false;
    }
    return true;
}

bool EhGoodsItemMove::Move(CKqEditWindow& store, int source, int target)
{
    const int count = PositionCount(store.GetRowCount());
    // Rejecting source == target matters, because Carry onto itself would empty the item.
    if (source == target || source < 0 || target < 0 || source >= count || target >= count)
        return false;
    Carry(store, source, target);
    // next is the first position not yet filled by the closing-up pass. Every position from next
    // up to entry is empty at that point, so Carry only ever writes onto vacant boxes.
    int next = 0;
    for (int entry = 0; entry < count; ++entry) {
        if (IsVacant(store, entry))
            continue;
        if (entry != next)
            Carry(store, entry, next);
        ++next;
    }
    // The editor stays on its box and shows what the box holds now.
    store.SetCurrentText(store.GetFieldText(store.GetCurrentField(), store.GetCurrentRow()));
    return true;
}
