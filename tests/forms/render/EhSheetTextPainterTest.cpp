/*
 * Tests EhSheetTextPainter by filling a ShownDocument's field store, drawing first-sheet,
 * continuation and print pages into a RecordingCanvas, and finding each drawn text by its content.
 * The tests compare text rectangles with EhScreenRect or EhPrintRect, then check colour, font and
 * which fields are left out. PlacePageTexts is checked against the ink extents that PrintPageTexts
 * records. SetUp resets the registry before each test, so stores start afresh.
 */
#include "forms/render/EhSheetTextPainter.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/render/FieldTextOutput.h"
#include "platform/render/RecordingCanvas.h"
#include "tests/forms/render/EhSheetRendering.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Collects only DrawText calls. The blank-form tests record their captions as TextOut, a different
// call kind.
QVector<RecordedCall> textsOf(const RecordingCanvas& canvas)
{
    return canvas.callsOf(RecordedCall::DrawText);
}

// The drawn text of a box, found by its text.
RecordedCall drawn(const RecordingCanvas& canvas, const QString& text)
{
    for (const RecordedCall& call : textsOf(canvas))
        if (call.text == text)
            return call;
    // After recording the failure, it returns a default call so the test can continue; any later
    // comparison against that call also fails.
    ADD_FAILURE() << "not drawn: " << text.toStdString();
    return {};
}

class EhSheetTextPainterTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }
};

}  // namespace

// The screen rectangle is negated in y. Its left edge moves by 2 (the 0.2-mm shift) plus 10 (the
// 1-mm inset), while its right edge moves by the 2 only. For example, x1 = 100 gives left = 112.
TEST_F(EhSheetTextPainterTest, FirstSheetTextsLieInTheirBoxesInTheEditColour)
{
    ShownDocument shown(10);
    shown.store().SetFieldText(EhField::Box2, QStringLiteral("Absender"), 1);
    RecordingCanvas canvas;
    EhSheetTextPainter(shown.store(), DefaultTextInputs(10, 0)).DrawFirstSheetTexts(canvas);

    const RecordedCall box2 = drawn(canvas, QStringLiteral("Absender"));
    // Left-aligned texts start 1 mm inside the box, which itself is moved 0.2 mm right.
    const PaperRect r = EhScreenRect(EhField::Box2, 1, 10);
    EXPECT_EQ(box2.rect, (MetricRect{r.x1 + 2 + 10, -r.y1, r.x2 + 2, -r.y2}));
    // The colour comes from DefaultTextInputs, which passes 0xFF0000.
    EXPECT_EQ(box2.color, 0xFF0000u);
}

// While OutsideField1 and Box44DeadlineCopy are empty, the lower text is lifted by 5 * zoom: 50 at
// zoom 10, 125 at zoom 25. It reaches 2 units past its own right edge.
TEST_F(EhSheetTextPainterTest, Box44LowerTextMovesUpByFiveMillimetresAtEveryZoom)
{
    for (int zoom : {10, 20, 25}) {
        ShownDocument shown(zoom);
        CKqEditWindow& s = shown.store();
        EhSheetTextPainter texts(s, DefaultTextInputs(zoom, 0));
        const PaperRect r113 = EhScreenRect(EhField::Box44LowerText, 1, zoom);
        const PaperRect r114 = EhScreenRect(EhField::Box44DeadlineCopy, 1, zoom);

        const MetricRect lifted = texts.FirstSheetTextRect(EhField::Box44LowerText);
        EXPECT_EQ(lifted.top, 5 * zoom - r113.y1) << "zoom " << zoom;
        EXPECT_EQ(lifted.right, r113.x2 + 2);

        s.SetFieldText(EhField::OutsideField1, QStringLiteral("Zeile"), 1);
        s.SetFieldText(EhField::Box44DeadlineCopy, QStringLiteral("31.12.2021"), 1);
        // With both fields filled, the text keeps its own top and ends 2 units before the left
        // edge of the deadline box.
        const MetricRect placed = texts.FirstSheetTextRect(EhField::Box44LowerText);
        EXPECT_EQ(placed.top, -r113.y1);
        EXPECT_EQ(placed.right, r114.x1 - 2) << "it ends at the deadline";
    }
}

