/*
 * Exercises the document manager against a shown MDI main window. The fixture connects a command
 * router, the manager and two text-document templates. A queue of scripted answers replaces the
 * file-name dialog, and MessageBoxScript records each message box and answers it in order. Tests
 * call the manager directly (OpenDocumentFile, OnFileNew, SaveModified) or go through
 * router.execute with command ids, so menus and tests reach the same handlers. The checks cover
 * template choice, numbering of untitled documents, save and save as with detection of outside
 * changes, close questions, and the recent-file list in the profile, the menu and the desktop's
 * list.
 */
#include "platform/widgets/DocManager.h"
#include "platform/model/PlatformMessages.h"
#include "platform/model/Profile.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/View.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Seven newline-separated parts, the first empty, as the first test reads them back. Part 1 is the
// stem of untitled titles ("EhForm" gives "EhForm1"), and part 4 is the extension that selects
// this template on open and is added on save as.
const QString kFirstStrings =
    QStringLiteral("\nEhForm\nEinheitspapier\nEhPapier (*.aef)\n.aef\nEinheitspapier\nEinheitspapier");
const QString kSecondStrings =
    QStringLiteral("\nDV1form\nZollwertanm. (D.V.1)\nDV1 Form. (*.fdv)\n.fdv\nDV1-Dokument\nDV1-Dokument");

// A document manager with two templates of text documents over a shown main window, the
// message boxes and file name questions answered by the test.
class DocManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recent-file list lives in the profile, so resetting it keeps one test's entries out
        // of the next test's list and its File1..File8 keys.
        TestEnvironment::resetRegistry();
        dir = TestEnvironment::makeTempDir();
        main = new MdiFrame;
        // The router needs its frame and application target before any router.execute; the manager
        // is the target that handles the file commands.
        router.setMainFrame(main);
        docs = std::make_unique<DocManager>();
        router.setApplicationTarget(docs.get());
        docs->setMdiFrame(main);
        // AddDocTemplate takes the template and returns a pointer kept for comparisons. Order
        // matters: OnFileNew creates from the first template, and the first one also takes files
        // no extension or signature assigns elsewhere.
        first = docs->AddDocTemplate(std::make_unique<DocTemplate>(
            130, kFirstStrings, [] { return std::make_unique<TextDocument>(); }, [] { return new View; }));
        second = docs->AddDocTemplate(std::make_unique<DocTemplate>(
            131, kSecondStrings, [] { return std::make_unique<TextDocument>(); }, [] { return new View; }));
        // Each question is recorded with the name as proposed, then answered from the front of
        // promptAnswers. An empty queue returns false, which the manager treats as a cancelled
        // dialog; several tests rely on that by queuing nothing.
        docs->setPromptFileName([this](QString& name, int titleId, unsigned, bool open, DocTemplate* t) {
            prompts.push_back({name, titleId, open, t});
            if (promptAnswers.empty())
                return false;
            name = promptAnswers.front();
            promptAnswers.pop_front();
            return true;
        });
        main->resize(800, 600);
        main->show();
    }

    void TearDown() override
    {
        // The frame is deleted before the manager is reset.
        delete main;
        docs.reset();
    }

    // Writes through TextDocument's own save so the file is in the format OnOpenDocument reads.
    // EXPECT rather than ASSERT because ASSERT_* can only be used in functions returning void.
    QString writeFile(const QString& name, const QString& text)
    {
        TextDocument doc;
        doc.text = text;
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    // Closed sub-windows leave this list only after pending events run, so tests call
    // processEvents before counting.
    int windowCount() const { return static_cast<int>(main->mdiArea()->subWindowList().size()); }

    // proposal holds the name as the manager offered it, copied before the hook overwrites it with
    // the answer.
    struct Prompt {
        QString proposal;
        int titleId;
        bool open;
        DocTemplate* docTemplate;
    };

    QString dir;
    CommandRouter router;
    std::unique_ptr<DocManager> docs;
    MdiFrame* main = nullptr;
    DocTemplate* first = nullptr;
    DocTemplate* second = nullptr;
    MessageBoxScript boxes;
    std::deque<QString> promptAnswers;
    std::vector<Prompt> prompts;
};

