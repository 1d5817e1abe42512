#pragma once

#include <QString>

#include <chrono>

// An advisory lock (flock) on a sidecar file, held while the object lives. The kernel
// drops it when the process ends, however it ends, so a killed writer never blocks others.
class FileLock {
public:
    // Waits until the lock is held, unless wait is false.
    explicit FileLock(const QString& path, bool wait = true);
    // Waits at most the given time for another holder to let go; then fails with EWOULDBLOCK.
    FileLock(const QString& path, std::chrono::milliseconds waitLimit);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return m_locked; }
    // The errno of a failed attempt (EWOULDBLOCK when another holder kept it).
    int error() const { return m_error; }
    // Whether another holder had it at the first attempt and it was waited for.
    bool waited() const { return m_waited; }

private:
    bool open(const QString& path);

    int m_fd = -1;
    bool m_locked = false;
    int m_error = 0;
    bool m_waited = false;
};
