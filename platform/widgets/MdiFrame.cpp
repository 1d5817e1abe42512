#include "platform/widgets/MdiFrame.h"

#include "platform/model/Document.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/RecentFileList.h"
#include "platform/widgets/View.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// Entries put into a menu while it opens (recent files, toolbar list); taken out again
// the next time it opens.
const char* const kDynamicProperty = "kwbDynamicEntry";
const char* const kOwnedProperty = "kwbOwnedEntry";

void removeDynamicEntries(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (!action->property(kDynamicProperty).toBool())
            continue;
        menu->removeAction(action);
        if (action->property(kOwnedProperty).toBool())
            action->deleteLater();
    }
}

void markDynamic(QAction* action, bool owned)
{
    action->setProperty(kDynamicProperty, true);
    action->setProperty(kOwnedProperty, owned);
}

QAction* findCommand(QMenu* menu, int id)
{
    for (QAction* action : menu->actions()) {
        if (CommandRouter::commandOf(action) == id)
            return action;
    }
    return nullptr;
}

// Every menu below the given ones, themselves included.
QList<QMenu*> withSubMenus(const QList<QMenu*>& menus)
{
    QList<QMenu*> all;
    for (QMenu* menu : menus) {
        all.append(menu);
        QList<QMenu*> subs;
        for (QAction* action : menu->actions()) {
            if (action->menu())
                subs.append(action->menu());
        }
        all.append(withSubMenus(subs));
    }
    return all;
}

}  // namespace

MdiFrame::MdiFrame(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    m_area->setViewMode(QMdiArea::TabbedView);
    m_area->setTabsClosable(true);
    m_area->setDocumentMode(true);
    m_area->setTabPosition(QTabWidget::North);
    // Tabs as wide as their titles, not stretched over the whole row.
    if (QTabBar* tabs = tabBar()) {
        tabs->setExpanding(false);
        // A click names the new window before the area switches: the area takes the old
        // window out of its maximised state first, which moves the keyboard into that
        // window for a moment; it must not count as the current one then.
        connect(tabs, &QTabBar::tabBarClicked, this, &MdiFrame::tabChanged);
        connect(tabs, &QTabBar::currentChanged, this, &MdiFrame::tabChanged);
    }
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MdiFrame::subWindowActivated);
}

MdiFrame::~MdiFrame()
{
    // The area owns the document windows; it goes first, while this window is still whole
    // and the templates still know the windows, and tells this window nothing more.
    if (QTabBar* tabs = tabBar())
        disconnect(tabs, nullptr, this, nullptr);
    disconnect(m_area, nullptr, this, nullptr);
    delete m_area;
}

QTabBar* MdiFrame::tabBar() const
{
    return m_area->findChild<QTabBar*>();
}

void MdiFrame::addChildFrame(ChildFrame* frame)
{
    // No title bar of its own: the tab shows the title and closes the window.
    m_area->addSubWindow(frame, Qt::SubWindow | Qt::FramelessWindowHint);
    connect(frame, &QWidget::windowTitleChanged, this, &MdiFrame::updateTitle);
    // The area has set the tab's text from the new title by now; it is replaced after it.
    connect(frame, &QWidget::windowTitleChanged, this, &MdiFrame::updateTabTexts);
    updateTabTexts();
    connect(frame, &ChildFrame::closing, this, &MdiFrame::frameClosing);
}

void MdiFrame::showChildFrame(ChildFrame* frame)
{
    if (!frame)
        return;
    // Maximised from the first one on: the area maximises a window only when it activates
    // it, which it does not while the program is not the active application.
    frame->showMaximized();
    activateChildFrame(frame);
}

void MdiFrame::activateChildFrame(ChildFrame* frame)
{
    if (!openFrame(frame))
        return;
    setCurrentFrame(frame);
    focusCurrentFrame();
}

ChildFrame* MdiFrame::openFrame(QMdiSubWindow* window) const
{
    auto* frame = qobject_cast<ChildFrame*>(window);
    return frame && !frame->isClosing() && frame->mdiArea() == m_area ? frame : nullptr;
}

ChildFrame* MdiFrame::activeChildFrame() const
{
    return openFrame(m_current.data());
}

void MdiFrame::setCurrentFrame(ChildFrame* frame)
{
    // The window left may be a frame half destroyed (it is closing): qobject_cast then no
    // longer sees a ChildFrame, and its view is not told.
    ChildFrame* left = qobject_cast<ChildFrame*>(m_current.data());
    if (frame != m_current.data()) {
        View* before = left && !left->isClosing() ? left->GetActiveView() : nullptr;
        View* after = frame ? frame->GetActiveView() : nullptr;
        m_current = frame;
        if (before)
            before->OnActivateView(false, after, before);
        if (after)
            after->OnActivateView(true, after, before);
    }
    followCurrentFrame();
    refreshActiveFrame();
}

