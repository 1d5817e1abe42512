/*
 * Tests of FileCommands, which works between the application object and a DocManager. It builds
 * the file dialog's filter list and preselects a filter from the last created kind and the
 * NoFileFilter setting. It asks before replacing a file, opens a chosen file under the template
 * its extension picks, runs the New dialog, and once installed serves the application's File New
 * and File Open and the manager's Save As prompt. Dialogs are answered by handlers queued in
 * ModalRunner::Answering. answerFileDialog records what the file dialog showed into a Seen before
 * typing a name or cancelling. Each test gets a reset registry, a temp folder and two
 * text-document templates, 130 and 131, over a shown MDI frame.
 */
#include "shell/widgets/FileCommands.h"
#include "platform/model/Profile.h"
#include "platform/model/ShellFolders.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/View.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CDlgNew.h"
#include "shell/widgets/TarvolaApplication.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the file dialog showed while it was open.
struct Seen {
    QString title;
    // Only the filters' shown texts, in dialog order.
    QStringList filters;
    // The text of the preselected filter, or empty if the selection number fell outside the list.
    QString selected;
    // True when the dialog accepts Open rather than Save.
    bool open = false;
    unsigned flags = 0;
    // The application's help context while the dialog was open, to check it is switched for the
    // dialog and restored afterwards.
    int helpContext = 0;
};

QStringList textsOf(const QList<FileFilter>& filters)
{
    QStringList texts;
    for (const FileFilter& filter : filters)
        texts << filter.text;
    return texts;
}

// Records the file dialog, then types the file name (and Enter), or cancels without one.
ModalRunner::Answer answerFileDialog(Seen* seen, const QString& path = QString())
{
    // The Seen is captured by pointer, so it must outlive the dialog run.
    return [seen, path](QDialog& open) {
        auto& dialog = dynamic_cast<FileDialog&>(open);
        seen->title = dialog.windowTitle();
        seen->filters = textsOf(dialog.filters());
        // selectedFilter() counts from 1. value() gives an empty filter for an index out of range,
        // e.g. 0 gives -1.
        seen->selected = dialog.filters().value(dialog.selectedFilter() - 1).text;
        seen->open = dialog.acceptMode() == QFileDialog::AcceptOpen;
        seen->flags = dialog.flags();
        seen->helpContext = theApp().HelpContextId;
        if (path.isEmpty()) {
            // Rejecting with no name makes the prompt return false.
            dialog.reject();
            return;
        }
        // The name is typed into the dialog's own line edit and Enter is pressed, as a user would.
        // The dialog's own checks, such as the overwrite question, therefore run.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

// The document manager of the program's two kinds (text documents stand in for both)
// over a shown main window.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        theApp().LastNewDocumentKind = 0;
        // A known value that no dialog uses, so tests can see it restored after a dialog closes.
        theApp().HelpContextId = 100;
        dir = TestEnvironment::makeTempDir();
        main = std::make_unique<MdiFrame>();
        docs = std::make_unique<DocManager>();
        docs->setMdiFrame(main.get());
        // Both templates make the same TextDocument and View, so only a template's resource id
        // tells which kind was chosen.
        for (int id : {130, 131}) {
            docs->AddDocTemplate(std::make_unique<DocTemplate>(
                id, StringTable::load(id), [] { return std::make_unique<TextDocument>(); }, [] { return new View; }));
        }
        commands = std::make_unique<FileCommands>(theApp(), *docs);
        main->resize(800, 600);
        main->show();
    }

    void TearDown() override
    {
        // FileCommands holds the manager passed as *docs and the manager is given the frame, so
        // they are freed in this order.
        commands.reset();
        docs.reset();
        main.reset();
    }

    // Returns the template id of the single open document. With any other count it returns the
    // negated count (0 for none, -2 for two), so a failure shows how many were open.
    int templateOfOnlyDocument() const
    {
        const std::vector<Document*> open = docs->documents();
        if (open.size() != 1)
            return -int(open.size());
        return docs->frameOf(open.front())->GetDocTemplate()->GetResourceId();
    }

    QString dir;
    std::unique_ptr<MdiFrame> main;
    std::unique_ptr<DocManager> docs;
    std::unique_ptr<FileCommands> commands;
    MessageBoxScript boxes;
};

}  // namespace

TEST_F(FileCommandsTest, FilterListInItsOrder)
{
    const QList<FileFilter> plain = {
        {QStringLiteral("Alle Tarvola Dateien"), QStringLiteral("*.aef;*.fdv")},
        {QStringLiteral("Einheitspapier. (*.aef)"), QStringLiteral("*.aef")},
        {QStringLiteral("DV1 Dokument. (*.fdv)"), QStringLiteral("*.fdv")},
        {QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("*.*")},
    };
    // The order is: all program files, the two kinds, then all files last.
    EXPECT_EQ(FileCommands::filterList(false), plain);
    QList<FileFilter> allFirst = plain;
    // With true, the all-files entry moves from last to first and the rest keep their order.
    allFirst.prepend(allFirst.takeLast());
    EXPECT_EQ(FileCommands::filterList(true), allFirst);
}

