#pragma once

#include <QDialog>

class CMainFrame;
class DocManager;
class QListWidget;
class QPushButton;

// The window list of command 131: the open document windows, to activate, save or close.
class WindowListDialog : public QDialog {
    Q_OBJECT
public:
    WindowListDialog(CMainFrame* frame, DocManager* docManager);

    QListWidget* list() const { return m_list; }

    // Activates the first selected window and closes the list.
    void activateSelected();
    // Saves the documents of the selected windows.
    void saveSelected();
    // Closes the selected windows (each asks to save a modified document).
    void closeSelected();

private:
    void refill();
    void updateButtons();

    CMainFrame* m_frame;
    DocManager* m_docManager;
    QListWidget* m_list;
    QPushButton* m_activate;
    QPushButton* m_save;
    QPushButton* m_close;
};
