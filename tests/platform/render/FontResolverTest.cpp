#include "platform/render/FontResolver.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/TextMeasurer.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

LogFont arial(int height, int weight = 400)
{
    LogFont font;
    font.height = height;
    font.weight = weight;
    return font;
}

}  // namespace

// Without Liberation Sans every text of the paper form takes the wrong room.
TEST(FontResolverTest, ArialResolvesToLiberationSans)
{
    const QString family = FontResolver::resolvedFamily(QStringLiteral("Arial"));
    ASSERT_EQ(family, QStringLiteral("Liberation Sans"))
        << "\"Arial\" resolves to \"" << family.toStdString()
        << "\": install fonts-liberation2 (fontconfig maps Arial to Liberation Sans)";
    const QFont bold = FontResolver::resolve(arial(42, 700), 1.0);
    EXPECT_EQ(QFontInfo(bold).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(bold).bold());
}

TEST(FontResolverTest, WeightsMapOneToOne)
{
    EXPECT_EQ(FontResolver::resolve(arial(40, 400), 1.0).weight(), QFont::Normal);
    EXPECT_EQ(FontResolver::resolve(arial(40, 700), 1.0).weight(), QFont::Bold);
    EXPECT_EQ(FontResolver::resolve(arial(40, 800), 1.0).weight(), QFont::ExtraBold);
    EXPECT_FALSE(FontResolver::resolve(arial(40), 1.0).kerning());
}

// A positive height is ascent + descent on the device, within one device unit.
TEST(FontResolverTest, CellHeightMatchesOnEveryDevice)
{
    struct Case {
        int height;
        int dpi;
    };
    const Case cases[] = {{30, 254},  {42, 254},          {52, 254},           {60, 600},
                          {22, 1200}, {38 * 16 / 12, 96}, {46 * 24 / 12, 144}, {13, 254}};
    for (const Case& c : cases) {
        const MetricMapper mapper(c.dpi, c.dpi);
        for (int weight : {400, 700}) {
            const QFont font = FontResolver::resolve(arial(c.height, weight), mapper.scaleY());
            const QFontMetricsF metrics(font);
            const double wanted = c.height * mapper.scaleY();
            EXPECT_NEAR(metrics.ascent() + metrics.descent(), wanted, 1.0)
                << "height " << c.height << " at " << c.dpi << " dpi, weight " << weight;
        }
    }
}

// The size is chosen on a resized face instead of loading each size tried; it must be the
// size that loading the neighbours of the guess one by one picks, for every cell height the
// forms use on screen and on paper, in every face the forms draw in.
TEST(FontResolverTest, ChosenSizeIsTheClosestLoadedSize)
{
    for (const char* face : {"Arial", "Courier New", "Times New Roman"}) {
        for (int weight : {400, 700}) {
            LogFont font = arial(0, weight);
            font.faceName = QString::fromLatin1(face);
            QFont probe(font.faceName);
            probe.setStyleHint(QFont::SansSerif);
            probe.setWeight(QFont::Weight(weight));
            probe.setKerning(false);
            auto cell = [&probe](int size) {
                probe.setPixelSize(size);
                const QFontMetricsF metrics(probe);
                return metrics.ascent() + metrics.descent();
            };
            const double ratio = cell(1000) / 1000;
            for (int height = 4; height <= 160; height += 3) {
                font.height = height;
                const int guess = std::max(1, int(std::lround(height / ratio)));
                int best = guess;
                double bestError = 1e9;
                for (int size = std::max(1, guess - 1); size <= guess + 1; ++size) {
                    if (const double error = std::abs(cell(size) - height); error < bestError) {
                        bestError = error;
                        best = size;
                    }
                }
                EXPECT_EQ(FontResolver::resolve(font, 1.0).pixelSize(), best)
                    << face << " " << weight << ", cell height " << height;
            }
        }
    }
}

TEST(FontResolverTest, NegativeHeightIsTheCharacterHeight)
{
    EXPECT_EQ(FontResolver::resolve(arial(-40), 1.0).pixelSize(), 40);
}

TEST(FontResolverTest, EscapementTurnsClockwiseForNegativeValues)
{
    EXPECT_DOUBLE_EQ(FontResolver::rotationDegrees(-150), 15.0);
    EXPECT_DOUBLE_EQ(FontResolver::rotationDegrees(900), -90.0);
}

TEST(FontResolverTest, MeasurerReportsLogicalUnits)
{
    const TextMeasurer measurer(arial(42), MetricMapper(600, 600));
    EXPECT_NEAR(measurer.cellHeight(), 42, 1);
    EXPECT_EQ(measurer.ascent() + measurer.descent(), measurer.cellHeight());
    // Liberation Sans takes Arial's advance widths: "M" is 0.833 of the em.
    const double em = 42 / 1.1172;
    EXPECT_NEAR(measurer.width(u"MMMMMMMMMM"), 10 * 0.833 * em, 3);
}

// A line written at its true width keeps the device font's height and takes the room the
// height asks for exactly, whatever whole pixel size the device font has: the advance the
// font has at a size too large to round anything, scaled to the cell height. Heights that
// resolve to the same device font (39 and 40 at 96 dpi) keep widths of their own.
TEST(FontResolverTest, TrueWidthFontTakesTheWidthOfTheExactSize)
{
    const QString line =
        QStringLiteral("Kennzeichen und Staatszugehörigkeit des grenzüberschreitenden Beförderungsmittels");
    struct Case {
        int height;
        int weight;
        int dpi;
    };
    const Case cases[] = {{26, 400, 96}, {29, 400, 96},  {39, 400, 96},  {40, 400, 96}, {34, 700, 96},
                          {44, 800, 96}, {56, 400, 144}, {13, 400, 254}, {30, 700, 600}};
    for (const Case& c : cases) {
        const MetricMapper mapper(c.dpi, c.dpi);
        const LogFont font = arial(c.height, c.weight);
        const QFontMetricsF large(FontResolver::resolve(font, 100.0));
        const double wanted =
            large.horizontalAdvance(line) * c.height * mapper.scaleY() / (large.ascent() + large.descent());

        const TextMeasurer measurer(font, mapper);
        const QFont fitted = measurer.trueWidthFont(line);
        const QFontMetricsF metrics(fitted);
        EXPECT_EQ(fitted.pixelSize(), measurer.deviceFont().pixelSize()) << c.height << " at " << c.dpi << " dpi";
        EXPECT_DOUBLE_EQ(metrics.ascent() + metrics.descent(),
                         measurer.deviceMetrics().ascent() + measurer.deviceMetrics().descent());
        EXPECT_NEAR(metrics.horizontalAdvance(line), wanted, 0.25) << c.height << " at " << c.dpi << " dpi";
        EXPECT_NEAR(measurer.trueWidth(line), wanted / mapper.scaleX(), 0.5 + 0.25 / mapper.scaleX());
    }
}

TEST(FontResolverTest, TrueWidthOfTheDefaultSizeIsItsWidth)
{
    const TextMeasurer measurer(arial(0), MetricMapper(96, 96));
    EXPECT_EQ(measurer.trueWidth(u"Summe"), measurer.width(u"Summe"));
    EXPECT_EQ(measurer.trueWidthFont(u"Summe"), measurer.deviceFont());
}
