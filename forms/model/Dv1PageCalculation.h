#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class CKqEditWindow;

// The value calculation of the D.V.1 continuation pages: the typed amounts are brought to
// the German notation with two decimals, and the boxes 12 "Summe A", 18 "Summe B",
// 23 "Summe C" and 24 "ANGEMELDETER WERT (A + B - C)" of both goods-item columns are
// filled. Amounts live only as field texts. Nothing here depends on the process locale.
namespace Dv1PageCalculation {

// A typed amount, read the one way every amount of the program is read
// (Numbers::readAmount): «1.234,56» gives 1234.56, «,5» 0.5, «12.50» 12.5, «1.500» 1500.
// A text that is not understood gives 0; the calculation does not run over one.
double ParseAmount(QStringView text);
// Whether a text is an amount whose normalised text fits its box (an empty text is one).
bool AmountUnderstood(QStringView text);

// Two decimals with a decimal comma and a '.' between every group of thousands (none for
// negative amounts); "0,00" becomes the empty text. 1234.5 gives «1.234,50».
QString FormatAmount(double value);

// A box of a page whose typed amount the calculation cannot read.
struct AmountNotUnderstood {
    int field = 0;
    int row = 0;
    QString text;
};
// The first box, page by page, whose amount the calculation would read and cannot.
std::optional<AmountNotUnderstood> FirstAmountNotUnderstood(const CKqEditWindow& store, bool flag11a);

// Calculates every continuation page (row 2 ... row count) of the store. With flag11a
// (the setting Flag_DV1_11a is 1) box 11 (a) takes the invoice-currency line, else the
// national-currency line. Page 1 is never read. When an amount is not understood nothing
// is calculated, so that no typed text is lost, and that box is the answer.
std::optional<AmountNotUnderstood> CalculatePages(CKqEditWindow& store, bool flag11a);

}  // namespace Dv1PageCalculation
