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

// printf("%.Nf") as in the C locale, with the given decimal separator.
QString formatFixed(double value, int decimals, QChar decimalPoint = u'.');

}  // namespace Numbers
