/*
 * Reads, formats and totals box 47 amounts through Numbers, and checks duty types and payment
 * methods against the header's constants; no function keeps state.
 */
#include "entry/model/Box47Rules.h"

#include "platform/model/Numbers.h"

#include <optional>

namespace Box47Rules {

// Listed in picker order, so an item's position here is the index DutyTypeIndexOf returns.
const std::array<DutyType, 23> DutyTypes = {{
    {u"10100", 947}, {u"10200", 948}, {u"10300", 949}, {u"10400", 950}, {u"11000", 951}, {u"14000", 952},
    {u"15000", 953}, {u"16000", 954}, {u"17000", 955}, {u"20000", 956}, {u"21000", 957}, {u"23000", 958},
    {u"30000", 959}, {u"31000", 960}, {u"35000", 961}, {u"37000", 962}, {u"37100", 963}, {u"40000", 964},
    {u"41000", 965}, {u"41500", 966}, {u"42000", 967}, {u"43000", 968}, {u"67000", 969},
}};

double ReadAmount(QStringView text)
{
    return Numbers::readAmount(text).value_or(0.0);
}

bool AmountUnderstood(QStringView text)
{
    return Numbers::readAmount(text).has_value();
}

QString FormatAmount(double value)
{
    const QString text = Numbers::formatFixed(value, 2, u',');
    // "-0,00" is zero too.
    return text == u"0,00" || text == u"-0,00" ? QString() : text;
}

QString ReformatAmount(QStringView text)
{
    const std::optional<double> value = Numbers::readAmount(text);
    // A text Numbers cannot read comes back unchanged, while one that reads as zero comes back
    // empty.
    return value ? FormatAmount(*value) : text.toString();
}

QString SumOf(const std::array<QString, LineCount>& amounts)
{
    // Each amount is read on its own, so an unreadable one adds 0, and rounding to two decimals
    // happens only once, on the total.
    double sum = ReadAmount(amounts[1]) + ReadAmount(amounts[0]);
    for (int line = 2; line < LineCount; ++line)
        sum += ReadAmount(amounts[std::size_t(line)]);
    return FormatAmount(sum);
}

int DutyTypeNumber(QStringView dutyType)
{
    return Numbers::leadingInt(dutyType);
}

bool KeptInSummary(QStringView dutyType)
{
    return DutyTypeNumber(dutyType) >= CheckedDutyTypeFrom;
}

bool PaymentMethodAllowed(QStringView dutyType, QStringView method, bool emptyAllowed, bool skipLeadingBlanks)
{
    // An empty or non-numeric duty type reads as 0 and so always passes.
    if (DutyTypeNumber(dutyType) < CheckedDutyTypeFrom)
        return true;
    if (skipLeadingBlanks) {
        while (!method.isEmpty() && method.front().isSpace())
            method = method.mid(1);
    }
    if (method.isEmpty())
        return emptyAllowed;
    for (QStringView allowed : PaymentMethods) {
        // Exact comparison, so a lower-case "b" is refused.
        if (method == allowed)
            return true;
    }
    return false;
}

int DutyTypeIndexOf(QStringView code)
{
    for (std::size_t i = 0; i < DutyTypes.size(); ++i) {
        // Prefix match: "37" selects "37000" at index 15 before "37100", and an empty code matches
        // index 0.
        if (QStringView(DutyTypes[i].code).startsWith(code, Qt::CaseInsensitive))
            return int(i);
    }
    return 0;
}

}  // namespace Box47Rules
