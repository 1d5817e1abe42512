/*
 * Drives the application's own commands through a real TarvolaApplication with its main frame
 * shown, using the command router, the menu, accelerator and toolbar resources and the string
 * table. A MessageBoxScript answers message boxes and records what was shown.
 * ModalRunner::Answering handlers, taken in the order added, answer modal dialogs. The table tests
 * compare kAppCommands with the menus and keys. The others run a command and check the boxes
 * shown, the values left in the Profile and registry, and whether documents and frame were closed.
 * SetUp and TearDown rebuild the application around the shared theApp(), so a test can call both
 * to start afresh.
 */
#include "shell/widgets/AppCommands.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "forms/widgets/CDlgPrinterFontSize.h"
#include "forms/widgets/Common_CDlgPrintSizeCorr.h"
#include "platform/model/Document.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/KwbDialog.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/Accelerators.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "resources/Toolbars.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/TarvolaApplication.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The popup title (without '&') under which a menu resource holds a command; empty when none.
QString popupOf(int menuId, int command)
{
    // An unknown menu id gives an empty title, just like a command the menu does not hold.
    const MenuResource* menu = Menus::find(menuId);
    if (!menu)
        return {};
    // Searches a popup depth-first through nested submenus; std::function is needed because the
    // lambda calls itself.
    std::function<bool(const MenuItem&)> holds = [&](const MenuItem& item) {
        if (item.kind == MenuItem::Command)
            return item.id == command;
        for (const MenuItem& child : item.items) {
            if (holds(child))
                return true;
        }
        return false;
    };
    for (const MenuItem& popup : menu->popups) {
        if (holds(popup))
            return QString(popup.text).remove(QLatin1Char('&'));
    }
    return {};
}

// The command the first table entry of a key sends; 0 when the key has none.
int acceleratorCommand(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    // Only the first entry with the same modifiers and key counts; later duplicates are ignored.
    for (const Accelerator& entry : Accelerators::table(Accelerators::MainTable)) {
        if (entry.modifiers == modifiers && entry.key == key)
            return entry.command;
    }
    return 0;
}

// Ctrl+Alt+Shift, the combination for the commands below that have no menu entry.
constexpr Qt::KeyboardModifiers kCtrlAltShift = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// One row per command: the popup that holds it in each of the three menus, and the key that must
// send it.
struct AppCommandRow {
    int id;
    const char* noDocument;  // popup of menu 128 ("" when not there)
    const char* einheitspapier;  // popup of menu 130
    const char* dv1;  // popup of menu 131
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;  // Qt::Key_unknown: no key
};

// The application's commands: where the menus hold them and which key sends them. All of
// them are enabled with and without a document.
const AppCommandRow kAppCommands[] = {
    {Cmd::FileNew, "Datei", "Datei", "Datei", Qt::ControlModifier, Qt::Key_N},
    {Cmd::FileOpen, "Datei", "Datei", "Datei", Qt::ControlModifier, Qt::Key_O},
    {Cmd::FilePrintSetup, "Datei", "Datei", "Datei", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::AppAbout, "Datei", "Datei", "Datei", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::HelpContents, "Hilfe", "Hilfe", "Hilfe", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::HelpGeneral, "Hilfe", "Hilfe", "Hilfe", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::CallWebPage, "Hilfe", "Hilfe", "Hilfe", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::WebUpdate, "Hilfe", "Hilfe", "Hilfe", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::PrinterFontSize, "Optionen", "Optionen", "Optionen", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::InternalInfo, "", "", "", kCtrlAltShift, Qt::Key_I},
    {Cmd::ResetFontSettings, "", "", "", kCtrlAltShift, Qt::Key_F},
    {Cmd::ResetWorkspaceSettings, "", "", "", kCtrlAltShift, Qt::Key_M},
    {Cmd::ResetAllSettings, "", "", "", kCtrlAltShift, Qt::Key_R},
    {Cmd::PrintSizeCorrection, "", "", "", kCtrlAltShift, Qt::Key_P},
    {Cmd::MasterData, "Optionen", "Optionen", "", Qt::NoModifier, Qt::Key_F7},
    {Cmd::ProgramOptions, "Optionen", "Optionen", "Optionen", Qt::NoModifier, Qt::Key_unknown},
    {Cmd::EditFieldDefinitions, "Optionen", "Optionen", "", Qt::NoModifier, Qt::Key_unknown},
};

