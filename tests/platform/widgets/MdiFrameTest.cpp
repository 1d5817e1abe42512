/*
 * Tests of the tabbed multi-document main window, driven through the document manager and the
 * command router the same way the program drives it. SetUp builds the pieces the tests share: a
 * shown main window with its menus and accelerators, a router that sends commands to that window
 * and to the document manager, and two document templates. The tests then create, open, switch and
 * close documents. After each change they check that the tabs, the area's active window, the
 * command route, the menu, the title and the recent-file list have all followed. Views of the
 * first template append their name to a shared log when a command reaches them, so the log shows
 * which document received a command.
 */
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/View.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Only the first template's views handle this command and log it; comparing the log tells which
// view the router chose.
constexpr int kCommand = 40002;

// A document that, like a file of a format the program cannot take, is read as an empty
// document without its path.
class PathlessDocument : public TextDocument {
public:
    // Reads the file as the base class does, then drops the path, so a successful open leaves a
    // document with no path. A failed read returns false before the path is touched.
    bool OnOpenDocument(const QString& path) override
    {
        if (!TextDocument::OnOpenDocument(path))
            return false;
        ClearPathName();
        return true;
    }
};

// A main window with menus, a template whose views record the commands they get, and a
// second template whose documents keep no path.
class MdiFrameTest : public ::testing::Test {
protected:
    // The document manager must exist before setupMenus, because the menus take its recent-file
    // list. Accelerators are installed only after the window is shown.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        dir = TestEnvironment::makeTempDir();
        // The fixture owns this window through a raw pointer and deletes it in TearDown.
        main = new MdiFrame;
        main->setFrameTitle(QStringLiteral("Tarvola-Dozave"));
        router.setMainFrame(main);
        docs = std::make_unique<DocManager>();
        router.setApplicationTarget(docs.get());
        docs->setMdiFrame(main);
        // First template: each view is scripted to handle kCommand and is named "view N", where N
        // counts the views made so far in the test. The first new document's view is therefore
        // "view 1", the second's "view 2".
        docs->AddDocTemplate(std::make_unique<DocTemplate>(
            Menus::Einheitspapier, QStringLiteral("\nTest\nTest\nTest (*.tst)\n.tst\nTest\nTest"),
            [] { return std::make_unique<TextDocument>(); },
            [this] {
                auto* view = new Scripted<View>;
                view->script.handles.insert(kCommand);
                view->script.name = QStringLiteral("view %1").arg(++viewCount);
                view->script.log = &log;
                return view;
            }));
        // Second template: its documents lose their path on open, and its plain views handle no
        // scripted command.
        docs->AddDocTemplate(std::make_unique<DocTemplate>(
            Menus::Dv1, QStringLiteral("\nAlt\nAlt\nAlt (*.alt)\n.alt\nAlt\nAlt"),
            [] { return std::make_unique<PathlessDocument>(); }, [] { return new View; }));
        // The menu starts at NoDocument; the two template menus are the ones the window switches
        // to.
        main->setupMenus(router, Menus::NoDocument, {Menus::Einheitspapier, Menus::Dv1}, &docs->recentFiles());
        main->resize(900, 700);
        main->show();
        // The F6 shortcuts in the last test go through these accelerators.
        router.installAccelerators(main);
    }

    // The window goes before the document manager, so its frames close while the templates still
    // exist; WindowsEndByClosingOrWithTheArea checks the opposite order.
    void TearDown() override
    {
        delete main;
        docs.reset();
    }

    // Saves a TextDocument with a fixed text under the given name in this test's temp directory
    // and returns the full path. A failed save is recorded as a test failure, but the path is
    // still returned.
    QString writeFile(const QString& name)
    {
        TextDocument doc;
        doc.text = QStringLiteral("Inhalt");
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    QString dir;
    CommandRouter router;
    std::unique_ptr<DocManager> docs;
    MdiFrame* main = nullptr;
    MessageBoxScript boxes;
    // Names of the views a command reached, in the order it reached them; tests clear it before
    // each check.
    QStringList log;
    // Numbers the first template's views as they are created; see the view factory in SetUp.
    int viewCount = 0;
};

