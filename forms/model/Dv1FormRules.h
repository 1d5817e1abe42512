#pragma once

// The rules of the D.V.1 on screen: which fields the clerk can enter on a page, how Tab and
// Shift+Tab go round a page, what a click at a point hits (a field or a check box of the
// front page), and where the page commands lead. The view wires them to keys, mouse and
// drawing; the check-box answers themselves are the document's (CDV1_Doc::ClickCheckBox).
namespace Dv1FormRules {

// The kind of document the view reports as worked on last: the D.V.1's own code, which no
// Einheitspapier variant (0 ... 3) shares.
constexpr int DocumentKind = 99;
constexpr int FrontLastField = 11;

// Page 1: fields 0 ... 11. Continuation pages: fields 0 ... 52 that have a place on the
// page (field 52 of an odd page has none); the sums 53 ... 60 are calculated, never typed.
bool IsEnterable(int field, int page);

// The last field of the Tab cycle of a page: 11 on page 1, 52 on even pages, 51 on odd ones.
int CycleLast(int page);
// Tab: the next field, after the last of the cycle (or from beyond it) field 0.
int NextField(int field, int page);
// Shift+Tab: the field before, from field 0 (or from beyond the cycle) the last of the cycle.
int PreviousField(int field, int page);

// What a click at a point of the page hits. The point is in the zoomed units of the screen
// rectangles, y downward; a rectangle holds it when left <= x < right and top <= y < bottom.
struct Hit {
    enum class Kind { None, Field, CheckBox };
    Kind kind = Kind::None;
    int index = -1;  // the field, or the check box 0 ... 13
    bool operator==(const Hit&) const = default;
};
// Page 1: its fields in index order, then the check boxes. Other pages: fields 0 ... 52 of
// the page's kind in index order.
Hit HitTest(int x, int y, int page, int zoom);

enum class PageCommand { Next, Previous, First, Last };
// Whether the command moves: Next and Last below the last page, Previous and First above 1.
bool CanGo(PageCommand command, int currentPage, int pageCount);
// The page the command leads to (the current one when it cannot move).
int TargetPage(PageCommand command, int currentPage, int pageCount);

}  // namespace Dv1FormRules
