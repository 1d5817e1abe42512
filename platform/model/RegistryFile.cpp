/*
 * Reads and writes Wine's registry text. parse hands the text to Parser, which takes lines from
 * LineCursor and checks the signature line. It then reads key lines, options and values into a
 * RegistryKey tree, with m_chain holding the current key and its parents. The first error records
 * its line and reason and leaves the result's root null. serialize writes the signature, the
 * header and then the tree through appendKey and appendValue, escaping with appendEscaped in the
 * form parseString reads back.
 */
#include "platform/model/RegistryFile.h"

#include <QByteArrayView>

#include "platform/model/PlatformMessages.h"
#include <vector>

namespace {

constexpr char Signature[] = "WINE REGISTRY Version 2";
// Matched only on a comment line before any key; the text after it becomes header.relativeTo, and
// serialize writes it back after the same prefix.
constexpr QByteArrayView RelativePrefix(";; All keys relative to ");
// Wine escapes these control characters with a letter; the others become octal escapes.
constexpr char ControlEscapes[] = ".......abtnvfr.............e....";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

void skipSpaces(const char*& p, const char* end)
{
    while (p < end && isSpace(*p))
        ++p;
}

bool startsWith(const char* p, const char* end, QByteArrayView prefix)
{
    // The length is checked first, so the compared view never reaches past end.
    return end - p >= prefix.size() && QByteArrayView(p, prefix.size()) == prefix;
}

// Wine writes only ASCII, but a file edited by hand may hold UTF-8; a byte that does not
// start a valid UTF-8 sequence is taken as Latin-1, so no text is dropped.
void appendRawCharacter(const char*& p, const char* end, QString& out)
{
    // The lead byte picks a length of 2, 3 or 4 and its payload bits, and each continuation byte
    // adds six more. E.g. C3 A9: C3 masked with 0x1F gives 3, then (3<<6)|0x29 = 0xE9, above the
    // minimum 0x80, so U+00E9 is appended and p moves two bytes.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const qsizetype left = end - p;
    struct Lead {
        unsigned char mask, pattern;
        int length;
        char32_t minimum;
    };
    static constexpr Lead leads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    for (const Lead& lead : leads) {
        if ((u[0] & lead.mask) == lead.pattern) {
            length = lead.length;
            code = u[0] & char32_t(~lead.mask & 0xFF);
            minimum = lead.minimum;
            break;
        }
    }
    // A sequence that would run past end is invalid, so the loop below never reads beyond the
    // line.
    bool valid = length > 0 && left >= length;
    for (int i = 1; valid && i < length; ++i) {
        valid = (u[i] & 0xC0) == 0x80;
        code = (code << 6) | (u[i] & 0x3F);
    }
    // Rejects overlong forms below the lead's minimum, values above U+10FFFF and surrogate code
    // points; C0 80 decodes to 0, below 0x80, and falls back.
    valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid) {
        // The fallback takes only the lead byte and advances one byte, so the bytes after it are
        // examined again on their own.
        out += QChar(char16_t(u[0]));
        ++p;
        return;
    }
    // Code points above U+FFFF take two UTF-16 units in the QString.
    if (code >= 0x10000) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        out += QChar(char16_t(code));
    }
    p += length;
}

void appendEscapeSequence(const char*& p, const char* end, QString& out)
{
    // p points just past the backslash; the escape character is consumed here.
    const char e = *p++;
    switch (e) {
    case 'a': out += QChar(7); return;
    case 'b': out += QChar(8); return;
    case 't': out += QChar(9); return;
    case 'n': out += QChar(10); return;
    case 'v': out += QChar(11); return;
    case 'f': out += QChar(12); return;
    case 'r': out += QChar(13); return;
    case 'e': out += QChar(27); return;
    case 'x': {
        int digits = 0;
        char16_t code = 0;
        // At most four hex digits, one UTF-16 unit: "\x41z" gives 'A' then 'z'. With no digit the
        // x stands for itself.
        for (; digits < 4 && p < end && hexDigit(*p) >= 0; ++digits)
            code = char16_t(code * 16 + hexDigit(*p++));
        out += digits ? QChar(code) : QChar(u'x');
        return;
    }
    default: break;
    }
    if (isOctal(e)) {
        char16_t code = char16_t(e - '0');
        // Up to three octal digits in all: \101 is 65, and the largest value, \777, is 511.
        for (int digits = 1; digits < 3 && p < end && isOctal(*p); ++digits)
            code = char16_t(code * 8 + (*p++ - '0'));
        out += QChar(code);
    } else if (static_cast<unsigned char>(e) >= 0x80) {
        // A backslash before a non-ASCII byte: stepping back lets the UTF-8 decoder see the lead
        // byte.
        --p;
        appendRawCharacter(p, end, out);
    } else {
        out += QLatin1Char(e);  // \\, \", \[, \] and any other character stand for themselves
    }
}

