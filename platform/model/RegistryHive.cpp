#include "platform/model/RegistryHive.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/PlatformMessages.h"
#include "platform/model/SaveJournal.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

int64_t nowTicks()
{
    using namespace std::chrono;
    const auto hundredNs = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    return RegistryFile::TicksTo1970 + hundredNs;
}

long statusOfErrno(int error)
{
    return error == EACCES || error == EPERM || error == EROFS ? RegStatus::AccessDenied : RegStatus::WriteFault;
}

QString reasonOfErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return PlatformMessages::noReadPermission();
    case EIO: return PlatformMessages::inputOutputError();
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

bool inGroup(gid_t gid)
{
    if (gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[size_t(i)] == gid)
            return true;
    }
    return false;
}

// Root may write any file, but a read-only system.reg must refuse machine-wide changes to
// everyone, as HKLM refuses them to a normal Windows user. So the permission bits of the
// class this process falls into decide, not access(2).
bool modeGrants(const struct stat& st, bool needSearch)
{
    mode_t write = S_IWOTH, search = S_IXOTH;
    if (st.st_uid == ::geteuid()) {
        write = S_IWUSR;
        search = S_IXUSR;
    } else if (inGroup(st.st_gid)) {
        write = S_IWGRP;
        search = S_IXGRP;
    }
    return (st.st_mode & write) && (!needSearch || (st.st_mode & search));
}

}  // namespace

RegistryHive::RegistryHive(const QString& filePath, const QByteArray& relativeTo)
    : m_path(filePath), m_root(std::make_unique<RegistryKey>(QString(), nowTicks()))
{
    m_defaultHeader.relativeTo = relativeTo;
    m_header = m_defaultHeader;
}

std::optional<RegistryHive::Identity> RegistryHive::identityOf(const QString& path, int* error)
{
    struct stat st;
    if (::stat(path.toLocal8Bit().constData(), &st) != 0) {
        if (error)
            *error = errno;
        if (errno == ENOENT || errno == ENOTDIR)
            return Identity{};
        return std::nullopt;
    }
    Identity id;
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.mtimeSec = st.st_mtim.tv_sec;
    id.mtimeNsec = st.st_mtim.tv_nsec;
    id.ctimeSec = st.st_ctim.tv_sec;
    id.ctimeNsec = st.st_ctim.tv_nsec;
    return id;
}

