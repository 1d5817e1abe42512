#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Turns wide text into single-byte code page 1252, the form of the dBASE text fields and
// of the command lines handed to other programs. Characters that the code page holds only
// in 0x80-0x9F (dashes, typographic quotes, the euro sign) get plain substitutes, so the
// result stays readable in single-byte programs.
class Calculate2 {
public:
    // Longer texts are not converted.
    static constexpr int MaxTextLength = 9900;

    virtual ~Calculate2();

    // Writes the converted text, ended by a NUL byte, into dest and returns its length
    // without the NUL. A text that does not fit is cut at destSize - 1 bytes. A text longer
    // than MaxTextLength gives an empty result and 0. Nothing is written when destSize is 0.
    uint16_t ToSingleByte(const QString& text, char* dest, size_t destSize) const;

    // The substitute of one character of code 256 or more; lower codes come back unchanged.
    uint8_t MapCharToSingleByte(uint32_t code) const;
};
