#include "forms/model/PagePlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Offsets = FormPrintSettings::Offsets;

TEST(PagePlacementTest, ABoxIsMovedToTheOriginThenScaledAboutTheCorner)
{
    const struct {
        Offsets offsets;
        int factorV;
        int factorH;
        PaperRect box;
        MetricRect placed;
    } cases[] = {
        // At zero offsets the origin lies 3 mm right of and 1 mm above the corner.
        {{0, 0}, 1000, 1000, {1124, 115, 1215, 175}, {1154, -105, 1245, -165}},
        // A positive top offset moves the print down, a negative left offset to the left.
        {{15, -5}, 1000, 1000, {100, 200, 300, 400}, {145, -185, 345, -385}},
        {{-20, 35}, 1000, 1000, {100, 200, 300, 400}, {110, -225, 310, -425}},
        // -1505 x 1.010 = -1520.05 and -1560 x 1.010 = -1575.6, both toward zero.
        {{0, 0}, 1010, 1000, {470, 1515, 870, 1570}, {500, -1520, 900, -1575}},
        {{0, 0}, 1000, 1020, {470, 1515, 870, 1570}, {510, -1505, 918, -1560}},
        // The offsets move the box before the correction scales it.
        {{20, 5}, 1100, 1010, {130, 80, 1090, 290}, {181, -82, 1151, -313}},
        // Left of the corner: -15 x 1.1 = -16.5 gives -16, not -17.
        {{-50, 0}, 1100, 1100, {5, 0, 25, 5}, {-16, 11, 5, 5}},
        // A factor of 0 or below would fold the page onto its corner: no correction.
        {{0, 0}, 0, -5, {470, 1515, 870, 1570}, {500, -1505, 900, -1560}},
        // A stray factor scales beyond 32 bits on the way without overflowing.
        {{0, 0}, 1000, 2000000, {1970, 0, 1970, 0}, {4000000, 10, 4000000, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offsets.left) + "/" + std::to_string(c.offsets.top) + " at " +
                     std::to_string(c.factorV) + "/" + std::to_string(c.factorH));
        EXPECT_EQ(PagePlacement::ForOffsets(c.offsets, c.factorV, c.factorH).PlaceBox(c.box), c.placed);
    }
}

TEST(PagePlacementTest, APointIsMovedToTheOriginAndNotCorrected)
{
    const struct {
        Offsets offsets;
        int factorV;
        int factorH;
        MetricPoint shift;
        MetricPoint point;
        MetricPoint placed;
    } cases[] = {
        {{0, 0}, 1000, 1000, {0, 0}, {115, -100}, {145, -90}},
        {{15, -5}, 1000, 1000, {0, 0}, {115, -100}, {160, -85}},
        {{15, -5}, 1100, 990, {0, 0}, {115, -100}, {160, -85}},
        // A mark with a shift of its own: the input-tax cross.
        {{15, -5}, 1010, 1010, {4, -6}, {215, -1495}, {264, -1486}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "/" + std::to_string(c.point.y));
        const PagePlacement page = PagePlacement::ForOffsets(c.offsets, c.factorV, c.factorH);
        EXPECT_EQ(page.Shifted(c.shift.x, c.shift.y).PlacePoint(c.point), c.placed);
    }
}

TEST(PagePlacementTest, APageOfAPrintTakesTheOffsetsOfItsKindAndTheCorrection)
{
    FormPrintSettings settings;
    settings.form = FormPrintSettings::Form::Dv1;
    settings.offsets = {Offsets{20, 5}, Offsets{0, 0}, Offsets{-40, 0}, Offsets{7, -3}};
    settings.factorV = 1100;
    settings.factorH = 1010;
    EXPECT_EQ(PagePlacement::ForPage(settings, 1), PagePlacement({50, 5}, 1100, 1010));
    EXPECT_EQ(PagePlacement::ForPage(settings, 5), PagePlacement({-10, 10}, 1100, 1010));
    EXPECT_EQ(PagePlacement::ForPage(settings, 4), PagePlacement({37, 13}, 1100, 1010));
}

}  // namespace