// The area reports no active subwindow, yet the command must still reach the document on screen.
// The router therefore has to go through the main window's current child frame rather than the
// area's activation.
TEST_F(MdiFrameTest, CommandsReachTheDocumentOnScreenAlsoWithoutAnActiveWindowInTheArea)
{
    ASSERT_NE(docs->OnFileNew(), nullptr);
    // The main window is active but the area has no active window: the state after start-up.
    main->mdiArea()->setActiveSubWindow(nullptr);
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), nullptr);
    ASSERT_NE(main->activeChildFrame(), nullptr);
    // Enabled because the scripted view's OnUpdateCommand enables every id it handles.
    EXPECT_TRUE(router.state(kCommand).enabled);
    EXPECT_TRUE(router.execute(kCommand));
    EXPECT_EQ(log, QStringList{"view 1"});

    // With two documents the command goes to the one whose tab is current.
    ASSERT_NE(docs->OnFileNew(), nullptr);
    auto* tabs = main->mdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    // Going 0, 1, 0 checks a switch back as well as forward: tab 0 must reach "view 1", tab 1
    // "view 2".
    for (int tab : {0, 1, 0}) {
        tabs->setCurrentIndex(tab);
        // Clearing the activation after each switch leaves the current tab as the only sign of
        // which document is on screen.
        main->mdiArea()->setActiveSubWindow(nullptr);
        log.clear();
        EXPECT_TRUE(router.execute(kCommand));
        EXPECT_EQ(log, QStringList{QStringLiteral("view %1").arg(tab + 1)});
    }
}

// Each new frame must be maximized and frameless, and must exactly cover the area's viewport, also
// after the main window is resized. The waits are needed because the geometry changes arrive as
// events.
TEST_F(MdiFrameTest, EveryDocumentWindowIsATabFillingTheArea)
{
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(docs->OnFileNew(), nullptr);
        ChildFrame* frame = main->activeChildFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized()) << i;
        EXPECT_TRUE(frame->windowFlags().testFlag(Qt::FramelessWindowHint)) << i;
        // On failure, the index and the actual size are printed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->geometry() == main->mdiArea()->viewport()->rect(); }))
            << i << " " << frame->geometry().width() << "x" << frame->geometry().height();
    }
    main->resize(1000, 800);
    ChildFrame* frame = main->activeChildFrame();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->geometry() == main->mdiArea()->viewport()->rect(); }));
}

// The title is the frame title plus the current document's title; closing the current document
// makes its neighbour current. After the last close, the window returns to the NoDocument menu and
// the bare title, and no view is left to receive the command.
TEST_F(MdiFrameTest, AfterTheLastDocumentClosesTheNoDocumentStateShows)
{
    ASSERT_NE(docs->OnFileNew(), nullptr);
    ASSERT_NE(docs->OnFileNew(), nullptr);
    EXPECT_EQ(main->currentMenuId(), Menus::Einheitspapier);
    EXPECT_EQ(main->windowTitle(), "Tarvola-Dozave - Test2");

    main->activeChildFrame()->close();
    EXPECT_EQ(main->windowTitle(), "Tarvola-Dozave - Test1");
    main->activeChildFrame()->close();
    EXPECT_EQ(main->activeChildFrame(), nullptr);
    EXPECT_TRUE(main->childFrames().empty());
    EXPECT_EQ(main->currentMenuId(), Menus::NoDocument);
    EXPECT_EQ(main->windowTitle(), "Tarvola-Dozave");
    log.clear();
    // The return value is not checked; only the empty log matters here.
    router.execute(kCommand);
    EXPECT_TRUE(log.isEmpty());
}

