#include "platform/model/SaveJournal.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/FileChecksum.h"
#include "platform/model/FileWrites.h"
#include "platform/model/FolderSync.h"
#include "platform/model/PlatformMessages.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using Outcome = SaveJournal::Outcome;

constexpr char kMagic[8] = {'T', 'D', 'S', 'A', 'V', 'E', 'J', '1'};
constexpr qint64 kBlock = 4096;
constexpr char kSuffix[] = ".save-journal";
// A journal holds at most the old file; documents and settings files stay far below this.
constexpr qint64 kMaxJournal = qint64(1) << 31;

// The user's data folder as the desktop names it ($XDG_DATA_HOME, else ~/.local/share), taken
// from the environment at every call: it is asked at every open.
QByteArray dataFolderBytes()
{
    QByteArray base = qgetenv("XDG_DATA_HOME");
    if (!base.startsWith('/'))
        base = QFile::encodeName(QDir::homePath()) + "/.local/share";
    return base + "/Tarvola-Dozave/save-journals";
}

uint64_t checksum(const char* bytes, qint64 size)
{
    FileChecksum sum;
    sum.add(bytes, size);
    return sum.value();
}

void putU64(QByteArray& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

void putU32(QByteArray& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// Reads little-endian numbers from a journal's bytes, failing on the first one beyond its end.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool u64(uint64_t& v) { return number(v, 8); }
    bool u32(uint32_t& v)
    {
        uint64_t wide = 0;
        const bool ok = number(wide, 4);
        v = uint32_t(wide);
        return ok;
    }
    bool take(qint64 size, const char*& at)
    {
        if (size < 0 || size > m_bytes.size() - m_pos)
            return false;
        at = m_bytes.constData() + m_pos;
        m_pos += size;
        return true;
    }
    qint64 pos() const { return m_pos; }

private:
    bool number(uint64_t& v, int size)
    {
        const char* at = nullptr;
        if (!take(size, at))
            return false;
        v = 0;
        for (int i = 0; i < size; ++i)
            v |= uint64_t(uint8_t(at[i])) << (8 * i);
        return true;
    }
    const QByteArray& m_bytes;
    qint64 m_pos = 0;
};

struct Header {
    uint64_t device = 0, inode = 0, oldSize = 0, newSize = 0, oldSum = 0, newSum = 0;
    QByteArray path;
};

struct Parsed {
    Header header;
    bool headerRead = false;
    bool whole = false;  // the journal's own checksum agrees: it was synced before any write
    struct Piece {
        qint64 offset;
        const char* bytes;
        qint64 length;
    };
    std::vector<Piece> pieces;
};

Parsed parse(const QByteArray& bytes)
{
    Parsed parsed;
    Reader in(bytes);
    const char* magic = nullptr;
    Header& h = parsed.header;
    uint32_t pathLength = 0;
    const char* path = nullptr;
    if (!in.take(8, magic) || std::memcmp(magic, kMagic, 8) != 0 || !in.u64(h.device) || !in.u64(h.inode) ||
        !in.u64(h.oldSize) || !in.u64(h.newSize) || !in.u64(h.oldSum) || !in.u64(h.newSum) || !in.u32(pathLength) ||
        !in.take(pathLength, path))
        return parsed;
    h.path = QByteArray(path, pathLength);
    parsed.headerRead = true;
    uint32_t count = 0;
    if (!in.u32(count))
        return parsed;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t offset = 0, length = 0;
        const char* at = nullptr;
        if (!in.u64(offset) || !in.u64(length) || length > h.oldSize || offset > h.oldSize - length ||
            !in.take(qint64(length), at))
            return parsed;
        parsed.pieces.push_back({qint64(offset), at, qint64(length)});
    }
    const qint64 covered = in.pos();
    uint64_t sum = 0;
    parsed.whole = in.u64(sum) && in.pos() == bytes.size() && sum == checksum(bytes.constData(), covered);
    return parsed;
}

QByteArray besidePath(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + kSuffix;
}

QByteArray dataPath(const QByteArray& target, const struct stat& st)
{
    const QByteArray folder = QFile::encodeName(SaveJournal::dataFolder());
    return folder + '/' + QByteArray::number(quint64(checksum(target.constData(), target.size())), 16) + '-' +
           QByteArray::number(quint64(st.st_ino)) + kSuffix;
}

