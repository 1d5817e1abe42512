#pragma once

#include "platform/model/RegistryChange.h"
#include "platform/model/RegistryFile.h"
#include "platform/model/RegistryKey.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>

// One registry file (user.reg or system.reg) and the tree read from it, together with the
// changes of this process that are not yet written. Those are replayed whenever the file is
// read afresh, so a file that another process replaced loses neither side's changes.
//
// A file that cannot be read or parsed leaves the tree empty and is never written over:
// the user's data in it stays as it is.
class RegistryHive {
public:
    // Larger files are refused rather than read into memory; ours stay far below.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    RegistryHive(const QString& filePath, const QByteArray& relativeTo);

    const QString& filePath() const { return m_path; }

    // Reads the file again when its identity (inode, size, times) changed.
    void refresh();
    // Reads the file again when its content changed; used while the lock is held, where
    // nothing may slip through.
    void refreshLocked();

    bool isDamaged() const { return !m_error.isEmpty(); }
    const QString& loadError() const { return m_error; }

    RegistryKey& root() { return *m_root; }

    // Applies a change and keeps it for replay and writing when it changed the tree.
    long apply(const RegistryChange& change);
    bool hasPendingChanges(uint64_t owner) const;
    // Forgets the owner's pending changes; the next refresh reads the file afresh and replays
    // the others' onto it.
    void discardPendingChanges(uint64_t owner);

    // Writes the owner's pending changes, together with the others' made before the owner's
    // last one (so that the later of two changes to one value stays the later), as
    // AtomicFile writes (a temporary file beside the file or its link's target, fsync,
    // rename, fsync of the folder; in place where a replacing file could not keep the old
    // one's group, access list or hard links). Changes made after that stay pending. The
    // caller holds the lock and has just read the file afresh. Changes that left the tree
    // as the file holds it (a key deleted and made again with the same values) write
    // nothing, and the keys keep the times the file gives them; replaced tells whether the
    // file was written. On failure the owner's pending changes are dropped.
    long write(uint64_t owner, bool* replaced = nullptr);

    // Whether the permission bits of the file and its folder let this process replace it,
    // or, while it does not exist, let it be created in its folder.
    bool permitsWriting() const;

private:
    struct Identity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Identity&) const = default;
    };
    enum class ReadKind { Missing, Content, Unreadable, NotRegular, TooLarge };
    struct ReadResult {
        Identity identity;
        ReadKind kind = ReadKind::Missing;
        QByteArray content;
        int error = 0;
    };

    static std::optional<Identity> identityOf(const QString& path, int* error);
    // attempt: how often the file changed under earlier reads of this one.
    ReadResult readFile(int attempt = 0) const;
    void adopt(const ReadResult& read);
    void setDamaged(const QString& message);
    void setTree(std::unique_ptr<RegistryKey> root);
    // The tree of the file as last read or written.
    std::unique_ptr<RegistryKey> fileTree() const;
    // The same, when the given tree holds the same.
    std::unique_ptr<RegistryKey> fileTreeIfSame(const RegistryKey& tree) const;
    QString messageFor(const ReadResult& read) const;

    QString m_path;
    RegistryFile::Header m_defaultHeader;
    RegistryFile::Header m_header;
    std::unique_ptr<RegistryKey> m_root;
    std::vector<RegistryChange> m_pending;
    std::optional<Identity> m_identity;  // of the state the tree was read from
    QByteArray m_contentHash;  // likewise; empty before the first read
    QByteArray m_fileContent;  // likewise; empty for a missing or empty file
    QString m_error;
};
