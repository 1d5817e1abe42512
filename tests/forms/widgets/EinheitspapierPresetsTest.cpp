/*
 * Drives the F2 presets and the entry dialogs of a shown Einheitspapier view through scripted
 * dialogs that record each request and hand out queued replies. A test places the cursor with
 * stand, which also clears the modified flag, then issues a command, a field activation or a step,
 * and checks which dialog was asked for with which kind and texts, what was written back, whether
 * the document changed and where the cursor ended. Expected cursor positions come from the view's
 * own navigation, so the tests follow its step order instead of fixed numbers.
 */
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhEntryDialogs.h"
#include "forms/model/EhPresets.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/model/ScriptedEntryDialogs.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/forms/widgets/ShownViewFixture.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

using Dialog = EhEntryDialogs::Dialog;

// Builds an accepted reply with the answer texts and a third value; the box 44 test passes 1 there
// and expects InputTaxDeductible to become 1.
EhEntryDialogs::Reply ok(QStringList texts, int flag = 0)
{
    return {true, std::move(texts), flag};
}

// A shown view of a new Einheitspapier of form 0737/0738 with one continuation sheet.
class EinheitspapierPresetsTest : public ShownViewFixture<CEinheitspapierDoc, CEinheitspapierView> {
protected:
    void SetUp() override
    {
        // The scripted dialogs are attached before the view is shown, so the view uses them from
        // the start.
        TestEnvironment::resetRegistry();
        environment.EntryDialogs = &dialogs;
        show();
        // show() asserts inside a helper, and a failed assertion there does not stop SetUp by
        // itself.
        ASSERT_FALSE(HasFatalFailure());
        // Form type 0 is the 0737/0738 variant that all cases below assume.
        ASSERT_EQ(document->FormType, 0);
    }

    // The cursor on a box of a page without anything that entering it does.
    void stand(int field, int page)
    {
        // Sets the view's page and the store's selection directly, so no entry dialog or other
        // action of entering the box runs.
        view->CurrentPage = page;
        store().SelectField(field, page);
        // Clearing the flag here lets every later IsModified check reflect only what the command
        // under test did.
        document->SetModifiedFlag(false);
    }

    int stepTarget(int from, bool firstSheet) const
    {
        // Asks the view's navigation for the box a forward step reaches; firstSheet picks the
        // order of the first sheet or of a continuation sheet.
        return view->navigation().StepTarget(from, EhNavigation::Direction::Forward, firstSheet);
    }

    bool enabled(int field, int page)
    {
        stand(field, page);
        CommandUI ui;
        ui.id = Cmd::InsertPreset;
        // The view must report the F2 command as handled on every box; only the enabled state
        // varies.
        EXPECT_TRUE(view->OnUpdateCommand(ui));
        return ui.enabled;
    }

    // Records every dialog request and pops queued replies; with the queue empty a dialog ends as
    // cancelled, which the cancel passes rely on.
    ScriptedEntryDialogs dialogs;
};

// One F2 case: the box and page, the texts set before, the dialog and kind expected, the texts it
// gets, the answer given, the boxes written and the expected cursor.
struct PresetCase {
    int field;
    int page;
    std::map<int, QString> before;  // texts of boxes before F2
    Dialog dialog;
    int kind;
    QStringList passed;
    QStringList answer;
    std::map<int, QString> after;  // boxes written on OK
    int cursorFrom;  // the next-field step starts here (-1: ends on cursorOn)
    // Number of forward steps taken from cursorFrom or cursorOn to reach the expected cursor box.
    int steps;
    int cursorOn;
};

}  // namespace

