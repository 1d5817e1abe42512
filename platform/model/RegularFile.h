#pragma once

#include <QString>

class QFile;

// Opens a file for reading only when it is a regular file, and without waiting on the way:
// a FIFO, a device or a socket where a program file is expected is refused at once instead
// of blocking until some writer comes.
class RegularFile {
public:
    // file: not yet open; on success it owns the descriptor.
    static bool OpenForReading(QFile& file, const QString& path);
};
