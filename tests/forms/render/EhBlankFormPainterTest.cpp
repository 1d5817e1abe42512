/*
 * Exercises EhBlankFormPainter by drawing into a Recorder, a RecordingCanvas subclass, and
 * checking the recorded lines, fills and texts by pen, colour, font and position. Recorder adds
 * filters by call kind, pen and colour, plus a lookup for a line in either direction. First and
 * Sheet build a fresh painter and recorder for each drawing, so counts from one drawing never leak
 * into another. FrameA, FrameC and CheckBox test for the one black line that marks each optional
 * element at zoom 10. Only the rescale test reuses a painter, calling setInputs in sequence.
 */
#include "forms/render/EhBlankFormPainter.h"

#include "forms/model/EhBlankFormTables.h"
#include "forms/model/EhGeometry.h"
#include "platform/render/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The calls a painter made, by kind, with the state each was made in.
class Recorder : public RecordingCanvas {
public:
    // Recording at LogicalUnitsPerInch keeps the recorded coordinates in the form's own units. The
    // printing flag lets tests see which parts, such as the grey area, are left out on paper.
    explicit Recorder(bool printing = false) : RecordingCanvas(MetricMapper::LogicalUnitsPerInch, printing) {}

    std::vector<RecordedCall> lines() const { return of(RecordedCall::DrawLine); }
    std::vector<RecordedCall> fills() const { return of(RecordedCall::FillRect); }
    std::vector<RecordedCall> texts() const { return of(RecordedCall::TextOut); }

    // Pens are compared for exact equality, so each line counts toward exactly one pen group.
    std::vector<RecordedCall> linesWith(const Pen& pen) const
    {
        std::vector<RecordedCall> out;
        for (const RecordedCall& l : lines())
            if (l.pen == pen)
                out.push_back(l);
        return out;
    }
    int fillsOf(ColorRef color) const
    {
        const std::vector<RecordedCall> all = fills();
        return int(std::count_if(all.begin(), all.end(), [&](const RecordedCall& f) { return f.color == color; }));
    }
    // Accepts the segment in either direction, so the test does not depend on which end the
    // painter starts from.
    bool hasLine(const Pen& pen, MetricPoint a, MetricPoint b) const
    {
        const std::vector<RecordedCall> all = lines();
        return std::any_of(all.begin(), all.end(), [&](const RecordedCall& l) {
            return l.pen == pen && ((l.from == a && l.to == b) || (l.from == b && l.to == a));
        });
    }
    // Returns the first TextOut call whose text matches exactly, or nullptr when none does.
    const RecordedCall* text(const QString& s) const
    {
        for (const RecordedCall& t : calls())
            if (t.kind == RecordedCall::TextOut && t.text == s)
                return &t;
        return nullptr;
    }

private:
    // Copies the QVector into a std::vector so the tests can use standard algorithms and size_t
    // counts.
    std::vector<RecordedCall> of(RecordedCall::Kind kind) const
    {
        const QVector<RecordedCall> found = callsOf(kind);
        return {found.begin(), found.end()};
    }
};

using P = EhBlankFormPainter;

// The arguments follow the field order of EhBlankFormInputs. showXX defaults to 1, so strike-outs
// are drawn unless a test passes 0.
EhBlankFormInputs Inputs(int zoom, int formType, int stampA = 0, int stampC = 0, int showXX = 1, int inputTax = 0)
{
    return {zoom, formType, stampA, stampC, showXX, inputTax};
}

Recorder First(const EhBlankFormInputs& in, bool printing = false)
{
    Recorder r(printing);
    EhBlankFormPainter(in).DrawFirstSheet(r);
    return r;
}

Recorder Sheet(const EhBlankFormInputs& in, bool printing = false)
{
    Recorder r(printing);
    EhBlankFormPainter(in).DrawSheet(r);
    return r;
}

