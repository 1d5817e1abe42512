/*
 * Tests the Cp1252 mapping in both directions. Single bytes go through toUnicode and fromUnicode,
 * whose result is an optional that is empty for characters the code page lacks. Whole texts go
 * through decode and encode. encode puts a replacement byte in place of each unmappable character:
 * '?' unless a second argument gives another.
 */
#include "platform/model/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252Test, EveryByteRoundTrips)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b) {
        all[b] = static_cast<char>(b);
        // All 256 bytes must come back unchanged, the undefined ones included, since those decode
        // to the control character of the same number.
        EXPECT_EQ(Cp1252::fromUnicode(Cp1252::toUnicode(static_cast<uint8_t>(b))), b) << b;
    }
    const QString text = Cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::encode(text), all);
}

TEST(Cp1252Test, MapsThePrintableHighBytes)
{
    const struct {
        uint8_t byte;
        char16_t unicode;
    } cases[] = {
        {0x80, u'\u20AC'},
        {0x84, u'\u201E'},
        {0x85, u'\u2026'},
        {0x8A, u'\u0160'},
        {0x91, u'\u2018'},
        {0x92, u'\u2019'},
        {0x93, u'\u201C'},
        {0x94, u'\u201D'},
        {0x96, u'\u2013'},
        {0x97, u'\u2014'},
        {0x99, u'\u2122'},
        {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'},
        {0xC4, u'\u00C4'},
        {0xDF, u'\u00DF'},
        {0xE4, u'\u00E4'},
        {0xFF, u'\u00FF'},
        {0x41, u'A'},
        // Undefined in the code page: the control character of the same number.
        {0x81, u'\u0081'},
        {0x8D, u'\u008D'},
        {0x8F, u'\u008F'},
        {0x90, u'\u0090'},
        {0x9D, u'\u009D'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252::toUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(Cp1252::fromUnicode(c.unicode), c.byte) << int(c.byte);
    }
    EXPECT_EQ(Cp1252::decode("Gr\xFC\xDF"
                             "e \x80"),
              QStringLiteral("Grüße €"));
}

TEST(Cp1252Test, UnmappableCharactersBecomeTheReplacement)
{
    // U+0080 and U+009F are C1 controls whose bytes the code page gives to € and Ÿ.
    for (char16_t c : {u'\u0080', u'\u009F', u'\u0100', u'\u20AD', u'\u4E2D', u'\uFFFD'})
        EXPECT_FALSE(Cp1252::fromUnicode(c).has_value()) << int(c);

    EXPECT_EQ(Cp1252::encode(u"a\u0100b"), QByteArray("a?b"));
    EXPECT_EQ(Cp1252::encode(u"x\u4E2Dy", '\xA5'), QByteArray("x\xA5y"));
    // A surrogate pair is one character, a lone surrogate too.
    EXPECT_EQ(Cp1252::encode(QString::fromUcs4(U"1\U0001F600 2")), QByteArray("1? 2"));
    // The high surrogate has no low surrogate after it, so it alone becomes one '?' and the 'z' is
    // kept.
    EXPECT_EQ(Cp1252::encode(QString(QChar(0xD800)) + u'z'), QByteArray("?z"));
    EXPECT_EQ(Cp1252::encode(u"„Zoll“ – 5 €"), QByteArray("\x84Zoll\x93 \x96 5 \x80"));
}
