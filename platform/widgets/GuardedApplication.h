#pragma once

#include <QApplication>

#include <functional>

// The program's application: every event is dispatched inside the exception boundary, so
// that an exception escaping any handler (a command, a click, a paint) ends that event
// only and the program goes on with its documents; and inside a settings write report, so
// that settings the event could not write are told once, when it is done.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // One event's dispatch inside the boundary: false (event not handled) when it threw.
    static bool deliver(int eventType, const std::function<bool()>& dispatch);
};
