/*
 * Tests the Einheitspapier view against a fake environment, with the test standing in for the rest
 * of the program. It checks that a store smaller than the form raises nothing, and what happens
 * when the cursor leaves a box: stamps are mirrored, sheet numbers are copied into stamps, blank
 * lines close up and struck-out boxes are stepped over. It also covers numbering the goods items,
 * what the first update takes from the environment, the variant remembered for the next document,
 * Tab order with help ids, drawing for paper, names for screen readers, partial repaints, and
 * typed text kept inside its box at every zoom. Most tests share EinheitspapierActivationTest,
 * which shows a view of a new document. In that fixture typeInto selects a box and types, and a
 * following ActivateField makes the view handle leaving that box.
 */
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "forms/widgets/FieldEditWidgetLayout.h"
#include "platform/render/RecordingCanvas.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/forms/widgets/ShownView.h"
#include "tests/forms/widgets/ShownViewFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

namespace {

// The document and view are built by hand, not through the fixture, so the store can be defined
// before the view sees it. Pages 2 and 5 are visited although the store has a single continuation
// row. Repainting, moving between fields, the update command and activating stamp A6 or box 31
// must raise nothing on any page, and box 1 B keeps its text.
TEST(EinheitspapierViewAloneTest, AStoreSmallerThanTheFormNeverMakesTheViewRaise)
{
    TestEnvironment::resetRegistry();
    FakeFormsEnvironment environment;
    CEinheitspapierDoc document{environment};
    // A store with fewer boxes and columns than the form and a single continuation row.
    document.FieldStore().DefineFields(120, 60, true);
    document.FieldStore().SetFieldText(EhField::Box1B, QStringLiteral("IM"), 1);

    CEinheitspapierView view(environment);
    view.setDocument(&document);
    view.resize(900, 700);
    EXPECT_NO_THROW(view.OnInitialUpdate());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (int page : {1, 2, 5}) {
        view.CurrentPage = page;
        EXPECT_NO_THROW(view.viewport()->repaint()) << "page " << page;
        EXPECT_NO_THROW(view.OnCommand(Cmd::NextField));
        EXPECT_NO_THROW(view.OnCommand(Cmd::PreviousField));
        EXPECT_NO_THROW(view.OnCommand(Cmd::UpdateFields3And5And32));
        EXPECT_NO_THROW(view.ActivateField(EhField::StampA6, 1));
        EXPECT_NO_THROW(view.ActivateField(EhField::Box31, 1));
    }
    EXPECT_EQ(document.FieldStore().GetFieldText(EhField::Box1B, 1), "IM");
    view.setDocument(nullptr);
}

}  // namespace

