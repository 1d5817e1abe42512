#pragma once

#include <QMenu>

class QAction;

// A menu whose grey entries show their prompt too. The style lets the mouse and the arrow
// keys highlight a grey entry, but Qt sends the status tip only for enabled ones; this menu
// sends it for the grey entry it highlights, and takes it back when the highlight leaves.
class PromptMenu : public QMenu {
    Q_OBJECT
public:
    PromptMenu(const QString& title, QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void promptGreyEntry();
    void sendPrompt(const QString& text);

    QAction* m_prompted = nullptr;  // the grey entry whose prompt is showing
};
