/*
 * Tests FileDialog, a QFileDialog whose internal children are found by their object names and
 * operated as a user would. The choose helper builds a ModalRunner answer that types a path into
 * the name field and presses Enter, so the dialog's own checks run: existence on open, the replace
 * question on save, and completion of the extension. Folder memory per kind, the places and the
 * recent-folder source are static, so the tests that use them clear them at the start and at the
 * end. The remaining cases read the detail list through QFileSystemModel, which loads folders
 * asynchronously and must therefore be waited for.
 */
#include "platform/widgets/FileDialog.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/FileDetailsModel.h"
#include "platform/widgets/ModalRunner.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Opening for writing creates an empty file; the full path is returned even if opening failed,
// which is only flagged as a test failure.
QString makeFile(const QString& dir, const QString& name)
{
    QFile file(dir + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName();
}

// Reads the texts of the file type combo; returns an empty list if the combo is not found.
QStringList shownFilters(const QFileDialog& dialog)
{
    QStringList texts;
    if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
    }
    return texts;
}

// Types a file name into the dialog's name field and presses Enter, as a user would; then
// records whether the dialog is still open (it is cancelled afterwards if so).
ModalRunner::Answer choose(const QString& path, bool* stillOpen)
{
    // The lambda copies the path and the pointer, so the caller's bool must still exist when the
    // dialog runs; true afterwards means the dialog refused the name.
    return [path, stillOpen](QDialog& open) {
        auto* name = open.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        *stillOpen = open.isVisible();
    };
}

}  // namespace

TEST(FileDialogTest, ShowsFilterTextsExactlyAndFiltersByTheirPatterns)
{
    const QString dir = TestEnvironment::makeTempDir();
    makeFile(dir, QStringLiteral("a.aef"));
    makeFile(dir, QStringLiteral("b.fdv"));
    makeFile(dir, QStringLiteral("c.txt"));
    // In these tests the bool is true for open dialogs and false for save dialogs.
    FileDialog dialog(nullptr, true, FileDialog::FileMustExist);
    dialog.setDirectory(dir);
    // Each filter is a text and a ';'-separated pattern; the combo shows the text unchanged.
    dialog.setFilters({{QStringLiteral("Alle Tarvola Dateien"), QStringLiteral("*.aef;*.fdv")},
                       {QStringLiteral("Einheitspapier. (*.aef)"), QStringLiteral("*.aef")}});
    EXPECT_EQ(shownFilters(dialog),
              QStringList({QStringLiteral("Alle Tarvola Dateien"), QStringLiteral("Einheitspapier. (*.aef)")}));
    // Filters are numbered from 1: 2 picks the second, and 9 lies outside the list.
    dialog.selectFilter(2);
    EXPECT_EQ(dialog.selectedFilter(), 2);
    dialog.selectFilter(9);  // outside the list: the first
    EXPECT_EQ(dialog.selectedFilter(), 1);
    // The name filter joins text and patterns: "*.aef;*.fdv" becomes "(*.aef *.fdv)".
    EXPECT_EQ(dialog.nameFilters().first(), QStringLiteral("Alle Tarvola Dateien (*.aef *.fdv)"));
}

TEST(FileDialogTest, OpenNeedsAnExistingFile)
{
    MessageBoxScript boxes;
    const QString dir = TestEnvironment::makeTempDir();
    FileDialog dialog(nullptr, true, FileDialog::FileMustExist);
    dialog.setDirectory(dir);
    bool stillOpen = false;
    ModalRunner::Answering answering;
    answering.add(choose(dir + QStringLiteral("/fehlt.aef"), &stillOpen));
    // The missing file keeps the dialog open after Enter and the answer then cancels it, so run
    // returns false and a not-found box is shown.
    EXPECT_FALSE(dialog.run());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Die Datei wurde nicht gefunden.")));

    // The same dialog is run again, this time with a file that exists.
    const QString existing = makeFile(dir, QStringLiteral("da.aef"));
    answering.add(choose(existing, &stillOpen));
    EXPECT_TRUE(dialog.run());
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(dialog.chosenFile(), existing);
}