// An escaped string up to endChar, which is consumed. False when the line ends first.
bool parseString(const char*& p, const char* end, char endChar, QString& out)
{
    while (p < end) {
        const char c = *p;
        if (c == endChar) {
            ++p;
            return true;
        }
        if (c == '\\') {
            // A backslash that ends the line leaves nothing to escape, so the string counts as
            // unterminated.
            if (++p == end)
                return false;
            appendEscapeSequence(p, end, out);
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out += QLatin1Char(c);
            ++p;
        } else {
            appendRawCharacter(p, end, out);
        }
    }
    return false;
}

// Each unit is stored low byte first, then a two-byte NUL terminator is added: "AB" becomes 41 00
// 42 00 00 00.
QByteArray utf16Data(const QString& text)
{
    QByteArray data;
    data.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        data += char(c.unicode() & 0xFF);
        data += char(c.unicode() >> 8);
    }
    data += '\0';
    data += '\0';
    return data;
}

QString utf16Units(const QByteArray& data)
{
    // An odd trailing byte is dropped by the division; a terminator stays as a final NUL unit that
    // appendEscaped can leave out.
    QString units(data.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < units.size(); ++i) {
        const auto lo = static_cast<unsigned char>(data[2 * i]);
        const auto hi = static_cast<unsigned char>(data[2 * i + 1]);
        units[i] = QChar(char16_t(lo | (hi << 8)));
    }
    return units;
}

// The lines of the file, each without its line end; an empty file has none.
class LineCursor {
public:
    explicit LineCursor(const QByteArray& text) : m_text(text) {}

    bool next(const char*& begin, const char*& end)
    {
        if (m_pos >= m_text.size())
            return false;
        // A last line without a line feed is still returned; m_pos then passes the size, so the
        // following call returns false. "a\r\nb" gives "a" and "b".
        qsizetype stop = m_text.indexOf('\n', m_pos);
        if (stop < 0)
            stop = m_text.size();
        begin = m_text.constData() + m_pos;
        end = m_text.constData() + stop;
        if (end > begin && end[-1] == '\r')
            --end;
        m_pos = stop + 1;
        ++m_line;
        return true;
    }

    int lineNumber() const { return m_line; }
    // Whether the text ends with a line feed (an empty text has no line to cut).
    bool lastLineEnded() const { return m_text.isEmpty() || m_text.endsWith('\n'); }

private:
    // A reference, so the text must outlive the cursor; in parse it lives through the whole run.
    const QByteArray& m_text;
    qsizetype m_pos = 0;
    int m_line = 0;
};

class Parser {
public:
    Parser(const QByteArray& text, const RegistryFile::Header& defaults, int64_t now) : m_lines(text), m_now(now)
    {
        m_result.header = defaults;
    }

    RegistryFile::ParseResult run()
    {
        // A fresh root for each run; it moves into the result only after every line has parsed, so
        // on any failure the result's root stays null.
        m_root = std::make_unique<RegistryKey>(QString(), 0);
        if (!readSignature() || !readLines() || !checkLastLineEnded())
            return std::move(m_result);
        // The last key line is followed by no other that would call finishKey, so its chain gets
        // its times here.
        finishKey();
        // When no key line gave the root a time, it takes the current one.
        if (m_root->modified() == 0)
            m_root->setModified(m_now);
        m_result.root = std::move(m_root);
        return std::move(m_result);
    }

private:
    bool fail(const char* reason)
    {
        // Records the line the cursor last returned, which for a continued hex list is the
        // continuation line reached. It always returns false, so callers can return its result.
        m_result.errorLine = m_lines.lineNumber();
        m_result.errorReason = QString::fromUtf8(reason);
        return false;
    }

