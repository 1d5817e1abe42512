/*
 * Checks the Dv1 form geometry: fixed rows of the screen, check-box and help tables, how the
 * odd-page and print tables follow from the even screen table with listed exceptions, the lookups
 * by field, page and zoom, and the groups the line and caption readers return. The helpers turn a
 * line table into Segments with y pointing downward. They then test that each field rectangle
 * stays on the paper, is crossed by no line and is closed on all four sides by lines. The last
 * test checks that the goods-item number boxes sit below their caption.
 */
#include "forms/model/Dv1Geometry.h"
#include "forms/model/Dv1BlankFormTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The lines of a page kind as segments in the field convention (y downward).
struct Segment {
    // Endpoints in the downward field convention; Segments has already negated the table's y
    // values.
    int x1, y1, x2, y2;
    // Equal y counts as horizontal; every other segment, including a slanted one, is handled as
    // vertical and measured along y at x1.
    bool horizontal() const { return y1 == y2; }
    // lo and hi give the extent along the segment's own direction whatever the endpoint order, so
    // {300, 50, 100, 50} has lo 100 and hi 300.
    int lo() const { return horizontal() ? std::min(x1, x2) : std::min(y1, y2); }
    int hi() const { return horizontal() ? std::max(x1, x2) : std::max(y1, y2); }
    // The position across the segment: y for a horizontal line, x for a vertical one.
    int at() const { return horizontal() ? y1 : x1; }
};

// Walks each group that Dv1ReadLineGroups finds and reads every line of it as four consecutive
// ints; the entries 100, -200, 300, -200 become the horizontal segment {100, 200, 300, 200}.
std::vector<Segment> Segments(std::span<const int32_t> table)
{
    std::vector<Segment> out;
    for (const Dv1LineGroup& g : Dv1ReadLineGroups(table))
        for (int k = 0; k < g.count; ++k) {
            // Line k of a group starts 4 * k ints after the group's start index.
            const std::size_t p = std::size_t(g.start + 4 * k);
            out.push_back({table[p], -table[p + 1], table[p + 2], -table[p + 3]});
        }
    return out;
}

// Sorts the spans by start and pushes a reach forward from a while each next span starts at or
// before it. For spans (0, 50) and (40, 100) with a = 10 and b = 100 the reach goes 10, 50, 100
// and the result is true; with (60, 100) instead, 60 > 50 leaves a gap and gives false. The spans
// are taken by value, so the sort leaves the caller's vector alone.
bool Covered(std::vector<std::pair<int, int>> spans, int a, int b)
{
    std::sort(spans.begin(), spans.end());
    int reached = a;
    for (auto [lo, hi] : spans) {
        // Success is decided before the next span is looked at, so spans lying past b cannot cause
        // a false gap.
        if (reached >= b)
            return true;
        if (lo > reached)
            return false;
        reached = std::max(reached, hi);
    }
    // With no spans this is true only when a >= b.
    return reached >= b;
}

// Whether the lines close a box around the rectangle: on each side the nearest line facing
// it, with its collinear neighbours, spans the whole side.
bool Enclosed(const std::vector<Segment>& lines, const PaperRect& r)
{
    // horizontal chooses the top and bottom lines, vertical the left and right ones; before
    // chooses the side at the lower coordinate (y1 or x1).
    auto side = [&](bool horizontal, bool before) {
        const int from = horizontal ? r.x1 : r.y1, to = horizontal ? r.x2 : r.y2;
        const int edge = horizontal ? (before ? r.y1 : r.y2) : (before ? r.x1 : r.x2);
        // best becomes the nearest line at or outside the edge that strictly overlaps the side's
        // extent: for before the largest position <= edge, otherwise the smallest >= edge. A line
        // that only touches a corner does not count.
        std::optional<int> best;
        for (const Segment& s : lines)
            if (s.horizontal() == horizontal && s.lo() < to && s.hi() > from &&
                (before ? s.at() <= edge : s.at() >= edge) && (!best || (before ? s.at() > *best : s.at() < *best)))
                best = s.at();
        if (!best)
            return false;
        // Every segment on the chosen position counts, including pieces beyond the rectangle, so
        // collinear neighbours may together close the side.
        std::vector<std::pair<int, int>> spans;
        for (const Segment& s : lines)
            if (s.horizontal() == horizontal && s.at() == *best)
                spans.push_back({s.lo(), s.hi()});
        return Covered(spans, from, to);
    };
    return side(true, true) && side(true, false) && side(false, true) && side(false, false);
}

