/*
 * Checks that Dv1PageTextPainter puts the texts of a declaration's fields, its check box crosses
 * and its print marks where the form expects them. ShownDeclaration prepares a CDV1_Doc whose
 * field store has been set up for one zoom and has print fonts, and its inputs bundle that zoom,
 * the screen text colour and the document's answers. Each test draws a page onto a RecordingCanvas
 * together with a Dv1BlankFormPainter of the same zoom, then compares the DrawText rectangles with
 * Dv1ScreenRect or PrintRect. The print tests take their origin from PagePlacement or
 * FormPrintSettings and check that marks, texts and crosses move by it together.
 */
#include "forms/render/Dv1PageTextPainter.h"
#include "forms/model/CDV1_Doc.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/render/Dv1BlankFormPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "platform/render/RecordingCanvas.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A declaration whose store has the screen and print fonts of a zoom, as the view's first
// paint and a print run leave it.
struct ShownDeclaration {
    // The registry is reset before the store is set up, so each declaration starts from the same
    // registry.
    explicit ShownDeclaration(int zoom)
    {
        TestEnvironment::resetRegistry();
        document.FieldStore().InitFieldEdit(&editor, 149, &document, 119, DeviceMetrics{}, zoom, 0xFF0000, 0xFFFFFF);
        document.FieldStore().CreatePrintFonts(95);
    }
    // DetachEditor runs in the destructor body, before any member is destroyed. editor, declared
    // after document, is destroyed before it.
    ~ShownDeclaration() { document.FieldStore().DetachEditor(); }
    CKqEditWindow& store() { return document.FieldStore(); }
    // The colour given here is the one the screen test expects on every field text. Tests call
    // this after their clicks, so the answers it passes include those clicks.
    Dv1PageTextInputs inputs(int zoom) const { return {zoom, 0xFF0000, document.QuestionAnswers}; }

    CDV1_Doc document{noSettings()};
    FakeFieldEditor editor;
};

// Every text of a page with the rectangle it was drawn into.
QVector<RecordedCall> textsOf(const RecordingCanvas& canvas)
{
    // Field texts are recorded as DrawText with a rectangle, unlike the blank form's captions,
    // which are TextOut calls.
    return canvas.callsOf(RecordedCall::DrawText);
}

bool drawsText(const RecordingCanvas& canvas, const QString& text)
{
    for (const RecordedCall& call : textsOf(canvas))
        if (call.text == text)
            return true;
    return false;
}

// The lines drawn with a pen.
QVector<RecordedCall> linesWith(const RecordingCanvas& canvas, const Pen& pen)
{
    QVector<RecordedCall> lines;
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::DrawLine))
        if (call.pen == pen)
            lines.push_back(call);
    return lines;
}

}  // namespace

TEST(Dv1PageTextPainterTest, ScreenTextsLieInTheirBoxesOfTheirPageKind)
{
    for (int zoom : {10, 20}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        ShownDeclaration shown(zoom);
        CDV1_Doc& doc = shown.document;
        // The declaration then has pages 1 to 3, so the loops below can write to pages 2 and 3.
        ASSERT_TRUE(doc.AddPage());  // page 3, odd
        shown.store().SetFieldText(0, QStringLiteral("Verkäufer GmbH"), 1);
        for (int page : {2, 3}) {
            shown.store().SetFieldText(2, QStringLiteral("1.000,00"), page);
            shown.store().SetFieldText(52, QStringLiteral("Zusatz"), page);
        }
        Dv1BlankFormPainter form(zoom);
        for (int page : {1, 2, 3}) {
            SCOPED_TRACE("page " + std::to_string(page));
            RecordingCanvas canvas;
            Dv1PageTextPainter(shown.store(), shown.inputs(zoom)).DrawPage(canvas, form, page);
            // The front page is checked with field 0; the other pages with field 2, an amount.
            const int field = page == 1 ? 0 : 2;
            const QString text = page == 1 ? QStringLiteral("Verkäufer GmbH") : QStringLiteral("1.000,00");
            // The paper rectangle's y values are negated to reach canvas coordinates, hence -r.y1
            // and -r.y2 in the expectations.
            const PaperRect r = Dv1ScreenRect(field, page, zoom);
            bool found = false;
            for (const RecordedCall& call : textsOf(canvas)) {
                if (call.text != text)
                    continue;
                found = true;
                EXPECT_EQ(call.color, 0xFF0000u);
                // Amounts end 1.2 mm inside the box, texts start 1 mm inside; the box is
                // moved 0.2 mm to the right.
                if (page == 1)
                    EXPECT_EQ(call.rect, (MetricRect{r.x1 + 2 + 10, -r.y1, r.x2 + 2, -r.y2}));
                else
                    EXPECT_EQ(call.rect, (MetricRect{r.x1 + 2, -r.y1, r.x2 + 2 - 12, -r.y2}));
            }
            // found makes sure the loop checked at least one drawn copy of the text.
            EXPECT_TRUE(found);
            // Field 52 is shown on even pages only: odd pages have no place for it.
            EXPECT_EQ(drawsText(canvas, QStringLiteral("Zusatz")), page == 2);
        }
    }
}

