#include "platform/model/RegistryStore.h"

#include "platform/model/FileLock.h"
#include "platform/model/RegistryChange.h"
#include "platform/model/RegistryFile.h"
#include "platform/model/RegistryHive.h"
#include "platform/model/RegistryKey.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>

namespace {

int64_t nowTicks()
{
    using namespace std::chrono;
    return RegistryFile::TicksTo1970 + duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

std::unique_ptr<RegistryStore>& processStore()
{
    static std::unique_ptr<RegistryStore> store;
    return store;
}

// Kept per thread: a command learns of the writes it made itself, not of those a
// background task (the start-up registration) made meanwhile.
struct FailureLog {
    int count = 0;
    RegistryStore::WriteFailure last;
    // Per file, how many times it was written.
    QHash<QString, int> writes;
    int lockWaits = 0;
    // Open commands, and whether one of them waited for the lock in vain.
    int commands = 0;
    bool commandWaitedInVain = false;
    // The owner of this thread's commands' changes, never 0 (the program's own).
    uint64_t commandOwner = 0;
};

FailureLog& failureLog()
{
    thread_local FailureLog log;
    return log;
}

// A clerk's command writes its own changes under its own wait for the lock, and learns of
// their failure on its own thread: they are never folded into a batch the program opened
// outside it (the start-up's, which ends on another thread and may still fail).
uint64_t changeOwner()
{
    FailureLog& log = failureLog();
    if (log.commands == 0)
        return 0;
    if (log.commandOwner == 0) {
        static std::atomic<uint64_t> owners{0};
        log.commandOwner = ++owners;
    }
    return log.commandOwner;
}

long noted(long status, const RegistryHive& hive, bool lockKept = false)
{
    if (status == RegStatus::AccessDenied || status == RegStatus::WriteFault) {
        FailureLog& log = failureLog();
        ++log.count;
        log.last = {status, hive.filePath(), lockKept};
    }
    return status;
}

}  // namespace

// ---- RegValue ----

RegValue RegValue::fromString(const QString& text)
{
    RegValue v;
    v.type = RegType::String;
    v.data.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        v.data += char(c.unicode() & 0xFF);
        v.data += char(c.unicode() >> 8);
    }
    v.data += '\0';
    v.data += '\0';
    return v;
}

RegValue RegValue::fromDWord(uint32_t number)
{
    RegValue v;
    v.type = RegType::DWord;
    for (int shift = 0; shift < 32; shift += 8)
        v.data += char((number >> shift) & 0xFF);
    return v;
}

RegValue RegValue::fromBinary(const QByteArray& bytes)
{
    return RegValue{RegType::Binary, bytes};
}

std::optional<QString> RegValue::toString() const
{
    if (type != RegType::String && type != RegType::ExpandString && type != RegType::MultiString)
        return std::nullopt;
    QString text;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t unit = char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8));
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

std::optional<uint32_t> RegValue::toDWord() const
{
    if (type != RegType::DWord || data.size() != 4)
        return std::nullopt;
    uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = (number << 8) | uchar(data[i]);
    return number;
}

// ---- RegistryStore ----

struct RegistryStore::Impl {
    explicit Impl(const QString& dir)
        : folder(dir), user(dir + QStringLiteral("/user.reg"), QByteArrayLiteral("\\\\User\\\\S-1-5-21-0-0-0-1000")),
          system(dir + QStringLiteral("/system.reg"), QByteArrayLiteral("\\\\Machine"))
    {}

    struct Target {
        RegistryHive* hive = nullptr;
        QStringList path;
    };

    QString folder;
    RegistryHive user;
    RegistryHive system;  // HKLM, and HKCR below Software\Classes
    // Batches opened outside any command, on any thread.
    int batchDepth = 0;
    // Per command owner, the batches open in its commands.
    QHash<uint64_t, int> commandBatchDepth;
    int replaces = 0;
    // As long as the master-data tables wait for each other: only a hung program holds the
    // lock this long, and the window must not wait on it without end.
    std::chrono::milliseconds lockWaitLimit{10000};
    // Serialises the callers; never held while the writers' lock is waited for, so that a
    // write waiting on another thread holds up neither the window's reads nor its own writes.
    std::recursive_mutex mutex;

    QString lockPath() const { return folder + QStringLiteral("/registry.lock"); }

    // The wait for the writers' lock: none left in a command that waited in vain once.
    std::chrono::milliseconds lockWait() const
    {
        const FailureLog& log = failureLog();
        return log.commands > 0 && log.commandWaitedInVain ? std::chrono::milliseconds(0) : lockWaitLimit;
    }

    // Takes the writers' lock, waiting without holding the store.
    std::unique_ptr<FileLock> takeLock(std::unique_lock<std::recursive_mutex>& guard)
    {
        const QString path = lockPath();
        const std::chrono::milliseconds wait = lockWait();
        guard.unlock();
        auto lock = std::make_unique<FileLock>(path, wait);
        guard.lock();
        noteLock(*lock);
        return lock;
    }