// Runs every case twice: once cancelled, where nothing may change, and once accepted with the
// case's answer.
TEST_F(EinheitspapierPresetsTest, EachBoxOpensItsDialogWithItsTextsAndWritesTheAnswer)
{
    // Eight goods answers, written to fields 52 and 54 to 60 on the first sheet and to 11 and 13
    // to 19 on a continuation sheet.
    const QStringList goods = {"Schrauben", "7318", "15", "00", "00", "0", "DE", "09"};
    // Texts are stored with trailing spaces and line breaks cut: the answer "Firma\r\nOrt\r\n "
    // lands as "Firma\r\nOrt". For box 11 with kind 4 the country name is not written, so field 22
    // keeps "-"; the cases on fields 29 and 32 both write the code into 29 and the name into 32.
    const PresetCase cases[] = {
        // Box 1: field 2 is hidden in 0737/0738, so it goes in empty and keeps its text.
        {0,
         1,
         {{0, "IM"}, {1, "A"}, {2, "T1"}},
         Dialog::Box1Presets,
         0,
         {"IM", "A", ""},
         {"EX", "B", "T2"},
         {{0, "EX"}, {1, "B"}, {2, "T1"}},
         2,
         1,
         -1},
        {10,
         1,
         {{10, "alt"}},
         Dialog::Address,
         0,
         {"alt"},
         {"Firma\r\nOrt\r\n ", "DE1234"},
         {{10, "Firma\r\nOrt"}, {9, "DE1234"}},
         9,
         2,
         -1},
        {18, 1, {{18, "x"}}, Dialog::Address, 0, {"x"}, {"Empf", "DE9"}, {{18, "Empf"}, {17, "DE9"}}, 17, 2, -1},
        {21,
         1,
         {{21, "DE"}, {22, "-"}},
         Dialog::Country,
         4,
         {"DE", ""},
         {"FR", "Frankreich"},
         {{21, "FR"}, {22, "-"}},
         21,
         1,
         -1},
        {26,
         1,
         {{26, "Italia"}, {27, "I"}},
         Dialog::Country,
         3,
         {"I", "Italia"},
         {"IT", "Italien"},
         {{26, "Italien"}, {27, "IT"}},
         27,
         1,
         -1},
        {29,
         1,
         {{29, "AT"}},
         Dialog::Country,
         1,
         {"AT", ""},
         {"CH", "Schweiz"},
         {{32, "Schweiz"}, {29, "CH"}},
         29,
         1,
         -1},
        {32,
         1,
         {{29, "AT"}},
         Dialog::Country,
         1,
         {"AT", ""},
         {"CH", "Schweiz"},
         {{32, "Schweiz"}, {29, "CH"}},
         32,
         1,
         -1},
        {31, 1, {{31, "Pol"}}, Dialog::Country, 2, {"", "Pol"}, {"PL", "Polen"}, {{31, "Polen"}}, 31, 1, -1},
        {34, 1, {{34, "x"}}, Dialog::Country, 0, {"x", ""}, {"NL", "Niederlande"}, {{34, "NL"}}, 34, 1, -1},
        {39, 1, {}, Dialog::Country, 0, {"", ""}, {"BE", "Belgien"}, {{39, "BE"}}, 39, 1, -1},
        {59, 1, {{59, "C"}}, Dialog::Country, 2, {"C", ""}, {"CN", "China"}, {{59, "CN"}}, 59, 1, -1},
        {30, 1, {{30, "1"}}, Dialog::FederalState, 0, {"1"}, {"09"}, {{30, "09"}}, 30, 1, -1},
        {60, 1, {}, Dialog::FederalState, 0, {""}, {"05"}, {{60, "05"}}, 60, 1, -1},
        {35, 1, {{35, " 1x"}}, Dialog::Box19Presets, 0, {" 1x"}, {"0"}, {{35, "0"}}, 35, 1, -1},
        {36, 1, {{36, "fob"}}, Dialog::Box20Presets, 0, {"fob"}, {"FOB"}, {{36, "FOB"}}, 36, 1, -1},
        {40, 1, {{40, "E"}}, Dialog::Currency, 0, {"E"}, {"EUR"}, {{40, "EUR"}}, 40, 1, -1},
        {43,
         1,
         {{43, "1"}, {44, "2"}},
         Dialog::Box24Presets,
         0,
         {"1", "2"},
         {"3", "4"},
         {{43, "3"}, {44, "4"}},
         44,
         1,
         -1},
        {44, 1, {}, Dialog::Box24Presets, 0, {"", ""}, {"1", "1"}, {{43, "1"}, {44, "1"}}, 44, 1, -1},
        {45, 1, {{45, "3"}}, Dialog::Box25Presets, 0, {"3"}, {"2"}, {{45, "2"}}, 45, 1, -1},
        {46, 1, {}, Dialog::Box25Presets, 0, {""}, {"5"}, {{46, "5"}}, 46, 1, -1},
        {50, 1, {{50, "DE004"}}, Dialog::Box29Presets, 1, {"DE004"}, {"DE005"}, {{50, "DE005"}}, 50, 1, -1},
        {52,
         1,
         {},
         Dialog::Goods,
         0,
         {},
         goods,
         {{52, "Schrauben"}, {54, "7318"}, {55, "15"}, {56, "00"}, {57, "00"}, {58, "0"}, {59, "DE"}, {60, "09"}},
         60,
         1,
         -1},
        {62, 1, {{62, "100"}}, Dialog::Box36Presets, 0, {"100"}, {"300"}, {{62, "300"}}, 62, 1, -1},
        {96, 1, {}, Dialog::Box54Presets, 0, {}, {"Köln, 1.2.2021"}, {{96, "Köln, 1.2.2021"}}, 96, 1, -1},
        // Continuation sheet: box 2's customs number goes straight into field 7.
        {8,
         2,
         {{8, "a"}, {6, "stamp"}},
         Dialog::Address,
         0,
         {"a"},
         {"Adr ", "DE77"},
         {{8, "Adr"}, {7, "DE77"}, {6, "stamp"}},
         7,
         2,
         -1},
        {11,
         2,
         {},
         Dialog::Goods,
         0,
         {},
         goods,
         {{11, "Schrauben"}, {13, "7318"}, {14, "15"}, {15, "00"}, {16, "00"}, {17, "0"}, {18, "DE"}, {19, "09"}},
         -1,
         0,
         20},
        {53, 2, {}, Dialog::Goods, 0, {}, goods, {{53, "Schrauben"}, {61, "09"}}, -1, 0, 62},
        {18, 2, {{18, "X"}}, Dialog::Country, 2, {"X", ""}, {"US", "USA"}, {{18, "US"}}, 18, 1, -1},
        {40, 2, {}, Dialog::FederalState, 0, {""}, {"02"}, {{40, "02"}}, 40, 1, -1},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " page " << c.page);
        // Every case starts from exactly one continuation sheet, whatever the previous case left
        // behind.
        ASSERT_TRUE(document->SetSheetCount(1));
        for (int answer = 0; answer < 2; ++answer) {
            const bool accept = answer == 1;
            // Field 153 is the last of the first sheet, as the enabled test's range 0 to 153
            // shows.
            store().SelectField(153, 1);  // the editor away from the boxes set below
            for (const auto& [field, text] : c.before)
                store().SetFieldText(field, text, c.page);
            // Boxes the answer writes but the case does not preset are emptied, so a text left by
            // an earlier case or pass cannot pass for a written one.
            for (const auto& [field, text] : c.after)
                if (!c.before.count(field))
                    store().SetFieldText(field, QString(), c.page);
            stand(c.field, c.page);
            dialogs.requests.clear();
            // The cancel pass queues no reply, so the dialog ends as cancelled.
            if (accept)
                dialogs.replies.push_back(ok(c.answer));
            EXPECT_TRUE(view->OnCommand(Cmd::InsertPreset));
            // Exactly one dialog per F2, asked with the case's kind and with the box texts in the
            // case's order.
            ASSERT_EQ(dialogs.requests.size(), 1u);
            EXPECT_EQ(dialogs.requests[0].dialog, c.dialog);
            EXPECT_EQ(dialogs.requests[0].kind, c.kind);
            EXPECT_EQ(dialogs.requests[0].texts, c.passed);
            if (!accept) {
                // Cancel: nothing written, the cursor stays, the document as it was.
                for (const auto& [field, text] : c.after)
                    EXPECT_EQ(store().GetFieldText(field, c.page),
                              c.before.count(field) ? c.before.at(field) : QString())
                        << "box " << field;
                // Cancel leaves the cursor on the box F2 was pressed in.
                EXPECT_EQ(store().GetCurrentField(), c.field);
                EXPECT_FALSE(document->IsModified());
                continue;
            }
            for (const auto& [field, text] : c.after)
                EXPECT_EQ(store().GetFieldText(field, c.page), text) << "box " << field;
            EXPECT_TRUE(document->IsModified());
            // Example: the address case of field 10 has cursorFrom 9 and two steps, so the cursor
            // must stand on the box two forward steps after 9; the goods case of field 11 on page
            // 2 has cursorOn 20 and no steps, so it ends on 20.
            int expected = c.cursorOn >= 0 ? c.cursorOn : c.cursorFrom;
            for (int step = 0; step < c.steps; ++step)
                expected = stepTarget(expected, c.page == 1);
            EXPECT_EQ(store().GetCurrentField(), expected);
            // The cursor never leaves the page the case works on.
            EXPECT_EQ(store().GetCurrentRow(), c.page);
        }
    }
}

