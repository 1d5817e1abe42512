#pragma once

#include <QString>

#include <array>

// Which field index is which box of the Einheitspapier. Page 1 is the first sheet (row 1 of
// the field store, indexes 0-153); every continuation sheet has the indexes 0-213. Indexes
// 0-102 of the first sheet and 0-77 of a continuation sheet are the boxes of the field list
// (EhFirstSheetFieldNames, EhSheetFieldNames); the others are box 47 cells, sum cells and
// auxiliary fields.
namespace EhField {

constexpr int FirstSheetFieldCount = 154;
constexpr int SheetFieldCount = 214;
constexpr int FirstSheetNamedFieldCount = 103;
constexpr int SheetNamedFieldCount = 78;

// --- first sheet -------------------------------------------------------------------------
constexpr int Box1A = 0;
constexpr int Box1B = 1;
constexpr int Box1C = 2;
// Stamp box A: three lines of two fields, (3, 4), (5, 6), (7, 8).
constexpr int StampA1 = 3;
constexpr int StampA6 = 8;
constexpr int Box2Number = 9;
constexpr int Box2 = 10;
constexpr int Box3A = 11;
constexpr int Box5 = 14;
constexpr int Box8Number = 17;
constexpr int Box8 = 18;
constexpr int Box11 = 21;
constexpr int Box11Name = 22;  // named "Feld 12" in the field list
constexpr int Box15Name = 26;
constexpr int Box15A = 27;
constexpr int Box17A = 29;
constexpr int Box17B = 30;
constexpr int Box16Name = 31;
constexpr int Box17Name = 32;
constexpr int Box18B = 34;
constexpr int Box19 = 35;
constexpr int Box20A = 36;
constexpr int Box21B = 39;
constexpr int Box22A = 40;
constexpr int Box24A = 43;
constexpr int Box24B = 44;
constexpr int Box25 = 45;
constexpr int Box26 = 46;
constexpr int Box29 = 50;
// The goods item of the first sheet: boxes 31 to 46 in the item order (see ItemOffset).
constexpr int FirstItem = 52;
constexpr int Box31 = 52;
constexpr int Box32 = 53;
constexpr int Box33A = 54;
constexpr int Box33E = 58;
constexpr int Box34A = 59;
constexpr int Box34B = 60;
constexpr int Box36 = 62;
constexpr int Box37A = 63;
constexpr int Box37B = 64;
constexpr int Box44 = 69;
constexpr int Box42 = 70;
constexpr int Box44Deadline = 71;
constexpr int Box46 = 72;
constexpr int Box47 = 73;
constexpr int Box48 = 74;
constexpr int Box49 = 75;
constexpr int Box50A = 76;
constexpr int Box50D = 79;
// Stamp box C, arranged as stamp box A: (80, 81), (82, 83), (84, 85).
constexpr int StampC1 = 80;
constexpr int StampC6 = 85;
constexpr int Box51A = 86;
constexpr int Box51F = 91;
constexpr int Box52First = 92;
constexpr int Box53 = 95;
constexpr int Box54PlaceDate = 96;
constexpr int Box54Name = 97;
constexpr int BoxD1 = 98;
constexpr int BoxD5 = 102;
// Not in the field list.
constexpr int BoxBFootLine1 = 103;
constexpr int BoxBFootLine2 = 104;
constexpr int BoxBText = 105;
constexpr int Box44TopBandFirst = 106;  // five short fields, 106-110 (old box 44 lines)
constexpr int Box44TopBandLast = 110;
constexpr int OutsideField1 = 111;  // placed outside the paper; decides where 113 starts
constexpr int OutsideField2 = 112;
constexpr int Box44LowerText = 113;
constexpr int Box44DeadlineCopy = 114;  // the rectangle of field 71
constexpr int FirstBox47Cells = 115;  // block 115-150
constexpr int FirstSheetNumber = 151;  // the place of continuation-sheet field 0
constexpr int FirstScreenOnly1 = 152;  // under "Code B. V."; struck out in every variant
constexpr int FirstScreenOnly2 = 153;

// --- continuation sheet --------------------------------------------------------------------
constexpr int SheetNumber = 0;
constexpr int SheetStampA1 = 1;  // stamp box A, 1-6
constexpr int SheetStampA6 = 6;
constexpr int SheetBox2Number = 7;
constexpr int SheetBox2 = 8;
constexpr int SheetBox3A = 9;
constexpr int SheetBox3B = 10;
// Goods items 1-3, 21 fields each from 11, 32 and 53, in the item order.
constexpr int SheetFirstItem = 11;
constexpr int ItemFieldCount = 21;
constexpr int SheetItemCount = 3;
constexpr int SheetBox47First = 74;  // box 47 of items 1, 2, 3: 74, 75, 76
constexpr int SheetBox47Summary = 77;
constexpr int SheetBox47Cells1 = 78;  // blocks 78-113, 114-149, 150-185
constexpr int SheetBox47Cells2 = 114;
constexpr int SheetBox47Cells3 = 150;
constexpr int SheetSumCells = 186;  // 186 + 3r type, 187 + 3r amount, 188 + 3r payment
constexpr int SheetSumTotal = 207;
constexpr int SheetScreenOnlyFirst = 208;  // 208/209, 210/211, 212/213 under "Code B. V."
constexpr int SheetScreenOnlyLast = 213;

// Offsets of the boxes inside a goods item (first sheet from FirstItem, continuation item n
// from SheetFirstItem + ItemFieldCount * (n - 1)).
namespace ItemOffset {
constexpr int Box31 = 0;
constexpr int Box32 = 1;
constexpr int Box33A = 2;
constexpr int Box33E = 6;
constexpr int Box34A = 7;
constexpr int Box34B = 8;
constexpr int Box35 = 9;
constexpr int Box36 = 10;
constexpr int Box37A = 11;
constexpr int Box37B = 12;
constexpr int Box38 = 13;
constexpr int Box39 = 14;
constexpr int Box40 = 15;
constexpr int Box41 = 16;
constexpr int Box44 = 17;
constexpr int Box42 = 18;
constexpr int Box44Deadline = 19;
constexpr int Box46 = 20;
}  // namespace ItemOffset

// Field of a box of continuation goods item 1-3.
constexpr int SheetItemField(int item, int offset)
{
    return SheetFirstItem + ItemFieldCount * (item - 1) + offset;
}
constexpr int SheetBox47(int item)
{
    return SheetBox47First + item - 1;
}

// --- box 47 cells ----------------------------------------------------------------------------
// A block of 36 cells: seven duty lines of five cells ("Art", "Bemessungsgrundlage", "Satz",
// "Betrag", "ZA"), then the sum.
constexpr int Box47Lines = 7;
constexpr int Box47Columns = 5;
constexpr int Box47BlockSize = 36;
constexpr int Box47SumOffset = 35;
constexpr int SumLineColumns = 3;

constexpr int Box47Cell(int blockStart, int line, int column)
{
    return blockStart + Box47Columns * line + column;
}
constexpr int Box47Sum(int blockStart)
{
    return blockStart + Box47SumOffset;
}
constexpr int SheetBox47Block(int item)
{
    return SheetBox47Cells1 + Box47BlockSize * (item - 1);
}
// Continuation-sheet summary: line r, column 0 type, 1 amount, 2 payment method.
constexpr int SheetSumCell(int line, int column)
{
    return SheetSumCells + SumLineColumns * line + column;
}

}  // namespace EhField

// The names of the field list (field-definition editor), in index order.
extern const std::array<const char*, EhField::FirstSheetNamedFieldCount> EhFirstSheetFieldNames;
extern const std::array<const char*, EhField::SheetNamedFieldCount> EhSheetFieldNames;

// The box a field belongs to, as a clerk reads it on the paper form ("Feld 47-3 (Summe)"):
// the field list's name without the sheet, and for the cells outside the list the box they
// are drawn in.
QString EhBoxName(int field, bool firstSheet);
