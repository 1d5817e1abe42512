/*
 * Tests FieldTextOutput, the part that draws, prints and fits field texts, against a CKqEditWindow
 * store of six fields at 96 dpi, with every drawing call captured by a RecordingCanvas. SetUp
 * gives the store its fake editor; the store can only draw once that is done, as the test of a
 * fresh store shows. The tests cover alignment offsets, fonts chosen by font code, print
 * placement, and cutting text at blanks.
 */
#include "forms/render/FieldTextOutput.h"
#include "forms/model/CKqEditWindow.h"
#include "forms/model/FieldEditor.h"
#include "forms/model/PagePlacement.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/RecordingCanvas.h"
#include "platform/render/TextMeasurer.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The store needs an editor before its text output works.
using NullEditor = FakeFieldEditor;

// Zoom handed to InitFieldEdit in SetUp and used by every test.
constexpr int kZoom = 10;

class FieldTextOutputTest : public ::testing::Test {
protected:
    // The registry is reset before the store is set up, and the fields are defined before the
    // editor is attached. The ASSERT ends the test if attaching fails; otherwise the later draws
    // would return false.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        store.DefineFields(6, 0, true);
        ASSERT_TRUE(store.InitFieldEdit(&editor, 120, nullptr, 0, DeviceMetrics{96, 96}, kZoom, 0, 0xFFFFFF));
    }

    // Expects exactly one DrawText call since the last clear. If there is none, it returns a
    // default-constructed call, so the field checks fail instead of reading from an empty vector.
    RecordedCall onlyText() const
    {
        const QVector<RecordedCall> texts = canvas.callsOf(RecordedCall::DrawText);
        EXPECT_EQ(texts.size(), 1);
        return texts.isEmpty() ? RecordedCall{} : texts.first();
    }

    // Measures with the same screen font (row 1) and the same 96 dpi mapping the output uses, so a
    // rect built from this width fits the text exactly.
    int screenWidth(const QString& text, int index) const
    {
        const TextMeasurer measurer(*store.ScreenFontFor(index, 1), MetricMapper(96, 96));
        return measurer.width(text);
    }

    NullEditor editor;
    CKqEditWindow store;
    // Declared after store, so the store exists before output takes it. The metrics match those
    // given to InitFieldEdit, so the widths agree with screenWidth.
    FieldTextOutput output{store, DeviceMetrics{96, 96}};
    RecordingCanvas canvas;
};

}  // namespace

// Box left 100, right 1100. A left-aligned text starts 10 units inside it (110); a right-aligned
// text ends 12 inside it (1088). Centred text and the unknown flags of field 3 keep the whole box.
// With extra 1, field 0 changes only the format value, from 0xB10 to 0xB30, not the rect.
TEST_F(FieldTextOutputTest, DrawFieldPlacesTheTextByAlignment)
{
    store.AlignCenterAt(1, 1);
    store.AlignRightAt(2, 1);
    store.SetFieldFlags(3, 1, 0x0301);  // an alignment the views never set
    struct Case {
        int index;
        int extra;
        MetricRect rect;
        unsigned format;
    };
    const MetricRect box{100, -200, 1100, -300};
    const Case cases[] = {
        {0, 0, {110, -200, 1100, -300}, 0xB10}, {1, 0, box, 0xB11},
        {2, 0, {100, -200, 1088, -300}, 0xB12}, {3, 0, box, 0xB10},
        {0, 1, {110, -200, 1100, -300}, 0xB30},
    };
    for (const Case& c : cases) {
        // Clearing per case lets onlyText see only this case's draw.
        canvas.clear();
        store.SetFieldText(c.index, QStringLiteral("Text"), 1);
        EXPECT_TRUE(output.DrawField(canvas, box, c.index, 1, c.extra));
        const RecordedCall call = onlyText();
        EXPECT_EQ(call.rect, c.rect) << c.index;
        EXPECT_EQ(call.format, c.format) << c.index;
        EXPECT_EQ(call.text, "Text");
        // None of these fields has a font code set, so each draws with screen font 1, not bold.
        EXPECT_EQ(call.font, *store.ScreenFont(1, false));
    }
}

