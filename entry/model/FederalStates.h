#pragma once

#include <QString>
#include <QStringList>

// The German federal states as the state picker lists them: "01 - Schleswig-Holstein" to
// "16 - Thüringen", then "99 - Ausland". Rows count from 1.
namespace FederalStates {

inline constexpr int RowCount = 17;
inline constexpr int AbroadRow = 17;

QStringList texts();

// The row a box's state number selects: "99" the row of "99 - Ausland", a number from 1 to
// 17 its own row (17 is "99 - Ausland" as well), anything else none (0).
int rowForCode(const QString& code);

// The two-digit number of a row (row 1 gives "01"); the last row gives "99", no row (0)
// "00".
QString codeForRow(int row);

}  // namespace FederalStates
