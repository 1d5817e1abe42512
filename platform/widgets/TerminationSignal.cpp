/*
 * Turns SIGTERM into a call in the event loop: `onSigterm` writes a byte into one end of a
 * nonblocking socket pair, and a `QSocketNotifier` on the other end calls `received`. The
 * destructor restores the previous handler and closes the pair.
 */
#include "platform/widgets/TerminationSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// File scope, because the signal handler can reach no object.
int g_pair[2] = {-1, -1};
struct sigaction g_previous {};

void onSigterm(int)
{
    // `errno` is restored after the write so the interrupted code sees its own value.
    const int saved = errno;
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe means a call is pending anyway.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onTerminate) : m_onTerminate(std::move(onTerminate))
{
    // An open pair means another instance is live; this one then sets nothing up and stays not
    // installed.
    if (g_pair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pair[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { received(); });
    struct sigaction action {};
    action.sa_handler = onSigterm;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    m_installed = ::sigaction(SIGTERM, &action, &g_previous) == 0;
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;  // another one holds the pair
    if (m_installed)
        ::sigaction(SIGTERM, &g_previous, nullptr);
    m_notifier.reset();
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void TerminationSignal::received()
{
    char bytes[16];
    // Reading until the nonblocking socket is empty turns several pending signals into one call.
    while (::read(g_pair[1], bytes, sizeof bytes) > 0) {
    }
    if (m_onTerminate)
        m_onTerminate();
}
