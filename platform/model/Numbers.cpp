#include "platform/model/Numbers.h"

#include <charconv>
#include <climits>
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

}  // namespace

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
