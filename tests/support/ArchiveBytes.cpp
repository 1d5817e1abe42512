/*
 * Builds expected archive bytes by hand with chained little-endian writers. Two helpers run a
 * callback against an Archive on an in-memory buffer, one to store and one to load.
 */
#include "tests/support/ArchiveBytes.h"

#include <QBuffer>

ArchiveBytes& ArchiveBytes::raw(const QByteArray& bytes)
{
    m_data += bytes;
    return *this;
}

ArchiveBytes& ArchiveBytes::ascii(const char* text)
{
    return raw(QByteArray(text));
}

ArchiveBytes& ArchiveBytes::u8(uint8_t v)
{
    m_data += char(v);
    return *this;
}

ArchiveBytes& ArchiveBytes::u16(uint16_t v)
{
    // Low byte first: 0x1234 becomes 34 12; u32 applies the same order to its two halves.
    return u8(uint8_t(v & 0xFF)).u8(uint8_t(v >> 8));
}

ArchiveBytes& ArchiveBytes::u32(uint32_t v)
{
    return u16(uint16_t(v & 0xFFFF)).u16(uint16_t(v >> 16));
}

ArchiveBytes& ArchiveBytes::wide(const QString& s)
{
    // A wide string is the marker FF, then FFFE written as FE FF, then a one-byte count of UTF-16
    // units and the units themselves.
    u8(0xFF).u16(0xFFFE).u8(uint8_t(s.size()));
    for (QChar c : s)
        u16(c.unicode());
    return *this;
}

ArchiveBytes& ArchiveBytes::narrow(const QByteArray& s)
{
    // Lengths below 255 take one byte; 255 and above are written as FF and then a 16-bit length,
    // so 300 becomes FF 2C 01.
    if (s.size() < 0xFF)
        u8(uint8_t(s.size()));
    else
        u8(0xFF).u16(uint16_t(s.size()));
    return raw(s);
}

ArchiveBytes& ArchiveBytes::strings(const QStringList& list)
{
    u16(uint16_t(list.size()));
    for (const QString& s : list)
        wide(s);
    return *this;
}

ArchiveBytes& ArchiveBytes::narrowStrings(const std::vector<QByteArray>& list)
{
    u16(uint16_t(list.size()));
    for (const QByteArray& s : list)
        narrow(s);
    return *this;
}

ArchiveBytes& ArchiveBytes::words(const std::vector<uint16_t>& list)
{
    u16(uint16_t(list.size()));
    for (uint16_t w : list)
        u16(w);
    return *this;
}

ArchiveBytes& ArchiveBytes::bytes(const QByteArray& b)
{
    u16(uint16_t(b.size()));
    return raw(b);
}

QByteArray storedBytes(const std::function<void(Archive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        Archive ar(&buffer, Archive::Store);
        // The Archive lives only in this block, so anything it does when destroyed is already in
        // bytes before they are returned.
        write(ar);
    }
    return bytes;
}

qint64 loadBytes(const QByteArray& bytes, const std::function<void(Archive&)>& read)
{
    // QBuffer needs a non-const array, hence the copy. The returned position tells how many bytes
    // the callback consumed.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    {
        Archive ar(&buffer, Archive::Load);
        read(ar);
    }
    return buffer.pos();
}
