/*
 * Applies fonts and alignments to the Einheitspapier's boxes in the field store: row 1 is the
 * first sheet and row 2 the first continuation sheet. Every change goes through helpers that first
 * ask the store whether the box exists. SetDefaultFormats sets left alignment on every box of both
 * rows, so it must run before SetEditorAlignments, or it would undo the box 47 and box 42
 * alignments.
 */
#include "forms/model/EhFieldFormats.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhFieldLayout.h"

#include <initializer_list>

namespace {

constexpr int DefaultFontCode = 3;
constexpr int SmallFontCode = 1;

// Each helper skips a field and row the store has no box for, rather than handing them to the
// store's setter.
void setFont(CKqEditWindow& store, int index, int row, int code)
{
    if (store.HasBox(index, row))
        store.SetFieldFont(index, row, code);
}

void alignLeft(CKqEditWindow& store, int index, int row)
{
    if (store.HasBox(index, row))
        store.AlignLeftAt(index, row);
}

void alignCenter(CKqEditWindow& store, int index, int row)
{
    if (store.HasBox(index, row))
        store.AlignCenterAt(index, row);
}

void alignRight(CKqEditWindow& store, int index, int row)
{
    if (store.HasBox(index, row))
        store.AlignRightAt(index, row);
}

void setFirstSheetBox47Alignments(CKqEditWindow& store)
{
    using namespace EhField;
    alignLeft(store, Box42, 1);
    alignCenter(store, Box44DeadlineCopy, 1);
    for (int line = 0; line < Box47Lines; ++line) {
        // Line r: 115 + 5r type, 116 base, 117 rate, 118 amount, 119 payment method.
        alignCenter(store, Box47Cell(FirstBox47Cells, line, 4), 1);
        for (int column = 1; column <= 3; ++column)
            alignRight(store, Box47Cell(FirstBox47Cells, line, column), 1);
    }
    alignRight(store, Box47Sum(FirstBox47Cells), 1);
}

}  // namespace

namespace EhFieldFormats {

void SetDefaultFormats(CKqEditWindow& store)
{
    for (int index = 0; index < EhField::FirstSheetFieldCount; ++index) {
        setFont(store, index, 1, DefaultFontCode);
        alignLeft(store, index, 1);
    }
    for (int index = 0; index < EhField::SheetFieldCount; ++index) {
        setFont(store, index, 2, DefaultFontCode);
        alignLeft(store, index, 2);
    }
    // These overrides must come after the loops above, which put font code 3 on the same boxes.
    for (int index = EhField::Box44TopBandFirst; index <= EhField::Box44TopBandLast; ++index)
        setFont(store, index, 1, SmallFontCode);
    for (int index : {8, 7, 28, 49, 70})
        setFont(store, index, 2, SmallFontCode);
}

void SetEditorAlignments(CKqEditWindow& store)
{
    setFirstSheetBox47Alignments(store);
    for (int item = 1; item <= EhField::SheetItemCount; ++item)
        alignLeft(store, EhField::SheetItemField(item, EhField::ItemOffset::Box42), 2);
    SetSheetBox47Alignments(store, 2);
}

void SetSheetBox47Alignments(CKqEditWindow& store, int row)
{
    using namespace EhField;
    for (int item = 1; item <= SheetItemCount; ++item) {
        const int block = SheetBox47Block(item);
        for (int cell = block; cell < block + Box47BlockSize; ++cell)
            alignRight(store, cell, row);
        for (int line = 0; line < Box47Lines; ++line) {
            alignLeft(store, Box47Cell(block, line, 0), row);
            alignCenter(store, Box47Cell(block, line, 4), row);
        }
    }
    for (int line = 0; line < Box47Lines; ++line) {
        alignRight(store, SheetSumCell(line, 1), row);
        alignCenter(store, SheetSumCell(line, 2), row);
    }
    alignRight(store, SheetSumTotal, row);
}

}  // namespace EhFieldFormats