TEST_F(EinheitspapierPresetsTest, Box11WritesTheCountryNameOnlyWhenTheSettingAsks)
{
    // With Field11bPrint set to 1 the country name goes into field 22 as well, and the cursor
    // moves on from 22 instead of from 21 as in the table case.
    environment.settings.insert("Settings\\Field11bPrint", 1);
    stand(21, 1);
    dialogs.replies.push_back(ok({"FR", "Frankreich"}));
    view->OnInsertPreset();
    EXPECT_EQ(store().GetFieldText(21, 1), "FR");
    EXPECT_EQ(store().GetFieldText(22, 1), "Frankreich");
    EXPECT_EQ(store().GetCurrentField(), stepTarget(22, true));
}

TEST_F(EinheitspapierPresetsTest, SheetBox2SkipsACustomsNumberFieldThatMayNotBeEdited)
{
    // Field 7 of the continuation sheet struck out: its old customs number stays, and the cursor
    // steps from 8, where the table case steps twice from 7.
    environment.FieldDef_EH2.setEntry(7, 0, FieldDef::FieldStruckOut);
    store().SetFieldText(7, "alt", 2);
    store().SetFieldText(6, "Stempel", 2);
    stand(8, 2);
    dialogs.replies.push_back(ok({"Adresse", "DE77"}));
    view->OnInsertPreset();
    EXPECT_EQ(store().GetFieldText(8, 2), "Adresse");
    EXPECT_EQ(store().GetFieldText(7, 2), "alt");
    EXPECT_EQ(store().GetFieldText(6, 2), "Stempel");
    EXPECT_EQ(store().GetCurrentField(), stepTarget(8, false));
}

