#pragma once

#include "entry/model/CodeRow.h"

#include <span>

// The built-in currency list: ISO 4217 alphabetic codes, withdrawn ones included, with
// German names, sorted by code. Two names occur twice (BRE and BRP, CUC and CUP).
namespace CurrencyCodes {

std::span<const CodeRow> rows();

}  // namespace CurrencyCodes