RegistryHive::ReadResult RegistryHive::readFile(int attempt) const
{
    ReadResult result;
    // A write in place that was cut off is undone first: its file would read as damaged.
    SaveJournal::recover(m_path);
    // Without waiting: a FIFO put where the file belongs would hold the program before any
    // window until some writer came. What it is, is told from the open descriptor.
    const int fd = ::open(m_path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        result.kind = (errno == ENOENT || errno == ENOTDIR) ? ReadKind::Missing : ReadKind::Unreadable;
        if (result.kind == ReadKind::Unreadable)
            result.identity = identityOf(m_path, nullptr).value_or(Identity{});
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
        result.kind = ReadKind::Unreadable;
        ::close(fd);
        return result;
    }
    result.identity = Identity{true,
                               st.st_dev,
                               st.st_ino,
                               st.st_size,
                               st.st_mtim.tv_sec,
                               st.st_mtim.tv_nsec,
                               st.st_ctim.tv_sec,
                               st.st_ctim.tv_nsec};
    if (!S_ISREG(st.st_mode)) {
        result.kind = ReadKind::NotRegular;
    } else if (st.st_size > MaxFileSize) {
        result.kind = ReadKind::TooLarge;
    } else {
        result.kind = ReadKind::Content;
        result.content.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        // A file that grows while we read is cut at its size from fstat; the identity then
        // differs at the next look and the file is read again.
        while (got < result.content.size()) {
            const ssize_t n = ::read(fd, result.content.data() + got, size_t(result.content.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.error = errno;
                result.kind = ReadKind::Unreadable;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        result.content.truncate(got);
        // A writer that writes the file in place (one with further hard links) may be at
        // work while we read without the lock: what changed under the read is read again.
        struct stat after;
        if (result.kind == ReadKind::Content && attempt < 3 && ::fstat(fd, &after) == 0 &&
            (after.st_size != st.st_size || after.st_mtim.tv_sec != st.st_mtim.tv_sec ||
             after.st_mtim.tv_nsec != st.st_mtim.tv_nsec || after.st_ctim.tv_sec != st.st_ctim.tv_sec ||
             after.st_ctim.tv_nsec != st.st_ctim.tv_nsec)) {
            ::close(fd);
            return readFile(attempt + 1);
        }
    }
    ::close(fd);
    return result;
}

void RegistryHive::refresh()
{
    const std::optional<Identity> now = identityOf(m_path, nullptr);
    if (now && m_identity && *now == *m_identity)
        return;
    adopt(readFile());
}

void RegistryHive::refreshLocked()
{
    adopt(readFile());
}

QString RegistryHive::messageFor(const ReadResult& read) const
{
    const QString file = PlatformMessages::quotedName().arg(m_path);
    switch (read.kind) {
    case ReadKind::Unreadable: return PlatformMessages::registryFileUnreadable().arg(file, reasonOfErrno(read.error));
    case ReadKind::NotRegular: return PlatformMessages::registryFileNotRegular().arg(file);
    case ReadKind::TooLarge: return PlatformMessages::registryFileTooLarge().arg(file).arg(read.identity.size);
    default: return QString();
    }
}

void RegistryHive::adopt(const ReadResult& read)
{
    // An empty file holds nothing that could be lost (an editor that truncated first and
    // then died leaves one), so it counts as an empty registry, like a missing file.
    const bool empty = read.kind == ReadKind::Missing || (read.kind == ReadKind::Content && read.content.isEmpty());
    QByteArray hash;
    if (empty)
        hash = QByteArrayLiteral("empty");
    else if (read.kind == ReadKind::Content)
        hash = QCryptographicHash::hash(read.content, QCryptographicHash::Sha256);
    else
        hash = QByteArrayLiteral("unreadable:") + QByteArray::number(read.error);

    m_identity = read.identity;
    if (read.kind != ReadKind::Content && !empty) {
        m_contentHash = hash;
        m_fileContent.clear();
        setDamaged(messageFor(read));
        return;
    }
    if (hash == m_contentHash)
        return;  // the tree already holds this content and our pending changes
    m_contentHash = hash;
    m_fileContent = empty ? QByteArray() : read.content;
    if (empty) {
        m_header = m_defaultHeader;
        setTree(std::make_unique<RegistryKey>(QString(), nowTicks()));
        return;
    }
    RegistryFile::ParseResult parsed = RegistryFile::parse(read.content, m_defaultHeader, nowTicks());
    if (!parsed.root) {
        setDamaged(PlatformMessages::registryFileDamaged().arg(m_path).arg(parsed.errorLine).arg(parsed.errorReason));
        return;
    }
    m_header = parsed.header;
    setTree(std::move(parsed.root));
}

void RegistryHive::setDamaged(const QString& message)
{
    m_error = message;
    m_header = m_defaultHeader;
    m_root = std::make_unique<RegistryKey>(QString(), nowTicks());
}

void RegistryHive::setTree(std::unique_ptr<RegistryKey> root)
{
    m_error.clear();
    m_root = std::move(root);
    bool changed = false;
    for (const RegistryChange& change : m_pending)
        change.applyTo(*m_root, changed);
}

long RegistryHive::apply(const RegistryChange& change)
{
    bool changed = false;
    const long status = change.applyTo(*m_root, changed);
    if (changed)
        m_pending.push_back(change);
    return status;
}

bool RegistryHive::hasPendingChanges(uint64_t owner) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [owner](const RegistryChange& change) { return change.owner == owner; });
}

void RegistryHive::discardPendingChanges(uint64_t owner)
{
    std::erase_if(m_pending, [owner](const RegistryChange& change) { return change.owner == owner; });
    m_identity.reset();
    m_contentHash.clear();
    m_fileContent.clear();
}

std::unique_ptr<RegistryKey> RegistryHive::fileTree() const
{
    if (!m_fileContent.isEmpty()) {
        RegistryFile::ParseResult parsed = RegistryFile::parse(m_fileContent, m_defaultHeader, nowTicks());
        if (parsed.root)
            return std::move(parsed.root);
    }
    return std::make_unique<RegistryKey>(QString(), nowTicks());
}

std::unique_ptr<RegistryKey> RegistryHive::fileTreeIfSame(const RegistryKey& tree) const
{
    if (m_fileContent.isEmpty()) {
        if (tree.hasValues() || tree.hasSubKeys() || m_header.relativeTo != m_defaultHeader.relativeTo ||
            m_header.arch != m_defaultHeader.arch)
            return nullptr;
        return std::make_unique<RegistryKey>(QString(), tree.modified());
    }
    RegistryFile::ParseResult parsed = RegistryFile::parse(m_fileContent, m_defaultHeader, nowTicks());
    if (!parsed.root || parsed.header.relativeTo != m_header.relativeTo || parsed.header.arch != m_header.arch ||
        !parsed.root->sameContent(tree))
        return nullptr;
    return std::move(parsed.root);
}

long RegistryHive::write(uint64_t owner, bool* replaced)
{
    if (replaced)
        *replaced = false;
    if (isDamaged()) {
        discardPendingChanges(owner);
        return RegStatus::InvalidData;
    }
    const auto last = std::find_if(m_pending.rbegin(), m_pending.rend(),
                                   [owner](const RegistryChange& change) { return change.owner == owner; });
    if (last == m_pending.rend())
        return RegStatus::Success;
    const auto written = m_pending.begin() + (m_pending.rend() - last);
    // Where others' changes came after the owner's last one (the start-up's registration
    // beside a clerk's command), the file gets what the tree held at that change.
    std::unique_ptr<RegistryKey> partial;
    if (written != m_pending.end()) {
        partial = fileTree();
        bool changed = false;
        for (auto change = m_pending.begin(); change != written; ++change)
            change->applyTo(*partial, changed);
    }
    const RegistryKey& tree = partial ? *partial : *m_root;
    // Every start registers the same keys again, some after deleting them; rewriting an
    // unchanged file would cost an fsync and touch its times for nothing.
    if (std::unique_ptr<RegistryKey> unchanged = fileTreeIfSame(tree)) {
        if (!partial)
            m_root = std::move(unchanged);
        m_pending.erase(m_pending.begin(), written);
        return RegStatus::Success;
    }
    const QByteArray bytes = RegistryFile::serialize(tree, m_header);
    // As every file of the program: a link stays a link, the file keeps its group and access
    // list, and a failed write leaves the old bytes whole.
    AtomicFile::Report report;
    if (AtomicFile::write(m_path, bytes, &report) != AtomicFile::Result::Written) {
        discardPendingChanges(owner);
        return statusOfErrno(report.error);
    }
    m_pending.erase(m_pending.begin(), written);
    m_contentHash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    m_fileContent = bytes;
    m_identity = identityOf(m_path, nullptr);
    if (replaced)
        *replaced = true;
    return RegStatus::Success;
}

bool RegistryHive::permitsWriting() const
{
    struct stat st;
    QString folder = QFileInfo(m_path).absolutePath();
    if (::stat(m_path.toLocal8Bit().constData(), &st) == 0) {
        // The file is replaced by renaming a new one into its folder, so the folder must
        // grant writing too.
        if (!modeGrants(st, false))
            return false;
        return ::stat(folder.toLocal8Bit().constData(), &st) == 0 && modeGrants(st, true);
    }
    if (errno != ENOENT)
        return false;
    // The file will be created in its folder, or in folders made below the nearest one
    // that exists.
    while (::stat(folder.toLocal8Bit().constData(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return false;
        folder = parent;
    }
    return S_ISDIR(st.st_mode) && modeGrants(st, true);
}
