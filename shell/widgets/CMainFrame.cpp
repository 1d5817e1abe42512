/*
 * Builds and runs the main window, which other code sets up by calling LoadFrame and then feeds
 * through the close, open-file and document hooks. LoadFrame builds the toolbar, the three status
 * panes and the document menu, then restores the saved dock and toolbar layout. The hidden toolbar
 * buttons pass between setToolbarButtonVisible, the customise dialog and the "Workspace" profile
 * section, which closeEvent rewrites unless the application's hook declines. Hover prompts and the
 * active-window change write into pane 0. Dropped local files go one by one to the open-file hook.
 */
#include "shell/widgets/CMainFrame.h"

#include "entry/model/EntryMessages.h"
#include "forms/model/FormsMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "platform/model/SettingsWriteReport.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "resources/Toolbars.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/ToolbarCustomizeDialog.h"
#include "shell/widgets/ToolbarIcons.h"
#include "shell/widgets/WindowListDialog.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr int kIdleMessageId = 57345;  // "Bereit"
constexpr int kToolbarNameId = 124;  // "Standard"
constexpr int kCustomizeTextId = 125;  // "Anpassen..."
constexpr int kWindowListTextId = 132;  // "&Fenster..."
constexpr int kAppTitleId = 57344;

const char* const kWorkspaceSection = "Workspace";
const char* const kStateEntry = "MainFrameState";
const char* const kHiddenButtonsEntry = "HiddenToolbarButtons";

// The tooltip of a button: its menu text; Save has no menu item of its own.
QString buttonLabel(int id)
{
    // Save's tooltip falls back to its own text only when the menus give it no label; any other
    // command with no label gets an empty tooltip.
    const QString label = Menus::commandLabel(id);
    if (label.isEmpty() && id == Cmd::FileSave)
        return EntryMessages::saveButton();
    return label;
}

// Keeps only URLs that point to local files. Null data, data without URLs, or only remote URLs
// give an empty list, which makes the drag and drop handlers refuse.
QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : MdiFrame(parent)
{
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
}

CMainFrame::~CMainFrame()
{
    // m_customizeDialog is a QPointer and becomes null once the dialog has been destroyed
    // elsewhere, so this deletes only a dialog that still exists.
    delete m_customizeDialog;
}

bool CMainFrame::LoadFrame(CommandRouter& router, RecentFileList* recentFiles, bool useHighColorToolbar)
{
    // The router is stored before anything is built, so that createPopupMenu and fillDocumentMenu,
    // which skip their router entries when it is null, work from the start.
    m_router = &router;
    // A missing button list fails here, before any status bar, menu or accelerator is made.
    if (!createToolBar(router, useHighColorToolbar ? Toolbars::HighColor : Toolbars::LowColor))
        return false;
    createStatusBar();
    setupMenus(router, Menus::NoDocument, {Menus::Einheitspapier, Menus::Dv1}, recentFiles);
    createDocumentMenu(router);
    router.installAccelerators(this);
    setFrameTitle(StringTable::load(kAppTitleId));
    // Must come after createToolBar: restoreState finds the toolbar by its object name, and the
    // hidden-button list can only hide actions that already exist.
    restoreWorkspace();
    router.setMainFrame(this);
    // Last, so the first enable and check pass sees the finished menus and toolbar.
    router.updateAll();
    return true;
}

void CMainFrame::SetStatusText(const QString& text, int pane)
{
    // Out-of-range panes, and any pane before createStatusBar has made it, are ignored, so callers
    // need not check first.
    if (pane < 0 || pane >= PaneCount || !m_panes[pane])
        return;
    if (pane == 0)
        statusBar()->clearMessage();
    m_panes[pane]->setText(text);
    // repaint rather than update, so the text shows at once even while the caller keeps the event
    // loop busy.
    m_panes[pane]->repaint();
}

QString CMainFrame::statusText(int pane) const
{
    return pane >= 0 && pane < PaneCount && m_panes[pane] ? m_panes[pane]->text() : QString();
}

QLabel* CMainFrame::statusPane(int pane) const
{
    return pane >= 0 && pane < PaneCount ? m_panes[pane] : nullptr;
}

