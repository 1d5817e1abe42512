/*
 * Checks the fixed geometry of the form's pages: the screen and print rectangles of every field on
 * the first and continuation sheets, the blank-form line tables, captions, struck-out lists and
 * field names. Line groups read with EhReadLineGroups become segments with y pointing down. The
 * helpers can then ask whether the solid lines close a cell around a field, whether any drawn line
 * runs through it, and which fields overlap. Fields that break a rule on purpose are listed with
 * their reason; an unlisted break fails, and so does a shared place whose fields no longer
 * overlap.
 */
#include "forms/model/EhGeometry.h"
#include "forms/model/EhBlankFormTables.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhStruckOutFields.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace EhField;

// ---------------------------------------------------------------------------------------------
// The line tables as segments in the field convention (y downward), to compare with fields.
struct Segment {
    // End points are in the units of the field tables, with y downward; a segment whose end points
    // are equal counts as horizontal.
    int x1, y1, x2, y2;
    bool horizontal() const { return y1 == y2; }
    int lo() const { return horizontal() ? std::min(x1, x2) : std::min(y1, y2); }
    int hi() const { return horizontal() ? std::max(x1, x2) : std::max(y1, y2); }
    // lo and hi are the ends along the line, and at is its fixed coordinate: y for a horizontal
    // line, x for a vertical one.
    int at() const { return horizontal() ? y1 : x1; }
};

// Groups are numbered from 1 and looked up with at(), so an unknown group number throws
// std::out_of_range. Each line is four values x1, y1, x2, y2 counted from the group's start, and
// both y values are negated to point down like the fields.
std::vector<Segment> Segments(std::span<const int32_t> table, std::initializer_list<int> groups)
{
    const std::vector<EhLineGroup> all = EhReadLineGroups(table);
    std::vector<Segment> out;
    for (int g : groups) {
        const EhLineGroup& group = all.at(std::size_t(g - 1));
        for (int k = 0; k < group.lineCount; ++k) {
            const int p = group.start + 4 * k;
            out.push_back({table[p], -table[p + 1], table[p + 2], -table[p + 3]});
        }
    }
    return out;
}

// The form's own lines (solid) and everything a sheet can show, check box and stamps included.
std::vector<Segment> FirstSolid()
{
    return Segments(EhFirstSheetLines, {1, 2, 8, 9, 10, 11});
}
std::vector<Segment> FirstDrawn()
{
    // Groups 3 and 6 are drawn but not solid: they count only for the crossing check, never for
    // closing a cell.
    return Segments(EhFirstSheetLines, {1, 2, 3, 6, 8, 9, 10, 11});
}
std::vector<Segment> SheetSolid()
{
    return Segments(EhSheetLines, {1, 2, 4, 5});
}
std::vector<Segment> SheetDrawn()
{
    // Group 3 is the only drawn group that is not solid.
    return Segments(EhSheetLines, {1, 2, 3, 4, 5});
}

// Sorts a copy of the spans and walks them, keeping the furthest point reached from a; a span
// starting beyond that point leaves a gap and fails. Spans that merely touch join up: (0, 50) and
// (50, 120) cover 10 to 100, since reached goes to 50 and then 120. With no spans the result is
// whether a >= b.
bool Covered(std::vector<std::pair<int, int>> spans, int a, int b)
{
    std::sort(spans.begin(), spans.end());
    int reached = a;
    for (auto [lo, hi] : spans) {
        if (lo > reached)
            return false;
        reached = std::max(reached, hi);
        if (reached >= b)
            return true;
    }
    return reached >= b;
}

// The cell that the lines close around a rectangle: on each side the nearest line facing the
// rectangle, which (with its collinear neighbours) must span the whole side.
std::optional<PaperRect> EnclosingCell(const std::vector<Segment>& lines, const PaperRect& r)
{
    // For one side, finds the nearest line of that orientation lying on or outside the edge whose
    // extent overlaps the side strictly. It then requires all lines on that same coordinate to
    // cover the whole side together. A nearer line covering only part of the side fails it; it is
    // not skipped in favour of a farther line.
    auto side = [&](bool horizontal, bool before) -> std::optional<int> {
        const int from = horizontal ? r.x1 : r.y1, to = horizontal ? r.x2 : r.y2;
        const int edge = horizontal ? (before ? r.y1 : r.y2) : (before ? r.x1 : r.x2);
        std::optional<int> best;
        for (const Segment& s : lines)
            if (s.horizontal() == horizontal && s.lo() < to && s.hi() > from &&
                (before ? s.at() <= edge : s.at() >= edge))
                if (!best || (before ? s.at() > *best : s.at() < *best))
                    best = s.at();
        if (!best)
            return std::nullopt;
        std::vector<std::pair<int, int>> spans;
        for (const Segment& s : lines)
            if (s.horizontal() == horizontal && s.at() == *best)
                spans.push_back({s.lo(), s.hi()});
        if (!Covered(spans, from, to))
            return std::nullopt;
        return best;
    };
    // Top and bottom come from horizontal lines, left and right from vertical ones; one failing
    // side means there is no cell.
    const auto top = side(true, true), bottom = side(true, false), left = side(false, true), right = side(false, false);
    if (!top || !bottom || !left || !right)
        return std::nullopt;
    // The cell is bounded by the lines, so it can be larger than the field, which is how box 47's
    // cell is used below.
    return PaperRect{*left, *top, *right, *bottom};
}

// Lines that run through the inside of a rectangle (touching its edge is fine).
std::vector<Segment> Crossing(const std::vector<Segment>& lines, const PaperRect& r)
{
    std::vector<Segment> out;
    for (const Segment& s : lines) {
        // Every bound is strict: a line along an edge of the rectangle, or one that only reaches
        // its corner, does not cross it.
        const bool inside = s.horizontal() ? (r.y1 < s.at() && s.at() < r.y2 && s.lo() < r.x2 && s.hi() > r.x1)
                                           : (r.x1 < s.at() && s.at() < r.x2 && s.lo() < r.y2 && s.hi() > r.y1);
        if (inside)
            out.push_back(s);
    }
    return out;
}

