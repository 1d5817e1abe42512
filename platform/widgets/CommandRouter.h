#pragma once

#include "platform/model/CommandTarget.h"
#include "platform/widgets/MdiFrame.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;
struct MenuItem;

// Sends a command id along the route the framework uses: the active view, its document,
// the framework's document commands, the child frame, the application and the main
// frame; the first link that handles it wins. The update pass asks the same route for the
// state of each command (enabled, check or radio mark, menu text) and shows it on the
// actions of the menus and the toolbar: before a menu opens, and on a zero timer after
// every routed command, focus change, key or mouse release and document change.
// A command that no link knows (OnUpdateCommand returns false everywhere) is disabled.
class CommandRouter : public QObject {
    Q_OBJECT
public:
    enum ActionRole {
        MenuAction,  // shows enabled, mark and text
        ToolbarAction,  // shows enabled and mark; keeps its icon and tooltip
    };

    explicit CommandRouter(QObject* parent = nullptr);
    ~CommandRouter() override;

    // The router of the running program (the one made last), or null.
    static CommandRouter* instance();

    void setMainFrame(MdiFrame* frame);
    MdiFrame* mainFrame() const { return m_mainFrame; }
    void setApplicationTarget(CommandTarget* target) { m_application = target; }

    // The links of the route at this moment, in order.
    std::vector<CommandTarget*> route() const;

    // Runs a command. A command that a link reports disabled is not run (an accelerator
    // of a disabled command does nothing). True when a link handled it; a link that threw
    // counts as handling it (the failure has been reported, the program goes on).
    bool execute(int id);
    // Asks the route for the state of a command; true when a link knows it.
    bool update(CommandUI& ui) const;
    CommandUI state(int id) const;

    // An action that sends its command through the route and takes part in the update pass.
    QAction* createAction(int id, const QString& text, QObject* parent, ActionRole role = MenuAction);
    void registerAction(QAction* action, int id, ActionRole role = MenuAction);
    // The command id an action of this router sends; 0 for other actions.
    static int commandOf(const QAction* action);

    // A menu with the items of a popup resource (sub-popups included), updated before it opens.
    QMenu* buildMenu(const MenuItem& popup, QWidget* parent);
    // The first popup of a context menu resource (132, 119); null for an unknown id.
    QMenu* createContextMenu(int menuResourceId, QWidget* parent);
    // Shows a context menu at a screen position and runs the chosen command.
    void showContextMenu(int menuResourceId, const QPoint& globalPos, QWidget* parent);

    // The accelerator table as shortcuts of the window (the main frame); they win over the
    // keys of the widgets inside it.
    void installAccelerators(QWidget* window);

    // Updates the actions of one menu now, or of all registered actions.
    void updateMenu(QMenu* menu);
    void updateAll();
    // Runs updateAll once the current event is done; many calls make one pass.
    void scheduleUpdate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Registered {
        QPointer<QAction> action;
        int id;
        ActionRole role;
    };

    void apply(QAction* action, ActionRole role, const CommandUI& ui, bool known) const;
    ActionRole roleOf(const QAction* action) const;

    QPointer<MdiFrame> m_mainFrame;
    CommandTarget* m_application = nullptr;
    std::vector<Registered> m_actions;
    QTimer m_updateTimer;
};