    bool readSignature()
    {
        const char* p;
        const char* end;
        // The first line must equal the signature exactly, after only a trailing CR is cut; an
        // empty text fails here too.
        if (!m_lines.next(p, end) || QByteArrayView(p, end - p) != QByteArrayView(Signature)) {
            m_result.errorLine = 1;
            m_result.errorReason = PlatformMessages::registryFirstLineWrong().arg(QLatin1String(Signature));
            return false;
        }
        return true;
    }

    // Every line the writer makes ends with its line feed: a file whose last line has none was
    // cut off while it was written or copied, and what is missing cannot be told.
    bool checkLastLineEnded() { return m_lines.lastLineEnded() || fail(PlatformMessages::registryLastLineCut()); }

    bool readLines()
    {
        const char* p;
        const char* end;
        while (m_lines.next(p, end)) {
            // Leading whitespace is skipped, so indented lines are accepted, and blank lines pass
            // in readLine.
            skipSpaces(p, end);
            if (!readLine(p, end))
                return false;
        }
        return true;
    }

    bool readLine(const char* p, const char* end)
    {
        if (p == end)
            return true;
        switch (*p) {
        case '[': return readKey(p + 1, end);
        case '@':
        case '"':
            if (m_chain.empty())
                return fail(PlatformMessages::registryValueWithoutKey());
            return readValue(p, end);
        // A # line before any key is a file option; after one it belongs to the current key.
        case '#': return m_chain.empty() ? readGlobalOption(p, end) : readKeyOption(p, end);
        case ';':
            if (m_chain.empty() && startsWith(p, end, RelativePrefix)) {
                // Only a comment: keep its printable part, so writing it back reads back the same.
                QByteArray relative(p + RelativePrefix.size(), end - p - RelativePrefix.size());
                // Control characters are removed from what is kept; other ';' lines are ignored as
                // comments.
                relative.removeIf([](char c) { return uchar(c) < 0x20 || c == 0x7F; });
                m_result.header.relativeTo = relative;
            }
            return true;
        default: return fail(PlatformMessages::registryUnknownInput());
        }
    }

    bool countEntry()
    {
        // Counts each key the file creates and each value line, whether or not the value's name is
        // new; the first count past MaxEntries ends the parse.
        return ++m_entries <= RegistryFile::MaxEntries || fail(PlatformMessages::registryTooManyEntries());
    }

    // Keys that the file creates take the time of the key line that named them, unless a
    // #time= line gave them a finer one first.
    void fillTimes(int64_t ticks)
    {
        // Walks from the deepest key towards the root and stops at the first key that already has
        // a time.
        for (auto it = m_chain.rbegin(); it != m_chain.rend() && (*it)->modified() == 0; ++it)
            (*it)->setModified(ticks);
    }

    void finishKey()
    {
        fillTimes(m_lineTicks);
        m_chain.clear();
    }

    bool readKey(const char* p, const char* end)
    {
        // Runs before the new path is read, so the previous key's chain gets its times from the
        // previous line's m_lineTicks.
        finishKey();
        QString path;
        if (!parseString(p, end, ']', path))
            return fail(PlatformMessages::registryBadKeyName());
        skipSpaces(p, end);
        // A key line without seconds gives its keys the current time.
        m_lineTicks = m_now;
        if (p < end && *p >= '0' && *p <= '9') {
            uint64_t seconds = 0;
            while (p < end && *p >= '0' && *p <= '9')
                seconds = std::min<uint64_t>(seconds * 10 + uint64_t(*p++ - '0'), 0xFFFFFFFFu);
            m_lineTicks = int64_t(seconds) * RegistryFile::TicksPerSecond + RegistryFile::TicksTo1970;
        }
        skipSpaces(p, end);
        if (p != end)
            return fail(PlatformMessages::registryBadKeyLine());
        // Leading, trailing and repeated separators leave empty parts that are dropped; a path
        // with no names makes the line refer to the root itself.
        const QStringList names = path.split(u'\\', Qt::SkipEmptyParts);
        if (names.size() > RegistryKey::MaxDepth)
            return fail(PlatformMessages::registryKeyTooDeep());
        // The chain is rebuilt from the root for each key line. Existing keys are reused, and only
        // new ones count as entries and start at time 0, so fillTimes can tell them apart.
        m_chain.push_back(m_root.get());
        for (const QString& name : names) {
            RegistryKey* key = m_chain.back()->subKey(name);
            if (!key) {
                if (!countEntry())
                    return false;
                key = &m_chain.back()->ensureSubKey(name, 0, false);
            }
            m_chain.push_back(key);
        }
        return true;
    }