TEST(FileDialogTest, SaveAsksBeforeReplacingAFile)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString existing = makeFile(dir, QStringLiteral("alt.aef"));
    // answer to "replace?" -> chosen, and whether the dialog stayed open
    const struct {
        int answer;
        bool chosen;
    } cases[] = {{MessageBox::IdNo, false}, {MessageBox::IdYes, true}};
    for (const auto& c : cases) {
        MessageBoxScript boxes;
        boxes.answers.push_back(c.answer);
        FileDialog dialog(nullptr, false, FileDialog::OverwritePrompt);
        dialog.setDirectory(dir);
        bool stillOpen = false;
        ModalRunner::Answering answering;
        answering.add(choose(existing, &stillOpen));
        EXPECT_EQ(dialog.run(), c.chosen);
        EXPECT_EQ(stillOpen, !c.chosen);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("alt.aef ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?"));
        // The question must have exactly Yes/No buttons and the warning icon.
        EXPECT_EQ(boxes.shown[0].style, unsigned(MessageBox::YesNo | MessageBox::IconWarning));
    }

    // A name that does not exist is accepted without any box.
    MessageBoxScript boxes;  // a new name is taken without a question
    FileDialog dialog(nullptr, false, FileDialog::OverwritePrompt);
    dialog.setDirectory(dir);
    bool stillOpen = true;
    ModalRunner::Answering answering;
    answering.add(choose(dir + QStringLiteral("/neu.aef"), &stillOpen));
    EXPECT_TRUE(dialog.run());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dialog.chosenFile(), dir + QStringLiteral("/neu.aef"));
}

// A name typed in the save dialog is completed with the document's extension first; the
// overwrite question is asked for that final path, and "Nein" keeps the dialog open.
TEST(FileDialogTest, SaveCompletesTheExtensionBeforeAskingToReplace)
{
    const QString dir = TestEnvironment::makeTempDir();
    makeFile(dir, QStringLiteral("Einfuhr 4711.aef"));
    makeFile(dir, QStringLiteral("Einfuhr 4711.txt"));
    QDir().mkdir(dir + QStringLiteral("/akten.2026"));
    // Worked cases: "Einfuhr 4711" gets ".aef"; a trailing dot is not doubled ("Einfuhr 4711."
    // becomes "Einfuhr 4711.aef"); ".txt" and ".AEF" stay as typed; the dot in "akten.2026"
    // belongs to the folder, so "akten.2026/Einfuhr" still gets ".aef". exists marks the final
    // paths made above.
    const struct {
        const char* typed;
        const char* final;
        bool exists;
    } cases[] = {
        {"Einfuhr 4711", "Einfuhr 4711.aef", true},      {"Einfuhr 4711.aef", "Einfuhr 4711.aef", true},
        {"Einfuhr 4711.", "Einfuhr 4711.aef", true},     {"Einfuhr 4711.txt", "Einfuhr 4711.txt", true},
        {"Einfuhr 4712", "Einfuhr 4712.aef", false},     {"Einfuhr 4712.", "Einfuhr 4712.aef", false},
        {"Einfuhr 4712.AEF", "Einfuhr 4712.AEF", false}, {"akten.2026/Einfuhr", "akten.2026/Einfuhr.aef", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = dir + u'/' + QString::fromUtf8(c.typed);
        const QString final = dir + u'/' + QString::fromUtf8(c.final);
        // The static completion is checked first, then the same case through the dialog.
        EXPECT_EQ(FileDialog::completedFileName(typed, QStringLiteral(".aef")), final);

        MessageBoxScript boxes;
        boxes.answers.push_back(MessageBox::IdNo);
        FileDialog dialog(nullptr, false, FileDialog::OverwritePrompt);
        dialog.setDefaultExtension(QStringLiteral(".aef"));
        dialog.setDirectory(dir);
        bool stillOpen = false;
        ModalRunner::Answering answering;
        answering.add(choose(typed, &stillOpen));
        // With No as the answer, an existing final path keeps the dialog open; otherwise the
        // completed path is chosen without a box.
        EXPECT_EQ(dialog.run(), !c.exists);
        EXPECT_EQ(stillOpen, c.exists);
        if (c.exists) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            // The box names only the completed file name, not its folder.
            EXPECT_EQ(boxes.shown[0].text, PlatformMessages::fileExistsReplace().arg(QFileInfo(final).fileName()));
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(dialog.chosenFile(), final);
        }
    }
    // An empty default extension leaves the name unchanged.
    EXPECT_EQ(FileDialog::completedFileName(dir + QStringLiteral("/roh"), QString()), dir + QStringLiteral("/roh"));
}

