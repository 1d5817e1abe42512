/*
 * Tests PrintableAreaCheck, which compares the extents of placed texts with a printer's printable
 * area in logical units and returns the texts that stick out, and which works out the inked extent
 * of a list of recorded canvas calls. The table cases cover a text touching every edge, a text out
 * by one unit at the bottom, and texts past each of the other edges.
 */
#include "platform/render/PrintableAreaCheck.h"

#include <gtest/gtest.h>

namespace {

// A printer's area on A4 whose printable part starts 12.7 mm below the top: 271.6 mm high.
constexpr MetricRect kArea{0, 0, 2038, -2716};

// One placed text's extent, and whether the check must report that text as outside.
struct Case {
    const char* what;
    MetricRect extent;
    bool outside;
};

// clang-format off
const Case kCases[] = {
    {"well inside",                 {100, -100, 500, -140},    false},
    {"touching every edge",         {0, 0, 2038, -2716},       false},
    {"below the area",              {1210, -2835, 1440, -2875}, true},
    {"reaching below by one unit",  {100, -2680, 300, -2717},  true},
    {"above the origin",            {100, 5, 300, -30},        true},
    {"left of the origin",          {-3, -100, 300, -140},     true},
    {"beyond the right edge",       {1900, -100, 2040, -140},  true},
};
// clang-format on

}  // namespace

TEST(PrintableAreaCheckTest, ATextIsOutsideWhenAnyPartOfItIs)
{
    for (const Case& c : kCases) {
        // Each case is checked on its own, as the only placed text; the two numbers in front of
        // the extent come back as they were given.
        const QVector<PlacedText> outside = PrintableAreaCheck::Outside({{7, 2, c.extent}}, kArea);
        EXPECT_EQ(outside.size(), c.outside ? 1 : 0) << c.what;
    }
}

TEST(PrintableAreaCheckTest, OnlyTheTextsOutsideAreReturnedInTheirOrder)
{
    const QVector<PlacedText> placed{
        {185, 2, {1210, -2835, 1440, -2875}}, {150, 2, {100, -2000, 300, -2040}}, {207, 2, {1210, -2880, 1440, -2920}}};
    EXPECT_EQ(PrintableAreaCheck::Outside(placed, kArea), (QVector<PlacedText>{placed[0], placed[2]}));
}

TEST(PrintableAreaCheckTest, TheInkOfRecordedTextsLeavesBlanksAndOtherCallsOut)
{
    RecordingCanvas canvas(MetricMapper::LogicalUnitsPerInch, true);
    // A canvas with no calls has no ink, so no extent is returned.
    EXPECT_FALSE(PrintableAreaCheck::InkExtent(canvas.calls()));
    LogFont font;
    font.height = 40;
    canvas.setFont(font);
    // A line counts as no ink even when it reaches far outside the area, and a text made only of
    // blanks leaves no ink either.
    canvas.drawLine({-500, 500}, {5000, -5000});
    canvas.drawText({100, -200, 600, -300}, QStringLiteral("   "), TextFormat::WordBreak);
    EXPECT_FALSE(PrintableAreaCheck::InkExtent(canvas.calls()));

    canvas.drawText({100, -200, 600, -300}, QStringLiteral("1.234,56"), TextFormat::Right);
    canvas.textOut({50, -1000}, QStringLiteral("A"));
    const std::optional<MetricRect> ink = PrintableAreaCheck::InkExtent(canvas.calls());
    ASSERT_TRUE(ink);
    // Calls 0 to 2 are the font, the line and the blank text, so index 3 is the right-aligned
    // text; its ink ends where its laid-out line ends, not at the box's edge at 600.
    const TextLine right = canvas.calls()[3].layout.lines.front();
    EXPECT_EQ(ink->left, 50);
    EXPECT_EQ(ink->right, right.x + right.width);
    // The top is the drawn text's box top, while the left edge and the bottom come from textOut's
    // point at 50, -1000.
    EXPECT_EQ(ink->top, -200);
    EXPECT_EQ(ink->bottom, -1000);
}