// Collects every command id under an item depth-first, submenus included. Items of any other kind
// add only what their children hold.
std::vector<int> menuCommands(const MenuItem& item)
{
    std::vector<int> ids;
    if (item.kind == MenuItem::Command)
        ids.push_back(item.id);
    for (const MenuItem& child : item.items) {
        const std::vector<int> more = menuCommands(child);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    return ids;
}

class AppCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // theApp() outlives each test's TarvolaApplication, so a SkipSaveOnExit set by one test is
        // cleared before and after every test.
        theApp().SkipSaveOnExit = false;
        app = std::make_unique<TarvolaApplication>();
        boxes = std::make_unique<MessageBoxScript>();
        app->InitProfile();
        // Turns the splash screen off in the fresh profile before the main frame is created.
        Profile::instance().WriteProfileInt("Settings", "SplashScreen", 0);
        app->RegisterTemplates();
        ASSERT_TRUE(app->CreateMainFrame());
        // Shown, because the tests check visibility, status panes and popups of the frame.
        app->mainFrame()->show();
    }

    void TearDown() override
    {
        // The restart program is a process-wide setting; clearing it keeps a program set by one
        // test out of the next.
        AppCommands::setRestartProgram(QString());
        boxes.reset();
        app.reset();
        theApp().SkipSaveOnExit = false;
    }

    Document* newModifiedDocument()
    {
        // Opens a new document from template 130 and marks it modified, so a close that skips the
        // save prompt becomes visible. Returns null when no document was created.
        Document* document = app->docManager().OnFileNew(app->docManager().findTemplate(130));
        if (document)
            document->SetModifiedFlag(true);
        return document;
    }

    std::unique_ptr<TarvolaApplication> app;
    std::unique_ptr<MessageBoxScript> boxes;
};

TEST_F(AppCommandsTest, CommandTableMatchesTheMenusAndTheAcceleratorsAndEveryCommandIsEnabled)
{
    // For each row: its popup in all three menus, its key, a prompt in the string table, and its
    // enabled state without a document.
    for (const AppCommandRow& row : kAppCommands) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(popupOf(Menus::NoDocument, row.id), QString::fromLatin1(row.noDocument));
        EXPECT_EQ(popupOf(Menus::Einheitspapier, row.id), QString::fromLatin1(row.einheitspapier));
        EXPECT_EQ(popupOf(Menus::Dv1, row.id), QString::fromLatin1(row.dv1));
        // Rows without a key are checked in the menus only.
        if (row.key != Qt::Key_unknown) {
            EXPECT_EQ(acceleratorCommand(row.modifiers, row.key), row.id);
        }
        EXPECT_FALSE(StringTable::load(row.id).isEmpty()) << "prompt";
        EXPECT_TRUE(app->router().state(row.id).enabled) << "without a document";
    }
    // The same commands must stay enabled once a document is open.
    ASSERT_NE(newModifiedDocument(), nullptr);
    for (const AppCommandRow& row : kAppCommands)
        EXPECT_TRUE(app->router().state(row.id).enabled) << row.id << " with a document";
    // The D.V.1's box 11 (a) switch, whose key the desktop may keep, is in its menu.
    EXPECT_EQ(popupOf(Menus::Dv1, Cmd::Dv1Box11aToggle), QStringLiteral("Formular"));
    EXPECT_EQ(acceleratorCommand(kCtrlAltShift, Qt::Key_F11), Cmd::Dv1Box11aToggle);
}

