#pragma once

#include "platform/model/FileStamp.h"

#include <QByteArray>
#include <QString>

// Writes new contents over a file so that a failed write leaves the old bytes whole. Every
// write, the size on disk and the sync are checked, so a full disk or a file-size limit that
// cuts a write short fails the write instead of leaving an empty or cut file. Every file the
// program writes goes through here.
//
// Where it can, the file is replaced in one step: the bytes go into a temporary file beside
// it, which gets the old file's owner, group, permission bits and access list and then takes
// its name. A link's target is written, and the link stays. Where the old file's owner,
// group or access list cannot be kept, where it has further hard links, or where no new file
// can be made in its folder, the file is written in place instead: its room is reserved
// first, so a full disk still fails before any old byte is touched; then the bytes are
// written, synced and the file cut to their length.
class AtomicFile {
public:
    enum class Result {
        Written,
        CannotCreate,  // neither a temporary file nor the file itself could be opened for writing
        // Writing, syncing or replacing failed; the old file is unchanged (written in place,
        // unless the disk itself failed after the room had been reserved).
        WriteFailed,
    };

    // What else a write tells.
    struct Report {
        FileStamp stamp;  // of the file as written
        int error = 0;  // the errno of a failure
        bool inPlace = false;  // written into the old file rather than replacing it
    };

    static Result write(const QString& path, const QByteArray& contents, Report* report = nullptr);
};
