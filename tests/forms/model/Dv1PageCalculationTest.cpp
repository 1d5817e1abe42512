/*
 * Tests the Dv1PageCalculation functions under a German numeric locale: ParseAmount and
 * AmountUnderstood on typed texts, FormatAmount on values, and CalculatePages over a CKqEditWindow
 * with continuation pages. The fixture switches LC_NUMERIC to de_DE.UTF-8 for each test and
 * restores the previous locale afterwards. Store builds the field store and Fill types texts into
 * one row, addressed by page number. The cases compare field texts after the calculation, check
 * that a second run changes nothing, and check that an unreadable amount leaves every page
 * untouched and is reported with its field, row and text.
 */
#include "forms/model/Dv1PageCalculation.h"

#include "forms/model/CKqEditWindow.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <map>

using namespace Dv1PageCalculation;

namespace {

// The amounts must read and print alike under the German locale the program runs in.
class GermanNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale name is copied into a string before the next setlocale call, which may
        // overwrite the buffer the returned pointer points into.
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        // m_german stays false when the locale is missing; ParseAmount reports that, while the
        // other tests run anyway.
        m_german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, m_previous.c_str()); }

    std::string m_previous;
    bool m_german = false;
};

// A declaration store: 12 front fields, 61 per page, the given number of pages.
CKqEditWindow Store(int pages)
{
    CKqEditWindow s;
    // 12 front fields and 61 on each further page; rows are addressed by page number, so Store(3)
    // is filled in rows 2 and 3.
    s.DefineFields(12, 61, true);
    s.SetRowCount(pages - 1, 1);
    return s;
}

// Texts come from UTF-8 so that characters such as the euro sign survive into the store.
void Fill(CKqEditWindow& s, int row, const std::map<int, const char*>& texts)
{
    for (const auto& [field, text] : texts)
        s.SetFieldText(field, QString::fromUtf8(text), row);
}

QString Text(const CKqEditWindow& s, int field, int row)
{
    return s.GetFieldText(field, row);
}

// The longest amount whose text fits a box: 46 digits, 64 characters with its points.
const char* const kNines46 = "9999999999999999999999999999999999999999999999";
const char* const kNines46Shown = "9.999.999.999.999.999.931.398.190.359.470.212.947.659.194.368,00";

}  // namespace

TEST_F(GermanNumbers, ParseAmount)
{
    EXPECT_TRUE(m_german) << "the German locale is not installed";
    const struct {
        const char* text;
        double value;
        bool understood;
    } cases[] = {
        {"1.234,56", 1234.56, true},
        {",5", 0.5, true},
        {"12.50", 12.5, true},  // a point before two digits is the decimal point
        {"", 0, true},
        {"250,5", 250.5, true},
        {"1.000", 1000, true},
        {".5", 0.5, true},
        {"-12,5", -12.5, true},
        {"  +7,25 EUR", 7.25, true},
        {"1.234.567,891", 1234567.891, true},
        {"0,00", 0, true},
        {"12.", 12, true},
        {"5 €", 5, true},
        {"\t3", 3, true},
        // Not understood: 0, and the calculation does not run over them.
        {"abc", 0, false},
        {"1,2,3", 0, false},
        {"12abc", 0, false},
        {"1e3", 0, false},
        {"2,5E-1", 0, false},
        {"-", 0, false},
        {",", 0, false},
        {"x1", 0, false},
        {"€ 5", 0, false},
        {"1,500.00", 0, false},
    };
    // Texts that are not understood must also parse to 0, so both functions are checked on each
    // case.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ParseAmount(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_EQ(AmountUnderstood(QString::fromUtf8(c.text)), c.understood) << c.text;
    }
    // An amount whose text has no room in its box (64 characters) is none either.
    EXPECT_TRUE(AmountUnderstood(QString(46, u'9')));
    EXPECT_FALSE(AmountUnderstood(QString(47, u'9')));
    EXPECT_FALSE(AmountUnderstood(QStringLiteral("1") + QString(400, u'0')));
}

