#pragma once

#include <QIcon>
#include <QPixmap>

// The installation helper's program icon (icon 128), drawn rather than loaded: a box with
// a check mark.
namespace ProgramIcon {

QPixmap pixmap(int size);
QIcon icon();

}  // namespace ProgramIcon