TEST_F(DocManagerTest, TemplateStringsSplitIntoTheSevenParts)
{
    const QStringList expected = {"",     "EhForm",         "Einheitspapier", "EhPapier (*.aef)",
                                  ".aef", "Einheitspapier", "Einheitspapier"};
    for (int i = 0; i < expected.size(); ++i) {
        QString part;
        EXPECT_TRUE(first->GetDocString(part, DocTemplate::DocStringIndex(i)));
        EXPECT_EQ(part, expected[i]);
    }
    QString none;
    // Index 7 is one past the seven parts, so the lookup fails.
    EXPECT_FALSE(first->GetDocString(none, DocTemplate::DocStringIndex(7)));
}

TEST_F(DocManagerTest, NewDocumentsAreNumberedPerTemplate)
{
    // Each template keeps its own counter: two new documents from the first give 1 and 2, while
    // the second template starts again at 1.
    EXPECT_EQ(docs->OnFileNew()->GetTitle(), "EhForm1");
    EXPECT_EQ(docs->OnFileNew()->GetTitle(), "EhForm2");
    EXPECT_EQ(second->OpenDocumentFile()->GetTitle(), "DV1form1");
    EXPECT_EQ(windowCount(), 3);
    EXPECT_EQ(main->GetActiveDocument()->GetTitle(), "DV1form1");
    // The frame title ends with " - " and the active document's title; the part before it is empty
    // here.
    EXPECT_EQ(main->windowTitle(), " - DV1form1");
    // Zero because setupMenus was never called in this test.
    EXPECT_EQ(main->currentMenuId(), 0) << "no menus were set up";
}

TEST_F(DocManagerTest, OpenPicksTheTemplateByExtensionThenTheFirst)
{
    const QString aef = writeFile("a.aef", "eins");
    // The upper-case ".FDV" still selects the second template, so the extension match ignores
    // case.
    const QString fdv = writeFile("b.FDV", "zwei");
    // ".txt" names no template, so the file goes to the first one.
    const QString other = writeFile("c.txt", "drei");
    Document* a = docs->OpenDocumentFile(aef);
    Document* b = docs->OpenDocumentFile(fdv);
    Document* c = docs->OpenDocumentFile(other);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(docs->frameOf(a)->GetDocTemplate(), first);
    EXPECT_EQ(docs->frameOf(b)->GetDocTemplate(), second);
    EXPECT_EQ(docs->frameOf(c)->GetDocTemplate(), first);
    EXPECT_EQ(static_cast<TextDocument*>(b)->text, "zwei");
    EXPECT_EQ(b->GetTitle(), "b.FDV");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DocManagerTest, AFileWhoseExtensionNamesNoTemplateOpensByItsSignature)
{
    // Each kind's files begin with what its own texts begin with.
    auto beginning = [this](const QString& name, const QString& text) {
        QFile file(writeFile(name, text));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The template sees the file's leading bytes as TextDocument writes them, not the raw
        // text, so the signature is taken from a real file.
        return file.read(8);
    };
    first->setFileSignatures({beginning("eins.sig", "EINS-Form")});
    // The second template's first signature never matches; its second one does, so one matching
    // signature is enough.
    second->setFileSignatures({QByteArray("nie"), beginning("zwei.sig", "ZWEI-Form")});
    // Trace of "zwei.aef": its contents match the second template's signature, yet the ".aef"
    // extension wins and resource 130 is expected.
    const struct {
        const char* name;
        const char* text;
        int resourceId;
    } cases[] = {
        {"ohne-endung", "ZWEI-Form", 131},  // no extension: by its contents
        {"falsch.txt", "ZWEI-Form", 131},  // an extension of no template
        {"kopie.aef.bak", "ZWEI-Form", 131}, {"eins", "EINS-Form", 130},
        {"unbekannt", "Brief", 130},  // no signature: the first template, which refuses it
        {"zwei.aef", "ZWEI-Form", 130},  // the extension names a template: it decides
    };
    for (const auto& c : cases) {
        Document* document =
            docs->OpenDocumentFile(writeFile(QString::fromLatin1(c.name), QString::fromLatin1(c.text)));
        ASSERT_NE(document, nullptr) << c.name;
        EXPECT_EQ(docs->frameOf(document)->GetDocTemplate()->GetResourceId(), c.resourceId) << c.name;
        EXPECT_EQ(static_cast<TextDocument*>(document)->text, QString::fromLatin1(c.text)) << c.name;
    }
    // A pipe is not looked into (reading it would wait for a writer).
    const QString fifo = dir + QStringLiteral("/rohr");
    // 0600 lets only the owner read and write the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Only returning is checked: the call must not block on the pipe, and its result is not
    // examined.
    docs->OpenDocumentFile(fifo);
}

