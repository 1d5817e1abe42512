#include "platform/widgets/PromptMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusTipEvent>

PromptMenu::PromptMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

void PromptMenu::mouseMoveEvent(QMouseEvent* event)
{
    QMenu::mouseMoveEvent(event);
    promptGreyEntry();
}

void PromptMenu::keyPressEvent(QKeyEvent* event)
{
    QMenu::keyPressEvent(event);
    promptGreyEntry();
}

void PromptMenu::hideEvent(QHideEvent* event)
{
    if (m_prompted)
        sendPrompt(QString());
    m_prompted = nullptr;
    QMenu::hideEvent(event);
}

void PromptMenu::promptGreyEntry()
{
    QAction* active = activeAction();
    if (active == m_prompted)
        return;
    if (active && !active->isEnabled() && !active->isSeparator()) {
        m_prompted = active;
        sendPrompt(active->statusTip());
    } else if (m_prompted) {
        // Left for an enabled entry (Qt sends its prompt) or for none.
        m_prompted = nullptr;
        if (!active)
            sendPrompt(QString());
    }
}

// The status tip goes where Qt sends it for enabled entries: the window the menu belongs to.
void PromptMenu::sendPrompt(const QString& text)
{
    QWidget* owner = parentWidget();
    while (owner && qobject_cast<QMenu*>(owner))
        owner = owner->parentWidget();
    if (!owner)
        return;
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(owner->window(), &tip);
}