TEST_F(GermanNumbers, FormatAmount)
{
    // Zero and values that round to zero print as empty text, a half cent rounds up, and negative
    // amounts get no thousands points, as "-1234,50" shows.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1.234,50"},
        {1234567.891, "1.234.567,89"},
        {0, ""},
        {-1234.5, "-1234,50"},
        {1000000000, "1.000.000.000,00"},  // every group, so that it reads back as written
        {123456789012.5, "123.456.789.012,50"},
        {-0.001, "-0,00"},
        {0.004, ""},
        {0.005, "0,01"},
        {999.99, "999,99"},
        {1000, "1.000,00"},
        {250.5, "250,50"},
        {12, "12,00"},
        {-7, "-7,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(FormatAmount(std::numeric_limits<double>::infinity()), QStringLiteral("inf"));
}

TEST_F(GermanNumbers, ColumnSums)
{
    struct Case {
        const char* what;
        bool flag11a;
        std::map<int, const char*> typed;
        std::map<int, const char*> expected;
    };
    // The maps hold field numbers of page 2. The sums follow 56 = 53 + 54 - 55: "only C" puts 1500
    // in 55 and -1500 in 56. Column 2 follows 60 = 57 + 58 - 59: 2000,10 + (5 + 1 + 1) - 0,10 =
    // 2007,00. Fields 41, 1, 3, 17 and, without the flag, 2 are left as typed.
    const Case cases[] = {
        {"invoice currency line",
         true,
         {{2, "1.000"}, {6, "250,5"}},
         {{2, "1.000,00"}, {6, "250,50"}, {53, "1.250,50"}, {54, "0,00"}, {55, "0,00"}, {56, "1.250,50"}}},
        {"national currency line",
         false,
         {{2, "1.000"}, {6, "250,5"}},
         {{2, "1.000"}, {6, "250,50"}, {53, "250,50"}, {56, "250,50"}}},
        {"only C amounts",
         false,
         {{24, "1000"}, {27, "500"}},
         {{24, "1.000,00"}, {27, "500,00"}, {53, ""}, {54, ""}, {55, "1.500,00"}, {56, "-1500,00"}}},
        {"only A", false, {{4, "100"}}, {{4, "100,00"}, {53, "100,00"}, {54, "0,00"}, {55, "0,00"}, {56, "100,00"}}},
        {"B sums 7-15, 19, 21, 23 but not 17",
         false,
         {{7, "1"},
          {8, "2"},
          {9, "3"},
          {10, "4"},
          {11, "5"},
          {12, "6"},
          {13, "7"},
          {14, "8"},
          {15, "9"},
          {17, "100"},
          {19, "10"},
          {21, "11"},
          {23, "12"}},
         {{17, "100"}, {54, "78,00"}, {56, "78,00"}, {53, "0,00"}, {55, "0,00"}}},
        {"column 2",
         false,
         {{30, "2.000,10"}, {32, "5"}, {41, "9"}, {42, "1"}, {44, "1"}, {45, "0,10"}},
         {{30, "2.000,10"}, {41, "9"}, {57, "2.000,10"}, {58, "7,00"}, {59, "0,10"}, {60, "2.007,00"}}},
        {"column 2 with flag", true, {{29, "10"}, {30, "20"}}, {{29, "10,00"}, {30, "20"}, {57, "10,00"}}},
        {"text fields and box 11 (a) left of the column stay",
         false,
         {{0, "1"}, {1, "12.5"}, {3, "1,2345"}, {5, "x"}, {16, "Hamburg"}, {52, "Hinweis"}},
         {{0, "1"}, {1, "12.5"}, {3, "1,2345"}, {5, "x"}, {16, "Hamburg"}, {52, "Hinweis"}, {56, ""}}},
        {"a typed sum is overwritten", false, {{53, "999"}, {56, "5"}}, {{53, ""}, {56, ""}}},
        {"typed the English way with a point", false, {{4, "12.5"}, {6, "1.5"}}, {{4, "12,50"}, {53, "14,00"}}},
        {"thousands by blanks", false, {{4, "1 500,00"}}, {{4, "1.500,00"}, {56, "1.500,00"}}},
        {"sums beyond their box", false, {{7, kNines46}, {8, kNines46}}, {{7, kNines46Shown}, {54, ""}, {56, ""}}},
        {"64 characters fit", false, {{4, kNines46}}, {{4, kNines46Shown}}},
    };
    // Each case starts from a fresh two-page store with only page 2 filled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKqEditWindow s = Store(2);
        Fill(s, 2, c.typed);
        CalculatePages(s, c.flag11a);
        for (const auto& [field, text] : c.expected)
            EXPECT_EQ(Text(s, field, 2), QString::fromUtf8(text)) << "field " << field;
        // Running it again gives the same result.
        CKqEditWindow again = s;
        CalculatePages(again, c.flag11a);
        for (int f = 0; f < 61; ++f)
            EXPECT_EQ(Text(again, f, 2), Text(s, f, 2)) << "field " << f;
    }
}

