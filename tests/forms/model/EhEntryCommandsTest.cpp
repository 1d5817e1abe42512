/*
 * Tests EhEntryCommands, the entry dialogs and F2 presets of the Einheitspapier, on a real
 * CEinheitspapierDoc with a fake editor, a fake environment and scripted dialogs. RecordingView
 * stands in for the screen: it logs each activation, Tab step and editor show or hide as text, and
 * an activation also selects the field in the store. Each case calls stand to put the cursor on a
 * box and clear the modified flag, requests and moves. It queues an OK reply only when it wants
 * one, runs a command and compares the dialog asked for, the texts passed and written back, the
 * modified flag and the recorded moves.
 */
#include "forms/model/EhEntryCommands.h"

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhEntryView.h"
#include "forms/model/EhFormRules.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/model/ScriptedEntryDialogs.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Dialog = EhEntryDialogs::Dialog;
using enum EhNavigation::Direction;

// The view as the commands see it: a sheet on screen and a record of every move asked for.
// Putting the cursor on a field selects it in the store; the steps only say where they start.
class RecordingView : public EhEntryView {
public:
    // Holds a reference to the store, which must outlive the view.
    explicit RecordingView(CKqEditWindow& store) : m_store(store) {}

    int shownPage() const override { return page; }
    void activateField(int field, int row) override
    {
        moves << QStringLiteral("activate %1/%2").arg(field).arg(row);
        m_store.SelectField(field, row);
    }
    void activateFieldForward(int field, int row) override
    {
        moves << QStringLiteral("forward %1/%2").arg(field).arg(row);
        m_store.SelectField(field, row);
    }
    // Logs the field the cursor stands on, so "Tab from 9" names where a step starts, not where it
    // ends.
    void nextField() override { moves << QStringLiteral("Tab from %1").arg(m_store.GetCurrentField()); }
    void stepAfterEntryDialog(EhNavigation::Direction direction) override
    {
        moves << QStringLiteral("on %1 from %2")
                     .arg(direction == Forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"))
                     .arg(m_store.GetCurrentField());
    }
    void setEditorShown(bool shown) override { moves << (shown ? QStringLiteral("show") : QStringLiteral("hide")); }
    // Redraws are only counted; the box 47 test expects at least one after OK and none after
    // Cancel.
    void redraw() override { ++redraws; }

    int page = 1;
    QStringList moves;
    int redraws = 0;

private:
    CKqEditWindow& m_store;
};

// An accepted reply with the given texts; flag carries the box 44 input tax answer and defaults to
// 0.
EhEntryDialogs::Reply ok(QStringList texts, int flag = 0)
{
    return {true, std::move(texts), flag};
}

// A new Einheitspapier of form 0737/0738 with one continuation sheet and an editor in which
// the clerk types, without a view: the commands run on the document, the environment and a
// recording view.
class EhEntryCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        ASSERT_TRUE(document.OnNewDocument());
        // Form type 0 is the 0737/0738 form the fixture describes; one test switches to 2 for form
        // 0777.
        document.FormType = 0;
        ASSERT_TRUE(document.SetSheetCount(1));
        ASSERT_TRUE(store().CreateFieldEdit(&editor, 120, &document, 0));
        // Some cases later set EntryDialogs to null to run the commands with no dialogs at all.
        environment.EntryDialogs = &dialogs;
    }

    CKqEditWindow& store() { return document.FieldStore(); }

    // The cursor on a box of a page, nothing typed, the document unmodified and nothing
    // recorded yet.
    void stand(int field, int page)
    {
        view.page = page;
        store().SelectField(field, page);
        document.SetModifiedFlag(false);
        dialogs.requests.clear();
        view.moves.clear();
        view.redraws = 0;
    }

    // A fresh command object per call, so no state carries over between commands apart from the
    // document, environment and view.
    EhEntryCommands commands() { return EhEntryCommands(&document, environment, view); }

    CEinheitspapierDoc document{noSettings()};
    FakeFieldEditor editor;
    FakeFormsEnvironment environment;
    ScriptedEntryDialogs dialogs;
    // Declared after document, which is constructed first, so FieldStore() exists when the view
    // binds to it.
    RecordingView view{document.FieldStore()};
};