// A segment crosses the rectangle only when it lies strictly inside across its direction and
// strictly overlaps along it. With r = {0, 0, 100, 50}, a horizontal line at y 50 is on the border
// and does not cross; one at y 25 from x 90 to 200 does.
bool Crossed(const std::vector<Segment>& lines, const PaperRect& r)
{
    return std::any_of(lines.begin(), lines.end(), [&](const Segment& s) {
        return s.horizontal() ? (r.y1 < s.at() && s.at() < r.y2 && s.lo() < r.x2 && s.hi() > r.x1)
                              : (r.x1 < s.at() && s.at() < r.x2 && s.lo() < r.y2 && s.hi() > r.y1);
    });
}

// Requires the corners within 0..2050 by 0..2980 and not reversed; an empty rectangle {0, 0, 0, 0}
// passes.
bool OnPaper(const PaperRect& r)
{
    return r.x1 >= 0 && r.y1 >= 0 && r.x2 <= 2050 && r.y2 <= 2980 && r.x1 <= r.x2 && r.y1 <= r.y2;
}

}  // namespace

TEST(Dv1GeometryTest, GivenRowsAreExact)
{
    EXPECT_EQ(Dv1FrontScreenRects[0], (PaperRect{130, 90, 1090, 300}));
    EXPECT_EQ(Dv1FrontScreenRects[6], (PaperRect{1150, 1080, 1910, 1140}));
    EXPECT_EQ(Dv1FrontScreenRects[11], (PaperRect{1150, 2560, 1910, 2820}));
    EXPECT_EQ(Dv1FrontHelpIds, (std::array<int, 12>{300, 302, 301, 301, 303, 304, 305, 306, 307, 308, 309, 310}));
    EXPECT_EQ(Dv1CheckBoxRects[0], (Dv1CheckBoxSquare{1365, -1185, 1415, -1235}));
    EXPECT_EQ(Dv1CheckBoxRects[13], (Dv1CheckBoxSquare{1620, -2115, 1670, -2165}));
    EXPECT_EQ(Dv1EvenPageScreenRects[2], (PaperRect{1000, 150, 1225, 210}));
    EXPECT_EQ(Dv1EvenPageScreenRects[16], (PaperRect{250, 1530, 985, 1575}));
    EXPECT_EQ(Dv1EvenPageScreenRects[52], (PaperRect{350, 2675, 1900, 2840}));
    EXPECT_EQ(Dv1EvenPageScreenRects[60], (PaperRect{1250, 2360, 1480, 2420}));
    EXPECT_EQ(Dv1OddPageScreenRects[2], (PaperRect{1130, 405, 1355, 465}));
    // All 14 squares are 50 units each way, with y1 above y2 in value, and their x1 alternates
    // between two columns by index parity.
    for (int k = 0; k < 14; ++k) {
        const Dv1CheckBoxSquare& s = Dv1CheckBoxRects[std::size_t(k)];
        EXPECT_EQ(s.x2 - s.x1, 50) << k;
        EXPECT_EQ(s.y1 - s.y2, 50) << k;
        EXPECT_EQ(s.x1, k % 2 == 0 ? 1365 : 1620) << k;
    }
    // Continuation pages use one help id for every field.
    for (int id : Dv1PageHelpIds)
        EXPECT_EQ(id, 312);
}

