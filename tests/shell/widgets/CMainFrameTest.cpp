/*
 * Tests the program's main frame window through a fixture that builds the application the way
 * startup does: a fresh registry, then the profile, the document templates and the main frame,
 * which is shown at a fixed size. A MessageBoxScript records every message box in `shown` and
 * answers from the scripted `answers` list, so prompts never block and their texts can be checked.
 * The cases cover the menus and toolbar built from the resource tables, and how the menus switch
 * with the active document's menu id. They also cover the three status bar panes, printer
 * selection, toolbar customisation kept in the profile, the window list and document menu, dropped
 * files, DV1 files, exit prompts, key shortcuts, settings that cannot be stored and the help
 * window. The application object from `theApp()` and the printer singleton outlive each case, so
 * cases that change them put them back.
 */
#include "shell/widgets/CMainFrame.h"
#include "forms/model/CDV1_Doc.h"
#include "forms/widgets/CDV1_View.h"
#include "platform/model/Document.h"
#include "platform/model/Profile.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/GuardedApplication.h"
#include "platform/widgets/HelpViewer.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "resources/Toolbars.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaFormsEnvironment.h"
#include "shell/widgets/TarvolaApplication.h"
#include "shell/widgets/ToolbarCustomizeDialog.h"
#include "shell/widgets/WindowListDialog.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/ReadOnlyRegistry.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Writes "-" for each separator, so whole menu layouts, separators included, compare as one string
// list. An empty action list gives an empty result.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (QAction* a : actions)
        result << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

// Matches the exact title, including the & mnemonic, among the menus the frame built for that menu
// id, whether or not that id is current. Gives nullptr when no title matches, and most callers use
// the result directly.
QMenu* popup(CMainFrame* frame, int menuId, const QString& title)
{
    for (QMenu* m : frame->menusOf(menuId)) {
        if (m->title() == title)
            return m;
    }
    return nullptr;
}

// The program's widget layer as main() builds it, without the splash.
class CMainFrameTest : public ::testing::Test {
protected:
    // The registry is reset before the application exists, so InitProfile reads an empty store. A
    // failed ASSERT here stops SetUp, and gtest then skips the test body. Resizing and showing the
    // frame gives the status bar a real layout and lets key tests activate the window.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        app = std::make_unique<TarvolaApplication>();
        boxes = std::make_unique<MessageBoxScript>();
        app->InitProfile();
        app->RegisterTemplates();
        ASSERT_TRUE(app->CreateMainFrame());
        frame = app->mainFrame();
        frame->resize(1000, 700);
        frame->show();
        dir = TestEnvironment::makeTempDir();
    }

    // Destroys the script before the application, the reverse of the order SetUp made them in.
    void TearDown() override
    {
        boxes.reset();
        app.reset();
    }

    // Counts MDI subwindows, used here as the number of open document windows.
    int windowCount() const { return static_cast<int>(frame->mdiArea()->subWindowList().size()); }

    std::unique_ptr<TarvolaApplication> app;
    // Records each shown box and supplies scripted answers; cases check `shown` and set `answers`.
    std::unique_ptr<MessageBoxScript> boxes;
    CMainFrame* frame = nullptr;
    // A fresh temporary directory for the files a case writes.
    QString dir;
};

