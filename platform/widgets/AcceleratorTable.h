#pragma once

#include <QKeySequence>

#include <vector>

class QKeyEvent;

// The program's accelerator table as Qt key sequences. The program's keys win over the
// keys of any text widget inside the main window: a widget asked with a ShortcutOverride
// event refuses it for these keys (isProgramShortcut), so Tab, Ctrl+Z, Ctrl+V ... reach
// the command route instead of the widget's own handling.
class AcceleratorTable {
public:
    struct Shortcut {
        QKeySequence keys;
        int command;
    };

    // One entry per key of the main table, the first entry of a key winning. Shift+Tab
    // is listed once more as Shift+Backtab, which is what most keyboards send.
    static std::vector<Shortcut> shortcuts();

    // The command the main table gives this key press; 0 when the key is not in it.
    static int commandForKey(const QKeyEvent* event);
    static bool isProgramShortcut(const QKeyEvent* event) { return commandForKey(event) != 0; }
};
