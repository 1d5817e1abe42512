/*
 * Drives the goods master-data dialog through its modal loop, one scenario per test. Each test
 * seeds a table file, opens the dialog, and scripts it with callbacks that ModalRunner::Answering
 * gives to each dialog as it opens, in the order they were added. The fixture puts the table's
 * path into the profile, and both the dialog and the helper stores read the file from there.
 * Callbacks work the controls by id and check the edit state, the two sorted lists and their
 * selections. stored() then reloads the file to check what was written.
 */
#include "entry/model/CTarvolaStammDaten.h"
#include "entry/model/PickerList.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "entry/widgets/Common_DlgLaenderCode.h"
#include "entry/widgets/EntryListView.h"
#include "platform/model/Profile.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/ModalRunner.h"
#include "tests/entry/model/FakeEntryEnvironment.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Dialog = CDlgStammDatenEingabe;
using Texts = std::array<QString, CTarvolaStammDaten::ColumnCount>;

// Builds one record's column texts in column order: description, first code part, the fixed parts
// "10", "0000", "0000" and "0", the origin country, and an empty last column. The code list shows
// columns 1 to 5 joined by '-', so goods("x", "84713000") appears there as
// "84713000-10-0000-0000-0".
Texts goods(const QString& description, const QString& code1, const QString& country = QStringLiteral("CN"))
{
    return {description,         code1,   QStringLiteral("10"), QStringLiteral("0000"), QStringLiteral("0000"),
            QStringLiteral("0"), country, QStringLiteral("")};
}

// Runs the dialog with answers for it and for the dialogs it opens, in turn.
int runWith(Dialog& dialog, const std::vector<std::function<void(QDialog&)>>& answers, QStringList* titles = nullptr)
{
    // The Answering object lives across DoModal, and each answer serves the next dialog that
    // opens, so answers must be listed in the order their dialogs appear: the goods dialog first,
    // then any picker it opens.
    ModalRunner::Answering answering;
    for (const auto& answer : answers)
        answering.add(answer);
    const int result = dialog.DoModal();
    // Read only after DoModal returns, so the list holds the title of every dialog that was
    // answered, in order.
    if (titles)
        *titles = answering.titles();
    return result;
}

std::function<void(QDialog&)> onDialog(const std::function<void(Dialog&)>& answer)
{
    // The cast holds only for the goods dialog itself; answers for nested dialogs such as the
    // country picker must be plain QDialog callbacks that cast to their own type.
    return [answer](QDialog& open) { answer(static_cast<Dialog&>(open)); };
}

void click(Dialog& dialog, int id)
{
    dialog.control<QPushButton>(id)->click();
}

void type(Dialog& dialog, const Texts& texts)
{
    // Column k goes into the control with id DescriptionEditId + k, so all ColumnCount columns are
    // overwritten, including the empty last one.
    for (int k = 0; k < CTarvolaStammDaten::ColumnCount; ++k)
        KwbDialog::setTextOf(dialog.control(Dialog::DescriptionEditId + k), texts[size_t(k)]);
}

QStringList listTexts(const EntryListView* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->text(i));
    return texts;
}