// The top edge of stamp box A lies 2 mm below the top of the form; y is negated, so it appears as
// -20.
bool FrameA(const Recorder& r)
{
    return r.hasLine(P::BlackThick, {1420, -20}, {1970, -20});
}
bool FrameC(const Recorder& r)
{
    return r.hasLine(P::BlackThick, {1420, -2140}, {1970, -2140});
}
// The top edge of the 4-mm check box, which spans x 17 to 21 mm at y 150.5 mm.
bool CheckBox(const Recorder& r)
{
    return r.hasLine(P::BlackThin, {170, -1505}, {210, -1505});
}

}  // namespace

// Any nonzero stamp setting turns its frame on, including 2 and -1. The thin black count is 4 base
// lines plus 5 inner lines per frame; with both frames on, that gives 14.
TEST(EhBlankFormPainterTest, StampFramesFollowTheStampSettings)
{
    const struct {
        int stampA, stampC;
        bool a, c;
    } cases[] = {
        {0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}, {2, -1, true, true}};
    for (const auto& c : cases) {
        const Recorder r = First(Inputs(10, 0, c.stampA, c.stampC));
        EXPECT_EQ(FrameA(r), c.a) << c.stampA << "/" << c.stampC;
        EXPECT_EQ(FrameC(r), c.c) << c.stampA << "/" << c.stampC;
        // The inner lines come and go with their frames.
        EXPECT_EQ(r.linesWith(P::BlackThin).size(), 4u + (c.a ? 5 : 0) + (c.c ? 5 : 0));
    }
    // A continuation sheet has stamp box A only.
    const Recorder sheet = Sheet(Inputs(10, 0, 1, 1));
    EXPECT_TRUE(FrameA(sheet));
    EXPECT_FALSE(FrameC(sheet));
    EXPECT_FALSE(FrameA(Sheet(Inputs(10, 0, 0, 1))));
}

// At zoom 10, the line counts for each pen. With showXX 0 on a continuation sheet, every line is
// green, so the total equals the sum of the three groups.
TEST(EhBlankFormPainterTest, LineGroupsAreDrawnWithTheirPens)
{
    const Recorder first = First(Inputs(10, 2));
    EXPECT_EQ(first.linesWith(P::GreenThin).size(), 73u);
    EXPECT_EQ(first.linesWith(P::GreenThick).size(), 50u);
    EXPECT_EQ(first.linesWith(P::GreenDotted).size(), 5u);
    EXPECT_TRUE(first.linesWith(P::BlackThin).empty());
    const Recorder sheet = Sheet(Inputs(10, 0, 0, 0, 0));
    EXPECT_EQ(sheet.linesWith(P::GreenThin).size(), 86u);
    EXPECT_EQ(sheet.linesWith(P::GreenThick).size(), 45u);
    EXPECT_EQ(sheet.linesWith(P::GreenDotted).size(), 8u);
    EXPECT_EQ(sheet.lines().size(), 86u + 45u + 8u);
    // Scaled copies: v * zoom / 10, truncated toward zero.
    const EhBlankFormPainter painter(Inputs(15, 0));
    // Scaling truncates. For example, a table value of 7 at zoom 15 becomes 7 * 15 / 10 = 10, not
    // 10.5.
    EXPECT_EQ(painter.firstSheetLines()[0], EhFirstSheetLines[0] * 15 / 10);
    EXPECT_EQ(painter.firstSheetLines()[1], EhFirstSheetLines[1] * 15 / 10);
    EXPECT_EQ(painter.sheetCaptionPoints()[13], (MetricPoint{1, -442}));
}

// Only variants 0, 1 and 3 draw the check box. Variant 2 and the out-of-range values 5 and -1 do
// not.
TEST(EhBlankFormPainterTest, CheckBoxOnlyForVariantsWithInputTax)
{
    for (int v : {0, 1, 3})
        EXPECT_TRUE(CheckBox(First(Inputs(10, v)))) << v;
    for (int v : {2, 5, -1})
        EXPECT_FALSE(CheckBox(First(Inputs(10, v)))) << v;
}