TEST_F(AppCommandsTest, EveryMenuItemAndButtonHasAPromptAndNothingIsGreyWithoutADocumentButTheEmptyRecentList)
{
    // The buttons of both toolbar lists and the commands of all five menus, context menus
    // included, form one list of ids that each need a prompt.
    std::vector<int> ids = Toolbars::buttons(Toolbars::HighColor);
    const std::vector<int> low = Toolbars::buttons(Toolbars::LowColor);
    ids.insert(ids.end(), low.begin(), low.end());
    for (int menuId :
         {Menus::NoDocument, Menus::Einheitspapier, Menus::Dv1, Menus::ContextEinheitspapier, Menus::ContextDv1}) {
        for (const MenuItem& popup : Menus::find(menuId)->popups) {
            const std::vector<int> more = menuCommands(popup);
            ids.insert(ids.end(), more.begin(), more.end());
        }
    }
    for (int id : ids) {
        // Separators in the toolbar lists carry no command and so need no prompt.
        if (id != Toolbars::Separator) {
            EXPECT_FALSE(StringTable::load(id).isEmpty()) << "no prompt for " << id;
        }
    }
    // Without a document only the placeholder of the empty recent-file list is grey.
    for (const MenuItem& popup : Menus::find(Menus::NoDocument)->popups) {
        for (int id : menuCommands(popup)) {
            // FileMruFirst is the entry of the first recent file; with the list empty after the
            // registry reset it is the only grey one.
            const bool expected = id != Cmd::FileMruFirst;
            EXPECT_EQ(app->router().state(id).enabled, expected) << id;
        }
    }
}

TEST_F(AppCommandsTest, HoveredMenuItemsAndToolbarButtonsShowTheirPromptInTheMessagePane)
{
    CMainFrame* frame = app->mainFrame();
    // Takes the first FileOpen action that carries a status tip, since an action without one shows
    // no prompt.
    QAction* open = nullptr;
    for (QAction* action : frame->findChildren<QAction*>()) {
        if (CommandRouter::commandOf(action) == Cmd::FileOpen && !action->statusTip().isEmpty()) {
            open = action;
            break;
        }
    }
    ASSERT_NE(open, nullptr);
    open->showStatusText(frame);
    EXPECT_EQ(frame->statusText(0), StringTable::load(Cmd::FileOpen));
    // An empty status tip restores "Bereit" instead of leaving the last prompt in the pane.
    QStatusTipEvent leave{QString()};
    QCoreApplication::sendEvent(frame, &leave);
    EXPECT_EQ(frame->statusText(0), QStringLiteral("Bereit"));

    QToolButton* button = nullptr;
    for (QAction* action : frame->standardToolBar()->actions()) {
        if (CommandRouter::commandOf(action) == Cmd::AppAbout)
            button = qobject_cast<QToolButton*>(frame->standardToolBar()->widgetForAction(action));
    }
    ASSERT_NE(button, nullptr);
    // An Enter event on the tool button plays the pointer moving onto it.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(frame->statusText(0), StringTable::load(Cmd::AppAbout));
    // The prompt must sit in a visible pane, not only be stored.
    EXPECT_TRUE(frame->statusPane(0)->isVisible());
}

// A grey entry is highlighted by the mouse and by the arrow keys like any other and shows its
// prompt, but neither Return nor a click runs it.
TEST_F(AppCommandsTest, HoveredGreyMenuItemShowsItsPromptButDoesNothing)
{
    CMainFrame* frame = app->mainFrame();
    QMenu* fileMenu = nullptr;
    for (QAction* title : frame->menuBar()->actions()) {
        if (title->menu() && title->text() == QStringLiteral("&Datei"))
            fileMenu = title->menu();
    }
    ASSERT_NE(fileMenu, nullptr);
    // The menu must be open and exposed before mouse moves and key presses reach it.
    fileMenu->popup(frame->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
    QAction* recent = nullptr;
    QAction* before = nullptr;
    // before ends as the last non-separator entry above the recent-file entry; the pointer and the
    // Down key start from it.
    for (QAction* action : fileMenu->actions()) {
        if (CommandRouter::commandOf(action) == Cmd::FileMruFirst) {
            recent = action;
            break;
        }
        if (!action->isSeparator())
            before = action;
    }
    ASSERT_NE(recent, nullptr);
    ASSERT_NE(before, nullptr);
    // The entry must be grey here, or the test would prove nothing.
    ASSERT_FALSE(recent->isEnabled());
    QSignalSpy triggered(recent, &QAction::triggered);

    // Highlighting another entry first makes the move onto the grey one a real change of
    // highlight.
    QTest::mouseMove(fileMenu, fileMenu->actionGeometry(before).center());
    EXPECT_EQ(fileMenu->activeAction(), before);
    QTest::mouseMove(fileMenu, fileMenu->actionGeometry(recent).center());
    EXPECT_EQ(fileMenu->activeAction(), recent);
    EXPECT_EQ(frame->statusText(0), StringTable::load(Cmd::FileMruFirst));
    QTest::keyClick(fileMenu, Qt::Key_Return);
    // Return and a click are both tried, and neither may trigger the action.
    QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(recent).center());
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_TRUE(fileMenu->isVisible()) << "a grey entry closes no menu";

    // The arrow keys stop on it too, and its prompt follows the highlight.
    fileMenu->setActiveAction(before);
    // Down from the neighbour must land on the grey entry instead of skipping it.
    QTest::keyClick(fileMenu, Qt::Key_Down);
    EXPECT_EQ(fileMenu->activeAction(), recent);
    EXPECT_EQ(frame->statusText(0), StringTable::load(Cmd::FileMruFirst));
    QTest::keyClick(fileMenu, Qt::Key_Return);
    EXPECT_EQ(triggered.count(), 0);
    // Hidden so no open popup is left for TearDown.
    fileMenu->hide();
}

