/*
 * Both constructors open the sidecar file, creating it where they may, then take an exclusive
 * flock on its descriptor, which the destructor closes. The first either blocks or tries once; the
 * second polls with non-blocking attempts and growing pauses until its deadline.
 */
#include "platform/model/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

FileLock::FileLock(const QString& path, bool wait)
{
    if (!open(path))
        return;
    int result;
    // A signal interrupting the wait is retried rather than taken as failure.
    do {
        result = ::flock(m_fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (result != 0 && errno == EINTR);
    m_locked = result == 0;
    // errno is read straight after the failed flock, before any other call can change it.
    m_error = m_locked ? 0 : errno;
}

FileLock::FileLock(const QString& path, std::chrono::milliseconds waitLimit)
{
    if (!open(path))
        return;
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    // Short pauses first: a writer holds the lock for one file write, mostly far below a
    // millisecond.
    std::chrono::microseconds pause(100);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            m_error = 0;
            return;
        }
        m_error = errno;
        if (m_error == EINTR)
            continue;
        const auto now = std::chrono::steady_clock::now();
        // Any error but EWOULDBLOCK gives up at once; at the deadline m_error stays EWOULDBLOCK.
        if (m_error != EWOULDBLOCK || now >= deadline)
            return;
        m_waited = true;
        // The pause never runs past the deadline; it doubles from 100 µs (100, 200, 400 …) up to
        // 20 ms.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

bool FileLock::open(const QString& path)
{
    const QByteArray name = path.toLocal8Bit();
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // The read-only retry cannot create the file, so a missing sidecar in an unwritable folder
    // still fails.
    if (m_fd < 0 && (errno == EACCES || errno == EROFS))
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);  // flock needs no write access
    if (m_fd < 0)
        m_error = errno;
    return m_fd >= 0;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);  // closing the last descriptor releases the lock
}