int selectedRow(const EntryListView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    // Returns -1 when nothing is selected, otherwise the row of the first selected index.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void setCurrentRow(EntryListView* list, int row)
{
    // Moves the view's current index the way a click would, so the dialog reacts as it does to a
    // user's choice.
    list->setCurrentIndex(list->model()->index(row, 0));
}

class GoodsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is reset before the profile write, so the "StammdatenDatei" entry is the
        // only setting each test starts from.
        TestEnvironment::resetRegistry();
        // A fresh temporary directory means no table exists at first, so a test that never calls
        // makeTable opens on an empty store.
        path = TestEnvironment::makeTempDir() + QStringLiteral("/Artikel1.dbf");
        Profile::instance().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("StammdatenDatei"), path);
    }

    // Loads whatever the configured file already holds, then appends and saves, so calls add to
    // the table rather than replace it. Called inside a callback, it changes the file under the
    // open dialog. A failing ASSERT_EQ leaves only this helper.
    void makeTable(const std::vector<Texts>& records)
    {
        CTarvolaStammDaten store;
        store.SelectConfiguredFile(environment);
        ASSERT_EQ(store.Load(), 0);
        for (const Texts& record : records)
            store.AppendRecord(record);
        ASSERT_EQ(store.Save(), 0);
    }

    // Uses a store of its own, so the result is what the file holds, not what the dialog keeps in
    // memory.
    std::vector<Texts> stored()
    {
        CTarvolaStammDaten store;
        store.SelectConfiguredFile(environment);
        EXPECT_EQ(store.Load(), 0);
        std::vector<Texts> records;
        for (int i = 0; i < store.RecordCount(); ++i)
            records.push_back(store.RecordTexts(i));
        return records;
    }

    QString path;
    MessageBoxScript messages;
    FakeEntryEnvironment environment;
};

}  // namespace

TEST_F(GoodsDialogTest, EmptyStoreStartsWithANewRecordThatStoringAdds)
{
    Dialog dialog(environment);
    runWith(dialog, {onDialog([](Dialog& open) {
                EXPECT_EQ(open.windowTitle(), QStringLiteral("Stammdateneingabe"));
                // With no records the dialog opens editing a new record; the lists and OK stay
                // disabled until something is stored.
                EXPECT_TRUE(open.EditFlag);
                EXPECT_TRUE(open.NewRecord);
                EXPECT_EQ(open.GetDlgItemText(Dialog::EditSaveButtonId), QStringLiteral("Speichern"));
                EXPECT_TRUE(open.control(Dialog::DescriptionEditId)->isEnabled());
                EXPECT_FALSE(open.descriptionList()->isEnabled());
                EXPECT_FALSE(open.control(KwbDialog::IdOk)->isEnabled());
                // The edits take no more than their fields hold.
                EXPECT_EQ(open.control<QLineEdit>(1001)->maxLength(), 8);
                EXPECT_EQ(open.control<QLineEdit>(1005)->maxLength(), 1);
                EXPECT_EQ(open.control<QLineEdit>(1007)->maxLength(), 3);
                // The description spans two lines: the list shows only "Tablet", while the file
                // keeps the whole text with its CRLF.
                type(open, goods(QStringLiteral("Tablet\r\nmit Hülle"), QStringLiteral("84713000")));
                click(open, Dialog::EditSaveButtonId);
                EXPECT_FALSE(open.EditFlag);
                EXPECT_EQ(listTexts(open.descriptionList()), QStringList{QStringLiteral("Tablet")});
                EXPECT_EQ(listTexts(open.codeList()), QStringList{QStringLiteral("84713000-10-0000-0000-0")});
                // After storing, the new record is the one selected.
                EXPECT_EQ(selectedRow(open.descriptionList()), 0);
                // Cancel outside edit mode just closes the dialog; the record was already written
                // when it was stored, which is why stored() finds it.
                click(open, KwbDialog::IdCancel);
            })});
    EXPECT_EQ(stored(), std::vector<Texts>{goods(QStringLiteral("Tablet\r\nmit Hülle"), QStringLiteral("84713000"))});
}