bool CMainFrame::GetPrinterDevice(const QString& printerName, QPrinterInfo* device) const
{
    if (!device)
        return false;
    // On failure the device is left as the caller passed it.
    const QPrinterInfo printer = ApplicationPrinter::findPrinter(printerName);
    if (printer.isNull())
        return false;
    *device = printer;
    return true;
}

void CMainFrame::SelectPrinterByName(const QString& printerName)
{
    QPrinterInfo printer;
    if (GetPrinterDevice(printerName, &printer)) {
        ApplicationPrinter::instance().select(printer);
        return;
    }
    // The argument fills the message's placeholder with the name asked for. The application
    // printer stays as it was.
    MessageBox::show(FormsMessages::printerNotFoundUsingDefault().arg(printerName), MessageBox::Ok);
}

void CMainFrame::setCloseHooks(std::function<bool()> canClose, std::function<bool()> saveStateOnClose)
{
    m_canClose = std::move(canClose);
    m_saveStateOnClose = std::move(saveStateOnClose);
}

QList<int> CMainFrame::hiddenToolbarButtons() const
{
    // Only actions with a nonzero command id are listed, and only when the action itself is
    // invisible. Without a toolbar the list is empty.
    QList<int> hidden;
    if (!m_toolBar)
        return hidden;
    for (QAction* action : m_toolBar->actions()) {
        const int id = CommandRouter::commandOf(action);
        if (id != 0 && !action->isVisible())
            hidden.append(id);
    }
    return hidden;
}

void CMainFrame::setToolbarButtonVisible(int commandId, bool visible)
{
    if (!m_toolBar)
        return;
    for (QAction* action : m_toolBar->actions()) {
        // Every action carrying the command is changed, so a command placed twice on the toolbar
        // is shown or hidden in both places.
        if (CommandRouter::commandOf(action) == commandId)
            action->setVisible(visible);
    }
    // A separator shows only between two groups that still have a visible button.
    bool before = false;
    QAction* pending = nullptr;
    for (QAction* action : m_toolBar->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (before)
                pending = action;
            continue;
        }
        if (!action->isVisible())
            continue;
        if (pending)
            pending->setVisible(true);
        pending = nullptr;
        before = true;
    }
}

void CMainFrame::saveWorkspace()
{
    Profile& profile = Profile::instance();
    // The batch object lives for the whole function, so both entries go to the store under the
    // same batch.
    const RegistryStore::Batch batch(profile.store());
    const QString section = QString::fromLatin1(kWorkspaceSection);
    profile.WriteProfileBinary(section, QString::fromLatin1(kStateEntry), saveState());
    QStringList hidden;
    // The ids are stored as decimal numbers joined by commas, for example "3,7". No hidden buttons
    // gives an empty string.
    for (int id : hiddenToolbarButtons())
        hidden.append(QString::number(id));
    profile.WriteProfileString(section, QString::fromLatin1(kHiddenButtonsEntry), hidden.join(QLatin1Char(',')));
}

void CMainFrame::restoreWorkspace()
{
    const Profile& profile = Profile::instance();
    const QString section = QString::fromLatin1(kWorkspaceSection);
    QByteArray state;
    // The layout is restored only when the entry could be read; otherwise the layout from
    // createToolBar stays.
    if (profile.GetProfileBinary(section, QString::fromLatin1(kStateEntry), state))
        restoreState(state);
    const QString hidden = profile.GetProfileString(section, QString::fromLatin1(kHiddenButtonsEntry));
    // SkipEmptyParts turns an empty entry into no ids at all. Parts that are not numbers are
    // skipped. Buttons are only ever hidden here, so every id not listed keeps the visibility it
    // was created with.
    for (const QString& id : hidden.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int commandId = id.toInt(&ok);
        if (ok)
            setToolbarButtonVisible(commandId, false);
    }
}

bool CMainFrame::OnCommand(int id)
{
    switch (id) {
    case Cmd::ToolbarCustomize: showCustomizeDialog(); return true;
    case Cmd::WindowList: showWindowList(); return true;
    default: return MdiFrame::OnCommand(id);
    }
}

