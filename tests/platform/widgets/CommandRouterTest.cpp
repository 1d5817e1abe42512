/*
 * Tests the command routing of the MDI window. CommandRouter sends a command id along a route of
 * view, document, child frame, application and main frame until a link handles it; it asks the
 * same route for the state of menu and toolbar actions, builds menus and context menus from the
 * menu resources, and installs the keyboard accelerators of AcceleratorTable on the main window.
 * The fixture opens one document through DocManager so that every link exists, and it gives each
 * Scripted link a name, a set of commands it handles, update handlers and a shared log of the
 * links a command reached. Further tests check the accelerator table and the parsing of the German
 * key names written after a tab in menu texts.
 */
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/AcceleratorTable.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/MenuItemText.h"
#include "platform/widgets/View.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/TestEnvironment.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// An id used only by these tests; kCommand to kCommand + 4 serve as five separate commands.
constexpr int kCommand = 40001;

// A text box that, like the field editor, leaves the program's keys to the program.
class ProgramKeysEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Counts the key presses that reach the text box, not counting lone modifier keys, so a test
    // can see that a program key never arrived here.
    int keyPresses = 0;

protected:
    bool event(QEvent* e) override
    {
        // Ignoring the shortcut override leaves the key to the window's shortcuts instead of
        // taking it as text input; returning true ends the handling here.
        if (e->type() == QEvent::ShortcutOverride && AcceleratorTable::isProgramShortcut(static_cast<QKeyEvent*>(e))) {
            e->ignore();
            return true;
        }
        return QPlainTextEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // A key click with modifiers also delivers presses of the modifier keys themselves, and
        // these are not counted.
        const bool modifierKey = e->key() == Qt::Key_Control || e->key() == Qt::Key_Shift || e->key() == Qt::Key_Alt;
        if (!modifierKey)
            ++keyPresses;
        QPlainTextEdit::keyPressEvent(e);
    }
};

// A main window with one open document whose view, document, frame, the application and
// the main frame all record the commands that reach them.
class CommandRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        main = new Scripted<MdiFrame>;
        // With the main frame and the application target set, the route is view, document, frame,
        // application and main frame; without an active child frame it is only application and
        // main frame.
        router.setMainFrame(main);
        router.setApplicationTarget(&app);
        docs.setMdiFrame(main);
        // The template's factories make scripted documents, views and child frames, so the objects
        // OnFileNew opens can be cast back to their Scripted types below.
        docs.AddDocTemplate(std::make_unique<DocTemplate>(
            Menus::Einheitspapier, QStringLiteral("\nTest\nTest\nTest (*.tst)\n.tst\nTest\nTest"),
            [] { return std::make_unique<Scripted<TextDocument>>(); }, [] { return new Scripted<View>; },
            [] { return new Scripted<ChildFrame>; }));
        main->resize(800, 600);
        main->show();
        ASSERT_NE(docs.OnFileNew(), nullptr);
        // dynamic_cast gives null if a factory made some other type, and the assertions stop the
        // test in that case.
        frame = dynamic_cast<Scripted<ChildFrame>*>(main->activeChildFrame());
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<Scripted<View>*>(frame->GetActiveView());
        document = dynamic_cast<Scripted<TextDocument>*>(frame->GetActiveDocument());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(document, nullptr);
        int i = 0;
        // Names are given in route order, so the log shows which links a command reached and in
        // what order.
        for (LinkScript* s : {&view->script, &document->script, &frame->script, &app.script, &main->script}) {
            s->name = QStringList{"view", "document", "frame", "app", "main"}[i++];
            s->log = &log;
        }
    }

    void TearDown() override { delete main; }

    CommandRouter router;
    Scripted<CommandTarget> app;
    DocManager docs;
    Scripted<MdiFrame>* main = nullptr;
    Scripted<ChildFrame>* frame = nullptr;
    Scripted<View>* view = nullptr;
    Scripted<TextDocument>* document = nullptr;
    QStringList log;
};

