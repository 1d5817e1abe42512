/*
 * Converts between code page 1252 bytes and UTF-16 through one 32-entry table for bytes 0x80-0x9F,
 * while every other byte equals its own code point. Decoding maps each byte through toUnicode;
 * encoding maps each code unit through fromUnicode.
 */
#include "platform/model/Cp1252.h"

#include <array>

namespace Cp1252 {

namespace {

// Bytes 0x80-0x9F; every other byte is the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

}  // namespace

char16_t toUnicode(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<uint8_t> fromUnicode(char16_t c)
{
    // Codes 0x80-0x9F skip this shortcut. Only those the table holds come back, at their own byte;
    // the rest give nothing.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<uint8_t>(c);
    // A linear search where the index gives the byte: index 3 gives 0x83.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

QString decode(const QByteArray& bytes)
{
    // Each byte is exactly one character, so the text is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(toUnicode(static_cast<uint8_t>(bytes[i])));
    return text;
}

QByteArray encode(QStringView text, char replacement)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A lone surrogate is not paired here. It falls to fromUnicode, which has no byte for it,
        // so it also gives one replacement.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes.append(replacement);
            ++i;
            continue;
        }
        const std::optional<uint8_t> byte = fromUnicode(c);
        bytes.append(byte ? static_cast<char>(*byte) : replacement);
    }
    return bytes;
}

}  // namespace Cp1252
