/*
 * Drives the address dialog end to end against a real address table file, whose path the fixture
 * writes into the profile before each test. Each test starts the dialog with runWith, whose answer
 * works on the open dialog through its controls and then closes it. Meanwhile MessageBoxScript
 * records every message box and supplies scripted answers. After the dialog closes, a fresh
 * AddressTable reopens the file to check what was stored. Some tests use a second AddressTable on
 * the same file while the dialog is open, acting as another workplace, or rename the file away.
 */
#include "entry/model/AddressTable.h"
#include "entry/model/EntryMessages.h"
#include "entry/widgets/CDlgEH_Default08.h"
#include "entry/widgets/EntryListView.h"
#include "platform/model/Profile.h"
#include "platform/widgets/ModalRunner.h"
#include "tests/entry/model/FakeEntryEnvironment.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Dialog = CDlgEH_Default08;

// Runs the dialog with one answer, which works on the open dialog.
int runWith(Dialog& dialog, const std::function<void(Dialog&)>& answer)
{
    // The answer is registered before DoModal runs; DoModal's result is the button the answer
    // ended the dialog with.
    ModalRunner::Answering answering;
    answering.add([&](QDialog& open) { answer(static_cast<Dialog&>(open)); });
    return dialog.DoModal();
}

void click(Dialog& dialog, int id)
{
    dialog.control<QPushButton>(id)->click();
}

// Sets both edits at once; leaving out the customs number clears that edit rather than keeping its
// text.
void type(Dialog& dialog, const QString& address, const QString& customsNumber = QString())
{
    KwbDialog::setTextOf(dialog.control(Dialog::AddressEditId), address);
    KwbDialog::setTextOf(dialog.control(Dialog::CustomsNumberEditId), customsNumber);
}

QStringList listTexts(const Dialog& dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.list()->count(); ++i)
        texts.append(dialog.list()->text(i));
    return texts;
}

// Gives -1 when no row is selected, as while a new entry is being typed.
int selectedRow(const Dialog& dialog)
{
    const QModelIndexList selected = dialog.list()->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Moving the current index stands for the clerk's pick; the dialog then shows that entry in its
// edits.
void setCurrentRow(const Dialog& dialog, int row)
{
    dialog.list()->setCurrentIndex(dialog.list()->model()->index(row, 0));
}

class AddressDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with a fresh registry and a new temporary folder, so no table exists at
        // path until makeTable or the dialog creates it.
        TestEnvironment::resetRegistry();
        path = TestEnvironment::makeTempDir() + QStringLiteral("/Adress1.dbf");
        Profile::instance().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("AdressdatenDatei"), path);
    }

    // A table holding "Erster Eintrag" and then entries with these first lines.
    void makeTable(const QStringList& firstLines)
    {
        // Create leaves entry 1, Erster Eintrag, in the new table, so the given lines become
        // entries 2, 3 and so on, each with a second line Zeile 2 and the customs number Z plus
        // its entry number.
        AddressTable table;
        ASSERT_EQ(table.Create(path), 1);
        for (int i = 0; i < firstLines.size(); ++i)
            ASSERT_EQ(table.StoreEntry(uint32_t(i + 2), firstLines[i] + QStringLiteral("\r\nZeile 2"),
                                       QStringLiteral("Z%1").arg(i + 2)),
                      AddressTable::StoreResult::Stored);
    }

    QString path;
    // Records the shown message boxes in order; answers, where set, are used one per box.
    MessageBoxScript messages;
    FakeEntryEnvironment environment;
};

}  // namespace

