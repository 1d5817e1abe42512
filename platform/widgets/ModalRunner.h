#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QDialog;

// The one way modal dialogs run (message boxes and file dialogs included). Normally a
// dialog runs its own event loop until the user ends it; then the window that had the
// keyboard when it began is active again, whatever window the window manager would pick. While an Answering scope
// exists (tests), each dialog is shown, handed to the next answer of the queue, which clicks buttons or sets values and
// ends it, and run() returns at once; a dialog without an answer is cancelled, so nothing ever waits.
class ModalRunner {
public:
    using Answer = std::function<void(QDialog& dialog)>;

    // Runs the dialog modally, in the middle of its owner, and returns its result code; the
    // window active before it is active again afterwards.
    static int run(QDialog& dialog);

    // Answers the modal dialogs run while it lives, in turn.
    class Answering {
    public:
        Answering();
        ~Answering();
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

        // The answer for the next dialog that runs.
        void add(Answer answer);
        // Answers not used yet.
        int pending() const { return int(m_answers.size()); }
        // Dialogs that ran without an answer waiting (they were cancelled).
        int unanswered() const { return m_unanswered; }
        // The window titles of the dialogs that ran, in order.
        QStringList titles() const { return m_titles; }

    private:
        friend class ModalRunner;

        std::deque<Answer> m_answers;
        int m_unanswered = 0;
        QStringList m_titles;
        Answering* m_outer = nullptr;
    };

private:
    static int answer(QDialog& dialog, Answering& answering);
};