TEST_F(EinheitspapierPresetsTest, HelpBoxesOpenTheirPageAndLeaveTheDocumentAlone)
{
    // Each of these boxes on either sheet asks for the same help topic instead of a dialog.
    for (const auto& [field, page] :
         {std::pair{63, 1}, {64, 1}, {22, 2}, {23, 2}, {43, 2}, {44, 2}, {64, 2}, {65, 2}}) {
        stand(field, page);
        dialogs.helpTopics.clear();
        view->OnInsertPreset();
        EXPECT_EQ(dialogs.helpTopics, std::vector<int>{505}) << field;
        EXPECT_FALSE(document->IsModified()) << field;
        EXPECT_EQ(store().GetCurrentField(), field);
    }
    // None of the help boxes asked for an entry dialog.
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(EinheitspapierPresetsTest, DateQuestionWritesTodayOnYesOnly)
{
    MessageBoxScript messages;
    // Each date box is asked twice, No then Yes; only Yes replaces "alt" with today's date text
    // and marks the document changed.
    for (const auto& [field, page] : {std::pair{6, 1}, {83, 1}, {4, 2}}) {
        for (const int answer : {int(MessageBox::IdNo), int(MessageBox::IdYes)}) {
            store().SetFieldText(field, "alt", page);
            stand(field, page);
            messages.answers.push_back(answer);
            view->OnInsertPreset();
            const bool yes = answer == MessageBox::IdYes;
            EXPECT_EQ(store().GetFieldText(field, page), yes ? EhPresets::DateText(QDate::currentDate()) : "alt");
            EXPECT_EQ(document->IsModified(), yes);
        }
    }
    // Three boxes times two answers make six questions.
    ASSERT_EQ(messages.shown.size(), 6u);
    EXPECT_EQ(messages.shown[0].text, "Soll das aktuelle Datum eingefügt werden?");
}

TEST_F(EinheitspapierPresetsTest, TheCommandIsEnabledExactlyOnTheBoxesWithAPreset)
{
    // Besides the presets, the boxes with an input dialog (box 44, box 47; the stamps are
    // struck out here): F2 opens it there.
    const std::set<int> firstSheet = {0,  1,  2,  6,  10, 18, 21, 26, 27, 29, 30, 31, 32, 34, 35, 36, 39,
                                      40, 43, 44, 45, 46, 50, 52, 59, 60, 62, 63, 64, 69, 73, 83, 96};
    const std::set<int> sheet = {4, 8, 11, 18, 19, 22, 23, 32, 39, 40, 43, 44, 53, 60, 61, 64, 65, 74, 75, 76, 77};
    // Every field of the first sheet (0 to 153) and of a continuation sheet (0 to 213) is checked,
    // so a box enabled without a preset fails too.
    for (int field = 0; field < 154; ++field)
        EXPECT_EQ(enabled(field, 1), firstSheet.count(field) == 1) << field;
    for (int field = 0; field < 214; ++field)
        EXPECT_EQ(enabled(field, 2), sheet.count(field) == 1) << field;
    // A box whose dialog the program lacks has no preset.
    dialogs.missing.insert(Dialog::Currency);
    EXPECT_FALSE(enabled(40, 1));
}

TEST_F(EinheitspapierPresetsTest, Box44ContinuesForwardsEvenWhenBox42MayNotBeEdited)
{
    // Field 70 struck out on the first sheet; with field 71 struck out as well, the cursor lands
    // on 72.
    environment.FieldDef_EH1.setEntry(70, 0, FieldDef::FieldStruckOut);
    store().SetFieldText(69, "alt", 1);
    for (const bool accept : {false, true}) {
        stand(68, 1);
        dialogs.requests.clear();
        if (accept)
            dialogs.replies.push_back(ok({"neu"}, 1));
        // Activating field 69 from 68 opens the box 44 dialog once, with the box's current text.
        view->ActivateField(69, 1);
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].dialog, Dialog::Box44);
        EXPECT_EQ(dialogs.requests[0].texts, QStringList{accept ? "alt" : "alt"});
        EXPECT_EQ(document->IsModified(), accept) << "Cancel leaves the document unchanged";
        EXPECT_EQ(store().GetCurrentField(), 72);  // 71 is struck out in 0737/0738 too
        EXPECT_EQ(store().GetFieldText(69, 1), accept ? "neu" : "alt");
        // The reply's third value becomes InputTaxDeductible only on OK; Cancel leaves it 0.
        EXPECT_EQ(document->InputTaxDeductible, accept ? 1 : 0);
        EXPECT_TRUE(view->editWindow()->isVisible());
    }
}

