/*
 * Tests TarvolaApplication one start-up step or command at a time, without running the whole
 * start. Each test gets a reset registry, a fresh TarvolaApplication, and a MessageBoxScript made
 * after it that records every message box and hands out queued answers. startWithoutSplash runs
 * the profile, template and main-frame steps in start-up order. Tests then open documents, route
 * commands through the router, or call the report and end-session methods directly. theApp() is
 * process-wide, so the fields the tests change are saved in SetUp and put back in TearDown.
 */
#include "shell/widgets/TarvolaApplication.h"
#include "forms/widgets/CKQScrollViewBase.h"
#include "platform/model/AtomicFile.h"
#include "platform/model/Document.h"
#include "platform/model/Numbers.h"
#include "platform/model/PlatformMessages.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "platform/model/SaveJournal.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/CSplashWnd.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMdiArea>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The version text of the build's version: "3.11.8" -> "3.11.08".
QString buildVersionText()
{
    // A missing part reads as an empty string and toInt gives 0, so a version "3" would come out
    // as "3.0.00".
    const QStringList parts = QStringLiteral(KWB_PROJECT_VERSION).split(QLatin1Char('.'));
    return QString::asprintf("%d.%01d.%02d", parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
}

// Every test builds its own application, but theApp() and the help window outlive it, which is why
// TearDown restores or closes them.
class TarvolaApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // The help path and language are changed by the help and translation tests; keeping the
        // old values stops them leaking into later tests.
        savedHelpPath = theApp().RegistryHelper.HelpPath;
        savedLanguage = theApp().LanguageIndex;
        app = std::make_unique<TarvolaApplication>();
        // After the application, which installs the program's message boxes.
        boxes = std::make_unique<MessageBoxScript>();
    }

    void TearDown() override
    {
        // The help window is a top-level of its own and would otherwise stay open into the next
        // test.
        if (HelpViewer* help = HelpViewer::window())
            help->close();
        // The script and the application go in the reverse order of their creation.
        boxes.reset();
        app.reset();
        theApp().RegistryHelper.HelpPath = savedHelpPath;
        theApp().LanguageIndex = savedLanguage;
        // 100 is the context the help start page is looked up by, the 100.html the help test
        // expects; one test sets 999.
        theApp().HelpContextId = 100;
    }

    // The main window as the start-up leaves it, without the splash.
    CMainFrame* startWithoutSplash()
    {
        app->InitProfile();
        // With SplashScreen at 0 no splash is opened, so the main window is the only window the
        // test has to deal with.
        Profile::instance().WriteProfileInt("Settings", "SplashScreen", 0);
        // The templates must be registered before the main frame is created.
        app->RegisterTemplates();
        EXPECT_TRUE(app->CreateMainFrame());
        return app->mainFrame();
    }

    std::unique_ptr<TarvolaApplication> app;
    std::unique_ptr<MessageBoxScript> boxes;
    QString savedHelpPath;
    int savedLanguage = 0;
};