TEST(Dv1PageTextPainterTest, FrontPageShowsItsCheckBoxesWithTheirCrosses)
{
    ShownDeclaration shown(10);
    shown.document.ClickCheckBox(0);
    shown.document.ClickCheckBox(13);
    Dv1BlankFormPainter form(10);
    RecordingCanvas front;
    Dv1PageTextPainter(shown.store(), shown.inputs(10)).DrawPage(front, form, 1);
    // 14 squares of four sides and two crosses of two diagonals.
    RecordingCanvas squares;
    // The expected lines come from the blank painter itself, with the same answers.
    form.DrawCheckBoxes(squares, shown.document.QuestionAnswers);
    EXPECT_EQ(squares.callsOf(RecordedCall::DrawLine).size(), 14 * 4 + 2 * 2);
    const auto drawn = front.callsOf(RecordedCall::DrawLine);
    const auto expected = squares.callsOf(RecordedCall::DrawLine);
    ASSERT_GE(drawn.size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k) {
        // The check box lines end page 1, so the tail of the drawn lines is compared: with 90
        // drawn and 60 expected, k = 0 reads drawn[30].
        const RecordedCall& call = drawn[drawn.size() - expected.size() + k];
        EXPECT_EQ(call.from, expected[k].from);
        EXPECT_EQ(call.to, expected[k].to);
    }
    RecordingCanvas page2;
    Dv1PageTextPainter(shown.store(), shown.inputs(10)).DrawPage(page2, form, 2);
    for (const RecordedCall& line : page2.callsOf(RecordedCall::DrawLine))
        EXPECT_FALSE(line.from == expected[0].from && line.to == expected[0].to) << "a check box on page 2";
}

