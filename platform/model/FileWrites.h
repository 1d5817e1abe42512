#pragma once

#include <QtGlobal>

// The checked writes and syncs beneath every file the program writes itself: a write counts
// only when every byte went, a sync only when the file system said the bytes are kept.
class FileWrites {
public:
    // Writes all size bytes from offset on, again after an interruption; false with errno set
    // when a write fails or writes nothing (ENOSPC then: a full disk or a file-size limit).
    static bool writeAll(int fd, const char* bytes, qint64 size, qint64 offset);
    // The file's bytes and attributes on the disk. A file system that cannot sync (EINVAL)
    // has nothing to report; any other failure (EIO, ENOSPC on a delayed allocation) means
    // the bytes may not be there.
    static bool sync(int fd);
    // The same for the bytes and the size alone, where no other attribute matters.
    static bool syncData(int fd);
};
