/*
 * Builds stamps from fstat of an open descriptor, writes them as one line of five blank-separated
 * fields and reads them back, and compares a stamp with the file now at a path: attributes first,
 * then, only when all agree and a checksum was kept, a full read hashed in 64 KiB pieces.
 */
#include "platform/model/FileStamp.h"

#include "platform/model/FileChecksum.h"
#include "platform/model/RegularFile.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <sys/stat.h>

FileStamp FileStamp::ofDescriptor(int fd)
{
    struct stat st {};
    FileStamp stamp;
    // A negative descriptor, a failed fstat or a file that is not regular (a folder, a pipe)
    // leaves the size at -1, which isValid reports as invalid.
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

QString FileStamp::toText() const
{
    if (!isValid())
        return {};
    // Example: 12 bytes modified at 5 s and 7 ns give "12 5.000000007 …"; the nanoseconds are
    // padded to nine digits so fromText reads them back as nanoseconds, and the checksum is 16 hex
    // digits or "-".
    return QStringLiteral("%1 %2.%3 %4 %5 %6")
        .arg(m_size)
        .arg(m_modifiedSeconds)
        .arg(m_modifiedNanoseconds, 9, 10, QLatin1Char('0'))
        .arg(quint64(m_device))
        .arg(quint64(m_inode))
        .arg(m_hasChecksum ? QStringLiteral("%1").arg(quint64(m_checksum), 16, 16, QLatin1Char('0'))
                           : QStringLiteral("-"));
}

FileStamp FileStamp::fromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 5)
        return {};
    const QStringList modified = parts[1].split(QLatin1Char('.'));
    bool ok[6] = {};
    FileStamp stamp;
    stamp.m_size = parts[0].toLongLong(&ok[0]);
    // A time without exactly one point leaves ok[1] and ok[2] false, so the whole stamp is
    // refused.
    stamp.m_modifiedSeconds = modified.size() == 2 ? modified[0].toLongLong(&ok[1]) : 0;
    stamp.m_modifiedNanoseconds = modified.size() == 2 ? modified[1].toLongLong(&ok[2]) : 0;
    stamp.m_device = dev_t(parts[2].toULongLong(&ok[3]));
    stamp.m_inode = ino_t(parts[3].toULongLong(&ok[4]));
    stamp.m_hasChecksum = parts[4] != QStringLiteral("-");
    stamp.m_checksum = stamp.m_hasChecksum ? parts[4].toULongLong(&ok[5], 16) : 0;
    // A "-" in the checksum field is well formed, not a failed conversion.
    ok[5] = ok[5] || !stamp.m_hasChecksum;
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || stamp.m_size < 0 ||
        stamp.m_modifiedNanoseconds < 0 || stamp.m_modifiedNanoseconds > 999999999)
        return {};
    return stamp;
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
    // Without a checksum the agreeing attributes decide alone.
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
        // A read error counts as changed.
        if (got < 0)
            return true;
        if (got == 0)
            break;
        sum.add(piece.constData(), got);
        total += got;
    }
    // The size is checked again because the file may grow or shrink while it is being read.
    return total != m_size || sum.value() != m_checksum;
}
