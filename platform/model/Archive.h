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
//
// Loading reads the device ahead in pieces of a fixed size, so that the many small items of
// a file cost no system call each; while the archive lives it owns the device's read
// position, and when it goes the device is put back just behind the last byte taken, so
// what follows stays unread. Storing writes each item straight to the device, or appends it
// to a byte array (the memory form, for building a whole file before one write).
class Archive {
public:
    enum Mode { Load, Store };

    Archive(QIODevice* device, Mode mode);
    // Stores into the byte array, appending; the array holds exactly what was stored once
    // the archive is gone (until then it may hold room grown ahead).
    explicit Archive(QByteArray* target);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return m_mode == Load; }
    bool IsStoring() const { return m_mode == Store; }

    // Bytes between the read position and the end of the device (loading only).
    qint64 bytesLeft() const;
    // Bytes taken from the device so far (loading only).
    qint64 position() const;
    // Reads on from the given byte of the device, an earlier or a later one, forgetting what
    // was read ahead (loading from a random-access device only: a position that cannot be
    // reached raises EndOfFile).
    void seek(qint64 position);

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
    // The same for a text of at most maxLength characters: a longer one raises BadFormat with
    // the reason tooLong before anything is allocated for it.
    QString readString(uint32_t maxLength, const char* tooLong);

    void writeStringArray(const QStringList& list);
    QStringList readStringArray();
    void writeWordArray(const QVector<uint16_t>& words);
    QVector<uint16_t> readWordArray();
    // The elements of a word array whose count was read (and checked) by the caller.
    QVector<uint16_t> readWords(uint32_t count);
    void writeByteArray(const QByteArray& bytes);
    QByteArray readByteArray();
    void writeDWordArray(const QVector<uint32_t>& dwords);
    QVector<uint32_t> readDWordArray();

private:
    // Raises EndOfFile unless n bytes are left.
    void require(qint64 n) const;
    uint32_t readStringLength(bool& wide);
    // Exactly n bytes into out; raises EndOfFile when fewer are left.
    void readRaw(char* out, qint64 n);
    // At least n (at most the piece size) unread bytes in the read-ahead, or EndOfFile.
    void fill(qint64 n);
    // Bytes of the device behind the read-ahead.
    qint64 deviceLeft() const;
    void put(const char* bytes, qint64 n);

    QIODevice* m_device = nullptr;
    QByteArray* m_target = nullptr;
    Mode m_mode;
    qsizetype m_targetUsed = 0;  // bytes of m_target stored so far
    mutable qint64 m_loadSize = -1;  // size of the device being read, once asked
    // Read-ahead: bytes taken from the device, of which [m_next, m_end) are not yet read.
    QByteArray m_ahead;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
    mutable qint64 m_devicePos = -1;  // the device's position behind the read-ahead, once asked
};