// The clerk picked a tab (or the area moved it along with its own activation); the tabs
// stand in the order the windows were added. While a window closes, its tab and its place
// in the area go at different moments: the bar names no window then, and the closing
// window's successor is chosen when it goes.
void MdiFrame::tabChanged(int index)
{
    updateTabCloseButtons();
    QTabBar* tabs = tabBar();
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    if (!tabs || index < 0 || index >= windows.size() || tabs->count() != windows.size())
        return;
    ChildFrame* frame = openFrame(windows.at(index));
    if (frame && frame != m_current.data()) {
        setCurrentFrame(frame);
        focusCurrentFrame();
    }
}

// The current window closing hands over to the tab beside it: the one right of it, else
// the one left of it.
void MdiFrame::frameClosing(ChildFrame* frame)
{
    if (frame != m_current.data()) {
        refreshActiveFrame();
        return;
    }
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    const qsizetype at = windows.indexOf(frame);
    ChildFrame* next = nullptr;
    for (qsizetype i = at + 1; i < windows.size() && !next; ++i)
        next = openFrame(windows.at(i));
    for (qsizetype i = at - 1; i >= 0 && !next; --i)
        next = openFrame(windows.at(i));
    setCurrentFrame(next);
    focusCurrentFrame();
}

// The area activates windows of its own accord too (after a close, when the main window
// comes back); the current window stays what it is, and the area is brought back to it.
void MdiFrame::subWindowActivated(QMdiSubWindow* window)
{
    ChildFrame* frame = openFrame(window);
    if (!frame || frame == m_current.data())
        return;
    QTimer::singleShot(0, this, [this] {
        if (ChildFrame* current = activeChildFrame(); current && m_area->activeSubWindow() != current)
            followCurrentFrame();
    });
}

void MdiFrame::followCurrentFrame()
{
    ChildFrame* frame = activeChildFrame();
    if (!frame)
        return;
    if (QTabBar* tabs = tabBar()) {
        const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
        const qsizetype index = windows.indexOf(frame);
        if (tabs->count() == windows.size() && index >= 0 && tabs->currentIndex() != index)
            tabs->setCurrentIndex(int(index));
    }
    if (m_area->activeSubWindow() != frame)
        m_area->setActiveSubWindow(frame);
    frame->raise();
}

void MdiFrame::focusCurrentFrame()
{
    ChildFrame* frame = activeChildFrame();
    View* view = frame ? frame->GetActiveView() : nullptr;
    if (!view)
        return;
    QWidget* focus = focusWidget();
    if (focus != view && !view->isAncestorOf(focus))
        view->OnActivateView(true, view, nullptr);
}

View* MdiFrame::GetActiveView() const
{
    ChildFrame* frame = activeChildFrame();
    return frame ? frame->GetActiveView() : nullptr;
}

Document* MdiFrame::GetActiveDocument() const
{
    ChildFrame* frame = activeChildFrame();
    return frame ? frame->GetActiveDocument() : nullptr;
}

std::vector<ChildFrame*> MdiFrame::childFrames() const
{
    std::vector<ChildFrame*> frames;
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (ChildFrame* frame = openFrame(window))
            frames.push_back(frame);
    }
    return frames;
}

void MdiFrame::setupMenus(CommandRouter& router, int defaultMenuId, const QList<int>& documentMenuIds,
                          RecentFileList* recentFiles)
{
    m_router = &router;
    m_recentFiles = recentFiles;
    m_defaultMenuId = defaultMenuId;
    QList<int> ids = documentMenuIds;
    ids.prepend(defaultMenuId);
    for (int id : ids) {
        const MenuResource* resource = Menus::find(id);
        if (!resource || m_menus.contains(id))
            continue;
        QList<QMenu*> menus;
        for (const MenuItem& popup : resource->popups)
            menus.append(router.buildMenu(popup, this));
        for (QMenu* menu : withSubMenus(menus)) {
            if (QAction* placeholder = findCommand(menu, Cmd::FileMruFirst))
                connect(menu, &QMenu::aboutToShow, this,
                        [this, menu, placeholder] { prepareRecentFiles(menu, placeholder); });
            if (QAction* placeholder = findCommand(menu, Cmd::ViewToolbarList))
                connect(menu, &QMenu::aboutToShow, this,
                        [this, menu, placeholder] { fillToolbarList(menu, placeholder); });
        }
        m_menus.insert(id, menus);
    }
    showMenu(defaultMenuId);
}

void MdiFrame::setFrameTitle(const QString& title)
{
    m_frameTitle = title;
    updateTitle();
}

bool MdiFrame::OnCommand(int id)
{
    switch (id) {
    case Cmd::ViewStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); return true;
    case Cmd::NextPane:
    case Cmd::PreviousPane: stepWindow(id == Cmd::NextPane); return true;
    default: return false;
    }
}

