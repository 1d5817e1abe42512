#include "platform/model/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool RegularFile::OpenForReading(QFile& file, const QString& path)
{
    return Open(file, path, QIODevice::ReadOnly, nullptr);
}

bool RegularFile::Open(QFile& file, const QString& path, QIODevice::OpenMode mode, bool* notRegular)
{
    if (notRegular)
        *notRegular = false;
    if (path.isEmpty())
        return false;
    const bool writing = mode.testFlag(QIODevice::WriteOnly);
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer. The type is then told
    // from the open descriptor, so nothing can be swapped in between. O_NONBLOCK stays set:
    // it means nothing for a regular file, whose reads always wait for the disk.
    const int fd =
        ::open(QFile::encodeName(path).constData(), (writing ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool regular = S_ISREG(st.st_mode);
        ::close(fd);
        if (notRegular)
            *notRegular = !regular;
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