bool CMainFrame::OnUpdateCommand(CommandUI& ui)
{
    switch (ui.id) {
    case Cmd::ToolbarCustomize:
    // Both frame-level commands are always available, whether or not a document is open.
    case Cmd::WindowList: ui.SetEnabled(true); return true;
    default: return MdiFrame::OnUpdateCommand(ui);
    }
}

// Prompts of hovered menu items and toolbar buttons go into the message pane, which fills
// the status bar's room (QStatusBar's own message line would lie hidden behind it); leaving
// the item brings back "Bereit".
bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        SetStatusText(tip.isEmpty() ? StringTable::load(kIdleMessageId) : tip, 0);
        // Consuming the event keeps the base handling from also putting the tip into QStatusBar's
        // message line. An empty tip is what Qt sends when the pointer leaves the item.
        return true;
    }
    return MdiFrame::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A refusing hook keeps the window open and skips saving. With no hook set, the close goes
    // ahead.
    if (m_canClose && !m_canClose()) {
        event->ignore();
        return;
    }
    // With no hook set, the workspace is always written. A hook answering false skips only the
    // writing; the window still closes.
    if (!m_saveStateOnClose || m_saveStateOnClose()) {
        // Told while the window still shows: once it is gone the program ends.
        SettingsWriteReport settings;
        saveWorkspace();
        settings.tellNow();
    }
    if (m_customizeDialog)
        m_customizeDialog->close();
    // The program ends with its main window; an open help window goes with it.
    if (HelpViewer* help = HelpViewer::window())
        help->close();
    event->accept();
}

// With no document left, the panes that the views filled show nothing of it any more, and
// F1 opens the contents instead of the page of a box no longer on screen.
void CMainFrame::activeFrameChanged(ChildFrame* frame)
{
    // Switching between open documents leaves the panes and help context to the views.
    if (frame)
        return;
    theApp().HelpContextId = CKWBWinAppEx::HelpContentsContext;
    SetStatusText(StringTable::load(kIdleMessageId), 0);
    SetStatusText(QString(), 1);
    SetStatusText(QString(), 2);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Without acceptProposedAction the drag is refused, so no drop arrives unless at least one
    // local file is on offer.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Raises the frame before opening, so windows the hook creates appear in front. Without an
    // open-file hook the drop is accepted but nothing opens.
    activateWindow();
    for (const QString& file : files) {
        if (m_openFile)
            m_openFile(file);
    }
}

// The context menu of the toolbar area: the toolbars, then the customisation.
QMenu* CMainFrame::createPopupMenu()
{
    QMenu* menu = MdiFrame::createPopupMenu();
    // When the base gives no menu, a new one parented to the frame is made, so the customise entry
    // is still offered.
    if (!menu)
        menu = new QMenu(this);
    if (m_router) {
        menu->addSeparator();
        // The action is parented to the menu and goes away with it. updateMenu then sets its
        // enabled state through OnUpdateCommand.
        menu->addAction(m_router->createAction(Cmd::ToolbarCustomize, StringTable::load(kCustomizeTextId), menu));
        m_router->updateMenu(menu);
    }
    return menu;
}

int CMainFrame::toolbarCustomizeCommand() const
{
    // The base class uses these two overrides to offer the same customise command and text
    // elsewhere.
    return Cmd::ToolbarCustomize;
}

QString CMainFrame::toolbarCustomizeText() const
{
    return StringTable::load(kCustomizeTextId);
}