TEST_F(GoodsDialogTest, SelectionModeHidesMaintenanceAndReturnsTheChosenRecord)
{
    makeTable({goods(QStringLiteral("Zange"), QStringLiteral("82032000")),
               goods(QStringLiteral("Äpfel"), QStringLiteral("08081080"), QStringLiteral("IT")),
               goods(QStringLiteral("bohrer"), QStringLiteral("82075010"))});
    Dialog dialog(environment);
    // Set before DoModal; it changes the title, the OK text and the group title, and hides the
    // three maintenance buttons.
    dialog.SelectionMode = true;
    const int result = runWith(
        dialog, {onDialog([](Dialog& open) {
            EXPECT_EQ(open.windowTitle(), QStringLiteral("Stammdatenauswahl"));
            EXPECT_EQ(open.GetDlgItemText(KwbDialog::IdOk), QStringLiteral("Übernehmen"));
            EXPECT_EQ(open.control<QGroupBox>(Dialog::InputGroupId)->title(), QStringLiteral(" Inhalt "));
            for (int id : {Dialog::PresetsButtonId, Dialog::NewRecordButtonId, Dialog::EditSaveButtonId})
                EXPECT_TRUE(open.control(id)->isHidden()) << id;
            // German order, case ignored.
            EXPECT_EQ(listTexts(open.descriptionList()),
                      (QStringList{QStringLiteral("Äpfel"), QStringLiteral("bohrer"), QStringLiteral("Zange")}));
            // On opening, the edits show the first record in sorted order.
            EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("Äpfel"));
            // Choosing in the code list selects the same record in the description list.
            setCurrentRow(open.codeList(), 2);
            EXPECT_EQ(open.codeList()->text(2), QStringLiteral("82075010-10-0000-0000-0"));
            EXPECT_EQ(selectedRow(open.descriptionList()), 1);
            EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("bohrer"));
            click(open, KwbDialog::IdOk);
        })});
    EXPECT_EQ(result, KwbDialog::IdOk);
    // texts() still holds the chosen record's columns after the dialog has closed, including the
    // default country "CN".
    EXPECT_EQ(dialog.texts(), goods(QStringLiteral("bohrer"), QStringLiteral("82075010")));

    Dialog cancelled(environment);
    cancelled.SelectionMode = true;
    EXPECT_EQ(runWith(cancelled, {onDialog([](Dialog& open) { click(open, KwbDialog::IdCancel); })}),
              KwbDialog::IdCancel);
}

TEST_F(GoodsDialogTest, EditingRewritesOnlyThatRecordAndMovesItsItems)
{
    makeTable({goods(QStringLiteral("Anker"), QStringLiteral("73160000")),
               goods(QStringLiteral("Bolzen"), QStringLiteral("73181500"))});
    Dialog dialog(environment);
    runWith(dialog, {onDialog([](Dialog& open) {
                // "Neuer Datensatz", Cancel, then "Editieren" and "Speichern" on the record shown.
                click(open, Dialog::NewRecordButtonId);
                click(open, KwbDialog::IdCancel);
                EXPECT_FALSE(open.EditFlag);
                EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("Anker"));
                click(open, Dialog::EditSaveButtonId);
                EXPECT_TRUE(open.EditFlag);
                type(open, goods(QStringLiteral("Zylinder"), QStringLiteral("99999999")));
                click(open, Dialog::EditSaveButtonId);
                // "Zylinder" sorts after "Bolzen", and 99999999 after 73181500, so the edited
                // record moves from row 0 to row 1 in both lists and stays selected.
                EXPECT_EQ(listTexts(open.descriptionList()),
                          (QStringList{QStringLiteral("Bolzen"), QStringLiteral("Zylinder")}));
                EXPECT_EQ(selectedRow(open.descriptionList()), 1);
                EXPECT_EQ(listTexts(open.codeList()), (QStringList{QStringLiteral("73181500-10-0000-0000-0"),
                                                                   QStringLiteral("99999999-10-0000-0000-0")}));
                EXPECT_EQ(selectedRow(open.codeList()), 1);
                click(open, KwbDialog::IdOk);
            })});
    // The file keeps its order: the edited record is rewritten at position 0 instead of being
    // appended.
    EXPECT_EQ(stored(), (std::vector<Texts>{goods(QStringLiteral("Zylinder"), QStringLiteral("99999999")),
                                            goods(QStringLiteral("Bolzen"), QStringLiteral("73181500"))}));
}

