/*
 * Maps the text or code a box already holds to the item its picker opens on, and maps the chosen
 * item back to text or code. It uses the arrays of BoxPresetTables by position, and none of the
 * functions keeps state.
 */
#include "entry/model/BoxPresetRules.h"

#include "entry/model/BoxPresetTables.h"
#include "platform/model/Numbers.h"

namespace {

QString textOf(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

}  // namespace

int BoxPresetRules::declarationIndex(std::span<const std::u16string_view> texts, const QString& text)
{
    for (size_t i = 0; i < texts.size(); ++i) {
        // Whole-text, case-sensitive comparison, so "ex" does not select "EX".
        if (textOf(texts[i]) == text)
            return int(i);
    }
    return -1;
}

QString BoxPresetRules::declarationText(std::span<const std::u16string_view> texts, int index)
{
    if (index < 0 || index >= int(texts.size()))
        return QString();
    return textOf(texts[size_t(index)]);
}

BoxPresetRules::DeliveryTermChoice BoxPresetRules::deliveryTermOnOpening(const QString& code, int radioIndex)
{
    DeliveryTermChoice choice;
    // The code is upper-cased before matching, so "fob" selects the fourth term, radio index 4.
    choice.code = code.toUpper();
    choice.radioIndex = radioIndex;
    const auto terms = BoxPresetTables::deliveryTerms();
    for (size_t i = 0; i < terms.size(); ++i) {
        if (textOf(terms[i].code) == choice.code) {
            choice.radioIndex = int(i) + 1;
            return choice;
        }
    }
    // When no term matches, radioIndex keeps the caller's value and the code becomes the free
    // text; an empty code leaves the free text empty.
    choice.otherText = choice.code;
    return choice;
}

QString BoxPresetRules::deliveryTermResult(int radioIndex, const QString& upperCode)
{
    const QString code = BoxPresetTables::deliveryTermCode(radioIndex);
    // Radio index 0, or any index outside 1 to 14, gives the incoming code back.
    return code.isEmpty() ? upperCode : code;
}

int BoxPresetRules::transactionListIndex(int firstDigit, int secondDigit, int currentIndex)
{
    if (firstDigit <= 0 || secondDigit <= 0 || firstDigit > 9)
        return currentIndex;
    const auto rows = BoxPresetTables::transactionRows();
    int firstOfDigit = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].first != firstDigit)
            continue;
        if (rows[i].second == secondDigit)
            return int(i);
        if (firstOfDigit < 0)
            firstOfDigit = int(i);
    }
    // The pair (6, 7) has no row of its own, so it opens on index 14, the first row starting with
    // 6.
    return firstOfDigit < 0 ? currentIndex : firstOfDigit;
}

int BoxPresetRules::transportModeRow(int code)
{
    if (code <= 0)
        return 0;
    const int c = code - 1;
    // Code 6 shares row 4 with code 5, code 7 opens row 5, and code 10 reaches row 8, past the
    // eight modes, which gives -1.
    const int row = c <= 4 ? c : c - 1;
    return row < BoxPresetTables::TransportModeCount ? row : -1;
}

int BoxPresetRules::transportModeCode(int row)
{
    if (row < 0)
        return 0;
    // Inverse of transportModeRow that skips code 6: row 4 gives 5, and row 5 gives 7.
    return row + 1 > 5 ? row + 2 : row + 1;
}

BoxPresetRules::PreferenceChoice BoxPresetRules::preferenceOnOpening(const QString& code)
{
    int n = Numbers::leadingInt(code);
    PreferenceChoice choice;
    // The hundreds pick the first list: 1xx gives item 0, 2xx item 1, and 3xx or more item 2.
    // Below 100, both indexes stay 0.
    if (n >= 300) {
        choice.firstIndex = 2;
        n -= 300;
    } else if (n >= 200) {
        choice.firstIndex = 1;
        n -= 200;
    } else if (n >= 100) {
        n -= 100;
    } else {
        return choice;
    }
    // The lower bound of each item of the second list.
    constexpr int kFrom[] = {0, 10, 15, 18, 20, 23, 25, 28, 40, 50};
    // The highest lower bound not above the remainder wins: code 223 leaves 23, which is item 5,
    // and 250 leaves 50, item 9.
    for (int i = BoxPresetTables::PreferenceLastCount - 1; i >= 0; --i) {
        if (n >= kFrom[i]) {
            choice.lastIndex = i;
            break;
        }
    }
    return choice;
}

QString BoxPresetRules::trimmedPlace(const QString& place)
{
    qsizetype end = place.size();
    while (end > 0 && place[end - 1].isSpace())
        --end;
    return place.left(end);
}

QString BoxPresetRules::dateText(const QDate& date)
{
    // No zero padding: the fifth day of the third month gives "5.3." followed by the year.
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString BoxPresetRules::datePlaceText(const QString& place, const QDate& date)
{
    const QString trimmed = trimmedPlace(place);
    if (trimmed.isEmpty())
        return dateText(date);
    return trimmed + QStringLiteral(", ") + dateText(date);
}
