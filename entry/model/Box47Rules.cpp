#include "entry/model/Box47Rules.h"

#include "platform/model/Numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Box47Rules {

const std::array<DutyType, 23> DutyTypes = {{
    {u"10100", 947}, {u"10200", 948}, {u"10300", 949}, {u"10400", 950}, {u"11000", 951}, {u"14000", 952},
    {u"15000", 953}, {u"16000", 954}, {u"17000", 955}, {u"20000", 956}, {u"21000", 957}, {u"23000", 958},
    {u"30000", 959}, {u"31000", 960}, {u"35000", 961}, {u"37000", 962}, {u"37100", 963}, {u"40000", 964},
    {u"41000", 965}, {u"41500", 966}, {u"42000", 967}, {u"43000", 968}, {u"67000", 969},
}};

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A clerk writes fifteen hundred as "1.500,00": points that are followed by groups of
// exactly three digits, up to the decimal comma or the end of the number, only group the
// thousands and go. Any other point stays the decimal point it is to strtod ("7.5", "1.5000").
QString withoutThousandsPoints(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    const qsizetype digits = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == digits)
        return text.toString();
    const qsizetype groupsFrom = at;
    while (at + 3 < text.size() && text[at] == u'.' && isDigit(text[at + 1]) && isDigit(text[at + 2]) &&
           isDigit(text[at + 3]))
        at += 4;
    // The groups must end the number: a further digit, point or exponent makes the first
    // point a decimal point.
    const bool grouped =
        at > groupsFrom &&
        (at == text.size() || (!isDigit(text[at]) && text[at] != u'.' && text[at] != u'e' && text[at] != u'E'));
    if (!grouped)
        return text.toString();
    QString copy = text.left(at).toString();
    copy.remove(u'.');
    return copy.append(text.mid(at));
}

}  // namespace

double ReadAmount(QStringView text)
{
    QString copy = withoutThousandsPoints(text);
    if (const qsizetype comma = copy.indexOf(u','); comma >= 0)
        copy[comma] = u'.';
    // Only ASCII can belong to a number; anything else ends it.
    std::string ascii;
    ascii.reserve(std::size_t(copy.size()));
    for (QChar c : copy)
        ascii.push_back(c.unicode() < 0x80 ? char(c.unicode()) : '\x01');
    std::size_t at = 0;
    while (at < ascii.size() && (ascii[at] == ' ' || (ascii[at] >= '\t' && ascii[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-')) {
        negative = ascii[at] == '-';
        ++at;
    }
    // A sign must be followed by the number itself, as strtod reads it.
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-'))
        return 0.0;
    double value = 0.0;
    const char* begin = ascii.data() + at;
    const auto result = std::from_chars(begin, ascii.data() + ascii.size(), value,
                                        std::chars_format::fixed | std::chars_format::scientific);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

QString FormatAmount(double value)
{
    const QString text = Numbers::formatFixed(value, 2, u',');
    // "-0,00" is zero too.
    return text == u"0,00" || text == u"-0,00" ? QString() : text;
}

QString ReformatAmount(QStringView text)
{
    return FormatAmount(ReadAmount(text));
}

QString SumOf(const std::array<QString, LineCount>& amounts)
{
    double sum = ReadAmount(amounts[1]) + ReadAmount(amounts[0]);
    for (int line = 2; line < LineCount; ++line)
        sum += ReadAmount(amounts[std::size_t(line)]);
    return FormatAmount(sum);
}

int DutyTypeNumber(QStringView dutyType)
{
    return Numbers::leadingInt(dutyType);
}

bool PaymentMethodAllowed(QStringView dutyType, QStringView method, bool emptyAllowed, bool skipLeadingBlanks)
{
    if (DutyTypeNumber(dutyType) < CheckedDutyTypeFrom)
        return true;
    if (skipLeadingBlanks) {
        while (!method.isEmpty() && method.front().isSpace())
            method = method.mid(1);
    }
    if (method.isEmpty())
        return emptyAllowed;
    for (QStringView allowed : PaymentMethods) {
        if (method == allowed)
            return true;
    }
    return false;
}

int DutyTypeIndexOf(QStringView code)
{
    for (std::size_t i = 0; i < DutyTypes.size(); ++i) {
        if (QStringView(DutyTypes[i].code).startsWith(code, Qt::CaseInsensitive))
            return int(i);
    }
    return 0;
}

}  // namespace Box47Rules