bool CMainFrame::createToolBar(CommandRouter& router, int toolbarId)
{
    const std::vector<int>& buttons = Toolbars::buttons(toolbarId);
    if (buttons.empty())
        return false;
    m_toolBar = new QToolBar(StringTable::load(kToolbarNameId), this);
    // The object name is the key that QMainWindow's saveState and restoreState use to match the
    // toolbar, so it must stay the same across runs.
    m_toolBar->setObjectName(QStringLiteral("Standard"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    for (int id : buttons) {
        if (id == Toolbars::Separator) {
            m_toolBar->addSeparator();
            continue;
        }
        const QString label = buttonLabel(id);
        // Each button goes through the router like a menu item, so OnCommand and OnUpdateCommand
        // serve it. Its tooltip is the same label.
        QAction* action = router.createAction(id, label, m_toolBar, CommandRouter::ToolbarAction);
        action->setIcon(ToolbarIcons::icon(id));
        action->setToolTip(label);
        m_toolBar->addAction(action);
    }
    return true;
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    // Pane 0 has no minimum width and no frame and fills the remaining room. Panes 1 and 2 are
    // framed and at least 200 and 80 pixels wide.
    const int widths[PaneCount] = {0, Pane1Width, Pane2Width};
    for (int i = 0; i < PaneCount; ++i) {
        m_panes[i] = new QLabel(bar);
        m_panes[i]->setObjectName(QStringLiteral("statusPane%1").arg(i));
        m_panes[i]->setMinimumWidth(widths[i]);
        m_panes[i]->setFrameShape(i == 0 ? QFrame::NoFrame : QFrame::Panel);
        m_panes[i]->setFrameShadow(QFrame::Sunken);
    }
    m_panes[0]->setText(StringTable::load(kIdleMessageId));
    // All three share the room left over; the message pane gives way to prompts.
    bar->addWidget(m_panes[0], 1);
    // Panes 1 and 2 are permanent widgets, so a temporary status message can cover pane 0 but
    // never these two.
    bar->addPermanentWidget(m_panes[1], 1);
    bar->addPermanentWidget(m_panes[2], 1);
}

// The document menu at the right end of the menu bar: the open windows, then the window list.
void CMainFrame::createDocumentMenu(CommandRouter& router)
{
    (void)router;
    m_documentMenu = new QMenu(this);
    m_documentButton = new QToolButton(menuBar());
    m_documentButton->setObjectName(QStringLiteral("documentMenuButton"));
    m_documentButton->setArrowType(Qt::DownArrow);
    m_documentButton->setAutoRaise(true);
    m_documentButton->setPopupMode(QToolButton::InstantPopup);
    m_documentButton->setMenu(m_documentMenu);
    menuBar()->setCornerWidget(m_documentButton, Qt::TopRightCorner);
    // The menu is rebuilt each time just before it opens, so it lists exactly the windows that
    // exist at that moment.
    connect(m_documentMenu, &QMenu::aboutToShow, this, &CMainFrame::fillDocumentMenu);
}

void CMainFrame::fillDocumentMenu()
{
    // Removes the previous pass's entries so they do not pile up.
    m_documentMenu->clear();
    ChildFrame* active = activeChildFrame();
    for (ChildFrame* frame : childFrames()) {
        QAction* entry = m_documentMenu->addAction(frame->windowTitle());
        entry->setCheckable(true);
        entry->setChecked(frame == active);
        // A QPointer target means a window closed while the menu was open is simply not activated.
        QPointer<ChildFrame> target(frame);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target)
                activateChildFrame(target);
        });
    }
    if (!m_router)
        return;
    // A separator is added only when windows were listed above it. Without a router the
    // window-list entry is left out entirely.
    if (!m_documentMenu->isEmpty())
        m_documentMenu->addSeparator();
    m_documentMenu->addAction(
        m_router->createAction(Cmd::WindowList, StringTable::load(kWindowListTextId), m_documentMenu));
    m_router->updateMenu(m_documentMenu);
}

void CMainFrame::showWindowList()
{
    // The document manager lets the list save documents. ModalRunner blocks until the dialog is
    // closed, and the dialog object ends with this function.
    WindowListDialog dialog(this, m_docManager);
    ModalRunner::run(dialog);
}

void CMainFrame::showCustomizeDialog()
{
    // While the dialog object exists, a second request brings it forward instead of creating
    // another.
    if (m_customizeDialog) {
        m_customizeDialog->raise();
        m_customizeDialog->activateWindow();
        return;
    }
    auto* dialog = new ToolbarCustomizeDialog(m_toolBar, this);
    // Each toggle in the dialog is applied to the toolbar at once, including the separator rules
    // in setToolbarButtonVisible.
    connect(dialog, &ToolbarCustomizeDialog::buttonVisibilityChanged, this, &CMainFrame::setToolbarButtonVisible);
    m_customizeDialog = dialog;
    dialog->show();
}
