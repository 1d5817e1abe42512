#include "platform/widgets/ModalRunner.h"

#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

namespace {

ModalRunner::Answering*& activeAnswering()
{
    static ModalRunner::Answering* answering = nullptr;
    return answering;
}

// An answer that leaves the dialog open, or a dialog that refuses to close: it is ended
// as cancelled, the way a run without a user must end.
void endIfStillOpen(QDialog& dialog)
{
    if (!dialog.isVisible())
        return;
    dialog.reject();
    if (dialog.isVisible())
        dialog.done(QDialog::Rejected);
}

// The window a dialog that ended handed the keyboard back to.
QPointer<QWidget>& handedBackTo()
{
    static QPointer<QWidget> window;
    return window;
}

// The window with the keyboard as a dialog begins; an open menu stands for the window of its
// bar. A dialog that follows right on another one (the print dialog after the margins) finds
// the one that ended still named active, or none: the keyboard is on its way back to that
// one's opener. Whether it may be taken back at the end is decided then.
QWidget* keyboardWindow(const QDialog& dialog)
{
    QWidget* active = QApplication::activeWindow();
    while (active && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    if (!active || !active->isVisible()) {
        QWidget* back = handedBackTo();
        if (back && back->isVisible() && back != &dialog)
            active = back;
        else
            active = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    }
    return active;
}

// The window that had the keyboard when a modal dialog began. Once the dialog is gone the
// window manager gives the keyboard to any window it likes (with two or three dialogs
// closing at once often another program's, which then gets what the clerk types), so the
// opener is made active again, as long as the program still had the keyboard when the
// dialog went: a clerk who turned to another program meanwhile keeps it.
class OpenerActivation : public QObject {
public:
    explicit OpenerActivation(QDialog& dialog) : m_dialog(&dialog), m_opener(keyboardWindow(dialog))
    {
        if (m_opener == &dialog)
            m_opener = nullptr;
        dialog.installEventFilter(this);
    }

    void restore()
    {
        if (m_dialog)
            m_dialog->removeEventFilter(this);
        const bool programActive = m_activeAtEnd || QGuiApplication::applicationState() == Qt::ApplicationActive;
        if (!m_opener || !m_opener->isVisible() || m_opener->isMinimized() || !programActive)
            return;
        // A window below another modal dialog still open cannot take the keyboard.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_opener && modal != m_dialog && !modal->isAncestorOf(m_opener))
            return;
        handedBackTo() = m_opener;
        m_opener->activateWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Hide)
            m_activeAtEnd = QApplication::activeWindow() != nullptr;
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_opener;
    bool m_activeAtEnd = false;
};

}  // namespace

ModalRunner::Answering::Answering() : m_outer(activeAnswering())
{
    activeAnswering() = this;
}

ModalRunner::Answering::~Answering()
{
    activeAnswering() = m_outer;
}

void ModalRunner::Answering::add(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

int ModalRunner::run(QDialog& dialog)
{
    WindowPlacement::centreOnOwner(dialog);
    OpenerActivation opener(dialog);
    int result = 0;
    if (Answering* answering = activeAnswering())
        result = answer(dialog, *answering);
    else
        result = dialog.exec();
    opener.restore();
    return result;
}

int ModalRunner::answer(QDialog& dialog, Answering& answering)
{
    answering.m_titles.append(dialog.windowTitle());
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    if (answering.m_answers.empty()) {
        ++answering.m_unanswered;
    } else {
        // Taken from the queue first, so that a dialog the answer opens gets the next one.
        Answer next = std::move(answering.m_answers.front());
        answering.m_answers.pop_front();
        next(dialog);
    }
    endIfStillOpen(dialog);
    return dialog.result();
}
