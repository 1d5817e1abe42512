#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a file held when the program last read or wrote it: its size, its modification time
// and a checksum of its bytes. Tells whether anyone has written the file since; the
// checksum catches a rewrite of the same size within the clock's resolution. Files larger
// than any document are not read for it (a refused file of gigabytes would take minutes):
// their size and time decide alone.
class FileStamp {
public:
    FileStamp() = default;

    // The stamp of the file as it is now; an invalid stamp when it cannot be read.
    static FileStamp of(const QString& path);
    // The same for a file just written with these contents, without reading it back.
    static FileStamp ofWritten(const QString& path, const QByteArray& contents);

    bool isValid() const { return m_size >= 0; }
    // True when the file at path is not what this stamp recorded. False when it is gone
    // (writing it loses nothing) and for an invalid stamp (nothing to compare with).
    bool changedAt(const QString& path) const;

private:
    static constexpr qint64 ChecksumLimit = 64 * 1024 * 1024;

    // Empty for a file beyond the limit or one that cannot be read.
    static QByteArray checksumOf(const QString& path, qint64 size);

    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_checksum;
};
