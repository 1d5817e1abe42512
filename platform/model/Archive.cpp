#include "platform/model/Archive.h"

#include "platform/model/Cp1252.h"

#include <QIODevice>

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

// The length prefix that follows the wide marker: one byte below 0xFF, a word below
// 0xFFFE, else 0xFFFF and a double word (0xFFFE as a word would read as the marker).
void putWideLength(QByteArray& out, uint32_t length)
{
    if (length < kBytePlaceholder) {
        out.append(static_cast<char>(length));
    } else if (length < kWideMarker) {
        out.append(static_cast<char>(kBytePlaceholder));
        putUInt16(out, static_cast<uint16_t>(length));
    } else {
        out.append(static_cast<char>(kBytePlaceholder));
        putUInt16(out, kWordPlaceholder);
        putUInt32(out, length);
    }
}

}  // namespace

Archive::Archive(QIODevice* device, Mode mode) : m_device(device), m_mode(mode) {}

qint64 Archive::bytesLeft() const
{
    if (!m_device)
        return 0;
    if (m_device->isSequential())
        return m_device->bytesAvailable();
    // The size of a file being read does not change; asking the device each time would
    // cost a system call per read.
    if (m_loadSize < 0)
        m_loadSize = m_device->size();
    const qint64 left = m_loadSize - m_device->pos();
    return left > 0 ? left : 0;
}

void Archive::require(qint64 n) const
{
    if (n < 0)
        throw ArchiveException(ArchiveException::BadFormat, "Negative Datenlänge");
    if (n > bytesLeft())
        throw ArchiveException(ArchiveException::EndOfFile, "Unerwartetes Ende der Daten");
}

// --- raw bytes ---------------------------------------------------------------------

void Archive::writeBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (!m_device || m_device->write(bytes) != bytes.size())
        throw ArchiveException(ArchiveException::WriteFailed, "Schreiben fehlgeschlagen");
}

QByteArray Archive::readBytes(qint64 n)
{
    require(n);
    if (n == 0)
        return QByteArray();
    QByteArray bytes = m_device->read(n);
    if (bytes.size() != n)
        throw ArchiveException(ArchiveException::EndOfFile, "Unerwartetes Ende der Daten");
    return bytes;
}

qint64 Archive::readUpTo(char* buffer, qint64 max)
{
    if (!m_device || max <= 0)
        return 0;
    const qint64 got = m_device->read(buffer, max);
    return got > 0 ? got : 0;
}

// --- integers ----------------------------------------------------------------------

void Archive::writeUInt8(uint8_t v)
{
    writeBytes(QByteArray(1, static_cast<char>(v)));
}

void Archive::writeUInt16(uint16_t v)
{
    QByteArray out;
    putUInt16(out, v);
    writeBytes(out);
}

void Archive::writeUInt32(uint32_t v)
{
    QByteArray out;
    putUInt32(out, v);
    writeBytes(out);
}

uint8_t Archive::readUInt8()
{
    char c = 0;
    require(1);
    if (m_device->read(&c, 1) != 1)
        throw ArchiveException(ArchiveException::EndOfFile, "Unerwartetes Ende der Daten");
    return static_cast<uint8_t>(c);
}

uint16_t Archive::readUInt16()
{
    char buf[2];
    require(2);
    if (m_device->read(buf, 2) != 2)
        throw ArchiveException(ArchiveException::EndOfFile, "Unerwartetes Ende der Daten");
    return getUInt16(buf);
}

uint32_t Archive::readUInt32()
{
    char buf[4];
    require(4);
    if (m_device->read(buf, 4) != 4)
        throw ArchiveException(ArchiveException::EndOfFile, "Unerwartetes Ende der Daten");
    return getUInt32(buf);
}

// --- counts ------------------------------------------------------------------------

void Archive::writeCount(uint32_t n)
{
    QByteArray out;
    if (n < kWordPlaceholder) {
        putUInt16(out, static_cast<uint16_t>(n));
    } else {
        putUInt16(out, kWordPlaceholder);
        putUInt32(out, n);
    }
    writeBytes(out);
}

uint32_t Archive::readCount()
{
    const uint16_t word = readUInt16();
    if (word != kWordPlaceholder)
        return word;
    return readUInt32();
}

// --- strings -----------------------------------------------------------------------

void Archive::writeString(const QString& s)
{
    if (static_cast<quint64>(s.size()) > std::numeric_limits<uint32_t>::max())
        throw ArchiveException(ArchiveException::WriteFailed, "Text zu lang zum Speichern");
    const auto length = static_cast<uint32_t>(s.size());
    QByteArray out;
    out.reserve(9 + 2 * s.size());
    out.append(static_cast<char>(kBytePlaceholder));
    putUInt16(out, kWideMarker);
    putWideLength(out, length);
    // The units are filled in place: appending two bytes at a time made saving slow.
    const qsizetype start = out.size();
    out.resize(start + 2 * s.size());
    char* p = out.data() + start;
    for (QChar c : s) {
        const char16_t unit = c.unicode();
        *p++ = static_cast<char>(unit & 0xFF);
        *p++ = static_cast<char>(unit >> 8);
    }
    writeBytes(out);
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
    bool wide = false;
    const uint32_t length = readStringLength(wide);
    if (!wide)
        return Cp1252::decode(readBytes(length));
    const QByteArray bytes = readBytes(2 * static_cast<qint64>(length));
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* units = text.data();
    for (uint32_t i = 0; i < length; ++i)
        units[i] = QChar(getUInt16(bytes.constData() + 2 * static_cast<qsizetype>(i)));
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
    list.reserve(static_cast<qsizetype>(count));
    for (uint32_t i = 0; i < count; ++i)
        list.append(readString());
    return list;
}

void Archive::writeWordArray(const QVector<uint16_t>& words)
{
    writeCount(static_cast<uint32_t>(words.size()));
    QByteArray out;
    out.reserve(2 * words.size());
    for (uint16_t w : words)
        putUInt16(out, w);
    writeBytes(out);
}

QVector<uint16_t> Archive::readWordArray()
{
    const uint32_t count = readCount();
    const QByteArray bytes = readBytes(2 * static_cast<qint64>(count));
    QVector<uint16_t> words(static_cast<qsizetype>(count));
    for (uint32_t i = 0; i < count; ++i)
        words[i] = getUInt16(bytes.constData() + 2 * static_cast<qsizetype>(i));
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
