#include "platform/model/Calculate2.h"

#include "platform/model/Cp1252.h"

Calculate2::~Calculate2() = default;

uint16_t Calculate2::ToSingleByte(const QString& text, char* dest, size_t destSize) const
{
    if (destSize == 0)
        return 0;
    if (text.size() > MaxTextLength) {
        dest[0] = '\0';
        return 0;
    }
    // Through the code page and back: characters it lacks become "?", and its bytes
    // 0x80-0x9F come back as the characters that MapCharToSingleByte replaces.
    const QByteArray bytes = Cp1252::encode(text);
    size_t length = 0;
    for (const char byte : bytes) {
        if (byte == '\0' || length + 1 >= destSize)
            break;
        const char16_t c = Cp1252::toUnicode(uint8_t(byte));
        dest[length++] = char(c < 256 ? uint8_t(c) : MapCharToSingleByte(c));
    }
    dest[length] = '\0';
    return uint16_t(length);
}

uint8_t Calculate2::MapCharToSingleByte(uint32_t code) const
{
    if (code < 256)
        return uint8_t(code);
    if (code >= 0x2012 && code <= 0x2015)  // figure dash ... horizontal bar
        return '-';
    if (code >= 0x2018 && code <= 0x201B)  // single quotation marks
        return '\'';
    if ((code >= 0x201C && code <= 0x201F) || code == 0x2033 || code == 0x2034)  // double quotes, primes
        return '"';
    if (code == 0x20AC)  // euro sign
        return 'E';
    return 0xA5;
}