namespace {

// A shown view of a new document of form 0737/0738, without the rest of the program: the
// test is its environment.
class EinheitspapierActivationTest : public ShownViewFixture<CEinheitspapierDoc, CEinheitspapierView> {
protected:
    // The cursor on a box with a text typed into it.
    void typeInto(int field, int row, const QString& text)
    {
        store().SelectField(field, row);
        typeOver(view->editWindow(), text);
    }
};

// Leaving stamp A (3) of the first sheet copies both its text and its flags into stamp A (3) of
// page 2. Leaving stamp A (1) copies nothing. The second leave also checks that the cursor lands
// on box 2 and that the help context becomes 402.
TEST_F(EinheitspapierActivationTest, LeavingStampBoxAMirrorsIntoTheFirstContinuationSheet)
{
    typeInto(EhField::StampA1 + 2, 1, QStringLiteral("Stempel"));  // stamp A (3)
    store().SetFieldFlags(EhField::StampA1 + 2, 1, 0x0113);
    view->ActivateField(EhField::Box2, 1);
    EXPECT_EQ(store().GetFieldText(EhField::SheetStampA1 + 2, 2), "Stempel");
    EXPECT_EQ(store().GetFieldFlags(EhField::SheetStampA1 + 2, 2), 0x0113);

    typeInto(EhField::StampA1, 1, QStringLiteral("Eins"));  // stamp A (1) is not mirrored
    view->ActivateField(EhField::Box2, 1);
    EXPECT_TRUE(store().GetFieldText(EhField::SheetStampA1, 2).isEmpty());
    EXPECT_EQ(store().GetCurrentField(), EhField::Box2);
    EXPECT_EQ(environment.HelpContextId, 402);
}

// With Stamp_C set, leaving the first sheet's number writes it into page 2's sheet number. It also
// goes into stamp A (3) of both the first sheet and page 2.
TEST_F(EinheitspapierActivationTest, TheNumberOfTheSheetGoesIntoTheStampsWhenStampsAreUsed)
{
    environment.set("Stamp_C", 1);
    typeInto(EhField::FirstSheetNumber, 1, QStringLiteral("4711"));
    view->ActivateField(EhField::Box2, 1);
    EXPECT_EQ(store().GetFieldText(EhField::SheetNumber, 2), "4711");
    EXPECT_EQ(store().GetFieldText(EhField::StampA1 + 2, 1), "4711") << "stamp A counts as used by default here";
    EXPECT_EQ(store().GetFieldText(EhField::SheetStampA1 + 2, 2), "4711");
}

// On leaving stamp A6, any run of empty lines shrinks to one. Three or four CR LF pairs between A
// and B become two, which leaves A, one empty line and B; a single line break stays as it is.
TEST_F(EinheitspapierActivationTest, BlankLinesInStampA6CloseUp)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"A\r\n\r\n\r\nB", "A\r\n\r\nB"},
        {"A\r\n\r\n\r\n\r\nB", "A\r\n\r\nB"},
        {"A\r\nB", "A\r\nB"},
    };
    for (const auto& c : cases) {
        typeInto(EhField::StampA6, 1, QString::fromLatin1(c.typed));
        view->ActivateField(EhField::Box2, 1);
        EXPECT_EQ(store().GetFieldText(EhField::StampA6, 1), QString::fromLatin1(c.stored));
    }
}

// Struck-out boxes are skipped in the direction of travel. With box 1 A struck out, activating it
// lands on the next box, 1 B.
TEST_F(EinheitspapierActivationTest, BoxesThatMayNotBeEditedAreSteppedOverInTheDirectionOfTravel)
{
    environment.FieldDef_EH1.setEntry(EhField::Box1A, 0, FieldDef::FieldStruckOut);
    typeInto(EhField::Box2, 1, QString());
    view->ActivateField(EhField::Box1A, 1);
    EXPECT_EQ(store().GetCurrentField(), EhField::Box1B) << "field 0 always forwards";

    // Backwards from box 2 (10) over box 2 (Nr.), the stamp box and box 1 C.
    environment.FieldDef_EH1.setEntry(EhField::Box2Number, 0, FieldDef::FieldStruckOut);
    typeInto(EhField::Box2, 1, QString());
    view->OnPreviousField();
    EXPECT_EQ(store().GetCurrentField(), EhField::Box1B);
    // Going forwards, box 2 (Nr.) is still struck out, so box 2 comes straight after box 1 B.
    view->OnNextField();
    EXPECT_EQ(store().GetCurrentField(), EhField::Box2);

    // Past the last field of the sheet: back to its start.
    view->ActivateField(EhField::FirstSheetFieldCount, 1);
    EXPECT_EQ(store().GetCurrentField(), EhField::Box1B);
}

// Worked numbers: the first sheet has 1 item and each continuation sheet has 3, so box 5 counts 1
// + 3 + 3 = 7 items and box 3 A (+1) holds 3 pages. Each continuation sheet gets its page number
// in box 3 A and the total in box 3 B. Item 1 of page 2 is item 2, and item 3 of page 3 is item 7.
TEST_F(EinheitspapierActivationTest, FillItemBoxesNumbersTheGoodsItemsOfEverySheet)
{
    ASSERT_TRUE(document->SetSheetCount(2));
    for (int page = 2; page <= 3; ++page)
        for (int item = 1; item <= 3; ++item)
            store().SetFieldText(EhField::SheetItemField(item, 0), QStringLiteral("Ware"), page);
    view->OnFillItemBoxes();
    auto text = [this](int field, int row) { return store().GetFieldText(field, row); };
    EXPECT_EQ(text(EhField::Box3A, 1), "1");
    EXPECT_EQ(text(EhField::Box3A + 1, 1), "3");
    EXPECT_EQ(text(EhField::Box32, 1), "1");
    EXPECT_EQ(text(EhField::Box5, 1), "7");
    EXPECT_EQ(text(EhField::SheetBox3A, 3), "3");
    EXPECT_EQ(text(EhField::SheetBox3B, 3), "3");
    EXPECT_EQ(text(EhField::SheetItemField(1, EhField::ItemOffset::Box32), 2), "2");
    EXPECT_EQ(text(EhField::SheetItemField(3, EhField::ItemOffset::Box32), 3), "7");
    EXPECT_TRUE(document->IsModified());

    // An empty item 2 on page 2 ends the numbering there.
    store().SetFieldText(EhField::SheetItemField(2, 0), QString(), 2);
    store().SetFieldText(EhField::SheetItemField(1, EhField::ItemOffset::Box32), QStringLiteral("alt"), 3);
    view->OnFillItemBoxes();
    EXPECT_EQ(text(EhField::Box5, 1), "2");
    EXPECT_EQ(text(EhField::SheetItemField(1, EhField::ItemOffset::Box32), 3), "alt");
}

}  // namespace

