/*
 * Wraps an XXH3 streaming state: the constructor allocates and resets it, add feeds pieces, and
 * value reads the digest without ending the stream, so more pieces may follow.
 */
#include "platform/model/FileChecksum.h"

#include <xxhash.h>

#include <new>

FileChecksum::FileChecksum() : m_state(XXH3_createState())
{
    if (!m_state)
        throw std::bad_alloc();
    XXH3_64bits_reset(m_state);
}

FileChecksum::~FileChecksum()
{
    XXH3_freeState(m_state);
}

void FileChecksum::add(const char* bytes, qint64 size)
{
    if (size > 0)
        XXH3_64bits_update(m_state, bytes, size_t(size));
}

uint64_t FileChecksum::value() const
{
    return XXH3_64bits_digest(m_state);
}
