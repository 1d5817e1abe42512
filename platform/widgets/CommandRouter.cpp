#include "platform/widgets/CommandRouter.h"

#include "platform/model/Document.h"
#include "platform/model/SettingsWriteReport.h"
#include "platform/widgets/AcceleratorTable.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/ExceptionBoundary.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/MenuItemText.h"
#include "platform/widgets/PromptMenu.h"
#include "platform/widgets/View.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMenu>

#include <algorithm>

namespace {

CommandRouter* g_instance = nullptr;

const char* const kCommandProperty = "kwbCommandId";
const char* const kRoleProperty = "kwbCommandRole";
// The text the update pass last gave a menu item, its key included.
const char* const kMenuTextProperty = "kwbMenuText";
// The program's own commands and the framework's start here; the string table holds their
// prompts under the command id (lower ids name other texts).
constexpr int kFirstPromptId = 0x8000;

}  // namespace

CommandRouter::CommandRouter(QObject* parent) : QObject(parent)
{
    g_instance = this;
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(0);
    connect(&m_updateTimer, &QTimer::timeout, this, &CommandRouter::updateAll);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        connect(app, &QApplication::focusChanged, this, &CommandRouter::scheduleUpdate);
    }
}

CommandRouter::~CommandRouter()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CommandRouter* CommandRouter::instance()
{
    return g_instance;
}

void CommandRouter::setMainFrame(MdiFrame* frame)
{
    m_mainFrame = frame;
    scheduleUpdate();
}

std::vector<CommandTarget*> CommandRouter::route() const
{
    std::vector<CommandTarget*> links;
    if (ChildFrame* frame = m_mainFrame ? m_mainFrame->activeChildFrame() : nullptr) {
        if (View* view = frame->GetActiveView())
            links.push_back(view);
        if (Document* document = frame->GetActiveDocument()) {
            links.push_back(document);
            links.push_back(&frame->documentCommands());
        }
        links.push_back(frame);
    }
    if (m_application)
        links.push_back(m_application);
    if (m_mainFrame)
        links.push_back(m_mainFrame.data());
    return links;
}

bool CommandRouter::execute(int id)
{
    CommandUI ui = state(id);
    if (ui.handled && !ui.enabled)
        return false;
    QPointer<CommandRouter> self(this);
    bool handled = false;
    // Settings the command could not write are told once, when it is done.
    SettingsWriteReport settings;
    // A command that fails with an exception (a bad field address, a full disk) ends
    // that command only: the clerk is told, the documents stay open.
    const bool ranThrough = ExceptionBoundary::run([&] {
        for (CommandTarget* link : route()) {
            if (link->OnCommand(id)) {
                handled = true;
                break;
            }
        }
    });
    if (self)
        scheduleUpdate();
    return handled || !ranThrough;
}

bool CommandRouter::update(CommandUI& ui) const
{
    bool known = false;
    // A link whose state cannot be asked shows its command disabled (and is logged).
    const bool ranThrough = ExceptionBoundary::run(
        [&] {
            for (CommandTarget* link : route()) {
                CommandUI probe;
                probe.id = ui.id;
                if (link->OnUpdateCommand(probe)) {
                    ui = probe;
                    known = true;
                    return;
                }
            }
        },
        ExceptionBoundary::Quiet);
    if (!ranThrough) {
        const int id = ui.id;
        ui = CommandUI();
        ui.id = id;
        ui.SetEnabled(false);
        return true;
    }
    return known;
}

// The state of a command; handled tells whether any link knows it.
CommandUI CommandRouter::state(int id) const
{
    CommandUI ui;
    ui.id = id;
    ui.handled = update(ui);
    return ui;
}

QAction* CommandRouter::createAction(int id, const QString& text, QObject* parent, ActionRole role)
{
    auto* action = new QAction(parent);
    MenuItemText::apply(action, text);
    registerAction(action, id, role);
    return action;
}