// The box 44 and stamp dialogs measure what they would store against the box on the paper, at
// the print font size of the moment, as the editor measures what is typed.
TEST_F(EinheitspapierPresetsTest, Box44AndStampDialogsMeasureTheirTextsOnThePaper)
{
    const QString first = QStringLiteral("Vorgelegte Unterlagen: Handelsrechnung Nr. 4711 vom 12.11.2026, "
                                         "Ursprungszeugnis Form A, Packliste Nr. 08150");
    // The results below rest on this line being 108 characters long.
    ASSERT_EQ(first.size(), 108);
    const QString text = QStringLiteral("\r\n") + first + QStringLiteral("\r\nGenehmigung 3301\r\nLizenz 17\r\n");
    const QString section = QStringLiteral("EHForm_Defaults");
    const QString factor = QStringLiteral("PrinterFontFactor");
    int measured = 0;
    // The check the dialog receives reads PrinterFontFactor each time it runs, so changing the
    // profile value between calls changes the outcome: the text fits at 95 % but not at 110 % or
    // 120 %.
    dialogs.measure = [&](const EhEntryDialogs::PaperCheck& fits) {
        ++measured;
        ASSERT_TRUE(fits);
        for (const auto& [percent, fitting] : {std::pair{95, true}, std::pair{110, false}, std::pair{120, false}}) {
            environment.writeProfileInt(section, factor, percent);
            EXPECT_EQ(fits(text), fitting) << percent;
        }
        // Four lines of the clerk's below the check box's fit at the default size only.
        EXPECT_FALSE(fits(QStringLiteral("\r\nA\r\nB\r\nC\r\nD")));
        environment.writeProfileInt(section, factor, 95);
        EXPECT_TRUE(fits(QStringLiteral("\r\nA\r\nB\r\nC\r\nD")));
    };
    stand(68, 1);
    view->ActivateField(69, 1);
    // One measurement per dialog: after box 44 the count is 1, after the stamp 2, after the two F2
    // presses 4.
    EXPECT_EQ(measured, 1);

    // Stamp A (2): centred and bold, in the small font of three lines.
    environment.set("Stamp_A", 1);
    // Definition entry 0 instead of FieldStruckOut lets field 4, the stamp box, be entered.
    environment.FieldDef_EH1.setEntry(4, 0, 0);
    dialogs.measure = [&](const EhEntryDialogs::PaperCheck& fits) {
        ++measured;
        ASSERT_TRUE(fits);
        environment.writeProfileInt(section, factor, 95);
        EXPECT_TRUE(fits(QStringLiteral("ZOLLAMT\r\nHamburg\r\n12.3.2021\r\n")));
        EXPECT_FALSE(
            fits(QStringLiteral("Hauptzollamt Hamburg-Hafen, Zollamt Waltershof, Abfertigungsstelle Container-Terminal "
                                "Burchardkai am Kaiser-Wilhelm-Hafen\r\nB")));
    };
    stand(3, 1);
    view->ActivateField(4, 1);
    EXPECT_EQ(measured, 2);

    // F2 in box 8: the address dialog measures box 8; the goods dialog box 31.
    dialogs.measure = [&](const EhEntryDialogs::PaperCheck& fits) {
        ++measured;
        ASSERT_TRUE(fits);
        EXPECT_TRUE(fits(QStringLiteral("Müller GmbH\r\nHafenstraße 1\r\n20457 Hamburg")));
        EXPECT_FALSE(fits(QStringLiteral("Müller GmbH\r\nHafenstraße 1\r\n20457 Hamburg\r\n").repeated(4)));
    };
    // One F2 in each box, each expected to measure once.
    for (const int field : {18, 52}) {  // box 8, box 31
        stand(field, 1);
        view->OnCommand(Cmd::InsertPreset);
    }
    EXPECT_EQ(measured, 4);
}

