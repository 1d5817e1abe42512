#pragma once

#include "forms/model/EhFieldLayout.h"

#include <array>
#include <cstdint>

// The help context of every box of the Einheitspapier, by field index: what F1 opens while
// the cursor stands on the box (0: no page of its own).
extern const std::array<uint16_t, EhField::FirstSheetFieldCount> EhFirstSheetHelpIds;
extern const std::array<uint16_t, EhField::SheetFieldCount> EhSheetHelpIds;

// The help context of a field of the first sheet (firstSheet) or of a continuation sheet;
// 0 for an index outside the sheet.
int EhHelpIdOf(int field, bool firstSheet);
