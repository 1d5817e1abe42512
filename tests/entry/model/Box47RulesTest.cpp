/*
 * Tests for box 47: reading and showing amounts, adding a box's amounts, checking the method of
 * payment, and looking up duty types. The amount tests are parameterised over locales and run once
 * in the C locale and once in a German one. The fixture switches the process locale before each
 * run and restores it afterwards, so the results must not depend on the C library's decimal
 * separator. The payment and duty type tests run in the default locale only.
 */
#include "entry/model/Box47Rules.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace Box47Rules;

// The amounts read and shown, in the C locale and in a German one alike.
class Box47AmountsTest : public ::testing::TestWithParam<const char*> {
protected:
    // The old locale name is copied into a std::string because setlocale may overwrite its
    // returned buffer on the next call. A locale missing from the machine skips the run rather
    // than failing it.
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << "locale " << GetParam() << " not installed";
    }
    // Restores the locale saved in SetUp so later tests see the process as it was.
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

// Each case pairs what was typed with the text shown afterwards. An amount that rounds to zero
// cents, like 0,004 or -0,001, shows empty, just as 0 does. A trailing EUR is dropped in any case.
TEST_P(Box47AmountsTest, AmountsAreReadWithADecimalCommaAndShownWithTwoDecimals)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        // clang-format off
        {"45", "45,00"},           {"12,5", "12,50"},    {"0,75", "0,75"},      {"7.5", "7,50"},
        {"1.234,56", "1234,56"},   {"0", ""},            {"", ""},
        {"  -3,456", "-3,46"},     {"+2", "2,00"},       {"0,004", ""},         {"-0,001", ""},
        {"12,5 EUR", "12,50"},     {",5", "0,50"},       {"12,5 eur", "12,50"}, {"12abc", "12abc"},
        // Points that group thousands, as a clerk writes them; any other point is decimal.
        {"1.500,00", "1500,00"},   {"1.234.567,89", "1234567,89"},  {"12.5", "12,50"},  {"1.5", "1,50"},
        {"1.500", "1500,00"},      {"-1.500,5", "-1500,50"},        {"1.500 ", "1500,00"},
        {"1.500 EUR", "1500,00"},  {"12.345,6 EUR", "12345,60"},    {"1.5000", "1,50"},
        {"1 500,00", "1500,00"},
        // A lone 0 groups nothing: a decimal point; the tie goes to the even cent, as with "%.2f".
        {"0.125", "0,12"},
        // What is not understood stays as typed; the dialogs do not let it pass.
        {"abc", "abc"},            {"1,2,3", "1,2,3"},   {"1e3", "1e3"},        {"--5", "--5"},
        {"1.500.5", "1.500.5"},    {"1.50,0", "1.50,0"}, {"1,500.00", "1,500.00"},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReformatAmount(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

// The sum is formatted like a single amount. Lines left empty add nothing, and a total of zero, as
// with 10 and -10, shows empty.
TEST_P(Box47AmountsTest, TheSumAddsTheAmountsOfItsLines)
{
    const struct {
        // The case with seven amounts needs LineCount to be at least seven.
        std::array<QString, LineCount> amounts;
        const char* sum;
    } cases[] = {
        {{"12,5", "0,75"}, "13,25"},
        {{"0,50"}, "0,50"},
        {{"10", "-10"}, ""},
        {{"", "", "", "", "", "", "1"}, "1,00"},
        {{"1", "2", "3", "4", "5", "6", "7"}, "28,00"},
        {{"x", "", ""}, ""},
        {{"1.500,00", "12,5"}, "1512,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SumOf(c.amounts), QString::fromLatin1(c.sum)) << c.sum;
}

// Runs every TEST_P above once per listed locale name.
INSTANTIATE_TEST_SUITE_P(Locales, Box47AmountsTest, ::testing::Values("C", "de_DE.UTF-8"));

// Duty types from 100 upward, read from their leading digits, are checked: "100abc" counts, while
// "abc100", "99" and an empty type let any method through. With both flags set, B, an empty method
// and " C" pass. A, F, lowercase b and the two letters BC are refused.
TEST(Box47RulesTest, TheMethodOfPaymentIsCheckedFromDutyType100On)
{
    const struct {
        const char* dutyType;
        const char* method;
        bool emptyAllowed;
        bool skipBlanks;
        bool allowed;
    } cases[] = {
        {"20000", "A", true, true, false},    {"20000", "B", true, true, true},   {"20000", "E", false, false, true},
        {"20000", "", true, true, true},      {"20000", "", false, false, false}, {"20000", " C", true, true, true},
        {"20000", " C", false, false, false}, {"20000", "b", true, true, false},  {"20000", "BC", true, true, false},
        {"99", "X", false, false, true},      {"", "X", false, false, true},      {"100", "F", true, true, false},
        {"100abc", "F", true, true, false},   {"abc100", "F", true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaymentMethodAllowed(QString::fromLatin1(c.dutyType), QString::fromLatin1(c.method), c.emptyAllowed,
                                       c.skipBlanks),
                  c.allowed)
            << c.dutyType << "/" << c.method;
    }
}

// An empty code, or one that begins no entry, like 9 or 671, falls back to the table's first
// entry, 10100.
TEST(Box47RulesTest, TheDutyTypePickerFindsTheFirstCodeThatBeginsWithTheOneTyped)
{
    const struct {
        const char* code;
        const char16_t* found;
        int meaning;
    } cases[] = {
        {"37", u"37000", 962}, {"20000", u"20000", 956}, {"", u"10100", 947},
        {"9", u"10100", 947},  {"671", u"10100", 947},   {"4150", u"41500", 966},
    };
    for (const auto& c : cases) {
        // The index is used without a bounds check, so each case relies on DutyTypeIndexOf always
        // returning an index inside DutyTypes.
        const DutyType& type = DutyTypes[std::size_t(DutyTypeIndexOf(QString::fromLatin1(c.code)))];
        EXPECT_EQ(QStringView(type.code), QStringView(c.found)) << c.code;
        EXPECT_EQ(type.meaningStringId, c.meaning) << c.code;
    }
}

}  // namespace
