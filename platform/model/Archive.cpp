#include "platform/model/Archive.h"

#include "platform/model/Cp1252.h"
#include "platform/model/PlatformMessages.h"

#include <QIODevice>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Length prefixes of strings and counts.
constexpr uint8_t kBytePlaceholder = 0xFF;
constexpr uint16_t kWideMarker = 0xFFFE;
constexpr uint16_t kWordPlaceholder = 0xFFFF;

void putUInt16(QByteArray& out, uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void putUInt32(QByteArray& out, uint32_t v)
{
    putUInt16(out, static_cast<uint16_t>(v & 0xFFFF));
    putUInt16(out, static_cast<uint16_t>(v >> 16));
}

uint16_t getUInt16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

uint32_t getUInt32(const char* p)
{
    return static_cast<uint32_t>(getUInt16(p)) | (static_cast<uint32_t>(getUInt16(p + 2)) << 16);
}

// The wide marker and the length prefix that follows it: one byte below 0xFF, a word below
// 0xFFFE, else 0xFFFF and a double word (0xFFFE as a word would read as the marker).
// Returns the bytes written to out, at most kWidePrefixMax.
constexpr qsizetype kWidePrefixMax = 10;
qsizetype putWidePrefix(char* out, uint32_t length)
{
    auto word = [&](qsizetype at, uint16_t v) {
        out[at] = static_cast<char>(v & 0xFF);
        out[at + 1] = static_cast<char>(v >> 8);
    };
    out[0] = static_cast<char>(kBytePlaceholder);
    word(1, kWideMarker);
    if (length < kBytePlaceholder) {
        out[3] = static_cast<char>(length);
        return 4;
    }
    out[3] = static_cast<char>(kBytePlaceholder);
    if (length < kWideMarker) {
        word(4, static_cast<uint16_t>(length));
        return 6;
    }
    word(4, kWordPlaceholder);
    word(6, static_cast<uint16_t>(length & 0xFFFF));
    word(8, static_cast<uint16_t>(length >> 16));
    return 10;
}

}  // namespace

Archive::Archive(QIODevice* device, Mode mode) : m_device(device), m_mode(mode) {}

Archive::Archive(QByteArray* target) : m_target(target), m_mode(Store), m_targetUsed(target->size()) {}

Archive::~Archive()
{
    if (m_target)
        m_target->truncate(m_targetUsed);  // the room grown ahead goes
    // What was read ahead but not taken goes back to the device.
    const qint64 unread = m_end - m_next;
    if (m_device && unread > 0 && !m_device->isSequential())
        m_device->seek(m_devicePos - unread);
}

qint64 Archive::deviceLeft() const
{
    if (!m_device)
        return 0;
    if (m_device->isSequential())
        return m_device->bytesAvailable();
    // The size of a file being read does not change; asking the device each time would
    // cost a system call per read.
    if (m_loadSize < 0)
        m_loadSize = m_device->size();
    if (m_devicePos < 0)
        m_devicePos = m_device->pos();
    const qint64 left = m_loadSize - m_devicePos;
    return left > 0 ? left : 0;
}

qint64 Archive::bytesLeft() const
{
    return (m_end - m_next) + deviceLeft();
}

qint64 Archive::position() const
{
    if (!m_device)
        return 0;
    if (m_devicePos < 0)
        m_devicePos = m_device->pos();
    return m_devicePos - (m_end - m_next);
}

void Archive::seek(qint64 position)
{
    if (!m_device || m_mode != Load || m_device->isSequential())
        throw ArchiveException(ArchiveException::BadFormat, PlatformMessages::dataNotRereadable());
    if (position < 0 || !m_device->seek(position))
        throw ArchiveException(ArchiveException::EndOfFile, PlatformMessages::unexpectedEndOfData());
    m_next = m_end = nullptr;
    m_devicePos = position;
}

void Archive::require(qint64 n) const
{
    if (n < 0)
        throw ArchiveException(ArchiveException::BadFormat, PlatformMessages::negativeDataLength());
    if (n > m_end - m_next && n > bytesLeft())
        throw ArchiveException(ArchiveException::EndOfFile, PlatformMessages::unexpectedEndOfData());
}

namespace {
// Small enough to stay in the processor's cache, large enough that reading a file costs
// few system calls.
constexpr qint64 kPieceSize = 64 * 1024;

[[noreturn]] void endOfData()
{
    throw ArchiveException(ArchiveException::EndOfFile, PlatformMessages::unexpectedEndOfData());
}
}  // namespace

