#pragma once

#include <QIcon>

// The pictures of the toolbar buttons, drawn by code on a 16 x 16 grid (and at twice the
// size for high-resolution screens). Null for a command without a picture.
namespace ToolbarIcons {

QIcon icon(int commandId);

}  // namespace ToolbarIcons
