#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every character 10 units wide, cell 40 (ascent 32, descent 8), external leading 5.
class FixedMetrics : public TextMetrics {
public:
    int width(QStringView text) const override { return int(text.size()) * 10; }
    int cellHeight() const override { return 40; }
    int ascent() const override { return 32; }
    int descent() const override { return 8; }
    int externalLeading() const override { return 5; }
};

constexpr unsigned kLeft = 0xB10;  // word break, no clip, external leading, no prefix
constexpr unsigned kCenter = 0xB11;
constexpr unsigned kRight = 0xB12;

struct Case {
    const char* name;
    const char16_t* text;
    int width;
    unsigned format;
    QStringList lines;
    QVector<int> xs;
    int height;
};

}  // namespace

TEST(TextLayoutTest, FollowsTheTextDrawingRules)
{
    const Case cases[] = {
        {"wraps at the blank before the word that crosses the edge",
         u"aaa bbb ccc",
         75,
         kLeft,
         {"aaa bbb", "ccc"},
         {100, 100},
         90},
        {"a word wider than the box is not broken", u"abcdefghijkl", 50, kLeft, {"abcdefghijkl"}, {100}, 45},
        {"the long word moves to its own line",
         u"ab abcdefghijkl cd",
         50,
         kLeft,
         {"ab", "abcdefghijkl", "cd"},
         {100, 100, 100},
         135},
        {"all blanks at a break are dropped", u"aa   bb", 30, kLeft, {"aa", "bb"}, {100, 100}, 90},
        {"CR LF breaks the line", u"ab\r\ncd", 500, kLeft, {"ab", "cd"}, {100, 100}, 90},
        {"a lone LF breaks the line too", u"ab\ncd", 500, kLeft, {"ab", "cd"}, {100, 100}, 90},
        {"an empty line keeps its room", u"ab\r\n\r\ncd", 500, kLeft, {"ab", "", "cd"}, {100, 100, 100}, 135},
        {"centred lines", u"ab\r\nabcd", 100, kCenter, {"ab", "abcd"}, {140, 130}, 90},
        {"right-aligned lines", u"ab cd", 30, kRight, {"ab", "cd"}, {110, 110}, 90},
        {"a centred line wider than the box overhangs both edges",
         u"abcdefghijkl",
         100,
         kCenter,
         {"abcdefghijkl"},
         {90},
         45},
        {"single line ignores breaks and width",
         u"aaa bbb\r\nccc",
         30,
         kLeft | TextFormat::SingleLine,
         {"aaa bbbccc"},
         {100},
         45},
        {"without word break a line is not wrapped", u"aaa bbb ccc", 30, 0x0, {"aaa bbb ccc"}, {100}, 40},
        {"leading blanks of a paragraph stay", u"  ab", 500, kLeft, {"  ab"}, {100}, 45},
        {"empty text has no lines", u"", 100, kLeft, {}, {}, 0},
    };
    const FixedMetrics metrics;
    for (const Case& c : cases) {
        const MetricRect rect{100, -200, 100 + c.width, -400};
        const TextLayoutResult result = TextLayout::layout(rect, QString::fromUtf16(c.text), c.format, metrics);
        QStringList lines;
        QVector<int> xs;
        for (const TextLine& line : result.lines) {
            lines.append(line.text);
            xs.append(line.x);
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(xs, c.xs) << c.name;
        EXPECT_EQ(result.height, c.height) << c.name;
    }
}

TEST(TextLayoutTest, LinesRunDownwardFromTheTop)
{
    const FixedMetrics metrics;
    const TextLayoutResult result = TextLayout::layout({0, -1000, 1000, -2000}, "a\r\nb\r\nc", kLeft, metrics);
    ASSERT_EQ(result.lines.size(), 3);
    EXPECT_EQ(result.lines[0].top, -1000);
    EXPECT_EQ(result.lines[1].top, -1045);
    EXPECT_EQ(result.lines[2].top, -1090);
    EXPECT_EQ(result.lines[2].width, 10);
}

// The editor gives each of its lines the characters the routine put there, so every line
// knows where it starts in the text: the blanks at a break belong to the line before.
TEST(TextLayoutTest, LinesKnowWhereTheyStart)
{
    struct StartCase {
        const char* name;
        const char16_t* text;
        int width;
        QVector<int> starts;
    };
    const StartCase cases[] = {
        {"wrapped at blanks", u"aa   bb cc", 50, {0, 5}},
        {"after CR LF and a lone LF", u"ab\r\ncd\nef", 500, {0, 4, 7}},
        {"an empty paragraph starts after its break", u"ab\r\n\r\ncd", 500, {0, 4, 6}},
        {"a hyphenated word is one line", u"Warenverkehrsbescheinigung-EUR.1-Nummer", 50, {0}},
    };
    const FixedMetrics metrics;
    for (const StartCase& c : cases) {
        const TextLayoutResult result =
            TextLayout::layout({0, 0, c.width, -1000}, QString::fromUtf16(c.text), kLeft, metrics);
        QVector<int> starts;
        for (const TextLine& line : result.lines)
            starts.append(line.start);
        EXPECT_EQ(starts, c.starts) << c.name;
    }
}

namespace {

// Every character 10.4 units wide: whole-unit widths are rounded, true ones are not.
class FractionalMetrics : public FixedMetrics {
public:
    int width(QStringView text) const override { return int(std::lround(exactWidth(text))); }
    double exactWidth(QStringView text) const override { return double(text.size()) * 10.4; }
};

}  // namespace

// A centred or right-aligned line lands where its true width puts it; x and width stay whole
// units as before, the rest is in xOffset. A left-aligned line is not moved.
TEST(TextLayoutTest, CentredAndRightAlignedLinesArePlacedFromTheirTrueWidth)
{
    const FractionalMetrics metrics;
    const MetricRect rect{100, -100, 200, -200};
    const struct {
        unsigned format;
        double start;  // where the line's true width puts its start
    } cases[] = {{kRight, 200 - 31.2}, {kCenter, 100 + (100 - 31.2) / 2}, {kLeft, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const TextLayoutResult laid = TextLayout::layout(rect, QStringLiteral("abc"), c.format, metrics);
        ASSERT_EQ(laid.lines.size(), 1);
        const TextLine& line = laid.lines.front();
        EXPECT_EQ(line.width, 31);
        EXPECT_NEAR(line.x + line.xOffset, c.start, 1e-9);
        EXPECT_LT(std::abs(line.xOffset), 1.0);
    }
}

// Lines of 45 units (cell 40, leading 5) in a box 100 high: whole cells allow two lines; on
// paper the letters of a third would reach below the box, an empty line after two does not.
TEST(TextLayoutTest, ATextFitsItsBoxByWholeCellsOrByTheBaselinesOfItsLetters)
{
    const FixedMetrics metrics;
    const MetricRect rect{0, 0, 100, -100};
    const struct {
        const char* text;
        bool wholeCells;
        bool baselines;
    } cases[] = {
        {"ab\r\ncd", true, true},
        {"ab\r\ncd\r\n", false, true},
        {"ab\r\ncd\r\nef", false, false},
        {"abcdefghijklm", false, false},  // one word wider than the box
        {"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(TextLayout::fitsInside(rect, text, kLeft, metrics), c.wholeCells);
        EXPECT_EQ(TextLayout::fitsInside(rect, text, kLeft, metrics, TextLayout::Depth::Baselines), c.baselines);
    }
}