TEST_F(EinheitspapierPresetsTest, Box44OfForm0777IsEditedInPlace)
{
    // Form variant 2 edits box 44 in place: no dialog is asked for and the cursor stays on 69.
    view->OnFormVariant(2);
    stand(68, 1);
    view->ActivateField(69, 1);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(store().GetCurrentField(), 69);
}

TEST_F(EinheitspapierPresetsTest, Box47PassesItsDutyLinesAndWritesThemAndTheSumBack)
{
    ASSERT_TRUE(document->SetSheetCount(1));
    struct Case {
        int field, page, firstCell, cells;
        Dialog dialog;
    };
    // Each case passes cells texts and takes back one more: for field 73 cells 115 to 149 go in,
    // and the answers n0 to n35 land in 115 to 150.
    for (const Case c : {Case{73, 1, 115, 35, Dialog::Box47}, Case{74, 2, 78, 35, Dialog::Box47},
                         Case{77, 2, 186, 21, Dialog::Box47Sum}}) {
        SCOPED_TRACE(c.field);
        for (int i = 0; i < c.cells; ++i)
            store().SetFieldText(c.firstCell + i, QString::number(i), c.page);
        QStringList answer;
        for (int i = 0; i <= c.cells; ++i)
            answer << QStringLiteral("n%1").arg(i);
        // Entering from the box before runs the field's dialog as a forward step would.
        stand(c.field - 1, c.page);
        dialogs.requests.clear();
        dialogs.replies.push_back(ok(answer));
        view->ActivateField(c.field, c.page);
        ASSERT_GE(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].dialog, c.dialog);
        ASSERT_EQ(dialogs.requests[0].texts.size(), c.cells);
        // The fourth cell's text "3" shows the texts reach the dialog in cell order.
        EXPECT_EQ(dialogs.requests[0].texts[3], "3");
        for (int i = 0; i <= c.cells; ++i)
            EXPECT_EQ(store().GetFieldText(c.firstCell + i, c.page), answer[i]);
        EXPECT_TRUE(document->IsModified());
        // After OK the cursor has moved on from the dialog's box.
        EXPECT_NE(store().GetCurrentField(), c.field);
    }
}

TEST_F(EinheitspapierPresetsTest, StampInputSetsFontCentreAndBoldAndCopiesIntoTheFirstContinuationSheet)
{
    ASSERT_TRUE(document->SetSheetCount(1));
    environment.set("Stamp_A", 1);
    environment.FieldDef_EH1.setEntry(4, 0, 0);
    struct Case {
        QString answer;
        int font;
    };
    for (const Case& c : {Case{"eins\r\nzwei  \r\n", 65}, Case{"a\r\nb\r\nc", 66}, Case{"einzeilig", 0}}) {
        stand(3, 1);
        dialogs.replies.push_back(ok({c.answer}));
        view->ActivateField(4, 1);
        const QString stored = EhFormRules::TrimmedEnd(c.answer);
        EXPECT_EQ(store().GetFieldText(4, 1), stored);
        // The stamp text is copied into field 2 of the first continuation sheet as well, with the
        // same font and bold.
        EXPECT_EQ(store().GetFieldText(2, 2), stored);
        for (const auto& [field, row] : {std::pair{4, 1}, {2, 2}}) {
            EXPECT_EQ(store().GetFontIndex(field, row), c.font) << c.answer.toStdString();
            EXPECT_TRUE(store().IsBoldAt(field, row));
        }
        EXPECT_TRUE(document->IsModified());
        EXPECT_NE(store().GetCurrentField(), 4);
    }
}

