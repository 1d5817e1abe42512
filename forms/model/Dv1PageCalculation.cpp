#include "forms/model/Dv1PageCalculation.h"

#include "forms/model/CKqEditWindow.h"
#include "platform/model/Numbers.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

namespace Dv1PageCalculation {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The longest decimal number at the start of the text, as C's strtod reads it in the C
// locale (hexadecimal numbers and the words inf and nan aside, which no clerk types).
double LeadingDecimal(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    const std::size_t signPos = i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t numberStart = i;
    std::size_t intDigits = 0, fracDigits = 0, leadingZeros = 0;
    bool nonZeroSeen = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        ++intDigits;
        if (s[i] != '0')
            nonZeroSeen = true;
    }
    std::size_t end = i;
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        for (; j < s.size() && IsDigit(s[j]); ++j) {
            ++fracDigits;
            if (s[j] != '0')
                nonZeroSeen = true;
            else if (!nonZeroSeen)
                ++leadingZeros;
        }
        if (intDigits + fracDigits > 0)
            end = j;
    }
    if (intDigits + fracDigits == 0)
        return 0;
    long exponent = 0;
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t j = end + 1;
        const bool expNegative = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            for (; j < s.size() && IsDigit(s[j]); ++j)
                exponent = std::min(exponent * 10 + (s[j] - '0'), 100000L);
            if (expNegative)
                exponent = -exponent;
            end = j;
        }
    }
    double value = 0;
    const char* first = s.data() + (negative ? signPos : numberStart);
    const auto [ptr, error] = std::from_chars(first, s.data() + end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of double: as strtod, too large is infinite and too small is zero.
        // The magnitude is told by the first significant digit and the exponent.
        long integerPart = 0;
        for (std::size_t k = numberStart; k < numberStart + intDigits; ++k)
            if (s[k] != '0' || integerPart > 0)
                ++integerPart;
        const long magnitude = (integerPart > 0 ? integerPart : -long(leadingZeros)) + exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative)
            value = -value;
    } else if (error != std::errc() || ptr != s.data() + end) {
        return 0;
    }
    return value;
}

// The characters a value box of the page holds.
constexpr qsizetype BoxCharacters = 64;

// The text of an amount, or nothing for a value that is no amount: one that is not finite
// (it would read "inf") or whose text does not fit its box (a number near the limit of
// double has over 300 digits).
std::optional<QString> AmountText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    QString text = FormatAmount(value);
    if (text.size() > BoxCharacters)
        return std::nullopt;
    return text;
}

// The calculation counts a text that holds no amount as none at all.
double ValueOf(const CKqEditWindow& store, int field, int row)
{
    const double v = ParseAmount(store.GetFieldText(field, row));
    return AmountText(v) ? v : 0.0;
}

void Write(CKqEditWindow& store, int field, int row, double value)
{
    store.SetFieldText(field, AmountText(value).value_or(QString()), row);
}

double Sum(const CKqEditWindow& store, int row, std::initializer_list<int> fields)
{
    double sum = 0;
    for (int field : fields)
        sum += ValueOf(store, field, row);
    return sum;
}

// The column total: D = A + B - C from the texts just written; when D is positive, empty
// sums show "0,00".
void Total(CKqEditWindow& store, int row, int sumA, int sumB, int sumC, int declared)
{
    const double d = ValueOf(store, sumA, row) + ValueOf(store, sumB, row) - ValueOf(store, sumC, row);
    Write(store, declared, row, d);
    if (d > 0)
        for (int field : {sumA, sumB, sumC})
            if (ParseAmount(store.GetFieldText(field, row)) == 0.0)
                store.SetFieldText(field, QStringLiteral("0,00"), row);
}

void CalculatePage(CKqEditWindow& store, int row, bool flag11a)
{
    const int net1 = flag11a ? 2 : 4;
    const int net2 = flag11a ? 29 : 30;
    std::initializer_list<int> groups[] = {
        {net1, net2},     {6, 7, 8, 9, 10, 11, 12, 13, 14, 15},     {19, 21, 23},
        {24, 25, 26, 27}, {31, 32, 33, 34, 35, 36, 37, 38, 39, 40}, {42, 43, 44, 45, 46, 47, 48},
    };
    for (const auto& group : groups)
        for (int field : group)
            Write(store, field, row, ValueOf(store, field, row));

    Write(store, 53, row, Sum(store, row, {net1, 6}));
    Write(store, 57, row, Sum(store, row, {net2, 31}));
    Write(store, 54, row, Sum(store, row, {7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 21, 23}));
    Write(store, 58, row, Sum(store, row, {32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44}));
    Write(store, 55, row, Sum(store, row, {24, 25, 26, 27}));
    Write(store, 59, row, Sum(store, row, {45, 46, 47, 48}));
    Total(store, row, 53, 54, 55, 56);
    Total(store, row, 57, 58, 59, 60);
}

}  // namespace

double ParseAmount(QStringView text)
{
    QString s = text.toString();
    const qsizetype comma = text.indexOf(u',');
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        if (dot == 0)
            s.remove(0, 1);
        s.remove(u'.');
    }
    if (comma > 0) {
        s[s.indexOf(u',')] = u'.';
    } else if (comma == 0) {
        s = QStringLiteral("0.") + s.mid(1);
    }
    // Only ASCII can be part of a number; anything else ends it, like any other letter.
    std::string chars;
    chars.reserve(std::size_t(s.size()));
    for (QChar c : s)
        chars.push_back(c.unicode() < 0x80 ? char(c.unicode()) : '\x7f');
    return LeadingDecimal(chars);
}

QString FormatAmount(double value)
{
    QString s;
    if (std::isnan(value))
        s = std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    else if (std::isinf(value))
        s = value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    else
        s = Numbers::formatFixed(value, 2);
    const qsizetype point = s.indexOf(u'.');
    if (point >= 0)
        s[point] = u',';
    const bool negative = s.startsWith(u'-');
    if (s.size() > 6 && !negative)
        s.insert(s.size() - 6, u'.');
    if (s.size() > 10 && !negative)
        s.insert(s.size() - 10, u'.');
    if (s == QLatin1String("0,00"))
        return QString();
    return s;
}

void CalculatePages(CKqEditWindow& store, bool flag11a)
{
    if (store.GetMode() != CKqEditWindow::ModeTable || store.GetColumnCount() < 61)
        return;
    for (int row = 2; row <= store.GetRowCount(); ++row)
        CalculatePage(store, row, flag11a);
}

}  // namespace Dv1PageCalculation
