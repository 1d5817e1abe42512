#include "platform/widgets/ModalRunner.h"

#include "platform/widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QDialog>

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
    if (Answering* answering = activeAnswering())
        return answer(dialog, *answering);
    return dialog.exec();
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
