#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

// The entries the preset pickers of single Einheitspapier boxes offer.
namespace BoxPresetTables {

// Box 1: the texts of the buttons of radio group 0, 1 and 2, by button index.
std::span<const std::u16string_view> declarationTexts(int group);

// Box 20: the delivery terms of the radio buttons 1 to 14 (index 0 is the free text).
struct DeliveryTerm {
    std::u16string_view code;
    std::u16string_view label;
};
std::span<const DeliveryTerm> deliveryTerms();
// The code of a radio index from 1 to 14; empty for any other.
QString deliveryTermCode(int radioIndex);

// Box 24: the pairs of digits of the nature-of-transaction list, in list order.
struct TransactionRow {
    int first;
    int second;
};
std::span<const TransactionRow> transactionRows();
// "3 1" for the pair (3, 1).
QString transactionRowText(const TransactionRow& row);
// The descriptions as the opener hands them in: of the first digits 1 to 9 (strings 900 to
// 908) and of the rows (909 to 934; row r uses 909 + r).
QStringList transactionFirstDigitDescriptions();
QStringList transactionRowDescriptions();

// Boxes 25 and 26: the transport modes of the list (strings 1090 to 1097).
inline constexpr int TransportModeCount = 8;
QStringList transportModes();

// Box 36: the descriptions of the items of the first-digit list (string 934 + index) and of
// the list of the second and third digits (937 + index); empty outside the lists.
inline constexpr int PreferenceFirstCount = 3;
inline constexpr int PreferenceLastCount = 10;
QString preferenceFirstDescription(int index);
QString preferenceLastDescription(int index);

// Box 29: the customs offices, grouped by area.
struct CustomsOffice {
    std::u16string_view area;
    std::u16string_view type;
    std::u16string_view place;
    std::u16string_view code;
};
std::span<const CustomsOffice> customsOffices();

}  // namespace BoxPresetTables