    static void noteLock(const FileLock& lock)
    {
        FailureLog& log = failureLog();
        if (lock.waited())
            ++log.lockWaits;
        if (!lock.isLocked() && lock.error() == EWOULDBLOCK && log.commands > 0)
            log.commandWaitedInVain = true;
    }

    // A lock that another program kept past the wait counts as a failed write; one that
    // cannot be taken at all (no right to the lock file) as a refused one.
    static long lockFailure(const FileLock& lock)
    {
        return lock.error() == EWOULDBLOCK ? RegStatus::WriteFault : RegStatus::AccessDenied;
    }

    // Whether a change made now on this thread waits for the end of a batch.
    bool inBatch(uint64_t owner) const { return owner != 0 ? commandBatchDepth.value(owner) > 0 : batchDepth > 0; }

    // Nothing for a path nested deeper than any key can be.
    std::optional<Target> resolve(RegRoot root, const QString& keyPath)
    {
        Target target;
        target.hive = root == RegRoot::CurrentUser ? &user : &system;
        if (root == RegRoot::ClassesRoot)
            target.path = QStringList{QStringLiteral("Software"), QStringLiteral("Classes")};
        target.path += keyPath.split(u'\\', Qt::SkipEmptyParts);
        if (target.path.size() > RegistryKey::MaxDepth)
            return std::nullopt;
        return target;
    }

    const RegistryKey* findKey(RegRoot root, const QString& keyPath)
    {
        const auto target = resolve(root, keyPath);
        if (!target)
            return nullptr;
        target->hive->refresh();
        return target->hive->root().descendant(target->path);
    }

    long change(RegRoot root, const QString& keyPath, RegistryChange change)
    {
        std::unique_lock guard(mutex);
        const auto target = resolve(root, keyPath);
        if (!target)
            return RegStatus::InvalidData;
        bool lockKept = false;
        const long status = changeHive(*target->hive, target->path, change, guard, lockKept);
        return noted(status, *target->hive, lockKept);
    }

    long changeHive(RegistryHive& hive, const QStringList& path, RegistryChange change,
                    std::unique_lock<std::recursive_mutex>& guard, bool& lockKept)
    {
        change.path = path;
        change.ticks = nowTicks();
        change.owner = changeOwner();
        if (&hive == &system && !system.permitsWriting())
            return RegStatus::AccessDenied;
        if (inBatch(change.owner)) {
            hive.refresh();
            return hive.isDamaged() ? RegStatus::InvalidData : hive.apply(change);
        }
        const bool deletes =
            change.kind == RegistryChange::Kind::DeleteValue || change.kind == RegistryChange::Kind::DeleteTree;
        if (deletes && !QFileInfo::exists(folder))
            return RegStatus::FileNotFound;  // nothing to delete, and no folder made for it
        if (!QDir().mkpath(folder))
            return RegStatus::AccessDenied;
        const std::unique_ptr<FileLock> lock = takeLock(guard);
        if (!lock->isLocked()) {
            lockKept = lock->error() == EWOULDBLOCK;
            return lockFailure(*lock);
        }
        removeStaleTemporaryFiles();
        hive.refreshLocked();
        if (hive.isDamaged())
            return RegStatus::InvalidData;
        const long status = hive.apply(change);
        if (status != RegStatus::Success || !hive.hasPendingChanges(change.owner))
            return status;
        // The permission bits decide, even for root: a settings folder made read-only
        // refuses what would change its files, as HKLM refuses it to a normal Windows user.
        if (!hive.permitsWriting()) {
            hive.discardPendingChanges(change.owner);
            return RegStatus::AccessDenied;
        }
        return writeHive(hive, change.owner);
    }

    long writeHive(RegistryHive& hive, uint64_t owner)
    {
        bool replaced = false;
        const long status = hive.write(owner, &replaced);
        if (replaced)
            ++replaces;
        if (status == RegStatus::Success)
            ++failureLog().writes[hive.filePath()];
        return status;
    }

    // Writes each hive the batch changed, once, after replaying the batch's changes onto
    // whatever other processes wrote meanwhile.
    void commitBatch(uint64_t owner, std::unique_lock<std::recursive_mutex>& guard)
    {
        if (!user.hasPendingChanges(owner) && !system.hasPendingChanges(owner))
            return;
        std::unique_ptr<FileLock> lock;
        if (QDir().mkpath(folder))
            lock = takeLock(guard);
        const bool locked = lock && lock->isLocked();
        const long refused = lock ? lockFailure(*lock) : RegStatus::AccessDenied;
        if (locked)
            removeStaleTemporaryFiles();
        for (RegistryHive* hive : {&user, &system}) {
            if (!hive->hasPendingChanges(owner))
                continue;
            if (!locked || !hive->permitsWriting()) {
                hive->discardPendingChanges(owner);
                noted(locked ? RegStatus::AccessDenied : refused, *hive,
                      !locked && lock && lock->error() == EWOULDBLOCK);
                continue;
            }
            hive->refreshLocked();
            if (hive->isDamaged())
                hive->discardPendingChanges(owner);
            else
                noted(writeHive(*hive, owner), *hive);
        }
    }

