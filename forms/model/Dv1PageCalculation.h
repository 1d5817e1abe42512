#pragma once

#include <QString>
#include <QStringView>

class CKqEditWindow;

// The value calculation of the D.V.1 continuation pages: the typed amounts are brought to
// the German notation with two decimals, and the boxes 12 "Summe A", 18 "Summe B",
// 23 "Summe C" and 24 "ANGEMELDETER WERT (A + B - C)" of both goods-item columns are
// filled. Amounts live only as field texts. Nothing here depends on the process locale.
namespace Dv1PageCalculation {

// A typed amount: a dot is always a thousands separator, the first comma the decimal point;
// then the longest decimal number at the start (blanks, sign, digits, fraction, exponent)
// counts, 0 when there is none. «1.234,56» gives 1234.56, «,5» 0.5, «12.50» 1250.
double ParseAmount(QStringView text);

// Two decimals with a decimal comma and up to two '.' thousands separators (none for
// negative amounts); "0,00" becomes the empty text. 1234.5 gives «1.234,50».
QString FormatAmount(double value);

// Calculates every continuation page (row 2 ... row count) of the store. With flag11a
// (the setting Flag_DV1_11a is 1) box 11 (a) takes the invoice-currency line, else the
// national-currency line. Page 1 is never read.
void CalculatePages(CKqEditWindow& store, bool flag11a);

}  // namespace Dv1PageCalculation
