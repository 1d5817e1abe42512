#pragma once

#include "forms/model/EhFieldLayout.h"
#include "forms/model/PaperRect.h"

#include <array>

// The four geometry tables of the Einheitspapier: per field index its rectangle in 0.1 mm
// from the paper's top-left corner, y downward.
extern const std::array<PaperRect, EhField::FirstSheetFieldCount> EhFirstSheetScreenRects;
extern const std::array<PaperRect, EhField::SheetFieldCount> EhSheetScreenRects;
extern const std::array<PaperRect, EhField::FirstSheetFieldCount> EhFirstSheetPrintRects;
extern const std::array<PaperRect, EhField::SheetFieldCount> EhSheetPrintRects;

// The screen rectangle of a field, still y downward: page 1 (a page below 1 counts as 1)
// uses the first-sheet table, every other page the continuation table; an index beyond the
// table takes row 0; every value becomes v * zoom / 10, truncated toward zero.
PaperRect EhScreenRect(int field, int page, int zoom);

// The print-table row of a field, unscaled and y downward, chosen by page as above. The
// print offsets and the turn into the y-up drawing are applied where it is printed.
PaperRect EhPrintTableRect(int field, int page);
