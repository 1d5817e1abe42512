#pragma once

// Scripted links of the command route and a document that keeps one text, shared by the
// widget tests of the platform and the shell.

#include "platform/model/Archive.h"
#include "platform/model/CommandTarget.h"
#include "platform/model/Document.h"
#include "platform/model/MessageBox.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// What one link of the route does: its name in the call log, the commands it handles, and
// for some commands a state it reports.
struct LinkScript {
    QString name;
    QStringList* log = nullptr;
    QSet<int> handles;
    QHash<int, std::function<void(CommandUI&)>> updates;
};

template <class Base>
class Scripted : public Base {
public:
    using Base::Base;

    LinkScript script;

    bool OnCommand(int id) override
    {
        if (script.log)
            script.log->append(script.name);
        return script.handles.contains(id);
    }

    bool OnUpdateCommand(CommandUI& ui) override
    {
        if (auto it = script.updates.find(ui.id); it != script.updates.end()) {
            (*it)(ui);
            return true;
        }
        if (script.handles.contains(ui.id)) {
            ui.SetEnabled(true);
            return true;
        }
        return false;
    }
};

// A document holding one text, stored as an archive string.
class TextDocument : public Document {
public:
    QString text;

    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar.writeString(text);
        else
            text = ar.readString();
    }
    void DeleteContents() override { text.clear(); }
};

// Answers message boxes from a queue (the default answer when it is empty) and records them.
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

    std::deque<int> answers;
    std::vector<Shown> shown;

private:
    MessageBox::Handler m_previous;
};