namespace {

// Each case restores the default FieldDef_EH1 and shows a fresh view. The variant comes from
// LastNewDocumentKind, and EH_ShowXX decides whether variant 0's entry for field 28 ends up struck
// out. The presets, with Feld2 enabled, write Firma1 into box 8. Kind 0 with EH_ShowXX 1 strikes
// the entry out, EH_ShowXX 0 leaves it 0, and kind 3 yields variant 3 with entry 0x0B.
TEST_F(EinheitspapierActivationTest, TheFirstUpdateTakesVariantMarksAndPresetsFromTheEnvironment)
{
    struct Case {
        int lastKind;
        int showXX;
        int variant;
        uint8_t box15B;  // field 28: struck out for 0737/0738 only by the marks
    };
    for (const Case c : {Case{0, 1, 0, FieldDef::FieldStruckOut}, Case{0, 0, 0, 0}, Case{3, 1, 3, 0x0B}}) {
        environment.FieldDef_EH1 = DefaultFieldDef_EH1;
        environment.LastNewDocumentKind = c.lastKind;
        environment.set("EH_ShowXX", c.showXX);
        environment.set("Feld2", EhFormRules::PresetEnabled);
        environment.set("Firma1", QStringLiteral("Spedition Nord"));
        show();
        EXPECT_EQ(document->FormType, c.variant);
        EXPECT_EQ(environment.FieldDef_EH1.entry(28, c.variant), c.box15B) << "variant " << c.variant;
        EXPECT_EQ(store().GetFieldText(EhField::Box8, 1), "Spedition Nord");
        EXPECT_EQ(view->blankForm().inputs().FormType, c.variant);
    }
}

// A saved document opened with the company presets on keeps the consignee it holds; an empty
// box 8 gets the company. Neither the presets nor the view's first drawing mark the document.
TEST_F(EinheitspapierActivationTest, TheFirstUpdateKeepsAStoredConsigneeAndMarksNothing)
{
    environment.set("Feld2", EhFormRules::PresetEnabled);
    environment.set("Firma1", QStringLiteral("Spedition Nord"));
    environment.set("ZollNummer1", QStringLiteral("DE123"));
    struct Case {
        QString box8, number;
        QString shownBox8, shownNumber;
    };
    const Case cases[] = {
        {"Käufer AG", "DE999", "Käufer AG", "DE999"},
        {"", "", "Spedition Nord", "DE123"},
    };
    const QString path = TestEnvironment::makeTempDir() + QStringLiteral("/gespeichert.aef");
    // Each case saves a new document of variant 0 holding the given box 8 and its number, reads
    // the file into a fresh document and shows a fresh view of it. The repaint makes the first
    // drawing happen before the modified flag is checked.
    for (const Case& c : cases) {
        newDocument();
        document->FormType = 0;
        store().SetFieldText(EhField::Box8, c.box8, 1);
        store().SetFieldText(EhField::Box8Number, c.number, 1);
        ASSERT_TRUE(document->OnSaveDocument(path));
        document = std::make_unique<CEinheitspapierDoc>(environment);
        ASSERT_TRUE(document->OnOpenDocument(path));

        view = std::make_unique<CEinheitspapierView>(environment);
        ASSERT_TRUE(ShowView(*view, *document));
        view->viewport()->repaint();
        EXPECT_EQ(store().GetFieldText(EhField::Box8, 1), c.shownBox8);
        EXPECT_EQ(store().GetFieldText(EhField::Box8Number, 1), c.shownNumber);
        EXPECT_FALSE(document->IsModified()) << c.box8.toStdString();
    }
}

// Activating the view copies its document's FormType into LastNewDocumentKind, which the first
// update reads to choose a new document's variant. The 99 shows that the value was really written.
TEST_F(EinheitspapierActivationTest, TheViewShownLastDecidesTheNextDocumentsVariant)
{
    document->FormType = 2;
    environment.LastNewDocumentKind = 99;
    view->OnActivateView(true, view.get(), nullptr);
    EXPECT_EQ(environment.LastNewDocumentKind, 2);
}

// Each case types T into the starting box and then runs the next-field or previous-field command.
// The box left keeps T, the help context follows the box reached, and the editor stays visible.
// From box 1 A, going backwards wraps round to the end of the sheet.
TEST_F(EinheitspapierActivationTest, TabAndShiftTabMoveTheEditorRoundTheSheet)
{
    struct Case {
        int from;
        int command;
        int lands;
        int helpId;
    };
    const Case cases[] = {
        {EhField::Box1B, Cmd::NextField, EhField::Box2Number, 402},
        {EhField::Box2Number, Cmd::PreviousField, EhField::Box1B, 401},
        // Round the cycle backwards: the nearest box before the last that may be edited.
        {EhField::Box1A, Cmd::PreviousField, EhField::BoxBFootLine1, 100},
    };
    for (const Case& c : cases) {
        typeInto(c.from, 1, QStringLiteral("T"));
        EXPECT_TRUE(view->OnCommand(c.command));
        EXPECT_EQ(store().GetCurrentField(), c.lands) << "from " << c.from;
        EXPECT_EQ(store().GetFieldText(c.from, 1), "T") << "the box left keeps its text";
        EXPECT_EQ(environment.HelpContextId, c.helpId) << "from " << c.from;
        EXPECT_FALSE(view->editWindow()->isHidden());
    }
}

// The screen drawing fills the grey around the sheet, while the print drawing, placed at 30, 10,
// fills nothing. Box 2's text must be drawn on paper exactly once.
TEST_F(EinheitspapierActivationTest, APageDrawnForThePaperHasNoFormButTheTextsAtTheirPrintPlaces)
{
    store().SetFieldText(EhField::Box2, QStringLiteral("Absender"), 1);
    RecordingCanvas screen;
    view->DrawPage(screen, 1);
    RecordingCanvas paper;
    view->DrawPage(paper, 1, EhPageTarget::Print(PagePlacement({30, 10})));
    EXPECT_FALSE(screen.callsOf(RecordedCall::FillRect).isEmpty()) << "the grey beside the paper";
    EXPECT_TRUE(paper.callsOf(RecordedCall::FillRect).isEmpty());
    int printed = 0;
    for (const RecordedCall& call : paper.callsOf(RecordedCall::DrawText))
        printed += call.text == QStringLiteral("Absender");
    EXPECT_EQ(printed, 1);
}

}  // namespace

