#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

// Win32 status codes, as the registry functions return them.
namespace RegStatus {
constexpr long Success = 0;
constexpr long FileNotFound = 2;
constexpr long AccessDenied = 5;
constexpr long InvalidData = 13;
constexpr long WriteFault = 29;  // a registry file could not be written (disk full, I/O error)
constexpr long MoreData = 234;
}  // namespace RegStatus

enum class RegRoot { CurrentUser, LocalMachine, ClassesRoot };

// Registry value types with their Windows numbers; other numbers are kept as they are.
namespace RegType {
constexpr uint32_t None = 0;
constexpr uint32_t String = 1;  // REG_SZ
constexpr uint32_t ExpandString = 2;  // REG_EXPAND_SZ
constexpr uint32_t Binary = 3;  // REG_BINARY
constexpr uint32_t DWord = 4;  // REG_DWORD
constexpr uint32_t MultiString = 7;  // REG_MULTI_SZ
}  // namespace RegType

// A typed value with its data as Windows stores it: strings are UTF-16LE with their
// terminating NUL, a DWORD is four little-endian bytes.
struct RegValue {
    uint32_t type = RegType::None;
    QByteArray data;

    static RegValue fromString(const QString& text);  // REG_SZ with terminator
    static RegValue fromDWord(uint32_t v);
    static RegValue fromBinary(const QByteArray& bytes);

    // The text of a string value (up to the first NUL), or nothing for other types.
    std::optional<QString> toString() const;
    // A DWORD value (exactly four bytes), or nothing.
    std::optional<uint32_t> toDWord() const;

    bool operator==(const RegValue&) const = default;
};

// The registry, shared by both programs and by every process that runs them.
//
// HKCU lives in user.reg, HKLM in system.reg (HKCR is HKLM\Software\Classes), in Wine's
// text format, in $KWB_REGISTRY_DIR or else $XDG_CONFIG_HOME/KWB/registry. Key and value
// names are case-insensitive and keep the case they were created with; paths use "\".
//
// Every change, or every batch of changes (see Batch), takes an advisory lock, re-reads a
// file that another process changed, replays its own changes onto it, writes a temporary
// file, fsyncs it and renames it over the old one. Reads re-read a file that changed.
// HKLM changes fail with AccessDenied when system.reg (or, before it exists, its folder)
// is not writable; any change that would replace a hive's file fails so when the
// permission bits of the file or its folder do not grant writing, even for root. A change or batch that leaves a hive's
// content as its file holds it (a value set to what it holds, a key deleted and made again alike) writes nothing, and
// the keys keep the times of the file. A hive whose file cannot be read stays empty, reports loadError() and refuses
// changes with InvalidData, so the file is never written over.
class RegistryStore {
public:
    explicit RegistryStore(const QString& folder);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The store of this process, in the folder named by the environment (see above).
    static RegistryStore& instance();
    // Drops the process store, so the next instance() starts afresh from the environment.
    static void resetInstance();

    static QString defaultFolder();
    QString folder() const;
    // The sidecar file whose advisory lock every writer of the folder takes.
    QString lockFilePath() const;

    bool keyExists(RegRoot root, const QString& keyPath) const;
    // name "" is the key's default value.
    std::optional<RegValue> value(RegRoot root, const QString& keyPath, const QString& name) const;
    QStringList subKeyNames(RegRoot root, const QString& keyPath) const;
    QStringList valueNames(RegRoot root, const QString& keyPath) const;

    // Changes return a RegStatus code.
    long createKey(RegRoot root, const QString& keyPath);
    long setValue(RegRoot root, const QString& keyPath, const QString& name, const RegValue& value);
    long deleteValue(RegRoot root, const QString& keyPath, const QString& name);  // FileNotFound when absent
    long deleteTree(RegRoot root, const QString& keyPath);  // FileNotFound when absent

    // The last load error of a registry file (e.g. a file whose first line is not
    // "WINE REGISTRY Version 2"); empty when both files read well.
    QString loadError() const;

    // Collects the changes made through the store while it lives and writes each hive once,
    // when the outermost batch ends. Reads inside the batch see the batch's own changes.
    // A batch opened inside a command (see Command) collects that command's changes on its
    // thread only, and the command's changes go into no other batch: they are written when
    // its own batch ends, or at once, so that their failure is the command's. A batch opened
    // outside any command (the start-up's, which may end on another thread) collects the
    // changes made outside commands on any thread.
    class Batch {
    public:
        explicit Batch(RegistryStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        RegistryStore& m_store;
        // The command whose changes it collects; 0 outside commands.
        uint64_t m_owner = 0;
    };

    // A change that could not be written to its file (AccessDenied or WriteFault, in a
    // batch when it ends), the last one made on the calling thread, whichever store made it.
    struct WriteFailure {
        long status = RegStatus::Success;
        QString file;
        bool lockKept = false;  // another program kept the writers' lock past the wait
    };
    // How many changes made on the calling thread could not be written; callers compare
    // counts to learn whether their own writes failed.
    static int writeFailureCount();
    static WriteFailure lastWriteFailure();
    // How many times the calling thread wrote a registry file (its path).
    static int writeCount(const QString& file);
    // How many times a change made on the calling thread found the writers' lock held by
    // another program and waited for it.
    static int lockWaitCount();

    // One command of the clerk on the calling thread, while it lives (the outermost settings
    // report opens one): a lock another program keeps is waited for once in it. Once that
    // wait ran out, the command's later changes try once and fail at once, so a command waits
    // no longer than one wait, however many values it stores and in how many steps.
    class Command {
    public:
        Command();
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
    };

    // How long a change waits for another program that holds the writers' lock (10 s unless
    // set); after that the change fails with WriteFault and is counted as a write failure.
    void setLockWaitLimit(std::chrono::milliseconds limit);

    // Number of file replaces this store has made (for the start-up cost check).
    int replaceCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
