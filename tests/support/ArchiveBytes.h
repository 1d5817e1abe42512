#pragma once

// Bytes of the archive encoding for the tests and the fuzz targets: spelled out by hand, so
// that a fixture does not depend on the code it tests, and stored or loaded through a real
// archive on a device, as a file would be. Needs no test framework.

#include "platform/model/Archive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Little-endian numbers, strings with their length prefixes and arrays with their counts,
// appended one after the other. Wide strings shorter than 255 units, counts below 0xFFFF.
class ArchiveBytes {
public:
    ArchiveBytes& raw(const QByteArray& bytes);
    ArchiveBytes& ascii(const char* text);
    ArchiveBytes& u8(uint8_t v);
    ArchiveBytes& u16(uint16_t v);
    ArchiveBytes& u32(uint32_t v);
    // FF FE FF, the 8-bit length, the UTF-16 units.
    ArchiveBytes& wide(const QString& s);
    // Single-byte (code page 1252) as the 1.x versions wrote them: the 8-bit length, or FF
    // and a 16-bit length.
    ArchiveBytes& narrow(const QByteArray& s);
    // A 16-bit count and the strings, wide or single-byte.
    ArchiveBytes& strings(const QStringList& list);
    ArchiveBytes& narrowStrings(const std::vector<QByteArray>& list);
    // A 16-bit count and the words.
    ArchiveBytes& words(const std::vector<uint16_t>& list);
    // A 16-bit count and the bytes.
    ArchiveBytes& bytes(const QByteArray& b);

    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

// What write stores through an archive on a device.
QByteArray storedBytes(const std::function<void(Archive&)>& write);

// Runs read over the bytes through a loading archive on a device and returns how many bytes
// it took: where the device stands once the archive has given back what it read ahead.
// An ArchiveException of the read passes through.
qint64 loadBytes(const QByteArray& bytes, const std::function<void(Archive&)>& read);

// Anything with Serialize(Archive&): a document, a field store.
template <class T>
concept Serializable = requires(T& object, Archive& ar)
{
    object.Serialize(ar);
};

// The same for a serializable object.
template <Serializable T>
QByteArray storedBytes(T& object)
{
    return storedBytes([&](Archive& ar) { object.Serialize(ar); });
}

template <Serializable T>
qint64 loadBytes(T& object, const QByteArray& bytes)
{
    return loadBytes(bytes, [&](Archive& ar) { object.Serialize(ar); });
}

// Whether the object reads the bytes; false when it refuses them with an ArchiveException.
template <Serializable T>
bool loadsFrom(T& object, const QByteArray& bytes)
{
    try {
        loadBytes(object, bytes);
    } catch (const ArchiveException&) {
        return false;
    }
    return true;
}
