/*
 * Builds this program's version block at compile time from the build's version macros and reads
 * such blocks from bytes or files. decode accepts a block only when the signature, layout, stated
 * size and FNV-1a checksum all hold, then reads the four numbers and the NUL-trimmed text. find
 * tries each place the signature occurs. readFile maps the file where it can, and own decodes the
 * embedded block.
 */
#include "platform/model/VersionBlock.h"

#include "platform/model/Cp1252.h"
#include "platform/model/RegularFile.h"

#include <QFile>

#ifndef KWB_VERSION_MAJOR
#error "the build passes the program version (KWB_VERSION_MAJOR ... KWB_VERSION_TWEAK)"
#endif

namespace {

// 64 bytes leave 32 for text after the 28-byte header and the 4-byte checksum. make requires at
// least 24.
constexpr std::size_t kEmbeddedSize = 64;

uint16_t read16(QByteArrayView bytes, qsizetype at)
{
    // Little-endian: the bytes 0x01 0x02 read as 0x0201.
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

uint32_t read32(QByteArrayView bytes, qsizetype at)
{
    return uint32_t(read16(bytes, at)) | (uint32_t(read16(bytes, at + 2)) << 16);
}

}  // namespace

// Every program links this block (see kwb_embed_version in platform/CMakeLists.txt); "used"
// keeps it even though the program itself never reads it.
extern "C" __attribute__((used)) const std::array<uint8_t, kEmbeddedSize> kwb_version_block =
    VersionBlock::make<kEmbeddedSize>(KWB_VERSION_MAJOR, KWB_VERSION_MINOR, KWB_VERSION_PATCH, KWB_VERSION_TWEAK);

QByteArray VersionBlock::signature()
{
    QByteArray bytes(qsizetype(SignatureSize), '\0');
    for (std::size_t i = 0; i < SignatureSize; ++i)
        bytes[qsizetype(i)] = char(uint8_t(~InvertedSignature[i]));
    return bytes;
}

std::optional<VersionBlock::Version> VersionBlock::decode(QByteArrayView bytes)
{
    if (bytes.size() < qsizetype(MinimumSize) || !bytes.startsWith(signature()))
        return std::nullopt;
    // The size stated at offset 18 bounds the text and places the checksum at size - 4.
    const qsizetype size = read16(bytes, 18);
    // Later layouts keep these fields and only add behind the text.
    if (read16(bytes, 16) < Layout || size < qsizetype(MinimumSize) || size > bytes.size())
        return std::nullopt;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (fnv1a(data, std::size_t(size) - 4) != read32(bytes, size - 4))
        return std::nullopt;
    Version version;
    version.major = read16(bytes, 20);
    version.minor = read16(bytes, 22);
    version.build = read16(bytes, 24);
    version.revision = read16(bytes, 26);
    // The text lies between header and checksum, size - 32 bytes. For a 64-byte block that is 32
    // bytes starting at offset 28.
    QByteArrayView text = bytes.sliced(qsizetype(HeaderSize), size - qsizetype(MinimumSize));
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text = text.first(end);
    version.fileVersion = Cp1252::decode(text.toByteArray());
    return version;
}

std::optional<VersionBlock::Version> VersionBlock::find(QByteArrayView bytes)
{
    const QByteArray sig = signature();
    // The reader's own code may hold the signature's bytes too; only an intact block counts.
    for (qsizetype at = bytes.indexOf(sig); at >= 0; at = bytes.indexOf(sig, at + 1)) {
        if (std::optional<Version> version = decode(bytes.sliced(at)))
            return version;
    }
    return std::nullopt;
}

std::optional<VersionBlock::Version> VersionBlock::readFile(const QString& path)
{
    QFile file;
    if (!RegularFile::OpenForReading(file, path) || file.size() <= 0)
        return std::nullopt;
    // Program files are large; mapping them spares a copy.
    if (const uchar* mapped = file.map(0, file.size())) {
        std::optional<Version> version = find(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()));
        file.unmap(const_cast<uchar*>(mapped));
        return version;
    }
    return find(file.readAll());
}

QByteArrayView VersionBlock::embedded()
{
    return QByteArrayView(reinterpret_cast<const char*>(kwb_version_block.data()), qsizetype(kwb_version_block.size()));
}

VersionBlock::Version VersionBlock::own()
{
    // An embedded block that fails to decode yields zeros and empty text.
    return decode(embedded()).value_or(Version{});
}
