#pragma once

class CKqEditWindow;

// The formats the Einheitspapier gives its boxes: fonts and alignments of the first sheet
// (row 1) and of the continuation sheets. Boxes the store does not have (a store read from
// a damaged or foreign file) are left alone.
namespace EhFieldFormats {

// Font code 3 and left alignment for every box of rows 1 and 2; then font code 1 for the
// five short fields in the top band of box 44 (106-110) and for boxes 2 (Nr.), 2 and the
// three boxes 44 of the first continuation sheet (7, 8, 28, 49, 70 of row 2).
void SetDefaultFormats(CKqEditWindow& store);

// The alignments the view gives when its editor is created: the box 47 cells of the first
// sheet and of the first continuation sheet, and boxes 42 left.
void SetEditorAlignments(CKqEditWindow& store);

// The box 47 cells of one continuation sheet: every cell right, the duty type of each line
// left, its payment method centred; the summary amounts right, their payment methods centred.
void SetSheetBox47Alignments(CKqEditWindow& store, int row);

}  // namespace EhFieldFormats
