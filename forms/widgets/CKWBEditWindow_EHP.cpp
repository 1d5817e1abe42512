/*
 * Lets the box's input dialog take a plain Return or a left click; when no dialog opens, the base
 * editor handles it.
 */
#include "forms/widgets/CKWBEditWindow_EHP.h"

#include <QKeyEvent>
#include <QMouseEvent>

void CKWBEditWindow_EHP::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked off, so keypad Enter counts as plain while Shift+Return does not.
    const bool plainReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                             (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainReturn && m_dialogOpener && m_dialogOpener()) {
        event->accept();
        return;
    }
    FormFieldEditWidget::keyPressEvent(event);
}

void CKWBEditWindow_EHP::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dialogOpener && m_dialogOpener()) {
        event->accept();
        return;
    }
    FormFieldEditWidget::mousePressEvent(event);
}