bool MdiFrame::OnUpdateCommand(CommandUI& ui)
{
    switch (ui.id) {
    case Cmd::ViewStatusBar: ui.SetCheck(statusBar()->isVisible()); return true;
    case Cmd::NextPane:
    case Cmd::PreviousPane: ui.SetEnabled(childFrames().size() > 1); return true;
    default: return false;
    }
}

void MdiFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The keyboard belongs in the document the clerk sees as soon as the main window has it
    // again; the area leaves its windows inactive when the main window was activated
    // without one, and the focus may have been left elsewhere while a dialog was open.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        QTimer::singleShot(0, this, [this] {
            if (!isActiveWindow())
                return;
            followCurrentFrame();
            focusCurrentFrame();
        });
    }
}

// Menu, title, tab buttons and the command states in line with the current window.
void MdiFrame::refreshActiveFrame()
{
    ChildFrame* now = activeChildFrame();
    updateTabCloseButtons();
    const int templateMenu = now && now->GetDocTemplate() ? now->GetDocTemplate()->GetResourceId() : 0;
    showMenu(m_menus.contains(templateMenu) ? templateMenu : m_defaultMenuId);
    updateTitle();
    activeFrameChanged(now);
    if (m_router)
        m_router->scheduleUpdate();
}

void MdiFrame::showMenu(int menuId)
{
    if (menuId == m_currentMenuId || !m_menus.contains(menuId))
        return;
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QMenu* menu : m_menus.value(menuId))
        bar->addMenu(menu);
    m_currentMenuId = menuId;
}

void MdiFrame::fillToolbarList(QMenu* menu, QAction* placeholder)
{
    removeDynamicEntries(menu);
    placeholder->setVisible(false);
    for (QToolBar* toolbar : findChildren<QToolBar*>()) {
        QAction* toggle = toolbar->toggleViewAction();
        markDynamic(toggle, false);
        menu->insertAction(placeholder, toggle);
    }
    if (m_router && toolbarCustomizeCommand() != 0) {
        QAction* separator = new QAction(menu);
        separator->setSeparator(true);
        markDynamic(separator, true);
        menu->insertAction(placeholder, separator);
        QAction* customize = m_router->createAction(toolbarCustomizeCommand(), toolbarCustomizeText(), menu);
        markDynamic(customize, true);
        menu->insertAction(placeholder, customize);
        m_router->updateMenu(menu);
    }
}

void MdiFrame::prepareRecentFiles(QMenu* menu, QAction* placeholder)
{
    removeDynamicEntries(menu);
    const bool hasEntries = m_recentFiles && !m_recentFiles->isEmpty();
    // The greyed placeholder stands in for an empty list.
    placeholder->setVisible(!hasEntries);
    if (hasEntries && m_router) {
        for (int i = 0; i < m_recentFiles->size(); ++i) {
            QAction* entry = m_router->createAction(Cmd::FileMruFirst + i, m_recentFiles->displayName(i), menu);
            markDynamic(entry, true);
            menu->insertAction(placeholder, entry);
        }
    }
    if (m_router)
        m_router->updateMenu(menu);
}

void MdiFrame::updateTitle()
{
    Document* document = GetActiveDocument();
    if (document && !document->GetTitle().isEmpty())
        setWindowTitle(m_frameTitle + QStringLiteral(" - ") + document->GetTitle());
    else
        setWindowTitle(m_frameTitle);
}

// A tab reads "&" as the mark of its shortcut letter; a file name's "&" shows as written.
void MdiFrame::updateTabTexts()
{
    auto* tabs = m_area->findChild<QTabBar*>();
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    if (!tabs || tabs->count() != windows.size())
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        QString title = windows.at(i)->windowTitle();
        if (title.isEmpty())
            continue;
        title.replace(u'&', QStringLiteral("&&"));
        if (tabs->tabText(i) != title)
            tabs->setTabText(i, title);
    }
}

// Only the active tab shows its close button.
void MdiFrame::updateTabCloseButtons()
{
    QTabBar* tabs = tabBar();
    if (!tabs)
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide}) {
            if (QWidget* button = tabs->tabButton(i, side))
                button->setVisible(i == tabs->currentIndex());
        }
    }
}

// The next and previous pane commands step through the tabs in their order, round at the ends.
void MdiFrame::stepWindow(bool forward)
{
    const std::vector<ChildFrame*> frames = childFrames();
    if (frames.empty())
        return;
    const auto at = std::find(frames.begin(), frames.end(), activeChildFrame());
    const int count = int(frames.size());
    const int index = at == frames.end() ? 0 : int(at - frames.begin());
    activateChildFrame(frames[size_t((index + (forward ? 1 : count - 1)) % count)]);
}
