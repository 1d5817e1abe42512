#pragma once

// Scripted links of the command route, a document that keeps one text and a stand-in for the
// window manager, shared by the widget tests of the platform and the shell; with them the
// scripted message boxes.

#include "platform/model/Archive.h"
#include "platform/model/CommandTarget.h"
#include "platform/model/Document.h"
#include "platform/widgets/HelpViewer.h"
#include "tests/support/MessageBoxScript.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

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

// Stands in for the window manager of a desktop with a second program running: when one of
// the program's dialogs or its help window goes, it gives the keyboard to that program's
// window, as the window manager is free to do.
class WindowManagerStandIn : public QObject {
public:
    WindowManagerStandIn()
    {
        other.setWindowTitle(QStringLiteral("Ein anderes Programm"));
        other.resize(300, 200);
        other.show();
        // The program's windows are activated afterwards, not overtaken by this one.
        (void)QTest::qWaitForWindowActive(&other);
        qApp->installEventFilter(this);
    }
    ~WindowManagerStandIn() override { qApp->removeEventFilter(this); }

    QWidget other;
    int handedOver = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && window && window->isWindow() &&
            (qobject_cast<QDialog*>(window) || window == HelpViewer::window())) {
            other.activateWindow();
            ++handedOver;
        }
        return false;
    }
};