// The label doubles as a text unique to each round, so an OK reply always changes the box.
QString traceOf(int field, int page, EhNavigation::Direction direction, bool accept)
{
    return QStringLiteral("field %1 page %2 %3 %4")
        .arg(field)
        .arg(page)
        .arg(direction == Forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"))
        .arg(accept ? QStringLiteral("OK") : QStringLiteral("Cancel"));
}

}  // namespace

TEST_F(EhEntryCommandsTest, EachEntryBoxOpensOneDialogAndGoesOnInTheDirectionOfTravel)
{
    environment.useStamps();
    struct Case {
        int field, page;
        Dialog dialog;
        bool hidesEditor;
    };
    // hidesEditor marks the box 44 and 47 dialogs, around which the editor is hidden and shown
    // again; stamp dialogs leave it.
    const Case cases[] = {
        {4, 1, Dialog::StampText, false},  {7, 1, Dialog::StampText, false}, {81, 1, Dialog::StampText, false},
        {84, 1, Dialog::StampText, false}, {69, 1, Dialog::Box44, true},     {73, 1, Dialog::Box47, true},
        {2, 2, Dialog::StampText, false},  {5, 2, Dialog::StampText, false}, {74, 2, Dialog::Box47, true},
        {75, 2, Dialog::Box47, true},      {76, 2, Dialog::Box47, true},     {77, 2, Dialog::Box47Sum, true},
    };
    for (const Case& c : cases) {
        for (const EhNavigation::Direction direction : {Forward, Backward}) {
            for (const bool accept : {false, true}) {
                SCOPED_TRACE(traceOf(c.field, c.page, direction, accept).toStdString());
                stand(c.field, c.page);
                // A text of its own each time: OK changes the box, which marks the document.
                if (accept)
                    dialogs.replies.push_back(ok({traceOf(c.field, c.page, direction, accept)}));
                // runEntryAction returns true when the box has an entry dialog, whether it is
                // accepted or cancelled.
                EXPECT_TRUE(commands().runEntryAction(c.field, c.page, direction));

                ASSERT_EQ(dialogs.requests.size(), 1u);
                EXPECT_EQ(dialogs.requests[0].dialog, c.dialog);
                QStringList moves;
                if (c.hidesEditor)
                    moves << "hide"
                          << "show";
                // Box 44 goes on at box 42 when the clerk moves forwards.
                if (c.dialog == Dialog::Box44 && direction == Forward)
                    moves << "forward 70/1";
                else
                    moves << QStringLiteral("on %1 from %2")
                                 .arg(direction == Forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"))
                                 .arg(c.field);
                EXPECT_EQ(view.moves, moves);
                // Cancel leaves the document unmodified; OK with a new text marks it.
                EXPECT_EQ(document.IsModified(), accept);
            }
        }
    }
}

TEST_F(EhEntryCommandsTest, Box47PassesItsDutyLinesAndWritesThemAndTheSumBackOnOk)
{
    struct Case {
        // cells counts the texts passed to the dialog; the cell after them, firstCell + cells,
        // holds the sum. For box 73 cells 115 to 149 are passed and 150 is only written back.
        int field, page, firstCell, cells, row;
        Dialog dialog;
    };
    // The first sheet's block is in row 1; a continuation sheet's in the row being edited.
    const Case cases[] = {
        {73, 1, 115, 35, 1, Dialog::Box47}, {74, 2, 78, 35, 2, Dialog::Box47},     {75, 2, 114, 35, 2, Dialog::Box47},
        {76, 2, 150, 35, 2, Dialog::Box47}, {77, 2, 186, 21, 2, Dialog::Box47Sum},
    };
    for (const Case& c : cases) {
        for (const bool accept : {false, true}) {
            SCOPED_TRACE(traceOf(c.field, c.page, Forward, accept).toStdString());
            // Cells are filled through the sum cell, so the check below can show that the sum cell
            // is not passed.
            for (int i = 0; i <= c.cells; ++i)
                store().SetFieldText(c.firstCell + i, QStringLiteral("alt%1").arg(i), c.row);
            QStringList answer;
            for (int i = 0; i <= c.cells; ++i)
                answer << QStringLiteral("neu%1").arg(i);
            stand(c.field, c.page);
            if (accept)
                dialogs.replies.push_back(ok(answer));
            ASSERT_TRUE(commands().runEntryAction(c.field, c.page, Forward));

            ASSERT_EQ(dialogs.requests.size(), 1u);
            const QStringList passed = dialogs.requests[0].texts;
            ASSERT_EQ(passed.size(), c.cells) << "the sum cell is not passed";
            EXPECT_EQ(passed.front(), "alt0");
            EXPECT_EQ(passed.back(), QStringLiteral("alt%1").arg(c.cells - 1));
            for (int i = 0; i <= c.cells; ++i)
                EXPECT_EQ(store().GetFieldText(c.firstCell + i, c.row),
                          (accept ? QStringLiteral("neu%1") : QStringLiteral("alt%1")).arg(i));
            // Both OK and Cancel leave the help context at 447.
            EXPECT_EQ(environment.HelpContextId, 447);
            EXPECT_EQ(view.redraws > 0, accept);
        }
    }
    // A continuation sheet's box 47 writes into the row being edited, not the first one.
    ASSERT_TRUE(document.SetSheetCount(2));
    stand(75, 3);
    // 36 texts: the 35 cells and the sum.
    dialogs.replies.push_back(ok(QStringList(36, QStringLiteral("Zeile 3"))));
    ASSERT_TRUE(commands().runEntryAction(75, 3, Forward));
    EXPECT_EQ(store().GetFieldText(114, 3), "Zeile 3");
    EXPECT_EQ(store().GetFieldText(114, 2), "neu0");
}

TEST_F(EhEntryCommandsTest, StampInputSetsFontCentreAndBoldAndCopiesIntoTheFirstContinuationSheet)
{
    environment.useStamps();
    struct Answer {
        QString text;
        int font;
    };
    // The expected fonts are 65 for two lines and 66 for three, but 0 for one line and for four.
    // Trailing blanks and line ends are cut by EhFormRules::TrimmedEnd before storing.
    const Answer answers[] = {
        {"eins\r\nzwei  \r\n", 65}, {"a\r\nb\r\nc", 66}, {"einzeilig", 0}, {"1\r\n2\r\n3\r\n4", 0}};
    struct Case {
        int field, page;
        int copy;  // the field of row 2 that takes a copy, or -1
    };
    // The stamps in fields 4 and 7 of page 1 are copied into fields 2 and 5 of row 2; the others
    // are not copied.
    for (const Case c :
         {Case{4, 1, 2}, Case{7, 1, 5}, Case{81, 1, -1}, Case{84, 1, -1}, Case{2, 2, -1}, Case{5, 2, -1}}) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(testing::Message() << c.field << "/" << c.page << " " << a.text.toStdString());
            // Flags start at 1 so that the Cancel case can show they are kept.
            store().SetFieldFlags(c.field, c.page, 1);
            stand(c.field, c.page);
            // The text is typed before the dialog opens and the modified flag is cleared again, so
            // only the dialog's change marks the document.
            editor.type(store(), QStringLiteral("getippt"));
            document.SetModifiedFlag(false);
            dialogs.replies.push_back(ok({a.text}));
            ASSERT_TRUE(commands().runEntryAction(c.field, c.page, Forward));
            ASSERT_EQ(dialogs.requests.size(), 1u);
            // What was typed reaches the dialog, so it must be taken from the editor before the
            // dialog opens.
            EXPECT_EQ(dialogs.requests[0].texts, QStringList{"getippt"}) << "what was typed goes in";

            const QString stored = EhFormRules::TrimmedEnd(a.text);
            std::vector<std::pair<int, int>> boxes = {{c.field, c.page}};
            if (c.copy >= 0)
                boxes.emplace_back(c.copy, 2);
            for (const auto& [field, row] : boxes) {
                EXPECT_EQ(store().GetFieldText(field, row), stored) << field << "/" << row;
                EXPECT_EQ(store().GetFontIndex(field, row), a.font) << field << "/" << row;
                EXPECT_TRUE(store().IsBoldAt(field, row));
                // OK sets bold and centre on the box and on its copy alike.
                EXPECT_EQ(store().GetAlignment(field, row), CKqEditWindow::AlignCenterBits);
            }
            EXPECT_TRUE(document.IsModified());
        }
    }
    // Cancel keeps the typed text as it was stored and the box's format.
    store().SetFieldFlags(4, 1, 1);
    stand(4, 1);
    editor.type(store(), QStringLiteral("getippt"));
    document.SetModifiedFlag(false);
    ASSERT_TRUE(commands().runEntryAction(4, 1, Forward));
    EXPECT_EQ(store().GetFieldText(4, 1), "getippt");
    EXPECT_EQ(store().GetFieldFlags(4, 1), 1);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(EhEntryCommandsTest, Box44TakesTextAndInputTaxOnOkAndIsEditedInPlaceOnForm0777)
{
    store().SetFieldText(69, "alt", 1);
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        // Reset every round, so the value sent to the dialog is always 0.
        document.InputTaxDeductible = 0;
        stand(69, 1);
        if (accept)
            dialogs.replies.push_back(ok({"neu"}, 1));
        ASSERT_TRUE(commands().runEntryAction(69, 1, Forward));
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].texts, QStringList{"alt"});
        EXPECT_EQ(dialogs.requests[0].flag, 0);
        EXPECT_EQ(environment.HelpContextId, 444);
        EXPECT_EQ(store().GetFieldText(69, 1), accept ? "neu" : "alt");
        EXPECT_EQ(document.InputTaxDeductible, accept ? 1 : 0);
        // Both OK and Cancel go on forward to field 70, which the recording view selects.
        EXPECT_EQ(store().GetCurrentField(), 70);
    }
    // On form 0777 box 44 is edited in place: no dialog, no request and no move.
    document.FormType = 2;
    stand(69, 1);
    EXPECT_FALSE(commands().runEntryAction(69, 1, Forward));
    EXPECT_FALSE(commands().hasEntryDialog());
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(view.moves.isEmpty());
}

