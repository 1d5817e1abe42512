#pragma once

#include <QString>

#include <exception>
#include <functional>

// Where events enter the program (a command, an input or paint handler, the dispatch of
// any event), an exception that escaped ends the one action, never the program: the open
// documents and their changes stay. The clerk is told in German what failed; while such a
// message is open, further failures are only logged, and a failed paint is reported once,
// because it would recur with every repaint.
class ExceptionBoundary {
public:
    enum Kind {
        Action,  // a command, a key, a click: each failure is reported
        Paint,  // drawing: reported the first time only
        Quiet,  // logged only (the update pass of the menus runs many times a second)
    };

    // Runs the action; an exception thrown by it is reported and swallowed. True when the
    // action ran to its end.
    static bool run(const std::function<void()>& action, Kind kind = Action);

    // Reports the exception being handled (call inside a catch block).
    static void reportCurrent(Kind kind);

    // The message for a failure with the given description (empty: cause unknown).
    static QString messageText(const QString& cause);

    // Forgets that a paint failure was reported (for tests).
    static void resetForTests();
};