bool readAll(int fd, QByteArray& bytes, qint64 limit)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if (st.st_size > limit) {
        errno = EFBIG;
        return false;
    }
    bytes.resize(qsizetype(st.st_size));
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    return true;
}

bool readFile(const QByteArray& path, QByteArray& bytes, qint64 limit)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool read = readAll(fd, bytes, limit);
    const int error = errno;
    ::close(fd);
    errno = error;
    return read;
}

bool tryLock(int fd, short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// The journals that may belong to the file target (stat st): the one beside it, and those
// in the data folder that name its inode or its path.
std::vector<QByteArray> journalsOf(const QByteArray& target, const struct stat* st)
{
    std::vector<QByteArray> found;
    const QByteArray beside = besidePath(target);
    struct stat js {};
    if (::lstat(beside.constData(), &js) == 0 && S_ISREG(js.st_mode))
        found.push_back(beside);
    const QByteArray folder = QFile::encodeName(SaveJournal::dataFolder());
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.endsWith(kSuffix))
            continue;
        const QByteArray path = folder + '/' + name;
        QByteArray bytes;
        if (!readFile(path, bytes, kMaxJournal))
            continue;
        const Parsed parsed = parse(bytes);
        if (!parsed.headerRead)
            continue;
        const bool sameFile = st && parsed.header.inode == uint64_t(st->st_ino) &&
                              (parsed.header.device == uint64_t(st->st_dev) || parsed.header.path == target);
        if (sameFile || (!st && parsed.header.path == target))
            found.push_back(path);
    }
    ::closedir(dir);
    return found;
}

void removeJournal(const QByteArray& path)
{
    if (::unlink(path.constData()) == 0)
        SyncFolderOf(QFile::decodeName(path));
}

// One journal of the open, locked file fd: the file made whole, and the journal gone where
// that succeeded.
SaveJournal::Recovery recoverOne(int fd, const struct stat& st, bool writable, const QByteArray& target,
                                 const QByteArray& journalPath)
{
    SaveJournal::Recovery result;
    result.file = QFile::decodeName(target);
    result.journal = QFile::decodeName(journalPath);
    const int jfd = ::open(journalPath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (jfd < 0) {
        if (errno == ENOENT)
            return result;  // its save has just ended
        result.outcome = Outcome::Incomplete;
        result.error = errno;
        return result;
    }
    // The caller holds the file's lock: a journal still locked belongs to a save that has
    // given the file's lock back and is removing it now (its name first, then its lock), or
    // to a writer on a file system without locks. Waited for; gone then, its save ended well.
    if (!SaveJournal::lock(jfd, false, SaveJournal::LockWait)) {
        ::close(jfd);
        result.outcome = Outcome::Busy;
        result.error = EWOULDBLOCK;
        return result;
    }
    struct stat held {};
    if (::fstat(jfd, &held) == 0 && held.st_nlink == 0) {
        ::close(jfd);
        return result;
    }
    QByteArray bytes;
    const bool read = readAll(jfd, bytes, kMaxJournal);
    result.error = errno;
    ::close(jfd);
    if (!read) {
        result.outcome = Outcome::Incomplete;
        return result;
    }
    const Parsed parsed = parse(bytes);
    if (parsed.headerRead && parsed.header.inode != uint64_t(st.st_ino)) {
        // Of a file that a whole new one has since replaced under this name.
        if (writable && journalPath == besidePath(target))
            removeJournal(journalPath);
        return result;
    }
    if (!parsed.whole) {
        // Cut short while it was written: the file had not been touched yet.
        if (writable)
            removeJournal(journalPath);
        result.outcome = Outcome::KeptOld;
        return result;
    }
    const Header& h = parsed.header;
    QByteArray now;
    if (!readAll(fd, now, qint64(std::max(h.oldSize, h.newSize)))) {
        result.error = errno;
        if (errno != EFBIG) {
            result.outcome = Outcome::Incomplete;
            return result;
        }
        now.clear();
    }
    const bool isNew = uint64_t(now.size()) == h.newSize && checksum(now.constData(), now.size()) == h.newSum;
    const bool isOld = !isNew && uint64_t(now.size()) == h.oldSize && checksum(now.constData(), now.size()) == h.oldSum;
    if (isNew || isOld) {
        if (writable)
            removeJournal(journalPath);
        result.outcome = isNew ? Outcome::KeptNew : Outcome::KeptOld;
        return result;
    }
    result.outcome = Outcome::Incomplete;
    if (!writable) {
        result.error = EACCES;
        return result;
    }
    bool restored = true;
    for (const Parsed::Piece& piece : parsed.pieces)
        restored = restored && FileWrites::writeAll(fd, piece.bytes, piece.length, piece.offset);
    restored = restored && ::ftruncate(fd, off_t(h.oldSize)) == 0 && FileWrites::sync(fd);
    if (!restored) {
        result.error = errno;
        return result;
    }
    // Only bytes that are back as they were count: what no journal covered must agree too.
    if (!readAll(fd, now, qint64(h.oldSize)) || uint64_t(now.size()) != h.oldSize ||
        checksum(now.constData(), now.size()) != h.oldSum) {
        result.error = EIO;
        return result;
    }
    removeJournal(journalPath);
    result.outcome = Outcome::KeptOld;
    result.error = 0;
    return result;
}

// The outcome that tells the clerk most: a file left incomplete before everything else.
int weight(Outcome outcome)
{
    switch (outcome) {
    case Outcome::None: return 0;
    case Outcome::KeptNew: return 1;
    case Outcome::KeptOld: return 2;
    case Outcome::Busy: return 3;
    case Outcome::Incomplete: return 4;
    }
    return 0;
}

SaveJournal::Recovery recoverJournals(int fd, bool writable, const QByteArray& target)
{
    SaveJournal::Recovery result;
    result.file = QFile::decodeName(target);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return result;
    for (const QByteArray& journal : journalsOf(target, &st)) {
        const SaveJournal::Recovery one = recoverOne(fd, st, writable, target, journal);
        if (weight(one.outcome) > weight(result.outcome))
            result = one;
    }
    return result;
}

}  // namespace