    // Temporary files are only made under the lock, so any that exist while we hold it were
    // left by a writer that died.
    void removeStaleTemporaryFiles()
    {
        QDir dir(folder);
        const QStringList stale = dir.entryList({QStringLiteral("user.reg.*.tmp"), QStringLiteral("system.reg.*.tmp")},
                                                QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : stale)
            dir.remove(name);
    }
};

RegistryStore::RegistryStore(const QString& folder) : d(std::make_unique<Impl>(folder)) {}

RegistryStore::~RegistryStore() = default;

RegistryStore& RegistryStore::instance()
{
    auto& store = processStore();
    if (!store)
        store = std::make_unique<RegistryStore>(defaultFolder());
    return *store;
}

void RegistryStore::resetInstance()
{
    processStore().reset();
}

QString RegistryStore::defaultFolder()
{
    const QString named = qEnvironmentVariable("KWB_REGISTRY_DIR");
    if (!named.isEmpty())
        return named;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))  // relative values are invalid by XDG's rules
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/KWB/registry");
}

QString RegistryStore::folder() const
{
    return d->folder;
}

QString RegistryStore::lockFilePath() const
{
    return d->lockPath();
}

bool RegistryStore::keyExists(RegRoot root, const QString& keyPath) const
{
    std::lock_guard guard(d->mutex);
    if (keyPath.split(u'\\', Qt::SkipEmptyParts).isEmpty())
        return true;  // the roots themselves always exist
    return d->findKey(root, keyPath) != nullptr;
}

std::optional<RegValue> RegistryStore::value(RegRoot root, const QString& keyPath, const QString& name) const
{
    std::lock_guard guard(d->mutex);
    const RegistryKey* key = d->findKey(root, keyPath);
    const RegValue* found = key ? key->value(name) : nullptr;
    if (!found)
        return std::nullopt;
    return *found;
}

QStringList RegistryStore::subKeyNames(RegRoot root, const QString& keyPath) const
{
    std::lock_guard guard(d->mutex);
    const RegistryKey* key = d->findKey(root, keyPath);
    return key ? key->subKeyNames() : QStringList();
}

QStringList RegistryStore::valueNames(RegRoot root, const QString& keyPath) const
{
    std::lock_guard guard(d->mutex);
    const RegistryKey* key = d->findKey(root, keyPath);
    return key ? key->valueNames() : QStringList();
}

long RegistryStore::createKey(RegRoot root, const QString& keyPath)
{
    RegistryChange change;
    change.kind = RegistryChange::Kind::CreateKey;
    return d->change(root, keyPath, change);
}

long RegistryStore::setValue(RegRoot root, const QString& keyPath, const QString& name, const RegValue& value)
{
    RegistryChange change;
    change.kind = RegistryChange::Kind::SetValue;
    change.name = name;
    change.value = value;
    return d->change(root, keyPath, change);
}

long RegistryStore::deleteValue(RegRoot root, const QString& keyPath, const QString& name)
{
    RegistryChange change;
    change.kind = RegistryChange::Kind::DeleteValue;
    change.name = name;
    return d->change(root, keyPath, change);
}

long RegistryStore::deleteTree(RegRoot root, const QString& keyPath)
{
    RegistryChange change;
    change.kind = RegistryChange::Kind::DeleteTree;
    return d->change(root, keyPath, change);
}

QString RegistryStore::loadError() const
{
    std::lock_guard guard(d->mutex);
    QStringList errors;
    for (RegistryHive* hive : {&d->user, &d->system}) {
        hive->refresh();
        if (hive->isDamaged())
            errors.append(hive->loadError());
    }
    return errors.join(u'\n');
}

int RegistryStore::writeFailureCount()
{
    return failureLog().count;
}

RegistryStore::WriteFailure RegistryStore::lastWriteFailure()
{
    return failureLog().last;
}

int RegistryStore::writeCount(const QString& file)
{
    return failureLog().writes.value(file);
}

int RegistryStore::lockWaitCount()
{
    return failureLog().lockWaits;
}

RegistryStore::Command::Command()
{
    FailureLog& log = failureLog();
    if (log.commands++ == 0)
        log.commandWaitedInVain = false;
}

RegistryStore::Command::~Command()
{
    --failureLog().commands;
}

void RegistryStore::setLockWaitLimit(std::chrono::milliseconds limit)
{
    std::lock_guard guard(d->mutex);
    d->lockWaitLimit = limit;
}

int RegistryStore::replaceCount() const
{
    std::lock_guard guard(d->mutex);
    return d->replaces;
}

RegistryStore::Batch::Batch(RegistryStore& store) : m_store(store), m_owner(changeOwner())
{
    std::lock_guard guard(m_store.d->mutex);
    ++(m_owner != 0 ? m_store.d->commandBatchDepth[m_owner] : m_store.d->batchDepth);
}

RegistryStore::Batch::~Batch()
{
    std::unique_lock guard(m_store.d->mutex);
    int& depth = m_owner != 0 ? m_store.d->commandBatchDepth[m_owner] : m_store.d->batchDepth;
    if (--depth > 0)
        return;
    if (m_owner != 0)
        m_store.d->commandBatchDepth.remove(m_owner);
    m_store.d->commitBatch(m_owner, guard);
}