void Archive::fill(qint64 n)
{
    const qint64 unread = m_end - m_next;
    if (unread >= n)
        return;
    if (!m_device || n > kPieceSize)
        endOfData();
    deviceLeft();  // learns the device's position
    if (m_ahead.size() < kPieceSize)
        m_ahead = QByteArray(kPieceSize, Qt::Uninitialized);
    char* base = m_ahead.data();
    if (unread > 0)
        std::memmove(base, m_next, size_t(unread));
    qint64 have = unread;
    while (have < n) {
        const qint64 got = m_device->read(base + have, kPieceSize - have);
        if (got <= 0)
            break;
        have += got;
        m_devicePos += got;
    }
    m_next = base;
    m_end = base + have;
    if (have < n)
        endOfData();
}

void Archive::readRaw(char* out, qint64 n)
{
    require(n);
    if (n == 0)
        return;
    const qint64 unread = m_end - m_next;
    if (n <= unread) {
        std::memcpy(out, m_next, size_t(n));
        m_next += n;
        return;
    }
    if (unread > 0)
        std::memcpy(out, m_next, size_t(unread));
    m_next = m_end;
    out += unread;
    n -= unread;
    if (n < kPieceSize) {
        fill(n);
        std::memcpy(out, m_next, size_t(n));
        m_next += n;
        return;
    }
    // Large items go straight from the device into their place.
    deviceLeft();
    while (n > 0) {
        const qint64 got = m_device->read(out, n);
        if (got <= 0)
            endOfData();
        out += got;
        n -= got;
        m_devicePos += got;
    }
}

void Archive::put(const char* bytes, qint64 n)
{
    if (n <= 0)
        return;
    if (m_target) {
        // Grown ahead by doubling and filled in place: appending piece by piece costs more
        // than the copying itself for the many short texts of a form.
        const qsizetype need = m_targetUsed + n;
        if (need > m_target->size())
            m_target->resize(std::max(need, 2 * m_target->size() + 4096));
        std::memcpy(m_target->data() + m_targetUsed, bytes, size_t(n));
        m_targetUsed = need;
        return;
    }
    if (!m_device || m_device->write(bytes, n) != n)
        throw ArchiveException(ArchiveException::WriteFailed, PlatformMessages::writeFailed());
}

// --- raw bytes ---------------------------------------------------------------------

void Archive::writeBytes(const QByteArray& bytes)
{
    put(bytes.constData(), bytes.size());
}

QByteArray Archive::readBytes(qint64 n)
{
    require(n);
    if (n == 0)
        return QByteArray();
    QByteArray bytes(n, Qt::Uninitialized);
    readRaw(bytes.data(), n);
    return bytes;
}

qint64 Archive::readUpTo(char* buffer, qint64 max)
{
    if (max <= 0)
        return 0;
    const qint64 n = std::min(max, bytesLeft());
    if (n <= 0)
        return 0;
    readRaw(buffer, n);
    return n;
}

// --- integers ----------------------------------------------------------------------

void Archive::writeUInt8(uint8_t v)
{
    const char c = static_cast<char>(v);
    put(&c, 1);
}

void Archive::writeUInt16(uint16_t v)
{
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    put(bytes, 2);
}

void Archive::writeUInt32(uint32_t v)
{
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    put(bytes, 4);
}

uint8_t Archive::readUInt8()
{
    if (m_next == m_end)
        fill(1);
    return static_cast<uint8_t>(*m_next++);
}

uint16_t Archive::readUInt16()
{
    if (m_end - m_next < 2)
        fill(2);
    const uint16_t v = getUInt16(m_next);
    m_next += 2;
    return v;
}

uint32_t Archive::readUInt32()
{
    if (m_end - m_next < 4)
        fill(4);
    const uint32_t v = getUInt32(m_next);
    m_next += 4;
    return v;
}

// --- counts ------------------------------------------------------------------------

void Archive::writeCount(uint32_t n)
{
    if (n < kWordPlaceholder) {
        writeUInt16(static_cast<uint16_t>(n));
    } else {
        writeUInt16(kWordPlaceholder);
        writeUInt32(n);
    }
}

uint32_t Archive::readCount()
{
    const uint16_t word = readUInt16();
    if (word != kWordPlaceholder)
        return word;
    return readUInt32();
}

// --- strings -----------------------------------------------------------------------

namespace {
constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;
}

void Archive::writeString(const QString& s)
{
    if (static_cast<quint64>(s.size()) > std::numeric_limits<uint32_t>::max())
        throw ArchiveException(ArchiveException::WriteFailed, PlatformMessages::textTooLongToStore());
    const auto length = static_cast<uint32_t>(s.size());
    // Prefix and units in one piece for short texts (nearly every box), so a text costs one
    // write; the units of longer ones are written from where they lie.
    constexpr qsizetype kInline = 256;
    char piece[kWidePrefixMax + 2 * kInline];
    const qsizetype head = putWidePrefix(piece, length);
    const auto* units = reinterpret_cast<const char*>(s.utf16());
    const qsizetype unitBytes = 2 * s.size();
    if (kLittleEndianHost && s.size() > kInline) {
        put(piece, head);
        put(units, unitBytes);
        return;
    }
    if (kLittleEndianHost) {
        std::memcpy(piece + head, units, size_t(unitBytes));
        put(piece, head + unitBytes);
        return;
    }
    QByteArray out(piece, head);
    out.reserve(head + unitBytes);
    for (QChar c : s)
        putUInt16(out, c.unicode());
    put(out.constData(), out.size());
}