    bool readGlobalOption(const char* p, const char* end)
    {
        constexpr QByteArrayView ArchOption("#arch=");
        if (!startsWith(p, end, ArchOption))
            return true;  // unknown options are ignored
        const QByteArray arch(p + ArchOption.size(), end - p - ArchOption.size());
        if (arch != "win32" && arch != "win64")
            return fail(PlatformMessages::registryUnknownArchitecture());
        // Two #arch lines must agree; the first one replaces the arch from the default header.
        if (m_archSeen && arch != m_result.header.arch)
            return fail(PlatformMessages::registryConflictingArchitecture());
        m_archSeen = true;
        m_result.header.arch = arch;
        return true;
    }

    bool readKeyOption(const char* p, const char* end)
    {
        // Key options apply to the deepest key that the last key line named.
        RegistryKey& key = *m_chain.back();
        if (startsWith(p, end, "#time=")) {
            uint64_t ticks = 0;
            p += 6;
            // Up to 16 hex digits, a full 64-bit FILETIME. It fills the chain's untimed keys
            // before the key line's seconds would, so it takes precedence over them.
            for (int digits = 0; digits < 16 && p < end && hexDigit(*p) >= 0; ++digits)
                ticks = ticks * 16 + uint64_t(hexDigit(*p++));
            fillTimes(int64_t(ticks));
        } else if (startsWith(p, end, "#class=\"")) {
            p += 8;
            QString keyClass;
            if (!parseString(p, end, '"', keyClass))
                return fail(PlatformMessages::registryBadClass());
            key.setKeyClass(keyClass);
        } else if (startsWith(p, end, "#link")) {
            key.setLink(true);
        }
        return true;  // unknown options are ignored
    }

    bool readValue(const char* p, const char* end)
    {
        QString name;
        // For '@', the default value, only that character is consumed and the name stays empty.
        if (*p++ == '"' && !parseString(p, end, '"', name))
            return fail(PlatformMessages::registryBadValueName());
        skipSpaces(p, end);
        if (p == end || *p != '=')
            return fail(PlatformMessages::registryBadValueName());
        ++p;
        skipSpaces(p, end);
        RegValue value;
        // The value is counted before its data is read; a data error ends the parse anyway.
        if (!countEntry() || !readData(p, end, value))
            return false;
        m_chain.back()->setValue(name, value);
        return true;
    }

    bool readData(const char* p, const char* end, RegValue& value)
    {
        struct StringTag {
            QByteArrayView tag;
            uint32_t type;
        };
        // A bare quote is a plain string; the str(n) forms carry the type in their tag.
        static constexpr StringTag stringTags[] = {
            {"\"", RegType::String},
            {"str:\"", RegType::String},
            {"str(2):\"", RegType::ExpandString},
            {"str(7):\"", RegType::MultiString},
        };
        for (const StringTag& t : stringTags) {
            if (startsWith(p, end, t.tag)) {
                value.type = t.type;
                return readStringData(p + t.tag.size(), end, value);
            }
        }
        if (startsWith(p, end, "dword:")) {
            value.type = RegType::DWord;
            return readDWordData(p + 6, end, value);
        }
        if (startsWith(p, end, "hex:")) {
            value.type = RegType::Binary;
            return readHexData(p + 4, end, value);
        }
        if (startsWith(p, end, "hex(")) {
            p += 4;
            uint32_t type = 0;
            int digits = 0;
            for (; digits < 8 && p < end && hexDigit(*p) >= 0; ++digits)
                type = type * 16 + uint32_t(hexDigit(*p++));
            if (digits == 0 || !startsWith(p, end, "):"))
                return fail(PlatformMessages::registryUnknownValueType());
            value.type = type;
            return readHexData(p + 2, end, value);
        }
        return fail(PlatformMessages::registryUnknownValueType());
    }

    bool readStringData(const char* p, const char* end, RegValue& value)
    {
        QString text;
        if (!parseString(p, end, '"', text))
            return fail(PlatformMessages::registryUnterminatedString());
        skipSpaces(p, end);
        if (p != end)
            return fail(PlatformMessages::registryCharactersAfterValue());
        value.data = utf16Data(text);
        return true;
    }