TEST_F(FileCommandsTest, PreselectsTheFilterOfTheKindCreatedLast)
{
    // LastNewDocumentKind, Settings\"NoFileFilter" -> the filter preselected
    const struct {
        int kind;
        int noFileFilter;
        const char16_t* selected;
    } cases[] = {
        {0, 0, u"Einheitspapier. (*.aef)"},  {3, 0, u"Einheitspapier. (*.aef)"}, {99, 0, u"DV1 Dokument. (*.fdv)"},
        {4, 0, u"Alle Tarvola Dateien"},     {-1, 0, u"Alle Tarvola Dateien"},   {2, 1, u"Alle Tarvola Dateien"},
        {99, 1, u"Einheitspapier. (*.aef)"}, {98, 1, u"Alle Dateien (*.*)"},
    };
    for (const auto& c : cases) {
        theApp().LastNewDocumentKind = c.kind;
        Profile::instance().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("NoFileFilter"), c.noFileFilter);
        Seen seen;
        ModalRunner::Answering answering;
        answering.add(answerFileDialog(&seen));
        QString name = QStringLiteral("bleibt");
        EXPECT_FALSE(commands->PromptFileName(name, FileCommands::OpenTitleId, FileCommands::OpenFlags, true));
        EXPECT_EQ(name, QStringLiteral("bleibt"));  // cancelled: the caller's text stays
        EXPECT_EQ(seen.selected, QString::fromUtf16(c.selected)) << c.kind << " " << c.noFileFilter;
        // The first filter shows which list order was used.
        EXPECT_EQ(seen.filters.first(),
                  c.noFileFilter ? QStringLiteral("Alle Dateien (*.*)") : QStringLiteral("Alle Tarvola Dateien"));
        EXPECT_EQ(seen.title, QStringLiteral("Öffnen"));
    }
}

TEST_F(FileCommandsTest, SaveQuestionAsksBeforeReplacing)
{
    TextDocument existing;
    const QString path = dir + QStringLiteral("/alt.aef");
    // A real file at the path gives the replace question something to ask about.
    ASSERT_TRUE(existing.OnSaveDocument(path));
    // Yes to the replace question lets the chosen name stand.
    boxes.answers.push_back(MessageBox::IdYes);
    Seen seen;
    ModalRunner::Answering answering;
    answering.add(answerFileDialog(&seen, path));
    QString name = QStringLiteral("EhForm1.aef");
    EXPECT_TRUE(commands->PromptFileName(name, DocManager::SaveAsTitleId, 0, false));
    EXPECT_EQ(name, path);
    EXPECT_FALSE(seen.open);
    EXPECT_EQ(seen.title, QStringLiteral("Speichern unter"));
    // The overwrite prompt is set although the caller passed no flags.
    EXPECT_TRUE(seen.flags & FileDialog::OverwritePrompt);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Exactly one message box was shown, and it named the file.
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("alt.aef ist bereits vorhanden.")));
}

TEST_F(FileCommandsTest, FileOpenOpensTheChosenFileUnderItsHelpContext)
{
    TextDocument saved;
    saved.text = QStringLiteral("Inhalt");
    const QString path = dir + QStringLiteral("/zoll.fdv");
    ASSERT_TRUE(saved.OnSaveDocument(path));

    Seen seen;
    ModalRunner::Answering answering;
    answering.add(answerFileDialog(&seen, path));
    commands->OnFileOpen();
    // While the dialog was open the help context was switched to the File Open one, and afterwards
    // it is back at 100.
    EXPECT_EQ(seen.helpContext, FileCommands::FileOpenHelpContext);
    EXPECT_EQ(theApp().HelpContextId, 100);
    EXPECT_TRUE(seen.open);
    // Both bits of the mask must be among the dialog's flags; others may be set too.
    EXPECT_EQ(seen.flags & 0x1004u, 0x1004u);
    ASSERT_EQ(templateOfOnlyDocument(), 131);  // by the extension
    auto* document = static_cast<TextDocument*>(docs->documents().front());
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->text, QStringLiteral("Inhalt"));

    // Cancelled: no second document opens, and the help context is restored on this path too.
    answering.add(answerFileDialog(&seen));  // cancelled: nothing more opens
    commands->OnFileOpen();
    EXPECT_EQ(docs->documents().size(), 1u);
    EXPECT_EQ(theApp().HelpContextId, 100);
}

TEST_F(FileCommandsTest, FileNewOpensTheTemplateOfTheChosenKind)
{
    // button -> LastNewDocumentKind and the template of the new document
    const struct {
        int button;
        int kind;
        int templateId;
    } cases[] = {{1008, 0, 130}, {1016, 2, 130}, {1010, 3, 130}, {1011, 99, 131}};
    for (const auto& c : cases) {
        // Closing all documents first lets templateOfOnlyDocument see only the new one.
        docs->CloseAllDocuments();
        // Kind 1 is set beforehand and is no case's result, so each check proves the button wrote
        // the kind.
        theApp().LastNewDocumentKind = 1;
        ModalRunner::Answering answering;
        answering.add(
            [&](QDialog& open) { QTest::mouseClick(dynamic_cast<CDlgNew&>(open).button(c.button), Qt::LeftButton); });
        commands->OnFileNew();
        // titles() lists the captions of the dialogs the handlers answered.
        EXPECT_EQ(answering.titles(), QStringList({QStringLiteral("Neues Dokument erzeugen")}));
        EXPECT_EQ(theApp().LastNewDocumentKind, c.kind);
        EXPECT_EQ(templateOfOnlyDocument(), c.templateId) << c.button;
    }
}

