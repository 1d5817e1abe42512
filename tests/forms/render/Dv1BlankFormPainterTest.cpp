/*
 * Checks that Dv1BlankFormPainter draws each page kind of the blank form with the expected lines,
 * pens, fonts and caption positions, and that it scales correctly with zoom. Each test draws into
 * a Recorder, a RecordingCanvas that sorts the recorded calls by kind, pen, endpoints, text or
 * font weight, in the order they were made. Page builds a painter for one zoom and draws one page
 * onto a fresh recorder, so no test sees another's calls. Check boxes and the grey fill beside the
 * paper are drawn by their own painter calls and are tested separately.
 */
#include "forms/render/Dv1BlankFormPainter.h"

#include "forms/model/Dv1BlankFormTables.h"
#include "platform/render/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The calls a painter made, by kind, with the state each was made in.
class Recorder : public RecordingCanvas {
public:
    // Each of these copies only the calls of one kind into a std::vector, keeping the order they
    // were drawn in, so tests can index them and use std algorithms.
    std::vector<RecordedCall> lines() const { return of(RecordedCall::DrawLine); }
    std::vector<RecordedCall> fills() const { return of(RecordedCall::FillRect); }
    std::vector<RecordedCall> texts() const { return of(RecordedCall::TextOut); }

    // Counts lines whose pen compares equal to the given one; summing the three pen counts against
    // all lines shows that no line uses another pen.
    std::size_t linesWith(const Pen& pen) const
    {
        const std::vector<RecordedCall> all = lines();
        return std::size_t(std::count_if(all.begin(), all.end(), [&](const RecordedCall& l) { return l.pen == pen; }));
    }
    // Matches pen and both endpoints exactly and in direction, so a line drawn from b to a does
    // not count.
    bool hasLine(const Pen& pen, MetricPoint a, MetricPoint b) const
    {
        const std::vector<RecordedCall> all = lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const RecordedCall& l) { return l.pen == pen && l.from == a && l.to == b; });
    }
    // The post-decrement skips matches until the nth one, counting from 0: with nth 2, the first
    // two matching captions are passed over. It returns null when the text occurs nth times or
    // fewer.
    const RecordedCall* text(const QString& s, int nth = 0) const
    {
        for (const RecordedCall& t : calls())
            if (t.kind == RecordedCall::TextOut && t.text == s && nth-- == 0)
                return &t;
        return nullptr;
    }
    std::size_t textsWithWeight(int weight) const
    {
        const std::vector<RecordedCall> all = texts();
        return std::size_t(
            std::count_if(all.begin(), all.end(), [&](const RecordedCall& t) { return t.font.weight == weight; }));
    }
    // The canvas starts with black text: a painter that relies on that instead of setting its
    // colour would draw in whatever colour the previous drawing left.
    bool colourSetBeforeText() const
    {
        // Only the calls up to the first TextOut matter; a page with no text at all also passes.
        for (const RecordedCall& call : calls()) {
            if (call.kind == RecordedCall::SetTextColor)
                return true;
            if (call.kind == RecordedCall::TextOut)
                return false;
        }
        return true;
    }

private:
    // Turns the QVector from callsOf into a std::vector for the helpers above.
    std::vector<RecordedCall> of(RecordedCall::Kind kind) const
    {
        const QVector<RecordedCall> found = callsOf(kind);
        return {found.begin(), found.end()};
    }
};

using P = Dv1BlankFormPainter;

// Zoom 10 is the default; the painter is a temporary, so every call starts from a new painter and
// an empty recorder.
Recorder Page(int page, int zoom = 10)
{
    Recorder r;
    P(zoom).DrawPage(r, page);
    return r;
}

}  // namespace