TEST_F(CMainFrameTest, MenusComeFromTheResourcesAndFollowTheActiveDocument)
{
    EXPECT_EQ(texts(frame->menuBar()->actions()), (QStringList{"&Datei", "&Optionen", "&Ansicht", "&Hilfe"}));
    EXPECT_EQ(texts(popup(frame, Menus::NoDocument, "&Datei")->actions()),
              (QStringList{"&Neu", "Ö&ffnen...", "&Schließen", "-", "Dru&ckeinrichtung...", "-", "Letzte Datei", "-",
                           "&Info über Tarvola-Dozave...", "-", "&Beenden"}));
    EXPECT_EQ(texts(popup(frame, Menus::NoDocument, "&Hilfe")->actions()),
              (QStringList{"Hilfe Inhal&t", "&Hilfe allgemein", "-", "Homepage im Internet...",
                           "Tarvola-Dozave Update vom Internet..."}));

    // With no hook set, OnFileNew makes an Einheitspapier. The frame switches to that menu id, and
    // the bar gains Bearbeiten and Formular.
    ASSERT_NE(app->docManager().OnFileNew(), nullptr);
    EXPECT_EQ(frame->currentMenuId(), Menus::Einheitspapier);
    EXPECT_EQ(texts(frame->menuBar()->actions()),
              (QStringList{"&Datei", "&Bearbeiten", "&Optionen", "&Formular", "&Ansicht", "&Hilfe"}));
    EXPECT_EQ(texts(popup(frame, Menus::Einheitspapier, "&Bearbeiten")->actions()),
              (QStringList{"Vor&gaben einfügen...",
                           "-",
                           "&Rückgängig",
                           "&Ausschneiden",
                           "&Kopieren",
                           "E&infügen",
                           "Alles &markieren",
                           "Einfügemodus",
                           "-",
                           "Warenposition verschieben...",
                           "Letzte Formularseite entfernen",
                           "-",
                           "&Nächstes Eingabefeld",
                           "&Voheriges Eingabefeld",
                           "-",
                           "Schrift &größer",
                           "Schrift k&leiner",
                           "Schrift &fett",
                           "-",
                           "Text linksbündig",
                           "Text zentriert",
                           "Text rechtsbündig",
                           "-",
                           "&Felder 3, 5 und 32 aktualisieren"}));
    EXPECT_EQ(
        texts(popup(frame, Menus::Einheitspapier, "&Formular")->actions()),
        (QStringList{"&Nächste Seite", "&Vorherige Seite", "&Erste Seite", "&Letzte Seite", "Seite hin&zufügen", "-",
                     "0737 / 0738 (Bestimmung - Eingang / Einfuhr)", "0747 / 0748 (Bestimmung - Eingang / Einfuhr)",
                     "0777 / 0778 (Vereinfachte Zollanmeldung)", "0779 / 0780 (Bestimmung - Eingang / Einfuhr)"}));
    EXPECT_EQ(
        texts(popup(frame, Menus::Einheitspapier, "&Ansicht")->actions()),
        (QStringList{"&Symbolleisten und Andockfenster", "Status&leiste", "-", "Anzeige &größer", "Anzeige &kleiner"}));
    // The Dv1 menus are read without a DV1 document open, since popup() looks at every built menu
    // id.
    EXPECT_EQ(texts(popup(frame, Menus::Dv1, "&Optionen")->actions()),
              (QStringList{"&Ränder...", "&Druckerschriftgrößen korrigieren...", "-",
                           "Programmvorgaben und Einstellungen..."}));
    EXPECT_TRUE(texts(popup(frame, Menus::Dv1, "&Bearbeiten")->actions()).contains("&Berechnung der Seite 2,3,4..."));
    // The first Optionen entry, "&Ränder...", carries F9.
    EXPECT_EQ(popup(frame, Menus::Dv1, "&Optionen")->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F9));
    const QList<QAction*> help = popup(frame, Menus::Einheitspapier, "&Hilfe")->actions();
    ASSERT_TRUE(texts(help).contains("&Hilfe allgemein"));
    EXPECT_EQ(help.at(int(texts(help).indexOf("&Hilfe allgemein")))->shortcut(), QKeySequence(Qt::Key_F1));

    app->docManager().CloseAllDocuments();
    // Pending events are delivered before the menu id is read, so the switch back to NoDocument
    // may happen in a queued event.
    QApplication::processEvents();
    EXPECT_EQ(frame->currentMenuId(), Menus::NoDocument);
}