QString SaveJournal::dataFolder()
{
    return QFile::decodeName(dataFolderBytes());
}

bool SaveJournal::compare(int fd, const QByteArray& now, Changes& changes)
{
    changes = Changes();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    changes.oldSize = st.st_size;
    const auto changed = [&](qint64 offset, qint64 length) {
        if (!changes.runs.empty() && changes.runs.back().offset + changes.runs.back().length == offset)
            changes.runs.back().length += length;
        else
            changes.runs.push_back({offset, length});
    };
    FileChecksum sum;
    // In pieces, each read straight after the old bytes kept so far: a save that changes
    // little keeps no second copy of the whole file, and one that changes everything copies
    // no old byte twice.
    constexpr qint64 piece = 256 * kBlock;
    QByteArray& kept = changes.oldBytes;
    qint64 at = 0;
    while (at < changes.oldSize) {
        const qint64 want = std::min(piece, changes.oldSize - at);
        const qint64 base = kept.size();
        // Once every old byte so far changed, the rest most likely will too.
        const qint64 room = at > 0 && base == at
                                ? changes.oldSize
                                : std::max(base + want, std::min(changes.oldSize, 2 * kept.capacity()));
        if (kept.capacity() < base + want)
            kept.reserve(qsizetype(room));
        kept.resize(qsizetype(base + want));
        char* const read = kept.data() + base;
        qint64 got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fd, read + got, size_t(want - got), off_t(at + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0) {
                errno = EIO;  // shorter than it said: cut by someone who took no lock
                return false;
            }
            got += n;
        }
        sum.add(read, got);
        qint64 keptEnd = base;
        for (qint64 block = 0; block < got; block += kBlock) {
            const qint64 offset = at + block;
            const qint64 oldLength = std::min(kBlock, got - block);
            const qint64 newLength = std::clamp<qint64>(now.size() - offset, 0, kBlock);
            if (oldLength == newLength && std::memcmp(read + block, now.constData() + offset, size_t(oldLength)) == 0)
                continue;
            changed(offset, std::max(oldLength, newLength));
            if (keptEnd != base + block)
                std::memmove(kept.data() + keptEnd, read + block, size_t(oldLength));
            keptEnd += oldLength;
        }
        kept.truncate(qsizetype(keptEnd));
        at += got;
    }
    // The room of the last piece read goes again where few of its bytes changed.
    if (kept.size() < kept.capacity() / 2)
        kept.squeeze();
    // Beyond the old end, from the block after the old file's last one.
    const qint64 beyond = (changes.oldSize + kBlock - 1) / kBlock * kBlock;
    if (now.size() > beyond)
        changed(beyond, now.size() - beyond);
    changes.newChecksum = checksum(now.constData(), now.size());
    changes.oldChecksum = sum.value();
    return true;
}

