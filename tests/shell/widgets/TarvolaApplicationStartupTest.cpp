// The start-up as main() runs it, seen in what it leaves behind: the registry, the desktop
// files and the main window.
#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "platform/model/Document.h"
#include "platform/model/FileLock.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/View.h"
#include "resources/CommandIds.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/DesktopIntegration.h"
#include "shell/model/TarvolaFormsEnvironment.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace {

const QString kSoftwareKey = QStringLiteral("SOFTWARE\\KWB\\Tarvola-Dozave");

std::optional<QString> stringValue(RegRoot root, const QString& key, const QString& name = QString())
{
    const std::optional<RegValue> value = RegistryStore::instance().value(root, key, name);
    return value ? value->toString() : std::nullopt;
}

std::optional<uint32_t> dwordValue(RegRoot root, const QString& key, const QString& name)
{
    const std::optional<RegValue> value = RegistryStore::instance().value(root, key, name);
    return value ? value->toDWord() : std::nullopt;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        theApp().ResetFieldDefinitions();
        theApp().LastNewDocumentKind = 0;
        theApp().SkipSaveOnExit = false;
        previousStarter = DesktopIntegration::setProcessStarter([this](const QString& program, const QStringList&) {
            toolsStarted.append(program);
            toolsStartedOffTheWindowsThread = QThread::currentThread() != qApp->thread();
            toolsStartedWithTheWindowShown = app && app->mainFrame() && app->mainFrame()->isVisible();
            if (whileRegistering) {
                // The registration is amid its batch here: held up until the test lets it go.
                whileRegistering();
                whileRegistering = nullptr;
            }
            return false;  // as on a desktop without the tools
        });
        docs = TestEnvironment::makeTempDir();
        newApplication();
    }

    void TearDown() override
    {
        app.reset();
        boxes.reset();
        DesktopIntegration::setProcessStarter(std::move(previousStarter));
        theApp().SkipSaveOnExit = false;
        theApp().LastNewDocumentKind = 0;
    }

    // A fresh process, as far as the application goes: the next start.
    void newApplication()
    {
        app.reset();
        boxes.reset();
        RegistryStore::resetInstance();
        Profile::resetInstance();
        app = std::make_unique<TarvolaApplication>();
        boxes = std::make_unique<MessageBoxScript>();
        fileCommands = std::make_unique<FileCommands>(theApp(), app->docManager());
        fileCommands->install(*app);
    }

    bool start(const QStringList& arguments)
    {
        QStringList argv{QCoreApplication::applicationFilePath()};
        argv += arguments;
        return app->InitInstance(argv);
    }

    QString writeEinheitspapier(const QString& name)
    {
        CEinheitspapierDoc doc{theFormsEnvironment()};
        EXPECT_TRUE(doc.OnNewDocument());
        doc.FormType = 0;  // 0737/0738
        const QString path = docs + u'/' + name;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    // Splash off, as a profile value the clerk set; written before the start is measured.
    static void noSplash() { Profile::instance().WriteProfileInt("Settings", "SplashScreen", 0); }

    static int replaces() { return RegistryStore::instance().replaceCount(); }

    std::unique_ptr<TarvolaApplication> app;
    std::unique_ptr<MessageBoxScript> boxes;
    std::unique_ptr<FileCommands> fileCommands;
    DesktopIntegration::ProcessStarter previousStarter;
    QStringList toolsStarted;
    std::atomic<bool> toolsStartedOffTheWindowsThread = false;
    std::atomic<bool> toolsStartedWithTheWindowShown = false;
    // Run on the registration's thread, at its first desktop tool.
    std::function<void()> whileRegistering;
    QString docs;
};