TEST_F(AppCommandsTest, HomePageOpensWithTheDesktopOrSaysThatNoBrowserIsThere)
{
    QList<QUrl> opened;
    bool available = true;
    // The opener records each URL and reports whether a browser took it; previous keeps the real
    // opener to restore afterwards.
    const AppCommands::UrlOpener previous = AppCommands::setUrlOpener([&](const QUrl& url) {
        opened.append(url);
        return available;
    });
    EXPECT_TRUE(app->router().execute(Cmd::CallWebPage));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().scheme(), QStringLiteral("https"));
    // A successful open shows no message box.
    EXPECT_TRUE(boxes->shown.empty());
    // When the opener fails, the command says so in a message box.
    available = false;
    app->router().execute(Cmd::CallWebPage);
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral(
                                  "Das Programm konnte auf Ihrem Rechner\nleider keinen Internet-Browser finden.")});
    AppCommands::setUrlOpener(previous);
}

TEST_F(AppCommandsTest, MasterDataOpensTheGoodsDialogForEditing)
{
    // The handler runs when the next modal dialog opens; it checks the dialog's type and rejects
    // it so the command returns.
    ModalRunner::Answering answering;
    bool goodsDialog = false;
    answering.add([&](QDialog& dialog) {
        goodsDialog = dynamic_cast<CDlgStammDatenEingabe*>(&dialog) != nullptr;
        dialog.reject();
    });
    EXPECT_TRUE(app->router().execute(Cmd::MasterData));
    EXPECT_TRUE(goodsDialog);
}

// What the print commands of the program store goes into its profile, where the forms and
// the next start read it: the print font sizes, the print-area correction, and the printer
// memory of the form that a print setup from its view forgets.
TEST_F(AppCommandsTest, PrintCommandsStoreTheirSettingsInTheProgramsProfile)
{
    Profile& profile = Profile::instance();
    const QString eh = QStringLiteral("EHForm_Defaults");
    ModalRunner::Answering answering;
    // With no stored value, the font size dialog shows 95 for D.V.1; only the Einheitspapier field
    // is changed, to 80.
    answering.add([](QDialog& d) {
        auto& sizes = static_cast<KwbDialog&>(d);
        EXPECT_EQ(sizes.GetDlgItemText(CDlgPrinterFontSize::Dv1Id), "95");
        sizes.SetDlgItemText(CDlgPrinterFontSize::EinheitspapierId, QStringLiteral("80"));
        sizes.accept();
    });
    EXPECT_TRUE(app->router().execute(Cmd::PrinterFontSize));
    EXPECT_EQ(profile.GetProfileInt(eh, "PrinterFontFactor", -1), 80);
    // The untouched D.V.1 value is stored as well, as the 95 that was shown.
    EXPECT_EQ(profile.GetProfileInt("DV1Form_Defaults", "PrinterFontFactor", -1), 95);

    // The stored value is in tenths: 990 shows as 99.0 in the dialog, and the entered 101 is
    // stored as 1010.
    profile.WriteProfileInt("Settings", "PrnFactorH", 990);
    answering.add([](QDialog& d) {
        auto& correction = static_cast<KwbDialog&>(d);
        EXPECT_DOUBLE_EQ(correction.GetDlgItemText(Common_CDlgPrintSizeCorr::HorizontalId).toDouble(), 99.0);
        correction.SetDlgItemText(Common_CDlgPrintSizeCorr::VerticalId, QStringLiteral("101"));
        correction.accept();
    });
    EXPECT_TRUE(app->router().execute(Cmd::PrintSizeCorrection));
    EXPECT_EQ(profile.GetProfileInt("Settings", "PrnFactorV", -1), 1010);
    // The horizontal value was not edited and stays 990.
    EXPECT_EQ(profile.GetProfileInt("Settings", "PrnFactorH", -1), 990);

    ASSERT_NE(newModifiedDocument(), nullptr);
    // A printer memory for the form is stored before the print setup runs.
    profile.WriteProfileString(eh, "Printer", ApplicationPrinter::pdfPrinterName());
    profile.WriteProfileInt(eh, "ReUsePrn", 1);
    answering.add([](QDialog& d) { d.accept(); });
    EXPECT_TRUE(app->router().execute(Cmd::FilePrintSetup));
    // Nothing pending shows that the print setup dialog really opened and was answered.
    EXPECT_EQ(answering.pending(), 0);
    // After the setup from the form's view, the printer entry reads "@" and ReUsePrn is 0.
    EXPECT_EQ(profile.GetProfileString(eh, "Printer"), "@");
    EXPECT_EQ(profile.GetProfileInt(eh, "ReUsePrn", -1), 0);
    // ApplicationPrinter::instance is shared by all tests, so the default printer is selected
    // again.
    ApplicationPrinter::instance().selectDefault();
}