TEST(Dv1GeometryTest, OddPagesAndPrintTablesFollowFromTheEvenScreenTable)
{
    // Fields whose odd-page rectangle is listed here instead of being shifted; field 52 has none
    // on odd pages.
    const std::vector<std::pair<int, PaperRect>> own = {{3, {700, 510, 1080, 560}},     {5, {700, 593, 1080, 643}},
                                                        {49, {120, 2780, 1080, 2840}},  {50, {1120, 2780, 1600, 2840}},
                                                        {51, {1630, 2780, 1900, 2840}}, {52, {0, 0, 0, 0}}};
    for (int i = 0; i < 61; ++i) {
        const PaperRect e = Dv1EvenPageScreenRects[std::size_t(i)];
        // The odd page is the even page moved by 130 in x and 255 in y: even field 2 {1000, 150,
        // 1225, 210} gives {1130, 405, 1355, 465}.
        PaperRect odd{e.x1 + 130, e.y1 + 255, e.x2 + 130, e.y2 + 255};
        for (const auto& [field, rect] : own)
            if (field == i)
                odd = rect;
        EXPECT_EQ(Dv1OddPageScreenRects[std::size_t(i)], odd) << i;

        // The even print table equals its screen table except that field 52 collapses to a line at
        // y 2800 and fields 0 and 28 start higher.
        PaperRect evenPrint = e;
        if (i == 52)
            evenPrint = {350, 2800, 1900, 2800};
        if (i == 0 || i == 28)  // the paper's number starts where its caption does
            evenPrint.y1 = 75;
        EXPECT_EQ(Dv1EvenPagePrintRects[std::size_t(i)], evenPrint) << i;
        // The odd print table starts from the odd screen rectangle; fields 53 to 56 start at x
        // 1030 instead.
        PaperRect oddPrint = odd;
        if (i >= 53 && i <= 56)
            oddPrint.x1 = 1030;
        if (i == 0 || i == 28)
            oddPrint.y1 = 330;
        EXPECT_EQ(Dv1OddPagePrintRects[std::size_t(i)], oddPrint) << i;
    }
    EXPECT_EQ(Dv1FrontPrintRects, Dv1FrontScreenRects);
}

TEST(Dv1GeometryTest, LookupsByPage)
{
    // Page 1 at 100 % and 200 %; page 0 counts as page 1; other indexes give nothing.
    EXPECT_EQ(Dv1ScreenRect(0, 1, 10), (PaperRect{130, 90, 1090, 300}));
    EXPECT_EQ(Dv1ScreenRect(0, 1, 20), (PaperRect{260, 180, 2180, 600}));
    // Zoom 15 scales by one and a half: 130 becomes 195 and 1090 becomes 1635.
    EXPECT_EQ(Dv1ScreenRect(0, 0, 15), (PaperRect{195, 135, 1635, 450}));
    EXPECT_EQ(Dv1ScreenRect(12, 1, 10), PaperRect{});
    EXPECT_EQ(Dv1ScreenRect(-1, 1, 10), PaperRect{});
    // Continuation pages by parity; an index outside 0 ... 60 takes field 0, 60 is its own.
    EXPECT_EQ(Dv1ScreenRect(2, 2, 10), (PaperRect{1000, 150, 1225, 210}));
    EXPECT_EQ(Dv1ScreenRect(2, 3, 10), (PaperRect{1130, 405, 1355, 465}));
    // Page 254 is even like page 2 and page 255 is odd like page 3, so only parity chooses the
    // table.
    EXPECT_EQ(Dv1ScreenRect(2, 254, 10), Dv1ScreenRect(2, 2, 10));
    EXPECT_EQ(Dv1ScreenRect(2, 255, 10), Dv1ScreenRect(2, 3, 10));
    EXPECT_EQ(Dv1ScreenRect(60, 2, 10), (PaperRect{1250, 2360, 1480, 2420}));
    EXPECT_EQ(Dv1ScreenRect(61, 2, 10), Dv1ScreenRect(0, 2, 10));
    EXPECT_EQ(Dv1ScreenRect(-3, 3, 10), Dv1ScreenRect(0, 3, 10));
    // Even field 1 at zoom 15; dividing by 1.5 gives the table row {800, 150, 950, 210}.
    EXPECT_EQ(Dv1ScreenRect(1, 2, 15), (PaperRect{1200, 225, 1425, 315}));

    // Unlike Dv1ScreenRect, which falls back to field 0 for 61, Dv1HasScreenRect denies it. It
    // also denies odd field 52, whose rectangle is empty.
    EXPECT_TRUE(Dv1HasScreenRect(52, 2));
    EXPECT_FALSE(Dv1HasScreenRect(52, 3));
    EXPECT_TRUE(Dv1HasScreenRect(11, 1));
    EXPECT_FALSE(Dv1HasScreenRect(12, 1));
    EXPECT_FALSE(Dv1HasScreenRect(61, 2));

    // Square 1 at zoom 15: x 1620 gives 2430, and y -1185 times 1.5 is -1777.5, which the expected
    // value shows cut toward zero to -1777.
    EXPECT_EQ(Dv1CheckBoxRect(1, 15), (Dv1CheckBoxSquare{2430, -1777, 2505, -1852}));
    EXPECT_EQ(Dv1CheckBoxRect(14, 10), Dv1CheckBoxSquare{});

    EXPECT_EQ(Dv1PrintTableRect(53, 3).x1, 1030);
    EXPECT_EQ(Dv1PrintTableRect(52, 2), (PaperRect{350, 2800, 1900, 2800}));
    EXPECT_EQ(Dv1PrintTableRect(4, 1), Dv1FrontScreenRects[4]);

    // On page 1 the id comes from Dv1FrontHelpIds by field; on later pages every field gives 312.
    EXPECT_EQ(Dv1HelpId(1, 1), 302);
    EXPECT_EQ(Dv1HelpId(11, 1), 310);
    EXPECT_EQ(Dv1HelpId(0, 5), 312);
    EXPECT_EQ(Dv1HelpId(60, 2), 312);

    EXPECT_EQ(Dv1KindOfPage(1), Dv1PageKind::Front);
    EXPECT_EQ(Dv1KindOfPage(2), Dv1PageKind::Even);
    EXPECT_EQ(Dv1KindOfPage(3), Dv1PageKind::Odd);
    for (int f : {0, 3, 5, 16, 18, 20, 22, 28, 49, 50, 51, 52})
        EXPECT_TRUE(Dv1Field::IsPageTextField(f)) << f;
    EXPECT_FALSE(Dv1Field::IsPageTextField(2));
    EXPECT_FALSE(Dv1Field::IsPageTextField(53));
}