TEST_F(CommandRouterTest, AskesTheLinksInRouteOrderUntilOneHandlesTheCommand)
{
    // When no link handles the command, execute returns false after asking every link in route
    // order.
    EXPECT_FALSE(router.execute(kCommand));
    EXPECT_EQ(log, (QStringList{"view", "document", "frame", "app", "main"}));

    struct Case {
        QList<LinkScript*> handlers;
        QStringList reached;
    };
    // In each case several links handle the command; only the first of them in route order is
    // reached, and the log stops there.
    const std::vector<Case> cases = {
        {{&view->script, &document->script, &main->script}, {"view"}},
        {{&document->script, &frame->script, &app.script}, {"view", "document"}},
        {{&frame->script, &app.script, &main->script}, {"view", "document", "frame"}},
        {{&app.script, &main->script}, {"view", "document", "frame", "app"}},
        {{&main->script}, {"view", "document", "frame", "app", "main"}},
    };
    for (const Case& c : cases) {
        // The handlers of the previous case are cleared, so only this case's links handle the
        // command.
        for (LinkScript* s : {&view->script, &document->script, &frame->script, &app.script, &main->script})
            s->handles.clear();
        for (LinkScript* s : c.handlers)
            s->handles.insert(kCommand);
        log.clear();
        EXPECT_TRUE(router.execute(kCommand));
        EXPECT_EQ(log, c.reached);
    }
}

TEST_F(CommandRouterTest, WithoutADocumentTheRouteIsApplicationThenMainFrame)
{
    // The route is asked only once pending events are processed and no child frame is active,
    // leaving application and main frame.
    frame->closeWithoutPrompt();
    QApplication::processEvents();
    ASSERT_EQ(main->activeChildFrame(), nullptr);
    router.execute(kCommand);
    EXPECT_EQ(log, (QStringList{"app", "main"}));
}

TEST_F(CommandRouterTest, ADisabledCommandIsNotRun)
{
    document->script.handles.insert(kCommand);
    // The state is asked before the command runs: the view disables it, so the document that
    // handles it is never reached, and asking for the state adds nothing to the log.
    view->script.updates.insert(kCommand, [](CommandUI& ui) { ui.SetEnabled(false); });
    EXPECT_FALSE(router.execute(kCommand));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CommandRouterTest, UpdatePassShowsEnabledCheckRadioAndText)
{
    QMenu menu;
    QAction* disabled = router.createAction(kCommand, "a", &menu);
    QAction* checked = router.createAction(kCommand + 1, "b", &menu);
    QAction* radio = router.createAction(kCommand + 2, "c", &menu);
    QAction* renamed = router.createAction(kCommand + 3, "d", &menu);
    QAction* unknown = router.createAction(kCommand + 4, "e", &menu);
    // This toolbar action shares kCommand + 3 with a menu item but, unlike the item, keeps its own
    // label when an update sets a text.
    QAction* toolbarButton = router.createAction(kCommand + 3, "tool", &menu, CommandRouter::ToolbarAction);
    menu.addActions({disabled, checked, radio, renamed, unknown});

    view->script.updates.insert(kCommand, [](CommandUI& ui) { ui.SetEnabled(false); });
    document->script.updates.insert(kCommand + 1, [](CommandUI& ui) { ui.SetCheck(true); });
    frame->script.updates.insert(kCommand + 2, [](CommandUI& ui) { ui.SetRadio(true); });
    // The text after the tab becomes the action's shortcut, and the part before the tab becomes
    // the action's text.
    main->script.updates.insert(kCommand + 3, [](CommandUI& ui) { ui.SetText("Einfügemodus ausschalten\tEinfg"); });
    // The view comes first: the main frame's answer for this command is never asked.
    main->script.updates.insert(kCommand, [](CommandUI& ui) { ui.SetEnabled(true); });

    // updateMenu asks the route about each action in the menu; the unknown command gets no answer
    // from any link and so is disabled.
    router.updateMenu(&menu);
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(checked->isChecked());
    // A checked action stays outside any group, while a radio action is put into an exclusive
    // group.
    EXPECT_EQ(checked->actionGroup(), nullptr);
    EXPECT_TRUE(radio->isChecked());
    ASSERT_NE(radio->actionGroup(), nullptr);
    EXPECT_TRUE(radio->actionGroup()->isExclusive());
    EXPECT_EQ(renamed->text(), "Einfügemodus ausschalten");
    EXPECT_EQ(renamed->shortcut(), QKeySequence(Qt::Key_Insert)) << "the key after the tab";
    EXPECT_FALSE(unknown->isEnabled()) << "a command nobody handles is disabled";

    // updateAll also reaches actions that are not in the menu, such as the toolbar button.
    router.updateAll();
    EXPECT_EQ(toolbarButton->text(), "tool") << "toolbar buttons keep their label";

    // Changing the handler shows that every pass asks the route again instead of keeping the
    // earlier state.
    document->script.updates.insert(kCommand + 1, [](CommandUI& ui) { ui.SetCheck(false); });
    router.updateAll();
    EXPECT_FALSE(checked->isChecked());
}

