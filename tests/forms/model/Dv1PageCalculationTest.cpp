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
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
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
    s.DefineFields(12, 61, true);
    s.SetRowCount(pages - 1, 1);
    return s;
}

void Fill(CKqEditWindow& s, int row, const std::map<int, const char*>& texts)
{
    for (const auto& [field, text] : texts)
        s.SetFieldText(field, QString::fromUtf8(text), row);
}

QString Text(const CKqEditWindow& s, int field, int row)
{
    return s.GetFieldText(field, row);
}

}  // namespace

TEST_F(GermanNumbers, ParseAmount)
{
    EXPECT_TRUE(m_german) << "the German locale is not installed";
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.234,56", 1234.56},
        {",5", 0.5},
        {"12.50", 1250},
        {"", 0},
        {"abc", 0},
        {"250,5", 250.5},
        {"1.000", 1000},
        {".5", 5},
        {"-12,5", -12.5},
        {"  +7,25 EUR", 7.25},
        {"1,2,3", 1.2},
        {"12abc", 12},
        {"1.234.567,891", 1234567.891},
        {"0,00", 0},
        {"1e3", 1000},
        {"2,5E-1", 0.25},
        {"3e", 3},
        {"-", 0},
        {",", 0},
        {"x1", 0},
        {"12.", 12},
        {"€ 5", 0},
        {"5 €", 5},
        {"\t3", 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseAmount(QString::fromUtf8(c.text)), c.value) << c.text;
    // Beyond the range of double, as C reads it: too large is infinite, too small zero.
    EXPECT_TRUE(std::isinf(ParseAmount(u"1e999")));
    EXPECT_LT(ParseAmount(u"-1e999"), 0);
    EXPECT_EQ(ParseAmount(u"1e-999"), 0.0);
    EXPECT_EQ(ParseAmount(QStringLiteral("0,") + QString(400, u'0') + QStringLiteral("1")), 0.0);
    EXPECT_TRUE(std::isinf(ParseAmount(QStringLiteral("1") + QString(400, u'0'))));
}

TEST_F(GermanNumbers, FormatAmount)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1.234,50"},
        {1234567.891, "1.234.567,89"},
        {0, ""},
        {-1234.5, "-1234,50"},
        {1000000000, "1000.000.000,00"},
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
         {{30, "2.000,10"}, {31, "x"}, {32, "5"}, {41, "9"}, {42, "1"}, {44, "1"}, {45, "0,10"}, {48, "abc"}},
         {{30, "2.000,10"},
          {31, ""},
          {41, "9"},
          {48, ""},
          {57, "2.000,10"},
          {58, "7,00"},
          {59, "0,10"},
          {60, "2.007,00"}}},
        {"column 2 with flag", true, {{29, "10"}, {30, "20"}}, {{29, "10,00"}, {30, "20"}, {57, "10,00"}}},
        {"text fields and box 11 (a) left of the column stay",
         false,
         {{0, "1"}, {1, "12.5"}, {3, "1,2345"}, {5, "x"}, {16, "Hamburg"}, {52, "Hinweis"}},
         {{0, "1"}, {1, "12.5"}, {3, "1,2345"}, {5, "x"}, {16, "Hamburg"}, {52, "Hinweis"}, {56, ""}}},
        {"a typed sum is overwritten", false, {{53, "999"}, {56, "5"}}, {{53, ""}, {56, ""}}},
        {"huge amounts count as none", false, {{4, "1e999"}, {6, "5"}}, {{4, ""}, {53, "5,00"}}},
        {"beyond double", false, {{4, "1e309"}, {6, "5"}}, {{4, ""}, {53, "5,00"}, {56, "5,00"}}},
        {"the largest double has no room in its box",
         false,
         {{4, "1,7976931348623157e308"}, {6, "5"}},
         {{4, ""}, {53, "5,00"}, {56, "5,00"}}},
        {"sums beyond double", false, {{7, "1e308"}, {8, "1e308"}}, {{7, ""}, {8, ""}, {54, ""}, {56, ""}}},
        {"64 characters fit",
         false,
         {{4, "1e59"}},
         {{4, "99999999999999997168788049560464200849936328366177157.906.432,00"}}},
        {"65 characters do not", false, {{4, "2e59"}, {6, "1"}}, {{4, ""}, {53, "1,00"}}},
    };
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

TEST_F(GermanNumbers, EveryContinuationPageAndOnlyThose)
{
    CKqEditWindow s = Store(4);
    s.SetFieldText(4, QStringLiteral("5"), 1);  // page 1 is never read
    Fill(s, 2, {{4, "1"}});
    Fill(s, 3, {{4, "2"}, {24, "3"}});
    Fill(s, 4, {{30, "4"}});
    CalculatePages(s, false);
    EXPECT_EQ(Text(s, 4, 1), QStringLiteral("5"));
    EXPECT_EQ(Text(s, 56, 2), QStringLiteral("1,00"));
    EXPECT_EQ(Text(s, 54, 2), QStringLiteral("0,00"));
    EXPECT_EQ(Text(s, 56, 3), QStringLiteral("-1,00"));
    EXPECT_EQ(Text(s, 54, 3), QString());
    EXPECT_EQ(Text(s, 60, 4), QStringLiteral("4,00"));
    EXPECT_EQ(Text(s, 56, 4), QString());

    // A store with the front page only changes nothing.
    CKqEditWindow one = Store(1);
    one.SetFieldText(4, QStringLiteral("1.0"), 1);
    CalculatePages(one, false);
    EXPECT_EQ(Text(one, 4, 1), QStringLiteral("1.0"));
}
