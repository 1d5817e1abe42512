#pragma once

#include <QDialog>

class CMainFrame;
class QListWidget;
class QListWidgetItem;

// The toolbar customisation of command 126, shown modeless: each button of the toolbar
// "Standard" with a check box that shows or hides it; "Zurücksetzen" shows all again.
class ToolbarCustomizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ToolbarCustomizeDialog(CMainFrame* frame);

    QListWidget* list() const { return m_list; }
    void resetAll();

private:
    void itemChanged(QListWidgetItem* item);

    CMainFrame* m_frame;
    QListWidget* m_list;
};
