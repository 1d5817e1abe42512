#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QToolBar;

// The toolbar customisation of command 126, shown modeless: each button of the toolbar
// "Standard" with a check box that shows or hides it; "Zurücksetzen" shows all again. It only
// tells which button the clerk switched; the frame that owns the toolbar applies it.
class ToolbarCustomizeDialog : public QDialog {
    Q_OBJECT
public:
    ToolbarCustomizeDialog(QToolBar* toolbar, QWidget* parent);

    QListWidget* list() const { return m_list; }
    void resetAll();

signals:
    void buttonVisibilityChanged(int commandId, bool visible);

private:
    void itemChanged(QListWidgetItem* item);

    QListWidget* m_list;
};
