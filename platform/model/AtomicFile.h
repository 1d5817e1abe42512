#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file by new contents in one step: the bytes go into a temporary file beside it,
// every write, the flush, the size on disk and the sync are checked, and only then does the
// temporary file take the name. A full disk or a file-size limit that cuts a write short
// therefore fails the write instead of leaving an empty or cut file; the old file keeps its
// bytes and nothing is left behind. Every file the program writes goes through here.
class AtomicFile {
public:
    enum class Result {
        Written,
        CannotCreate,  // the temporary file could not be made (no folder, no right to write)
        WriteFailed,  // writing, flushing or replacing failed; the old file is unchanged
    };

    static Result write(const QString& path, const QByteArray& contents);
};
