#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Opens a file for reading only when it is a regular file, and without waiting on the way:
// a FIFO, a device or a socket where a program file is expected is refused at once instead
// of blocking until some writer comes.
class RegularFile {
public:
    // file: not yet open; on success it owns the descriptor.
    static bool OpenForReading(QFile& file, const QString& path);
    // The same for reading or for reading and writing (mode ReadOnly or ReadWrite, with
    // Unbuffered if wanted). notRegular is set when the path names something other than a
    // regular file; a refusal of the file system (missing, no permission) leaves it clear and
    // errno set.
    static bool Open(QFile& file, const QString& path, QIODevice::OpenMode mode, bool* notRegular);
};