TEST_F(DocManagerTest, OpeningAnOpenPathActivatesItsWindow)
{
    const QString path = writeFile("a.aef", "eins");
    Document* a = docs->OpenDocumentFile(path);
    docs->OnFileNew();
    ASSERT_NE(main->GetActiveDocument(), a);
    // "/./" spells the same file differently; the manager matches it to the open document,
    // activates that window and opens no second one.
    EXPECT_EQ(docs->OpenDocumentFile(dir + "/./a.aef"), a);
    EXPECT_EQ(main->GetActiveDocument(), a);
    EXPECT_EQ(windowCount(), 2);
}

TEST_F(DocManagerTest, AFailedOpenShowsTheReasonAndLeavesNoWindow)
{
    QFile damaged(dir + "/kaputt.aef");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x05");  // a string length without its characters
    damaged.close();

    // The damaged file and the missing one both return null, each after one message box.
    EXPECT_EQ(docs->OpenDocumentFile(damaged.fileName()), nullptr);
    EXPECT_EQ(docs->OpenDocumentFile(dir + "/fehlt.aef"), nullptr);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.contains("beschädigt")) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[1].text.contains("fehlt.aef"));
    // The low four style bits hold the buttons and the next four the icon, so the mask keeps only
    // the icon.
    EXPECT_EQ(boxes.shown[1].style & 0xF0, unsigned(MessageBox::IconError));
    // Lets the deferred deletion of the failed windows finish before counting.
    QApplication::processEvents();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(docs->documents().empty());
    // A failed open adds nothing to the recent files.
    EXPECT_TRUE(docs->recentFiles().isEmpty());
}

TEST_F(DocManagerTest, SaveWritesToThePathAndSaveAsAsksForANewOne)
{
    const QString path = writeFile("a.aef", "eins");
    auto* doc = static_cast<TextDocument*>(docs->OpenDocumentFile(path));
    doc->text = "geändert";
    doc->SetModifiedFlag();
    // The document already has a path, so Save writes at once without a name question.
    router.execute(Cmd::FileSave);
    EXPECT_TRUE(prompts.empty());
    EXPECT_FALSE(doc->IsModified());
    TextDocument check;
    ASSERT_TRUE(check.OnOpenDocument(path));
    EXPECT_EQ(check.text, "geändert");

    // Answered without an extension; the manager appends the template's ".aef", as the check on
    // the path below shows.
    promptAnswers.push_back(dir + "/kopie");
    router.execute(Cmd::FileSaveAs);
    ASSERT_EQ(prompts.size(), 1u);
    // Save as proposes the document's current full path.
    EXPECT_EQ(prompts[0].proposal, path);
    EXPECT_EQ(prompts[0].titleId, DocManager::SaveAsTitleId);
    EXPECT_FALSE(prompts[0].open);
    EXPECT_EQ(prompts[0].docTemplate, first);
    EXPECT_EQ(doc->GetPathName(), dir + "/kopie.aef") << "the template's extension is added";
    EXPECT_EQ(doc->GetTitle(), "kopie.aef");
    EXPECT_TRUE(QFileInfo::exists(dir + "/kopie.aef"));
    EXPECT_EQ(docs->recentFiles().at(0), dir + "/kopie.aef");
}

