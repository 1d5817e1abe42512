/*
 * Tests the input rules of the Dv1 form: the Tab and Shift+Tab order of each page, which fields
 * take input, mouse hit tests and page commands. Most tests are tables of cases, each run under a
 * SCOPED_TRACE so that a failure names its page and field. The hit tests get their points from the
 * rectangles of Dv1Geometry. They then expect Dv1FormRules::HitTest to map each point back to the
 * same field or check box, so these tests tie the rules to the geometry.
 */
#include "forms/model/Dv1FormRules.h"
#include "forms/model/Dv1Geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dv1FormRules::Hit;
using Dv1FormRules::PageCommand;

// The cycle runs from field 0 to the page's last field: 11 on page 1, 52 on even pages and 51 on
// other odd pages. Past the last field, such as 30 on page 1, Next wraps to 0 and Previous returns
// to the last field, 11.
TEST(Dv1FormRulesTest, TabAndShiftTabGoRoundEachPage)
{
    const struct {
        int page;
        int field;
        int next;
        int previous;
    } cases[] = {
        {1, 0, 1, 11},
        {1, 10, 11, 9},
        {1, 11, 0, 10},
        {1, 30, 0, 11},
        {2, 0, 1, 52},
        {2, 51, 52, 50},
        {2, 52, 0, 51},
        {2, 53, 0, 52},
        {2, 60, 0, 52},  // from a calculated sum back into the cycle
        {4, 0, 1, 52},
        // Odd pages have no field 52: the cycle ends at 51.
        {3, 0, 1, 51},
        {3, 50, 51, 49},
        {3, 51, 0, 50},
        {3, 52, 0, 51},
        {255, 51, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " field " + std::to_string(c.field));
        EXPECT_EQ(Dv1FormRules::NextField(c.field, c.page), c.next);
        EXPECT_EQ(Dv1FormRules::PreviousField(c.field, c.page), c.previous);
    }
}

// Only fields from 0 to CycleLast(page) take input. Page 6 is even and so has field 52, while odd
// page 5 has none, and the sums from 53 up never take input.
TEST(Dv1FormRulesTest, EnterableFields)
{
    const struct {
        int field;
        int page;
        bool enterable;
    } cases[] = {
        {0, 1, true},   {11, 1, true},  {12, 1, false}, {-1, 1, false}, {999, 1, false}, {0, 2, true},   {52, 2, true},
        {53, 2, false}, {60, 2, false}, {61, 2, false}, {51, 3, true},  {52, 3, false},  {52, 5, false}, {52, 6, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dv1FormRules::IsEnterable(c.field, c.page), c.enterable) << c.field << " on page " << c.page;
    EXPECT_EQ(Dv1FormRules::CycleLast(1), 11);
    EXPECT_EQ(Dv1FormRules::CycleLast(2), 52);
    EXPECT_EQ(Dv1FormRules::CycleLast(3), 51);
}

// The centre of a field's screen rectangle at a zoom, y downward.
Hit HitAtCentreOf(int field, int page, int zoom)
{
    const PaperRect r = Dv1ScreenRect(field, page, zoom);
    // The centre is the integer mean of each coordinate pair, so it falls inside the rectangle at
    // every zoom tested.
    return Dv1FormRules::HitTest((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, page, zoom);
}

TEST(Dv1FormRulesTest, ClicksHitFieldsAndTheCheckBoxesOfTheFrontPage)
{
    for (int zoom : {10, 16, 25}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        for (int field = 0; field < 12; ++field)
            EXPECT_EQ(HitAtCentreOf(field, 1, zoom), (Hit{Hit::Kind::Field, field}));
        for (int box = 0; box < 14; ++box) {
            const Dv1CheckBoxSquare s = Dv1CheckBoxRect(box, zoom);
            // The square's y values are passed negated, while HitAtCentreOf passes the screen
            // rectangle's y values unchanged.
            EXPECT_EQ(Dv1FormRules::HitTest((s.x1 + s.x2) / 2, -(s.y1 + s.y2) / 2, 1, zoom),
                      (Hit{Hit::Kind::CheckBox, box}));
            // The edges: the left and top ones belong to the square, the right and bottom not.
            EXPECT_EQ(Dv1FormRules::HitTest(s.x1, -s.y1, 1, zoom).index, box);
            EXPECT_EQ(Dv1FormRules::HitTest(s.x2, -s.y1, 1, zoom), Hit{});
            EXPECT_EQ(Dv1FormRules::HitTest(s.x1, -s.y2, 1, zoom), Hit{});
        }
        for (int page : {2, 3}) {
            for (int field = 0; field <= 51; ++field)
                EXPECT_EQ(HitAtCentreOf(field, page, zoom), (Hit{Hit::Kind::Field, field})) << "page " << page;
            // The calculated sums cannot be clicked.
            for (int field = 53; field <= 60; ++field)
                EXPECT_EQ(HitAtCentreOf(field, page, zoom), Hit{}) << field << " on page " << page;
        }
        EXPECT_EQ(HitAtCentreOf(52, 2, zoom), (Hit{Hit::Kind::Field, 52}));
        EXPECT_EQ(Dv1FormRules::HitTest(0, 0, 3, zoom), Hit{}) << "field 52 has no place on odd pages";
        // The check boxes are the front page's only.
        const Dv1CheckBoxSquare s = Dv1CheckBoxRect(0, zoom);
        // The point is one unit inside the top-left corner of the square, where page 1 would
        // report check box 0.
        EXPECT_NE(Dv1FormRules::HitTest(s.x1 + 1, -s.y1 + 1, 2, zoom).kind, Hit::Kind::CheckBox);
        EXPECT_EQ(Dv1FormRules::HitTest(5, 5, 1, zoom), Hit{}) << "the margin of the paper";
    }
}

// CanGo is false exactly when the command would stay on the current page; TargetPage then returns
// that page. For example, Next from page 2 of 2 stays at 2.
TEST(Dv1FormRulesTest, PageCommands)
{
    const struct {
        PageCommand command;
        int current;
        int count;
        bool moves;
        int target;
    } cases[] = {
        {PageCommand::Next, 1, 2, true, 2},       {PageCommand::Next, 2, 2, false, 2},
        {PageCommand::Last, 1, 5, true, 5},       {PageCommand::Last, 5, 5, false, 5},
        {PageCommand::Previous, 3, 5, true, 2},   {PageCommand::Previous, 1, 5, false, 1},
        {PageCommand::First, 4, 5, true, 1},      {PageCommand::First, 1, 2, false, 1},
        {PageCommand::Next, 254, 255, true, 255}, {PageCommand::Next, 1, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.current) + " of " + std::to_string(c.count));
        EXPECT_EQ(Dv1FormRules::CanGo(c.command, c.current, c.count), c.moves);
        EXPECT_EQ(Dv1FormRules::TargetPage(c.command, c.current, c.count), c.target);
    }
}

}  // namespace