TEST_F(GoodsDialogTest, F2OpensTheCountryPickerOnlyInTheOriginFields)
{
    makeTable({goods(QStringLiteral("Anker"), QStringLiteral("73160000"))});
    Dialog dialog(environment);
    QStringList titles;
    runWith(dialog,
            {onDialog([](Dialog& open) {
                 // Starts editing the shown record before the keys are sent.
                 click(open, Dialog::EditSaveButtonId);
                 // Focus changes take effect only in the active window, and FocusedKind follows
                 // them.
                 QApplication::setActiveWindow(&open);
                 open.control(1002)->setFocus();
                 // F2 in a code-part edit opens nothing: only one picker answer is given, and the
                 // titles show a single picker.
                 QTest::keyClick(open.control(1002), Qt::Key_F2);
                 EXPECT_EQ(open.FocusedKind, Dialog::CodeEdit);
                 EXPECT_FALSE(open.control(Dialog::PresetsButtonId)->isEnabled());
                 open.control(Dialog::OriginCountryEditId)->setFocus();
                 EXPECT_EQ(open.FocusedKind, Dialog::OriginCountryEdit);
                 EXPECT_TRUE(open.control(Dialog::PresetsButtonId)->isEnabled());
                 // F2 here opens the country picker, which the second callback answers; its choice
                 // "DE" is written back into the edit.
                 QTest::keyClick(open.control(Dialog::OriginCountryEditId), Qt::Key_F2);
                 EXPECT_EQ(open.GetDlgItemText(Dialog::OriginCountryEditId), QStringLiteral("DE"));
                 // The first Cancel leaves editing, the second closes the dialog.
                 click(open, KwbDialog::IdCancel);
                 click(open, KwbDialog::IdCancel);
             }),
             [](QDialog& picker) {
                 auto& countries = static_cast<Common_DlgLaenderCode&>(picker);
                 // The picker opens on the edit's current value, the default "CN".
                 EXPECT_EQ(countries.GetCode(), QStringLiteral("CN"));
                 EXPECT_EQ(countries.windowTitle(), QStringLiteral("Ländercodes"));
                 const QList<QListWidgetItem*> de =
                     countries.codeList()->findItems(QStringLiteral("DE"), Qt::MatchStartsWith);
                 ASSERT_FALSE(de.isEmpty());
                 countries.codeList()->setCurrentItem(de.first());
                 countries.accept();
             }},
            &titles);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Stammdateneingabe"), QStringLiteral("Ländercodes")}));
}

TEST_F(GoodsDialogTest, FocusSetsHelpContextsAndTheDialogRestoresTheCallersOne)
{
    makeTable({goods(QStringLiteral("Anker"), QStringLiteral("73160000"))});
    // A reference to the host's help context, so the callback sees each change while it happens;
    // 401 plays the caller's own value.
    int& context = DialogHost::current().helpContextId();
    context = 401;
    Dialog dialog(environment);
    runWith(dialog, {onDialog([&context](Dialog& open) {
                // The dialog sets one context on opening, another while editing, and one per
                // focused edit; the test only checks that each value is in place.
                EXPECT_EQ(context, 130);
                click(open, Dialog::EditSaveButtonId);
                EXPECT_EQ(context, 431);
                QApplication::setActiveWindow(&open);
                open.control(1001)->setFocus();
                EXPECT_EQ(context, 433);
                open.control(1007)->setFocus();
                EXPECT_EQ(context, 434);
                click(open, KwbDialog::IdCancel);
                // Cancel leaves editing and OK closes the dialog, after which the caller's value
                // must be back.
                click(open, KwbDialog::IdOk);
            })});
    EXPECT_EQ(context, 401);
}