bool SaveJournal::create(const QByteArray& target, const struct stat& st, const Changes& changes, const QByteArray& now,
                         Open& journal, Writer write)
{
    // The header and each stretch's place; the old bytes are written from where they lie.
    QByteArray head;
    head.append(kMagic, 8);
    putU64(head, uint64_t(st.st_dev));
    putU64(head, uint64_t(st.st_ino));
    putU64(head, uint64_t(changes.oldSize));
    putU64(head, uint64_t(now.size()));
    putU64(head, changes.oldChecksum);
    putU64(head, changes.newChecksum);
    putU32(head, uint32_t(target.size()));
    head.append(target);
    struct Piece {
        QByteArray place;
        const char* bytes;
        qint64 length;
    };
    std::vector<Piece> pieces;
    const char* bytes = changes.oldBytes.constData();
    for (const Run& run : changes.runs) {
        const qint64 length = std::min(run.offset + run.length, changes.oldSize) - run.offset;
        if (length <= 0)
            continue;  // beyond the old end: nothing to put back, the file is cut there
        QByteArray place;
        putU64(place, uint64_t(run.offset));
        putU64(place, uint64_t(length));
        pieces.push_back({place, bytes, length});
        bytes += length;
    }
    putU32(head, uint32_t(pieces.size()));
    FileChecksum sum;
    sum.add(head.constData(), head.size());
    for (const Piece& piece : pieces) {
        sum.add(piece.place.constData(), piece.place.size());
        sum.add(piece.bytes, piece.length);
    }
    QByteArray tail;
    putU64(tail, sum.value());
    if (!write)
        write = FileWrites::writeAll;
    const auto writeJournal = [&](int fd) {
        qint64 at = 0;
        const auto put = [&](const char* bytes, qint64 size) {
            const bool ok = write(fd, bytes, size, at);
            at += size;
            return ok;
        };
        bool ok = put(head.constData(), head.size());
        for (const Piece& piece : pieces)
            ok = ok && put(piece.place.constData(), piece.place.size()) && put(piece.bytes, piece.length);
        // Its size is all the file system must keep of its attributes.
        return ok && put(tail.constData(), tail.size()) && FileWrites::syncData(fd);
    };

    const QByteArray places[] = {besidePath(target), dataPath(target, st)};
    int error = 0;
    for (const QByteArray& path : places) {
        if (&path != &places[0] && !QDir().mkpath(dataFolder())) {
            error = error ? error : EACCES;
            continue;
        }
        // Private at first: the old bytes are shown to nobody the file itself does not show them to.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0) {
            error = errno;
            continue;
        }
        tryLock(fd, F_WRLCK);
        const bool sameGroup = ::fchown(fd, uid_t(-1), st.st_gid) == 0;
        ::fchmod(fd, st.st_mode & (sameGroup ? 0666 : 0606));
        if (writeJournal(fd) && SyncFolderOf(QFile::decodeName(path))) {
            journal.path = path;
            journal.fd = fd;
            return true;
        }
        error = errno;
        ::unlink(path.constData());
        ::close(fd);
    }
    errno = error;
    return false;
}

void SaveJournal::remove(Open& journal)
{
    if (journal.fd < 0)
        return;
    // The name first, then the lock: whoever waited for it finds no journal.
    ::unlink(journal.path.constData());
    ::close(journal.fd);
    journal.fd = -1;
}

void SaveJournal::keep(Open& journal)
{
    if (journal.fd >= 0)
        ::close(journal.fd);
    journal.fd = -1;
}

