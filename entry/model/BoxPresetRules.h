#pragma once

#include <QDate>
#include <QString>

#include <span>
#include <string_view>

// What the preset pickers of single Einheitspapier boxes make of the box text they are
// given, and what they give back. Where nothing is chosen, nothing comes back (an empty
// text, code 0), so that a code in no list never reaches the paper by OK.
namespace BoxPresetRules {

// Box 1: the index of the button whose text equals the text exactly; -1 for none.
int declarationIndex(std::span<const std::u16string_view> texts, const QString& text);
// The text of the chosen button; empty when none is chosen.
QString declarationText(std::span<const std::u16string_view> texts, int index);

// Box 20: the code in capitals selects its delivery term (radio index 1 to 14); any other
// text is shown as the free text of radio index 0, and the radio index stays as it was.
struct DeliveryTermChoice {
    QString code;  // upper case
    int radioIndex = 0;
    QString otherText;  // empty after a match
};
DeliveryTermChoice deliveryTermOnOpening(const QString& code, int radioIndex);
// The code of radio index 1 to 14; for any other index the code that came in (upper case).
QString deliveryTermResult(int radioIndex, const QString& upperCode);

// Box 24: the list row of a pair of digits: the row of the pair, else the first row with
// that first digit; when a digit is 0 or less or the first digit above 9, the current row.
int transactionListIndex(int firstDigit, int secondDigit, int currentIndex);

// Boxes 25 and 26: the list row of a transport mode code (codes 0 and below: row 0; there
// is no code 6, which opens on "5 - Postsendungen"); -1 for codes from 10.
int transportModeRow(int code);
// The code of a list row; 0 when no row is chosen.
int transportModeCode(int row);

// Box 36: the items of the two lists that a preference code selects.
struct PreferenceChoice {
    int firstIndex = 0;  // "1", "2", "3"
    int lastIndex = 0;  // "00", "10", "15", "18", "20", "23", "25", "28", "40", "50"
};
PreferenceChoice preferenceOnOpening(const QString& code);

// Box 54: "place, d.m.yyyy", or only the date without a place; the place loses trailing
// white space first.
QString datePlaceText(const QString& place, const QDate& date);
// The place as it is stored and used: without trailing white space.
QString trimmedPlace(const QString& place);
// A date as the program writes it into boxes: day, month, year, no leading zeros.
QString dateText(const QDate& date);

}  // namespace BoxPresetRules