TEST_F(GoodsDialogTest, ReturnInTheDescriptionMakesANewLine)
{
    Dialog dialog(environment);
    runWith(dialog, {onDialog([](Dialog& open) {
                auto* edit = open.control<QPlainTextEdit>(Dialog::DescriptionEditId);
                QTest::keyClicks(edit, QStringLiteral("Schrauben"));
                // Return inserts a line break, stored as CRLF, and does not close the dialog
                // (checked below).
                QTest::keyClick(edit, Qt::Key_Return);
                QTest::keyClicks(edit, QStringLiteral("M8"));
                EXPECT_EQ(KwbDialog::textOf(edit), QStringLiteral("Schrauben\r\nM8"));
                EXPECT_TRUE(open.isVisible());
                click(open, KwbDialog::IdCancel);
                click(open, KwbDialog::IdCancel);
            })});
}

TEST_F(GoodsDialogTest, DescriptionEditTakesAtMostItsLimit)
{
    Dialog dialog(environment);
    runWith(dialog, {onDialog([](Dialog& open) {
                auto* edit = open.control<QPlainTextEdit>(Dialog::DescriptionEditId);
                KwbDialog::setTextOf(edit, QString(250, u'a'));
                edit->moveCursor(QTextCursor::End);
                QTest::keyClicks(edit, QStringLiteral("bcdefg"));
                // 250 characters plus 6 typed keep only "bcd", so the edit holds at most 253
                // characters.
                EXPECT_EQ(KwbDialog::textOf(edit), QString(250, u'a') + QStringLiteral("bcd"));
                click(open, KwbDialog::IdCancel);
                click(open, KwbDialog::IdCancel);
            })});
}

// The first commodity-code edit is as narrow as its eight digits: typed into it, they stay in
// view, the first one is not scrolled away.
TEST_F(GoodsDialogTest, CommodityCodeEditShowsAllEightDigitsWhileTyping)
{
    Dialog dialog(environment);
    runWith(dialog, {onDialog([](Dialog& open) {
                auto* edit = open.control<QLineEdit>(1001);
                const QString code = QStringLiteral("73181595");
                const auto cursorX = [edit] {
                    edit->repaint();  // the edit scrolls its text as it paints
                    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                };
                edit->setFocus();
                // Baseline cursor position with no text, so the difference below measures only the
                // typed digits and not the edit's margins.
                const int emptyCursor = cursorX();
                QTest::keyClicks(edit, code);
                ASSERT_EQ(edit->text(), code);
                // Not scrolled: the cursor behind the last digit is where the text's width puts it.
                EXPECT_EQ(cursorX() - emptyCursor, edit->fontMetrics().horizontalAdvance(code));
                click(open, KwbDialog::IdCancel);
                click(open, KwbDialog::IdCancel);
            })});
}