TEST_F(StartupTest, AFirstStartWithADocumentRegistersEverythingAndShowsTheDocument)
{
    const QString path = writeEinheitspapier("erste Anmeldung.aef");
    RegistryStore::resetInstance();
    Profile::resetInstance();
    ASSERT_FALSE(QFileInfo::exists(TestEnvironment::registryDir() + "/user.reg"));

    ModalRunner::Answering answering;
    ASSERT_TRUE(start({'"' + path + '"'}));
    EXPECT_TRUE(answering.titles().isEmpty()) << answering.titles().join(", ").toStdString();
    // The registration begins once the window has been painted.
    ASSERT_TRUE(QTest::qWaitFor([this] { return toolsStartedOffTheWindowsThread.load(); }));
    app->WaitForRegistration();
    // Every registry file written once, in one go, when the registration beside the shown
    // window has ended.
    EXPECT_EQ(replaces(), 2);

    const QString exe = QCoreApplication::applicationFilePath();
    const QString folder = QFileInfo(exe).path();
    EXPECT_EQ(stringValue(RegRoot::LocalMachine, kSoftwareKey, "CreationDate"), "Apr  9 2021");
    EXPECT_EQ(stringValue(RegRoot::LocalMachine, kSoftwareKey, "Path"), folder);
    EXPECT_EQ(stringValue(RegRoot::CurrentUser, kSoftwareKey, "Path"), folder);
    const std::optional<uint32_t> version = dwordValue(RegRoot::CurrentUser, kSoftwareKey, "Version");
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(dwordValue(RegRoot::LocalMachine, kSoftwareKey, "Version"), version);
    EXPECT_EQ(stringValue(RegRoot::LocalMachine,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tarvola-Dozave.EXE"),
              exe);
    for (const char* type : {"Einheitspapier", "DV1-Dokument"}) {
        const QString id = QString::fromLatin1(type);
        EXPECT_EQ(stringValue(RegRoot::ClassesRoot, id + "\\shell\\open\\command"), exe + " %1") << type;
        EXPECT_FALSE(RegistryStore::instance().keyExists(RegRoot::ClassesRoot, id + "\\shell\\open\\ddeexec"));
        EXPECT_EQ(stringValue(RegRoot::ClassesRoot, id + "\\DefaultIcon"), exe + (id == "DV1-Dokument" ? ",2" : ",1"));
    }
    EXPECT_EQ(stringValue(RegRoot::ClassesRoot, ".aef"), "Einheitspapier");
    EXPECT_EQ(stringValue(RegRoot::ClassesRoot, ".fdv"), "DV1-Dokument");
    // The field definitions were loaded: their version marks are in the profile.
    EXPECT_NE(Profile::instance().GetProfileInt("EHForm_Defaults", "FieldSize_EH1", 0), 0);

    // The desktop knows this copy, which is not installed, and both file types under a name
    // that leaves the installation's alone; its tools were asked to refresh, once the window
    // was shown and not on the window's thread.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/applications/KWB.TarvolaZadade.1285.3.Arbeitskopie.desktop"));
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/mime/packages/KWB.TarvolaZadade.1285.3.Arbeitskopie.xml"));
    EXPECT_FALSE(QFileInfo::exists(dataHome + "/applications/KWB.TarvolaZadade.1285.3.desktop"));
    EXPECT_EQ(toolsStarted, QStringList({"update-desktop-database", "update-mime-database"}));
    EXPECT_TRUE(toolsStartedOffTheWindowsThread);
    EXPECT_TRUE(toolsStartedWithTheWindowShown);

    CMainFrame* frame = app->mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMaximized());
    ChildFrame* child = frame->activeChildFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetActiveDocument(), nullptr);
    EXPECT_EQ(child->GetActiveDocument()->GetPathName(), path);
    EXPECT_EQ(frame->windowTitle(), "Tarvola-Dozave - erste Anmeldung.aef");
    for (const auto& box : boxes->shown)
        ADD_FAILURE() << box.text.toStdString();
}

TEST_F(StartupTest, ALaterStartWritesEachRegistryFileAtMostOnceAndMarksTheFileTypes)
{
    noSplash();
    const QString path = writeEinheitspapier("a.aef");
    {
        ModalRunner::Answering answering;
        ASSERT_TRUE(start({path}));
    }
    newApplication();
    toolsStarted.clear();
    ModalRunner::Answering answering;
    ASSERT_TRUE(start({path}));
    app->WaitForRegistration();
    EXPECT_LE(replaces(), 2);
    // The types that the first start created carry the version mark now.
    const std::optional<uint32_t> version = dwordValue(RegRoot::CurrentUser, kSoftwareKey, "Version");
    EXPECT_EQ(dwordValue(RegRoot::ClassesRoot, ".aef", "FileVersion"), version);
    EXPECT_EQ(dwordValue(RegRoot::ClassesRoot, ".fdv", "FileVersion"), version);
    EXPECT_EQ(stringValue(RegRoot::ClassesRoot, "Einheitspapier\\shell\\open\\command"),
              QCoreApplication::applicationFilePath() + " %1");
    // Nothing new for the desktop: nothing refreshed.
    EXPECT_TRUE(toolsStarted.isEmpty());
    ASSERT_NE(app->mainFrame(), nullptr);
    EXPECT_NE(app->mainFrame()->activeChildFrame(), nullptr);
}

