/*
 * Tests Calculate2's conversion of QString text into a NUL-terminated single-byte buffer. Whole
 * strings go through ToSingleByte, which returns the count of bytes written before the terminator.
 * Single code points go through MapCharToSingleByte. The cases pin the substitutes for dashes,
 * quotes and the euro sign, the 9900-character limit, and the rule that the given buffer size is
 * never exceeded.
 */
#include "platform/model/Calculate2.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <array>

namespace {

QByteArray convert(const QString& text)
{
    // Filling with '#' makes a missing terminator or a stray write visible; the result is cut at
    // the returned length, so bytes after the terminator are not compared.
    std::array<char, 64> dest;
    dest.fill('#');
    const uint16_t length = Calculate2().ToSingleByte(text, dest.data(), dest.size());
    EXPECT_EQ(dest[length], '\0');
    return QByteArray(dest.data(), length);
}

struct ConversionCase {
    const char16_t* text;
    const char* expected;
};

TEST(Calculate2Test, ConvertsToCodePage1252WithPlainSubstitutes)
{
    const ConversionCase cases[] = {
        {u"", ""},
        {u"Zoll\u2013Wert", "Zoll-Wert"},  // en dash
        {u"\u2014", "-"},  // em dash
        {u"12,50\u20AC", "12,50E"},  // euro sign
        {u"\u201EWort\u201C", "\"Wort\""},  // low-9 and left double quotes
        {u"\u2018a\u2019\u201A\u201D", "'a''\""},  // single quotes, right double quote
        // The substitutes apply to what the code page holds; the rest is "?" by then.
        {u"\u2012\u2015\u201B\u201F\u2033\u2034", "??????"},
        {u"\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00DF\u00B0", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xB0"},
        {u"mehr\u2026", "mehr\xA5"},  // ellipsis: in the code page, no substitute
        {u"\u2122\u0152", "\xA5\xA5"},  // trade mark, OE ligature
        {u"\u03A9", "?"},  // not in the code page
        {u"a\U0001F600b", "a?b"},  // a surrogate pair is one character
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(convert(QString::fromUtf16(c.text)), QByteArray(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(Calculate2Test, StopsAtAnEmbeddedNul)
{
    // The explicit length of 5 keeps the NUL inside the string; conversion ends there, so only
    // "ab" comes back.
    EXPECT_EQ(convert(QString::fromUtf16(u"ab\0cd", 5)), QByteArray("ab"));
}

TEST(Calculate2Test, MapsSingleCharacters)
{
    const std::pair<uint32_t, uint8_t> cases[] = {
        {0x41, 0x41},   {0xFC, 0xFC},   {0x2011, 0xA5}, {0x2012, '-'}, {0x2015, '-'},
        {0x2016, 0xA5}, {0x2018, '\''}, {0x201B, '\''}, {0x201C, '"'}, {0x201F, '"'},
        {0x2032, 0xA5}, {0x2033, '"'},  {0x2034, '"'},  {0x20AC, 'E'}, {0x100, 0xA5},
    };
    const Calculate2 conv;
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(conv.MapCharToSingleByte(code), expected) << std::hex << code;
}

TEST(Calculate2Test, ConvertsUpTo9900Characters)
{
    std::vector<char> dest(9910, '#');
    Calculate2 conv;
    EXPECT_EQ(conv.ToSingleByte(QString(9900, QLatin1Char('x')), dest.data(), dest.size()), 9900);
    EXPECT_EQ(dest[9899], 'x');
    EXPECT_EQ(dest[9900], '\0');

    dest.assign(dest.size(), '#');
    // One character over the limit converts nothing: the result is 0, only the terminator is
    // written and dest[1] keeps its '#'.
    EXPECT_EQ(conv.ToSingleByte(QString(9901, QLatin1Char('x')), dest.data(), dest.size()), 0);
    EXPECT_EQ(dest[0], '\0');
    EXPECT_EQ(dest[1], '#');
}

TEST(Calculate2Test, NeverWritesPastTheDestination)
{
    Calculate2 conv;
    std::array<char, 8> dest;

    dest.fill('#');
    // A size of 4 holds three characters and the terminator, so six input characters yield 3 and
    // dest[4] is not touched.
    EXPECT_EQ(conv.ToSingleByte(QStringLiteral("abcdef"), dest.data(), 4), 3);
    EXPECT_EQ(QByteArray(dest.data()), QByteArray("abc"));
    EXPECT_EQ(dest[4], '#');

    dest.fill('#');
    EXPECT_EQ(conv.ToSingleByte(QStringLiteral("abc"), dest.data(), 1), 0);
    EXPECT_EQ(dest[0], '\0');
    EXPECT_EQ(dest[1], '#');

    dest.fill('#');
    // With size 0 there is no room even for the terminator, so nothing is written, whatever the
    // input length.
    EXPECT_EQ(conv.ToSingleByte(QString(9901, QLatin1Char('x')), dest.data(), 0), 0);
    EXPECT_EQ(conv.ToSingleByte(QStringLiteral("abc"), dest.data(), 0), 0);
    EXPECT_EQ(dest[0], '#');
}

}  // namespace