bool Overlap(const PaperRect& a, const PaperRect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

bool Inside(const PaperRect& inner, const PaperRect& outer)
{
    // The comparisons are inclusive, so a rectangle lies inside itself.
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

// ---------------------------------------------------------------------------------------------
// Fields that legitimately break one of the rules, each with its reason.
struct Exception {
    int field;
    const char* reason;
};

// Entries are field indices of the first-sheet table; these fields skip both the enclosure check
// and the crossing check.
const std::vector<Exception> FirstNotEnclosed = {
    {OutsideField1, "placed outside the paper"},
    {OutsideField2, "placed outside the paper"},
    {FirstSheetNumber, "the number is written into the open top margin"},
};
// These fields skip only the crossing check; they must still sit in a closed cell.
const std::vector<Exception> FirstCrossed = {
    {Box44, "the whole of box 44: its first line carries the input-tax check box"},
    {Box47, "the whole of box 47: the grid of its duty-line cells runs through it"},
};
const std::vector<Exception> SheetNotEnclosed = {
    {SheetNumber, "the number is written into the open top margin"},
    {Box47Sum(SheetBox47Cells1), "the 4.5 mm sum cell reaches 1 mm past the line under it"},
    {Box47Sum(SheetBox47Cells2), "the 4.5 mm sum cell reaches 1 mm past the line under it"},
};
// Each of the three goods items contributes its own box 44 and box 47.
const std::vector<Exception> SheetCrossed = {
    {SheetItemField(1, ItemOffset::Box44), "box 44 holds the corner mark of its deadline area"},
    {SheetItemField(2, ItemOffset::Box44), "box 44 holds the corner mark of its deadline area"},
    {SheetItemField(3, ItemOffset::Box44), "box 44 holds the corner mark of its deadline area"},
    {SheetBox47(1), "the grid of the duty-line cells runs through box 47"},
    {SheetBox47(2), "the grid of the duty-line cells runs through box 47"},
    {SheetBox47(3), "the grid of the duty-line cells runs through box 47"},
    {SheetBox47Summary, "the grid of the summary cells runs through it"},
    {Box47Sum(SheetBox47Cells1), "the 4.5 mm sum cell reaches 1 mm past the line under it"},
    {Box47Sum(SheetBox47Cells2), "the 4.5 mm sum cell reaches 1 mm past the line under it"},
};

bool Listed(const std::vector<Exception>& list, int field)
{
    return std::any_of(list.begin(), list.end(), [&](const Exception& e) { return e.field == field; });
}

// Pairs of fields that share a place: (a, b from - b to, reason).
struct SharedPlace {
    // The range bFrom to bTo is inclusive, so one entry can cover a whole block of cells.
    int a, bFrom, bTo;
    const char* reason;
};

const std::vector<SharedPlace> FirstShared = {
    {Box44, Box44Deadline, Box44Deadline, "the deadline area lies in box 44"},
    {Box44, Box44DeadlineCopy, Box44DeadlineCopy, "field 114 is the deadline area"},
    {Box44, Box44LowerText, Box44LowerText, "the lower text area of box 44"},
    {Box44, Box44TopBandFirst, Box44TopBandLast, "the old box 44 lines in its top band"},
    {Box44Deadline, Box44DeadlineCopy, Box44DeadlineCopy, "field 114 has the rectangle of field 71"},
    {Box44Deadline, Box44LowerText, Box44LowerText, "113 is cut at 114's left edge when 114 holds text"},
    {Box44DeadlineCopy, Box44LowerText, Box44LowerText, "113 is cut at 114's left edge when 114 holds text"},
    {Box47, FirstBox47Cells, Box47Sum(FirstBox47Cells), "the duty-line cells of box 47"},
};
const std::vector<SharedPlace> SheetShared = {
    {SheetItemField(1, ItemOffset::Box44), SheetItemField(1, ItemOffset::Box44Deadline),
     SheetItemField(1, ItemOffset::Box44Deadline), "the deadline area lies in box 44"},
    {SheetItemField(2, ItemOffset::Box44), SheetItemField(2, ItemOffset::Box44Deadline),
     SheetItemField(2, ItemOffset::Box44Deadline), "the deadline area lies in box 44"},
    {SheetItemField(3, ItemOffset::Box44), SheetItemField(3, ItemOffset::Box44Deadline),
     SheetItemField(3, ItemOffset::Box44Deadline), "the deadline area lies in box 44"},
    {SheetBox47(1), SheetBox47Cells1, Box47Sum(SheetBox47Cells1), "the duty-line cells of item 1"},
    {SheetBox47(2), SheetBox47Cells2, Box47Sum(SheetBox47Cells2), "the duty-line cells of item 2"},
    {SheetBox47(3), SheetBox47Cells3, Box47Sum(SheetBox47Cells3), "the duty-line cells of item 3"},
    {SheetBox47(3), Box47Sum(SheetBox47Cells1), Box47Sum(SheetBox47Cells1), "item 1's sum cell reaches 1 mm into it"},
    {SheetBox47Summary, SheetSumCells, SheetSumTotal, "the summary cells"},
};

bool Shared(const std::vector<SharedPlace>& list, int a, int b)
{
    // Symmetric: a pair matches with either field in the role of a.
    return std::any_of(list.begin(), list.end(), [&](const SharedPlace& s) {
        return (s.a == a && b >= s.bFrom && b <= s.bTo) || (s.a == b && a >= s.bFrom && a <= s.bTo);
    });
}

// Table indices are field numbers. Enclosure is judged on the solid lines, crossing on every drawn
// line, the check box and stamps included. A field listed as not enclosed skips both checks; one
// listed as crossed skips only the crossing check.
template <std::size_t N>
void ExpectEnclosedAndClear(const std::array<PaperRect, N>& table, const std::vector<Segment>& solid,
                            const std::vector<Segment>& drawn, const std::vector<Exception>& notEnclosed,
                            const std::vector<Exception>& crossed, const char* sheet)
{
    for (int i = 0; i < int(N); ++i) {
        const PaperRect r = table[std::size_t(i)];
        if (!Listed(notEnclosed, i)) {
            const auto cell = EnclosingCell(solid, r);
            EXPECT_TRUE(cell.has_value()) << sheet << " field " << i << " lies in no closed box";
        }
        if (!Listed(crossed, i) && !Listed(notEnclosed, i)) {
            EXPECT_TRUE(Crossing(drawn, r).empty()) << sheet << " field " << i << " is crossed by a line";
        }
    }
}

template <std::size_t N>
void ExpectOnlySharedOverlaps(const std::array<PaperRect, N>& table, const std::vector<SharedPlace>& shared,
                              const char* sheet)
{
    // Each unordered pair is tested once, and any overlap found must be covered by a shared place.
    for (int a = 0; a < int(N); ++a)
        for (int b = a + 1; b < int(N); ++b)
            if (Overlap(table[std::size_t(a)], table[std::size_t(b)])) {
                EXPECT_TRUE(Shared(shared, a, b)) << sheet << " fields " << a << " and " << b << " overlap";
            }
    // Then the reverse: every listed pair must really overlap, so an entry that no longer applies
    // fails too.
    for (const SharedPlace& s : shared)
        for (int b = s.bFrom; b <= s.bTo; ++b)
            EXPECT_TRUE(Overlap(table[std::size_t(s.a)], table[std::size_t(b)]))
                << sheet << " fields " << s.a << " and " << b << " should share a place: " << s.reason;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
TEST(EhGeometryTest, TellingRowsAreExact)
{
    // A few rows pinned exactly, indexed by field. Units are tenths of a millimetre, as 45 units
    // make the 4.5 mm sum cell.
    const struct {
        bool first;
        int field;
        PaperRect rect;
    } rows[] = {
        {true, 0, {1074, 115, 1165, 175}},     {true, 10, {160, 152, 1050, 354}},
        {true, 52, {160, 1155, 1160, 1500}},   {true, 69, {160, 1510, 1580, 1705}},
        {true, 73, {160, 1736, 1070, 2125}},   {true, 97, {1350, 2690, 1980, 2940}},
        {true, 111, {4160, 1615, 5160, 1655}}, {true, 151, {750, 45, 1040, 95}},
        {false, 8, {160, 138, 1050, 260}},     {false, 11, {160, 299, 1160, 640}},
        {false, 32, {160, 889, 1160, 1232}},   {false, 53, {160, 1479, 1160, 1824}},
        {false, 74, {150, 2040, 1070, 2465}},  {false, 75, {1070, 2040, 1990, 2465}},
        {false, 76, {150, 2465, 1070, 2890}},  {false, 77, {1070, 2465, 1480, 2890}},
    };
    for (const auto& row : rows) {
        const PaperRect got = row.first ? EhFirstSheetScreenRects[row.field] : EhSheetScreenRects[row.field];
        EXPECT_EQ(got, row.rect) << (row.first ? "first sheet " : "continuation ") << row.field;
    }
    // Field 112 lies outside the paper like 111; 114 is field 71; 151 is continuation field 0.
    EXPECT_GE(EhFirstSheetScreenRects[OutsideField2].x1, 4160);
    EXPECT_LE(EhFirstSheetScreenRects[OutsideField2].x2, 5160);
    EXPECT_EQ(EhFirstSheetScreenRects[Box44DeadlineCopy], EhFirstSheetScreenRects[Box44Deadline]);
    EXPECT_EQ(EhFirstSheetScreenRects[FirstSheetNumber], EhSheetScreenRects[SheetNumber]);
}

namespace {

// blockStart is the first field of a block of box 47 cells, columns gives the x range of each of
// its five columns, y0 is the top of the first line, and sum is the separate rectangle of the
// block's sum cell.
struct CellRule {
    int blockStart;
    std::array<std::pair<int, int>, 5> columns;
    int y0;
    PaperRect sum;
};

void ExpectCells(std::span<const PaperRect> table, const CellRule& rule, const char* what)
{
    for (int r = 0; r < Box47Lines; ++r)
        for (int c = 0; c < Box47Columns; ++c) {
            const PaperRect want{rule.columns[c].first, rule.y0 + 45 * r, rule.columns[c].second,
                                 rule.y0 + 45 + 45 * r};
            EXPECT_EQ(table[std::size_t(Box47Cell(rule.blockStart, r, c))], want)
                << what << " line " << r << " column " << c;
        }
    EXPECT_EQ(table[std::size_t(Box47Sum(rule.blockStart))], rule.sum) << what << " sum";
}

}  // namespace

TEST(EhGeometryTest, Box47CellsFollowTheirRule)
{
    // The right block is the left one moved 920 units right, e.g. 160 becomes 1080. Print columns
    // lie 30 units right of the screen columns, except the last column, which lies 20 units right.
    const std::array<std::pair<int, int>, 5> left{{{160, 240}, {260, 490}, {520, 750}, {775, 1005}, {1025, 1055}}};
    const std::array<std::pair<int, int>, 5> right{
        {{1080, 1160}, {1180, 1410}, {1440, 1670}, {1695, 1925}, {1945, 1975}}};
    const std::array<std::pair<int, int>, 5> firstPrint{
        {{210, 290}, {290, 520}, {550, 780}, {805, 1035}, {1065, 1095}}};
    const std::array<std::pair<int, int>, 5> leftPrint{{{190, 270}, {290, 520}, {550, 780}, {805, 1035}, {1045, 1075}}};
    const std::array<std::pair<int, int>, 5> rightPrint{
        {{1110, 1190}, {1210, 1440}, {1470, 1700}, {1725, 1955}, {1965, 1995}}};

    ExpectCells(EhFirstSheetScreenRects, {FirstBox47Cells, left, 1760, {775, 2090, 1005, 2130}}, "first screen");
    ExpectCells(EhFirstSheetPrintRects, {FirstBox47Cells, firstPrint, 1745, {805, 2075, 1035, 2115}}, "first print");
    ExpectCells(EhSheetScreenRects, {SheetBox47Cells1, left, 2105, {775, 2430, 1005, 2475}}, "item 1 screen");
    ExpectCells(EhSheetScreenRects, {SheetBox47Cells2, right, 2105, {1695, 2430, 1925, 2475}}, "item 2 screen");
    // Item 3 sits 420 units below items 1 and 2, on screen (2525 against 2105) and in print (2505
    // against 2085).
    ExpectCells(EhSheetScreenRects, {SheetBox47Cells3, left, 2525, {775, 2850, 1005, 2895}}, "item 3 screen");
    ExpectCells(EhSheetPrintRects, {SheetBox47Cells1, leftPrint, 2085, {805, 2410, 1035, 2455}}, "item 1 print");
    ExpectCells(EhSheetPrintRects, {SheetBox47Cells2, rightPrint, 2085, {1725, 2410, 1955, 2455}}, "item 2 print");
    ExpectCells(EhSheetPrintRects, {SheetBox47Cells3, leftPrint, 2505, {805, 2835, 1035, 2880}}, "item 3 print");

    // The summary cells take the x ranges of item 2's first two columns plus a narrow third one,
    // and start at y 2525, like item 3's grid.
    const std::pair<int, int> sumScreen[] = {{1080, 1160}, {1180, 1410}, {1440, 1470}};
    const std::pair<int, int> sumPrint[] = {{1110, 1190}, {1210, 1440}, {1460, 1490}};
    for (int r = 0; r < Box47Lines; ++r)
        for (int c = 0; c < SumLineColumns; ++c) {
            EXPECT_EQ(EhSheetScreenRects[SheetSumCell(r, c)],
                      (PaperRect{sumScreen[c].first, 2525 + 45 * r, sumScreen[c].second, 2570 + 45 * r}));
            EXPECT_EQ(EhSheetPrintRects[SheetSumCell(r, c)],
                      (PaperRect{sumPrint[c].first, 2505 + 45 * r, sumPrint[c].second, 2550 + 45 * r}));
        }
    EXPECT_EQ(EhSheetScreenRects[SheetSumTotal], (PaperRect{1180, 2850, 1410, 2895}));
    EXPECT_EQ(EhSheetPrintRects[SheetSumTotal], (PaperRect{1210, 2835, 1440, 2880}));
}

namespace {

// Print minus screen, (x1, y1, x2, y2), for the fields the cell rule does not cover.
std::optional<PaperRect> FirstPrintShift(int i)
{
    // Print minus screen for each edge; box 47 cells return nothing here because
    // Box47CellsFollowTheirRule checks them. Most fields move 50 right and keep their size, e.g.
    // field 0 goes from x 1074 to 1124.
    if (i >= FirstBox47Cells && i <= Box47Sum(FirstBox47Cells))
        return std::nullopt;
    switch (i) {
    case 4:
    case 5: return PaperRect{50, -10, 50, 0};
    case 7: return PaperRect{50, -20, 50, 0};
    case Box31: return PaperRect{50, 0, 70, 0};
    case Box33E: return PaperRect{50, 0, -25, 0};
    case Box42: return PaperRect{75, 0, -30, 0};
    case 92:
    case 93: return PaperRect{50, 0, 40, 0};
    default: return PaperRect{50, 0, 50, 0};
    }
}

std::optional<PaperRect> SheetPrintShift(int i)
{
    // Everything from item 1's cells through the summary total is checked in
    // Box47CellsFollowTheirRule.
    if (i >= SheetBox47Cells1 && i <= SheetSumTotal)
        return std::nullopt;
    switch (i) {
    case 2: return PaperRect{50, 10, 50, 0};
    case 3: return PaperRect{50, -10, 50, 0};
    case 4: return PaperRect{50, 0, 140, 0};
    case 5: return PaperRect{50, -5, 50, 0};
    case SheetBox2: return PaperRect{50, 0, 80, 0};
    // Caught before the item rule, which would give it {50, 0, 50, 0}; instead its bottom edge
    // moves 4 down.
    case SheetFirstItem: return PaperRect{50, 0, 50, 4};
    default: break;
    }
    // Fields before the first item or after the last keep the plain shift of 50 to the right.
    if (i < SheetFirstItem || i >= SheetFirstItem + SheetItemCount * ItemFieldCount)
        return PaperRect{50, 0, 50, 0};
    const int item = (i - SheetFirstItem) / ItemFieldCount;
    const int offset = (i - SheetFirstItem) % ItemFieldCount;
    // item counts from 0, and each later item moves 5 further down in print, so the fields of the
    // third item move 10 down on both edges.
    const int d = 5 * item;
    switch (offset) {
    case ItemOffset::Box33E: return PaperRect{50, d, -5, d};
    case ItemOffset::Box35: return PaperRect{70, d, 50, d};
    case ItemOffset::Box42: return PaperRect{65, d, 50, d};
    case ItemOffset::Box44Deadline: return PaperRect{55, d, 50, d};
    case ItemOffset::Box46: return PaperRect{70, d, 50, d};
    default: return PaperRect{50, d, 50, d};
    }
}

PaperRect Minus(const PaperRect& a, const PaperRect& b)
{
    return {a.x1 - b.x1, a.y1 - b.y1, a.x2 - b.x2, a.y2 - b.y2};
}

}  // namespace

TEST(EhGeometryTest, PrintRowsFollowFromTheScreenRows)
{
    for (int i = 0; i < FirstSheetFieldCount; ++i) {
        // The two screen-only fields have an empty print rectangle.
        if (i == FirstScreenOnly1 || i == FirstScreenOnly2) {
            EXPECT_EQ(EhFirstSheetPrintRects[i], PaperRect{}) << i;
        } else if (const auto shift = FirstPrintShift(i)) {
            EXPECT_EQ(Minus(EhFirstSheetPrintRects[i], EhFirstSheetScreenRects[i]), *shift) << "first sheet " << i;
        }
    }
    for (int i = 0; i < SheetFieldCount; ++i) {
        // Every field from SheetScreenOnlyFirst to the end is screen-only and has an empty print
        // rectangle.
        if (i >= SheetScreenOnlyFirst) {
            EXPECT_EQ(EhSheetPrintRects[i], PaperRect{}) << i;
        } else if (const auto shift = SheetPrintShift(i)) {
            EXPECT_EQ(Minus(EhSheetPrintRects[i], EhSheetScreenRects[i]), *shift) << "continuation " << i;
        }
    }
}

TEST(EhGeometryTest, FieldsLieOnThePaper)
{
    auto onPaper = [](const PaperRect& r) {
        // The paper is 2100 by 2970 units, and no rectangle may be inverted.
        return r.x1 >= 0 && r.y1 >= 0 && r.x2 <= 2100 && r.y2 <= 2970 && r.x1 <= r.x2 && r.y1 <= r.y2;
    };
    for (int i = 0; i < FirstSheetFieldCount; ++i) {
        // The two outside fields only need to start at or right of the paper's right edge.
        if (i == OutsideField1 || i == OutsideField2) {
            EXPECT_GE(EhFirstSheetScreenRects[i].x1, 2100) << i;
            continue;
        }
        EXPECT_TRUE(onPaper(EhFirstSheetScreenRects[i])) << "first sheet screen " << i;
        EXPECT_TRUE(onPaper(EhFirstSheetPrintRects[i])) << "first sheet print " << i;
    }
    for (int i = 0; i < SheetFieldCount; ++i) {
        EXPECT_TRUE(onPaper(EhSheetScreenRects[i])) << "continuation screen " << i;
        EXPECT_TRUE(onPaper(EhSheetPrintRects[i])) << "continuation print " << i;
    }
}

TEST(EhGeometryTest, FirstSheetFieldsSitInTheBoxesOfTheForm)
{
    ExpectEnclosedAndClear(EhFirstSheetScreenRects, FirstSolid(), FirstDrawn(), FirstNotEnclosed, FirstCrossed,
                           "first sheet");
    // The check box is the only line inside box 44, and the box 47 grid the only one in box 47.
    for (const Segment& s : Crossing(FirstDrawn(), EhFirstSheetScreenRects[Box44]))
        EXPECT_TRUE(s.lo() >= 170 && s.hi() <= 1545) << "line at " << s.at() << " crosses box 44";
    for (const Segment& s : Crossing(FirstDrawn(), EhFirstSheetScreenRects[Box47])) {
        // Each crossing line must stay inside the closed cell around box 47.
        const PaperRect box47 = *EnclosingCell(FirstSolid(), EhFirstSheetScreenRects[Box47]);
        EXPECT_TRUE(s.horizontal() ? (s.lo() >= box47.x1 && s.hi() <= box47.x2)
                                   : (s.lo() >= box47.y1 && s.hi() <= box47.y2));
    }
}

TEST(EhGeometryTest, ContinuationFieldsSitInTheBoxesOfTheForm)
{
    ExpectEnclosedAndClear(EhSheetScreenRects, SheetSolid(), SheetDrawn(), SheetNotEnclosed, SheetCrossed,
                           "continuation");
    // Box 1 shows the first sheet's fields 0-2 at their first-sheet places.
    for (int i = Box1A; i <= Box1C; ++i) {
        const PaperRect r = EhFirstSheetScreenRects[i];
        EXPECT_TRUE(EnclosingCell(SheetSolid(), r).has_value()) << "box 1 field " << i;
        EXPECT_TRUE(Crossing(SheetDrawn(), r).empty()) << "box 1 field " << i;
        // None of them may overlap any continuation field either.
        for (int j = 0; j < SheetFieldCount; ++j)
            EXPECT_FALSE(Overlap(r, EhSheetScreenRects[j])) << "box 1 field " << i << " and continuation field " << j;
    }
}

TEST(EhGeometryTest, FieldsOverlapOnlyWhereTheyShareAPlace)
{
    ExpectOnlySharedOverlaps(EhFirstSheetScreenRects, FirstShared, "first sheet");
    ExpectOnlySharedOverlaps(EhSheetScreenRects, SheetShared, "continuation");
    // The boxes nest: the lower text lies inside box 44, the deadline inside the lower text, and
    // the last cell of box 47 inside box 47.
    EXPECT_TRUE(Inside(EhFirstSheetScreenRects[Box44LowerText], EhFirstSheetScreenRects[Box44]));
    EXPECT_TRUE(Inside(EhFirstSheetScreenRects[Box44Deadline], EhFirstSheetScreenRects[Box44LowerText]));
    EXPECT_TRUE(Inside(EhFirstSheetScreenRects[Box47Cell(FirstBox47Cells, 6, 4)], EhFirstSheetScreenRects[Box47]));
}

TEST(EhGeometryTest, StampInnerLinesMakeThreeRowsOfTwoFields)
{
    const struct {
        bool first;
        std::initializer_list<int> groups;
        int field1;
        int top, bottom;
    } stamps[] = {{true, {8, 9}, StampA1, 20, 260},
                  {true, {10, 11}, StampC1, 2140, 2380},
                  {false, {4, 5}, SheetStampA1, 20, 260}};
    for (const auto& stamp : stamps) {
        const auto lines =
            Segments(stamp.first ? std::span<const int32_t>(EhFirstSheetLines) : std::span<const int32_t>(EhSheetLines),
                     stamp.groups);
        std::vector<PaperRect> cells;
        // Each of the six stamp fields must have its own closed cell among the stamp's groups,
        // with no line through it; the cells are kept in field order.
        for (int k = 0; k < 6; ++k) {
            const PaperRect field =
                stamp.first ? EhFirstSheetScreenRects[stamp.field1 + k] : EhSheetScreenRects[stamp.field1 + k];
            const auto cell = EnclosingCell(lines, field);
            ASSERT_TRUE(cell.has_value()) << "stamp field " << stamp.field1 + k;
            EXPECT_TRUE(Crossing(lines, field).empty());
            cells.push_back(*cell);
        }
        // Fields pair up by rows: the left cell starts at x 1420, the right one ends at 1970, and
        // the two meet at a shared line.
        for (int row = 0; row < 3; ++row) {
            const PaperRect a = cells[2 * row], b = cells[2 * row + 1];
            EXPECT_EQ(a.y1, b.y1);
            EXPECT_EQ(a.y2, b.y2);
            EXPECT_EQ(a.x1, 1420);
            EXPECT_EQ(a.x2, b.x1);
            EXPECT_EQ(b.x2, 1970);
        }
        // The three rows stack without gaps, from 20 to 260 for stamp A and from 2140 to 2380 for
        // stamp C.
        EXPECT_EQ(cells[0].y1, stamp.top);
        EXPECT_EQ(cells[0].y2, cells[2].y1);
        EXPECT_EQ(cells[2].y2, cells[4].y1);
        EXPECT_EQ(cells[4].y2, stamp.bottom);
    }
}

TEST(EhGeometryTest, ScreenAndPrintRowsByPage)
{
    // Arguments are field, row and scale. Rows 1 and below read the first-sheet table, rows 2 and
    // above the continuation table, and scale 10 leaves the rectangle as stored.
    EXPECT_EQ(EhScreenRect(0, 1, 10), (PaperRect{1074, 115, 1165, 175}));
    EXPECT_EQ(EhScreenRect(0, 0, 10), EhScreenRect(0, 1, 10));
    EXPECT_EQ(EhScreenRect(0, -3, 10), EhScreenRect(0, 1, 10));
    EXPECT_EQ(EhScreenRect(8, 2, 10), (PaperRect{160, 138, 1050, 260}));
    EXPECT_EQ(EhScreenRect(8, 7, 10), EhScreenRect(8, 2, 10));
    // Truncated toward zero: 115 * 15 / 10 = 172.5.
    EXPECT_EQ(EhScreenRect(0, 1, 15), (PaperRect{1611, 172, 1747, 262}));
    EXPECT_EQ(EhScreenRect(0, 1, 20), (PaperRect{2148, 230, 2330, 350}));
    // Beyond the table: row 0.
    EXPECT_EQ(EhScreenRect(154, 1, 10), EhScreenRect(0, 1, 10));
    EXPECT_EQ(EhScreenRect(214, 2, 10), EhScreenRect(0, 2, 10));
    EXPECT_EQ(EhScreenRect(-1, 2, 10), EhScreenRect(0, 2, 10));
    EXPECT_EQ(EhScreenRect(153, 1, 10), EhFirstSheetScreenRects[153]);

    // Print table rectangles are not scaled. Field 0 is the screen rectangle moved 50 right, and
    // field 300 on a continuation page falls back to row 0.
    EXPECT_EQ(EhPrintTableRect(0, 1), (PaperRect{1124, 115, 1215, 175}));
    EXPECT_EQ(EhPrintTableRect(11, 2), (PaperRect{210, 299, 1210, 644}));
    EXPECT_EQ(EhPrintTableRect(300, 2), EhSheetPrintRects[0]);
}

// ---------------------------------------------------------------------------------------------
TEST(EhBlankFormTablesTest, LineTablesHaveTheirGroups)
{
    const std::vector<EhLineGroup> first = EhReadLineGroups(EhFirstSheetLines);
    // Lines per group, in table order, for 13 groups. 170 lines of four values, 12 end pairs and
    // the final value make exactly 705 values, so nothing else lies between the groups.
    const std::vector<int> firstCounts = {73, 50, 5, 2, 5, 4, 4, 5, 4, 5, 4, 4, 5};
    ASSERT_EQ(first.size(), firstCounts.size());
    for (std::size_t g = 0; g < first.size(); ++g) {
        EXPECT_EQ(first[g].lineCount, firstCounts[g]) << "group " << g + 1;
        // end is the index just past the group's last line, where its end pair or the table's end
        // value must stand.
        const std::size_t end = std::size_t(first[g].start + 4 * first[g].lineCount);
        if (g + 1 < first.size()) {
            EXPECT_EQ(EhFirstSheetLines[end], -2500);
            EXPECT_EQ(EhFirstSheetLines[end + 1], -1);
        } else {
            // The last group runs up to the end value, which is the table's last value.
            EXPECT_EQ(end, EhFirstSheetLines.size() - 1);
            EXPECT_EQ(EhFirstSheetLines[end], -6000);
        }
    }
    EXPECT_EQ(EhFirstSheetLines.size(), 705u);

    const std::vector<EhLineGroup> sheet = EhReadLineGroups(EhSheetLines);
    const std::vector<int> sheetCounts = {86, 45, 8, 5, 4};
    ASSERT_EQ(sheet.size(), sheetCounts.size());
    for (std::size_t g = 0; g < sheet.size(); ++g) {
        EXPECT_EQ(sheet[g].lineCount, sheetCounts[g]) << "group " << g + 1;
        const std::size_t end = std::size_t(sheet[g].start + 4 * sheet[g].lineCount);
        EXPECT_EQ(EhSheetLines[end], -2500);
        EXPECT_EQ(EhSheetLines[end + 1], -1);
    }
    // After the last end pair come the end value and a 0, then only zeros. 148 lines make 592
    // values; with 5 end pairs and those two values that gives 604, followed by 23 zeros up to
    // 627.
    const std::size_t tail = std::size_t(sheet.back().start + 4 * sheet.back().lineCount + 2);
    EXPECT_EQ(EhSheetLines[tail], -6000);
    EXPECT_EQ(EhSheetLines[tail + 1], 0);
    for (std::size_t i = tail + 2; i < EhSheetLines.size(); ++i)
        EXPECT_EQ(EhSheetLines[i], 0) << i;
    EXPECT_EQ(EhSheetLines.size(), 627u);

    // Every coordinate lies on the paper, y upward.
    for (const std::vector<Segment>& lines : {FirstDrawn(), SheetDrawn()})
        for (const Segment& s : lines) {
            EXPECT_TRUE(s.x1 >= 0 && s.x2 >= 0 && s.x1 <= 2100 && s.x2 <= 2100);
            EXPECT_TRUE(s.y1 >= 0 && s.y2 >= 0 && s.y1 <= 2970 && s.y2 <= 2970);
            // The segment helpers rely on this, since they treat a segment as horizontal only when
            // its y values match.
            EXPECT_TRUE(s.x1 == s.x2 || s.y1 == s.y2);
        }
}

TEST(EhBlankFormTablesTest, ReadingStopsAtTheEndOfDamagedData)
{
    const int32_t torn[] = {10, -20, 30, -20, 40, -50};
    // Only two values follow the first line, too few for another, so reading stops with that one
    // line as a group starting at 0.
    EXPECT_EQ(EhReadLineGroups(torn), (std::vector<EhLineGroup>{{0, 1}}));
    const int32_t noEnd[] = {10, -20, 30, -20, -2500, -1};
    // An end pair without a following end value still yields its group, and an empty table yields
    // none.
    EXPECT_EQ(EhReadLineGroups(noEnd), (std::vector<EhLineGroup>{{0, 1}}));
    EXPECT_TRUE(EhReadLineGroups(std::span<const int32_t>()).empty());
}

TEST(EhBlankFormTablesTest, GivenGroupsHaveTheirExtents)
{
    const struct {
        bool first;
        int group;
        PaperRect box;  // y downward
    } extents[] = {
        {true, 6, {170, 1505, 210, 1545}}, {true, 9, {1420, 20, 1970, 260}},  {true, 11, {1420, 2140, 1970, 2380}},
        {true, 7, {170, 1575, 210, 1615}}, {false, 5, {1420, 20, 1970, 260}},
    };
    for (const auto& e : extents) {
        const auto lines = Segments(
            e.first ? std::span<const int32_t>(EhFirstSheetLines) : std::span<const int32_t>(EhSheetLines), {e.group});
        // Each of these groups is exactly four lines whose end points are the four corners of the
        // rectangle.
        ASSERT_EQ(lines.size(), 4u);
        std::set<std::pair<int, int>> corners;
        for (const Segment& s : lines) {
            corners.insert({s.x1, s.y1});
            corners.insert({s.x2, s.y2});
        }
        const std::set<std::pair<int, int>> want = {
            {e.box.x1, e.box.y1}, {e.box.x2, e.box.y1}, {e.box.x1, e.box.y2}, {e.box.x2, e.box.y2}};
        EXPECT_EQ(corners, want) << "group " << e.group;
    }
    // Groups 12 and 13 repeat groups 7 and 5.
    const auto groups = EhReadLineGroups(EhFirstSheetLines);
    // Compared value for value over the original group's length.
    for (auto [copy, original] : {std::pair{12, 7}, std::pair{13, 5}})
        for (int k = 0; k < 4 * groups[std::size_t(original - 1)].lineCount; ++k)
            EXPECT_EQ(EhFirstSheetLines[std::size_t(groups[std::size_t(copy - 1)].start + k)],
                      EhFirstSheetLines[std::size_t(groups[std::size_t(original - 1)].start + k)]);
}

TEST(EhBlankFormTablesTest, CaptionsAndTheirPoints)
{
    // Captions are stored as UTF-8, so the ones with umlauts are compared as QString.
    EXPECT_EQ(QString::fromUtf8(EhFirstSheetCaptionTexts[0]), QStringLiteral("EUROPÄISCHE UNION"));
    EXPECT_STREQ(EhFirstSheetCaptionTexts[2], "1   A N M E L D U N G");
    EXPECT_STREQ(EhFirstSheetCaptionTexts[151],
                 "Hinsichtlich aller angemeldeten Waren zum vollen Vorsteuerabzug berechtigt.");
    EXPECT_STREQ(EhFirstSheetCaptionTexts[152], "Vereinfachte Zollanmeldung");
    EXPECT_STREQ(EhFirstSheetCaptionTexts[153], "");
    EXPECT_EQ(QString::fromUtf8(EhFirstSheetCaptionTexts[114]), QStringLiteral("Besondere Maßeinheit"));
    EXPECT_STREQ(EhSheetCaptionTexts[9], "C ABGANGSSTELLE");
    EXPECT_STREQ(EhSheetCaptionTexts[137], "Summe erste Position:");
    EXPECT_STREQ(EhSheetCaptionTexts[153], "GS:");

    const struct {
        bool first;
        int index;
        FormTablePoint point;
    } telling[] = {{true, 0, {80, -90}},       {true, 2, {1080, -90}},     {true, 151, {230, -1530}},
                   {true, 152, {1100, -1910}}, {false, 0, {150, -90}},     {false, 13, {1, -295}},
                   {false, 55, {32, -295}},    {false, 153, {1080, -2880}}};
    for (const auto& t : telling)
        EXPECT_EQ(t.first ? EhFirstSheetCaptionPoints[t.index] : EhSheetCaptionPoints[t.index], t.point) << t.index;

    // Items 2 and 3 repeat the captions of item 1, 59 and 118 mm lower.
    auto expectCopies = [](int first, int count, int stride) {
        for (int k = 0; k < count; ++k)
            for (int item = 1; item <= 2; ++item) {
                const int i = first + k, copy = first + k + item * stride;
                EXPECT_STREQ(EhSheetCaptionTexts[copy], EhSheetCaptionTexts[i]) << copy;
                EXPECT_EQ(EhSheetCaptionPoints[copy].x, EhSheetCaptionPoints[i].x) << copy;
                EXPECT_EQ(EhSheetCaptionPoints[copy].y, EhSheetCaptionPoints[i].y - 590 * item) << copy;
            }
    };
    expectCopies(13, 13, 13);
    expectCopies(55, 25, 25);
    expectCopies(3, 1, 1);

    EXPECT_EQ(EhFirstSheetCaptions.texts.size(), 154u);
    EXPECT_EQ(EhFirstSheetCaptions.points.size(), 154u);
    EXPECT_EQ(EhSheetCaptions.texts.size(), 154u);
    // The continuation point table has 163 entries against 154 texts; the nine extra entries are
    // all zero.
    EXPECT_EQ(EhSheetCaptions.points.size(), 163u);
    for (int i = 154; i < EhSheetCaptionPointCount; ++i)
        EXPECT_EQ(EhSheetCaptionPoints[i], FormTablePoint{}) << i;
    // Caption points count y upward from the top edge, so y is 0 or negative.
    for (const FormTablePoint& p : EhFirstSheetCaptionPoints)
        EXPECT_TRUE(p.x >= 0 && p.x < 2100 && p.y <= 0 && p.y > -2970);
    for (int i = 0; i < EhCaptionCount; ++i)
        EXPECT_TRUE(EhSheetCaptionPoints[i].x >= 0 && EhSheetCaptionPoints[i].y < 0 &&
                    EhSheetCaptionPoints[i].y > -2970);
}

// ---------------------------------------------------------------------------------------------
TEST(EhStruckOutFieldsTest, ListsPerVariant)
{
    // Sizes without the -1 that ends each list.
    const std::size_t firstSizes[] = {25, 24, 57, 24};
    const std::size_t sheetSizes[] = {9, 9, 26, 9};
    for (int v = 0; v < EhFormVariantCount; ++v) {
        const auto first = EhStruckOutFirstSheet(v);
        const auto sheet = EhStruckOutSheet(v);
        ASSERT_EQ(first.size(), firstSizes[v] + 1) << v;
        ASSERT_EQ(sheet.size(), sheetSizes[v] + 1) << v;
        EXPECT_EQ(first.back(), -1);
        EXPECT_EQ(sheet.back(), -1);
        for (std::size_t k = 0; k + 1 < first.size(); ++k)
            EXPECT_TRUE(first[k] >= 0 && first[k] < FirstSheetFieldCount);
        for (std::size_t k = 0; k + 1 < sheet.size(); ++k)
            EXPECT_TRUE(sheet[k] >= 0 && sheet[k] < SheetFieldCount);
        // The screen-only areas under "Code B. V." are struck out in every variant.
        EXPECT_NE(std::find(first.begin(), first.end(), FirstScreenOnly1), first.end());
        EXPECT_NE(std::find(sheet.begin(), sheet.end(), SheetScreenOnlyLast), sheet.end());
    }
    // Variant 3 strikes out the same first-sheet fields as variant 1.
    EXPECT_TRUE(
        std::equal(EhStruckOutFirstSheet(3).begin(), EhStruckOutFirstSheet(3).end(), EhStruckOutFirstSheet(1).begin()));
    EXPECT_EQ(std::vector<int>(EhStruckOutSheet(0).begin(), EhStruckOutSheet(0).end()),
              (std::vector<int>{19, 208, 209, 40, 210, 211, 61, 212, 213, -1}));
    EXPECT_EQ(EhStruckOutFirstSheet(0)[21], 94);
    EXPECT_EQ(EhStruckOutFirstSheet(2)[1], Box2);
    EXPECT_EQ(EhStruckOutSheet(2)[25], SheetBox47Summary);
    // Variants the tables do not know have nothing to cross out.
    for (int v : {-1, 4, 5, 7})
        EXPECT_EQ(std::vector<int>(EhStruckOutFirstSheet(v).begin(), EhStruckOutFirstSheet(v).end()),
                  std::vector<int>{-1});
}

TEST(EhFieldLayoutTest, FieldListNames)
{
    EXPECT_STREQ(EhFirstSheetFieldNames[0], "Seite 1 - Feld 1 A");
    EXPECT_STREQ(EhFirstSheetFieldNames[9], "Seite 1 - Feld 2  (Nr.)");
    EXPECT_STREQ(EhFirstSheetFieldNames[Box44Deadline], "Seite 1 - Feld 44 (Ein-/Ausfuhrfrist)");
    EXPECT_STREQ(EhFirstSheetFieldNames[102], "Seite 1 - D5");
    EXPECT_STREQ(EhSheetFieldNames[0], "Seite 2 - Nummer");
    EXPECT_STREQ(EhSheetFieldNames[SheetItemField(2, ItemOffset::Box44Deadline)],
                 "Seite 2 - Feld 44-2 (Ein-/Ausfuhrfrist)");
    EXPECT_STREQ(EhSheetFieldNames[SheetItemField(3, ItemOffset::Box33E)], "Seite 2 - 33-3 E");
    EXPECT_STREQ(EhSheetFieldNames[SheetBox47Summary], "Seite 2 - 47 (Summe)");
    // Every name begins with its page: "Seite 1 - " on the first sheet and "Seite 2 - " on
    // continuation sheets.
    for (const char* name : EhFirstSheetFieldNames)
        EXPECT_TRUE(QString::fromUtf8(name).startsWith(QStringLiteral("Seite 1 - ")));
    for (const char* name : EhSheetFieldNames)
        EXPECT_TRUE(QString::fromUtf8(name).startsWith(QStringLiteral("Seite 2 - ")));
    // The first cell of block 2 is field 114, and the last summary cell is field 206.
    EXPECT_EQ(Box47Cell(SheetBox47Block(2), 0, 0), 114);
    EXPECT_EQ(SheetSumCell(6, 2), 206);
}