    bool readDWordData(const char* p, const char* end, RegValue& value)
    {
        uint32_t number = 0;
        int digits = 0;
        // Every digit is read before the count is checked, so a ninth digit makes the line fail
        // rather than being cut off.
        for (; p < end && hexDigit(*p) >= 0; ++digits)
            number = number * 16 + uint32_t(hexDigit(*p++));
        skipSpaces(p, end);
        if (digits == 0 || digits > 8 || p != end)
            return fail(PlatformMessages::registryBadDword());
        value = RegValue::fromDWord(number);
        return true;
    }

    // Comma-separated bytes; a line ending in "\" continues on the next line. A comma
    // promises another byte: a list that ends behind one was cut off. The writer gives every
    // byte two digits, so a list whose last byte has one was cut inside that byte.
    bool readHexData(const char* p, const char* end, RegValue& value)
    {
        // E.g. "01,ff,\" followed by a line "  02": 01 and ff are stored, the trailing comma sets
        // byteOwed, the backslash asks for the next line, and 02 clears it, giving three bytes.
        // lastDigits starts at 2, so an empty list is accepted.
        bool byteOwed = false;
        int lastDigits = 2;
        for (;;) {
            skipSpaces(p, end);
            while (p < end && hexDigit(*p) >= 0) {
                unsigned byte = 0;
                lastDigits = 0;
                while (p < end && hexDigit(*p) >= 0) {
                    byte = byte * 16 + unsigned(hexDigit(*p++));
                    ++lastDigits;
                    // A byte is rejected as soon as it passes 0xFF; leading zeros such as 001 are
                    // still accepted.
                    if (byte > 0xFF)
                        return fail(PlatformMessages::registryBadHexData());
                }
                value.data += char(byte);
                byteOwed = false;
                skipSpaces(p, end);
                if (p < end && *p == ',') {
                    ++p;
                    byteOwed = true;
                }
                skipSpaces(p, end);
            }
            if (p == end)
                return (!byteOwed && lastDigits != 1) || fail(PlatformMessages::registryIncompleteHexData());
            if (*p != '\\')
                return fail(PlatformMessages::registryBadHexData());
            ++p;
            skipSpaces(p, end);
            if (p != end)
                return fail(PlatformMessages::registryBadHexData());
            // The continuation is taken straight from the cursor, so readLines never sees it as a
            // line of its own.
            if (!m_lines.next(p, end))
                return fail(PlatformMessages::registryContinuationMissing());
        }
    }

    LineCursor m_lines;
    int64_t m_now;
    RegistryFile::ParseResult m_result;
    std::unique_ptr<RegistryKey> m_root;
    std::vector<RegistryKey*> m_chain;  // the current key and its parents, root first
    int64_t m_lineTicks = 0;
    bool m_archSeen = false;
    int m_entries = 0;
};

void appendValue(QByteArray& out, const QString& name, const RegValue& value)
{
    // count tracks the length of the current output line for wrapping: "@=" is 2 characters.
    int count = 2;
    if (name.isEmpty()) {
        out += "@=";
    } else {
        out += '"';
        // 1 for the opening quote, then the escaped name, then 2 for the closing quote and '='.
        count = 1 + RegistryFile::appendEscaped(out, name, '"', '"') + 2;
        out += "\"=";
    }
    const QByteArray& data = value.data;
    switch (value.type) {
    case RegType::String:
    case RegType::ExpandString:
    case RegType::MultiString:
        // Only a string with its terminator is written as text; any other goes out as hex.
        if (data.size() >= 2 && data.size() % 2 == 0 && data.endsWith(QByteArrayView("\0\0", 2))) {
            if (value.type != RegType::String)
                out += "str(" + QByteArray::number(value.type, 16) + "):";
            out += '"';
            RegistryFile::appendEscaped(out, utf16Units(data), '"', '"', true);
            out += "\"\n";
            return;
        }
        break;
    case RegType::DWord:
        // When toDWord yields no number, the value falls through to hex.
        if (const auto number = value.toDWord()) {
            out += "dword:" + QByteArray::number(*number, 16).rightJustified(8, '0') + '\n';
            return;
        }
        break;
    default: break;
    }
    // Binary gets hex:, and any other type gets hex(n): with n in lower-case hex, which readData
    // reads back.
    const QByteArray prefix =
        value.type == RegType::Binary ? QByteArray("hex:") : "hex(" + QByteArray::number(value.type, 16) + "):";
    out += prefix;
    count += int(prefix.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        out += QByteArray::number(static_cast<unsigned char>(data[i]), 16).rightJustified(2, '0');
        count += 2;
        if (i < data.size() - 1) {
            out += ',';
            // Checked after each comma. Past 76 characters the line ends with a backslash and goes
            // on indented by two spaces, which readHexData joins again, and count restarts at 2
            // for the indent.
            if (++count > 76) {
                out += "\\\n  ";
                count = 2;
            }
        }
    }
    out += '\n';
}