TEST_F(TarvolaApplicationTest, ADamagedRegistryFileIsNamedOnceAndLeftUntouched)
{
    // Without a damaged file the method returns false and shows nothing.
    EXPECT_FALSE(app->ReportDamagedRegistry());
    EXPECT_TRUE(boxes->shown.empty());

    const QString userFile = TestEnvironment::registryDir() + QStringLiteral("/user.reg");
    QFile file(userFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Text that is not in registry format, so loading it marks the file as damaged.
    file.write("kein Registrierungsformat\n[Software\\\\JVNO]\n");
    file.close();
    const QByteArray before = readAll(userFile);
    // Both singletons are dropped so that InitProfile reads the damaged file afresh.
    RegistryStore::resetInstance();
    Profile::resetInstance();

    app->InitProfile();
    EXPECT_TRUE(app->ReportDamagedRegistry());
    ASSERT_EQ(boxes->shown.size(), 1u);
    const QString text = boxes->shown[0].text;
    EXPECT_TRUE(text.contains("user.reg")) << text.toStdString();
    EXPECT_TRUE(text.contains("beschädigt")) << text.toStdString();
    EXPECT_TRUE(text.contains("unverändert")) << text.toStdString();
    // The mask keeps only the icon bits of the style.
    EXPECT_EQ(boxes->shown[0].style & 0xF0, unsigned(MessageBox::IconWarning));
    // Settings written in this session do not replace the damaged file.
    Profile::instance().WriteProfileInt("Settings", "Language", 1);
    EXPECT_EQ(readAll(userFile), before);
}

// A save in place whose copy had to go to the data folder and that was cut off is mended at
// the next start, with a word naming the file.
TEST_F(TarvolaApplicationTest, AnInterruptedSaveWithItsCopyInTheDataFolderIsMendedAtStart)
{
    // Nothing has been journaled yet, so there is nothing to mend and no message.
    EXPECT_FALSE(app->ReportInterruptedSaves());
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/Anmeldung.aef");
    const QByteArray old(20000, 'a');
    ASSERT_EQ(AtomicFile::write(path, old), AtomicFile::Result::Written);
    // A second hard link to the document, so two names share its contents.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir + "/zweit.aef").constData()), 0);
    AtomicFile::Report report;
    // The write is cut off 9000 bytes into the file, so the 30000-byte save ends Incomplete and
    // the report names the copy of the old contents.
    AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, 9000, true);
    EXPECT_EQ(AtomicFile::write(path, QByteArray(30000, 'b'), &report), AtomicFile::Result::Incomplete);
    // -1 switches the fault off again for every later write.
    AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, -1);
    // Where no file may be made beside the document, its copy lies in the data folder.
    ASSERT_TRUE(QDir().mkpath(SaveJournal::dataFolder()));
    const QString moved = SaveJournal::dataFolder() + QStringLiteral("/kopie.save-journal");
    ASSERT_TRUE(QFile::rename(report.copyPath, moved));

    // The old 20000 bytes are put back, the copy in the data folder is removed, and a second call
    // finds nothing left and returns false.
    EXPECT_TRUE(app->ReportInterruptedSaves());
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, PlatformMessages::saveInterruptedOldKept().arg(path));
    EXPECT_EQ(readAll(path), old);
    EXPECT_FALSE(QFile::exists(moved));
    EXPECT_FALSE(app->ReportInterruptedSaves());
}