// What is opened and what is saved under a new name reach the desktop's recent files too,
// in the data folder the environment names.
TEST_F(DocManagerTest, OpenedAndSavedFilesReachTheDesktopsRecentFiles)
{
    // The desktop list is recently-used.xbel under XDG_DATA_HOME; the old value is kept so it can
    // be put back at the end.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    const QString dataHome = TestEnvironment::makeTempDir();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    // As the list writes a file's URI: in XML, "&" as "&amp;".
    const auto href = [](const QString& path) {
        // toEncoded percent-encodes the spaces and "ä" but leaves "&", which the XML then writes
        // as "&amp;".
        return "href=\"" + QUrl::fromLocalFile(path).toEncoded().replace("&", "&amp;") + '"';
    };
    const QString opened = writeFile("Mit Leerzeichen & Umlaut ä.aef", "eins");
    ASSERT_NE(docs->OpenDocumentFile(opened), nullptr);
    QFile list(dataHome + "/recently-used.xbel");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray first = list.readAll();
    list.close();
    EXPECT_TRUE(first.contains(href(opened))) << first.constData();

    promptAnswers.push_back(dir + "/kopie.aef");
    router.execute(Cmd::FileSaveAs);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray second = list.readAll();
    EXPECT_TRUE(second.contains(href(dir + "/kopie.aef"))) << second.constData();
    // The list gains the copy's name without losing the file opened first.
    EXPECT_TRUE(second.contains(href(opened)));
    qputenv("XDG_DATA_HOME", previous);
}

// The file written by another window or program since it was opened: Save asks before
// overwriting; "Nein" keeps the other's file and the document modified, closing included.
TEST_F(DocManagerTest, SaveAsksWhenTheFileChangedSinceItWasOpened)
{
    const QString path = writeFile("akte.aef", "eins");
    auto* doc = static_cast<TextDocument*>(docs->OpenDocumentFile(path));
    TextDocument other;
    ASSERT_TRUE(other.OnOpenDocument(path));
    other.text = "von dort";
    // A second document writes the file after the first opened it, so the file no longer matches
    // what the first one knows.
    ASSERT_TRUE(other.OnSaveDocument(path));
    doc->text = "von hier";
    doc->SetModifiedFlag();

    boxes.answers = {MessageBox::IdNo};
    router.execute(Cmd::FileSave);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, PlatformMessages::fileChangedElsewhere().arg(path));
    // YesNo is the button part and IconWarning the icon part of the style.
    EXPECT_EQ(boxes.shown[0].style, unsigned(MessageBox::YesNo | MessageBox::IconWarning));
    EXPECT_TRUE(doc->IsModified());
    TextDocument check;
    ASSERT_TRUE(check.OnOpenDocument(path));
    EXPECT_EQ(check.text, "von dort");

    boxes.answers = {MessageBox::IdYes, MessageBox::IdNo};  // save changes? Ja; overwrite? Nein
    // The first answer agrees to save, and the second refuses the overwrite, so SaveModified
    // reports failure and a close would stop.
    EXPECT_FALSE(docs->SaveModified(doc));
    EXPECT_TRUE(doc->IsModified());

    boxes.answers = {MessageBox::IdYes};
    router.execute(Cmd::FileSave);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(check.OnOpenDocument(path));
    EXPECT_EQ(check.text, "von hier");
    boxes.shown.clear();
    // After its own write the document knows the file's new state, so a further save asks nothing.
    router.execute(Cmd::FileSave);  // written by itself: no question
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(DocManagerTest, SavingANewDocumentAsksForANameProposingTheTitle)
{
    Document* doc = docs->OnFileNew();
    // No answer is queued, so the name question is cancelled and the document stays without a
    // path.
    router.execute(Cmd::FileSave);  // cancelled
    ASSERT_EQ(prompts.size(), 1u);
    // The proposal is the untitled title plus the template's extension.
    EXPECT_EQ(prompts[0].proposal, "EhForm1.aef");
    EXPECT_TRUE(doc->GetPathName().isEmpty());

    promptAnswers.push_back(dir + "/neu.aef");
    router.execute(Cmd::FileSave);
    EXPECT_EQ(doc->GetPathName(), dir + "/neu.aef");
}

