#pragma once

#include <QString>

#include <vector>

// The menu resources: the main window's menu without a document (128), the menus of the
// two document kinds (130 Einheitspapier, 131 D.V.1) and the context menus of the field
// editor (132 Einheitspapier, 119 D.V.1). Plain data; the widget layer builds its menus
// from it.
struct MenuItem {
    enum Kind { Command, Separator, Popup };

    Kind kind = Separator;
    int id = 0;  // command id (Command only)
    QString text;  // Command and Popup; "\t" starts the key text
    std::vector<MenuItem> items;  // Popup only

    static MenuItem command(int id, const char16_t* text);
    static MenuItem separator();
    static MenuItem popup(const char16_t* text, std::vector<MenuItem> items);
};

struct MenuResource {
    int id = 0;
    std::vector<MenuItem> popups;  // the top-level entries, each a popup
};

namespace Menus {

inline constexpr int NoDocument = 128;
inline constexpr int Einheitspapier = 130;
inline constexpr int Dv1 = 131;
inline constexpr int ContextEinheitspapier = 132;
inline constexpr int ContextDv1 = 119;

// The menu resource with this id; null for an unknown id.
const MenuResource* find(int id);

// The text of a command as the document menus give it (130, then 131, then 128), without
// the mnemonic marks and the key text; empty for a command no menu holds.
QString commandLabel(int commandId);

}  // namespace Menus