TEST_F(GoodsDialogTest, NewRecordGoesAfterAColleaguesAndBothListsShowTheTableAsItIsNow)
{
    makeTable({goods(QStringLiteral("Bohrer"), QStringLiteral("82075000"))});
    Dialog dialog(environment);
    runWith(dialog, {onDialog([this](Dialog& open) {
                // Another clerk's program appends a record while the dialog is open.
                makeTable({goods(QStringLiteral("Zangen"), QStringLiteral("82032000"))});
                click(open, Dialog::NewRecordButtonId);
                type(open, goods(QStringLiteral("Äpfel"), QStringLiteral("08081000")));
                // Storing rereads the table, so both lists also show "Zangen", which the dialog
                // had not shown before.
                click(open, Dialog::EditSaveButtonId);
                EXPECT_EQ(listTexts(open.descriptionList()),
                          (QStringList{QStringLiteral("Äpfel"), QStringLiteral("Bohrer"), QStringLiteral("Zangen")}));
                EXPECT_EQ(listTexts(open.codeList()), (QStringList{QStringLiteral("08081000-10-0000-0000-0"),
                                                                   QStringLiteral("82032000-10-0000-0000-0"),
                                                                   QStringLiteral("82075000-10-0000-0000-0")}));
                EXPECT_EQ(selectedRow(open.descriptionList()), 0);
                click(open, KwbDialog::IdCancel);
            })});
    // The new record is written after the colleague's record, at the current end of the file, and
    // no message box was needed.
    EXPECT_EQ(stored(), (std::vector<Texts>{goods(QStringLiteral("Bohrer"), QStringLiteral("82075000")),
                                            goods(QStringLiteral("Zangen"), QStringLiteral("82032000")),
                                            goods(QStringLiteral("Äpfel"), QStringLiteral("08081000"))}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GoodsDialogTest, TypingInAListSelectsTheFirstRecordBeginningWithTheTypedText)
{
    makeTable({goods(QStringLiteral("Zange"), QStringLiteral("82032000")),
               goods(QStringLiteral("Äpfel"), QStringLiteral("08081080")),
               goods(QStringLiteral("Bolzen"), QStringLiteral("73181500")),
               goods(QStringLiteral("bohrer"), QStringLiteral("82075010"))});
    Dialog dialog(environment);
    dialog.SelectionMode = true;
    runWith(dialog, {onDialog([](Dialog& open) {
                EntryListView* descriptions = open.descriptionList();
                QApplication::setActiveWindow(&open);
                descriptions->setFocus();
                // Case ignored; each key narrows the search.
                QTest::keyClicks(descriptions, QStringLiteral("BO"));
                EXPECT_EQ(selectedRow(descriptions), 1);
                QTest::keyClick(descriptions, Qt::Key_H, Qt::NoModifier);
                EXPECT_EQ(descriptions->text(selectedRow(descriptions)), QStringLiteral("bohrer"));
                EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("bohrer"));
                EXPECT_EQ(open.codeList()->text(selectedRow(open.codeList())),
                          QStringLiteral("82075010-10-0000-0000-0"));
                // A text no record begins with leaves the choice as it was.
                QTest::keyClick(descriptions, Qt::Key_X, Qt::NoModifier);
                EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("bohrer"));
                // After a pause in typing a new search begins; the code list searches too.
                descriptions->keyboardSearch(QString());
                QTest::keyClicks(descriptions, QStringLiteral("z"));
                EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("Zange"));
                // An umlaut is found in either case as well.
                descriptions->keyboardSearch(QString());
                descriptions->keyboardSearch(QStringLiteral("ä"));
                EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("Äpfel"));
                open.codeList()->setFocus();
                // The code list searches by code prefix: "7318" finds 73181500, which belongs to
                // "Bolzen".
                QTest::keyClicks(open.codeList(), QStringLiteral("7318"));
                EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), QStringLiteral("Bolzen"));
                click(open, KwbDialog::IdCancel);
            })});
}