TEST_F(FileCommandsTest, CancelledFileNewCreatesNoDocument)
{
    theApp().LastNewDocumentKind = 2;
    ModalRunner::Answering answering;
    // Clicking control 2 ends the dialog with no choice: no document is made and the kind stays 2.
    answering.add([](QDialog& open) { QTest::mouseClick(dynamic_cast<CDlgNew&>(open).control(2), Qt::LeftButton); });
    commands->OnFileNew();
    EXPECT_TRUE(docs->documents().empty());
    EXPECT_EQ(theApp().LastNewDocumentKind, 2);
}

TEST_F(FileCommandsTest, TheFirstDialogOfARunStartsInTheDataFolderWhichTheSidebarLists)
{
    const QString documents = ShellFolders::documentsFolder().value_or(QString());
    ASSERT_FALSE(documents.isEmpty());
    // Under the test environment the documents folder is "Documents" in the home folder.
    ASSERT_EQ(documents, QDir::homePath() + QStringLiteral("/Documents"));
    const QString dataFolder = documents + QStringLiteral("/Tarvola-Dozave");
    // A fresh account: the data folder not made yet, or not even the documents folder, which
    // the program makes where no desktop named one.
    const QByteArray namedDocuments = qgetenv("XDG_DOCUMENTS_DIR");
    // Two passes: first only the data folder is missing, then the documents folder as well, with
    // XDG_DOCUMENTS_DIR unset so no desktop setting names it.
    for (const QString& missing : {dataFolder, documents}) {
        QDir(missing).removeRecursively();
        if (missing == documents)
            qunsetenv("XDG_DOCUMENTS_DIR");
        // Clears the remembered folders and sidebar places, so the dialog acts as on its first use
        // in a run.
        FileDialog::forgetFolders();
        FileDialog::setPlaces({});  // as at a program start
        // Started from another folder, as a desktop starts the program from the home folder.
        const QString started = QDir::currentPath();
        // The temp folder becomes the current folder, so a dialog falling back on it would show
        // the wrong place.
        ASSERT_TRUE(QDir::setCurrent(dir));
        TarvolaApplication app;
        app.RegisterTemplates();
        FileCommands installed(theApp(), app.docManager());
        installed.install(app);
        QString shownFolder;
        QList<QUrl> places;
        ModalRunner::Answering answering;
        answering.add([&](QDialog& open) {
            auto& dialog = dynamic_cast<FileDialog&>(open);
            shownFolder = dialog.directory().absolutePath();
            places = dialog.sidebarUrls();
            dialog.reject();
        });
        app.OnFileOpen();
        // The folder and the variable are restored before the checks run.
        QDir::setCurrent(started);
        qputenv("XDG_DOCUMENTS_DIR", namedDocuments);
        // In both passes the dialog opens in the data folder, and the sidebar lists both it and
        // the documents folder.
        EXPECT_EQ(shownFolder, dataFolder) << missing.toStdString();
        EXPECT_TRUE(places.contains(QUrl::fromLocalFile(dataFolder))) << missing.toStdString();
        EXPECT_TRUE(places.contains(QUrl::fromLocalFile(documents))) << missing.toStdString();
    }
}

TEST_F(FileCommandsTest, InstalledIntoTheApplicationsHooks)
{
    TarvolaApplication app;
    app.RegisterTemplates();
    FileCommands installed(theApp(), app.docManager());
    installed.install(app);
    Seen open, save;
    ModalRunner::Answering answering;
    // File New's dialog is rejected straight away.
    answering.add([](QDialog& dialog) { dialog.reject(); });  // File New
    answering.add(answerFileDialog(&open));  // File Open
    // The manager's Save As prompt reaching this handler, with FileCommands' title and four
    // filters, shows the hook was installed.
    answering.add(answerFileDialog(&save));  // the framework's Save As question
    app.OnFileNew();
    app.OnFileOpen();
    QString name;
    EXPECT_FALSE(app.docManager().DoPromptFileName(name, DocManager::SaveAsTitleId, 0, false, nullptr));
    EXPECT_EQ(answering.titles().first(), QStringLiteral("Neues Dokument erzeugen"));
    EXPECT_EQ(open.title, QStringLiteral("Öffnen"));
    EXPECT_EQ(open.helpContext, FileCommands::FileOpenHelpContext);
    EXPECT_EQ(save.title, QStringLiteral("Speichern unter"));
    EXPECT_EQ(save.filters.size(), 4);
    // Neither the rejected New nor the cancelled Open leaves a document.
    EXPECT_TRUE(app.docManager().documents().empty());
}