// fontGone, workspaceGone and rootGone tell which registry keys the command removes; contentId is
// the string in its confirmation box.
struct ResetRow {
    int command;
    int contentId;
    bool fontGone;
    bool workspaceGone;
    bool rootGone;
};

TEST_F(AppCommandsTest, ResetsDeleteTheirKeyAndCloseWithoutPromptsOrWritingStateBack)
{
    const ResetRow rows[] = {
        {Cmd::ResetFontSettings, 21034, true, false, false},
        {Cmd::ResetWorkspaceSettings, 21037, false, true, false},
        {Cmd::ResetAllSettings, 21040, true, true, true},
    };
    // Each confirmed reset ends the application, so each row rebuilds the fixture with TearDown
    // and SetUp and writes the three sections anew.
    for (const ResetRow& row : rows) {
        SCOPED_TRACE(row.command);
        TearDown();
        SetUp();
        Profile& profile = Profile::instance();
        profile.WriteProfileInt("Font", "Size", 7);
        profile.WriteProfileString("Workspace", "HiddenToolbarButtons", "57600");
        profile.WriteProfileInt("EHForm_Defaults", "PrinterFontFactor", 90);
        // The section keys lie under this root key of the current user.
        const QString root = QStringLiteral("Software\\JVNO\\Tarvola-Dozave");
        ASSERT_NE(newModifiedDocument(), nullptr);

        // "Cancel" changes nothing.
        boxes->answers = {MessageBox::IdCancel};
        app->router().execute(row.command);
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].text, StringTable::load(row.contentId));
        // The confirmation is an OK/Cancel box with the error icon.
        EXPECT_EQ(boxes->shown[0].style, unsigned(MessageBox::IconError | MessageBox::OkCancel));
        EXPECT_TRUE(RegistryStore::instance().keyExists(RegRoot::CurrentUser, root + "\\Font"));
        EXPECT_EQ(app->docManager().documents().size(), 1u);
        EXPECT_TRUE(app->mainFrame()->isVisible());

        boxes->answers = {MessageBox::IdOk};
        app->router().execute(row.command);
        // Only the confirmation adds a box: the modified document is closed without a save prompt.
        EXPECT_EQ(boxes->shown.size(), 2u) << "no save prompt for the modified document";
        RegistryStore& store = RegistryStore::instance();
        EXPECT_EQ(!store.keyExists(RegRoot::CurrentUser, root + "\\Font"), row.fontGone);
        EXPECT_EQ(!store.keyExists(RegRoot::CurrentUser, root + "\\Workspace"), row.workspaceGone);
        // EHForm_Defaults lies directly under the root, so only the full reset removes it.
        EXPECT_EQ(!store.keyExists(RegRoot::CurrentUser, root + "\\EHForm_Defaults"), row.rootGone);
        // No MainFrameState value may appear under Workspace, even for the font reset, which keeps
        // that key.
        EXPECT_FALSE(store.value(RegRoot::CurrentUser, root + "\\Workspace", "MainFrameState").has_value())
            << "the close writes no window state back";
        EXPECT_TRUE(app->docManager().documents().empty());
        EXPECT_FALSE(app->mainFrame()->isVisible());
    }
}

