#pragma once

// Hand-made dBASE III files, byte by byte, for the tests of the table and its owners.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

namespace DbfBytes {

struct Field {
    QByteArray name;
    char type = 'C';
    uint8_t length = 0;
};

struct Layout {
    uint8_t version = 0x03;
    uint8_t year = 124;  // 2024
    uint8_t month = 5;
    uint8_t day = 17;
    // Written as the header count; records are what follows the header.
    uint32_t count = 0;
    std::vector<Field> fields;
    // Bytes after the 0x0D terminator that the header length counts (as some writers pad).
    int padding = 0;
    // Zero: 1 + the field widths.
    uint16_t recordLength = 0;
    // Zero: 32 * fields + 33 + padding.
    uint16_t headerLength = 0;
    // Header bytes 12-31, which a writer may fill (byte 29: the language driver).
    uint8_t languageDriver = 0;
};

inline void put16(QByteArray& b, int at, uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

inline uint16_t get16(const QByteArray& b, int at)
{
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

inline uint32_t get32(const QByteArray& b, int at)
{
    return uint32_t(get16(b, at)) | (uint32_t(get16(b, at + 2)) << 16);
}

inline uint16_t recordLengthOf(const Layout& layout)
{
    if (layout.recordLength)
        return layout.recordLength;
    int length = 1;
    for (const Field& f : layout.fields)
        length += f.length;
    return uint16_t(length);
}

// The header, descriptors, terminator and padding.
inline QByteArray header(const Layout& layout)
{
    QByteArray b(32, '\0');
    b[0] = char(layout.version);
    b[1] = char(layout.year);
    b[2] = char(layout.month);
    b[3] = char(layout.day);
    put16(b, 4, uint16_t(layout.count & 0xFFFF));
    put16(b, 6, uint16_t(layout.count >> 16));
    const uint16_t headerLength =
        layout.headerLength ? layout.headerLength : uint16_t(32 * layout.fields.size() + 33 + layout.padding);
    put16(b, 8, headerLength);
    put16(b, 10, recordLengthOf(layout));
    b[29] = char(layout.languageDriver);
    for (const Field& f : layout.fields) {
        QByteArray d(32, '\0');
        d.replace(0, int(f.name.size()), f.name);
        d[11] = f.type;
        d[16] = char(f.length);
        b += d;
    }
    b += char(0x0D);
    b += QByteArray(layout.padding, '\0');
    return b;
}

// One record: the delete mark and each value in cp1252 bytes, padded with blanks.
inline QByteArray record(const Layout& layout, const std::vector<QByteArray>& values, char mark = ' ')
{
    QByteArray r(1, mark);
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        QByteArray v = i < values.size() ? values[i] : QByteArray();
        r += v.leftJustified(layout.fields[i].length, ' ', true);
    }
    return r.leftJustified(recordLengthOf(layout), ' ');
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole table: header, the records, and the end mark.
// A header count of 0 in the layout becomes the number of records.
inline QByteArray table(const Layout& layout, const std::vector<std::vector<QByteArray>>& records)
{
    Layout counted = layout;
    if (counted.count == 0)
        counted.count = uint32_t(records.size());
    QByteArray b = header(counted);
    for (const auto& values : records)
        b += record(layout, values);
    b += char(0x1A);
    return b;
}

}  // namespace DbfBytes
