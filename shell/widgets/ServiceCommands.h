#pragma once

#include <functional>

class QWidget;

// The application's service commands: the about box (57664), the system information
// (32821), the web update check (32803) and the program options (32842).
namespace ServiceCommands {

bool Handles(int id);
// Runs the command with its dialog owned by the window; route sends a further command (the
// about box's home-page button) to the application. True when the id is one of these.
bool Run(int id, QWidget* owner, const std::function<void(int)>& route);

}  // namespace ServiceCommands
