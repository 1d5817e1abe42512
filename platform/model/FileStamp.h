#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a file held when the program last read or wrote it: its size, its modification time
// and a checksum of its bytes. Tells whether anyone has written the file since; the
// checksum catches a rewrite of the same size within the clock's resolution.
class FileStamp {
public:
    FileStamp() = default;

    // The stamp of the file as it is now; an invalid stamp when it cannot be read.
    static FileStamp of(const QString& path);

    bool isValid() const { return m_size >= 0; }
    // True when the file at path is not what this stamp recorded. False when it is gone
    // (writing it loses nothing) and for an invalid stamp (nothing to compare with).
    bool changedAt(const QString& path) const;

private:
    static QByteArray checksumOf(const QString& path);

    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_checksum;
};
