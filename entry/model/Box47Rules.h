#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The arithmetic of box 47 ("Abgabenberechnung"): amounts are read and shown with a decimal
// comma whatever the process locale, each sum is the sum of the amounts of its own lines,
// and the method of payment of a duty type from 100 on is one of the letters the paper
// allows. The box 47 dialogs bind their edits to these rules.
namespace Box47Rules {

constexpr int LineCount = 7;
// Duty types from this number on have their method of payment checked.
constexpr int CheckedDutyTypeFrom = 100;
// The methods of payment the check lets pass.
inline constexpr std::array<QStringView, 4> PaymentMethods = {u"B", u"C", u"D", u"E"};

// An amount as typed, read the one way every amount of the program is read
// (Numbers::readAmount): "1.500,00" and "1500" are fifteen hundred, "12.5" and "12,5" twelve
// and a half. An amount that is not understood counts as 0 here; the dialogs do not let it
// pass.
double ReadAmount(QStringView text);
// Whether the text is an amount (an empty text is one: no amount).
bool AmountUnderstood(QStringView text);
// Two decimals with a decimal comma; an amount that rounds to zero is shown empty.
QString FormatAmount(double value);
// An amount as typed, read and shown again ("12,5" becomes "12,50"); a text that is not
// understood stays as it is.
QString ReformatAmount(QStringView text);
// The sum of the seven amounts, formatted as an amount (empty when it is zero).
QString SumOf(const std::array<QString, LineCount>& amounts);

// The duty type as a number: its leading decimal digits, 0 when there are none.
int DutyTypeNumber(QStringView dutyType);
// Whether a summary line with this duty type is stored: lines below duty type 100 (an empty
// one included) are cleared on OK, so their amounts are not part of the total either.
bool KeptInSummary(QStringView dutyType);
// Whether a line's method of payment passes the check: always for duty types below 100,
// else when it is one of B, C, D, E, or, where the caller allows it, empty. Leading blanks
// count only where the caller says so.
bool PaymentMethodAllowed(QStringView dutyType, QStringView method, bool emptyAllowed, bool skipLeadingBlanks);

// The duty types of the picker, in list order, with the string-table id of each meaning.
struct DutyType {
    const char16_t* code;
    int meaningStringId;
};
extern const std::array<DutyType, 23> DutyTypes;
// The list item for a code: the first whose text begins with it (case-insensitive), else 0.
int DutyTypeIndexOf(QStringView code);

}  // namespace Box47Rules