TEST_F(CMainFrameTest, MenusShowTheStateOfTheirCommandsWhenTheyOpen)
{
    QMenu* file = popup(frame, Menus::NoDocument, "&Datei");
    // Emitting aboutToShow runs the update handlers that set each action's enabled state, as
    // opening the menu would.
    emit file->aboutToShow();
    // QHash::value gives false for a missing text, so a renamed entry would read as disabled.
    QHash<QString, bool> enabled;
    for (QAction* a : file->actions())
        enabled.insert(a->text(), a->isEnabled());
    EXPECT_TRUE(enabled.value("&Neu"));
    EXPECT_TRUE(enabled.value("&Beenden"));
    EXPECT_FALSE(enabled.value("&Schließen")) << "no document";
    EXPECT_FALSE(enabled.value("Letzte Datei"));

    // The toolbar list of the view menu: the toolbar, then the customisation.
    QMenu* bars = popup(frame, Menus::NoDocument, "&Ansicht")->actions().front()->menu();
    ASSERT_NE(bars, nullptr);
    emit bars->aboutToShow();
    QStringList shown;
    // Only visible actions count, so toolbar list entries that are present but hidden are left
    // out.
    for (QAction* a : bars->actions()) {
        if (a->isVisible())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(shown, (QStringList{"Standard", "-", "Anpassen..."}));
}

TEST_F(CMainFrameTest, ToolbarFollowsItsResource)
{
    QToolBar* bar = frame->standardToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), "Standard");
    std::vector<int> ids;
    for (QAction* a : bar->actions()) {
        // Separators are recorded as 0 so the list compares with Toolbars::buttons(HighColor) in
        // the same layout.
        ids.push_back(a->isSeparator() ? 0 : CommandRouter::commandOf(a));
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << CommandRouter::commandOf(a);
            EXPECT_FALSE(a->toolTip().isEmpty());
        }
    }
    EXPECT_EQ(ids, Toolbars::buttons(Toolbars::HighColor));

    // The frame named lowColor is loaded with false as its third argument. Its tooltips must
    // include the Felder entry and leave out the Berechnung entry.
    CommandRouter router;
    CMainFrame lowColor;
    ASSERT_TRUE(lowColor.LoadFrame(router, nullptr, false));
    QStringList tips;
    for (QAction* a : lowColor.standardToolBar()->actions())
        tips << a->toolTip();
    EXPECT_TRUE(tips.contains("Felder 3, 5 und 32 aktualisieren"));
    EXPECT_FALSE(tips.contains("Berechnung der Seite 2,3,4..."));
}

TEST_F(CMainFrameTest, StatusBarHasThreePanesWithTheTypingModeRightmost)
{
    EXPECT_EQ(frame->statusText(0), "Bereit");
    frame->SetStatusText("Einheitspapier - Seite 1 von 2", 1);
    frame->SetStatusText("Überschreiben", 2);
    // Index 3 is past the last of the three panes; the checks below only show that panes 1 and 2
    // keep their texts.
    frame->SetStatusText("ignoriert", 3);
    EXPECT_EQ(frame->statusText(1), "Einheitspapier - Seite 1 von 2");
    EXPECT_EQ(frame->statusText(2), "Überschreiben");
    // Delivering events lets the layout give the panes their geometry before positions are
    // compared.
    QApplication::processEvents();
    QLabel* p0 = frame->statusPane(0);
    QLabel* p1 = frame->statusPane(1);
    QLabel* p2 = frame->statusPane(2);
    EXPECT_LT(p0->geometry().x(), p1->geometry().x());
    EXPECT_LT(p1->geometry().right(), p2->geometry().x());
    EXPECT_GE(p1->width(), CMainFrame::Pane1Width);
    EXPECT_GE(p2->width(), CMainFrame::Pane2Width);
    // Every label in the status bar, the panes included, must end at or left of pane 2's right
    // edge.
    for (QLabel* label : frame->statusBar()->findChildren<QLabel*>())
        EXPECT_LE(label->geometry().right(), p2->geometry().right()) << "nothing lies right of pane 2";
}

