#pragma once

#include "forms/model/PaperRect.h"

#include <array>
#include <cstdint>

// Where the fields of the D.V.1 lie and which help page belongs to each. Field rectangles are
// 0.1 mm from the paper's top-left corner, y downward; the check-box squares of the front
// page are given like the blank-form tables, y upward (negative on the paper).
namespace Dv1Field {
constexpr int FrontFieldCount = 12;  // page 1, row 1 of the field store
constexpr int PageFieldCount = 61;  // every continuation page
constexpr int CheckBoxCount = 14;
// The screen lookups address the check boxes as indexes 999 ... 1012 of page 1.
constexpr int FirstCheckBoxIndex = 999;
// The fields a clerk can enter on a continuation page; 53 ... 60 are the calculated sums.
constexpr int LastEnterablePageField = 52;
constexpr int AdditionalDetails = 52;  // "Zusätzliche Angaben", even pages only
constexpr int PageHelpId = 312;
// The text fields of a continuation page, left-aligned; all others hold amounts.
constexpr std::array<int, 12> PageTextFields = {0, 3, 5, 16, 18, 20, 22, 28, 49, 50, 51, 52};
bool IsPageTextField(int field);
}  // namespace Dv1Field

enum class Dv1PageKind { Front, Even, Odd };

// Page 1 (and anything below it) is the front page; then even and odd by parity.
Dv1PageKind Dv1KindOfPage(int page);

// A check-box square: x1 < x2, y1 > y2 (y upward).
struct Dv1CheckBoxSquare {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    bool operator==(const Dv1CheckBoxSquare&) const = default;
};

extern const std::array<PaperRect, Dv1Field::FrontFieldCount> Dv1FrontScreenRects;
extern const std::array<PaperRect, Dv1Field::FrontFieldCount> Dv1FrontPrintRects;
extern const std::array<int, Dv1Field::FrontFieldCount> Dv1FrontHelpIds;
// The caption (an index into Dv1FrontCaptions) of the box that holds each front-page field.
extern const std::array<int, Dv1Field::FrontFieldCount> Dv1FrontFieldCaptions;
extern const std::array<Dv1CheckBoxSquare, Dv1Field::CheckBoxCount> Dv1CheckBoxRects;
extern const std::array<PaperRect, Dv1Field::PageFieldCount> Dv1EvenPageScreenRects;
extern const std::array<PaperRect, Dv1Field::PageFieldCount> Dv1EvenPagePrintRects;
extern const std::array<PaperRect, Dv1Field::PageFieldCount> Dv1OddPageScreenRects;
extern const std::array<PaperRect, Dv1Field::PageFieldCount> Dv1OddPagePrintRects;
extern const std::array<int, Dv1Field::PageFieldCount> Dv1PageHelpIds;

// The screen rectangle of a field, every value v as v * zoom / 10 (truncated toward zero),
// still y downward. Page 1: fields 0 ... 11, any other index an empty rectangle. Later pages:
// the even or odd table by the page's parity; an index outside 0 ... 60 takes field 0.
PaperRect Dv1ScreenRect(int field, int page, int zoom);

// Whether the field has a place on the page's screen (field 52 of an odd page has none);
// such a field is neither entered, drawn nor printed.
bool Dv1HasScreenRect(int field, int page);

// Check box 0 ... 13 scaled to the zoom (y upward); any other number gives an empty square.
Dv1CheckBoxSquare Dv1CheckBoxRect(int box, int zoom);

// The print-table row of a field, unscaled and y downward, chosen by page kind like the
// screen rectangle. The print offsets are applied where it is printed.
PaperRect Dv1PrintTableRect(int field, int page);

// The help context of a field: page 1 its own (an index outside 0 ... 11 takes field 0's),
// continuation pages 312.
int Dv1HelpId(int field, int page);
