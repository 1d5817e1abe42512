#pragma once

#include "platform/model/CommandTarget.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <vector>

class ChildFrame;
class CommandRouter;
class Document;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class RecentFileList;
class View;

// The main window of a multiple-document program: the document area with one tab per
// document window, the menu bar from the menu resources (the menu of the active document's
// template, else the main menu), and the last link of the command route. It owns the
// frame-level commands: the status bar switch and stepping between document windows.
class MdiFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit MdiFrame(QWidget* parent = nullptr);
    ~MdiFrame() override;

    QMdiArea* mdiArea() const { return m_area; }

    // The area takes the window and owns it from now on.
    void addChildFrame(ChildFrame* frame);
    // Shows a window of the area as a tab filling the area, and activates it.
    void showChildFrame(ChildFrame* frame);
    // Makes the window the current one: its tab shows, its view gets the keyboard.
    void activateChildFrame(ChildFrame* frame);
    // The current document window: the one whose tab shows, that the menus, the title, the
    // status bar and the commands follow and that has the keyboard while the main window
    // has it. It changes only when the clerk picks a tab, when a window is activated and
    // when the current window closes; null only when no document is open.
    ChildFrame* activeChildFrame() const;
    View* GetActiveView() const;
    Document* GetActiveDocument() const;
    // The document windows in tab order.
    std::vector<ChildFrame*> childFrames() const;

    // Builds the menu bars from the menu resources: defaultMenuId without a document,
    // the template's resource id for each document kind. Commands go through the router;
    // the recent-file placeholder shows the entries of the list.
    void setupMenus(CommandRouter& router, int defaultMenuId, const QList<int>& documentMenuIds,
                    RecentFileList* recentFiles);
    // The resource id of the menu shown now.
    int currentMenuId() const { return m_currentMenuId; }
    // The top-level menus of a menu resource, as built; empty for one not built.
    QList<QMenu*> menusOf(int menuId) const { return m_menus.value(menuId); }

    // The text in front of the active document's title ("Tarvola-Dozave - EhForm1").
    void setFrameTitle(const QString& title);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

protected:
    void changeEvent(QEvent* event) override;
    // Told after the window that commands go to changed (null: the last document closed).
    virtual void activeFrameChanged(ChildFrame* frame) { (void)frame; }
    // The customisation command of the toolbar list; 0 for none.
    virtual int toolbarCustomizeCommand() const { return 0; }
    virtual QString toolbarCustomizeText() const { return QString(); }

private:
    // The one place the current window changes: the views are told, then tab, area, menu,
    // title and the command states follow.
    void setCurrentFrame(ChildFrame* frame);
    void tabChanged(int index);
    void frameClosing(ChildFrame* frame);
    void subWindowActivated(QMdiSubWindow* window);
    // The area's own activation and the tab brought back onto the current window.
    void followCurrentFrame();
    // The keyboard into the current window's view, unless it already is there.
    void focusCurrentFrame();
    void refreshActiveFrame();
    ChildFrame* openFrame(QMdiSubWindow* window) const;
    QTabBar* tabBar() const;
    void showMenu(int menuId);
    void fillToolbarList(QMenu* menu, QAction* placeholder);
    void prepareRecentFiles(QMenu* menu, QAction* placeholder);
    void updateTitle();
    void updateTabCloseButtons();
    void updateTabTexts();
    void stepWindow(bool forward);

    QMdiArea* m_area;
    QPointer<CommandRouter> m_router;
    RecentFileList* m_recentFiles = nullptr;
    QHash<int, QList<QMenu*>> m_menus;
    int m_defaultMenuId = 0;
    int m_currentMenuId = 0;
    QPointer<QMdiSubWindow> m_current;  // as a plain window: it may be half destroyed
    QString m_frameTitle;
};
