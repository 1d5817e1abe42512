/*
 * Checks that both blank forms write every caption exactly as their tables say. Each page is drawn
 * onto a RecordingCanvas and its TextOut calls are collected in order as Written records. These
 * are compared one by one with a list built from the caption text and point tables and the
 * painters' font and colour getters. Every Einheitspapier form type, the continuation sheet and
 * the three D.V.1 pages are checked at zooms 10, 17 and 25.
 */
#include "forms/model/Dv1BlankFormTables.h"
#include "forms/model/EhBlankFormTables.h"
#include "forms/render/Dv1BlankFormPainter.h"
#include "forms/render/EhBlankFormPainter.h"
#include "platform/render/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

// Every caption both blank forms write, on every kind of page: its text, its point scaled
// to the zoom, its font and its colour, exactly as the tables and the form's font rules
// give them, in drawing order.

namespace {

// What one TextOut left on the canvas; the defaulted == compares all four fields, so text, point,
// font and colour must all match.
struct Written {
    QString text;
    MetricPoint at;
    LogFont font;
    ColorRef color = 0;
    bool operator==(const Written&) const = default;
};

std::string Describe(const Written& w)
{
    // The colour is printed as six zero-padded hex digits, so two colours that differ in one
    // channel are easy to tell apart.
    return QStringLiteral("\"%1\" at (%2, %3), %4 %5/%6, colour %7")
        .arg(w.text)
        .arg(w.at.x)
        .arg(w.at.y)
        .arg(w.font.faceName)
        .arg(w.font.height)
        .arg(w.font.weight)
        .arg(w.color, 6, 16, QLatin1Char('0'))
        .toStdString();
}

std::vector<Written> Recorded(const std::function<void(Canvas&)>& draw)
{
    RecordingCanvas canvas;
    draw(canvas);
    std::vector<Written> out;
    // Only TextOut calls are kept; their order is the drawing order that the expected lists
    // follow.
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::TextOut))
        out.push_back({call.text, call.from, call.font, call.color});
    return out;
}

// Captions first to first + count - 1 of a table, in one font and colour.
void Expect(std::vector<Written>& out, std::span<const char* const> texts, std::span<const FormTablePoint> points,
            int textStart, int pointStart, int count, const LogFont& font, ColorRef color, int zoom)
{
    // Appends `count` captions, taking text k from textStart + k and point k from pointStart + k.
    // Each point is scaled by zoom / 10 in integer division, e.g. x = 123 at zoom 17 gives 2091 /
    // 10 = 209.
    for (int k = 0; k < count; ++k) {
        const FormTablePoint& p = points[std::size_t(pointStart + k)];
        out.push_back(
            {QString::fromUtf8(texts[std::size_t(textStart + k)]), {p.x * zoom / 10, p.y * zoom / 10}, font, color});
    }
}

std::vector<Written> EhFirstSheetExpected(int zoom, int formType)
{
    const auto texts = std::span<const char* const>(EhFirstSheetCaptionTexts);
    const auto points = std::span<const FormTablePoint>(EhFirstSheetCaptionPoints);
    const ColorRef green = EhBlankFormPainter::Green, black = EhBlankFormPainter::Black;
    std::vector<Written> out;
    // Caption 0 in Font1, captions 1 to 56 in Font2 and 57 to 150 in Font3, all green, on every
    // form type.
    Expect(out, texts, points, 0, 0, 1, EhBlankFormPainter::Font1(zoom), green, zoom);
    Expect(out, texts, points, 1, 1, 56, EhBlankFormPainter::Font2(zoom), green, zoom);
    Expect(out, texts, points, 57, 57, 94, EhBlankFormPainter::Font3(zoom), green, zoom);
    // The black captions depend on the form type: 151 for types 0, 1 and 3, and 152 (Font2) plus
    // 153 (Font3) for type 2. Any other type gets neither.
    if (formType == 0 || formType == 1 || formType == 3) {
        Expect(out, texts, points, 151, 151, 1, EhBlankFormPainter::Font2(zoom), black, zoom);
    } else if (formType == 2) {
        Expect(out, texts, points, 152, 152, 1, EhBlankFormPainter::Font2(zoom), black, zoom);
        Expect(out, texts, points, 153, 153, 1, EhBlankFormPainter::Font3(zoom), black, zoom);
    }
    return out;
}