void CommandRouter::registerAction(QAction* action, int id, ActionRole role)
{
    action->setProperty(kCommandProperty, id);
    action->setProperty(kRoleProperty, static_cast<int>(role));
    // The prompt that the frame's message pane shows while the item or button is hovered.
    if (id >= kFirstPromptId)
        action->setStatusTip(StringTable::load(id));
    connect(action, &QAction::triggered, this, [this, id] { execute(id); });
    m_actions.push_back({action, id, role});
}

int CommandRouter::commandOf(const QAction* action)
{
    return action ? action->property(kCommandProperty).toInt() : 0;
}

QMenu* CommandRouter::buildMenu(const MenuItem& popup, QWidget* parent)
{
    auto* menu = new PromptMenu(popup.text, parent);
    for (const MenuItem& item : popup.items) {
        switch (item.kind) {
        case MenuItem::Separator: menu->addSeparator(); break;
        case MenuItem::Command: menu->addAction(createAction(item.id, item.text, menu)); break;
        case MenuItem::Popup: menu->addMenu(buildMenu(item, menu)); break;
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
    return menu;
}

QMenu* CommandRouter::createContextMenu(int menuResourceId, QWidget* parent)
{
    const MenuResource* resource = Menus::find(menuResourceId);
    if (!resource || resource->popups.empty())
        return nullptr;
    return buildMenu(resource->popups.front(), parent);
}

void CommandRouter::showContextMenu(int menuResourceId, const QPoint& globalPos, QWidget* parent)
{
    QMenu* menu = createContextMenu(menuResourceId, parent);
    if (!menu)
        return;
    menu->exec(globalPos);
    delete menu;
}

void CommandRouter::installAccelerators(QWidget* window)
{
    // Always enabled: execute() decides, so the key of a disabled command is used up and
    // never reaches the widget with the focus.
    for (const AcceleratorTable::Shortcut& shortcut : AcceleratorTable::shortcuts()) {
        auto* action = new QAction(window);
        action->setShortcut(shortcut.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setAutoRepeat(true);
        const int id = shortcut.command;
        connect(action, &QAction::triggered, this, [this, id] { execute(id); });
        window->addAction(action);
    }
}

void CommandRouter::updateMenu(QMenu* menu)
{
    QHash<int, CommandUI> states;
    for (QAction* action : menu->actions()) {
        const int id = commandOf(action);
        if (id == 0)
            continue;
        auto it = states.find(id);
        if (it == states.end())
            it = states.insert(id, state(id));
        apply(action, roleOf(action), *it, it->handled);
    }
}

void CommandRouter::updateAll()
{
    m_actions.erase(
        std::remove_if(m_actions.begin(), m_actions.end(), [](const Registered& r) { return r.action.isNull(); }),
        m_actions.end());
    QHash<int, CommandUI> states;
    for (const Registered& entry : m_actions) {
        auto it = states.find(entry.id);
        if (it == states.end())
            it = states.insert(entry.id, state(entry.id));
        apply(entry.action, entry.role, *it, it->handled);
    }
}

void CommandRouter::scheduleUpdate()
{
    m_updateTimer.start();
}

bool CommandRouter::eventFilter(QObject* watched, QEvent* event)
{
    // What a key or a click changes (the box being edited, its font) shows on the toolbar.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
        scheduleUpdate();
    return QObject::eventFilter(watched, event);
}

void CommandRouter::apply(QAction* action, ActionRole role, const CommandUI& ui, bool known) const
{
    action->setEnabled(known && ui.enabled);
    if (ui.checked || action->isCheckable()) {
        action->setCheckable(true);
        // A radio mark is drawn for actions of an exclusive group; each gets its own.
        if (ui.radio && !action->actionGroup())
            (new QActionGroup(action))->addAction(action);
        else if (!ui.radio && action->actionGroup())
            action->setActionGroup(nullptr);
        action->setChecked(ui.checked);
    }
    if (role == MenuAction && !ui.text.isEmpty() && ui.text != action->property(kMenuTextProperty).toString()) {
        action->setProperty(kMenuTextProperty, ui.text);
        MenuItemText::apply(action, ui.text);
    }
}

CommandRouter::ActionRole CommandRouter::roleOf(const QAction* action) const
{
    return static_cast<ActionRole>(action->property(kRoleProperty).toInt());
}
