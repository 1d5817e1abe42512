#pragma once

#include "resources/DialogTemplates.h"

#include <QString>

// The resources of the installation helper. They are its own: the main program uses the
// same numbers for other dialogs and strings.
namespace SwCheckResources {

inline constexpr int AboutDialog = 100;
inline constexpr int ResultDialog = 102;
inline constexpr int AboutMenuString = 101;
inline constexpr int ProgramIcon = 128;
// The picture control that shows the program icon in the about box.
inline constexpr int AboutIconControl = 128;

// The dialog template with this id; null for an unknown id.
const DialogTemplate* findDialog(int id);

// The text of a string id; empty for an unknown id.
QString loadString(int id);

}  // namespace SwCheckResources
