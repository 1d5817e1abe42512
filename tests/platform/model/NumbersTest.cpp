#include "platform/model/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

// Every test runs under a German locale, whose decimal point is the comma, to show that
// nothing here depends on the process locale.
class NumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "German locale not installed";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

}  // namespace

TEST_F(NumbersTest, LeadingIntBehavesLikeAtoi)
{
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"12abc", 12},
        {u"abc", 0},
        {u"", 0},
        {u"  -7x", -7},
        {u"\t+3", 3},
        {u"1,5", 1},
        {u"- 5", 0},
        {u"007", 7},
        {u"2147483647", INT_MAX},
        {u"99999999999999999999", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"-99999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::leadingInt(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST_F(NumbersTest, ParseIntegerTakesWholeNumbersOnly)
{
    const struct {
        const char16_t* text;
        std::optional<long long> value;
    } cases[] = {
        {u"42", 42},
        {u" -17 ", -17},
        {u"+5", 5},
        {u"9223372036854775807", LLONG_MAX},
        {u"9223372036854775808", std::nullopt},
        {u"1.0", std::nullopt},
        {u"1,0", std::nullopt},
        {u"12a", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"1 2", std::nullopt},
        {u"\u0661", std::nullopt},  // an Arabic-Indic digit is not a decimal digit here
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::parseInteger(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST_F(NumbersTest, ParseDecimalUsesTheGivenSeparatorOnly)
{
    const struct {
        const char16_t* text;
        char16_t point;
        std::optional<double> value;
    } cases[] = {
        {u"1234,5", u',', 1234.5},
        {u"1234.5", u'.', 1234.5},
        {u" -0,25 ", u',', -0.25},
        {u",5", u',', 0.5},
        {u"7", u',', 7.0},
        {u"+3,", u',', 3.0},
        {u"1.234,5", u',', std::nullopt},
        {u"1,5", u'.', std::nullopt},
        {u"1,2,3", u',', std::nullopt},
        {u"1e5", u'.', std::nullopt},
        {u"", u',', std::nullopt},
        {u",", u',', std::nullopt},
        {u"abc", u'.', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::parseDecimal(c.text, QChar(c.point)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST_F(NumbersTest, FormatFixedMatchesPrintfInTheCLocale)
{
    char german[32];
    std::snprintf(german, sizeof german, "%.2f", 1.5);
    ASSERT_STREQ(german, "1,50");  // the process locale would have put a comma here

    const struct {
        double value;
        int decimals;
        char16_t point;
        const char* text;
    } cases[] = {
        {1.5, 2, u'.', "1.50"},
        {1234.5, 2, u',', "1234,50"},
        {2.675, 2, u'.', "2.67"},
        {0.5, 0, u'.', "0"},
        {1.5, 0, u'.', "2"},
        {2.5, 0, u'.', "2"},
        {-1.5, 0, u'.', "-2"},
        {-0.001, 2, u',', "-0,00"},
        {0.0, 2, u',', "0,00"},
        {1e20, 2, u'.', "100000000000000000000.00"},
        {12.345678, 4, u',', "12,3457"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::formatFixed(c.value, c.decimals, QChar(c.point)), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(Numbers::formatFixed(1.7976931348623157e308, 2).size(), 309 + 3);
}

// One reading of amounts for the box 47 dialogs and the D.V.1 calculation. Each row is
// decided on purpose: a point groups thousands only between groups of three digits after a
// first group of one to three digits (not beginning with 0); any other point is the decimal
// point; what the reader cannot place makes the amount one it does not understand.
TEST_F(NumbersTest, ReadAmountTakesGermanAndPointNotationsAndRefusesWhatItCannotPlace)
{
    const std::optional<double> notUnderstood;
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"1.500,00", 1500.0},
        {u"1.234.567,89", 1234567.89},
        {u"12.5", 12.5},  // one digit after the point: a decimal point
        {u"1.5", 1.5},
        {u"1.500", 1500.0},  // three digits after a first group: thousands
        {u"0.125", 0.125},  // a lone 0 groups nothing
        {u"1.5000", 1.5},  // four digits are no group
        {u"-1.500,00", -1500.0},
        {u"12,5", 12.5},
        {u"1,5", 1.5},
        {u"0,125", 0.125},
        {u"1 500,00", 1500.0},  // the blank between groups of DIN 5008
        {u"1,500.00", notUnderstood},  // English notation: ".00" cannot be placed after a comma
        {u"100 EUR", 100.0},
        // Around these.
        {u"", 0.0},
        {u"   ", 0.0},
        {u"1\u00A0500,00", 1500.0},
        {u"1\u202F234\u202F567", 1234567.0},
        {u"1 500.50", 1500.5},
        {u"1.500 EUR", 1500.0},
        {u"12,5EUR", 12.5},
        {u"5 \u20AC", 5.0},
        {u"  +2 ", 2.0},
        {u",5", 0.5},
        {u".5", 0.5},
        {u"12,", 12.0},
        {u"1234.567", 1234.567},  // a first group of four digits groups nothing
        {u"012.500", 12.5},
        {u"0,004", 0.004},
        {u"abc", notUnderstood},
        {u"12abc", notUnderstood},
        {u"12,5 eur", 12.5},  // a code after a blank in any case
        {u"100 Eur", 100.0},
        {u"12,5eur", notUnderstood},  // small letters straight after the digits are no code
        {u"12 ab", notUnderstood},
        {u"12 ab1", notUnderstood},
        {u"1e3", notUnderstood},
        {u"1.500.5", notUnderstood},
        {u"1.50,0", notUnderstood},
        {u"1,2,3", notUnderstood},
        {u"1.500 000", notUnderstood},
        {u"1 5", notUnderstood},
        {u"12 5,00", notUnderstood},
        {u"100 EURO", notUnderstood},
        {u"EUR 100", notUnderstood},
        {u"-", notUnderstood},
        {u",", notUnderstood},
        {u"--5", notUnderstood},
        {u"- 5", notUnderstood},
        {u"5-", notUnderstood},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::readAmount(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
    // Beyond the range of double there is no amount; far below a cent there is zero.
    EXPECT_EQ(Numbers::readAmount(QStringLiteral("1") + QString(400, u'0')), notUnderstood);
    EXPECT_EQ(Numbers::readAmount(QStringLiteral("0,") + QString(400, u'0') + QStringLiteral("1")), 0.0);
}