// Checks the two ways a window ends: closing all documents, and destroying the document manager
// while a window is still open. In both cases the frames disappear from the area.
TEST_F(MdiFrameTest, WindowsEndByClosingOrWithTheArea)
{
    ASSERT_NE(docs->OnFileNew(), nullptr);
    QPointer<ChildFrame> closed = main->activeChildFrame();
    docs->CloseAllDocuments();
    EXPECT_TRUE(docs->documents().empty());
    EXPECT_TRUE(main->childFrames().empty());
    // Frames are deleted later, so the posted deletions are flushed before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());

    // The templates may go before the windows: the windows then close without reporting to them.
    ASSERT_NE(docs->OnFileNew(), nullptr);
    QPointer<ChildFrame> open = main->activeChildFrame();
    docs.reset();
    // Destroying the manager takes the open window with it; this flush carries out its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    EXPECT_TRUE(main->childFrames().empty());
}

// Both opens succeed, but the second template's document keeps no path. Only the first file
// therefore enters the recent-file list.
TEST_F(MdiFrameTest, AFileReadWithoutItsPathIsNoRecentFile)
{
    const QString kept = writeFile("gut.tst");
    const QString refused = writeFile("alt.alt");
    ASSERT_NE(docs->OpenDocumentFile(kept), nullptr);
    Document* document = docs->OpenDocumentFile(refused);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_EQ(docs->recentFiles().entries(), QStringList{kept});
}

// An "&" in a file name shows in the tab as written, not as a shortcut mark, also after the
// document got another name; the window's title has it once.
TEST_F(MdiFrameTest, AnAmpersandInAFileNameShowsInTheTabAsWritten)
{
    auto* tabs = main->mdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(docs->OpenDocumentFile(writeFile("erste.tst")), nullptr);
    Document* document = docs->OpenDocumentFile(writeFile(QStringLiteral("Mit Leerzeichen & Umlaut ä.tst")));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("erste.tst"));
    // QTabBar reads a single "&" as a shortcut mark, so each one is doubled in the tab text. The
    // window title is not parsed that way and keeps a single "&".
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Mit Leerzeichen && Umlaut ä.tst"));
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" - Mit Leerzeichen & Umlaut ä.tst")))
        << main->windowTitle().toStdString();
    // Renaming updates the tab; each of the two "&" in the new name is doubled.
    document->SetPathName(dir + QStringLiteral("/A&B & C.tst"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("A&&B && C.tst"));
}