TEST(Dv1GeometryTest, TableStructure)
{
    // Each lambda reduces a table to the list of group sizes its reader reports.
    auto lineCounts = [](std::span<const int32_t> table) {
        std::vector<int> counts;
        for (const Dv1LineGroup& g : Dv1ReadLineGroups(table))
            counts.push_back(g.count);
        return counts;
    };
    auto captionCounts = [](std::span<const FormTablePoint> table) {
        std::vector<int> counts;
        for (const Dv1CaptionGroup& g : Dv1ReadCaptionGroups(table))
            counts.push_back(g.count);
        return counts;
    };
    EXPECT_EQ(lineCounts(Dv1FrontLines), (std::vector<int>{19, 1, 7}));
    EXPECT_EQ(lineCounts(Dv1EvenPageLines), (std::vector<int>{22, 14}));
    EXPECT_EQ(lineCounts(Dv1OddPageLines), (std::vector<int>{21, 15}));
    EXPECT_EQ(captionCounts(Dv1FrontCaptionPoints), (std::vector<int>{54, 25}));
    EXPECT_EQ(captionCounts(Dv1EvenPageCaptionPoints), (std::vector<int>{110, 10}));
    EXPECT_EQ(captionCounts(Dv1OddPageCaptionPoints), (std::vector<int>{110, 10, 4}));
    // Both the line table and the caption points end with the Dv1TableEnd value.
    EXPECT_EQ(Dv1FrontLines.back(), Dv1TableEnd);
    EXPECT_EQ(Dv1OddPageCaptionPoints.back().x, Dv1TableEnd);
    const auto odd = Dv1ReadCaptionGroups(Dv1OddPageCaptionPoints);
    EXPECT_EQ(odd[2], (Dv1CaptionGroup{122, 120, 4}));

    // The readers stop at the end of the data, whatever it holds.
    const int32_t torn[] = {1, -2, 3, -4, 5, -6};
    EXPECT_EQ(Dv1ReadLineGroups(torn), (std::vector<Dv1LineGroup>{{0, 1}}));
    // Each -2500, -1 pair counts as a group of its own even with no line after it, so the two
    // pairs give two groups.
    const int32_t marksOnly[] = {-2500, -1, -2500, -1};
    EXPECT_EQ(Dv1ReadLineGroups(marksOnly).size(), 2u);
    EXPECT_TRUE(Dv1ReadLineGroups(std::span<const int32_t>()).empty());
    const FormTablePoint points[] = {{1, -1}, {-2500, -1}, {2, -2}};
    // The pair {-2500, -1} between the points splits them into two groups of one point each.
    EXPECT_EQ(Dv1ReadCaptionGroups(points), (std::vector<Dv1CaptionGroup>{{0, 0, 1}, {2, 1, 1}}));
}