TEST_F(StartupTest, AProgramClosedBeforeItsWindowWasPaintedHasRegisteredEverythingWhenItEnds)
{
    const QString path = writeEinheitspapier("sofort geschlossen.aef");
    RegistryStore::resetInstance();
    Profile::resetInstance();
    noSplash();
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString entry = dataHome + "/applications/KWB.TarvolaZadade.1285.3.Arbeitskopie.desktop";
    QFile::remove(entry);
    {
        ModalRunner::Answering answering;
        ASSERT_TRUE(start({path}));
    }
    // No event handled since the start: the window never came to be painted.
    app.reset();
    RegistryStore::resetInstance();
    Profile::resetInstance();
    EXPECT_EQ(stringValue(RegRoot::LocalMachine, kSoftwareKey, "CreationDate"), "Apr  9 2021");
    EXPECT_EQ(stringValue(RegRoot::ClassesRoot, ".aef"), "Einheitspapier");
    EXPECT_EQ(stringValue(RegRoot::ClassesRoot, "Einheitspapier\\shell\\open\\command"),
              QCoreApplication::applicationFilePath() + " %1");
    EXPECT_TRUE(QFileInfo::exists(entry));
}

// The clerk zooms while the start's registration beside the window has its batch still open,
// and another program keeps the settings' lock: the clerk is told at once that the zoom was
// not stored, naming the file, rather than the zoom going into the start's batch, whose failure
// on the registration's thread nobody would tell. Once the lock is given back, a zoom is in the
// file at once, and the start stores its own settings quietly when its registration ends.
TEST_F(StartupTest, AClerksSettingsBesideTheStartsOpenBatchAreStoredOrTold)
{
    noSplash();
    const QString path = writeEinheitspapier("gleich gezoomt.aef");
    RegistryStore::resetInstance();
    Profile::resetInstance();
    std::promise<void> registering;
    std::promise<void> goOn;
    std::shared_future<void> goOnSignal = goOn.get_future().share();
    whileRegistering = [&registering, goOnSignal] {
        registering.set_value();
        goOnSignal.wait();
    };
    std::future<void> registeringSignal = registering.get_future();
    ModalRunner::Answering answering;
    ASSERT_TRUE(start({path}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return registeringSignal.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    ASSERT_TRUE(boxes->shown.empty()) << boxes->texts().join(" | ").toStdString();

    RegistryStore& store = RegistryStore::instance();
    store.setLockWaitLimit(std::chrono::milliseconds(50));
    const QString userFile = TestEnvironment::registryDir() + "/user.reg";
    auto other = std::make_unique<FileLock>(store.lockFilePath());
    ASSERT_TRUE(other->isLocked());
    const int waits = RegistryStore::lockWaitCount();
    EXPECT_TRUE(app->router().execute(Cmd::ZoomIn));
    EXPECT_EQ(RegistryStore::lockWaitCount() - waits, 1);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden")));
    EXPECT_TRUE(boxes->shown[0].text.contains(QDir::toNativeSeparators(userFile)))
        << boxes->shown[0].text.toStdString();

    other.reset();
    EXPECT_TRUE(app->router().execute(Cmd::ZoomIn));
    EXPECT_EQ(boxes->shown.size(), 1u);
    QFile stored(userFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().contains("\"ZoomFactor\"="));

    goOn.set_value();
    app->WaitForRegistration();
    store.setLockWaitLimit(std::chrono::seconds(10));
    EXPECT_EQ(boxes->shown.size(), 1u) << boxes->texts().join(" | ").toStdString();
    RegistryStore::resetInstance();
    EXPECT_EQ(stringValue(RegRoot::LocalMachine, kSoftwareKey, "CreationDate"), "Apr  9 2021");
    EXPECT_EQ(stringValue(RegRoot::ClassesRoot, ".aef"), "Einheitspapier");
    EXPECT_TRUE(stringValue(RegRoot::CurrentUser, kSoftwareKey, "Path").has_value());
}

TEST_F(StartupTest, ADocumentOfEitherKindIsOpenedByItsExtension)
{
    noSplash();
    CDV1_Doc dv1{theFormsEnvironment()};
    ASSERT_TRUE(dv1.OnNewDocument());
    const QString path = docs + "/wert.fdv";
    ASSERT_TRUE(dv1.OnSaveDocument(path));
    ModalRunner::Answering answering;
    ASSERT_TRUE(start({path}));
    ChildFrame* child = app->mainFrame()->activeChildFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_NE(dynamic_cast<CDV1_Doc*>(child->GetActiveDocument()), nullptr);
    EXPECT_EQ(child->GetActiveDocument()->GetPathName(), path);
}

TEST_F(StartupTest, TheInstallerRunRegistersResetsGrantsAndEndsWithoutAWindow)
{
    Profile::instance().WriteProfileString("Workspace", "HiddenToolbarButtons", "57603");
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Tarvola-Dozave";
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    const QString goods = dataFolder + "/Artikel1.dbf";
    QFile file(goods);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::setPermissions(goods, QFile::ReadOwner | QFile::WriteOwner));
    QFile::remove(dataFolder + "/Adress1.dbf");

    const int before = replaces();
    EXPECT_FALSE(start({"-init"}));
    EXPECT_EQ(app->mainFrame(), nullptr);
    EXPECT_TRUE(app->installerErrors().isEmpty()) << app->installerErrors().join('\n').toStdString();
    EXPECT_EQ(app->docManager().documents().size(), 0u);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    // Registered as at every start, in one write of each registry file.
    EXPECT_EQ(replaces() - before, 2);
    EXPECT_EQ(stringValue(RegRoot::ClassesRoot, "DV1-Dokument\\shell\\open\\command"),
              QCoreApplication::applicationFilePath() + " %1");
    // The workspace is reset and stays so; the field definitions were not loaded.
    EXPECT_EQ(Profile::instance().GetProfileString("Workspace", "HiddenToolbarButtons", "weg"), "weg");
    EXPECT_TRUE(theApp().SkipSaveOnExit);
    EXPECT_EQ(Profile::instance().GetProfileInt("EHForm_Defaults", "FieldSize_EH1", 0), 0);
    EXPECT_TRUE(QFile::permissions(goods) & QFile::WriteOther);
    EXPECT_FALSE(QFileInfo::exists(dataFolder + "/Adress1.dbf"));
}

TEST_F(StartupTest, AnEmptyCommandLineAsksForANewDocumentBeforeTheWindowShows)
{
    noSplash();
    std::optional<bool> windowShownDuringQuestion;
    ModalRunner::Answering answering;
    answering.add([&](QDialog& dialog) {
        windowShownDuringQuestion = app->mainFrame() && app->mainFrame()->isVisible();
        dialog.reject();
    });
    ASSERT_TRUE(start({}));
    EXPECT_EQ(answering.titles(), QStringList({"Neues Dokument erzeugen"}));
    ASSERT_TRUE(windowShownDuringQuestion.has_value());
    EXPECT_FALSE(*windowShownDuringQuestion);
    // Cancelled: the main window without a document.
    CMainFrame* frame = app->mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->activeChildFrame(), nullptr);
    EXPECT_EQ(frame->windowTitle(), "Tarvola-Dozave");
    EXPECT_TRUE(app->docManager().documents().empty());
}

TEST_F(StartupTest, InitAfterOtherTextIsADocumentPathThatCannotBeOpened)
{
    noSplash();
    ModalRunner::Answering answering;
    ASSERT_TRUE(start({docs + "/fehlt.aef", "-init"}));
    ASSERT_NE(app->mainFrame(), nullptr);
    EXPECT_TRUE(app->mainFrame()->isVisible());
    EXPECT_FALSE(theApp().SkipSaveOnExit);
    // The framework's message names the file; the program goes on without a document.
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_TRUE(boxes->shown[0].text.contains("fehlt.aef -init")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(app->docManager().documents().empty());
}

}  // namespace