// Code 3 with bold gives bold screen font 3. Code 0x41 gives FontSmall8 and loses the bold. Code
// 0x40 sets no font at all, so the third check passes only because the second draw has already
// selected FontSmall8.
TEST_F(FieldTextOutputTest, DrawFieldUsesTheBoxFont)
{
    store.SetFieldFont(0, 1, 3);
    store.SetBoldAt(0, 1);
    store.SetFieldFont(1, 1, 0x41);  // special font 65, the small font 8
    store.SetBoldAt(1, 1);
    output.DrawField(canvas, {0, 0, 500, -100}, 0, 1, 0);
    EXPECT_EQ(canvas.currentFont(), *store.ScreenFont(3, true));
    output.DrawField(canvas, {0, 0, 500, -100}, 1, 1, 0);
    EXPECT_EQ(canvas.currentFont(), *store.ScreenFont(CKqEditWindow::FontSmall8, false));
    // The rotated code has no screen font: the canvas keeps the font it has.
    store.SetFieldFont(2, 1, 0x40);
    output.DrawField(canvas, {0, 0, 500, -100}, 2, 1, 0);
    EXPECT_EQ(canvas.currentFont(), *store.ScreenFont(CKqEditWindow::FontSmall8, false));
}

// A store without InitFieldEdit: all four entry points report failure (false, or a height of 0),
// and the canvas records no call at all.
TEST_F(FieldTextOutputTest, NothingIsDrawnBeforeTheEditorIsCreated)
{
    CKqEditWindow fresh;
    fresh.DefineFields(2, 0, true);
    fresh.SetFieldText(0, QStringLiteral("x"), 1);
    FieldTextOutput freshOutput(fresh);
    EXPECT_FALSE(freshOutput.DrawField(canvas, {0, 0, 100, -100}, 0, 1, 0));
    EXPECT_FALSE(freshOutput.DrawFieldText(canvas, {0, 0, 100, -100}, 1, 0, "x", false));
    EXPECT_FALSE(freshOutput.PrintFieldText(canvas, {0, 0, 100, -100}, 1, 0, "x", false));
    EXPECT_EQ(freshOutput.PrintField(canvas, {0, 0, 100, -100}, 0, 1, 0), 0);
    EXPECT_TRUE(canvas.calls().isEmpty());
}

// The placement factors are per mille. Paper y is turned negative. A left-aligned text starts 10
// units in: 500 becomes 510, or at 1020 horizontally 500×1.02+10 = 520, with the right edge
// 900×1.02 = 918. Vertically at 1010, -1560×1.010 = -1575.6 becomes -1575.
TEST_F(FieldTextOutputTest, PrintFieldDrawsIntoTheBoxCorrectedByThePlacement)
{
    // The print fonts must exist before PrintField, which draws with PrintFont(1, false).
    store.CreatePrintFonts(95);
    store.SetFieldText(0, QStringLiteral("DE004711"), 1);
    const PaperRect box{500, 1505, 900, 1560};
    struct Case {
        int factorV;
        int factorH;
        MetricRect drawn;
    };
    const Case cases[] = {
        {1000, 1000, {510, -1505, 900, -1560}},
        {1010, 1000, {510, -1520, 900, -1575}},  // -1505 x 1.010 = -1520.05, toward zero
        {1000, 1020, {520, -1505, 918, -1560}},  // 2 % further from the left edge
        {1010, 1020, {520, -1520, 918, -1575}},
    };
    for (const Case& c : cases) {
        canvas.clear();
        const MetricRect placed = PagePlacement({0, 0}, c.factorV, c.factorH).PlaceBox(box);
        const int height = output.PrintField(canvas, placed, 0, 1, 0);
        const RecordedCall call = onlyText();
        EXPECT_EQ(call.rect, c.drawn) << c.factorV << " " << c.factorH;
        EXPECT_EQ(call.font, *store.PrintFont(1, false));
        EXPECT_EQ(height, call.layout.height);
        EXPECT_GT(height, 0);
    }
}

