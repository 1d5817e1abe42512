#pragma once

#include <Qt>

#include <vector>

// One entry of an accelerator table: a key with its modifiers and the command it sends.
// Keypad marks the keys of the numeric keypad (Ctrl+Numpad+); other entries match a key
// whether it comes from the main block or from the keypad.
struct Accelerator {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    int command;
};

namespace Accelerators {

// The table loaded with the main window; the documents have none of their own.
inline constexpr int MainTable = 128;

// The entries in table order: when a key occurs twice, the first entry takes effect.
// Empty for an unknown table id.
const std::vector<Accelerator>& table(int id);

}  // namespace Accelerators