SaveJournal::Recovery SaveJournal::recover(const QString& path)
{
    Recovery result;
    const QByteArray target = AtomicFile::finalTarget(QFile::encodeName(path));
    result.file = QFile::decodeName(target);
    struct stat st {};
    if (::stat(target.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return result;
    if (journalsOf(target, &st).empty())
        return result;
    bool writable = true;
    int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        writable = false;
        fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            result.outcome = Outcome::Incomplete;
            result.error = errno;
            result.journal = QFile::decodeName(journalsOf(target, &st).front());
            return result;
        }
    }
    if (!lock(fd, writable, LockWait)) {
        ::close(fd);
        result.outcome = Outcome::Busy;
        result.error = EWOULDBLOCK;
        return result;
    }
    result = recoverJournals(fd, writable, target);
    ::close(fd);
    return result;
}

SaveJournal::Recovery SaveJournal::recoverLocked(int fd, const QByteArray& target)
{
    return recoverJournals(fd, true, target);
}

std::vector<SaveJournal::Recovery> SaveJournal::recoverAll()
{
    std::vector<Recovery> results;
    const QByteArray folder = QFile::encodeName(dataFolder());
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return results;
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.endsWith(kSuffix))
            names.push_back(name);
    }
    ::closedir(dir);
    std::vector<QByteArray> targets;
    for (const QByteArray& name : names) {
        const QByteArray path = folder + '/' + name;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0)
            continue;
        QByteArray bytes;
        // A locked journal belongs to a save at work.
        const bool idle = tryLock(fd, F_RDLCK) || (errno != EAGAIN && errno != EACCES);
        const bool read = idle && readAll(fd, bytes, kMaxJournal);
        ::close(fd);
        if (!read)
            continue;
        const Parsed parsed = parse(bytes);
        // Without a whole header it names no file; it was cut short before any file was touched.
        if (!parsed.headerRead) {
            removeJournal(path);
            continue;
        }
        if (std::find(targets.begin(), targets.end(), parsed.header.path) != targets.end())
            continue;
        targets.push_back(parsed.header.path);
        struct stat st {};
        if (::stat(parsed.header.path.constData(), &st) != 0 || uint64_t(st.st_ino) != parsed.header.inode) {
            // The file is gone, or a whole new one has taken its name: nothing is left to mend.
            removeJournal(path);
            continue;
        }
        const Recovery recovery = recover(QFile::decodeName(parsed.header.path));
        if (recovery.outcome != Outcome::None)
            results.push_back(recovery);
    }
    return results;
}

bool SaveJournal::pending(const QString& path)
{
    // Asked at every open: the usual answer costs a look beside the file and at an empty or
    // missing folder.
    const QByteArray target = AtomicFile::finalTarget(QFile::encodeName(path));
    struct stat js {};
    if (::lstat(besidePath(target).constData(), &js) == 0)
        return true;
    DIR* dir = ::opendir(dataFolderBytes().constData());
    if (!dir)
        return false;
    bool any = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (QByteArray(entry->d_name).endsWith(kSuffix)) {
            any = true;
            break;
        }
    }
    ::closedir(dir);
    struct stat st {};
    return any && ::stat(target.constData(), &st) == 0 && !journalsOf(target, &st).empty();
}

bool SaveJournal::lock(int fd, bool write, std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (tryLock(fd, write ? F_WRLCK : F_RDLCK))
            return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return true;  // no locks on this file system: nothing to wait for
        if (std::chrono::steady_clock::now() >= until) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

QString SaveJournal::message(const Recovery& recovery)
{
    const QString file = QDir::toNativeSeparators(recovery.file);
    switch (recovery.outcome) {
    case Outcome::None: return QString();
    case Outcome::KeptOld: return PlatformMessages::saveInterruptedOldKept().arg(file);
    case Outcome::KeptNew: return PlatformMessages::saveInterruptedNewKept().arg(file);
    case Outcome::Incomplete:
        return PlatformMessages::saveInterruptedIncomplete().arg(file, QDir::toNativeSeparators(recovery.journal));
    case Outcome::Busy: return PlatformMessages::fileBeingSavedElsewhere().arg(file);
    }
    return QString();
}