TEST_F(CMainFrameTest, UnknownPrinterGivesTheMessageAndKeepsTheSelection)
{
    // Starting from the default printer means isDefault after the failed selection shows the
    // selection unchanged.
    ApplicationPrinter::instance().selectDefault();
    frame->SelectPrinterByName("Kein Drucker 4711");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text,
              "Der Drucker Kein Drucker 4711 konnte nicht gefunden werden.\nEs wird der Standarddrucker verwendet.");
    EXPECT_TRUE(ApplicationPrinter::instance().isDefault());
    QPrinterInfo device;
    // GetPrinterDevice returns false for an unknown name and also when given a null output
    // pointer.
    EXPECT_FALSE(frame->GetPrinterDevice("Kein Drucker 4711", &device));
    EXPECT_FALSE(frame->GetPrinterDevice("x", nullptr));

    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    // The positive path runs only where at least one printer exists. It returns to the default
    // afterwards, because the printer singleton lasts across cases.
    if (!printers.isEmpty()) {
        frame->SelectPrinterByName(printers.front().printerName());
        EXPECT_EQ(ApplicationPrinter::instance().printerName(), printers.front().printerName());
        ApplicationPrinter::instance().selectDefault();
    }
}

TEST_F(CMainFrameTest, CustomisationHidesButtonsModelessAndIsRemembered)
{
    // execute returns true when the command was handled.
    EXPECT_TRUE(app->router().execute(Cmd::ToolbarCustomize));
    auto* dialog = frame->findChild<ToolbarCustomizeDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // Unchecking the Beenden item updates the frame's hidden list at once, with no confirm step.
    QListWidgetItem* exitItem = dialog->list()->item(0);
    ASSERT_EQ(exitItem->text(), "Beenden");
    exitItem->setCheckState(Qt::Unchecked);
    EXPECT_EQ(frame->hiddenToolbarButtons(), QList<int>{Cmd::AppExit});
    // With the first button hidden, the action after it must be hidden too, or the bar would start
    // with a separator.
    EXPECT_FALSE(frame->standardToolBar()->actions().at(1)->isVisible()) << "no separator at the start";

    // Running the command again must reuse the open dialog, not make a second one.
    app->router().execute(Cmd::ToolbarCustomize);
    EXPECT_EQ(frame->findChildren<ToolbarCustomizeDialog*>().size(), 1);

    // saveWorkspace writes the hidden list under Workspace/HiddenToolbarButtons, and the value is
    // compared as a literal string. A new frame loaded with true as its third argument reads the
    // list back.
    frame->saveWorkspace();
    EXPECT_EQ(Profile::instance().GetProfileString("Workspace", "HiddenToolbarButtons"), "57665");
    CommandRouter router;
    CMainFrame next;
    next.LoadFrame(router, nullptr, true);
    EXPECT_EQ(next.hiddenToolbarButtons(), QList<int>{Cmd::AppExit});

    // resetAll clears the hidden list on the live frame.
    dialog->resetAll();
    EXPECT_TRUE(frame->hiddenToolbarButtons().isEmpty());
}

