#pragma once

#include <QtGlobal>

#include <cstdint>

struct XXH3_state_s;

// A checksum of bytes that come in pieces (XXH3, 64 bits): fast enough to take along while
// a file is read or written, and equal to the checksum of the same bytes in one piece.
class FileChecksum {
public:
    FileChecksum();
    ~FileChecksum();
    FileChecksum(const FileChecksum&) = delete;
    FileChecksum& operator=(const FileChecksum&) = delete;

    void add(const char* bytes, qint64 size);
    uint64_t value() const;

private:
    XXH3_state_s* m_state;
};
