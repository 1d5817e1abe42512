#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <vector>

#include <sys/stat.h>

// The safety copy of a file written in place. Before the first old byte is overwritten, the
// old bytes that the write will change go into a journal, with the file's path, device and
// inode, both sizes and checksums of both versions, and a checksum of the journal itself, so
// that a journal cut short is recognised. It is synced with its folder; once the file itself
// is synced, it goes. A journal that is found later tells that a save was cut off (a crash, a
// kill, a power cut, a share that went away): the file is then made one whole version again,
// the one before the save, or the new one where that was already written whole.
//
// The journal lies beside the file as a hidden file, where one may be created there, so that
// a colleague who opens the file next finds it too; otherwise in the user's data folder.
// Whoever writes a file in place holds an fcntl write lock on it meanwhile, and one on the
// journal: a journal whose file or self is locked belongs to a save still at work.
class SaveJournal {
public:
    // A stretch of the file that a write changes, from offset on.
    struct Run {
        qint64 offset = 0;
        qint64 length = 0;
    };

    enum class Outcome {
        None,  // no interrupted save
        KeptOld,  // the file holds the version before the save: put back, or never touched
        KeptNew,  // the save had already written the new version whole
        Incomplete,  // the old bytes could not be put back; the journal keeps them
        Busy,  // another program is writing the file in place and did not finish in time
    };

    struct Recovery {
        Outcome outcome = Outcome::None;
        QString file;  // the file the journal belongs to
        QString journal;  // the journal, where it stays (Incomplete)
        int error = 0;
    };

    // A journal that is being written, held open and locked until it is removed.
    struct Open {
        QByteArray path;
        int fd = -1;
    };

    // How long a save or an open waits for another program's save of the same file.
    static constexpr std::chrono::milliseconds LockWait{10000};

    // The folder in the user's data folder for journals that cannot lie beside their file.
    static QString dataFolder();

    // What a write of new contents over a file changes: the stretches, in whole blocks, where
    // they differ (beyond the shorter of the two, everything differs), the old bytes of those
    // stretches one after another (each as far as the old file reached), the old file's
    // size and checksum, and the checksum of the new contents.
    struct Changes {
        std::vector<Run> runs;
        QByteArray oldBytes;
        qint64 oldSize = 0;
        uint64_t oldChecksum = 0;
        uint64_t newChecksum = 0;
    };
    // Reads the open file piece by piece and finds what writing now over it changes. False,
    // with errno set, when it cannot be read.
    static bool compare(int fd, const QByteArray& now, Changes& changes);

    // Writes and syncs the journal for overwriting the open file (st) at target by now;
    // beside the file or else in the data folder. False with errno set when neither could
    // be written; nothing is then left behind. write: how the journal's bytes are written
    // (pwrite unless given).
    using Writer = bool (*)(int fd, const char* bytes, qint64 size, qint64 offset);
    static bool create(const QByteArray& target, const struct stat& st, const Changes& changes, const QByteArray& now,
                       Open& journal, Writer write = nullptr);
    // Removes a journal whose save is done (or undone) and lets go of its lock.
    static void remove(Open& journal);
    // Lets go of a journal that must stay, as the one copy of the old bytes.
    static void keep(Open& journal);

    // Finds an interrupted save of the file at path (links followed) and makes the file one
    // whole version again. Waits for another program's save in place of the same file.
    static Recovery recover(const QString& path);
    // The same for a file already open for reading and writing (fd), whose write lock the
    // caller holds; target is its final path.
    static Recovery recoverLocked(int fd, const QByteArray& target);
    // Every interrupted save whose journal lies in the data folder (at start).
    static std::vector<Recovery> recoverAll();
    // Whether a journal for the file at path lies beside it or in the data folder.
    static bool pending(const QString& path);

    // An fcntl lock (open file description lock) on the whole file: a write lock needs fd
    // open for writing. Waits at most wait; false with errno EWOULDBLOCK when another holder
    // kept it. A file system without such locks counts as locked.
    static bool lock(int fd, bool write, std::chrono::milliseconds wait);

    // The German text telling the clerk what became of an interrupted save; empty for None.
    static QString message(const Recovery& recovery);
};