namespace {

// Chooses a file in a save dialog of the kind, as a clerk does.
void chooseIn(const QString& kind, const QString& path)
{
    // Flags 0 means neither an existence check nor a replace question, so any path is accepted;
    // the ASSERT only leaves this helper.
    FileDialog dialog(nullptr, false, 0);
    dialog.startIn(kind);
    bool stillOpen = true;
    ModalRunner::Answering answering;
    answering.add(choose(path, &stillOpen));
    ASSERT_TRUE(dialog.run());
}

// The fallback is given with the kind and the proposal afterwards; the result is the dialog's
// folder as a cleaned absolute path.
QString startFolder(const QString& kind, const QString& fallback = {}, const QString& proposal = {})
{
    FileDialog dialog(nullptr, true, FileDialog::FileMustExist);
    dialog.startIn(kind, fallback);
    dialog.proposeFileName(proposal);
    return QDir::cleanPath(dialog.directory().absolutePath());
}

// The row of a file once the dialog's list has read its folder.
QModelIndex rowOf(QTreeView& tree, const QString& name)
{
    // Polls until the asynchronously loaded model lists the name; the wait's result is ignored and
    // the caller checks validity; if a name occurs twice, the last match wins.
    QModelIndex found;
    (void)QTest::qWaitFor([&] {
        const QModelIndex root = tree.rootIndex();
        for (int row = 0; row < tree.model()->rowCount(root); ++row) {
            const QModelIndex index = tree.model()->index(row, 0, root);
            if (index.data().toString() == name)
                found = index;
        }
        return found.isValid();
    });
    return found;
}

}  // namespace

// Each kind of file starts where the clerk last chose one of that kind in this session; a
// proposed path still opens its own folder, and a folder that is gone gives way to the fallback.
TEST(FileDialogTest, EachKindStartsInTheFolderLastChosenForIt)
{
    // The per-kind memory is static, so it is cleared here and again at the end.
    FileDialog::forgetFolders();
    const QString working = TestEnvironment::makeTempDir();
    const QString b = TestEnvironment::makeTempDir();
    const QString pdf = TestEnvironment::makeTempDir();
    const QString other = TestEnvironment::makeTempDir();
    // Before anything is chosen for a kind, the fallback is used.
    EXPECT_EQ(startFolder(QStringLiteral("Dokumente"), working), working);
    chooseIn(QStringLiteral("Dokumente"), b + QStringLiteral("/Ausfuhr.aef"));
    chooseIn(QStringLiteral("PDF"), pdf + QStringLiteral("/Ausfuhr.pdf"));
    // clang-format off
    const struct { const char* kind; QString fallback, proposal, expected; } cases[] = {
        {"Dokumente", working, {}, b},
        {"Dokumente", {}, QStringLiteral("Einheitspapier1.aef"), b},
        {"Dokumente", working, other + QStringLiteral("/alt.aef"), other},
        {"PDF", working, {}, pdf},
        {"Datendateien", working, {}, working},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.proposal.toStdString());
        EXPECT_EQ(startFolder(QString::fromLatin1(c.kind), c.fallback, c.proposal), c.expected);
    }
    EXPECT_EQ(FileDialog::lastFolder(QStringLiteral("Dokumente")), b);
    // Once the remembered folder is gone, the fallback wins again.
    ASSERT_TRUE(QDir(b).removeRecursively());
    EXPECT_EQ(startFolder(QStringLiteral("Dokumente"), working), working);
    FileDialog::forgetFolders();
}

// The sidebar: the computer and home, the program's places that exist, then the folders
// used last (this session's first, then those the recent files name), each once.
TEST(FileDialogTest, TheSidebarOffersTheProgramsPlacesAndTheFoldersUsedLast)
{
    FileDialog::forgetFolders();
    const QString documents = TestEnvironment::makeTempDir();
    const QString recent = TestEnvironment::makeTempDir();
    const QString chosen = TestEnvironment::makeTempDir();
    // The second place does not exist yet, so it is left out.
    FileDialog::setPlaces({documents, documents + QStringLiteral("/Tarvola-Dozave")});
    // The source also names the chosen folder and a path that does not exist; the first appears
    // only once and the second not at all.
    FileDialog::setRecentFolderSource([&] { return QStringList{recent, chosen, QStringLiteral("/gibt/es/nicht")}; });
    chooseIn(QStringLiteral("Dokumente"), chosen + QStringLiteral("/Einfuhr.aef"));
    {
        FileDialog dialog(nullptr, true, 0);
        // Expected order: the computer, home, the existing place, this session's chosen folder,
        // then the recent one.
        EXPECT_EQ(QUrl::toStringList(dialog.sidebarUrls()),
                  QStringList({QStringLiteral("file:"), QUrl::fromLocalFile(QDir::homePath()).toString(),
                               QUrl::fromLocalFile(documents).toString(), QUrl::fromLocalFile(chosen).toString(),
                               QUrl::fromLocalFile(recent).toString()}));
    }
    // Once created, the second place follows the first at index 3, ahead of the folders used last.
    ASSERT_TRUE(QDir().mkdir(documents + QStringLiteral("/Tarvola-Dozave")));
    FileDialog dialog(nullptr, true, 0);
    EXPECT_EQ(dialog.sidebarUrls().value(3).toString(),
              QUrl::fromLocalFile(documents + QStringLiteral("/Tarvola-Dozave")).toString());
    // Empty source and places reset the static state for other tests.
    FileDialog::setRecentFolderSource({});
    FileDialog::setPlaces({});
    FileDialog::forgetFolders();
}