// On the first sheet, the red strip is 50 dashes recorded from the foot of the paper upward. The
// first dash spans y 295 to 298 mm; the last spans y 1 to 4 mm.
TEST(EhBlankFormPainterTest, RedStripAndGreyArea)
{
    for (int v : {0, 1, 2, 3}) {
        const Recorder r = First(Inputs(10, v));
        ASSERT_EQ(r.fillsOf(P::Red), 50) << v;
        const std::vector<RecordedCall> fills = r.fills();
        std::vector<RecordedCall> red;
        std::copy_if(fills.begin(), fills.end(), std::back_inserter(red),
                     [](const auto& f) { return f.color == P::Red; });
        EXPECT_EQ(red.front().rect, (MetricRect{2010, -2950, 2050, -2980}));
        EXPECT_EQ(red.back().rect, (MetricRect{2010, -10, 2050, -40}));
    }
    // Outside variants 0 to 3, a single solid strip is drawn instead. At zoom 20 each coordinate
    // doubles: x 2010 to 2050 becomes 4020 to 4100, and the height 2980 becomes 5960.
    for (int v : {5, -1}) {
        const Recorder r = Sheet(Inputs(20, v));
        ASSERT_EQ(r.fillsOf(P::Red), 1) << v;
        EXPECT_EQ(r.fills().back().rect, (MetricRect{4020, 0, 4100, -5960}));
    }
    const Recorder screen = First(Inputs(10, 0));
    EXPECT_EQ(screen.fillsOf(P::Grey), 2);
    // The two grey fills come first, before the red strip. They cover the area right of the paper
    // and the area below it; neither is drawn when printing.
    EXPECT_EQ(screen.fills()[0].rect, (MetricRect{2050, 0, 3500, -4500}));
    EXPECT_EQ(screen.fills()[1].rect, (MetricRect{0, -2980, 3500, -4500}));
    EXPECT_EQ(First(Inputs(10, 0), true).fillsOf(P::Grey), 0);
    EXPECT_EQ(Sheet(Inputs(10, 0), true).fillsOf(P::Grey), 0);
}

// Caption entries 151 and 152 depend on the variant. Variants 0, 1 and 3 draw 152 texts, including
// the input-tax caption in black. Variant 2 swaps in the simplified caption and draws 153. Variant
// 5 draws 151.
TEST(EhBlankFormPainterTest, CaptionsWithTheirFontsAndColours)
{
    const QString inputTax = QString::fromUtf8(EhFirstSheetCaptionTexts[151]);
    const QString simplified = QString::fromUtf8(EhFirstSheetCaptionTexts[152]);
    for (int v : {0, 1, 3}) {
        const Recorder r = First(Inputs(10, v));
        ASSERT_NE(r.text(inputTax), nullptr) << v;
        EXPECT_EQ(r.text(inputTax)->color, P::Black);
        EXPECT_EQ(r.text(simplified), nullptr);
        EXPECT_EQ(r.texts().size(), 152u);
    }
    const Recorder two = First(Inputs(10, 2));
    EXPECT_EQ(two.text(inputTax), nullptr);
    ASSERT_NE(two.text(simplified), nullptr);
    EXPECT_EQ(two.text(simplified)->from, (MetricPoint{1100, -1910}));
    EXPECT_EQ(two.texts().size(), 153u);
    EXPECT_EQ(two.texts().back().font.height, 26);  // text 153, font 3
    EXPECT_EQ(First(Inputs(10, 5)).texts().size(), 151u);

    // At zoom 20, the first caption uses bold Arial at height 80 in green. From index 57 on,
    // captions switch to normal weight at height 53.
    const Recorder zoom20 = First(Inputs(20, 0));
    EXPECT_EQ(zoom20.texts()[0].font, (LogFont{QStringLiteral("Arial"), 80, 800, 0}));
    EXPECT_EQ(zoom20.texts()[0].from, (MetricPoint{160, -180}));
    EXPECT_EQ(zoom20.texts()[0].color, P::Green);
    EXPECT_EQ(zoom20.texts()[1].font.height, 60);
    EXPECT_EQ(zoom20.texts()[56].font.height, 60);
    EXPECT_EQ(zoom20.texts()[57].font.height, 53);
    EXPECT_EQ(zoom20.texts()[57].font.weight, 400);
    EXPECT_EQ(zoom20.texts()[150].font.height, 53);

    // The continuation sheet draws 154 captions, ending with "GS:" placed at twice its zoom-10
    // position.
    const Recorder sheet = Sheet(Inputs(20, 0));
    ASSERT_EQ(sheet.texts().size(), 154u);
    EXPECT_EQ(sheet.texts()[0].font.height, 80);
    EXPECT_EQ(sheet.texts()[153].font.height, 53);
    EXPECT_EQ(sheet.texts()[153].text, QStringLiteral("GS:"));
    EXPECT_EQ(sheet.texts()[153].from, (MetricPoint{2160, -5760}));
}