// A first byte below 0xFF is the length itself; 0xFF and a word give the length, the word
// 0xFFFF announcing a double word. The word 0xFFFE marks a wide string, whose length
// follows in the same form.
uint32_t Archive::readStringLength(bool& wide)
{
    wide = false;
    const uint8_t byte = readUInt8();
    if (byte < kBytePlaceholder)
        return byte;
    uint16_t word = readUInt16();
    if (word == kWideMarker) {
        wide = true;
        const uint8_t wideByte = readUInt8();
        if (wideByte < kBytePlaceholder)
            return wideByte;
        word = readUInt16();
    }
    if (word == kWordPlaceholder)
        return readUInt32();
    return word;
}

QString Archive::readString()
{
    return readString(UINT32_MAX, nullptr);
}

QString Archive::readString(uint32_t maxLength, const char* tooLong)
{
    bool wide = false;
    const uint32_t length = readStringLength(wide);
    // Both checked before anything is allocated for it: a text cut short is an end of the
    // data, one longer than the caller takes is damage.
    const qint64 bytes = (wide ? 2 : 1) * static_cast<qint64>(length);
    require(bytes);
    if (length > maxLength)
        throw ArchiveException(ArchiveException::BadFormat, tooLong);
    if (!wide)
        return Cp1252::decode(readBytes(length));
    if (length == 0)
        return QString();
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    char* units = reinterpret_cast<char*>(text.data());
    readRaw(units, bytes);
    if constexpr (!kLittleEndianHost) {
        for (QChar& c : text)
            c = QChar(getUInt16(reinterpret_cast<const char*>(&c)));
    }
    return text;
}

// --- arrays ------------------------------------------------------------------------

void Archive::writeStringArray(const QStringList& list)
{
    writeCount(static_cast<uint32_t>(list.size()));
    for (const QString& s : list)
        writeString(s);
}

QStringList Archive::readStringArray()
{
    const uint32_t count = readCount();
    // Every string takes at least its one length byte.
    require(count);
    QStringList list;
    // A list costs many times the bytes of its shortest strings: the room grows with the
    // strings really read, not with the count announced.
    constexpr uint32_t kReserveAtMost = 4096;
    list.reserve(static_cast<qsizetype>(std::min(count, kReserveAtMost)));
    for (uint32_t i = 0; i < count; ++i)
        list.append(readString());
    return list;
}

void Archive::writeWordArray(const QVector<uint16_t>& words)
{
    writeCount(static_cast<uint32_t>(words.size()));
    if (kLittleEndianHost) {
        put(reinterpret_cast<const char*>(words.constData()), 2 * words.size());
        return;
    }
    QByteArray out;
    out.reserve(2 * words.size());
    for (uint16_t w : words)
        putUInt16(out, w);
    writeBytes(out);
}

QVector<uint16_t> Archive::readWordArray()
{
    return readWords(readCount());
}

QVector<uint16_t> Archive::readWords(uint32_t count)
{
    const qint64 bytes = 2 * static_cast<qint64>(count);
    require(bytes);
    QVector<uint16_t> words(static_cast<qsizetype>(count));
    readRaw(reinterpret_cast<char*>(words.data()), bytes);
    if constexpr (!kLittleEndianHost) {
        for (uint16_t& w : words)
            w = getUInt16(reinterpret_cast<const char*>(&w));
    }
    return words;
}

void Archive::writeByteArray(const QByteArray& bytes)
{
    writeCount(static_cast<uint32_t>(bytes.size()));
    writeBytes(bytes);
}

QByteArray Archive::readByteArray()
{
    const uint32_t count = readCount();
    return readBytes(count);
}

void Archive::writeDWordArray(const QVector<uint32_t>& dwords)
{
    writeCount(static_cast<uint32_t>(dwords.size()));
    QByteArray out;
    out.reserve(4 * dwords.size());
    for (uint32_t d : dwords)
        putUInt32(out, d);
    writeBytes(out);
}

QVector<uint32_t> Archive::readDWordArray()
{
    const uint32_t count = readCount();
    const QByteArray bytes = readBytes(4 * static_cast<qint64>(count));
    QVector<uint32_t> dwords(static_cast<qsizetype>(count));
    for (uint32_t i = 0; i < count; ++i)
        dwords[i] = getUInt32(bytes.constData() + 4 * static_cast<qsizetype>(i));
    return dwords;
}