TEST_F(CommandRouterTest, ARoutedCommandSchedulesAnUpdatePass)
{
    QMenu menu;
    QAction* action = router.createAction(kCommand + 1, "b", &menu);
    bool on = false;
    view->script.handles.insert(kCommand);
    view->script.updates.insert(kCommand + 1, [&on](CommandUI& ui) { ui.SetCheck(on); });
    router.updateAll();
    ASSERT_FALSE(action->isChecked());

    on = true;
    // execute does not update the actions at once; the update pass it schedules runs from the
    // event loop, which qWaitFor keeps turning.
    router.execute(kCommand);
    EXPECT_TRUE(QTest::qWaitFor([&] { return action->isChecked(); }));
}

TEST_F(CommandRouterTest, ContextMenusComeFromTheResources)
{
    // The caller owns the menu that is returned.
    std::unique_ptr<QMenu> menu(router.createContextMenu(Menus::ContextDv1, nullptr));
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"&Rückgängig", "&Ausschneiden", "&Kopieren", "&Einfügen", "Alles &markieren",
                                  "Einfügemodus", "-", "Schrift &größer", "Schrift k&leiner", "Schrift &fett", "-",
                                  "Text linksbündig", "Text zentriert", "Text rechtsbündig"}));
    // An id with no context menu resource gives null.
    EXPECT_EQ(router.createContextMenu(4711, nullptr), nullptr);
}

// --- accelerators -------------------------------------------------------------------------

TEST(AcceleratorTableTest, KnowsTheProgramsKeys)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    // Where two entries bind one key, the first entry in the table wins, as Ctrl+Z shows; a
    // command of 0 means the key is unbound, and isProgramShortcut must agree.
    const Case cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, Cmd::AlignCenter},  // not undo: the first entry wins
        {Qt::Key_Backspace, Qt::AltModifier, Cmd::EditUndo},
        {Qt::Key_Tab, Qt::NoModifier, Cmd::NextField},
        {Qt::Key_Backtab, Qt::ShiftModifier, Cmd::PreviousField},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, Cmd::ZoomOut},
        {Qt::Key_Minus, Qt::ControlModifier, 0},  // the main block's minus is not the keypad's
        {Qt::Key_Insert, Qt::ControlModifier | Qt::KeypadModifier, Cmd::EditCopy},
        {Qt::Key_I, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Cmd::InternalInfo},
        {Qt::Key_I, Qt::ControlModifier, 0},
        {Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Cmd::Dv1Box11aToggle},
        {Qt::Key_A, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(AcceleratorTable::commandForKey(&event), c.command) << c.key;
        EXPECT_EQ(AcceleratorTable::isProgramShortcut(&event), c.command != 0);
    }
}

TEST(AcceleratorTableTest, EachKeyIsBoundOnce)
{
    // shortcuts() lists each key sequence only once, and for Ctrl+Z it holds the command that the
    // lookup picks.
    const auto shortcuts = AcceleratorTable::shortcuts();
    QSet<QKeySequence> seen;
    for (const auto& s : shortcuts) {
        EXPECT_FALSE(seen.contains(s.keys)) << s.keys.toString().toStdString();
        seen.insert(s.keys);
        if (s.keys == QKeySequence(Qt::CTRL | Qt::Key_Z)) {
            EXPECT_EQ(s.command, Cmd::AlignCenter);
        }
    }
}

TEST_F(CommandRouterTest, AcceleratorsReachTheRouteAndWinOverTheTextBox)
{
    // The text box sits inside the view's viewport, so its key presses start inside the window
    // that holds the accelerators.
    router.installAccelerators(main);
    auto* edit = new ProgramKeysEdit(view->viewport());
    edit->show();
    QApplication::setActiveWindow(main);
    // The keys are sent only after the window is active and the text box has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));

    // All four keys below must reach the view through the route, Ctrl with keypad plus as ZoomIn,
    // while none of them reaches the text box.
    view->script.handles = {Cmd::AlignCenter, Cmd::NextField, Cmd::PreviousField, Cmd::ZoomIn};
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(log, (QStringList{"view", "view", "view", "view"}));
    EXPECT_EQ(edit->keyPresses, 0);
    EXPECT_TRUE(edit->toPlainText().isEmpty());

    // The key of a disabled command is used up: neither the command nor the text box gets it.
    log.clear();
    view->script.updates.insert(Cmd::NextField, [](CommandUI& ui) { ui.SetEnabled(false); });
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(edit->keyPresses, 0);

    // Other keys are the text box's.
    QTest::keyClick(edit, Qt::Key_A);
    // A key without a binding is typed into the text box as usual.
    EXPECT_EQ(edit->toPlainText(), "a");
}