// Each cross is two diagonals of a square with side 25 at zoom 10 and 51 at zoom 20. Crosses start
// 2 units right of the box's left edge and are centred vertically in the box.
TEST(EhBlankFormPainterTest, StrikeOutIsARowOfCrosses)
{
    for (auto [zoom, side] : {std::pair{10, 25}, std::pair{20, 51}}) {
        Recorder r;
        EhBlankFormPainter(Inputs(zoom, 0)).DrawStrikeOut(r, 10, 1);  // box 2
        const PaperRect box = EhScreenRect(10, 1, zoom);
        const int top = -box.y1 - (box.height() - side) / 2;
        ASSERT_FALSE(r.lines().empty());
        ASSERT_EQ(r.lines().size() % 2, 0u);
        for (std::size_t k = 0; k < r.lines().size(); k += 2) {
            // Crosses are placed side by side. For example, cross k = 3 at zoom 10 starts at x1 +
            // 2 + 75.
            const int x = box.x1 + 2 + side * int(k / 2);
            EXPECT_EQ(r.lines()[k].from, (MetricPoint{x, top - side})) << zoom << " cross " << k / 2;
            EXPECT_EQ(r.lines()[k].to, (MetricPoint{x + side, top}));
            EXPECT_EQ(r.lines()[k + 1].from, (MetricPoint{x, top}));
            EXPECT_EQ(r.lines()[k + 1].to, (MetricPoint{x + side, top - side}));
            EXPECT_EQ(r.lines()[k].pen, P::BlackThick);
        }
        const int lastX = r.lines().back().from.x;
        // The last cross ends before x2 + 2, and one more cross would pass it, so the row fills
        // the box as far as whole crosses fit.
        EXPECT_LT(lastX + side, box.x2 + 2);
        EXPECT_GE(lastX + 2 * side, box.x2 + 2);
    }
}

TEST(EhBlankFormPainterTest, StrikeOutNeverLoopsOnAZeroSide)
{
    // At zoom 0 every field, box 1 A included, has no height: the side of a cross is 0.
    Recorder r;
    const EhBlankFormPainter painter(Inputs(0, 0));
    painter.DrawStrikeOut(r, 10, 1);
    EXPECT_TRUE(r.lines().empty());
    // These draws have no assertions; the test passes as long as they return.
    painter.DrawFirstSheet(r);
    painter.DrawSheet(r);
    // A negative zoom turns the side negative; it must end as well.
    Recorder n;
    // At a negative zoom, no thick line is drawn and the red strip shrinks to one fill.
    EhBlankFormPainter(Inputs(-10, 1)).DrawFirstSheet(n);
    EXPECT_TRUE(n.linesWith(P::BlackThick).empty());
    EXPECT_EQ(n.fillsOf(P::Red), 1);
}

