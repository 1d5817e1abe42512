#pragma once

#include "platform/model/FileStamp.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Writes new contents over a file so that a failed write leaves the old bytes whole. Every
// write, the size on disk and the sync are checked, so a full disk or a file-size limit that
// cuts a write short fails the write instead of leaving an empty or cut file. Every file the
// program writes goes through here.
//
// Where it can, the file is replaced in one step: the bytes go into a temporary file beside
// it, which gets the old file's owner, group, permission bits and access list and then takes
// its name. A link's target is written, and the link stays. Where the old file's owner,
// group or access list cannot be kept, where it has further hard links, or where no new file
// can be made in its folder, the file is written in place instead, under an fcntl write lock
// on it: the old bytes that will change are copied into a journal (see SaveJournal) and synced
// first, then the room is reserved, so a full disk still fails before any old byte is
// touched; then the changed bytes are written, synced and the file cut to their length. A
// write that fails on the way puts the old bytes back from the copy.
//
// The temporary file of a replacing write is private (mode 0600, unnamed where the file
// system can) until it has the old file's attributes; a named one begins with a dot.
// Temporary files that a killed writer left beside the file are removed by the next write.
class AtomicFile {
public:
    enum class Result {
        Written,
        CannotCreate,  // neither a temporary file nor the file itself could be opened for writing
        // Writing, syncing or replacing failed; the old file is unchanged (written in place:
        // its old bytes were put back and found whole).
        WriteFailed,
        // Written in place, failed, and the old bytes could not be put back: the file is
        // incomplete; Report::copyPath holds the whole old version.
        Incomplete,
    };

    // What else a write tells.
    struct Report {
        // Of the file as written; after a failed write in place whose old bytes were put
        // back, of the file with them.
        FileStamp stamp;
        int error = 0;  // the errno of a failure
        bool inPlace = false;  // written into the old file rather than replacing it
        QString copyPath;  // Incomplete: the journal that keeps the old version
    };

    static Result write(const QString& path, const QByteArray& contents, Report* report = nullptr);

    // The file a path finally names: links followed to their last target, which need not
    // exist yet.
    static QByteArray finalTarget(const QByteArray& path);

    // For tests only: a write that fails with error once afterBytes bytes of the file (its
    // temporary file, or itself when written in place) or of its journal went through in
    // this process; lasting, every later write of the same kind fails too, as on a drive
    // that went away (then the syncs fail as well). afterBytes < 0 clears it.
    enum class FaultIn { File, Journal };
    // For tests only: called with the temporary file of a replacing write once it is made.
    static void setTemporaryHook(std::function<void(int fd)> hook);
    static void injectWriteFault(FaultIn where, qint64 afterBytes, bool lasting = false, int error = 5 /* EIO */);
};
