/*
 * Adapts the general field editor to a form view. Page keys first move the caret in the base
 * editor and then scroll the view. Wheel turns go to the host view when there is one. A change of
 * insert mode refreshes the host's status bar, and a tooltip serves as a balloon tip that a
 * QBasicTimer hides again.
 */
#include "forms/widgets/FormFieldEditWidget.h"

#include "forms/widgets/FieldEditorHost.h"

#include <QKeyEvent>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>

FormFieldEditWidget::FormFieldEditWidget(CKqEditWindow& store, FieldEditorHost* host, QWidget* parent)
    : FieldEditWidget(store, host, parent)
{}

bool FormFieldEditWidget::InitFieldEdit(int controlId, Document* document, int menuId, const DeviceMetrics& metrics,
                                        int zoom, uint32_t textColor, uint32_t backColor)
{
    // With control id 7 this gives 73. The value is only handed out through balloonTimerId(); the
    // hiding below goes by the QBasicTimer's own id.
    m_balloonTimerId = controlId * 10 + 3;
    return FieldEditWidget::InitFieldEdit(controlId, document, menuId, metrics, zoom, textColor, backColor);
}

void FormFieldEditWidget::ShowBalloonTip(const QString& title, const QString& text, int milliseconds)
{
    // Starting a running QBasicTimer restarts it, so a second tip gets the full time again instead
    // of being hidden early.
    m_balloonTimer.start(milliseconds, this);
    const QString tip = QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    // The tip appears just below the widget's bottom-left corner. Title and text are escaped, so
    // only the bold and line-break markup acts as HTML.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), tip, this);
}

void FormFieldEditWidget::timerEvent(QTimerEvent* event)
{
    // Any other timer belongs to the base editor and must still reach it.
    if (event->timerId() != m_balloonTimer.timerId()) {
        FieldEditWidget::timerEvent(event);
        return;
    }
    // Stopping the timer makes the tip one-shot.
    m_balloonTimer.stop();
    QToolTip::hideText();
}

void FormFieldEditWidget::onInsertModeToggled()
{
    if (host())
        host()->UpdateStatusBar();
}

void FormFieldEditWidget::keyPressEvent(QKeyEvent* event)
{
    // The box moves its caret first, then the view follows by a page.
    FieldEditWidget::keyPressEvent(event);
    scrollViewForPageKey(event);
}

void FormFieldEditWidget::wheelEvent(QWheelEvent* event)
{
    if (host())
        host()->scrollByWheel(event);
    else
        FieldEditWidget::wheelEvent(event);
}