TEST(Dv1PageTextPainterTest, PaperGetsMarksTextsAndCrossesFromOneOrigin)
{
    ShownDeclaration shown(10);
    ASSERT_TRUE(shown.document.AddPage());
    shown.store().SetFieldText(0, QStringLiteral("Verkäufer"), 1);
    shown.store().SetFieldText(52, QStringLiteral("Zusatz"), 3);
    shown.store().SetFieldText(53, QStringLiteral("99,00"), 3);
    shown.document.ClickCheckBox(0);
    Dv1BlankFormPainter form(10);
    const Dv1PageTarget origin = Dv1PageTarget::Print(PagePlacement::ForOffsets({0, 0}));
    // Even zero offsets leave the print origin at (30, 10), not at the corner.
    EXPECT_EQ(origin.Placement.origin(), (MetricPoint{30, 10}));

    RecordingCanvas front;
    Dv1PageTextPainter(shown.store(), shown.inputs(10)).DrawPage(front, form, 1, origin);
    EXPECT_TRUE(front.callsOf(RecordedCall::FillRect).isEmpty()) << "the paper is pre-printed";
    EXPECT_TRUE(front.callsOf(RecordedCall::TextOut).isEmpty()) << "no captions on paper";
    const auto marks = linesWith(front, Dv1PageTextPainter::MarkPen);
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks[0].from, (MetricPoint{130, -80}));
    EXPECT_EQ(marks[1].to, (MetricPoint{150, -60}));
    EXPECT_EQ(marks[2].from, (MetricPoint{130, -2030}));
    const auto crosses = linesWith(front, Dv1PageTextPainter::CrossPen);
    ASSERT_EQ(crosses.size(), 2);
    // Each cross diagonal spans 50 units in both x and y.
    EXPECT_EQ(crosses[0].from, (MetricPoint{1395, -1175}));
    EXPECT_EQ(crosses[0].to, (MetricPoint{1445, -1225}));
    RecordedCall seller;
    for (const RecordedCall& call : textsOf(front))
        if (call.text == QStringLiteral("Verkäufer"))
            seller = call;
    // Left-aligned: 1 mm inside the print rectangle (160, -80, 1120, -290).
    EXPECT_EQ(seller.rect.left, 160 + 10);
    EXPECT_EQ(seller.rect.top, -80);
    // On paper the text colour is 0, not the screen colour of the inputs.
    EXPECT_EQ(seller.color, 0u);

    // A top offset of 0.5 mm moves everything of the page down together.
    RecordingCanvas moved;
    Dv1PageTextPainter(shown.store(), shown.inputs(10))
        .DrawPage(moved, form, 1, Dv1PageTarget::Print(PagePlacement::ForOffsets({0, 5})));
    // An offset of 5 moves every y down by 5: -80 becomes -85 and -1175 becomes -1180.
    EXPECT_EQ(linesWith(moved, Dv1PageTextPainter::MarkPen)[0].from, (MetricPoint{130, -85}));
    EXPECT_EQ(linesWith(moved, Dv1PageTextPainter::CrossPen)[0].from, (MetricPoint{1395, -1180}));
    for (const RecordedCall& call : textsOf(moved)) {
        if (call.text == QStringLiteral("Verkäufer")) {
            EXPECT_EQ(call.rect.top, -85);
        }
    }

    // An odd page: the continuation marks, the wider sums, and no field 52.
    RecordingCanvas odd;
    Dv1PageTextPainter(shown.store(), shown.inputs(10)).DrawPage(odd, form, 3, origin);
    const auto oddMarks = linesWith(odd, Dv1PageTextPainter::MarkPen);
    ASSERT_EQ(oddMarks.size(), 3);
    EXPECT_EQ(oddMarks[0].from, (MetricPoint{40, -90}));
    EXPECT_TRUE(linesWith(odd, Dv1PageTextPainter::CrossPen).isEmpty());
    EXPECT_FALSE(drawsText(odd, QStringLiteral("Zusatz")));
    ASSERT_TRUE(drawsText(odd, QStringLiteral("99,00")));
    // The left edge is the origin's x plus 1030.
    EXPECT_EQ(Dv1PageTextPainter::PrintRect(53, 3, origin).left, 30 + 1030);
}

TEST(Dv1PageTextPainterTest, APrintedPageTakesTheOriginOfItsKindAndTheCorrectionOfThePrint)
{
    ShownDeclaration shown(10);
    ASSERT_TRUE(shown.document.AddPage());
    shown.store().SetFieldText(0, QStringLiteral("Verkäufer"), 1);
    Dv1BlankFormPainter form(10);
    FormPrintSettings settings;
    settings.form = FormPrintSettings::Form::Dv1;
    // Page 1 uses offsets[0] and page 3 uses offsets[2].
    settings.offsets[0] = {20, 5};
    settings.offsets[2] = {-40, 0};
    settings.factorV = 1100;
    settings.factorH = 1010;

    RecordingCanvas front;
    const Dv1PageTarget target = Dv1PageTarget::Print(settings, 1);
    // The x origin is 30 + 20 = 50.
    EXPECT_EQ(target.Placement.origin(), (MetricPoint{50, 5}));
    Dv1PageTextPainter(shown.store(), shown.inputs(10)).DrawPage(front, form, 1, target);
    // Texts are scaled about the corner; the marks stay where the origin puts them.
    const MetricRect corrected = Dv1PageTextPainter::PrintRect(0, 1, target);
    EXPECT_EQ(corrected.left, 181);  // (50 + 130) x 1.010, toward zero
    bool found = false;
    for (const RecordedCall& call : textsOf(front)) {
        if (call.text == QStringLiteral("Verkäufer")) {
            found = true;
            EXPECT_EQ(call.rect.left, corrected.left + FieldTextOutput::LeftInset);
            EXPECT_EQ(call.rect.top, corrected.top);
        }
    }
    EXPECT_TRUE(found);
    // The mark moves by the offset to 130 + 20 = 150 but is not scaled by the factors.
    EXPECT_EQ(linesWith(front, Dv1PageTextPainter::MarkPen)[0].from, (MetricPoint{150, -85}));
    // 30 - 40 = -10.
    EXPECT_EQ(Dv1PageTarget::Print(settings, 3).Placement.origin().x, -10);
}
