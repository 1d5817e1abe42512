#pragma once

#include "platform/model/FileChecksum.h"

#include <QIODevice>

#include <optional>

class QFile;

// Reads an open file for a reader that may go back and forth in it, and takes the checksum
// of its bytes along: each byte counts the first time a read passes it in order. The
// checksum of the whole file so costs no second reading of it.
class ChecksummingReader : public QIODevice {
public:
    // file: open for reading, at its start; it must outlive the reader.
    explicit ChecksummingReader(QFile& file);
    ~ChecksummingReader() override;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

    // The checksum of the file's bytes when the reads passed all of them; nothing when the
    // reader stopped short of the end (a file refused by its size is not read on for it).
    std::optional<uint64_t> finish() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QFile& m_file;
    const qint64 m_size;  // when the reader was made: the reads are bounded by it
    FileChecksum m_checksum;
    qint64 m_position = 0;  // of the file, behind the last byte read
    qint64 m_taken = 0;  // bytes from the start that are in the checksum
    bool m_seekPending = false;  // the file is not yet at m_position
};