std::vector<Written> EhSheetExpected(int zoom)
{
    const auto texts = std::span<const char* const>(EhSheetCaptionTexts);
    const auto points = std::span<const FormTablePoint>(EhSheetCaptionPoints);
    std::vector<Written> out;
    Expect(out, texts, points, 0, 0, 1, EhBlankFormPainter::Font1(zoom), EhBlankFormPainter::Green, zoom);
    // Every caption after the first shares Font3, through the last of EhCaptionCount.
    Expect(out, texts, points, 1, 1, EhCaptionCount - 1, EhBlankFormPainter::Font3(zoom), EhBlankFormPainter::Green,
           zoom);
    return out;
}

// A D.V.1 page writes its caption groups in turn, each bold or normal, all in black.
std::vector<Written> Dv1Expected(int zoom, std::span<const char* const> texts, std::span<const FormTablePoint> points,
                                 const std::vector<bool>& boldGroups)
{
    std::vector<Written> out;
    // The groups come from the point table itself. The loop stops at whichever of groups and
    // boldGroups runs out first, so a group without a flag is expected to draw nothing.
    const std::vector<Dv1CaptionGroup> groups = Dv1ReadCaptionGroups(points);
    for (std::size_t g = 0; g < groups.size() && g < boldGroups.size(); ++g) {
        const LogFont font =
            boldGroups[g] ? Dv1BlankFormPainter::BoldFont(zoom) : Dv1BlankFormPainter::NormalFont(zoom);
        Expect(out, texts, points, groups[g].textStart, groups[g].pointStart, groups[g].count, font,
               Dv1BlankFormPainter::Black, zoom);
    }
    return out;
}

struct Case {
    const char* page;
    // Used only in failure messages.
    int variant;  // the Einheitspapier's form type; 0 where the page has none
    std::function<std::vector<Written>(int)> expected;
    std::function<void(Canvas&, int)> draw;
};

// The inputs of one variant at a zoom.
EhBlankFormInputs Variant(int zoom, int formType)
{
    // Only zoom and FormType are set; every other input keeps its default.
    return {.zoom = zoom, .FormType = formType};
}

}  // namespace

TEST(BlankFormCaptionsTest, BothFormsWriteEveryCaptionAtItsPointInItsFont)
{
    std::vector<Case> cases;
    // Variants 0-3, and a form type outside them, which shows none of the black captions.
    for (int formType : {0, 1, 2, 3, 5}) {
        cases.push_back({"Einheitspapier first sheet", formType,
                         [formType](int z) { return EhFirstSheetExpected(z, formType); },
                         [formType](Canvas& c, int z) { EhBlankFormPainter(Variant(z, formType)).DrawFirstSheet(c); }});
    }
    // EhSheetExpected already has the int-to-list signature, so it is passed as it stands.
    cases.push_back({"Einheitspapier continuation sheet", 0, EhSheetExpected,
                     [](Canvas& c, int z) { EhBlankFormPainter(Variant(z, 0)).DrawSheet(c); }});
    cases.push_back({"D.V.1 front page", 0,
                     [](int z) {
                         return Dv1Expected(z, Dv1FrontCaptions, Dv1FrontCaptionPoints, {true, false});
                     },
                     [](Canvas& c, int z) { Dv1BlankFormPainter(z).DrawFrontPage(c); }});
    cases.push_back({"D.V.1 even page", 0,
                     [](int z) {
                         return Dv1Expected(z, Dv1PageCaptions, Dv1EvenPageCaptionPoints, {true, false});
                     },
                     [](Canvas& c, int z) { Dv1BlankFormPainter(z).DrawEvenPage(c); }});
    cases.push_back({"D.V.1 odd page", 0,
                     [](int z) {
                         return Dv1Expected(z, Dv1PageCaptions, Dv1OddPageCaptionPoints, {true, false, true});
                     },
                     [](Canvas& c, int z) { Dv1BlankFormPainter(z).DrawOddPage(c); }});

    for (const Case& c : cases) {
        for (int zoom : {10, 17, 25}) {
            const std::vector<Written> expected = c.expected(zoom);
            const std::vector<Written> written = Recorded([&](Canvas& canvas) { c.draw(canvas, zoom); });
            // An empty expected list would make the comparison pass without checking anything.
            ASSERT_FALSE(expected.empty()) << c.page;
            // ASSERT stops the case before indexing when the counts differ, so the loop below
            // never reads past either vector.
            ASSERT_EQ(written.size(), expected.size()) << c.page << " (variant " << c.variant << "), zoom " << zoom;
            for (std::size_t i = 0; i < written.size(); ++i)
                EXPECT_EQ(written[i], expected[i])
                    << c.page << " (variant " << c.variant << "), zoom " << zoom << ", caption " << i << ": "
                    << Describe(written[i]) << " instead of " << Describe(expected[i]);
        }
    }
}