TEST_F(AddressDialogTest, FirstUseCreatesTheTableAfterAskingAndShowsItsEntry)
{
    Dialog dialog(environment);
    EXPECT_EQ(dialog.TablePath, path);
    // With no table, both messages come first; without scripted answers the dialog goes on to
    // create the table, which then holds only Erster Eintrag.
    const int result = runWith(dialog, [](Dialog& open) {
        EXPECT_EQ(open.windowTitle(), QStringLiteral("Adressdaten"));
        EXPECT_EQ(listTexts(open), QStringList{QStringLiteral("Erster Eintrag")});
        EXPECT_EQ(selectedRow(open), 0);
        // The address edit shows four lines, padding this one-line address with three empty ones;
        // AddressText at the end holds the address without them.
        EXPECT_EQ(open.GetDlgItemText(Dialog::AddressEditId), QStringLiteral("Erster Eintrag\r\n\r\n\r\n"));
        EXPECT_EQ(open.toolTipText(Dialog::ListId), QStringLiteral("Auflistung aller gespeicherten Datensätze"));
        click(open, KwbDialog::IdOk);
    });
    EXPECT_EQ(result, KwbDialog::IdOk);
    EXPECT_EQ(dialog.AddressText, QStringLiteral("Erster Eintrag"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, path + QStringLiteral(" wurde nicht gefunden."));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Soll die Datenbankdatei neu erstellt werden?"));
}

TEST_F(AddressDialogTest, RefusedCreationEndsWithoutShowingTheDialog)
{
    // The first answer acknowledges the not-found message, the second refuses creation.
    messages.answers = {MessageBox::IdOk, MessageBox::IdNo};
    Dialog dialog(environment);
    dialog.AddressText = QStringLiteral("bleibt");
    ModalRunner::Answering answering;
    // DoModal returns NoTable without ever opening the dialog, AddressText keeps its earlier value
    // and no file is made.
    EXPECT_EQ(dialog.DoModal(), Dialog::NoTable);
    EXPECT_TRUE(answering.titles().isEmpty());
    EXPECT_EQ(dialog.AddressText, QStringLiteral("bleibt"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AddressDialogTest, NewEntryIsStoredAndStaysSelectedEvenBesideAnEqualFirstLine)
{
    makeTable({QStringLiteral("Meier"), QStringLiteral("Becker")});
    Dialog dialog(environment);
    const int result = runWith(dialog, [](Dialog& open) {
        click(open, Dialog::NewEntryButtonId);
        EXPECT_TRUE(open.EditMode);
        EXPECT_TRUE(open.NewMode);
        EXPECT_EQ(open.GetDlgItemText(KwbDialog::IdOk), QStringLiteral("Speichern"));
        EXPECT_TRUE(open.control(Dialog::EditButtonId)->isHidden());
        EXPECT_TRUE(open.control(Dialog::NewEntryButtonId)->isHidden());
        EXPECT_EQ(selectedRow(open), -1);
        // Leading spaces are dropped from each line before storing, so the first line equals the
        // existing Meier.
        type(open, QStringLiteral("  Meier\r\n Neue Straße 2\r\n3\r\n4"), QStringLiteral("DE 42"));
        click(open, KwbDialog::IdOk);
        EXPECT_FALSE(open.EditMode);
        EXPECT_EQ(listTexts(open), (QStringList{QStringLiteral("Becker"), QStringLiteral("Erster Eintrag"),
                                                QStringLiteral("Meier"), QStringLiteral("Meier")}));
        // The rows are Becker, Erster Eintrag, the older Meier (entry 2) and then the new one at
        // row 3, after its equal; it gets entry 4 because 1 to 3 are taken.
        EXPECT_EQ(selectedRow(open), 3);
        EXPECT_EQ(open.selectedEntry(), 4u);
        // The second OK, outside edit mode, ends the dialog and hands the selected address and
        // customs number to the caller.
        click(open, KwbDialog::IdOk);
    });
    EXPECT_EQ(result, KwbDialog::IdOk);
    EXPECT_EQ(dialog.AddressText, QStringLiteral("Meier\r\nNeue Straße 2\r\n3\r\n4"));
    EXPECT_EQ(dialog.CustomsNumber, QStringLiteral("DE 42"));

    AddressTable table;
    ASSERT_EQ(table.Open(path), 1);
    ASSERT_EQ(table.EntryCount(), 4u);
    EXPECT_EQ(table.ReadEntry(4).addressText, QStringLiteral("Meier\r\nNeue Straße 2\r\n3\r\n4"));
}

TEST_F(AddressDialogTest, EditedEntryMovesToItsSortedPlaceAndStaysSelected)
{
    makeTable({QStringLiteral("Becker"), QStringLiteral("Dorn")});
    Dialog dialog(environment);
    runWith(dialog, [](Dialog& open) {
        ASSERT_EQ(listTexts(open),
                  (QStringList{QStringLiteral("Becker"), QStringLiteral("Dorn"), QStringLiteral("Erster Eintrag")}));
        // The clerk picks "Becker".
        setCurrentRow(open, 0);
        EXPECT_EQ(open.GetDlgItemText(Dialog::CustomsNumberEditId), QStringLiteral("Z2"));
        click(open, Dialog::EditButtonId);
        // While an entry is being edited, the list takes no picks.
        EXPECT_FALSE(open.list()->isEnabled());
        type(open, QStringLiteral("Zander\r\nZeile 2"), QStringLiteral("Z2"));
        click(open, KwbDialog::IdOk);
        // The entry keeps number 2 but moves from row 0 to row 2, after Dorn and Erster Eintrag,
        // and the selection follows it.
        EXPECT_EQ(listTexts(open),
                  (QStringList{QStringLiteral("Dorn"), QStringLiteral("Erster Eintrag"), QStringLiteral("Zander")}));
        EXPECT_EQ(selectedRow(open), 2);
        EXPECT_EQ(open.selectedEntry(), 2u);
        // Cancel only closes the dialog; the edit saved above stays in the file.
        click(open, KwbDialog::IdCancel);
    });
    AddressTable table;
    ASSERT_EQ(table.Open(path), 1);
    EXPECT_EQ(table.EntryCount(), 3u);
    EXPECT_EQ(table.FirstLine(2), QStringLiteral("Zander"));
}

TEST_F(AddressDialogTest, CancelOrEmptyFirstLineWhileAddingStoresNothing)
{
    makeTable({QStringLiteral("Becker")});
    // Keeps the file's bytes from before the dialog opens, so any write at all is caught, not only
    // new entries.
    const QByteArray before = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    Dialog dialog(environment);
    runWith(dialog, [](Dialog& open) {
        // Row 1 is Erster Eintrag, since Becker sorts first.
        setCurrentRow(open, 1);
        click(open, Dialog::NewEntryButtonId);
        type(open, QStringLiteral("Neu"));
        // Cancel while adding ends edit mode and selects row 0, Becker, rather than the row picked
        // before, showing its address padded to four lines.
        click(open, KwbDialog::IdCancel);
        EXPECT_FALSE(open.EditMode);
        EXPECT_EQ(selectedRow(open), 0);
        EXPECT_EQ(open.GetDlgItemText(Dialog::AddressEditId), QStringLiteral("Becker\r\nZeile 2\r\n\r\n"));

        click(open, Dialog::NewEntryButtonId);
        // A first line of spaces only counts as empty: OK leaves edit mode without storing
        // anything or adding a row.
        type(open, QStringLiteral("   \r\nnur Zeile 2"));
        click(open, KwbDialog::IdOk);
        EXPECT_FALSE(open.EditMode);
        EXPECT_EQ(open.list()->count(), 2);
        EXPECT_EQ(selectedRow(open), 0);
        click(open, KwbDialog::IdCancel);
    });
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(AddressDialogTest, OverlongLineIsRefusedAndTheEntryStaysInEditing)
{
    makeTable({});
    Dialog dialog(environment);
    runWith(dialog, [this](Dialog& open) {
        click(open, Dialog::NewEntryButtonId);
        // The second line has 81 characters, one over the limit of 80 named in the message.
        type(open, QStringLiteral("Kurz\r\n") + QString(81, u'x'));
        click(open, KwbDialog::IdOk);
        EXPECT_TRUE(open.EditMode);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("Die 2. Zeile der Adresse ist länger als 80 Zeichen. Bitte kürzen Sie sie."));
        EXPECT_EQ(open.list()->count(), 1);
        // The customs number edit takes no more than its limit.
        type(open, QStringLiteral("Kurz"), QString(30, u'1'));
        EXPECT_EQ(open.GetDlgItemText(Dialog::CustomsNumberEditId).size(), 24);
        // The first Cancel ends editing and the second closes the dialog, so the entry count stays
        // 1.
        click(open, KwbDialog::IdCancel);
        click(open, KwbDialog::IdCancel);
    });
    AddressTable table;
    ASSERT_EQ(table.Open(path), 1);
    EXPECT_EQ(table.EntryCount(), 1u);
}

TEST_F(AddressDialogTest, EditButtonIsDisabledWhileNothingIsSelected)
{
    // A table without entries, as another program may leave it.
    {
        // Builds the table directly from FieldNames, with ZOLLNR 25 wide and the rest 80, so it
        // holds no entry at all, not even Erster Eintrag.
        AddressTable table;
        table.table().DeleteContents();
        for (const char* name : AddressTable::FieldNames)
            table.table().AddField(QLatin1String(name), 'C', QLatin1String(name) == QLatin1String("ZOLLNR") ? 25 : 80,
                                   0);
        ASSERT_EQ(table.table().CreateTable(path, 0), 1);
    }
    Dialog dialog(environment);
    runWith(dialog, [](Dialog& open) {
        EXPECT_EQ(open.list()->count(), 0);
        EXPECT_FALSE(open.control(Dialog::EditButtonId)->isEnabled());
        // Clicking a disabled button does nothing, so edit mode stays off.
        click(open, Dialog::EditButtonId);
        EXPECT_FALSE(open.EditMode);
        click(open, Dialog::NewEntryButtonId);
        type(open, QStringLiteral("Erste Adresse"));
        // The first stored entry takes row 0 and enables Edit, because something is now selected.
        click(open, KwbDialog::IdOk);
        EXPECT_EQ(selectedRow(open), 0);
        EXPECT_TRUE(open.control(Dialog::EditButtonId)->isEnabled());
        click(open, KwbDialog::IdOk);
    });
    EXPECT_EQ(dialog.AddressText, QStringLiteral("Erste Adresse"));
}

TEST_F(AddressDialogTest, AddressOfMoreThanFourLinesIsRefusedWithAWarning)
{
    makeTable({});
    Dialog dialog(environment);
    runWith(dialog, [this](Dialog& open) {
        click(open, Dialog::NewEntryButtonId);
        // Five lines against a limit of four: the warning is shown and editing goes on.
        type(open, QStringLiteral("Meier\r\n2\r\n3\r\n4\r\n5"));
        click(open, KwbDialog::IdOk);
        EXPECT_TRUE(open.EditMode);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, EntryMessages::addressTooManyLines().arg(4));
        // Empty lines after the fourth lose nothing.
        type(open, QStringLiteral("Meier\r\n2\r\n3\r\n4\r\n  \r\n"));
        click(open, KwbDialog::IdOk);
        EXPECT_FALSE(open.EditMode);
        EXPECT_EQ(messages.shown.size(), 1u);
        click(open, KwbDialog::IdCancel);
    });
    AddressTable table;
    ASSERT_EQ(table.Open(path), 1);
    // The new entry is number 2, because the table from makeTable holds only entry 1.
    EXPECT_EQ(table.ReadEntry(2).addressText, QStringLiteral("Meier\r\n2\r\n3\r\n4"));
}

TEST_F(AddressDialogTest, NewEntryGoesAfterAColleaguesAndBothJoinTheList)
{
    makeTable({QStringLiteral("Becker")});
    Dialog dialog(environment);
    runWith(dialog, [this](Dialog& open) {
        // A second handle on the same file, standing for another workplace, stores entry 3 while
        // the dialog is open.
        AddressTable colleague;
        ASSERT_EQ(colleague.Open(path), 1);
        ASSERT_EQ(colleague.StoreEntry(3, QStringLiteral("Kollege"), QString()), AddressTable::StoreResult::Stored);
        click(open, Dialog::NewEntryButtonId);
        type(open, QStringLiteral("Adler"));
        // The new entry takes number 4, after the colleague's, and the list now also shows
        // Kollege; Adler sorts first and stays selected.
        click(open, KwbDialog::IdOk);
        EXPECT_EQ(listTexts(open), (QStringList{QStringLiteral("Adler"), QStringLiteral("Becker"),
                                                QStringLiteral("Erster Eintrag"), QStringLiteral("Kollege")}));
        EXPECT_EQ(selectedRow(open), 0);
        EXPECT_EQ(open.selectedEntry(), 4u);
        click(open, KwbDialog::IdCancel);
    });
    AddressTable table;
    ASSERT_EQ(table.Open(path), 1);
    EXPECT_EQ(table.FirstLine(3), QStringLiteral("Kollege"));
    EXPECT_EQ(table.FirstLine(4), QStringLiteral("Adler"));
}

TEST_F(AddressDialogTest, EntryAColleagueChangedMeanwhileIsOverwrittenOrReloadedAsAnswered)
{
    // Runs once for each answer, removing the file and clearing the recorded messages so each
    // round starts from a fresh table.
    for (const int answer : {int(MessageBox::IdYes), int(MessageBox::IdNo)}) {
        SCOPED_TRACE(answer);
        QFile::remove(path);
        makeTable({QStringLiteral("Becker")});
        messages.shown.clear();
        messages.answers = {answer};
        const QString expected =
            answer == MessageBox::IdYes ? QStringLiteral("Mein Becker") : QStringLiteral("Ihr Becker");
        Dialog dialog(environment);
        runWith(dialog, [&](Dialog& open) {
            setCurrentRow(open, 0);
            click(open, Dialog::EditButtonId);
            // The colleague changes entry 2 after editing has begun, so the dialog's copy is out
            // of date when OK is pressed.
            AddressTable colleague;
            ASSERT_EQ(colleague.Open(path), 1);
            ASSERT_EQ(colleague.StoreEntry(2, QStringLiteral("Ihr Becker"), QString()),
                      AddressTable::StoreResult::Stored);
            type(open, QStringLiteral("Mein Becker"));
            // Yes keeps this workplace's text and overwrites the colleague's; No drops it and
            // reloads the colleague's. Either way the list and edits show the stored result.
            click(open, KwbDialog::IdOk);
            EXPECT_FALSE(open.EditMode);
            EXPECT_EQ(listTexts(open), (QStringList{QStringLiteral("Erster Eintrag"), expected}));
            EXPECT_EQ(open.GetDlgItemText(Dialog::AddressEditId), expected + QStringLiteral("\r\n\r\n\r\n"));
            click(open, KwbDialog::IdCancel);
        });
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(
            QStringLiteral("Die Adresse „Ihr Becker“ wurde inzwischen an einem anderen Arbeitsplatz geändert.")));
        AddressTable table;
        ASSERT_EQ(table.Open(path), 1);
        EXPECT_EQ(table.FirstLine(2), expected);
    }
}

TEST_F(AddressDialogTest, TableRemovedWhileOpenIsNamedInTheMessageAndNothingIsWritten)
{
    makeTable({QStringLiteral("Becker")});
    const QString away = path + QStringLiteral(".weg");
    Dialog dialog(environment);
    runWith(dialog, [&](Dialog& open) {
        // The table is renamed away after the dialog has loaded it.
        ASSERT_TRUE(QFile::rename(path, away));
        click(open, Dialog::NewEntryButtonId);
        type(open, QStringLiteral("Adler"));
        // Storing fails with one message naming the path; the first Cancel ends editing and the
        // second closes the dialog.
        click(open, KwbDialog::IdOk);
        click(open, KwbDialog::IdCancel);
        click(open, KwbDialog::IdCancel);
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Die Adresse konnte nicht in %1 gespeichert werden.\nDie Datei %1 ist nicht mehr "
                             "vorhanden: Ein anderes Programm hat sie gelöscht oder umbenannt.")
                  .arg(path));
    // The dialog must not recreate the file at path, and the renamed file still holds only its two
    // entries.
    EXPECT_FALSE(QFile::exists(path));
    AddressTable table;
    ASSERT_EQ(table.Open(away), 1);
    EXPECT_EQ(table.EntryCount(), 2u);
}