TEST_F(TarvolaApplicationTest, QtsStandardTextsSpeakTheProgramsLanguage)
{
    theApp().LanguageIndex = 0;
    // True only when the German Qt translation could be loaded.
    ASSERT_TRUE(app->InstallTranslations()) << "qtbase_de missing (package qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    // What Qt formats is German whatever the system's locale (also run under LANG=C.UTF-8);
    // the amounts are not formatted by the locale.
    EXPECT_EQ(QLocale().monthName(3), "März");
    // German formatting groups thousands with a point and uses a decimal comma, while
    // Numbers::formatFixed keeps "1234.50" whatever the locale.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1.234,5");
    EXPECT_EQ(Numbers::formatFixed(1234.5, 2), "1234.50");

    theApp().LanguageIndex = 1;
    // Language 1 installs no translation, returns false and puts the default locale back to the
    // system's.
    EXPECT_FALSE(app->InstallTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(QLocale(), QLocale::system());
}

TEST_F(TarvolaApplicationTest, TheRegistrationCarriesTheVersionOfTheBuild)
{
    // Profile first, then the program data, then the installation, whose registration carries the
    // version text.
    app->InitProfile();
    app->RegisterProgramData();
    app->RegisterInstallation();
    EXPECT_EQ(theApp().RegistryHelper.GetVersionText(), buildVersionText());
    // If the build version were empty, both sides would be "0.0.00" and the line above would still
    // pass; this catches it.
    EXPECT_NE(theApp().RegistryHelper.GetVersionText(), "0.0.00");
}

TEST_F(TarvolaApplicationTest, HelpContentsShowsTheShippedStartPageInTheHelpWindow)
{
    // The help folder of the build, laid out as an installation.
    theApp().RegistryHelper.HelpPath = QStringLiteral(KWB_PROGRAM_HELP_DIR);
    EXPECT_TRUE(app->router().execute(Cmd::HelpContents));
    EXPECT_TRUE(boxes->shown.empty());
    HelpViewer* help = HelpViewer::window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Found from the program's folder, in the data folder the build lays out as an installation.
    EXPECT_EQ(QFileInfo(help->currentPage()).canonicalFilePath(),
              QFileInfo(QStringLiteral(KWB_HELP_PAGES_DIR "/100.html")).canonicalFilePath());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Hilfe zu Tarvola-Dozave " KWB_PROJECT_VERSION));
    const QString page = QString::fromUtf8(readAll(help->currentPage()));
    EXPECT_TRUE(page.contains(QStringLiteral("Version " KWB_PROJECT_VERSION)));
    // Spot checks that the start page carries the program name, keys and shortcut markup, and a
    // link to another page.
    for (const char* part : {"Tarvola-Dozave", "Einfg", "Tab", "Strg</kbd>+<kbd>S", "F2", "href=\"402.html\""})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part;
}

TEST_F(TarvolaApplicationTest, AMissingHelpPageIsReportedInGerman)
{
    theApp().RegistryHelper.HelpPath = QStringLiteral(KWB_PROGRAM_HELP_DIR);
    // There is no page for context 999, so the box names "999.html" and no viewer is shown.
    theApp().HelpContextId = 999;
    EXPECT_TRUE(app->router().execute(Cmd::HelpGeneral));
    // The viewer may never have been made; a missing viewer counts as not shown.
    EXPECT_EQ(HelpViewer::window() ? HelpViewer::window()->isVisible() : false, false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.contains("keine Hilfeseite")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("999.html"));

    // A help folder that does not exist is reported as not installed.
    theApp().RegistryHelper.HelpPath = TestEnvironment::makeTempDir() + QStringLiteral("/fehlt.help");
    EXPECT_TRUE(app->router().execute(Cmd::HelpContents));
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_TRUE(boxes->shown[1].text.contains("nicht installiert")) << boxes->shown[1].text.toStdString();
}

TEST_F(TarvolaApplicationTest, TheFirstDocumentTakesCommandsAndTheLastLeavesNothingBehind)
{
    CMainFrame* frame = startWithoutSplash();
    ASSERT_NE(frame, nullptr);
    // As at start-up: the document is made while the main window is still hidden.
    ModalRunner::Answering noDialogWaits;
    // An empty command line, with any dialog answered at once so nothing waits; a document is
    // still made, as the child frame checked below shows.
    app->OpenInitialDocument(QString());
    app->ShowMainWindow();
    ChildFrame* child = frame->activeChildFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isMaximized());
    // The view sets up its field editor when it is first drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->router().state(Cmd::EditInsertMode).handled; }));
    // Whatever the area thinks is active, the document on screen takes the commands.
    frame->mdiArea()->setActiveSubWindow(nullptr);
    for (int id : {Cmd::FileSave, Cmd::FileClose, Cmd::NextField, Cmd::EditInsertMode}) {
        const CommandUI ui = app->router().state(id);
        EXPECT_TRUE(ui.handled && ui.enabled) << id;
    }

    // The typing mode pane follows the insert-mode command at once.
    const QString before = frame->statusText(2);
    ASSERT_TRUE(before == "Einfügen" || before == "Überschreiben") << before.toStdString();
    EXPECT_TRUE(app->router().execute(Cmd::EditInsertMode));
    EXPECT_EQ(frame->statusText(2), before == "Einfügen" ? "Überschreiben" : "Einfügen");
    EXPECT_TRUE(app->router().execute(Cmd::EditInsertMode));
    EXPECT_EQ(frame->statusText(2), before);
    EXPECT_FALSE(frame->statusText(1).isEmpty());

    // Closing the last document resets the menu, the title and the status panes, and leaves Save
    // disabled.
    child->closeWithoutPrompt();
    EXPECT_EQ(frame->activeChildFrame(), nullptr);
    EXPECT_EQ(frame->currentMenuId(), Menus::NoDocument);
    EXPECT_EQ(frame->windowTitle(), "Tarvola-Dozave");
    EXPECT_EQ(frame->statusText(0), "Bereit");
    EXPECT_TRUE(frame->statusText(1).isEmpty());
    EXPECT_TRUE(frame->statusText(2).isEmpty());
    const CommandUI save = app->router().state(Cmd::FileSave);
    EXPECT_FALSE(save.handled && save.enabled);
}