TEST_F(EhSheetTextPainterTest, HiddenFieldsAreLeftOutAndOtherVariantsIndexNoTable)
{
    ShownDocument shown(10);
    // The table holds four bytes per field; Entry reads the byte at field * 4 + variant. Here only
    // Box2 under variant 1 is marked hidden.
    std::array<uint8_t, 154 * 4> firstSheet{};
    firstSheet[EhField::Box2 * 4 + 1] = EhSheetTextPainter::FieldHidden;
    EhSheetTextInputs inputs = DefaultTextInputs(10, 1);
    inputs.FieldDef_EH1 = firstSheet;

    struct Case {
        int formType;
        int drawn;
    };
    // Variant 1 hides Box2 and draws 153 texts. Variants 5, -1 and 1000 read no entry and draw all
    // 154.
    for (const Case c : {Case{1, 153}, Case{5, 154}, Case{-1, 154}, Case{1000, 154}}) {
        inputs.FormType = c.formType;
        RecordingCanvas canvas;
        EhSheetTextPainter(shown.store(), inputs).DrawFirstSheetTexts(canvas);
        EXPECT_EQ(textsOf(canvas).size(), c.drawn) << "variant " << c.formType;
    }
    EXPECT_EQ(EhSheetTextPainter::Entry(firstSheet, EhField::Box2, 1), EhSheetTextPainter::FieldHidden);
    EXPECT_EQ(EhSheetTextPainter::Entry(firstSheet, EhField::Box2, 5), 0);
    // Entry returns 0 for a field beyond the table and for a variant outside the four columns.
    EXPECT_EQ(EhSheetTextPainter::Entry(firstSheet, 154, 0), 0) << "beyond the table";
}

TEST_F(EhSheetTextPainterTest, ContinuationSheetShowsBox1OfTheFirstSheetAndItsOwnRow)
{
    ShownDocument shown(10);
    CKqEditWindow& s = shown.store();
    // Page 3 is drawn after setting the sheet count to 2; it shows box 1A at its first-sheet
    // position in black, plus page 3's own row only.
    ASSERT_TRUE(shown.document.SetSheetCount(2));
    s.SetFieldText(EhField::Box1A, QStringLiteral("IM"), 1);
    s.SetFieldText(EhField::SheetItemField(1, 0), QStringLiteral("Seite zwei"), 2);
    s.SetFieldText(EhField::SheetItemField(1, 0), QStringLiteral("Seite drei"), 3);

    RecordingCanvas canvas;
    EhSheetTextPainter(s, DefaultTextInputs(10, 0)).DrawSheetTexts(canvas, 3);
    const RecordedCall box1 = drawn(canvas, QStringLiteral("IM"));
    EXPECT_EQ(box1.rect.top, -EhScreenRect(EhField::Box1A, 1, 10).y1) << "at its first-sheet place";
    EXPECT_EQ(box1.color, EhBlankFormPainter::Black);
    drawn(canvas, QStringLiteral("Seite drei"));
    for (const RecordedCall& call : textsOf(canvas))
        EXPECT_NE(call.text, QStringLiteral("Seite zwei"));
}

TEST_F(EhSheetTextPainterTest, AStoreWithFewerRowsOrColumnsDrawsWhatItHas)
{
    ShownDocument shown(10);
    CKqEditWindow& s = shown.store();
    // After the store is redefined smaller, drawing must not throw, even for page 7, which the
    // store lacks.
    s.DefineFields(120, 60, true);  // a foreign store, smaller than the form
    s.SetFieldText(EhField::Box1A, QStringLiteral("IM"), 1);

    RecordingCanvas canvas;
    const EhSheetTextPainter texts(s, DefaultTextInputs(10, 0));
    EXPECT_NO_THROW(texts.DrawFirstSheetTexts(canvas));
    EXPECT_NO_THROW(texts.DrawSheetTexts(canvas, 2));
    EXPECT_NO_THROW(texts.DrawSheetTexts(canvas, 7)) << "a page the store does not have";
    drawn(canvas, QStringLiteral("IM"));
}

