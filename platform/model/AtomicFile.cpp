#include "platform/model/AtomicFile.h"

#include "platform/model/FolderSync.h"

#include <QFile>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Result = AtomicFile::Result;

std::atomic<unsigned> g_temporaryCounter{0};

// The file a path finally names: links followed to their last target, which need not exist
// yet. A loop of links is left to the open, which then fails.
QByteArray finalTarget(const QByteArray& path)
{
    QByteArray current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(current.constData(), link.data(), size_t(link.size()));
        if (n <= 0)
            return current;
        link.truncate(n);
        if (!link.startsWith('/'))
            link.prepend(current.left(current.lastIndexOf('/') + 1));
        current = link;
    }
    return current;
}

// Writes all bytes from the given offset; false with errno set when any write fails or
// writes nothing (a file-size limit).
bool writeAll(int fd, const char* bytes, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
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

// The data must be on the disk before the name moves over to it, or before the write counts
// as done. A file system that cannot sync (EINVAL) has nothing to report; any other failure
// (EIO, ENOSPC on a delayed allocation) means the bytes may not be there.
bool syncToDisk(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// A file-size limit can cut a write short without an error; the size on disk tells.
bool hasSize(int fd, qint64 size)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if (st.st_size != size) {
        errno = EFBIG;
        return false;
    }
    return true;
}

int createTemporary(const QByteArray& target, QByteArray& name, int& error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.' + QByteArray::number(::getpid()) + '-' + QByteArray::number(++g_temporaryCounter) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

bool setAccessList(int fd, acl_t acl)
{
    if (!acl)
        return false;
    const bool set = ::acl_set_fd(fd, acl) == 0;
    ::acl_free(acl);
    return set;
}

// Gives the new file the old one's owner, group, permission bits and access list, before it
// takes the old one's name: colleagues who could open the file keep doing so, and nobody
// gains a right. False when any of them cannot be kept; the file is then written in place.
bool keepsAttributes(int fd, const struct stat& old, const QByteArray& target)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    // Giving a file one's own group is allowed to any member of that group.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    // With an access list the group bits are its mask: the list itself must come along.
    const int extended = ::acl_extended_file(target.constData());
    if (extended == 1)
        return setAccessList(fd, ::acl_get_file(target.constData(), ACL_TYPE_ACCESS));
    if (extended < 0 && errno != ENOTSUP)
        return false;
    // A folder's default list may have given the new file entries the old one lacks.
    if (::acl_extended_fd(fd) == 1)
        return setAccessList(fd, ::acl_from_mode(old.st_mode));
    return true;
}

// After the contents were written (or not), with errno telling why not: the stamp of what was
// written, and the file closed; false, with the cause in the report, when the write or the
// close failed.
bool stampAndClose(int fd, bool written, const QByteArray& contents, AtomicFile::Report& report)
{
    report.error = written ? 0 : errno;
    if (written)
        report.stamp = FileStamp::ofDescriptor(fd).withChecksum(FileStamp::checksumOf(contents));
    if (::close(fd) != 0 && written) {
        written = false;
        report.error = errno;
    }
    return written;
}

Result replaceBy(int fd, const QByteArray& temporary, const QByteArray& target, const QByteArray& contents,
                 AtomicFile::Report& report)
{
    bool ok = stampAndClose(
        fd, writeAll(fd, contents.constData(), contents.size(), 0) && syncToDisk(fd) && hasSize(fd, contents.size()),
        contents, report);
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        report.error = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        report.stamp = FileStamp();
        return Result::WriteFailed;
    }
    // The new file is in place; a power cut must not take its name back. A folder that
    // cannot be synced (some network file systems) leaves the written file as it is.
    SyncFolderOf(QFile::decodeName(target));
    return Result::Written;
}

// Takes the room for the new contents before any old byte is overwritten, so that a full
// disk or a file-size limit fails here. A file system without reservations gets the part
// beyond the old end written first, which takes the same room.
bool reserve(int fd, qint64 oldSize, const QByteArray& contents)
{
    const qint64 size = contents.size();
    if (size == 0)
        return true;
    if (::fallocate(fd, 0, 0, off_t(size)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    return size <= oldSize || writeAll(fd, contents.constData() + oldSize, size - oldSize, oldSize);
}

Result writeInPlace(const QByteArray& target, const QByteArray& contents, AtomicFile::Report& report)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        report.error = errno;
        return Result::CannotCreate;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        report.error = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        return Result::CannotCreate;
    }
    report.inPlace = true;
    const qint64 oldSize = st.st_size;
    if (!reserve(fd, oldSize, contents)) {
        report.error = errno;
        // A reservation that failed part way may have grown the file; its old bytes are whole.
        if (!hasSize(fd, oldSize))
            ::ftruncate(fd, off_t(oldSize));
        ::close(fd);
        return Result::WriteFailed;
    }
    const qint64 size = contents.size();
    const bool written = writeAll(fd, contents.constData(), size, 0) &&
                         (size >= oldSize || ::ftruncate(fd, off_t(size)) == 0) && syncToDisk(fd) && hasSize(fd, size);
    if (!stampAndClose(fd, written, contents, report)) {
        report.stamp = FileStamp();
        return Result::WriteFailed;
    }
    return Result::Written;
}

}  // namespace

AtomicFile::Result AtomicFile::write(const QString& path, const QByteArray& contents, Report* report)
{
    Report own;
    Report& told = report ? *report : own;
    told = Report();
    const QByteArray target = finalTarget(QFile::encodeName(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT) {
        told.error = errno;
        return Result::CannotCreate;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        told.error = EISDIR;
        return Result::CannotCreate;
    }
    const bool regular = exists && S_ISREG(old.st_mode);
    // A replacing file would leave the other names of a hard-linked file on the old bytes.
    if (!regular || old.st_nlink == 1) {
        QByteArray temporary;
        int error = 0;
        const int fd = createTemporary(target, temporary, error);
        if (fd >= 0) {
            if (!regular || keepsAttributes(fd, old, target))
                return replaceBy(fd, temporary, target, contents, told);
            ::close(fd);
            ::unlink(temporary.constData());
        } else if (!regular) {
            told.error = error;
            return Result::CannotCreate;
        }
    }
    return writeInPlace(target, contents, told);
}
