#include "platform/model/AtomicFile.h"

#include "platform/model/FileWrites.h"
#include "platform/model/FolderSync.h"
#include "platform/model/SaveJournal.h"

#include <QFile>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Result = AtomicFile::Result;
using FaultIn = AtomicFile::FaultIn;

std::atomic<unsigned> g_temporaryCounter{0};

// The write failure a test has asked for.
struct InjectedFault {
    FaultIn where = FaultIn::File;
    qint64 afterBytes = -1;
    bool lasting = false;
    int error = EIO;
    qint64 written = 0;
    bool tripped = false;
};
InjectedFault g_fault;
std::function<void(int)> g_temporaryHook;

bool faultIn(FaultIn where)
{
    return g_fault.afterBytes >= 0 && g_fault.where == where;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Writes all bytes from the given offset; false with errno set when any write fails or
// writes nothing (a file-size limit). A fault a test asked for lets the allowed bytes through
// first, as a drive that fails in the middle of a write does.
bool writeAll(int fd, const char* bytes, qint64 size, qint64 offset, FaultIn kind = FaultIn::File)
{
    if (!faultIn(kind) || (g_fault.tripped && !g_fault.lasting))
        return FileWrites::writeAll(fd, bytes, size, offset);
    const qint64 allowed = g_fault.tripped ? 0 : g_fault.afterBytes - g_fault.written;
    if (allowed >= size) {
        const bool written = FileWrites::writeAll(fd, bytes, size, offset);
        if (written)
            g_fault.written += size;
        return written;
    }
    if (allowed > 0 && !FileWrites::writeAll(fd, bytes, allowed, offset))
        return false;
    g_fault.written += std::max<qint64>(allowed, 0);
    g_fault.tripped = true;
    errno = g_fault.error;
    return false;
}

// The data must be on the disk before the name moves over to it, or before the write counts
// as done.
bool syncToDisk(int fd)
{
    if (faultIn(FaultIn::File) && g_fault.tripped && g_fault.lasting) {
        errno = g_fault.error;
        return false;
    }
    return FileWrites::sync(fd);
}

bool writeJournal(int fd, const char* bytes, qint64 size, qint64 offset)
{
    return writeAll(fd, bytes, size, offset, FaultIn::Journal);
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

// A fresh hidden name beside the target for its temporary file: the writer's process number
// tells removeLeftovers whether the writer still runs.
QByteArray temporaryName(const QByteArray& target)
{
    return folderOf(target) + "/." + nameOf(target) + '.' + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(++g_temporaryCounter) + ".tmp";
}

// A private file for the new contents beside the target: unnamed where the file system has
// such files (a killed writer then leaves nothing), else named with a leading dot. Private
// while it replaces an existing file, whose permission bits it gets once its bytes are in
// it; a new file is made with the bits it keeps.
int createTemporary(const QByteArray& target, bool replacing, QByteArray& name, bool& unnamed, int& error)
{
    const mode_t mode = replacing ? 0600 : 0666;
    // An unnamed file is given its name through /proc; without it, only named files serve.
    static const bool canLinkUnnamed = ::access("/proc/self/fd", X_OK) == 0;
    unnamed = false;
    name.clear();
    if (canLinkUnnamed) {
        const int fd = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            unnamed = true;
            return fd;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            error = errno;
            name.clear();
            return -1;
        }
    }
    error = EEXIST;
    name.clear();
    return -1;
}

// Gives an unnamed temporary file a hidden name beside the target, from which it replaces it.
bool linkTemporary(int fd, const QByteArray& target, QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return false;
}

bool setAccessList(int fd, acl_t acl)
{
    if (!acl)
        return false;
    const bool set = ::acl_set_fd(fd, acl) == 0;
    ::acl_free(acl);
    return set;
}

// Gives the new file the old one's owner, group, access list and permission bits, in this
// order and before it takes the old one's name: colleagues who could open the file keep
// doing so, and nobody gains a right, not even for a moment. False when any of them cannot
// be kept; the file is then written in place.
bool keepsAttributes(int fd, const struct stat& old, const QByteArray& target)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    // Giving a file one's own group is allowed to any member of that group.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // With an access list the group bits are its mask: the list itself must come along.
    const int extended = ::acl_extended_file(target.constData());
    if (extended == 1) {
        if (!setAccessList(fd, ::acl_get_file(target.constData(), ACL_TYPE_ACCESS)))
            return false;
    } else if (extended < 0 && errno != ENOTSUP) {
        return false;
    } else if (::acl_extended_fd(fd) == 1 && !setAccessList(fd, ::acl_from_mode(old.st_mode))) {
        // A folder's default list may have given the new file entries the old one lacks.
        return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// After the contents were written (or not), with errno telling why not: the stamp of what was
// written (checksum: of its contents), and the file closed; false, with the cause in the
// report, when the write or the close failed.
bool stampAndClose(int fd, bool written, uint64_t checksum, AtomicFile::Report& report)
{
    report.error = written ? 0 : errno;
    if (written)
        report.stamp = FileStamp::ofDescriptor(fd).withChecksum(checksum);
    if (::close(fd) != 0 && written) {
        written = false;
        report.error = errno;
    }
    return written;
}

Result replaceBy(int fd, bool unnamed, QByteArray& temporary, const QByteArray& target, const QByteArray& contents,
                 AtomicFile::Report& report)
{
    bool written =
        writeAll(fd, contents.constData(), contents.size(), 0) && syncToDisk(fd) && hasSize(fd, contents.size());
    if (written && unnamed)
        written = linkTemporary(fd, target, temporary);
    bool ok = stampAndClose(fd, written, written ? FileStamp::checksumOf(contents) : 0, report);
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        report.error = errno;
    }
    if (!ok) {
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        report.stamp = FileStamp();
        return Result::WriteFailed;
    }
    // The new file is in place; a power cut must not take its name back. A folder that
    // cannot be synced (some network file systems) leaves the written file as it is.
    SyncFolderOf(QFile::decodeName(target));
    return Result::Written;
}

// Whether the process pid runs and was started before the moment given (seconds since
// 1970): a number taken over by a later process is no longer the writer's.
bool runsSince(pid_t pid, time_t moment)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    FILE* stat = std::fopen(("/proc/" + QByteArray::number(pid) + "/stat").constData(), "re");
    if (!stat)
        return true;
    char line[1024] = {};
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    const char* end = read ? std::strrchr(line, ')') : nullptr;
    FILE* boot = std::fopen("/proc/stat", "re");
    long long bootTime = 0;
    if (boot) {
        char row[256];
        while (std::fgets(row, sizeof row, boot)) {
            if (std::sscanf(row, "btime %lld", &bootTime) == 1)
                break;
        }
        std::fclose(boot);
    }
    unsigned long long startTicks = 0;
    // The start time is the 22nd field, the 20th after the name's closing parenthesis.
    if (!end || bootTime == 0 ||
        std::sscanf(end + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &startTicks) != 1)
        return true;
    const long ticks = ::sysconf(_SC_CLK_TCK);
    const long long started = bootTime + (ticks > 0 ? (long long)(startTicks / (unsigned long long)ticks) : 0);
    return started <= (long long)moment + 1;
}