TEST(Dv1BlankFormPainterTest, EachPageKindDrawsItsGroupsWithTheirPensAndFonts)
{
    const struct {
        int page;
        std::size_t thin, dotted, thick, bold, normal;
    } cases[] = {{1, 19, 1, 7, 54, 25}, {2, 22, 0, 14, 110, 10}, {3, 21, 0, 15, 114, 10}, {4, 22, 0, 14, 110, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const Recorder r = Page(c.page);
        EXPECT_EQ(r.linesWith(P::ThinPen), c.thin);
        EXPECT_EQ(r.linesWith(P::DottedPen), c.dotted);
        EXPECT_EQ(r.linesWith(P::ThickPen), c.thick);
        EXPECT_EQ(r.lines().size(), c.thin + c.dotted + c.thick);
        EXPECT_EQ(r.textsWithWeight(700), c.bold);
        EXPECT_EQ(r.textsWithWeight(400), c.normal);
        EXPECT_TRUE(r.colourSetBeforeText());
        for (const auto& t : r.texts()) {
            EXPECT_EQ(t.color, P::Black);
            EXPECT_EQ(t.font.faceName, QStringLiteral("Arial"));
            // At zoom 10, 32*10/12 truncates to 26 and 30*10/12 to 25. These are the first and
            // last front caption heights that the zoom test expects.
            EXPECT_EQ(t.font.height, t.font.weight == 700 ? 26 : 25);
        }
    }
}

TEST(Dv1BlankFormPainterTest, TellingLinesAndCaptions)
{
    const Recorder front = Page(1);
    // y grows negative down the page. The first two lines are the top edge and the left edge,
    // drawn from the same corner (100, -50).
    EXPECT_EQ(front.lines()[0].from, (MetricPoint{100, -50}));
    EXPECT_EQ(front.lines()[0].to, (MetricPoint{1110, -50}));
    EXPECT_EQ(front.lines()[1].from, (MetricPoint{100, -50}));
    EXPECT_EQ(front.lines()[1].to, (MetricPoint{100, -2845}));
    EXPECT_TRUE(front.hasLine(P::DottedPen, {100, -560}, {1110, -560}));
    EXPECT_EQ(front.text(QStringLiteral("EUROPÄISCHE UNION"))->from, (MetricPoint{100, -40}));
    EXPECT_EQ(front.text(QStringLiteral("1 Verkäufer"))->from, (MetricPoint{110, -85}));
    EXPECT_EQ(front.text(QStringLiteral("0464 Anmeldung der Angaben über den Zollwert + - III B 4 - (1994)"))->from,
              (MetricPoint{100, -2890}));
    // The bottom edge of each of the seven JA/NEIN answer rows on the front page, top to bottom;
    // the kth JA and NEIN belong to the kth row.
    const int answerBottoms[] = {-1235, -1320, -1405, -1740, -1830, -2080, -2165};
    for (int k = 0; k < 7; ++k) {
        const auto* yes = front.text(QStringLiteral("JA"), k);
        const auto* no = front.text(QStringLiteral("NEIN"), k);
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(yes->from.x, 1425);
        EXPECT_EQ(no->from.x, 1680);
        // Beside their boxes: the caption's baseline area ends inside the square's height.
        EXPECT_EQ(yes->from.y, no->from.y);
        EXPECT_GE(yes->from.y, answerBottoms[k]);
        EXPECT_LE(yes->from.y, answerBottoms[k] + 50);
    }

    const Recorder even = Page(2);
    // The three column dividers of an even page may use either pen, but they must span the full
    // table height.
    for (int x : {985, 1240, 1490})
        EXPECT_TRUE(even.hasLine(P::ThinPen, {x, -50}, {x, -2415}) || even.hasLine(P::ThickPen, {x, -50}, {x, -2415}))
            << x;
    EXPECT_EQ(even.text(QStringLiteral("A."))->from, (MetricPoint{60, -170}));
    EXPECT_EQ(even.text(QStringLiteral("Ware(Pos)"), 0)->from, (MetricPoint{1000, -85}));
    EXPECT_EQ(even.text(QStringLiteral("Ware(Pos)"), 1)->from, (MetricPoint{1260, -85}));
    EXPECT_EQ(even.texts().size(), 120u);

    const Recorder odd = Page(3);
    // On odd pages the columns sit further right and lower than on even pages, at 1115 to 1625 and
    // -305 to -2670.
    for (int x : {1115, 1370, 1625})
        EXPECT_TRUE(odd.hasLine(P::ThinPen, {x, -305}, {x, -2670}) || odd.hasLine(P::ThickPen, {x, -305}, {x, -2670}))
            << x;
    EXPECT_EQ(odd.text(QStringLiteral("ERGÄNZUNGSBLATT D.V.1 BIS"))->from, (MetricPoint{1340, -45}));
    // "Zusätzliche Angaben" lies below the page: 123 of the 124 captions are on it.
    EXPECT_EQ(odd.text(QStringLiteral("Zusätzliche Angaben"))->from, (MetricPoint{360, -4000}));
    const std::vector<RecordedCall> oddTexts = odd.texts();
    EXPECT_EQ(std::count_if(oddTexts.begin(), oddTexts.end(), [](const auto& t) { return t.from.y > -2980; }), 123);
}

// The group and end marks are found in the unscaled tables: at zoom 20 to 25 a scaled -2500
// would read as the end of the table and cut the form short.
TEST(Dv1BlankFormPainterTest, TheWholeFormIsDrawnAtEveryZoom)
{
    // Per page, these equal the pen and weight totals of the first test: page 1 has 19+1+7 = 27
    // lines and 54+25 = 79 texts.
    const std::size_t lines[] = {27, 36, 36};
    const std::size_t texts[] = {79, 120, 124};
    for (int zoom : {5, 10, 15, 20, 22, 25, 30, 40}) {
        for (int page : {1, 2, 3}) {
            const Recorder r = Page(page, zoom);
            EXPECT_EQ(r.lines().size(), lines[page - 1]) << "zoom " << zoom << ", page " << page;
            EXPECT_EQ(r.texts().size(), texts[page - 1]) << "zoom " << zoom << ", page " << page;
        }
        const Recorder front = Page(1, zoom);
        // At zoom 15 the last front line runs from (150, -1725) to (1665, -1725).
        EXPECT_EQ(front.lines().back().from, (MetricPoint{100 * zoom / 10, -1150 * zoom / 10}));
        EXPECT_EQ(front.lines().back().to, (MetricPoint{1110 * zoom / 10, -1150 * zoom / 10}));
        EXPECT_EQ(front.texts().back().font.height, 30 * zoom / 12);
        EXPECT_EQ(front.texts().front().font.height, 32 * zoom / 12);
    }
    // Pens keep their widths; positions scale v * zoom / 10, truncated toward zero.
    const P painter(15);
    // -50*15/10 = -75. The end mark, however, stays the unscaled Dv1TableEnd.
    EXPECT_EQ(painter.frontLines()[1], -50 * 15 / 10);
    EXPECT_EQ(painter.frontLines().back(), Dv1TableEnd);
    EXPECT_EQ(painter.evenLines().size(), std::size_t(Dv1EvenPageLineValues));
    // The point (110, -85) from zoom 10 becomes 110*15/10 = 165 and -1275/10 = -127, truncated
    // toward zero rather than rounded down to -128.
    EXPECT_EQ(painter.frontCaptionPoints()[1], (MetricPoint{165, -127}));
    // Pens are not scaled: at zoom 25 the first line still uses ThinPen.
    EXPECT_EQ(Page(1, 25).lines()[0].pen, P::ThinPen);
}

TEST(Dv1BlankFormPainterTest, CheckBoxesShowTheirAnswers)
{
    QByteArray answers(14, '\0');
    answers[0] = 1;
    answers[13] = 7;  // any value but 0 is a tick
    Recorder r;
    P(20).DrawCheckBoxes(r, answers);
    // 14 squares of four sides, plus two diagonals for each of the two non-zero answers: 60 lines.
    ASSERT_EQ(r.lines().size(), 14u * 4 + 2 * 2);
    for (const auto& l : r.lines())
        EXPECT_EQ(l.pen, P::ThinPen);
    // Box 0 at zoom 20: its square, then both diagonals.
    EXPECT_EQ(r.lines()[0].from, (MetricPoint{2730, -2370}));
    EXPECT_EQ(r.lines()[0].to, (MetricPoint{2830, -2370}));
    EXPECT_EQ(r.lines()[4].from, (MetricPoint{2730, -2370}));
    EXPECT_EQ(r.lines()[4].to, (MetricPoint{2830, -2470}));
    EXPECT_EQ(r.lines()[5].from, (MetricPoint{2830, -2370}));
    EXPECT_EQ(r.lines()[5].to, (MetricPoint{2730, -2470}));
    // Box 1 (not ticked) follows with four sides only.
    EXPECT_EQ(r.lines()[6].from, (MetricPoint{3240, -2370}));
    // A short answer array leaves the missing boxes empty.
    Recorder shortAnswers;
    // A single byte ticks only box 0: 56 sides plus 2 diagonals.
    P(10).DrawCheckBoxes(shortAnswers, QByteArray(1, '\1'));
    EXPECT_EQ(shortAnswers.lines().size(), 14u * 4 + 2);
}

TEST(Dv1BlankFormPainterTest, GreyBesideAndBelowThePaper)
{
    Recorder r;
    P(20).FillBesideThePaper(r);
    ASSERT_EQ(r.fills().size(), 2u);
    // At zoom 20 one grey rectangle lies right of the paper, from x 4100, and one lies below it,
    // from y -5960; both reach to (8000, -7000).
    EXPECT_EQ(r.fills()[0].rect, (MetricRect{4100, 0, 8000, -7000}));
    EXPECT_EQ(r.fills()[1].rect, (MetricRect{0, -5960, 8000, -7000}));
    EXPECT_EQ(r.fills()[0].color, P::Grey);
}