TEST_F(CMainFrameTest, WindowListActivatesSavesAndCloses)
{
    Document* first = app->docManager().OnFileNew();
    Document* second = app->docManager().OnFileNew();
    ASSERT_TRUE(first && second);
    WindowListDialog dialog(frame, &app->docManager());
    ASSERT_EQ(dialog.list()->count(), 2);
    // Titles follow creation order, so the first document is EhForm1. The second, active window
    // starts selected.
    EXPECT_EQ(dialog.list()->item(0)->text(), "EhForm1");
    EXPECT_TRUE(dialog.list()->item(1)->isSelected()) << "the active window";
    dialog.list()->clearSelection();
    dialog.list()->item(0)->setSelected(true);
    // Selecting only item 0 and activating makes the first document active again.
    dialog.activateSelected();
    EXPECT_EQ(frame->GetActiveDocument(), first);

    // A new dialog is built, so its list reflects the current windows. Closing item 1 leaves one
    // window after pending events run.
    WindowListDialog again(frame, &app->docManager());
    again.list()->clearSelection();
    again.list()->item(1)->setSelected(true);
    again.closeSelected();
    QApplication::processEvents();
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(CMainFrameTest, DocumentMenuListsTheWindowsAndTheWindowList)
{
    app->docManager().OnFileNew();
    app->docManager().OnFileNew();
    // The button is found by object name. Its menu is filled on aboutToShow with one entry per
    // window, a separator and the window list entry.
    auto* button = frame->menuBar()->findChild<QToolButton*>("documentMenuButton");
    ASSERT_NE(button, nullptr);
    emit button->menu()->aboutToShow();
    EXPECT_EQ(texts(button->menu()->actions()), (QStringList{"EhForm1", "EhForm2", "-", "&Fenster..."}));
    // The entry of the active, second document is checked.
    EXPECT_TRUE(button->menu()->actions().at(1)->isChecked());
    EXPECT_TRUE(button->menu()->actions().at(3)->isEnabled());
}

TEST_F(CMainFrameTest, DroppedFilesAreOpened)
{
    Document* doc = app->docManager().OnFileNew();
    const QString path = dir + "/abgelegt.aef";
    // The document is saved and then closed, so the drop must reopen it from disk.
    ASSERT_TRUE(app->docManager().DoSave(doc, path));
    app->docManager().CloseAllDocuments();
    ASSERT_EQ(windowCount(), 0);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The drag-enter must be accepted, or a real drag would never deliver the drop. Here both
    // events are sent directly.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), path);
}

TEST_F(CMainFrameTest, Dv1FilesOpenInTheDeclarationViewAndDamagedOnesAreRefused)
{
    // The file is written through CDV1_Doc directly, bypassing the document manager.
    CDV1_Doc written{theFormsEnvironment()};
    ASSERT_TRUE(written.OnNewDocument());
    written.FieldStore().SetFieldText(0, QStringLiteral("Verkäufer"), 1);
    ASSERT_TRUE(written.OnSaveDocument(dir + "/wert.fdv"));
    // Opening a .fdv path must choose the DV1 template, giving a CDV1_Doc shown in a CDV1_View,
    // with no message box.
    Document* opened = app->docManager().OpenDocumentFile(dir + "/wert.fdv");
    ASSERT_NE(dynamic_cast<CDV1_Doc*>(opened), nullptr);
    EXPECT_EQ(static_cast<CDV1_Doc*>(opened)->FieldStore().GetFieldText(0, 1), "Verkäufer");
    EXPECT_NE(dynamic_cast<CDV1_View*>(frame->GetActiveView()), nullptr);
    EXPECT_TRUE(boxes->shown.empty());

    // A file that ends inside its header is no declaration: the program says so and opens no window.
    QFile file(dir + "/kurz.fdv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KWB-DV1Form@3.00");
    file.close();
    // Refusal returns null and shows one box whose text names the file.
    EXPECT_EQ(app->docManager().OpenDocumentFile(file.fileName()), nullptr);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.contains("kurz.fdv")) << boxes->shown[0].text.toStdString();
    QApplication::processEvents();
    // The only window left is the DV1 document opened above.
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(app->docManager().templateAt(1)->docString(DocTemplate::filterName), "DV1 Form. (*.fdv)");
    // The declaration's view reported its own kind; the next Einheitspapier without a variant
    // would ask for one.
    EXPECT_EQ(theApp().LastNewDocumentKind, CTarvolaZadadeApp::KindDV1);
    // theApp() lives across cases, so the case clears the kind it changed. The reset registered
    // before each case clears it too.
    theApp().LastNewDocumentKind = 0;
}

TEST_F(CMainFrameTest, ClosingTheMainWindowAsksForModifiedDocuments)
{
    Document* doc = app->docManager().OnFileNew();
    doc->SetModifiedFlag();
    // Answers are used in order. Cancel stops the exit, so the frame stays visible and the window
    // stays open.
    boxes->answers = {MessageBox::IdCancel};
    app->router().execute(Cmd::AppExit);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(windowCount(), 1);

    // No discards the changes and the exit goes on, with one box shown for each attempt.
    boxes->answers = {MessageBox::IdNo};
    app->router().execute(Cmd::AppExit);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(boxes->shown.size(), 2u);
}

