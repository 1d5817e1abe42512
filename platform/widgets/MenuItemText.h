#pragma once

#include <QKeySequence>
#include <QString>

class QAction;

// Menu texts of the resources name an item's key after a tab ("&Hilfe allgemein\tF1"). A
// screen reader would read the tab and the key as part of the item's name; the action takes
// the text before the tab as its name and the key as its shortcut, which the menu shows in
// the same place. The shortcut belongs to the menu alone: the keys themselves are the
// accelerator table's, which the main window holds.
namespace MenuItemText {

// Sets the action's text and, for a text with a key, its shortcut.
void apply(QAction* action, const QString& textWithKey);

// The key of a German key text ("Strg+Alt+Umschalt+F11", "Einfg", "Strg+X"); empty for a
// text that names no key.
QKeySequence keyOf(const QString& keyText);

}  // namespace MenuItemText
