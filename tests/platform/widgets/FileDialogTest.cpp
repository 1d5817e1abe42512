#include "platform/widgets/FileDialog.h"
#include "platform/widgets/ModalRunner.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString makeFile(const QString& dir, const QString& name)
{
    QFile file(dir + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName();
}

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
    FileDialog dialog(nullptr, true, FileDialog::FileMustExist);
    dialog.setDirectory(dir);
    dialog.setFilters({{QStringLiteral("Alle Tarvola Dateien"), QStringLiteral("*.aef;*.fdv")},
                       {QStringLiteral("Einheitspapier. (*.aef)"), QStringLiteral("*.aef")}});
    EXPECT_EQ(shownFilters(dialog),
              QStringList({QStringLiteral("Alle Tarvola Dateien"), QStringLiteral("Einheitspapier. (*.aef)")}));
    dialog.selectFilter(2);
    EXPECT_EQ(dialog.selectedFilter(), 2);
    dialog.selectFilter(9);  // outside the list: the first
    EXPECT_EQ(dialog.selectedFilter(), 1);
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
    EXPECT_FALSE(dialog.run());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Die Datei wurde nicht gefunden.")));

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
        EXPECT_EQ(boxes.shown[0].style, unsigned(MessageBox::YesNo | MessageBox::IconWarning));
    }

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
        EXPECT_EQ(FileDialog::completedFileName(typed, QStringLiteral(".aef")), final);

        MessageBoxScript boxes;
        boxes.answers.push_back(MessageBox::IdNo);
        FileDialog dialog(nullptr, false, FileDialog::OverwritePrompt);
        dialog.setDefaultExtension(QStringLiteral(".aef"));
        dialog.setDirectory(dir);
        bool stillOpen = false;
        ModalRunner::Answering answering;
        answering.add(choose(typed, &stillOpen));
        EXPECT_EQ(dialog.run(), !c.exists);
        EXPECT_EQ(stillOpen, c.exists);
        if (c.exists) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text,
                      QFileInfo(final).fileName() +
                          QStringLiteral(" ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?"));
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(dialog.chosenFile(), final);
        }
    }
    EXPECT_EQ(FileDialog::completedFileName(dir + QStringLiteral("/roh"), QString()), dir + QStringLiteral("/roh"));
}
