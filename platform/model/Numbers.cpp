#include "platform/model/Numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace Numbers {

namespace {

// The blanks C's isspace knows in the C locale.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The text as ASCII for the character conversions, the leading '+' dropped (from_chars
// accepts only '-'). Empty when a character is not wanted.
std::string numberChars(QStringView text, QChar decimalPoint, bool allowFraction)
{
    std::string chars;
    chars.reserve(text.size());
    bool digits = false;
    bool fraction = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 0 && (c == u'+' || c == u'-')) {
            if (c == u'-')
                chars.push_back('-');
        } else if (isDigit(c)) {
            chars.push_back(static_cast<char>(c.unicode()));
            digits = true;
        } else if (allowFraction && c == decimalPoint && !fraction) {
            chars.push_back('.');
            fraction = true;
        } else {
            return std::string();
        }
    }
    return digits ? chars : std::string();
}

// A blank that may stand between groups of thousands: the blank, the no-break space and
// the narrow no-break space that DIN 5008 allows.
bool isGroupBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\u00A0' || u == u'\u202F';
}

bool isAmountBlank(QChar c)
{
    return isBlank(c) || isGroupBlank(c);
}

bool isCapital(QChar c)
{
    return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

bool isLetter(QChar c)
{
    return isCapital(c) || (c.unicode() >= u'a' && c.unicode() <= u'z');
}

qsizetype digitsFrom(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

// After the number: blanks, then nothing, a currency code or the euro sign. A code is three
// capitals, or, after a blank, three letters in any case ("12,5 eur"); three small letters
// straight after the digits ("12abc") are no code.
bool onlyCurrencyLeft(QStringView rest)
{
    qsizetype at = 0;
    while (at < rest.size() && isAmountBlank(rest[at]))
        ++at;
    const bool afterBlank = at > 0;
    rest = rest.mid(at);
    if (rest.isEmpty() || rest == u"\u20AC")
        return true;
    if (rest.size() != 3)
        return false;
    const auto codeLetter = afterBlank ? isLetter : isCapital;
    return codeLetter(rest[0]) && codeLetter(rest[1]) && codeLetter(rest[2]);
}

// The end of groups of three digits that follow a first group at `at`, each after one
// separator of the kind `isSeparator` tells; `at` itself when there is none.
template <typename Separator>
qsizetype groupsEnd(QStringView text, qsizetype at, Separator isSeparator)
{
    while (at < text.size() && isSeparator(text[at]) && digitsFrom(text, at + 1) == 3)
        at += 4;
    return at;
}

}  // namespace

std::optional<double> readAmount(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isAmountBlank(text[begin]))
        ++begin;
    while (end > begin && isAmountBlank(text[end - 1]))
        --end;
    text = text.mid(begin, end - begin);
    if (text.isEmpty())
        return 0.0;

    std::string chars;
    qsizetype at = 0;
    if (text[0] == u'+' || text[0] == u'-') {
        if (text[0] == u'-')
            chars.push_back('-');
        ++at;
    }
    const qsizetype firstGroup = digitsFrom(text, at);
    qsizetype integerEnd = at + firstGroup;
    bool pointsGroup = false;
    if (firstGroup >= 1 && firstGroup <= 3 && text[at] != u'0') {
        const qsizetype byPoints = groupsEnd(text, integerEnd, [](QChar c) { return c == u'.'; });
        const qsizetype byBlanks = groupsEnd(text, integerEnd, isGroupBlank);
        pointsGroup = byPoints > integerEnd;
        integerEnd = std::max(byPoints, byBlanks);
    }
    for (qsizetype i = at; i < integerEnd; ++i) {
        if (isDigit(text[i]))
            chars.push_back(char(text[i].unicode()));
    }
    bool digits = integerEnd > at;
    if (!digits)
        chars.push_back('0');
    at = integerEnd;
    // The decimal separator: the comma, or a point where points do not group the thousands.
    if (at < text.size() && (text[at] == u',' || (text[at] == u'.' && !pointsGroup))) {
        const qsizetype fraction = digitsFrom(text, at + 1);
        if (fraction > 0)
            chars.push_back('.');
        // Digits far below a cent change no amount; they only make the conversion longer.
        for (qsizetype i = 0; i < std::min<qsizetype>(fraction, 40); ++i)
            chars.push_back(char(text[at + 1 + i].unicode()));
        digits = digits || fraction > 0;
        at += 1 + fraction;
    }
    if (!digits || !onlyCurrencyLeft(text.mid(at)))
        return std::nullopt;
    double value = 0;
    const auto [stop, error] =
        std::from_chars(chars.data(), chars.data() + chars.size(), value, std::chars_format::fixed);
    // Beyond the range of double there is no amount.
    if (error != std::errc() || stop != chars.data() + chars.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int leadingInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;  // saturated; further digits change nothing
    }
    if (negative)
        return value > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::optional<long long> parseInteger(QStringView text)
{
    const std::string chars = numberChars(trimBlanks(text), QChar(), false);
    if (chars.empty())
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    if (error != std::errc() || end != chars.data() + chars.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(QStringView text, QChar decimalPoint)
{
    const std::string chars = numberChars(trimBlanks(text), decimalPoint, true);
    if (chars.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(chars.data(), chars.data() + chars.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != chars.data() + chars.size())
        return std::nullopt;
    return value;
}

QString formatFixed(double value, int decimals, QChar decimalPoint)
{
    if (decimals < 0)
        decimals = 0;
    // Room for the 309 integer digits of the largest double, sign, point and the decimals.
    std::string buffer(static_cast<std::size_t>(320 + decimals), '\0');
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return QString();
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    if (decimalPoint != u'.')
        text.replace(u'.', decimalPoint);
    return text;
}

}  // namespace Numbers