// After every way the current document changes, and after every dialog and the help window,
// the tab shown, the area's active window, the stacking, the command route, the menu, the
// title and the keyboard all name the same document, and the main window has the keyboard.
TEST_F(MdiFrameTest, TabAreaRouteMenuTitleAndKeyboardAlwaysNameTheSameDocument)
{
    // Writes a minimal contents page so that HelpViewer has a topic to show in the help step.
    const QString help = dir + QStringLiteral("/hilfe");
    ASSERT_TRUE(QDir().mkpath(help));
    QFile page(HelpViewer::pagePath(help, HelpViewer::ContentsContext));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Inhalt</title></head><body>Inhalt</body></html>");
    page.close();

    // While this object lives, every dialog or help window that hides hands the keyboard to
    // another program's window. Each step must win activation back for its checks to pass.
    WindowManagerStandIn windowManager;
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    auto* tabs = main->mdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // Clicks every tab with this title; the titles here are unique, so exactly one tab is clicked.
    auto clickTab = [&](const QString& title) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == title)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
    };
    // A dialog of the main window; nested, it opens a second one that closes both, as the
    // system information closes the about box.
    auto dialog = [&](bool nested) {
        // The first answer goes to the outer dialog. When nested, the inner dialog it runs takes
        // the second answer, which accepts it, and then the outer dialog is accepted. When not
        // nested, the second answer is never used.
        ModalRunner::Answering answering;
        answering.add([&](QDialog& outer) {
            if (nested) {
                QDialog inner(&outer);
                ModalRunner::run(inner);
            }
            outer.accept();
        });
        answering.add([](QDialog& inner) { inner.accept(); });
        QDialog outer(main);
        ModalRunner::run(outer);
    };

    // action labels failure messages; menu is the menu id expected after the step.
    struct Step {
        const char* action;
        std::function<void()> run;
        QString shows;  // the document every part must name afterwards; empty: a neighbour
        int menu;
    };
    // clang-format off
    const Step steps[] = {
        {"open", [&] { docs->OnFileNew(); }, "Test1", Menus::Einheitspapier},
        {"open of the other kind", [&] { docs->OnFileNew(docs->templateAt(1)); }, "Alt1", Menus::Dv1},
        {"open", [&] { docs->OnFileNew(); }, "Test2", Menus::Einheitspapier},
        {"tab click", [&] { clickTab("Test1"); }, "Test1", Menus::Einheitspapier},
        {"next window (F6)", [&] { QTest::keyClick(main, Qt::Key_F6); }, "Alt1", Menus::Dv1},
        {"previous window", [&] { router.execute(Cmd::PreviousPane); }, "Test1", Menus::Einheitspapier},
        {"previous window, round the end", [&] { router.execute(Cmd::PreviousPane); }, "Test2", Menus::Einheitspapier},
        {"next window (Ctrl+F6), round the end", [&] { QTest::keyClick(main, Qt::Key_F6, Qt::ControlModifier); },
         "Test1", Menus::Einheitspapier},
        {"previous window (Ctrl+Shift+F6)",
         [&] { QTest::keyClick(main, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier); }, "Test2",
         Menus::Einheitspapier},
        {"tab click", [&] { clickTab("Alt1"); }, "Alt1", Menus::Dv1},
        {"a dialog", [&] { dialog(false); }, "Alt1", Menus::Dv1},
        {"a dialog from a dialog, closing together", [&] { dialog(true); }, "Alt1", Menus::Dv1},
        {"the help window, closed by Escape", [&] {
             // An ASSERT inside this lambda only returns from the lambda, so a failure here ends
             // the step early and the checks below still run.
             ASSERT_TRUE(HelpViewer::ShowTopic(help, HelpViewer::ContentsContext));
             ASSERT_TRUE(QTest::qWaitForWindowActive(HelpViewer::window()));
             QTest::keyClick(HelpViewer::window(), Qt::Key_Escape);
         }, "Alt1", Menus::Dv1},
        {"close, a neighbour follows", [&] { router.execute(Cmd::FileClose); }, "", Menus::Einheitspapier},
        {"close again", [&] { router.execute(Cmd::FileClose); }, "", Menus::Einheitspapier},
    };
    // clang-format on
    for (const Step& step : steps) {
        // Runs one action; every check that follows compares against the frame that is active
        // afterwards.
        step.run();
        ChildFrame* frame = main->activeChildFrame();
        ASSERT_NE(frame, nullptr) << step.action;
        View* view = frame->GetActiveView();
        // The window manager's and the program's activations arrive as events.
        (void)QTest::qWaitFor(
            [&] {
                return QApplication::activeWindow() == main && QApplication::focusWidget() == view &&
                       main->mdiArea()->activeSubWindow() == frame;
            },
            2000);
        // For close steps the expected name comes from whichever neighbour took over, so the other
        // checks compare against that document.
        const QString shows = step.shows.isEmpty() ? frame->GetActiveDocument()->GetTitle() : step.shows;
        EXPECT_EQ(frame->GetActiveDocument()->GetTitle(), shows) << step.action;
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), shows) << step.action;
        // The area may leave its windows inactive; it never names another one.
        if (main->mdiArea()->activeSubWindow()) {
            EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame) << step.action;
        }
        // Last in stacking order means topmost: the current frame must be on top.
        EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast(), frame) << step.action;
        ASSERT_FALSE(router.route().empty());
        // The first link of the route must be the current frame's active view.
        EXPECT_EQ(router.route().front(), view) << step.action;
        EXPECT_EQ(main->currentMenuId(), step.menu) << step.action;
        EXPECT_EQ(main->windowTitle(), "Tarvola-Dozave - " + shows) << step.action;
        EXPECT_EQ(QApplication::activeWindow(), main) << step.action;
        EXPECT_EQ(QApplication::focusWidget(), view) << step.action;
    }
    // Four handovers: one for the plain dialog, two for the nested pair, one for the help window.
    EXPECT_EQ(windowManager.handedOver, 4) << "dialogs and the help window went while they had the keyboard";
}

}  // namespace
