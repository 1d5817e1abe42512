#include "forms/model/Dv1PageCalculation.h"

#include "forms/model/CKqEditWindow.h"
#include "platform/model/Numbers.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Dv1PageCalculation {

namespace {

// The characters a value box of the page holds.
constexpr qsizetype BoxCharacters = 64;

// The text of an amount, or nothing for a value that is no amount: one that is not finite
// (it would read "inf") or whose text does not fit its box (a number near the limit of
// double has over 300 digits).
std::optional<QString> AmountText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    QString text = FormatAmount(value);
    if (text.size() > BoxCharacters)
        return std::nullopt;
    return text;
}

// The calculation counts a text that holds no amount as none at all.
double ValueOf(const CKqEditWindow& store, int field, int row)
{
    const double v = ParseAmount(store.GetFieldText(field, row));
    return AmountText(v) ? v : 0.0;
}

void Write(CKqEditWindow& store, int field, int row, double value)
{
    store.SetFieldText(field, AmountText(value).value_or(QString()), row);
}

double Sum(const CKqEditWindow& store, int row, std::initializer_list<int> fields)
{
    double sum = 0;
    for (int field : fields)
        sum += ValueOf(store, field, row);
    return sum;
}

// The column total: D = A + B - C from the texts just written; when D is positive, empty
// sums show "0,00".
void Total(CKqEditWindow& store, int row, int sumA, int sumB, int sumC, int declared)
{
    const double d = ValueOf(store, sumA, row) + ValueOf(store, sumB, row) - ValueOf(store, sumC, row);
    Write(store, declared, row, d);
    if (d > 0)
        for (int field : {sumA, sumB, sumC})
            if (ParseAmount(store.GetFieldText(field, row)) == 0.0)
                store.SetFieldText(field, QStringLiteral("0,00"), row);
}

// The boxes whose typed amounts the calculation reads and writes again, in this order.
std::vector<int> TypedAmountFields(bool flag11a)
{
    std::vector<int> fields = {flag11a ? 2 : 4, flag11a ? 29 : 30};
    for (std::initializer_list<int> group : {
             std::initializer_list<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
             {19, 21, 23},
             {24, 25, 26, 27},
             {31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
             {42, 43, 44, 45, 46, 47, 48},
         })
        fields.insert(fields.end(), group);
    return fields;
}

bool Calculable(const CKqEditWindow& store)
{
    return store.GetMode() == CKqEditWindow::ModeTable && store.GetColumnCount() >= 61;
}

void CalculatePage(CKqEditWindow& store, int row, bool flag11a)
{
    const int net1 = flag11a ? 2 : 4;
    const int net2 = flag11a ? 29 : 30;
    for (int field : TypedAmountFields(flag11a))
        Write(store, field, row, ValueOf(store, field, row));

    Write(store, 53, row, Sum(store, row, {net1, 6}));
    Write(store, 57, row, Sum(store, row, {net2, 31}));
    Write(store, 54, row, Sum(store, row, {7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 21, 23}));
    Write(store, 58, row, Sum(store, row, {32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44}));
    Write(store, 55, row, Sum(store, row, {24, 25, 26, 27}));
    Write(store, 59, row, Sum(store, row, {45, 46, 47, 48}));
    Total(store, row, 53, 54, 55, 56);
    Total(store, row, 57, 58, 59, 60);
}

}  // namespace

double ParseAmount(QStringView text)
{
    return Numbers::readAmount(text).value_or(0.0);
}

bool AmountUnderstood(QStringView text)
{
    const std::optional<double> value = Numbers::readAmount(text);
    return value && AmountText(*value);
}

QString FormatAmount(double value)
{
    QString s;
    if (std::isnan(value))
        s = std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    else if (std::isinf(value))
        s = value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    else
        s = Numbers::formatFixed(value, 2);
    const qsizetype point = s.indexOf(u'.');
    if (point >= 0)
        s[point] = u',';
    // Every group of thousands gets its point, so that the amount reads back as written.
    const qsizetype comma = s.indexOf(u',');
    if (comma > 0 && !s.startsWith(u'-')) {
        for (qsizetype at = comma - 3; at > 0; at -= 3)
            s.insert(at, u'.');
    }
    if (s == QLatin1String("0,00"))
        return QString();
    return s;
}

std::optional<AmountNotUnderstood> FirstAmountNotUnderstood(const CKqEditWindow& store, bool flag11a)
{
    if (!Calculable(store))
        return std::nullopt;
    const std::vector<int> fields = TypedAmountFields(flag11a);
    for (int row = 2; row <= store.GetRowCount(); ++row) {
        for (int field : fields) {
            const QString text = store.GetFieldText(field, row);
            if (!AmountUnderstood(text))
                return AmountNotUnderstood{field, row, text};
        }
    }
    return std::nullopt;
}

std::optional<AmountNotUnderstood> CalculatePages(CKqEditWindow& store, bool flag11a)
{
    if (!Calculable(store))
        return std::nullopt;
    if (std::optional<AmountNotUnderstood> refused = FirstAmountNotUnderstood(store, flag11a))
        return refused;
    for (int row = 2; row <= store.GetRowCount(); ++row)
        CalculatePage(store, row, flag11a);
    return std::nullopt;
}

}  // namespace Dv1PageCalculation