// A typed amount the calculation cannot read stops it before any page changes, and names
// its box; boxes the calculation does not read do not stop it.
TEST_F(GermanNumbers, AnAmountNotUnderstoodStopsTheCalculationAndIsNamed)
{
    // field and row name the box expected in the refusal; field -1 means no refusal is expected.
    struct Case {
        const char* what;
        bool flag11a;
        std::map<int, const char*> page2;
        std::map<int, const char*> page3;
        int field;  // -1: calculated
        int row;
    };
    const Case cases[] = {
        {"English notation", false, {{4, "1,500.00"}}, {}, 4, 2},
        {"a letter", false, {{6, "5"}, {31, "x"}}, {}, 31, 2},
        {"a word", false, {{48, "abc"}}, {}, 48, 2},
        {"an exponent", false, {{4, "1e999"}}, {}, 4, 2},
        {"no room in its box", false, {{4, "99999999999999999999999999999999999999999999999"}}, {}, 4, 2},
        {"page by page", false, {{24, "10"}, {45, "9,5 kg"}}, {{7, "12abc"}}, 45, 2},
        {"on a later page", false, {{4, "100"}}, {{7, "12abc"}}, 7, 3},
        {"box 11 (a) line taken", true, {{2, "zwei"}}, {}, 2, 2},
        {"the other box 11 (a) line is not read", false, {{2, "zwei"}, {4, "1"}}, {}, -1, 0},
        {"boxes that are no amount are not read",
         false,
         {{1, "12.5 x"}, {17, "100 Stück"}, {52, "Hinweis"}},
         {},
         -1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKqEditWindow s = Store(3);
        Fill(s, 2, c.page2);
        Fill(s, 3, c.page3);
        // The snapshot lets a refusal be checked against every field of both pages.
        const CKqEditWindow before = s;
        const std::optional<AmountNotUnderstood> refused = CalculatePages(s, c.flag11a);
        if (c.field < 0) {
            EXPECT_FALSE(refused.has_value());
            for (const auto& [field, text] : c.page2) {
                // Only the boxes the calculation does not read are checked for keeping their text;
                // box 2 counts among them only without the flag.
                if (field == 1 || field == 17 || field == 52 || (field == 2 && !c.flag11a)) {
                    EXPECT_EQ(Text(s, field, 2), QString::fromUtf8(text));
                }
            }
            continue;
        }
        // In "page by page" both pages hold bad text, and the refusal names field 45 of row 2, the
        // first one met.
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->field, c.field);
        EXPECT_EQ(refused->row, c.row);
        EXPECT_EQ(refused->text, Text(s, c.field, c.row));
        // Nothing may change on any page, not even page 2 in "on a later page", where only page 3
        // is bad.
        for (int row = 2; row <= 3; ++row)
            for (int f = 0; f < 61; ++f)
                ASSERT_EQ(Text(s, f, row), Text(before, f, row)) << "field " << f << " row " << row;
    }
}

TEST_F(GermanNumbers, EveryContinuationPageAndOnlyThose)
{
    CKqEditWindow s = Store(4);
    s.SetFieldText(4, QStringLiteral("5"), 1);  // page 1 is never read
    Fill(s, 2, {{4, "1"}});
    Fill(s, 3, {{4, "2"}, {24, "3"}});
    Fill(s, 4, {{30, "4"}});
    CalculatePages(s, false);
    EXPECT_EQ(Text(s, 4, 1), QStringLiteral("5"));
    // Page 2 has A = 1 only; page 3 has A = 2 and C = 3, giving 56 = 2 - 3 = -1,00; page 4 has
    // only column 2 and leaves 56 empty.
    EXPECT_EQ(Text(s, 56, 2), QStringLiteral("1,00"));
    EXPECT_EQ(Text(s, 54, 2), QStringLiteral("0,00"));
    EXPECT_EQ(Text(s, 56, 3), QStringLiteral("-1,00"));
    EXPECT_EQ(Text(s, 54, 3), QString());
    EXPECT_EQ(Text(s, 60, 4), QStringLiteral("4,00"));
    EXPECT_EQ(Text(s, 56, 4), QString());

    // A store with the front page only changes nothing.
    CKqEditWindow one = Store(1);
    // With no continuation page even an unformatted amount on page 1 stays as typed.
    one.SetFieldText(4, QStringLiteral("1.0"), 1);
    CalculatePages(one, false);
    EXPECT_EQ(Text(one, 4, 1), QStringLiteral("1.0"));
}
