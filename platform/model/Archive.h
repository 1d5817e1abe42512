#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <stdexcept>

class QIODevice;

// Raised for every read past the announced data and every failed write. A damaged file
// is reported through it; nothing is allocated for a count that the bytes left cannot hold.
class ArchiveException : public std::runtime_error {
public:
    enum Cause { EndOfFile, BadFormat, WriteFailed };
    ArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

// The binary archive encoding of the Windows class library, byte-exact and little-endian:
// integers, counts, single-byte and wide strings with their length prefixes, and
// string/word/byte/double-word arrays. The device must be random access (QFile, QBuffer,
// QSaveFile) so that every read can be bounded by the bytes left.
class Archive {
public:
    enum Mode { Load, Store };

    Archive(QIODevice* device, Mode mode);

    bool IsLoading() const { return m_mode == Load; }
    bool IsStoring() const { return m_mode == Store; }

    // Bytes between the read position and the end of the device (loading only).
    qint64 bytesLeft() const;

    // Raw bytes. readBytes raises EndOfFile when fewer than n are left;
    // readUpTo reads what there is, at most max, and returns the count.
    void writeBytes(const QByteArray& bytes);
    QByteArray readBytes(qint64 n);
    qint64 readUpTo(char* buffer, qint64 max);

    void writeUInt8(uint8_t v);
    void writeUInt16(uint16_t v);
    void writeUInt32(uint32_t v);
    void writeInt32(int32_t v) { writeUInt32(static_cast<uint32_t>(v)); }
    uint8_t readUInt8();
    uint16_t readUInt16();
    uint32_t readUInt32();
    int32_t readInt32() { return static_cast<int32_t>(readUInt32()); }

    // Count: below 0xFFFF a 16-bit value, else 0xFFFF and a 32-bit value.
    void writeCount(uint32_t n);
    uint32_t readCount();

    // Strings are written wide (FF FE FF, length, UTF-16 units). Reading also accepts
    // single-byte strings, decoded as code page 1252.
    void writeString(const QString& s);
    QString readString();

    void writeStringArray(const QStringList& list);
    QStringList readStringArray();
    void writeWordArray(const QVector<uint16_t>& words);
    QVector<uint16_t> readWordArray();
    void writeByteArray(const QByteArray& bytes);
    QByteArray readByteArray();
    void writeDWordArray(const QVector<uint32_t>& dwords);
    QVector<uint32_t> readDWordArray();

private:
    // Raises EndOfFile unless n bytes are left.
    void require(qint64 n) const;
    uint32_t readStringLength(bool& wide);

    QIODevice* m_device;
    Mode m_mode;
    mutable qint64 m_loadSize = -1;  // size of the device being read, once asked
};
