#pragma once

#include "platform/widgets/MdiFrame.h"

#include <QPointer>
#include <QPrinterInfo>
#include <QStringList>

#include <functional>

class CommandRouter;
class QLabel;
class QToolBar;
class QToolButton;
class RecentFileList;
class DocManager;

// The program's main window: the tabbed document area, the menus of the resources, the
// toolbar "Standard", the status bar with its three panes, the window list and the toolbar
// customisation, the selection of a printer by name for the views, and the files dropped
// onto the window.
class CMainFrame : public MdiFrame {
    Q_OBJECT
public:
    static constexpr int PaneCount = 3;
    static constexpr int Pane1Width = 200;
    static constexpr int Pane2Width = 80;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds menus, toolbar (129, or 128 without high colour), status bar and accelerators
    // and restores the saved toolbar state. False when a resource is missing.
    bool LoadFrame(CommandRouter& router, RecentFileList* recentFiles, bool useHighColorToolbar);

    // Sets the text of a status bar pane (0 message, 1 page, 2 typing mode) and repaints it.
    virtual void SetStatusText(const QString& text, int pane);
    // The printer of that name; false when the device is missing or no printer has the name.
    virtual bool GetPrinterDevice(const QString& printerName, QPrinterInfo* device) const;
    // Makes the named printer the application's printer; an unknown name gives a message and
    // keeps the printer chosen before.
    virtual void SelectPrinterByName(const QString& printerName);

    QString statusText(int pane) const;
    QLabel* statusPane(int pane) const;
    QToolBar* standardToolBar() const { return m_toolBar; }

    // Set by the application: asked before the window closes (saves the documents);
    // told when it closes (false: the saved state is not written, after a reset).
    void setCloseHooks(std::function<bool()> canClose, std::function<bool()> saveStateOnClose);
    // Opens one dropped file.
    void setOpenFileHook(std::function<void(const QString&)> openFile) { m_openFile = std::move(openFile); }
    // The documents, for the window list's "Speichern".
    void setDocManager(DocManager* docManager) { m_docManager = docManager; }

    // The command ids whose toolbar buttons are hidden by customisation.
    QList<int> hiddenToolbarButtons() const;
    void setToolbarButtonVisible(int commandId, bool visible);
    void saveWorkspace();
    void restoreWorkspace();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void activeFrameChanged(ChildFrame* frame) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMenu* createPopupMenu() override;
    int toolbarCustomizeCommand() const override;
    QString toolbarCustomizeText() const override;

private:
    bool createToolBar(CommandRouter& router, int toolbarId);
    void createStatusBar();
    void createDocumentMenu(CommandRouter& router);
    void fillDocumentMenu();
    void showWindowList();
    void showCustomizeDialog();

    QPointer<CommandRouter> m_router;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_panes[PaneCount] = {};
    QToolButton* m_documentButton = nullptr;
    QMenu* m_documentMenu = nullptr;
    QPointer<QWidget> m_customizeDialog;
    DocManager* m_docManager = nullptr;
    std::function<bool()> m_canClose;
    std::function<bool()> m_saveStateOnClose;
    std::function<void(const QString&)> m_openFile;
};