// Printing with code 0x40 selects a font with escapement -150, weight 700 and height 60.
// PrintFieldText called with 64 succeeds but selects no font on a fresh canvas.
TEST_F(FieldTextOutputTest, PrintFieldTakesTheRotatedFontForCode64Only)
{
    store.SetFieldFont(0, 1, 0x40);
    store.SetFieldText(0, QStringLiteral("Stempel"), 1);
    output.PrintField(canvas, {0, -100, 500, -200}, 0, 1, 0);
    EXPECT_EQ(canvas.currentFont().escapement, -150);
    EXPECT_EQ(canvas.currentFont().weight, 700);
    EXPECT_EQ(canvas.currentFont().height, 60);

    RecordingCanvas other;
    EXPECT_TRUE(output.PrintFieldText(other, {0, -100, 500, -200}, 64, 0, "Stempel", true));
    EXPECT_FALSE(other.hasFont());
}

// At two words' width plus 2, "Hafen" does not fit, so the text is cut at the blank before it, and
// that blank is dropped. At 2000 the whole text fits.
TEST_F(FieldTextOutputTest, FitTextCutsAtTheLastBlankThatFits)
{
    const QString text = QStringLiteral("Zollamt Hamburg Hafen");
    const int twoWords = screenWidth(QStringLiteral("Zollamt Hamburg"), 0);
    const MetricRect rect{0, 0, twoWords + 2, -50};
    EXPECT_EQ(output.FitText(text, 0, 1, rect), "Zollamt Hamburg");
    EXPECT_EQ(output.FitText(text, 0, 1, {0, 0, 2000, -50}), text);

    // A single word too wide for the box loses characters from its end until it fits.
    const int fourLetters = screenWidth(QStringLiteral("Zoll"), 0);
    EXPECT_EQ(output.FitText(QStringLiteral("Zollamt"), 0, 1, {0, 0, fourLetters, -50}), "Zoll");
    // A blank at position 0 does not count as a place to cut.
    EXPECT_EQ(output.FitText(QStringLiteral(" Zollamt"), 0, 1, {0, 0, screenWidth(" Zoll", 0), -50}), " Zoll");
}

// At one word's width plus 2, each of the three words gets its own line. A width of 1 or an empty
// text gives 0. For "ii WWW", "ii" fills one line, then not one W fits, which stops the count at
// 1.
TEST_F(FieldTextOutputTest, CountTextLinesEndsWhenNothingFits)
{
    const int oneWord = screenWidth(QStringLiteral("Hamburg"), 0);
    EXPECT_EQ(output.CountTextLines(QStringLiteral("Zollamt Hamburg Hafen"), 0, 1, {0, 0, oneWord + 2, -50}), 3);
    EXPECT_EQ(output.CountTextLines(QStringLiteral("Zollamt Hamburg Hafen"), 0, 1, {0, 0, 1, -50}), 0);
    EXPECT_EQ(output.CountTextLines(QString(), 0, 1, {0, 0, 100, -50}), 0);
    // The first piece fits, then a word that not one character of fits ends the count.
    const int narrow = screenWidth(QStringLiteral("ii"), 0);
    EXPECT_EQ(output.CountTextLines(QStringLiteral("ii WWW"), 0, 1, {0, 0, narrow, -50}), 1);
}

// The static form stores the fitted piece in field 4, row 1, and returns the rest with the run of
// blanks at the cut skipped: "   Hafen 1" becomes "Hafen 1".
TEST_F(FieldTextOutputTest, SetFieldTextFittingStoresThePieceAndReturnsTheRest)
{
    const int twoWords = screenWidth(QStringLiteral("Zollamt Hamburg"), 4);
    const QString rest = FieldTextOutput::SetFieldTextFitting(store, QStringLiteral("Zollamt Hamburg   Hafen 1"), 4, 1,
                                                              {0, 0, twoWords + 2, -50}, DeviceMetrics{96, 96});
    EXPECT_EQ(store.GetFieldText(4, 1), "Zollamt Hamburg");
    EXPECT_EQ(rest, "Hafen 1");
}
