#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <sys/types.h>

// What a file held when the program last read or wrote it: its size, modification time
// (to the nanosecond), device and inode, and a checksum of its bytes. Tells whether anyone
// has written the file since. The attributes decide wherever they differ; only where they
// all agree (a rewrite of the same size within one tick of the file system's clock) is the
// file read and its checksum compared. The checksum itself is made from the bytes the
// program read or wrote anyway, never by reading the file a second time; a file that was
// not read to its end (one refused by its size) has none, and its attributes decide alone.
class FileStamp {
public:
    FileStamp() = default;

    // The attributes of an open file, without a checksum: where they agree, the file counts
    // as unchanged. An invalid stamp when the descriptor cannot be asked.
    static FileStamp ofDescriptor(int fd);
    // The same attributes with the checksum of the bytes they belong to.
    FileStamp withChecksum(uint64_t checksum) const
    {
        FileStamp stamp = *this;
        stamp.m_checksum = checksum;
        stamp.m_hasChecksum = true;
        return stamp;
    }
    // The checksum the stamp keeps (XXH3, 64 bits).
    static uint64_t checksumOf(const QByteArray& bytes);

    bool isValid() const { return m_size >= 0; }
    // Whether both stamps have checksums and stand for the same bytes, whatever their times.
    bool sameContents(const FileStamp& other) const
    {
        return isValid() && m_hasChecksum && other.m_hasChecksum && m_size == other.m_size &&
               m_checksum == other.m_checksum;
    }
    // A line of text that keeps the stamp, checksum included, for a later run of the program
    // (empty for an invalid stamp); fromText reads it back, an invalid stamp from anything
    // else.
    QString toText() const;
    static FileStamp fromText(const QString& text);
    // True when the file at path is not what this stamp recorded. False when it is gone
    // (writing it loses nothing) and for an invalid stamp (nothing to compare with).
    bool changedAt(const QString& path) const;

private:
    qint64 m_size = -1;
    qint64 m_modifiedSeconds = 0;
    qint64 m_modifiedNanoseconds = 0;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    uint64_t m_checksum = 0;
    bool m_hasChecksum = false;
};
