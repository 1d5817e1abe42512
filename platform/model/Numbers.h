#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Number parsing and formatting that never depends on the process locale
// (Qt sets LC_NUMERIC from the user's locale at start, and a German locale
// would turn every decimal point into a comma).
namespace Numbers {

// The value of the leading decimal digits (after optional blanks and one sign), as C's atoi:
// "12abc" gives 12, "abc" gives 0. Saturates instead of overflowing.
int leadingInt(QStringView text);

// A whole decimal number and nothing else (blanks around allowed).
std::optional<long long> parseInteger(QStringView text);

// A decimal number with the given decimal separator and no thousands separators,
// e.g. "1234,5" with ','. Blanks around allowed; nothing else.
std::optional<double> parseDecimal(QStringView text, QChar decimalPoint = u'.');

// An amount as a clerk types it, German or not: "1.500,00", "1 500,00", "12,5", "12.5".
// A point or a blank is a thousands separator only where it separates groups of exactly
// three digits after a first group of one to three digits that does not begin with 0, up to
// the decimal comma or the end of the number; any other point is the decimal point. A sign
// may lead, a currency code (three capitals, or three letters in any case after a blank) or
// the euro sign may follow. Blanks around
// are allowed and an empty text is 0. Anything else left over ("1,500.00", "12abc") makes
// the amount one that is not understood: nothing, never the value of its first digits.
std::optional<double> readAmount(QStringView text);

// printf("%.Nf") as in the C locale, with the given decimal separator.
QString formatFixed(double value, int decimals, QChar decimalPoint = u'.');

}  // namespace Numbers