TEST_F(EhSheetTextPainterTest, APageForThePaperPrintsTextsMarksAndCrossAtThePrintPlaces)
{
    ShownDocument shown(10);
    CKqEditWindow& s = shown.store();
    ASSERT_TRUE(shown.document.SetSheetCount(1));
    s.SetFieldText(EhField::Box1A, QStringLiteral("IM"), 1);
    s.SetFieldText(EhField::Box2, QStringLiteral("Absender"), 1);
    s.SetFieldText(EhField::StampA1, QStringLiteral("Stempel"), 1);  // 0x0B: never printed
    s.SetFieldText(EhField::SheetBox2, QStringLiteral("Seite zwei"), 2);
    EhBlankFormInputs formInputs;
    formInputs.FormType = 0;
    formInputs.InputTaxDeductible = 1;
    // Input tax is on, so the first printed page also gets the cross.
    const EhBlankFormPainter form(formInputs);
    const EhSheetTextPainter texts(s, DefaultTextInputs(10, 0));
    const int l = 45, t = 15;  // Left_Margin_EH 15 + 30, 10 - Top_Margin_EH -5

    RecordingCanvas first;
    texts.DrawPage(first, form, 1, EhPageTarget::Print(PagePlacement({l, t})));
    // Printing onto pre-printed paper draws no form, so no fills are recorded.
    EXPECT_TRUE(first.callsOf(RecordedCall::FillRect).isEmpty()) << "no form on pre-printed paper";
    const MetricRect box2 = EhPrintRect(EhField::Box2, 1, PagePlacement({l, t}));
    // Left-aligned texts start 1 mm inside the box, which is moved 0.2 mm right.
    EXPECT_EQ(drawn(first, QStringLiteral("Absender")).rect,
              (MetricRect{box2.left + 2 + 10, box2.top, box2.right + 2, box2.bottom}));
    for (const RecordedCall& call : textsOf(first))
        EXPECT_NE(call.text, QStringLiteral("Stempel"));
    const QVector<RecordedCall> lines = first.callsOf(RecordedCall::DrawLine);
    ASSERT_EQ(lines.size(), 5) << "corner mark, tick and the two strokes of the cross";
    EXPECT_EQ(lines[0].from, (MetricPoint{160, -85})) << "the corner mark starts 11.5 mm right, 10 mm down";
    EXPECT_EQ(lines[3].from, (MetricPoint{l + 215, t - 1495}));
    EXPECT_EQ(lines[4].to, (MetricPoint{l + 215, t - 1525}));

    RecordingCanvas sheet;
    texts.DrawPage(sheet, form, 2, EhPageTarget::Print(PagePlacement({l, t})));
    const MetricRect box1 = EhPrintRect(EhField::Box1A, 1, PagePlacement({l, t}));
    // On a continuation sheet, box 1 keeps only the 1-mm inset, without the 0.2-mm shift used by
    // the sheet's own boxes.
    EXPECT_EQ(drawn(sheet, QStringLiteral("IM")).rect, (MetricRect{box1.left + 10, box1.top, box1.right, box1.bottom}))
        << "box 1 from the first sheet, without the text shift of the sheet's own boxes";
    EXPECT_EQ(drawn(sheet, QStringLiteral("Seite zwei")).rect.top,
              EhPrintRect(EhField::SheetBox2, 2, PagePlacement({l, t})).top);
    EXPECT_EQ(sheet.callsOf(RecordedCall::DrawLine).size(), 3) << "no input-tax cross on a continuation sheet";
}

TEST_F(EhSheetTextPainterTest, TextsArePlacedWhereThePageIsPrintedWithTheirFieldAndRow)
{
    ShownDocument shown(10);
    CKqEditWindow& s = shown.store();
    ASSERT_TRUE(shown.document.SetSheetCount(1));
    // Print fonts are created at 95 before any text is printed.
    s.CreatePrintFonts(95);
    s.SetFieldText(EhField::Box1A, QStringLiteral("IM"), 1);
    s.SetFieldText(EhField::OutsideField1, QStringLiteral("Nebenan"), 1);  // kept beside the paper
    s.SetFieldText(EhField::SheetBox2, QStringLiteral("Seite zwei"), 2);
    s.SetFieldText(EhField::SheetSumTotal, QStringLiteral("2.469,12"), 2);
    const EhSheetTextPainter texts(s, DefaultTextInputs(10, 0));
    const EhPageTarget target = EhPageTarget::Print(PagePlacement({30, 10}));

    RecordingCanvas sheet(MetricMapper::LogicalUnitsPerInch, true);
    texts.PrintPageTexts(sheet, 2, target);
    // Each placed entry carries the field, the row and the ink extent of what PrintPageTexts drew
    // for that text. OutsideField1 is not among them.
    const QVector<PlacedText> placed = texts.PlacePageTexts(2, target);
    const struct {
        int field;
        int row;
        const char* text;
    } expected[] = {
        {EhField::Box1A, 1, "IM"}, {EhField::SheetBox2, 2, "Seite zwei"}, {EhField::SheetSumTotal, 2, "2.469,12"}};
    ASSERT_EQ(placed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(placed[i].field, expected[i].field);
        EXPECT_EQ(placed[i].row, expected[i].row);
        EXPECT_EQ(placed[i].extent, PrintableAreaCheck::InkExtent({drawn(sheet, QString::fromUtf8(expected[i].text))}))
            << expected[i].text;
    }
    // The total lies at the foot of the sheet, lower than a printable area 271.6 mm high reaches.
    EXPECT_LT(placed[2].extent.bottom, -2716);

    const QVector<PlacedText> first = texts.PlacePageTexts(1, target);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].field, EhField::Box1A);
}