// Sizes and change dates read German, with the full year; sorting by date still follows the
// times, not the texts.
TEST(FileDialogTest, TheListShowsSizesAndDatesInGerman)
{
    const QString dir = TestEnvironment::makeTempDir();
    // clang-format off
    const struct { const char* name; qint64 bytes; QDateTime changed; const char* size; const char* date; } cases[] = {
        {"alt.aef", 1536, QDateTime(QDate(2000, 12, 28), QTime(20, 58)), "1,5 kB", "28.12.2000 20:58"},
        {"neu.aef", 3 * 1024 * 1024, QDateTime(QDate(2026, 3, 1), QTime(7, 5)), "3,0 MB", "01.03.2026 07:05"},
    };
    // clang-format on
    for (const auto& c : cases) {
        QFile file(dir + u'/' + QString::fromLatin1(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(c.bytes));
        ASSERT_TRUE(file.setFileTime(c.changed, QFileDevice::FileModificationTime));
    }
    FileDialog dialog(nullptr, true, 0);
    dialog.setDirectory(dir);
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex row = rowOf(*tree, QString::fromLatin1(c.name));
        ASSERT_TRUE(row.isValid());
        EXPECT_EQ(row.siblingAtColumn(FileDetailsModel::SizeColumn).data().toString(), QString::fromUtf8(c.size));
        EXPECT_EQ(row.siblingAtColumn(FileDetailsModel::DateColumn).data().toString(), QString::fromUtf8(c.date));
    }
    // As text "28.12.2000" sorts after "01.03.2026", so "neu.aef" first in descending order proves
    // the sort uses the times.
    tree->sortByColumn(FileDetailsModel::DateColumn, Qt::DescendingOrder);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tree->model()->index(0, 0, tree->rootIndex()).data().toString() == QStringLiteral("neu.aef"); }));
}

// At the dialog's first size the size, type and date columns are as wide as their texts
// (a folder's type, the widest date), and the name takes the rest without a scroll bar.
TEST(FileDialogTest, TheColumnsFitTheirTextsAtTheFirstSize)
{
    const QString dir = TestEnvironment::makeTempDir();
    ASSERT_TRUE(QDir().mkdir(dir + QStringLiteral("/Zollakten")));
    makeFile(dir, QStringLiteral("Ausfuhr.pdf"));
    FileDialog dialog(nullptr, true, 0);
    dialog.setFilters({{QStringLiteral("PDF-Dateien"), QStringLiteral("*.pdf")}});
    dialog.setDirectory(dir);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    const QModelIndex folder = rowOf(*tree, QStringLiteral("Zollakten"));
    ASSERT_TRUE(folder.isValid());
    const QModelIndex file = rowOf(*tree, QStringLiteral("Ausfuhr.pdf"));
    ASSERT_TRUE(file.isValid());
    const QFontMetrics metrics(tree->font());
    const QHeaderView* header = tree->header();
    // Index 0 is empty so that the indices match the column numbers; the folder's type is read
    // from column 2.
    const QString texts[] = {QString(), FileDetailsModel::sizeText(1023LL * 1024 * 1024),
                             folder.siblingAtColumn(2).data().toString(),
                             FileDetailsModel::dateText(QDateTime(QDate(2000, 12, 28), QTime(20, 58)))};
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(texts[column].toStdString());
        // Each column is wider than its widest text plus 8 pixels and wider than its header title.
        EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(texts[column]) + 8);
        EXPECT_GT(header->sectionSize(column),
                  metrics.horizontalAdvance(tree->model()->headerData(column, Qt::Horizontal).toString()));
    }
    // A file's type must fit as well as the folder's.
    EXPECT_GT(header->sectionSize(2), metrics.horizontalAdvance(file.siblingAtColumn(2).data().toString()))
        << file.siblingAtColumn(2).data().toString().toStdString();
    // The name column is at least as wide as a typical name, and the header fits the viewport, so
    // no horizontal scroll bar appears.
    EXPECT_GE(header->sectionSize(0), metrics.horizontalAdvance(QStringLiteral("Einheitspapier 4711.aef")));
    EXPECT_LE(header->length(), tree->viewport()->width());
    dialog.reject();
}