TEST_F(EinheitspapierPresetsTest, NumberingWhenLeavingANumberedBoxIsNotUndoneByItsTypedText)
{
    store().SetFieldText(11, "Ware", 2);  // goods item 1 of the continuation sheet
    stand(11, 1);
    // The typed "9" is not committed; leaving the box numbers it "1", so the typed text must not
    // overwrite the numbering.
    store().SetCurrentText("9");  // typed into box 3 A, not committed
    view->ActivateField(14, 1);
    EXPECT_EQ(store().GetFieldText(11, 1), "1");
    EXPECT_EQ(store().GetFieldText(12, 1), "2");
    EXPECT_EQ(store().GetFieldText(14, 1), "2");
    EXPECT_EQ(store().GetCurrentField(), 14);
}

TEST_F(EinheitspapierPresetsTest, TabAndShiftTabOpenOneInputDialogAndGoOnInTheirDirection)
{
    ASSERT_TRUE(document->SetSheetCount(1));
    // The stamp boxes are made enterable so their text dialogs take part in the steps.
    environment.useStamps();
    using enum EhNavigation::Direction;
    struct Case {
        int field, page;
        EhNavigation::Direction direction;
        int from;  // the box the Tab or Shift+Tab step starts on
        Dialog dialog;
        int ends;  // where the cursor stands afterwards
    };
    // Each case steps into a box with an input dialog from its neighbour; cancelled or accepted,
    // the cursor goes on one box further in the same direction, and on a continuation sheet it
    // wraps between 77 and 1.
    const Case cases[] = {
        {4, 1, Forward, 3, Dialog::StampText, 5},
        {4, 1, Backward, 5, Dialog::StampText, 3},
        {7, 1, Forward, 6, Dialog::StampText, 8},
        {7, 1, Backward, 8, Dialog::StampText, 6},
        {69, 1, Forward, 68, Dialog::Box44, 70},  // box 44 goes on at box 42
        {69, 1, Backward, 70, Dialog::Box44, 68},
        {73, 1, Forward, 72, Dialog::Box47, 74},
        {73, 1, Backward, 74, Dialog::Box47, 72},
        {81, 1, Forward, 80, Dialog::StampText, 82},
        {81, 1, Backward, 82, Dialog::StampText, 80},
        {84, 1, Forward, 83, Dialog::StampText, 85},
        {84, 1, Backward, 85, Dialog::StampText, 83},
        {2, 2, Forward, 1, Dialog::StampText, 3},
        {2, 2, Backward, 3, Dialog::StampText, 1},
        {5, 2, Forward, 4, Dialog::StampText, 6},
        {5, 2, Backward, 6, Dialog::StampText, 4},
        // The box 47 fields follow one another: each step opens the one it enters.
        {74, 2, Forward, 73, Dialog::Box47, 75},
        {74, 2, Backward, 75, Dialog::Box47, 73},
        {75, 2, Forward, 74, Dialog::Box47, 76},
        {75, 2, Backward, 76, Dialog::Box47, 74},
        {76, 2, Forward, 75, Dialog::Box47, 77},
        {76, 2, Backward, 77, Dialog::Box47, 75},
        {77, 2, Forward, 76, Dialog::Box47Sum, 1},  // round to the sheet's first box
        {77, 2, Backward, 1, Dialog::Box47Sum, 76},  // from the first box back round the sheet
    };
    for (const Case& c : cases) {
        for (const bool accept : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.field << " page " << c.page << (c.direction == Forward ? " Tab" : " Shift+Tab")
                         << (accept ? " OK" : " Cancel"));
            stand(c.from, c.page);
            dialogs.requests.clear();
            if (accept)
                dialogs.replies.push_back(ok({"Text"}));
            // Tab and Shift+Tab are driven through the view's next and previous field handlers.
            if (c.direction == Forward)
                view->OnNextField();
            else
                view->OnPreviousField();
            ASSERT_EQ(dialogs.requests.size(), 1u);
            EXPECT_EQ(dialogs.requests[0].dialog, c.dialog);
            EXPECT_EQ(store().GetCurrentField(), c.ends);
            EXPECT_EQ(store().GetCurrentRow(), c.page);
            // The editor stays shown after the dialog closes.
            EXPECT_TRUE(view->editWindow()->isVisible());
        }
    }
}

