#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM, with which a shutdown, the end of the user's session and a logout under Wayland end
// the program, turned into a call in the event loop. The signal handler only writes one byte
// into a socket pair; the call then runs where the program may do anything.
// One at a time; while it lives SIGTERM no longer ends the program by itself.
class TerminationSignal : public QObject {
public:
    explicit TerminationSignal(std::function<void()> onTerminate);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    // False when the socket pair or the handler could not be set up: SIGTERM then ends the
    // program as before.
    bool installed() const { return m_installed; }

private:
    void received();

    std::function<void()> m_onTerminate;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_installed = false;
};
