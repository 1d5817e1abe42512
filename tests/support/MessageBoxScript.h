#pragma once

// Message boxes answered by a test and recorded, through the program's one message seam.
// Model-level: needs no widgets, so model and widget tests alike use it.

#include "platform/model/MessageBox.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Answers message boxes from a queue (the default answer when it is empty) and records them,
// for as long as it lives; then the handler it replaced is back.
class MessageBoxScript {
public:
    struct Shown {
        QString text;
        unsigned style;
    };

    MessageBoxScript()
    {
        m_previous = MessageBox::setHandler([this](const QString& text, const QString&, unsigned style) {
            shown.push_back({text, style});
            if (answers.empty())
                return (style & 0x0F) == MessageBox::YesNoCancel || (style & 0x0F) == MessageBox::YesNo
                           ? int(MessageBox::IdYes)
                           : int(MessageBox::IdOk);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~MessageBoxScript() { MessageBox::setHandler(std::move(m_previous)); }
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    // The texts shown so far, in order.
    QStringList texts() const
    {
        QStringList list;
        for (const Shown& box : shown)
            list << box.text;
        return list;
    }

    std::deque<int> answers;
    std::vector<Shown> shown;

private:
    MessageBox::Handler m_previous;
};