// Two thousand names on the command line that together name no file: one message, listing ten
// and counting the rest, and the program goes on without a document.
TEST_F(TarvolaApplicationTest, ManyNamesOnTheCommandLineAreToldInOneShortMessage)
{
    CMainFrame* frame = startWithoutSplash();
    ASSERT_NE(frame, nullptr);
    const QString folder = TestEnvironment::makeTempDir();
    // The first argument is the program's name; CommandLineOf joins the list into one line and
    // mid(1) passes only the names.
    QStringList arguments{QStringLiteral("Tarvola-Dozave")};
    for (int i = 1; i <= 2000; ++i)
        arguments << folder + QStringLiteral("/dokument%1.aef").arg(i);
    app->OpenInitialDocument(CTarvolaZadadeApp::CommandLineOf(arguments), arguments.mid(1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    const QString text = boxes->shown[0].text;
    // Ten names are listed, each closed by its quotation mark; the other 2000 - 10 = 1990 are only
    // counted.
    EXPECT_TRUE(text.contains(folder + QStringLiteral("/dokument10.aef“")));
    EXPECT_FALSE(text.contains(QStringLiteral("dokument11.aef")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("… und 1990 weitere"))) << text.toStdString();
    EXPECT_EQ(frame->activeChildFrame(), nullptr);
}

TEST_F(TarvolaApplicationTest, TheSplashComesOverTheMainWindowOnceThatIsPainted)
{
    // The splash setting is left as it is, so the splash is shown.
    app->InitProfile();
    app->RegisterTemplates();
    ASSERT_TRUE(app->CreateMainFrame());
    CMainFrame* frame = app->mainFrame();
    ModalRunner::Answering noDialogWaits;
    app->OpenInitialDocument(QString());
    app->ShowMainWindow();
    EXPECT_EQ(CSplashWnd::Instance, nullptr) << "the document is painted first";
    ASSERT_TRUE(QTest::qWaitFor([] { return CSplashWnd::Instance != nullptr; }));
    EXPECT_TRUE(frame->windowHandle()->isExposed());
    EXPECT_TRUE(CSplashWnd::Instance->isVisible());
    // The splash is deleted here so that it does not outlive the test.
    delete CSplashWnd::Instance;
}

TEST_F(TarvolaApplicationTest, BesideThePaperTheViewIsGreyToItsEdgesAtTheSmallestZoom)
{
    CMainFrame* frame = startWithoutSplash();
    ModalRunner::Answering noDialogWaits;
    app->OpenInitialDocument(QString());
    // The window is sized before it is shown, then shown normal and sized again, so the view's
    // width does not depend on how the window was first shown.
    frame->resize(1600, 1200);
    app->ShowMainWindow();
    frame->showNormal();
    frame->resize(1600, 1200);
    // Twenty steps are more than are needed; the zoom stops at ZoomMin, as the assertion below
    // requires.
    for (int i = 0; i < 20; ++i)
        app->router().execute(CKQScrollViewBase::IdZoomOut);
    auto* view = dynamic_cast<CKQScrollViewBase*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->zoom(), CKQScrollViewBase::ZoomMin);
    // The layout settles after the resize; the shot is taken only once the viewport is wide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->viewport()->width() > 1400; }));
    const QImage shot = view->viewport()->grab().toImage();
    const QColor grey(0x80, 0x80, 0x80);
    // Both points lie at the right edge, beside the paper, where the background must be grey to
    // the edge.
    for (const QPoint at : {QPoint(shot.width() - 2, 5), QPoint(shot.width() - 2, shot.height() - 2)})
        EXPECT_EQ(shot.pixelColor(at), grey) << at.x() << "," << at.y();
    EXPECT_EQ(shot.pixelColor(60, 300), QColor(Qt::white)) << "the paper itself stays white";
}

// Holds back the application's quit, which in a test would end every later event loop; a
// filter installed before the program's own sees the event after it.
class QuitHeldBack : public QObject {
public:
    QuitHeldBack() { QCoreApplication::instance()->installEventFilter(this); }
    // Only the quit event is swallowed; every other event passes on.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Quit; }
};

void sendQuit()
{
    // sendEvent delivers at once and through the application's event filters, so the held-back
    // filter sees it.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

// A logout asks what closing the main window asks, once for each modified document:
// "Ja" saves it, "Nein" leaves it, "Abbrechen" stops the logout.
TEST_F(TarvolaApplicationTest, ALogoutAsksForEachModifiedDocument)
{
    startWithoutSplash();
    const QString dir = TestEnvironment::makeTempDir();
    const QString paths[] = {dir + QStringLiteral("/erstes.aef"), dir + QStringLiteral("/zweites.aef")};
    std::vector<Document*> documents;
    for (const QString& path : paths) {
        Document* document = app->docManager().OnFileNew(app->docManager().findTemplate(130));
        ASSERT_NE(document, nullptr);
        document->SetPathName(path);
        documents.push_back(document);
    }
    using Answer = TarvolaApplication::EndSessionAnswer;
    // The answers queued for the boxes, the argument to OnEndSession, the expected answer, how
    // many questions are asked, and which files exist afterwards.
    struct Case {
        std::vector<int> answers;
        bool mayAsk;
        Answer answer;
        size_t questions;
        bool firstSaved;
        bool secondSaved;
    };
    const Case cases[] = {
        {{MessageBox::IdYes, MessageBox::IdNo}, true, Answer::EndSession, 2, true, false},
        {{MessageBox::IdNo, MessageBox::IdYes}, true, Answer::EndSession, 2, false, true},
        {{MessageBox::IdCancel}, true, Answer::CancelLogout, 1, false, false},
        {{MessageBox::IdYes, MessageBox::IdCancel}, true, Answer::CancelLogout, 2, true, false},
        {{}, false, Answer::NotAsked, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(boxes->shown.size());
        // Each case starts with both documents modified and neither file on disk, so a file's
        // existence shows that it was saved.
        for (size_t i = 0; i < documents.size(); ++i) {
            QFile::remove(paths[i]);
            documents[i]->SetModifiedFlag(true);
        }
        boxes->shown.clear();
        boxes->answers.assign(c.answers.begin(), c.answers.end());
        // The cases show that "Abbrechen" stops at once, that a save made before it stays, and
        // that with asking not allowed nothing is asked or saved.
        EXPECT_EQ(app->OnEndSession(c.mayAsk), c.answer);
        ASSERT_EQ(boxes->shown.size(), c.questions);
        for (const MessageBoxScript::Shown& question : boxes->shown)
            EXPECT_TRUE(question.text.startsWith(QStringLiteral("Änderungen an "))) << question.text.toStdString();
        EXPECT_EQ(QFileInfo::exists(paths[0]), c.firstSaved);
        EXPECT_EQ(QFileInfo::exists(paths[1]), c.secondSaved);
        // The second document stays modified unless it was saved.
        EXPECT_EQ(documents[1]->IsModified(), !c.secondSaved);
    }
}

TEST_F(TarvolaApplicationTest, AFormFileWithoutItsExtensionOpensAsItsKind)
{
    startWithoutSplash();
    ModalRunner::Answering noDialogWaits;
    const QString dir = TestEnvironment::makeTempDir();
    const struct {
        int templateId;
        QString path;
    } files[] = {{131, dir + QStringLiteral("/zollwert")}, {130, dir + QStringLiteral("/anmeldung.kopie")}};
    for (const auto& file : files) {
        // Each kind is saved under a name without its usual extension and closed, so the open
        // below reads it from disk.
        Document* made = app->docManager().OnFileNew(app->docManager().findTemplate(file.templateId));
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->OnSaveDocument(file.path));
        app->docManager().frameOf(made)->closeWithoutPrompt();
    }
    boxes->shown.clear();
    for (const auto& file : files) {
        Document* opened = app->docManager().OpenDocumentFile(file.path);
        ASSERT_NE(opened, nullptr) << file.templateId;
        // The opened document has the template of the kind it was saved as, found without relying
        // on the extension.
        EXPECT_EQ(app->docManager().frameOf(opened)->GetDocTemplate()->GetResourceId(), file.templateId);
        EXPECT_EQ(opened->GetPathName(), file.path);
    }
    // Read as what they are: no word of an unknown format.
    QTest::qWait(50);
    EXPECT_TRUE(boxes->shown.empty()) << boxes->shown.front().text.toStdString();
}

// Once the clerk has answered at the logout, the session's quit closes the window without
// asking again; after "Abbrechen" the window asks as before.
TEST_F(TarvolaApplicationTest, TheQuitEndingTheSessionDoesNotAskASecondTime)
{
    QuitHeldBack heldBack;
    CMainFrame* frame = startWithoutSplash();
    frame->show();
    Document* document = app->docManager().OnFileNew(app->docManager().findTemplate(130));
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(true);

    // After "Abbrechen" at the logout, the quit must leave the window open.
    boxes->answers = {MessageBox::IdCancel};
    EXPECT_EQ(app->OnEndSession(true), TarvolaApplication::EndSessionAnswer::CancelLogout);
    sendQuit();
    EXPECT_TRUE(frame->isVisible());
    boxes->answers = {MessageBox::IdCancel};
    // Closing still asks; "Abbrechen" keeps the window, which makes two questions in all.
    EXPECT_FALSE(frame->close()) << "the window still asks";
    EXPECT_EQ(boxes->shown.size(), 2u);

    // After "Nein" the logout goes ahead, and the quit closes the window without a third question.
    boxes->answers = {MessageBox::IdNo};
    EXPECT_EQ(app->OnEndSession(true), TarvolaApplication::EndSessionAnswer::EndSession);
    ASSERT_EQ(boxes->shown.size(), 3u);
    sendQuit();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(boxes->shown.size(), 3u) << "no second question";
}

}  // namespace
