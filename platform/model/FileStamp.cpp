#include "platform/model/FileStamp.h"

#include "platform/model/FileChecksum.h"
#include "platform/model/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

FileStamp FileStamp::ofDescriptor(int fd)
{
    struct stat st {};
    FileStamp stamp;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.m_size = st.st_size;
    stamp.m_modifiedSeconds = st.st_mtim.tv_sec;
    stamp.m_modifiedNanoseconds = st.st_mtim.tv_nsec;
    stamp.m_device = st.st_dev;
    stamp.m_inode = st.st_ino;
    return stamp;
}

uint64_t FileStamp::checksumOf(const QByteArray& bytes)
{
    FileChecksum sum;
    sum.add(bytes.constData(), bytes.size());
    return sum.value();
}

bool FileStamp::changedAt(const QString& path) const
{
    if (!isValid())
        return false;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno != ENOENT && errno != ENOTDIR;
    if (!S_ISREG(st.st_mode))
        return true;
    if (st.st_size != m_size || st.st_mtim.tv_sec != m_modifiedSeconds || st.st_mtim.tv_nsec != m_modifiedNanoseconds ||
        st.st_dev != m_device || st.st_ino != m_inode)
        return true;
    if (!m_hasChecksum)
        return false;
    // Nothing tells the file apart from the one recorded but its bytes.
    QFile file;
    if (!RegularFile::OpenForReading(file, path))
        return true;
    FileChecksum sum;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0)
            return true;
        if (got == 0)
            break;
        sum.add(piece.constData(), got);
        total += got;
    }
    return total != m_size || sum.value() != m_checksum;
}