TEST_F(DocManagerTest, CloseAsksToSaveChanges)
{
    struct Case {
        int answer;
        bool promptConfirms;
        bool stillOpen;
        bool saved;
    };
    // Cancel keeps the document open; No closes it unsaved; Yes plus a name saves and closes; Yes
    // followed by a cancelled name question keeps it open and writes nothing.
    const Case cases[] = {
        {MessageBox::IdCancel, false, true, false},
        {MessageBox::IdNo, false, false, false},
        {MessageBox::IdYes, true, false, true},
        {MessageBox::IdYes, false, true, false},  // Yes, then the name question cancelled
    };
    int n = 0;
    for (const Case& c : cases) {
        auto* doc = static_cast<TextDocument*>(docs->OnFileNew());
        const QString title = doc->GetTitle();
        doc->text = "x";
        doc->SetModifiedFlag();
        boxes.shown.clear();
        boxes.answers = {c.answer};
        // A separate target per case; n is incremented here, so the failure messages below show
        // the case number counted from 1.
        const QString target = dir + QStringLiteral("/fall%1.aef").arg(n++);
        if (c.promptConfirms)
            promptAnswers.push_back(target);
        router.execute(Cmd::FileClose);
        QApplication::processEvents();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, PlatformMessages::saveChangesQuestion().arg(title));
        // Only the button bits are compared; the icon bits are not.
        EXPECT_EQ(boxes.shown[0].style & 0x0F, unsigned(MessageBox::YesNoCancel));
        const auto open = docs->documents();
        EXPECT_EQ(std::find(open.begin(), open.end(), doc) != open.end(), c.stillOpen) << n;
        EXPECT_EQ(QFileInfo::exists(target), c.saved) << n;
        if (c.stillOpen) {
            // Cleared so closing asks nothing and the next case starts with one window fewer.
            doc->SetModifiedFlag(false);
            docs->frameOf(doc)->close();
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(DocManagerTest, ClosingTheTabOfAnUnmodifiedDocumentDoesNotAsk)
{
    Document* doc = docs->OnFileNew();
    docs->frameOf(doc)->close();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(DocManagerTest, SaveAllModifiedStopsAtCancel)
{
    auto* a = docs->OnFileNew();
    auto* b = docs->OnFileNew();
    a->SetModifiedFlag();
    b->SetModifiedFlag();
    // No for the first document and Cancel for the second: both are asked, and the cancel makes
    // the whole call return false.
    boxes.answers = {MessageBox::IdNo, MessageBox::IdCancel};
    EXPECT_FALSE(docs->SaveAllModified());
    EXPECT_EQ(boxes.shown.size(), 2u);
}

// --- recent files ---------------------------------------------------------------------------

TEST_F(DocManagerTest, RecentFilesKeepEightMostRecentFirstInTheProfile)
{
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << writeFile(QStringLiteral("f%1.aef").arg(i), "t");
    for (const QString& p : paths)
        docs->OpenDocumentFile(p);
    // Opening a document that is already open leaves the list order unchanged, so path 9 stays
    // first.
    docs->OpenDocumentFile(paths[4]);  // already open: no change

    RecentFileList& list = docs->recentFiles();
    ASSERT_EQ(list.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list.at(i), paths[9 - i]);
    Profile& profile = Profile::instance();
    // The profile keys count from File1 for the newest entry, and there is no ninth key.
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), paths[9]);
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File8"), paths[2]);
    EXPECT_TRUE(profile.GetProfileString("Recent File List", "File9").isEmpty());

    // Adding a path already in the list moves it to the front without growing the list.
    list.Add(paths[5]);
    EXPECT_EQ(list.at(0), paths[5]);
    EXPECT_EQ(list.size(), 8);

    // A new list reading the profile gets the same entries back.
    RecentFileList reread;
    reread.ReadList();
    EXPECT_EQ(reread.entries(), list.entries());
}

TEST_F(DocManagerTest, RecentFilesReopenFromTheMenu)
{
    const QString a = writeFile("a.aef", "eins");
    // The "&" in this name must appear doubled in the menu text so it is not taken as a shortcut
    // marker.
    const QString b = writeFile("b&c.aef", "zwei");
    docs->OpenDocumentFile(a);
    docs->OpenDocumentFile(b);
    docs->CloseAllDocuments();
    ASSERT_EQ(windowCount(), 0);

    main->setupMenus(router, Menus::NoDocument, {}, &docs->recentFiles());
    QMenu* file = main->menusOf(Menus::NoDocument).front();
    // Emitting the signal fills in the recent-file items, as opening the menu would.
    emit file->aboutToShow();
    QStringList texts;
    QAction* second = nullptr;
    for (QAction* action : file->actions()) {
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
        // The item after FileMruFirst is the second entry, the older file a.aef.
        if (CommandRouter::commandOf(action) == Cmd::FileMruFirst + 1 && action->isVisible())
            second = action;
    }
    // Entries are the visible texts starting with "&" and a digit, the numbered prefix the list
    // gives them.
    const QStringList entries = texts.filter(QRegularExpression("^&[0-9] "));
    ASSERT_EQ(entries.size(), 2) << texts.join('|').toStdString();
    EXPECT_TRUE(entries[0].startsWith("&1 ") && entries[0].endsWith("b&&c.aef")) << entries[0].toStdString();
    EXPECT_TRUE(entries[1].startsWith("&2 ") && entries[1].endsWith("a.aef"));
    EXPECT_FALSE(texts.contains("Letzte Datei"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isEnabled());
    second->trigger();
    ASSERT_NE(main->GetActiveDocument(), nullptr);
    EXPECT_EQ(main->GetActiveDocument()->GetPathName(), a);
    // Reopening from the menu moves the file back to the front of the list.
    EXPECT_EQ(docs->recentFiles().at(0), a);
}

TEST_F(DocManagerTest, ARecentFileThatFailsToOpenLeavesTheList)
{
    const QString a = writeFile("a.aef", "eins");
    docs->OpenDocumentFile(a);
    docs->CloseAllDocuments();
    QFile::remove(a);
    // The command counts as handled although the open fails; the failed entry is then dropped and
    // the first item is disabled.
    EXPECT_TRUE(router.execute(Cmd::FileMruFirst));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(docs->recentFiles().isEmpty());
    EXPECT_FALSE(router.state(Cmd::FileMruFirst).enabled);
}

TEST_F(DocManagerTest, EmptyRecentListShowsTheGreyedPlaceholder)
{
    // With an empty list, the first recent-file item stays visible as a disabled placeholder.
    main->setupMenus(router, Menus::NoDocument, {}, &docs->recentFiles());
    QMenu* file = main->menusOf(Menus::NoDocument).front();
    emit file->aboutToShow();
    QAction* placeholder = nullptr;
    for (QAction* action : file->actions()) {
        if (CommandRouter::commandOf(action) == Cmd::FileMruFirst)
            placeholder = action;
    }
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->text(), "Letzte Datei");
    EXPECT_FALSE(placeholder->isEnabled());
}

TEST(RecentFileListTest, LongPathsAreShortenedInTheMenu)
{
    // There is no fixture here, so the profile is reset by hand.
    TestEnvironment::resetRegistry();
    RecentFileList list;
    list.Add("/home/anna/Zollanmeldungen/2021/Maerz/Einfuhr.aef");
    list.Add("/tmp/a.aef");
    EXPECT_EQ(list.displayName(0), "&1 /tmp/a.aef");
    // The long path keeps its first folder and its file name, with "..." between; the short one is
    // shown whole.
    EXPECT_EQ(list.displayName(1), "&2 /home/.../Einfuhr.aef");
    // An index past the two entries gives an empty name.
    EXPECT_TRUE(list.displayName(2).isEmpty());
}

}  // namespace