// Selecting a box renames the editor. On row 1 the name is "Feld" with the box number and the
// sheet's caption. On row 2 it is the continuation sheet's label, such as "33-1 A" for box 33 A of
// item 1.
TEST_F(EinheitspapierActivationTest, TheEditorIsNamedAfterItsBoxForScreenReaders)
{
    struct Case {
        int field;
        int row;
        const char* name;
    };
    // The box's number as the field list gives it, and its caption as the sheet prints it.
    const Case cases[] = {
        {EhField::Box2, 1, "Feld 2, Versender/Ausführer"},
        {EhField::Box8Number, 1, "Feld 8 (Nr.), Empfänger"},
        {EhField::Box8, 1, "Feld 8, Empfänger"},
        {20, 1, "Feld 10, Letztes Herkunftsland"},
        {EhField::Box33A, 1, "Feld 33 A, Warennummer"},
        {EhField::Box44, 1, "Feld 44, Besondere Vermerke/Vorgelegte Unterlagen/Bescheinigungen u. Genehmigungen"},
        {EhField::Box11Name, 1, "Feld 12"},
        {EhField::StampA1, 1, "Stempel Feld A (1), BESTIMMUNGSZOLLSTELLE"},
        {EhField::Box1A, 1, "Feld 1 A"},
        {7, 2, "2 Zollnummer, Versender/Ausführer"},
        {13, 2, "33-1 A, Warennummer"},
    };
    for (const Case& c : cases) {
        store().SelectField(c.field, c.row);
        EXPECT_EQ(view->editWindow()->accessibleName(), QString::fromUtf8(c.name)) << c.field << "/" << c.row;
    }
}

