#include "platform/model/RegistryStore.h"

#include "platform/model/FileLock.h"
#include "platform/model/RegistryChange.h"
#include "platform/model/RegistryFile.h"
#include "platform/model/RegistryHive.h"
#include "platform/model/RegistryKey.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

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
};

FailureLog& failureLog()
{
    thread_local FailureLog log;
    return log;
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
    int batchDepth = 0;
    // The change being made failed because another program kept the lock.
    bool lockKept = false;
    int replaces = 0;
    // As long as the master-data tables wait for each other: only a hung program holds the
    // lock this long, and the window must not wait on it without end.
    std::chrono::milliseconds lockWaitLimit{10000};
    std::recursive_mutex mutex;

    QString lockPath() const { return folder + QStringLiteral("/registry.lock"); }

    // The wait for the writers' lock: none left in a command that waited in vain once.
    std::chrono::milliseconds lockWait() const
    {
        const FailureLog& log = failureLog();
        return log.commands > 0 && log.commandWaitedInVain ? std::chrono::milliseconds(0) : lockWaitLimit;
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

    long change(RegRoot root, const QString& keyPath, const RegistryChange& change)
    {
        const auto target = resolve(root, keyPath);
        if (!target)
            return RegStatus::InvalidData;
        lockKept = false;
        const long status = changeHive(*target->hive, target->path, change);
        return noted(status, *target->hive, lockKept);
    }

    long changeHive(RegistryHive& hive, const QStringList& path, RegistryChange change)
    {
        change.path = path;
        change.ticks = nowTicks();
        if (&hive == &system && !system.permitsWriting())
            return RegStatus::AccessDenied;
        if (batchDepth > 0) {
            hive.refresh();
            return hive.isDamaged() ? RegStatus::InvalidData : hive.apply(change);
        }
        const bool deletes =
            change.kind == RegistryChange::Kind::DeleteValue || change.kind == RegistryChange::Kind::DeleteTree;
        if (deletes && !QFileInfo::exists(folder))
            return RegStatus::FileNotFound;  // nothing to delete, and no folder made for it
        if (!QDir().mkpath(folder))
            return RegStatus::AccessDenied;
        FileLock lock(lockPath(), lockWait());
        noteLock(lock);
        if (!lock.isLocked()) {
            lockKept = lock.error() == EWOULDBLOCK;
            return lockFailure(lock);
        }
        removeStaleTemporaryFiles();
        hive.refreshLocked();
        if (hive.isDamaged())
            return RegStatus::InvalidData;
        const long status = hive.apply(change);
        if (status != RegStatus::Success || !hive.hasPendingChanges())
            return status;
        // The permission bits decide, even for root: a settings folder made read-only
        // refuses what would change its files, as HKLM refuses it to a normal Windows user.
        if (!hive.permitsWriting()) {
            hive.discardPendingChanges();
            return RegStatus::AccessDenied;
        }
        return writeHive(hive);
    }

    long writeHive(RegistryHive& hive)
    {
        bool replaced = false;
        const long status = hive.write(&replaced);
        if (replaced)
            ++replaces;
        if (status == RegStatus::Success)
            ++failureLog().writes[hive.filePath()];
        return status;
    }

    // Writes each hive the batch changed, once, after replaying the batch's changes onto
    // whatever other processes wrote meanwhile.
    void commitBatch()
    {
        if (!user.hasPendingChanges() && !system.hasPendingChanges())
            return;
        std::optional<FileLock> lock;
        if (QDir().mkpath(folder)) {
            lock.emplace(lockPath(), lockWait());
            noteLock(*lock);
        }
        const bool locked = lock && lock->isLocked();
        const long refused = lock ? lockFailure(*lock) : RegStatus::AccessDenied;
        if (locked)
            removeStaleTemporaryFiles();
        for (RegistryHive* hive : {&user, &system}) {
            if (!hive->hasPendingChanges())
                continue;
            if (!locked || !hive->permitsWriting()) {
                hive->discardPendingChanges();
                noted(locked ? RegStatus::AccessDenied : refused, *hive,
                      !locked && lock && lock->error() == EWOULDBLOCK);
                continue;
            }
            hive->refreshLocked();
            if (hive->isDamaged())
                hive->discardPendingChanges();
            else
                noted(writeHive(*hive), *hive);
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
    std::lock_guard guard(d->mutex);
    RegistryChange change;
    change.kind = RegistryChange::Kind::CreateKey;
    return d->change(root, keyPath, change);
}

long RegistryStore::setValue(RegRoot root, const QString& keyPath, const QString& name, const RegValue& value)
{
    std::lock_guard guard(d->mutex);
    RegistryChange change;
    change.kind = RegistryChange::Kind::SetValue;
    change.name = name;
    change.value = value;
    return d->change(root, keyPath, change);
}

long RegistryStore::deleteValue(RegRoot root, const QString& keyPath, const QString& name)
{
    std::lock_guard guard(d->mutex);
    RegistryChange change;
    change.kind = RegistryChange::Kind::DeleteValue;
    change.name = name;
    return d->change(root, keyPath, change);
}

long RegistryStore::deleteTree(RegRoot root, const QString& keyPath)
{
    std::lock_guard guard(d->mutex);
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

RegistryStore::Batch::Batch(RegistryStore& store) : m_store(store)
{
    std::lock_guard guard(m_store.d->mutex);
    ++m_store.d->batchDepth;
}

RegistryStore::Batch::~Batch()
{
    std::lock_guard guard(m_store.d->mutex);
    if (--m_store.d->batchDepth == 0)
        m_store.d->commitBatch();
}