// Every field lies on the paper, in a box of its own that the lines close around it, and no
// line runs through a field.
TEST(Dv1GeometryTest, FieldsSitInTheBoxesOfTheForm)
{
    // Each page kind pairs its screen rectangles with its segments, so one loop covers all three
    // kinds.
    struct Kind {
        const char* name;
        std::span<const PaperRect> rects;
        std::vector<Segment> lines;
    };
    const Kind kinds[] = {{"front", Dv1FrontScreenRects, Segments(Dv1FrontLines)},
                          {"even", Dv1EvenPageScreenRects, Segments(Dv1EvenPageLines)},
                          {"odd", Dv1OddPageScreenRects, Segments(Dv1OddPageLines)}};
    for (const Kind& kind : kinds)
        for (std::size_t i = 0; i < kind.rects.size(); ++i) {
            const PaperRect& r = kind.rects[i];
            if (r == PaperRect{})
                continue;  // field 52 of the odd page has no place
            EXPECT_TRUE(OnPaper(r)) << kind.name << " field " << i;
            EXPECT_FALSE(Crossed(kind.lines, r)) << kind.name << " field " << i << " is crossed by a line";
            // The declared values reach 0.5 mm below the column rules, onto the line under them.
            const bool declared = std::string(kind.name) != "front" && (i == 56 || i == 60);
            EXPECT_EQ(Enclosed(kind.lines, r), !declared) << kind.name << " field " << i;
        }
    const std::vector<Segment> front = Segments(Dv1FrontLines);
    for (const Dv1CheckBoxSquare& s : Dv1CheckBoxRects)
        EXPECT_FALSE(Crossed(front, {s.x1, -s.y1, s.x2, -s.y2}));
}

// The box of the goods-item number lies below its "Ware(Pos)" caption, so its editor never
// hides the caption.
TEST(Dv1GeometryTest, GoodsItemNumberLeavesItsCaptionVisible)
{
    struct Kind {
        const char* name;
        std::span<const FormTablePoint> points;
        std::span<const PaperRect> rects;
    };
    const Kind kinds[] = {{"even", Dv1EvenPageCaptionPoints, Dv1EvenPageScreenRects},
                          {"odd", Dv1OddPageCaptionPoints, Dv1OddPageScreenRects}};
    for (const Kind& kind : kinds) {
        // The caption table's position index lines up with Dv1PageCaptions only once the group
        // marks are skipped.
        std::vector<FormTablePoint> positions;  // by text index, group marks left out
        for (const FormTablePoint& p : kind.points) {
            // The first point with x at or below -5000 ends the table.
            if (p.x <= -5000)
                break;
            if (p.x != -2500 || p.y != -1)
                positions.push_back(p);
        }
        // Caption 36 belongs to field 0 and caption 37 to field 28, the two goods-item number
        // boxes.
        for (const auto& [caption, field] : {std::pair{36, 0}, std::pair{37, 28}}) {
            ASSERT_STREQ(Dv1PageCaptions[std::size_t(caption)], "Ware(Pos)");
            const FormTablePoint at = positions.at(std::size_t(caption));
            const PaperRect& box = kind.rects[std::size_t(field)];
            // The box may start up to 10 units left of the caption's x.
            EXPECT_LE(box.x1, at.x + 10) << kind.name << " field " << field;
            // The caption y is negated into the downward convention; the box's top must be at or
            // below it.
            EXPECT_GE(box.y1, -at.y) << kind.name << " field " << field << " covers its caption";
        }
    }
}
