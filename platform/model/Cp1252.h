#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Windows code page 1252, both ways, from our own table (Qt 6.4 has no codec for it).
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same number, as Windows does.
namespace Cp1252 {

// The Unicode character of one byte.
char16_t toUnicode(uint8_t byte);

// The byte of one UTF-16 code unit, or nothing when the code page lacks it.
std::optional<uint8_t> fromUnicode(char16_t c);

QString decode(const QByteArray& bytes);

// Characters the code page lacks become the replacement byte (a surrogate pair counts as
// one character and gives one replacement byte).
QByteArray encode(QStringView text, char replacement = '?');

}  // namespace Cp1252