TEST_F(EinheitspapierPresetsTest, ReturnClickAndF2OpenTheInputDialogOfTheBox)
{
    ASSERT_TRUE(document->SetSheetCount(1));
    struct Case {
        int field, page;
        Dialog dialog;
        int ends;
    };
    const Case cases[] = {
        {69, 1, Dialog::Box44, 70},
        {73, 1, Dialog::Box47, 74},
        {75, 2, Dialog::Box47, 76},
        {77, 2, Dialog::Box47Sum, 7},
    };
    enum Way { Return, Click, F2 };
    for (const Case& c : cases) {
        for (const Way way : {Return, Click, F2}) {
            SCOPED_TRACE(testing::Message() << c.field << " way " << int(way));
            // Reached by the step after another box's dialog, which opens none.
            stand(c.field - 1, c.page);
            // Stepping in after another dialog lands on the box without opening its dialog, so the
            // way tried below is the only one that opens it.
            view->StepAfterEntryDialog(EhNavigation::Direction::Forward);
            ASSERT_EQ(store().GetCurrentField(), c.field);
            dialogs.requests.clear();
            CKWBEditWindow_EHP* editor = view->editWindow();
            // Return, a click into the editor and F2 each open the dialog once; with no reply
            // queued it is cancelled, the box stays empty and the cursor moves on, from 77 on a
            // continuation sheet to 7.
            switch (way) {
            case Return: QTest::keyClick(editor, Qt::Key_Return); break;
            case Click: QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rect().center()); break;
            case F2: view->OnCommand(Cmd::InsertPreset); break;
            }
            ASSERT_EQ(dialogs.requests.size(), 1u);
            EXPECT_EQ(dialogs.requests[0].dialog, c.dialog);
            EXPECT_EQ(store().GetCurrentField(), c.ends);
            EXPECT_EQ(store().GetFieldText(c.field, c.page), QString());
        }
    }
    // In a box without one (the goods description) Return starts a new line and a click
    // places the caret.
    stand(51, 1);
    view->StepAfterEntryDialog(EhNavigation::Direction::Forward);
    ASSERT_EQ(store().GetCurrentField(), 52);
    dialogs.requests.clear();
    QTest::mouseClick(view->editWindow(), Qt::LeftButton, {}, view->editWindow()->rect().center());
    QTest::keyClicks(view->editWindow(), "a");
    QTest::keyClick(view->editWindow(), Qt::Key_Return);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(store().GetCurrentField(), 52);
    // A line break in the editor shows Return went into the text instead of opening a dialog.
    EXPECT_TRUE(view->editWindow()->toPlainText().contains(QLatin1Char('\n')));
}

TEST_F(EinheitspapierPresetsTest, StruckOutBoxesAreSteppedOverWithoutTheirInputDialog)
{
    ASSERT_TRUE(document->SetSheetCount(1));
    // Only stamp A in use: stamp C keeps its struck-out definitions, and so does stamp A of
    // the continuation sheet here.
    environment.set("Stamp_A", 1);
    // Fields 3 to 8 of the first sheet get entry 0, un-striking them; stamp C's fields keep their
    // struck-out definitions.
    for (int field = 3; field <= 8; ++field)
        environment.FieldDef_EH1.setEntry(field, 0, 0);
    // Items 1 and the sum of box 47 on the continuation sheet are struck out.
    environment.FieldDef_EH2.setEntry(74, 0, FieldDef::FieldStruckOut);
    environment.FieldDef_EH2.setEntry(77, 0, FieldDef::FieldStruckOut);
    using enum EhNavigation::Direction;
    struct Case {
        int from, page;
        EhNavigation::Direction direction;
        std::vector<Dialog> opened;
        int ends;
    };
    // Each step opens only the dialogs of boxes it enters: struck-out boxes are passed silently,
    // so forward from 73 only item 2's dialog opens.
    const Case cases[] = {
        {75, 1, Forward, {}, 96},  // past stamp C
        {96, 1, Backward, {}, 75},
        {73, 2, Forward, {Dialog::Box47}, 76},  // item 1 passed, item 2 entered
        {76, 2, Forward, {}, 7},  // the sum and stamp A passed
        {7, 2, Backward, {Dialog::Box47}, 75},  // item 3 entered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " page " << c.page);
        stand(c.from, c.page);
        dialogs.requests.clear();
        if (c.direction == Forward)
            view->OnNextField();
        else
            view->OnPreviousField();
        // Collects the dialogs opened in order, so both the number and the sequence are compared.
        std::vector<Dialog> opened;
        for (const auto& request : dialogs.requests)
            opened.push_back(request.dialog);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(store().GetCurrentField(), c.ends);
    }
}
