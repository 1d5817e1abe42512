#pragma once

#include <QString>

// What an update pass learns about one command before a menu opens or after a change:
// the state the action of that command id is to show.
struct CommandUI {
    int id = 0;
    bool handled = false;  // set by SetEnabled/SetCheck/SetRadio/SetText
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    QString text;  // empty: keep the menu's own text

    void SetEnabled(bool on = true)
    {
        enabled = on;
        handled = true;
    }
    void SetCheck(bool on = true)
    {
        checked = on;
        radio = false;
        handled = true;
    }
    void SetRadio(bool on = true)
    {
        checked = on;
        radio = true;
        handled = true;
    }
    void SetText(const QString& t)
    {
        text = t;
        handled = true;
    }
};

// One link of the command route (view, document, child frame, application, main frame).
// Commands are the program's own numeric ids. Model classes take part in the route
// through this interface, without a widget.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // Runs the command; true when this target handled it.
    virtual bool OnCommand(int id)
    {
        (void)id;
        return false;
    }

    // Fills in the state of the command; true when this target knows the command.
    virtual bool OnUpdateCommand(CommandUI& ui)
    {
        (void)ui;
        return false;
    }
};