// A window repaints only what was uncovered or scrolled in, and leaves out the texts of
// the sheet outside it; a text reaching into the part must still be drawn there, whole.
TEST_F(EinheitspapierActivationTest, APartRepaintedLooksAsInTheWholeView)
{
    typeInto(EhField::Box2, 1, QStringLiteral("Muster GmbH\r\nHauptstraße 1"));
    view->ActivateField(EhField::Box8, 1);
    QWidget* sheet = view->viewport();
    QImage whole(sheet->size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    sheet->render(&whole);
    constexpr int band = 7;
    std::vector<QRect> parts;
    for (int y = 0; y < sheet->height(); y += 2 * band + 1)
        parts.emplace_back(0, y, sheet->width(), band);
    for (int x = 0; x < sheet->width(); x += 4 * band + 3)
        parts.emplace_back(x, 0, band, sheet->height());
    for (const QRect& part : parts) {
        QImage repainted(sheet->size(), QImage::Format_RGB32);
        repainted.fill(Qt::black);
        sheet->render(&repainted, part.topLeft(), QRegion(part));
        EXPECT_EQ(repainted.copy(part), whole.copy(part))
            << "part at " << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
    }
}

// A new form shown at zoom 11, where the glyphs of the default font round wider than at
// zoom 10 or 13.
class EinheitspapierBoxLimitTest : public EinheitspapierActivationTest {
protected:
    // A ZoomFactor of 11 with an override of 100 gives zoom 11 whatever the screen's scaling. The
    // settings are written before show() so the view reads them as it starts.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        environment.writeProfileInt(QStringLiteral("EHForm_Defaults"), QStringLiteral("ZoomFactor"), 11);
        environment.writeProfileInt(QStringLiteral("Settings"), QStringLiteral("WinFormScaledFactorOv"), 100);
        show();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(view->zoom(), 11);
    }

    // Whether the editor's lines, laid out as the sheet lays them out at the view's zoom,
    // stay inside the box.
    bool shownInsideTheBox() const
    {
        // room is the width of the editor's placement in the layout's units, and any laid-out line
        // wider than room would run past the box.
        const FieldEditWidgetLayout& layout = view->editWindow()->textLayout();
        const int room = layout.placement().rect.right - layout.placement().rect.left;
        for (const TextLine& line : layout.lines().lines)
            if (line.width > room)
                return false;
        return true;
    }
};

// Sixteen 4s are typed into box 8 (Nr.), and the box must accept fewer. One zoom-out takes the
// view from 11 to ZoomMin, and the loop then steps up to ZoomMax (10 to 25 in the zoom tests). At
// every step the text and the box stay unchanged and every line must still fit.
TEST_F(EinheitspapierBoxLimitTest, TypedTextStaysInsideTheBoxAtEveryZoom)
{
    store().SelectField(EhField::Box8Number, 1);
    CKWBEditWindow_EHP* editor = view->editWindow();
    QTest::keyClicks(editor, QString(16, u'4'));
    const QString typed = editor->text();
    ASSERT_FALSE(typed.isEmpty());
    EXPECT_LT(typed.size(), 16);
    EXPECT_TRUE(shownInsideTheBox()) << "zoom 11";
    // Down to the smallest zoom, then up through every step to the largest.
    view->OnCommand(CKQScrollViewBase::IdZoomOut);
    for (int zoom = CKQScrollViewBase::ZoomMin; zoom <= CKQScrollViewBase::ZoomMax; ++zoom) {
        ASSERT_EQ(view->zoom(), zoom);
        ASSERT_EQ(store().GetCurrentField(), EhField::Box8Number);
        EXPECT_EQ(editor->text(), typed) << "zoom " << zoom;
        EXPECT_TRUE(shownInsideTheBox()) << "zoom " << zoom << ": " << typed.toStdString();
        view->OnCommand(CKQScrollViewBase::IdZoomIn);
    }
}