// A duty type of five characters keeps left of the line that closes its column of box 47, on
// screen at every zoom and on paper, in a smaller font where the box's own is too wide; a
// type of three characters and the other columns keep their font and place.
TEST_F(EhSheetTextPainterTest, FiveCharacterDutyTypesStayLeftOfTheirColumnsLine)
{
    using namespace EhField;
    const struct {
        int field;
        int row;
        const char* text;
        bool ownFont;
    } cases[] = {
        {Box47Cell(FirstBox47Cells, 0, 0), 1, "A00", true},
        {Box47Cell(FirstBox47Cells, 1, 0), 1, "12345", false},
        {Box47Cell(FirstBox47Cells, 2, 0), 1, "A0000", false},
        {Box47Cell(FirstBox47Cells, 2, 1), 1, "1.234,56", true},  // the basis beside it
        {Box47Cell(SheetBox47Block(1), 0, 0), 2, "B0000", false},
        {Box47Cell(SheetBox47Block(2), 6, 0), 2, "99999", false},
        {SheetSumCell(3, 0), 2, "E0000", false},
    };
    constexpr int printDpi = 600;
    // Each zoom builds a fresh document and prints at 600 dpi as well as drawing on screen.
    for (int zoom : {10, 13, 15, 20, 25}) {
        ShownDocument shown(zoom);
        CKqEditWindow& s = shown.store();
        ASSERT_TRUE(shown.document.SetSheetCount(1));
        s.CreatePrintFonts(95);
        for (const auto& c : cases)
            s.SetFieldText(c.field, QString::fromLatin1(c.text), c.row);
        const EhSheetTextPainter texts(s, DefaultTextInputs(zoom, 0));
        const EhBlankFormPainter form{EhBlankFormInputs{}};
        const PagePlacement placement({45, 15});
        for (int page : {1, 2}) {
            RecordingCanvas screen;
            page == 1 ? texts.DrawFirstSheetTexts(screen) : texts.DrawSheetTexts(screen, page);
            RecordingCanvas paper(printDpi, true);
            texts.DrawPage(paper, form, page, EhPageTarget::Print(placement));
            for (const auto& c : cases) {
                if (c.row != page)
                    continue;
                SCOPED_TRACE(std::string(c.text) + " at zoom " + std::to_string(zoom));
                const QString text = QString::fromLatin1(c.text);
                const RecordedCall onScreen = drawn(screen, text);
                ASSERT_EQ(onScreen.layout.lines.size(), 1);
                const TextLine& shownLine = onScreen.layout.lines.front();
                // The basis cell is excluded from the closing-line check; only its font and place
                // are compared.
                if (c.field != Box47Cell(FirstBox47Cells, 2, 1)) {
                    // The column's closing line lies 10 units right of the box at zoom 10 and is
                    // then scaled. For example, x2 = 500 at zoom 15 gives 510 * 15 / 10 = 765.
                    const int line = (EhScreenRect(c.field, page, 10).x2 + 10) * zoom / 10;
                    EXPECT_LE(shownLine.x + shownLine.width, line) << "on screen";
                    const int paperLine = EhPrintRect(c.field, page, placement).right + 10;
                    const RecordedCall onPaper = drawn(paper, text);
                    const TextLine& printedLine = onPaper.layout.lines.front();
                    EXPECT_LE(printedLine.x + printedLine.width, paperLine) << "on paper";
                }
                // ownFont is false only for the five-character duty types, which are drawn in a
                // smaller font on both screen and paper.
                EXPECT_EQ(onScreen.font == *s.ScreenFontFor(c.field, page), c.ownFont);
                EXPECT_EQ(drawn(paper, text).font == *s.PrintFontFor(c.field, page), c.ownFont);
                // Applying the alignment with offset 0 to the plain text rectangle must give
                // exactly the drawn rectangle, so shrinking the font never moves the box.
                MetricRect box = EhSheetTextPainter::TextRect(EhScreenRect(c.field, page, zoom));
                FieldTextOutput::PlaceForAlignment(s.GetAlignment(c.field, page), 0, box);
                EXPECT_EQ(onScreen.rect, box) << "the box itself does not move";
            }
        }
    }
}
