#pragma once

#include "platform/model/RegistryKey.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

// Reads and writes Wine's registry text format ("WINE REGISTRY Version 2"), byte for byte
// as wineserver writes it: keys in case-insensitive order, strings escaped to ASCII, hex
// data wrapped after 76 characters, each key with its seconds and its #time= line.
class RegistryFile {
public:
    // What stands in the file besides the keys.
    struct Header {
        QByteArray relativeTo;  // after ";; All keys relative to "
        QByteArray arch = QByteArrayLiteral("win32");  // the #arch= option
    };

    struct ParseResult {
        std::unique_ptr<RegistryKey> root;  // null when the text cannot be read
        Header header;
        int errorLine = 0;
        QString errorReason;  // German, for the user
    };

    // FILETIME of 1970-01-01, the origin of the seconds on each key line.
    static constexpr int64_t TicksTo1970 = 116444736000000000LL;
    static constexpr int64_t TicksPerSecond = 10000000LL;
    // Keys and values a file may hold. Each costs far more memory than its line, so the
    // count is bounded as well as the file's size; our registry holds a few hundred.
    static constexpr int MaxEntries = 1 << 18;

    // Parses a whole file. A header the text does not name keeps the given one; keys
    // without a time get nowTicks.
    static ParseResult parse(const QByteArray& text, const Header& defaults, int64_t nowTicks);

    static QByteArray serialize(const RegistryKey& root, const Header& header);

    // Wine's string escaping: non-ASCII as \x, control characters as C or octal escapes,
    // a backslash before "\" and the two delimiters; the final NUL of string data is left
    // out (dropTerminator), a name's is kept. Returns the number of characters written.
    static int appendEscaped(QByteArray& out, QStringView text, char delimiterA, char delimiterB,
                             bool dropTerminator = false);
};
