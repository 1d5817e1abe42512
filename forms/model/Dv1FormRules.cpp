/*
 * Answers the screen's questions about the D.V.1 from the Dv1Geometry lookups: the page kind picks
 * the front page or a continuation page, and a continuation field counts as enterable only if its
 * screen rectangle is non-empty. CycleLast, NextField and PreviousField build the Tab order on top
 * of IsEnterable. HitTest scales the rectangles with the zoom it is given, and the page commands
 * check CanGo before moving.
 */
#include "forms/model/Dv1FormRules.h"

#include "forms/model/Dv1Geometry.h"

namespace Dv1FormRules {

namespace {

// Half-open: a point on the right or bottom edge falls outside, so two touching rectangles never
// both hold it.
bool Contains(int left, int top, int right, int bottom, int x, int y)
{
    return left <= x && x < right && top <= y && y < bottom;
}

}  // namespace

bool IsEnterable(int field, int page)
{
    if (Dv1KindOfPage(page) == Dv1PageKind::Front)
        return field >= 0 && field <= FrontLastField;
    return field >= 0 && field <= Dv1Field::LastEnterablePageField && Dv1HasScreenRect(field, page);
}

int CycleLast(int page)
{
    if (Dv1KindOfPage(page) == Dv1PageKind::Front)
        return FrontLastField;
    int last = Dv1Field::LastEnterablePageField;
    // Odd pages: field 52 has an empty rectangle, so the cycle ends at 51. Even pages end at 52.
    while (last > 0 && !IsEnterable(last, page))
        --last;
    return last;
}

int NextField(int field, int page)
{
    // Example, odd page: field 51 or 60 gives 0, and field 7 gives 8.
    int next = field < 0 || field >= CycleLast(page) ? 0 : field + 1;
    // A field without a place on the page is passed over, like one beyond the cycle.
    while (next != 0 && !IsEnterable(next, page))
        next = next >= CycleLast(page) ? 0 : next + 1;
    return next;
}

int PreviousField(int field, int page)
{
    const int last = CycleLast(page);
    // Field 0, a negative field or one past the cycle wraps to its last field. The loop stops at 0
    // without testing it.
    int previous = field <= 0 || field > last ? last : field - 1;
    while (previous > 0 && !IsEnterable(previous, page))
        --previous;
    return previous;
}

Hit HitTest(int x, int y, int page, int zoom)
{
    if (Dv1KindOfPage(page) == Dv1PageKind::Front) {
        for (int field = 0; field <= FrontLastField; ++field) {
            const PaperRect r = Dv1ScreenRect(field, page, zoom);
            if (Contains(r.x1, r.y1, r.x2, r.y2, x, y))
                return {Hit::Kind::Field, field};
        }
        for (int box = 0; box < Dv1Field::CheckBoxCount; ++box) {
            // The squares are drawn y upward; the point counts downward.
            const Dv1CheckBoxSquare s = Dv1CheckBoxRect(box, zoom);
            // Negating y turns, at zoom 10, box 0's -1185 and -1235 into top 1185 and bottom 1235.
            if (Contains(s.x1, -s.y1, s.x2, -s.y2, x, y))
                return {Hit::Kind::CheckBox, box};
        }
        return {};
    }
    // The first rectangle in index order that holds the point wins. Odd field 52's empty rectangle
    // holds no point.
    for (int field = 0; field <= Dv1Field::LastEnterablePageField; ++field) {
        const PaperRect r = Dv1ScreenRect(field, page, zoom);
        if (Contains(r.x1, r.y1, r.x2, r.y2, x, y))
            return {Hit::Kind::Field, field};
    }
    return {};
}

bool CanGo(PageCommand command, int currentPage, int pageCount)
{
    switch (command) {
    case PageCommand::Next:
    case PageCommand::Last: return currentPage < pageCount;
    case PageCommand::Previous:
    case PageCommand::First: return currentPage > 1;
    }
    return false;
}

int TargetPage(PageCommand command, int currentPage, int pageCount)
{
    // Example: Previous on page 1 stays on page 1.
    if (!CanGo(command, currentPage, pageCount))
        return currentPage;
    switch (command) {
    case PageCommand::Next: return currentPage + 1;
    case PageCommand::Previous: return currentPage - 1;
    case PageCommand::First: return 1;
    case PageCommand::Last: return pageCount;
    }
    return currentPage;
}

}  // namespace Dv1FormRules