// Removes the temporary files that writers of this file left when they were killed: those
// whose process no longer runs. A file some minutes old and of another user is removed on
// age alone, as is one whose writer could be on another computer sharing the folder.
void removeLeftovers(const QByteArray& target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray name = nameOf(target);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        QByteArray middle(entry->d_name);
        if (!middle.endsWith(".tmp"))
            continue;
        // Hidden names now, and the visible ones earlier versions made.
        if (middle.startsWith('.' + name + '.'))
            middle = middle.mid(name.size() + 2);
        else if (middle.startsWith(name + '.'))
            middle = middle.mid(name.size() + 1);
        else
            continue;
        middle.chop(4);
        const qsizetype dash = middle.indexOf('-');
        bool pidOk = false, counterOk = false;
        const pid_t pid = pid_t(middle.left(dash).toInt(&pidOk));
        middle.mid(dash + 1).toUInt(&counterOk);
        if (dash <= 0 || !pidOk || !counterOk || pid <= 0 || pid == ::getpid())
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const time_t written = st.st_mtim.tv_sec;
        const bool left =
            st.st_uid == ::geteuid() ? now - written > 60 && !runsSince(pid, written) : now - written > 24 * 3600;
        if (left)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Takes the room for the new contents, so that a full disk or a file-size limit fails here
// and not in the middle of the write. A file system without reservations gets the part beyond
// the old end written first, which takes the same room.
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

// Puts the old bytes of the changed stretches back and cuts the file to its old size; true
// only when the file then holds the old bytes again, read back and checked.
bool putBack(int fd, const SaveJournal::Changes& changes)
{
    bool ok = true;
    const char* bytes = changes.oldBytes.constData();
    for (const SaveJournal::Run& run : changes.runs) {
        const qint64 length = std::min(run.offset + run.length, changes.oldSize) - run.offset;
        if (length <= 0)
            continue;
        ok = ok && writeAll(fd, bytes, length, run.offset);
        bytes += length;
    }
    ok = ok && ::ftruncate(fd, off_t(changes.oldSize)) == 0 && syncToDisk(fd);
    SaveJournal::Changes now;
    return ok && SaveJournal::compare(fd, QByteArray(), now) && now.oldSize == changes.oldSize &&
           now.oldChecksum == changes.oldChecksum;
}

Result writeInPlace(const QByteArray& target, const QByteArray& contents, AtomicFile::Report& report)
{
    // Read as well: the old bytes that will change go into the journal first.
    int fd = -1;
    struct stat st {};
    for (int attempt = 0;; ++attempt) {
        fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            report.error = errno;
            return Result::CannotCreate;
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            report.error = S_ISREG(st.st_mode) ? errno : EINVAL;
            ::close(fd);
            return Result::CannotCreate;
        }
        report.inPlace = true;
        // One save in place at a time: a second one waits here, before touching anything.
        if (!SaveJournal::lock(fd, true, SaveJournal::LockWait)) {
            report.error = errno;
            ::close(fd);
            return Result::WriteFailed;
        }
        // A replacing save may have given the name to a new file while we waited.
        struct stat named {};
        if (attempt >= 3 || (::stat(target.constData(), &named) == 0 && named.st_ino == st.st_ino))
            break;
        ::close(fd);
    }
    // A save of this file that was cut off earlier is mended first, so that a failure of this
    // one puts back a whole version.
    const SaveJournal::Recovery earlier = SaveJournal::recoverLocked(fd, target);
    if (earlier.outcome == SaveJournal::Outcome::Incomplete || earlier.outcome == SaveJournal::Outcome::Busy) {
        report.error = earlier.error ? earlier.error : EIO;
        report.copyPath = earlier.journal;
        ::close(fd);
        return earlier.outcome == SaveJournal::Outcome::Busy ? Result::WriteFailed : Result::Incomplete;
    }
    SaveJournal::Changes changes;
    if (::fstat(fd, &st) != 0 || !SaveJournal::compare(fd, contents, changes)) {
        report.error = errno;
        ::close(fd);
        return Result::WriteFailed;
    }
    const qint64 oldSize = changes.oldSize;
    const qint64 size = contents.size();
    const std::vector<SaveJournal::Run>& runs = changes.runs;
    if (runs.empty()) {
        // Nothing differs: the file only tells that it was saved now.
        const bool touched = ::futimens(fd, nullptr) == 0 && hasSize(fd, size);
        return stampAndClose(fd, touched, changes.newChecksum, report) ? Result::Written : Result::WriteFailed;
    }
    SaveJournal::Open journal;
    if (!SaveJournal::create(target, st, changes, contents, journal, writeJournal)) {
        report.error = errno;
        ::close(fd);
        return Result::WriteFailed;
    }
    bool written = reserve(fd, oldSize, contents);
    for (const SaveJournal::Run& run : runs) {
        const qint64 length = std::min(run.offset + run.length, size) - run.offset;
        if (length > 0)
            written = written && writeAll(fd, contents.constData() + run.offset, length, run.offset);
    }
    written = written && (size >= oldSize || ::ftruncate(fd, off_t(size)) == 0) && syncToDisk(fd) && hasSize(fd, size);
    if (!written) {
        report.error = errno;
        if (putBack(fd, changes)) {
            report.stamp = FileStamp::ofDescriptor(fd).withChecksum(changes.oldChecksum);
            SaveJournal::remove(journal);
            ::close(fd);
            return Result::WriteFailed;
        }
        // The journal is now the one whole copy of the old version: it stays where it is, and
        // the next open of the file tries again to put it back.
        report.copyPath = QFile::decodeName(journal.path);
        SaveJournal::keep(journal);
        ::close(fd);
        return Result::Incomplete;
    }
    if (!stampAndClose(fd, true, changes.newChecksum, report)) {
        // Nothing tells which bytes the file kept: the journal stays with the old ones, and
        // the next open finds out which version the file holds.
        report.stamp = FileStamp();
        report.copyPath = QFile::decodeName(journal.path);
        SaveJournal::keep(journal);
        return Result::Incomplete;
    }
    SaveJournal::remove(journal);
    return Result::Written;
}

}  // namespace

