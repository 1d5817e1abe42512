#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The version of our programs, carried inside each program file as a small block that the
// installation helper finds by its signature (our stand-in for a version resource).
//
// Layout, little-endian:
//   0  16 bytes  signature
//  16  u16       layout (1)
//  18  u16       size of the whole block in bytes (at least MinimumSize)
//  20  u16 × 4   major, minor, build, revision
//  28  ...       file version text in code page 1252, NUL-padded, up to the checksum
//  size-4 u32    FNV-1a over all bytes before it
// A reader takes a block at the size it states, so a longer text needs no new layout.
namespace VersionBlock {

constexpr std::size_t SignatureSize = 16;
constexpr std::size_t HeaderSize = 28;
constexpr std::size_t MinimumSize = HeaderSize + 4;
constexpr uint16_t Layout = 1;

struct Version {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t build = 0;
    uint16_t revision = 0;
    QString fileVersion;  // "3.11.8.0"

    bool operator==(const Version&) const = default;
};

// The signature's bytes are kept inverted here, so only real blocks carry it plainly.
inline constexpr std::array<uint8_t, SignatureSize> InvertedSignature = {
    uint8_t(~'K'), uint8_t(~'W'), uint8_t(~'B'), uint8_t(~'-'), uint8_t(~'V'), uint8_t(~'e'),
    uint8_t(~'r'), uint8_t(~'s'), uint8_t(~'i'), uint8_t(~'o'), uint8_t(~'n'), uint8_t(~'B'),
    uint8_t(~'l'), uint8_t(~'o'), uint8_t(~'c'), uint8_t(~'k')};

constexpr uint32_t fnv1a(const uint8_t* bytes, std::size_t count)
{
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

// A block of Size bytes for the given numbers, its text "major.minor.build.revision".
template <std::size_t Size>
constexpr std::array<uint8_t, Size> make(uint16_t major, uint16_t minor, uint16_t build, uint16_t revision)
{
    static_assert(Size >= MinimumSize + 24 && Size <= 0xFFFF, "room for the version text");
    std::array<uint8_t, Size> block{};
    for (std::size_t i = 0; i < SignatureSize; ++i)
        block[i] = uint8_t(~InvertedSignature[i]);
    auto put16 = [&block](std::size_t at, uint16_t v) {
        block[at] = uint8_t(v & 0xFF);
        block[at + 1] = uint8_t(v >> 8);
    };
    put16(16, Layout);
    put16(18, uint16_t(Size));
    const uint16_t numbers[4] = {major, minor, build, revision};
    std::size_t at = HeaderSize;
    for (int n = 0; n < 4; ++n) {
        put16(20 + 2 * std::size_t(n), numbers[n]);
        if (n > 0)
            block[at++] = '.';
        char digits[5] = {};
        int count = 0;
        uint16_t v = numbers[n];
        do {
            digits[count++] = char('0' + v % 10);
            v = uint16_t(v / 10);
        } while (v != 0);
        while (count > 0)
            block[at++] = uint8_t(digits[--count]);
    }
    const uint32_t sum = fnv1a(block.data(), Size - 4);
    for (int i = 0; i < 4; ++i)
        block[Size - 4 + std::size_t(i)] = uint8_t(sum >> (8 * i));
    return block;
}

// The signature in plain bytes.
QByteArray signature();

// The block at the start of bytes, or nothing when it is not a whole, intact block.
std::optional<Version> decode(QByteArrayView bytes);

// The first intact block in bytes.
std::optional<Version> find(QByteArrayView bytes);

// The version block of a file; nothing when the file cannot be read or carries none.
std::optional<Version> readFile(const QString& path);

// The block compiled into this program, from the build's one version number.
QByteArrayView embedded();
Version own();

}  // namespace VersionBlock