class FieldDefinitionRestartTest : public AppCommandsTest {
protected:
    // A fresh temporary folder per test holds the script and its .ran record.
    QTemporaryDir dir;

    // The field definitions are stored through the registry helper of the installation.
    void SetUp() override
    {
        AppCommandsTest::SetUp();
        theApp().RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                     QStringLiteral("Apr  9 2021"), 0x030B08);
    }

    // A stand-in for the program that notes how many arguments it was given.
    QString standIn()
    {
        const QString path = dir.filePath("stand-in");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its argument count $# to a file beside itself, named after its own
        // path with ".ran" added.
        script.write("#!/bin/sh\necho $# > \"$0.ran\"\n");
        script.close();
        // The owner execute bit lets the process start run the script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Presses the button with control id 1 through its click handler instead of calling accept
    // directly.
    static void clickOk(QDialog& dialog) { static_cast<KwbDialog&>(dialog).control<QPushButton>(1)->click(); }
};

TEST_F(FieldDefinitionRestartTest, ConfirmedChangeStartsTheProgramWithoutArgumentsAndCloses)
{
    const QString program = standIn();
    AppCommands::setRestartProgram(program);
    ASSERT_NE(newModifiedDocument(), nullptr);
    boxes->answers = {MessageBox::IdOk, MessageBox::IdNo};  // the notice, then "don't save"
    ModalRunner::Answering answering;
    answering.add(clickOk);
    // clickOk accepts the field definition editor, which leads to the restart.
    app->router().execute(Cmd::EditFieldDefinitions);
    // The first box is string 17, the notice answered with OK.
    EXPECT_EQ(boxes->shown.front().text, StringTable::load(17));
    EXPECT_EQ(answering.pending(), 0);
    EXPECT_TRUE(app->docManager().documents().empty());
    // The program runs as a separate process, so the test waits up to five seconds for its record.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(program + ".ran"); }, 5000));
    QFile ran(program + ".ran");
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // "0" means the restart passed no arguments, not even a document path.
    EXPECT_EQ(ran.readAll().trimmed(), QByteArray("0"));
    // After the restart has started, the frame is closed.
    EXPECT_FALSE(app->mainFrame()->isVisible());
}

TEST_F(FieldDefinitionRestartTest, FailedStartKeepsTheProgramOpenWithAMessage)
{
    // A path that does not exist makes the start fail.
    AppCommands::setRestartProgram(dir.filePath("missing-program"));
    ModalRunner::Answering answering;
    answering.add(clickOk);
    app->router().execute(Cmd::EditFieldDefinitions);
    // Without an open document there is no save prompt: the two boxes are the notice and the
    // failure message.
    ASSERT_EQ(boxes->shown.size(), 2u) << boxes->texts().join("|").toStdString();
    EXPECT_TRUE(boxes->shown[1].text.contains(QStringLiteral("nicht neu gestartet")));
    // When the start fails the program stays open.
    EXPECT_TRUE(app->mainFrame()->isVisible());
}

TEST_F(FieldDefinitionRestartTest, CancelledSavePromptOpensNoEditor)
{
    ASSERT_NE(newModifiedDocument(), nullptr);
    // OK to the notice, then Cancel to the save prompt of the modified document.
    boxes->answers = {MessageBox::IdOk, MessageBox::IdCancel};
    ModalRunner::Answering answering;
    app->router().execute(Cmd::EditFieldDefinitions);
    // No dialog title was recorded, so the editor never opened.
    EXPECT_TRUE(answering.titles().isEmpty());
    EXPECT_EQ(app->docManager().documents().size(), 1u);
    EXPECT_TRUE(app->mainFrame()->isVisible());
}

}  // namespace
