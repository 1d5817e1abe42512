/*
 * Holds the texts of the state picker and converts between a box's state number and a picker row
 * counted from 1. Numbers 01 to 16 map to rows 1 to 16, and 99 maps to the last row, which
 * codeForRow turns back into "99".
 */
#include "entry/model/FederalStates.h"

#include "platform/model/Numbers.h"

#include <array>

namespace {

constexpr std::array<const char16_t*, FederalStates::RowCount> kTexts = {
    u"01 - Schleswig-Holstein",
    u"02 - Hamburg",
    u"03 - Niedersachsen",
    u"04 - Bremen",
    u"05 - Nordrhein-Westfalen",
    u"06 - Hessen",
    u"07 - Rheinland-Pfalz",
    u"08 - Baden-Würtemberg",
    u"09 - Bayern",
    u"10 - Saarland",
    u"11 - Berlin",
    u"12 - Brandenburg",
    u"13 - Mecklenburg-Vorpommern",
    u"14 - Sachsen",
    u"15 - Sachsen-Anhalt",
    u"16 - Thüringen",
    u"99 - Ausland",
};

}  // namespace

QStringList FederalStates::texts()
{
    QStringList list;
    for (const char16_t* text : kTexts)
        list.append(QString::fromUtf16(text));
    return list;
}

int FederalStates::rowForCode(const QString& code)
{
    if (code == QLatin1String("99"))
        return AbroadRow;
    // Numbers 1 to 17 select their own row, 17 also being the abroad row; 0, negative or larger
    // numbers select none.
    const int n = Numbers::leadingInt(code);
    return n >= 1 && n <= RowCount ? n : 0;
}

QString FederalStates::codeForRow(int row)
{
    if (row == AbroadRow)
        return QStringLiteral("99");
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}
