/*
 * Thin wrappers over pwrite, fsync and fdatasync; writes go to explicit offsets, so the
 * descriptor's file position is neither used nor moved.
 */
#include "platform/model/FileWrites.h"

#include <cerrno>
#include <unistd.h>

bool FileWrites::writeAll(int fd, const char* bytes, qint64 size, qint64 offset)
{
    while (size > 0) {
        // A short write advances pointer, count and offset, and the rest is written on the next
        // turn.
        const ssize_t n = ::pwrite(fd, bytes, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes would otherwise loop forever.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool FileWrites::sync(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool FileWrites::syncData(int fd)
{
    return ::fdatasync(fd) == 0 || errno == EINVAL;
}
