/*
 * Builds dBASE III tables of character fields entirely in memory, then writes them out in one go.
 * `record` lays one record out as a flag byte followed by fixed-width blank-padded fields. `write`
 * builds the header and one 32-byte descriptor per field, appends every record from `texts`, then
 * adds the end marker.
 */
#include "bench/baseline/BenchTable.h"

#include "platform/model/Cp1252.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace {

// Stores the low byte first: 0x0121 becomes 21 01.
void put16(QByteArray& bytes, int at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

}  // namespace

// clang-format off
const std::vector<BenchTable::Field> BenchTable::GoodsFields = {
    {"WBESCH1", 254}, {"WNR1", 8}, {"WNR2", 2}, {"WNR3", 4}, {"WNR4", 4}, {"WNR5", 1}, {"LAND1", 3}, {"LAND2", 3}};
const std::vector<BenchTable::Field> BenchTable::AddressFields = {
    {"ADRESS1", 80}, {"ADRESS2", 80}, {"ADRESS3", 80}, {"ADRESS4", 80}, {"ZOLLNR", 25}};
// clang-format on

int BenchTable::recordLength(const std::vector<Field>& fields)
{
    // The extra byte is the deletion flag, so AddressFields gives 4·80+25+1 = 346.
    int length = 1;
    for (const Field& f : fields)
        length += f.width;
    return length;
}

QByteArray BenchTable::record(const std::vector<Field>& fields, const QStringList& values)
{
    QByteArray bytes(recordLength(fields), ' ');
    int at = 1;
    for (size_t k = 0; k < fields.size(); ++k) {
        // A missing value gives an empty text, leaving that field blank; longer texts are cut to
        // the field width.
        const QByteArray value = Cp1252::encode(values.value(int(k))).left(fields[k].width);
        std::memcpy(bytes.data() + at, value.constData(), size_t(value.size()));
        at += fields[k].width;
    }
    return bytes;
}

void BenchTable::write(const QString& path, const std::vector<Field>& fields, int records,
                       const std::function<QStringList(int)>& texts)
{
    const int length = recordLength(fields);
    // 32 bytes of header, 32 per field, and one terminator byte: eight goods fields give 289.
    const int headerLength = 32 * int(fields.size()) + 33;
    QByteArray bytes(headerLength, '\0');
    bytes[0] = 3;
    bytes[1] = char(126);
    bytes[2] = 12;
    bytes[3] = 16;
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((uint32_t(records) >> (8 * i)) & 0xFF);
    put16(bytes, 8, headerLength);
    put16(bytes, 10, length);
    for (size_t k = 0; k < fields.size(); ++k) {
        const int at = 32 + 32 * int(k);
        std::memcpy(bytes.data() + at, fields[k].name, std::strlen(fields[k].name));
        // Each descriptor has its name at offset 0, the type at 11 and the width at 16.
        bytes[at + 11] = 'C';
        bytes[at + 16] = char(fields[k].width);
    }
    bytes[headerLength - 1] = 0x0D;
    bytes.reserve(headerLength + qsizetype(records) * length + 1);
    for (int r = 0; r < records; ++r)
        bytes += record(fields, texts(r));
    // 0x1A marks the end of the file after the last record.
    bytes += char(0x1A);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}