// What a screen reader reads of a menu item is its name alone; the key the resource writes
// after a tab is the item's shortcut, which the menu shows beside it.
TEST_F(CommandRouterTest, MenuItemsNameTheirKeyAsTheirShortcut)
{
    // Counts command items that carry a key after the tab, across all the menus that are checked.
    int withKey = 0;
    // Walks a resource popup and the QMenu built from it side by side, going down into submenus;
    // items and actions must match index for index, separators included.
    std::function<void(const MenuItem&, QMenu*)> check = [&](const MenuItem& popup, QMenu* menu) {
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), qsizetype(popup.items.size()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(accessible, nullptr);
        for (size_t i = 0; i < popup.items.size(); ++i) {
            const MenuItem& item = popup.items[i];
            QAction* action = actions.at(qsizetype(i));
            if (item.kind == MenuItem::Separator)
                continue;
            SCOPED_TRACE(item.text.toStdString());
            const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
            // The action text is the part before the tab; with no tab, indexOf gives -1 and
            // left(-1) returns the whole text.
            EXPECT_EQ(action->text(), item.text.left(tab));
            // The accessible child at the item's index must have a name without a tab, which is
            // what a screen reader reads.
            QAccessibleInterface* entry = accessible->child(int(i));
            ASSERT_NE(entry, nullptr);
            EXPECT_FALSE(entry->text(QAccessible::Name).contains(QLatin1Char('\t')));
            if (item.kind == MenuItem::Popup) {
                check(item, action->menu());
                continue;
            }
            if (tab >= 0) {
                ++withKey;
                EXPECT_FALSE(action->shortcut().isEmpty());
                // The shortcut must be what MenuItemText::keyOf makes of the key text, and the
                // accessible interface must report an accelerator for it.
                EXPECT_EQ(action->shortcut(), MenuItemText::keyOf(item.text.mid(tab + 1)));
                EXPECT_FALSE(entry->text(QAccessible::Accelerator).isEmpty());
            }
        }
    };
    // The menu without a document, the two document menus and both context menus are checked.
    for (int id :
         {Menus::NoDocument, Menus::Einheitspapier, Menus::Dv1, Menus::ContextEinheitspapier, Menus::ContextDv1}) {
        SCOPED_TRACE(id);
        const MenuResource* resource = Menus::find(id);
        ASSERT_NE(resource, nullptr);
        for (const MenuItem& popup : resource->popups) {
            std::unique_ptr<QMenu> menu(router.buildMenu(popup, nullptr));
            check(popup, menu.get());
        }
    }
    // At least four items across these menus must carry a key, so the shortcut checks do run.
    EXPECT_GE(withKey, 4);
}

// keyOf reads Strg, Alt and Umschalt as modifiers and Einfg as Insert; in "Strg++" the last plus
// is the key itself, and an unknown modifier name or an empty text gives an empty sequence.
TEST(MenuItemTextTest, GermanKeyTexts)
{
    // clang-format off
    const std::pair<const char*, QKeySequence> cases[] = {
        {"F1", QKeySequence(Qt::Key_F1)},
        {"F9", QKeySequence(Qt::Key_F9)},
        {"Strg+X", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"Einfg", QKeySequence(Qt::Key_Insert)},
        {"Strg+Alt+Umschalt+F11", QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F11)},
        {"Strg++", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {"Super+X", QKeySequence()},
        {"", QKeySequence()},
    };
    // clang-format on
    for (const auto& [text, key] : cases)
        EXPECT_EQ(MenuItemText::keyOf(QString::fromUtf8(text)), key) << text;
}

// A menu item's key and the main window's accelerator for it are one key: pressed, the
// command runs once, also while the item is in the menu bar.
TEST_F(CommandRouterTest, AKeyShownInTheMenuRunsItsCommandOnce)
{
    // The accelerator and the F9 shortcut of the menu item now both live in the main window, yet
    // the log must show the view reached once, not twice.
    router.installAccelerators(main);
    MenuItem popup;
    popup.kind = MenuItem::Popup;
    popup.text = QStringLiteral("&Optionen");
    MenuItem margins;
    margins.kind = MenuItem::Command;
    margins.id = Cmd::PrintMargins;
    margins.text = QStringLiteral("&Ränder...\tF9");
    popup.items.push_back(margins);
    // Built with the main window as its parent, the menu goes into the menu bar, where its item's
    // F9 shortcut is active alongside the accelerator.
    main->menuBar()->addMenu(router.buildMenu(popup, main));
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    view->setFocus();
    view->script.handles = {Cmd::PrintMargins};
    QTest::keyClick(main, Qt::Key_F9);
    EXPECT_EQ(log, (QStringList{"view"}));
}

}  // namespace