// Many records, so that the lists span many blocks, and many of one commodity code, so that
// an item is looked for among equal ones; edits and new records mixed with a colleague's.
TEST_F(GoodsDialogTest, EditsAndNewRecordsAmongAColleaguesKeepBothListsAsTheTable)
{
    std::vector<Texts> records;
    // 7919 shares no factor with 1500, so each number from 0 to 1499 appears exactly once, in
    // scrambled order. Every third record shares code 73181500.
    for (int i = 0; i < 1500; ++i)
        records.push_back(goods(QStringLiteral("Ware %1").arg((i * 7919) % 1500),
                                i % 3 == 0 ? QStringLiteral("73181500") : QStringLiteral("%1").arg(70000000 + i)));
    makeTable(records);
    Dialog dialog(environment);
    runWith(dialog, {onDialog([this](Dialog& open) {
                auto sortedTexts = [](QStringList texts) {
                    std::stable_sort(texts.begin(), texts.end(),
                                     [](const QString& a, const QString& b) { return PickerList::compare(a, b) < 0; });
                    return texts;
                };
                for (int step = 0; step < 40; ++step) {
                    const QString description = QStringLiteral("Schritt %1").arg(step);
                    const QString code =
                        step % 2 ? QStringLiteral("73181500") : QStringLiteral("%1").arg(10000000 + step);
                    // Each fifth step only appends a colleague's record. Of the other steps,
                    // multiples of 3 add a new record, and the rest edit row (step * 331) % count.
                    // For example, step 1 edits row 331 to "Schritt 1" with code 73181500.
                    if (step % 5 == 4) {
                        makeTable({goods(QStringLiteral("Kollege %1").arg(step), QStringLiteral("73181500"))});
                        continue;
                    }
                    if (step % 3 == 0) {
                        click(open, Dialog::NewRecordButtonId);
                    } else {
                        setCurrentRow(open.descriptionList(), (step * 331) % open.descriptionList()->count());
                        click(open, Dialog::EditSaveButtonId);
                    }
                    type(open, goods(description, code));
                    click(open, Dialog::EditSaveButtonId);
                    ASSERT_FALSE(open.EditFlag) << step;

                    // The record stored is the one chosen in both lists.
                    const int record = open.descriptionItems().data(selectedRow(open.descriptionList()));
                    EXPECT_EQ(open.codeItems().data(selectedRow(open.codeList())), record) << step;
                    EXPECT_EQ(open.GetDlgItemText(Dialog::DescriptionEditId), description) << step;

                    // Both lists show every record of the table, each item standing for its own.
                    const std::vector<Texts> table = stored();
                    // A failing ASSERT here leaves only the callback, which ends the steps early.
                    ASSERT_EQ(open.Store.RecordCount(), int(table.size())) << step;
                    QStringList descriptions;
                    QStringList codes;
                    for (const Texts& texts : table) {
                        descriptions.append(texts[0]);
                        // Builds each code text the same way the list does: columns 1 to 5 joined
                        // by '-'.
                        codes.append(QStringList(texts.begin() + 1, texts.begin() + 6).join(u'-'));
                    }
                    // The lists are first compared by text alone, sorted with the same comparison
                    // the dialog uses. The loop below then checks that each row's record really
                    // has that row's text.
                    ASSERT_EQ(listTexts(open.descriptionList()), sortedTexts(descriptions)) << step;
                    ASSERT_EQ(listTexts(open.codeList()), sortedTexts(codes)) << step;
                    for (int row = 0; row < open.descriptionList()->count(); ++row) {
                        const Texts d = open.Store.RecordTexts(open.descriptionItems().data(row));
                        const Texts c = open.Store.RecordTexts(open.codeItems().data(row));
                        ASSERT_EQ(d[0], open.descriptionList()->text(row)) << step << " " << row;
                        ASSERT_EQ(QStringList(c.begin() + 1, c.begin() + 6).join(u'-'), open.codeList()->text(row))
                            << step << " " << row;
                    }
                }
                click(open, KwbDialog::IdOk);
            })});
    EXPECT_TRUE(messages.shown.empty());
}

// A screen reader names both selection lists by their labels and each part of box 33's
// commodity code as that part.
TEST_F(GoodsDialogTest, ListsAndCodePartsHaveNamesOfTheirOwn)
{
    Dialog dialog(environment);
    // The names are checked on a dialog that is only constructed, never run.
    const std::pair<int, const char*> cases[] = {
        {Dialog::DescriptionListId, "31 Zeichen und Nummern - Container Nr. - Anzahl und Art"},
        {Dialog::CodeListId, "33 Warennummer"},
        {1001, "33 Warennummer, Teil 1"},
        {1003, "33 Warennummer, Teil 3"},
        {1005, "33 Warennummer, Teil 5"},
        {Dialog::OriginCountryEditId, "34 Ursprungsland Code, Teil 1"},
        {Dialog::OriginRegionEditId, "34 Ursprungsland Code, Teil 2"},
    };
    for (const auto& [id, name] : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.control(id));
        // A null interface would mean the control exposes nothing to assistive tools.
        ASSERT_NE(accessible, nullptr) << id;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << id;
    }
}
