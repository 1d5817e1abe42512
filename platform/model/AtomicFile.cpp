#include "platform/model/AtomicFile.h"

#include "platform/model/FolderSync.h"

#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

bool writeAll(QSaveFile& file, const QByteArray& contents)
{
    qint64 done = 0;
    while (done < contents.size()) {
        const qint64 n = file.write(contents.constData() + done, contents.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The data must be on the disk before the name moves over to it. A file system that cannot
// sync (EINVAL) has nothing to report; any other failure (EIO, ENOSPC on a delayed
// allocation) means the bytes may not be there.
bool syncToDisk(const QSaveFile& file)
{
    const int fd = file.handle();
    return fd < 0 || ::fsync(fd) == 0 || errno == EINVAL;
}

}  // namespace

AtomicFile::Result AtomicFile::write(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    // Unbuffered: each write reaches the file at once, so its result is the file's, and no
    // last piece waits in a buffer for a flush whose failure commit() may not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Result::CannotCreate;
    // A file-size limit can cut a write short without an error; the size on disk tells.
    if (!writeAll(file, contents) || !file.flush() || file.size() != contents.size() || !syncToDisk(file)) {
        file.cancelWriting();
        return Result::WriteFailed;
    }
    if (!file.commit())
        return Result::WriteFailed;
    // The new file is in place; a power cut must not take its name back. A folder that
    // cannot be synced (some network file systems) leaves the written file as it is.
    SyncFolderOf(path);
    return Result::Written;
}