// A key is written when it has values, no subkeys, a class or the link flag; a key with
// subkeys only is implied by them.
void appendKey(QByteArray& out, const RegistryKey& key, const QByteArray& path)
{
    if (key.hasValues() || !key.hasSubKeys() || key.keyClass() || key.isLink()) {
        const int64_t ticks = key.modified();
        out += "\n[" + path + "] ";
        // Seconds since 1970, cut to 32 bits: TicksTo1970 + 10,000,000 is written as 1.
        out += QByteArray::number(
            static_cast<uint32_t>((ticks - RegistryFile::TicksTo1970) / RegistryFile::TicksPerSecond));
        // The full ticks in hex: the high word without padding, then the low word padded to eight
        // digits, so 0x100000002 is written as 100000002.
        out += "\n#time=" + QByteArray::number(static_cast<uint32_t>(uint64_t(ticks) >> 32), 16);
        out += QByteArray::number(static_cast<uint32_t>(ticks), 16).rightJustified(8, '0') + '\n';
        if (key.keyClass()) {
            out += "#class=\"";
            RegistryFile::appendEscaped(out, *key.keyClass(), '"', '"');
            out += "\"\n";
        }
        if (key.isLink())
            out += "#link\n";
        key.forEachValue([&out](const QString& name, const RegValue& value) { appendValue(out, name, value); });
    }
    // Paths are joined by an escaped backslash, two in the output, and each name is escaped with [
    // and ] as delimiters, so readKey's parseString gives back single separators.
    key.forEachSubKey([&](const RegistryKey& sub) {
        QByteArray subPath = path;
        if (!subPath.isEmpty())
            subPath += "\\\\";
        RegistryFile::appendEscaped(subPath, sub.name(), '[', ']');
        appendKey(out, sub, subPath);
    });
}

}  // namespace

RegistryFile::ParseResult RegistryFile::parse(const QByteArray& text, const Header& defaults, int64_t nowTicks)
{
    // Each call builds and runs its own Parser, so no state is shared between parses.
    return Parser(text, defaults, nowTicks).run();
}

QByteArray RegistryFile::serialize(const RegistryKey& root, const Header& header)
{
    QByteArray out;
    // The header lines come first; each key block then begins with a blank line.
    out += Signature;
    out += '\n';
    out += RelativePrefix.toByteArray() + header.relativeTo + '\n';
    out += "\n#arch=" + header.arch + '\n';
    appendKey(out, root, QByteArray());
    return out;
}

int RegistryFile::appendEscaped(QByteArray& out, QStringView text, char delimiterA, char delimiterB,
                                bool dropTerminator)
{
    // The start offset lets the return value count only the bytes added here, which appendValue
    // uses for wrapping.
    const qsizetype start = out.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool hasNext = i + 1 < text.size();
        const char16_t next = hasNext ? text[i + 1].unicode() : 0;
        if (c > 127) {
            // Four digits when a hex digit follows, so the reader stops where it should.
            const bool padded = hasNext && next < 128 && hexDigit(char(next)) >= 0;
            out += "\\x" + QByteArray::number(c, 16).rightJustified(padded ? 4 : 0, '0');
        } else if (c < 32) {
            // Only a NUL that is the very last unit is dropped; a NUL inside the text is still
            // escaped.
            if (c == 0 && !hasNext && dropTerminator)
                continue;  // the terminator of string data is implied; names have none
            out += '\\';
            // A '.' entry in the table means no letter escape, so an octal one is written, padded
            // to three digits when an octal digit follows, for the same reason as with \x.
            if (ControlEscapes[c] != '.')
                out += ControlEscapes[c];
            else
                out += QByteArray::number(c, 8).rightJustified(hasNext && isOctal(char(next)) ? 3 : 0, '0');
        } else {
            // A backslash and both delimiters are escaped, so parseString does not end the string
            // at them.
            if (c == '\\' || c == char16_t(delimiterA) || c == char16_t(delimiterB))
                out += '\\';
            out += char(c);
        }
    }
    // The count of bytes added, not of characters read from text.
    return int(out.size() - start);
}