TEST(EhBlankFormPainterTest, StruckOutBoxesPerVariant)
{
    // Strike-out crosses are the only BlackThick lines counted here.
    auto crosses = [](const Recorder& r) { return r.linesWith(P::BlackThick).size(); };
    // Variant 2 crosses out box 2 (field 10), the others do not.
    Recorder box2;
    EhBlankFormPainter(Inputs(10, 0)).DrawStrikeOut(box2, 10, 1);
    const Recorder two = First(Inputs(10, 2));
    const std::vector<RecordedCall> twoLines = two.lines();
    // Uses at(0), which throws if the single strike-out drew nothing, so the comparison below
    // never reads past the end.
    const RecordedCall firstCross = box2.lines().at(0);
    EXPECT_TRUE(std::any_of(twoLines.begin(), twoLines.end(), [&](const auto& l) {
        return l.pen == P::BlackThick && l.from == firstCross.from && l.to == firstCross.to;
    }));
    EXPECT_GT(crosses(two), crosses(First(Inputs(10, 0))));
    // With showXX 0, no box is crossed out, even for variant 2.
    EXPECT_EQ(crosses(First(Inputs(10, 2, 0, 0, 0))), 0u);
    // A variant outside 0-3 reads no list and crosses out nothing.
    for (int v : {7, 5, -1, 4})
        EXPECT_EQ(crosses(First(Inputs(10, v))), 0u) << v;
    // A continuation sheet always crosses out box 1 C at its first-sheet place.
    Recorder box1c;
    EhBlankFormPainter(Inputs(10, 0)).DrawStrikeOut(box1c, 2, 1);
    // Variant 7 adds nothing beyond box 1C (field 2), so its cross count equals one strike-out of
    // that box. Variant 0 adds more.
    EXPECT_EQ(crosses(Sheet(Inputs(10, 7))), box1c.lines().size());
    EXPECT_GT(crosses(Sheet(Inputs(10, 0))), box1c.lines().size());
    EXPECT_EQ(crosses(Sheet(Inputs(10, 0, 0, 0, 0))), 0u);
}

// group6Start indexes the scaled line holding the check box's left x, which is 170 at zoom 10. The
// two strokes are the square's diagonals, scaled by zoom; at zoom 20, y runs from -3010 to -3090.
TEST(EhBlankFormPainterTest, InputTaxCross)
{
    for (int zoom : {10, 20}) {
        const EhBlankFormPainter painter(Inputs(zoom, 1, 0, 0, 1, 1));
        EXPECT_EQ(painter.firstSheetLines()[std::size_t(painter.group6Start())], 170 * zoom / 10);
        Recorder r;
        painter.DrawInputTaxCross(r);
        ASSERT_EQ(r.lines().size(), 2u);
        const int z = zoom;
        EXPECT_TRUE(r.hasLine(P::BlackThick, {17 * z, -1505 * z / 10}, {21 * z, -1545 * z / 10}));
        EXPECT_TRUE(r.hasLine(P::BlackThick, {21 * z, -1505 * z / 10}, {17 * z, -1545 * z / 10}));
    }
    // No cross is drawn for variant 2, when input tax is 0, or for variant 5.
    for (auto in : {Inputs(10, 2, 0, 0, 1, 1), Inputs(10, 0, 0, 0, 1, 0), Inputs(10, 5, 0, 0, 1, 1)}) {
        Recorder r;
        EhBlankFormPainter(in).DrawInputTaxCross(r);
        EXPECT_TRUE(r.lines().empty());
    }
}

// The first call keeps zoom 10, so caption point 2 stays at {1080, -90}. Changing to zoom 20
// doubles it to {2160, -180}.
TEST(EhBlankFormPainterTest, NewInputsRescaleOnlyForANewZoom)
{
    EhBlankFormPainter painter(Inputs(10, 0));
    painter.setInputs(Inputs(10, 2, 1, 1));
    EXPECT_EQ(painter.inputs().FormType, 2);
    EXPECT_EQ(painter.firstSheetCaptionPoints()[2], (MetricPoint{1080, -90}));
    painter.setInputs(Inputs(20, 2));
    EXPECT_EQ(painter.firstSheetCaptionPoints()[2], (MetricPoint{2160, -180}));
    EXPECT_EQ(painter.zoom(), 20);
}

// EhPrintRect adds the page placement and negates y. EhMetricRect only negates y: {1, 2, 3, 4}
// becomes {1, -2, 3, -4}.
TEST(EhBlankFormPainterTest, PrintRectsUseOffsetsAndTurnY)
{
    EXPECT_EQ(EhPrintRect(0, 1, PagePlacement({30, 10})), (MetricRect{1154, -105, 1245, -165}));
    EXPECT_EQ(EhPrintRect(11, 2, PagePlacement({45, -20})), (MetricRect{255, -319, 1255, -664}));
    EXPECT_EQ(EhMetricRect({1, 2, 3, 4}), (MetricRect{1, -2, 3, -4}));
}