// A loop of links is left to the open, which then fails.
QByteArray AtomicFile::finalTarget(const QByteArray& path)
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

void AtomicFile::setTemporaryHook(std::function<void(int fd)> hook)
{
    g_temporaryHook = std::move(hook);
}

void AtomicFile::injectWriteFault(FaultIn where, qint64 afterBytes, bool lasting, int error)
{
    g_fault = InjectedFault();
    g_fault.where = where;
    g_fault.afterBytes = afterBytes;
    g_fault.lasting = lasting;
    g_fault.error = error;
}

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
    Result result = Result::CannotCreate;
    bool done = false;
    // A replacing file would leave the other names of a hard-linked file on the old bytes.
    if (!regular || old.st_nlink == 1) {
        QByteArray temporary;
        bool unnamed = false;
        int error = 0;
        const int fd = createTemporary(target, regular, temporary, unnamed, error);
        if (fd >= 0 && g_temporaryHook)
            g_temporaryHook(fd);
        if (fd >= 0) {
            if (!regular || keepsAttributes(fd, old, target)) {
                // A save in place of the same file by someone else ends before this one
                // replaces it.
                const int held =
                    regular ? ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK) : -1;
                if (held >= 0 && !SaveJournal::lock(held, false, SaveJournal::LockWait)) {
                    told.error = errno;
                    result = Result::WriteFailed;
                    ::close(fd);
                    if (!temporary.isEmpty())
                        ::unlink(temporary.constData());
                } else {
                    result = replaceBy(fd, unnamed, temporary, target, contents, told);
                }
                if (held >= 0)
                    ::close(held);
                done = true;
            } else {
                ::close(fd);
                if (!temporary.isEmpty())
                    ::unlink(temporary.constData());
            }
        } else if (!regular) {
            told.error = error;
            return Result::CannotCreate;
        }
    }
    if (!done)
        result = writeInPlace(target, contents, told);
    if (result == Result::Written)
        removeLeftovers(target);
    return result;
}
