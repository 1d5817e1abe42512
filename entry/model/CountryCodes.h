#pragma once

#include "entry/model/CodeRow.h"

#include <QString>

#include <span>

// The built-in country list: two-letter codes (ISO 3166-1 alpha-2, plus XC, XK, XL and XS)
// with German names. One code may carry several names (regions, islands, former names);
// no name occurs twice. The order is the table's own and matters: lookups take the first
// matching row.
namespace CountryCodes {

std::span<const CodeRow> rows();

// The name of the first row whose code equals the code exactly (case-sensitive); false
// when no row carries it.
bool CodeToName(const QString& code, QString& name);

}  // namespace CountryCodes