TEST_F(CMainFrameTest, FileNewAndOpenRunTheirHooksAlsoByKey)
{
    int news = 0;
    int opens = 0;
    // With hooks set, new and open only run the hooks. Each runs twice, once by router and once by
    // key, and no window opens.
    app->setFileNewHook([&] { ++news; });
    app->setFileOpenHook([&] { ++opens; });
    app->router().execute(Cmd::FileNew);
    app->router().execute(Cmd::FileOpen);
    // Key shortcuts reach the frame only once it is the active window.
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(news, 2);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(CMainFrameTest, CtrlF4ClosesTheActiveDocumentThroughThePrompt)
{
    app->docManager().OnFileNew();
    Document* second = app->docManager().OnFileNew();
    second->SetModifiedFlag();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    boxes->answers = {MessageBox::IdNo};
    // Ctrl+F4 closes the active, modified second document. The prompt is answered No, so it closes
    // without saving and EhForm1 remains.
    QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(frame->GetActiveDocument()->GetTitle(), "EhForm1");
}

TEST_F(CMainFrameTest, WithoutHookFileNewMakesAnEinheitspapier)
{
    // An empty path with no hook falls back to a new Einheitspapier. The frame title joins the
    // program name and the document title.
    app->OpenInitialDocument(QString());
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument()->GetTitle(), "EhForm1");
    EXPECT_EQ(frame->windowTitle(), "Tarvola-Dozave - EhForm1");
}

}  // namespace

// A read-only settings folder: the first command that cannot store its settings (the zoom
// of a form) tells the clerk, naming the registry file; later ones that fail on the same
// file (the zoom again, the window state at closing) do not repeat it.
TEST_F(CMainFrameTest, SettingsThatCannotBeStoredAreToldOnceAtTheCommandThatFailed)
{
    ASSERT_NE(app->docManager().OnFileNew(), nullptr);
    // The settings store stays read-only while this object lives. The path is put in native
    // separators, as the message shows it.
    ReadOnlyRegistry readOnly;
    ASSERT_TRUE(readOnly.isReadOnly());
    const QString file = QDir::toNativeSeparators(readOnly.userFile());

    // The command still reports handled even though storing its zoom fails.
    EXPECT_TRUE(app->router().execute(Cmd::ZoomIn));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden")));
    EXPECT_TRUE(boxes->shown[0].text.contains(file)) << boxes->shown[0].text.toStdString();
    // A second failure on the same file adds no box.
    EXPECT_TRUE(app->router().execute(Cmd::ZoomIn));
    EXPECT_EQ(boxes->shown.size(), 1u);

    // saveWorkspace runs through GuardedApplication::deliver with QEvent::Close, the path of the
    // window-state save at closing. It must stay silent too.
    GuardedApplication::deliver(QEvent::Close, [&] {
        frame->saveWorkspace();
        return true;
    });
    EXPECT_EQ(boxes->shown.size(), 1u);
}

// With a help window open, closing the main window ends the program: the help window
// closes with it.
TEST_F(CMainFrameTest, TheHelpWindowClosesWithTheMainWindow)
{
    // KWB_HELP_PAGES_DIR gives the help pages directory, and the help window opens at the contents
    // topic.
    ASSERT_TRUE(HelpViewer::ShowTopic(QStringLiteral(KWB_HELP_PAGES_DIR), HelpViewer::ContentsContext));
    HelpViewer* help = HelpViewer::window();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // close succeeds because no modified document asks for confirmation.
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(help->isVisible());
    // At least one top-level widget must exist, and every one must now be hidden, the help window
    // included.
    EXPECT_TRUE(QApplication::topLevelWidgets().size() > 0);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
}