TEST_F(EhEntryCommandsTest, BoxesThatMayNotBeEditedOrLackTheirDialogHaveNoEntryAction)
{
    environment.useStamps();
    struct Case {
        const char* what;
        int field, page;
        std::function<void()> arrange;
    };
    // Each arrange breaks one thing: a struck-out box in the page-1 (EH1) or continuation (EH2)
    // definitions, a stamp setting turned off, one dialog missing, or no dialogs at all.
    const Case cases[] = {
        {"box 47 struck out", 73, 1, [this] { environment.FieldDef_EH1.setEntry(73, 0, FieldDef::FieldStruckOut); }},
        {"box 44 struck out", 69, 1, [this] { environment.FieldDef_EH1.setEntry(69, 0, FieldDef::FieldStruckOut); }},
        {"item box 47 struck out", 74, 2,
         [this] { environment.FieldDef_EH2.setEntry(74, 0, FieldDef::FieldStruckOut); }},
        {"sum struck out", 77, 2, [this] { environment.FieldDef_EH2.setEntry(77, 0, FieldDef::FieldStruckOut); }},
        {"stamp C not in use", 81, 1, [this] { environment.FieldDef_EH1.setEntry(81, 0, FieldDef::FieldStruckOut); }},
        {"no three-line input", 4, 1, [this] { environment.set("3LineInStamp", 0); }},
        {"stamp A off on the sheet", 2, 2, [this] { environment.set("Stamp_A", 0); }},
        {"dialog missing", 75, 2, [this] { dialogs.missing.insert(Dialog::Box47); }},
        {"no dialogs at all", 73, 1, [this] { environment.EntryDialogs = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arrange steps change the shared environment, so the definitions, the dialogs and the
        // settings are put back before each case.
        const FakeFormsEnvironment fresh;
        environment.FieldDef_EH1 = fresh.FieldDef_EH1;
        environment.FieldDef_EH2 = fresh.FieldDef_EH2;
        environment.EntryDialogs = &dialogs;
        dialogs.missing.clear();
        environment.useStamps();
        environment.set("3LineInStamp", 1);
        c.arrange();
        stand(c.field, c.page);
        for (const EhNavigation::Direction direction : {Forward, Backward})
            EXPECT_FALSE(commands().runEntryAction(c.field, c.page, direction));
        EXPECT_FALSE(commands().hasEntryDialog());
        // openEntryDialog refuses as well, so neither path opens a dialog.
        EXPECT_FALSE(commands().openEntryDialog());
        EXPECT_TRUE(dialogs.requests.empty());
        EXPECT_TRUE(view.moves.isEmpty()) << "the activation goes on as usual";
        EXPECT_FALSE(document.IsModified());
    }
}

TEST_F(EhEntryCommandsTest, PresetsPassTheirBoxesAndWriteTheAnswerOnOkOnly)
{
    struct Case {
        int field, page;
        std::map<int, QString> before;  // texts of boxes before F2
        Dialog dialog;
        int kind;
        QStringList passed;
        QStringList answer;
        std::map<int, QString> after;  // boxes written on OK
        QStringList moves;  // the cursor afterwards
    };
    // Eight texts from the goods dialog; the case checks five of them, written into fields 11, 13,
    // 17, 18 and 19.
    const QStringList goods = {"Kakao", "1801", "00", "00", "00", "1", "GH", "02"};
    // clang-format off
    const Case cases[] = {
        // Field 2 is hidden in 0737/0738: it goes in empty and keeps its text.
        {0, 1, {{0, "CO"}, {1, "Z"}, {2, "T2"}}, Dialog::Box1Presets, 0, {"CO", "Z", ""}, {"IM", "C", "T1"},
         {{0, "IM"}, {1, "C"}, {2, "T2"}}, {"Tab from 2"}},
        // The customs number goes into box 2's number field; two steps from there.
        {10, 1, {{10, "Firma"}}, Dialog::Address, 0, {"Firma"}, {"Versender\r\n\r\n", "DE55"},
         {{10, "Versender"}, {9, "DE55"}}, {"Tab from 9", "Tab from 9"}},
        // Without Field11bPrint the country name is not written.
        {21, 1, {{21, "PL"}, {22, "Polen"}}, Dialog::Country, 4, {"PL", ""}, {"CZ", "Tschechien"},
         {{21, "CZ"}, {22, "Polen"}}, {"Tab from 21"}},
        // Box 17 A and box 17 both write name and code; the step starts from the box of F2.
        {29, 1, {{29, "AT"}}, Dialog::Country, 1, {"AT", ""}, {"NL", "Niederlande"},
         {{29, "NL"}, {32, "Niederlande"}}, {"Tab from 29"}},
        {32, 1, {{29, "AT"}}, Dialog::Country, 1, {"AT", ""}, {"NL", "Niederlande"},
         {{29, "NL"}, {32, "Niederlande"}}, {"Tab from 32"}},
        {40, 1, {{40, "USD"}}, Dialog::Currency, 0, {"USD"}, {"CHF"}, {{40, "CHF"}}, {"Tab from 40"}},
        {8, 2, {{8, "alt"}}, Dialog::Address, 0, {"alt"}, {"Empfänger\t", "DE90"},
         {{8, "Empfänger"}, {7, "DE90"}}, {"Tab from 7", "Tab from 7"}},
        // Goods master data: the cursor goes on at box 35 of the item, with no Tab step.
        {11, 2, {}, Dialog::Goods, 0, {}, goods,
         {{11, "Kakao"}, {13, "1801"}, {17, "1"}, {18, "GH"}, {19, "02"}}, {"activate 20/0"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const bool accept : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.field << "/" << c.page << (accept ? " OK" : " Cancel"));
            for (const auto& [field, text] : c.before)
                store().SetFieldText(field, text, c.page);
            // Boxes written on OK are cleared unless set above, because an earlier OK round, or an
            // earlier case on the same page such as 29 and 32, wrote them.
            for (const auto& [field, text] : c.after)
                if (!c.before.count(field))
                    store().SetFieldText(field, QString(), c.page);
            stand(c.field, c.page);
            if (accept)
                dialogs.replies.push_back(ok(c.answer));
            // insertPreset is the F2 command.
            commands().insertPreset();

            ASSERT_EQ(dialogs.requests.size(), 1u);
            EXPECT_EQ(dialogs.requests[0].dialog, c.dialog);
            EXPECT_EQ(dialogs.requests[0].kind, c.kind);
            EXPECT_EQ(dialogs.requests[0].texts, c.passed);
            for (const auto& [field, text] : c.after) {
                const auto before = c.before.find(field);
                const QString unchanged = before == c.before.end() ? QString() : before->second;
                EXPECT_EQ(store().GetFieldText(field, c.page), accept ? text : unchanged) << field;
            }
            // The cursor moves only after OK.
            EXPECT_EQ(view.moves, accept ? c.moves : QStringList());
            EXPECT_EQ(document.IsModified(), accept);
        }
    }
}

TEST_F(EhEntryCommandsTest, PresetParticulars)
{
    // Box 11 writes the country name as well when the setting asks, and steps on from there.
    environment.settings.insert("Settings\\Field11bPrint", 1);
    stand(21, 1);
    dialogs.replies.push_back(ok({"FR", "Frankreich"}));
    commands().insertPreset();
    EXPECT_EQ(store().GetFieldText(22, 1), "Frankreich");
    EXPECT_EQ(view.moves, QStringList{"Tab from 22"});

    // A customs number box that may not be edited is left alone; the steps start before it.
    environment.FieldDef_EH2.setEntry(7, 0, FieldDef::FieldStruckOut);
    store().SetFieldText(7, "alt", 2);
    stand(8, 2);
    dialogs.replies.push_back(ok({"Adresse", "DE77"}));
    commands().insertPreset();
    EXPECT_EQ(store().GetFieldText(7, 2), "alt");
    EXPECT_EQ(view.moves, QStringList{"Tab from 8"});

    // Box 37 opens a help page and leaves everything else alone.
    stand(63, 1);
    commands().insertPreset();
    EXPECT_EQ(dialogs.helpTopics, std::vector<int>{505});
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(view.moves.isEmpty());
    EXPECT_FALSE(document.IsModified());

    // The date question writes today's date on Yes only.
    MessageBoxScript messages;
    // The scripted message box answers No first, then Yes.
    for (const int answer : {int(MessageBox::IdNo), int(MessageBox::IdYes)}) {
        store().SetFieldText(4, "alt", 2);
        stand(4, 2);
        messages.answers.push_back(answer);
        commands().insertPreset();
        const bool yes = answer == MessageBox::IdYes;
        EXPECT_EQ(store().GetFieldText(4, 2), yes ? EhPresets::DateText(QDate::currentDate()) : "alt");
        EXPECT_EQ(document.IsModified(), yes);
        EXPECT_EQ(view.moves, yes ? QStringList{"Tab from 4"} : QStringList());
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Soll das aktuelle Datum eingefügt werden?");

    // F2 on a box with an input dialog opens that one; on a box without a preset it changes
    // nothing: the box keeps what was typed.
    stand(73, 1);
    commands().insertPreset();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, Dialog::Box47);
    stand(37, 1);
    // Typed text is kept and the document stays unmodified when the box has no preset.
    editor.type(store(), QStringLiteral("getippt"));
    document.SetModifiedFlag(false);
    commands().insertPreset();
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(store().GetFieldText(37, 1), "getippt");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(EhEntryCommandsTest, PresetIsEnabledOnBoxesWithAPresetOrAnInputDialog)
{
    struct Case {
        int field, page;
        bool enabled;
    };
    const Case cases[] = {
        {0, 1, true},  {6, 1, true},   {35, 1, true},  {63, 1, true},  {69, 1, true},  {73, 1, true},
        {96, 1, true}, {37, 1, false}, {70, 1, false}, {4, 2, true},   {8, 2, true},   {11, 2, true},
        {74, 2, true}, {77, 2, true},  {9, 2, false},  {20, 2, false}, {78, 2, false},
    };
    for (const Case& c : cases) {
        stand(c.field, c.page);
        EXPECT_EQ(commands().presetEnabled(), c.enabled) << c.field << "/" << c.page;
    }
    // A box whose dialog the program lacks has no preset; the date question needs none.
    dialogs.missing.insert(Dialog::Currency);
    stand(40, 1);
    EXPECT_FALSE(commands().presetEnabled());
    // With no dialogs at all, box 6 of page 1 stays enabled, while field 63, whose help topic is
    // recorded on the dialogs, turns off.
    environment.EntryDialogs = nullptr;
    stand(6, 1);
    EXPECT_TRUE(commands().presetEnabled());
    stand(63, 1);
    EXPECT_FALSE(commands().presetEnabled());
}
