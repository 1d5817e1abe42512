/*
 * Builds the program's menu resources as trees of MenuItem values with German labels and command
 * ids, and answers lookups on them. The three factories make the items. Small helpers return the
 * lists that several menus share (edit, field-step, font, alignment and page commands), and each
 * menu builder splices them together with append, with separators between the groups. allMenus
 * builds all five resources once, on its first call, into a static vector that Menus::find
 * searches by id. commandLabel walks the document menus depth-first through findCommand and strips
 * the found label with plainLabel.
 */
#include "resources/Menus.h"

#include "resources/CommandIds.h"

// clang-format off

MenuItem MenuItem::command(int id, const char16_t* text)
{
    // The text must be a null-terminated UTF-16 string; fromUtf16 reads up to the terminator into
    // a new QString.
    MenuItem item;
    item.kind = Command;
    item.id = id;
    item.text = QString::fromUtf16(text);
    return item;
}

MenuItem MenuItem::separator()
{
    // A default MenuItem already has kind Separator, id 0, no text and no items, so a separator
    // needs nothing set.
    return MenuItem();
}

MenuItem MenuItem::popup(const char16_t* text, std::vector<MenuItem> items)
{
    // The id stays 0 for a popup; only commands carry one, which is why findCommand checks the
    // kind before comparing ids.
    MenuItem item;
    item.kind = Popup;
    item.text = QString::fromUtf16(text);
    item.items = std::move(items);
    return item;
}

namespace {

using M = MenuItem;

// Only the general help entry differs between menus: the no-document menu passes it without key
// text, and the two document menus pass it with "\tF1".
MenuItem helpMenu(const char16_t* generalText)
{
    return M::popup(u"&Hilfe", {
        M::command(Cmd::HelpContents, u"Hilfe Inhal&t"),
        M::command(Cmd::HelpGeneral, generalText),
        M::separator(),
        M::command(Cmd::CallWebPage, u"Homepage im Internet..."),
        M::command(Cmd::WebUpdate, u"Tarvola-Dozave Update vom Internet..."),
    });
}

// Returned by value, so the no-document menu can use it as it is while documentViewMenu extends
// its own copy with the zoom commands.
std::vector<MenuItem> viewItems()
{
    return {
        M::popup(u"&Symbolleisten und Andockfenster", {
            M::command(Cmd::ViewToolbarList, u"<Platzhalter>"),
        }),
        M::command(Cmd::ViewStatusBar, u"Status&leiste"),
    };
}

MenuItem documentViewMenu()
{
    std::vector<MenuItem> items = viewItems();
    items.push_back(M::separator());
    items.push_back(M::command(Cmd::ZoomIn, u"Anzeige &größer"));
    items.push_back(M::command(Cmd::ZoomOut, u"Anzeige &kleiner"));
    return M::popup(u"&Ansicht", std::move(items));
}

// Used by both document menus; unlike the no-document file menu, it also holds Save As and Print.
MenuItem documentFileMenu()
{
    return M::popup(u"&Datei", {
        M::command(Cmd::FileNew, u"&Neu"),
        M::command(Cmd::FileOpen, u"Ö&ffnen..."),
        M::command(Cmd::FileClose, u"&Schließen"),
        M::command(Cmd::FileSaveAs, u"Speichern &unter..."),
        M::separator(),
        M::command(Cmd::FilePrint, u"&Drucken..."),
        M::command(Cmd::FilePrintSetup, u"Dru&ckeinrichtung..."),
        M::separator(),
        M::command(Cmd::FileMruFirst, u"Letzte Datei"),
        M::separator(),
        M::command(Cmd::AppAbout, u"&Info über Tarvola-Dozave..."),
        M::separator(),
        M::command(Cmd::AppExit, u"&Beenden"),
    });
}

// Undo to insert mode, shared by both document menus.
std::vector<MenuItem> editCommands(const char16_t* pasteText)
{
    // The context menus use these commands too: both document menus pass "E&infügen" for Paste and
    // both context menus pass "&Einfügen", so the paste mnemonic differs between menu bar and
    // context menu.
    return {
        M::command(Cmd::EditUndo, u"&Rückgängig"),
        M::command(Cmd::EditCut, u"&Ausschneiden"),
        M::command(Cmd::EditCopy, u"&Kopieren"),
        M::command(Cmd::EditPaste, pasteText),
        M::command(Cmd::EditSelectAll, u"Alles &markieren"),
        M::command(Cmd::EditInsertMode, u"Einfügemodus"),
    };
}

std::vector<MenuItem> fieldStepCommands()
{
    return {
        M::command(Cmd::NextField, u"&Nächstes Eingabefeld"),
        M::command(Cmd::PreviousField, u"&Voheriges Eingabefeld"),
    };
}

std::vector<MenuItem> fontCommands()
{
    return {
        M::command(Cmd::FontBigger, u"Schrift &größer"),
        M::command(Cmd::FontSmaller, u"Schrift k&leiner"),
        M::command(Cmd::FontBold, u"Schrift &fett"),
    };
}

std::vector<MenuItem> alignCommands()
{
    return {
        M::command(Cmd::AlignLeft, u"Text linksbündig"),
        M::command(Cmd::AlignCenter, u"Text zentriert"),
        M::command(Cmd::AlignRight, u"Text rechtsbündig"),
    };
}

std::vector<MenuItem> pageCommands()
{
    return {
        M::command(Cmd::NextPage, u"&Nächste Seite"),
        M::command(Cmd::PreviousPage, u"&Vorherige Seite"),
        M::command(Cmd::FirstPage, u"&Erste Seite"),
        M::command(Cmd::LastPage, u"&Letzte Seite"),
        M::command(Cmd::AddPage, u"Seite hin&zufügen"),
    };
}

// Takes the items by value, so a braced list or a returned vector can be passed directly; each
// item is moved onto the end of to, in order.
void append(std::vector<MenuItem>& to, std::vector<MenuItem> items)
{
    for (MenuItem& item : items)
        to.push_back(std::move(item));
}

// Without a document there is no Bearbeiten, Formular or zoom entry; the Optionen popup here also
// carries the field definitions and master data.
MenuResource noDocumentMenu()
{
    return {Menus::NoDocument, {
        M::popup(u"&Datei", {
            M::command(Cmd::FileNew, u"&Neu"),
            M::command(Cmd::FileOpen, u"Ö&ffnen..."),
            M::command(Cmd::FileClose, u"&Schließen"),
            M::separator(),
            M::command(Cmd::FilePrintSetup, u"Dru&ckeinrichtung..."),
            M::separator(),
            M::command(Cmd::FileMruFirst, u"Letzte Datei"),
            M::separator(),
            M::command(Cmd::AppAbout, u"&Info über Tarvola-Dozave..."),
            M::separator(),
            M::command(Cmd::AppExit, u"&Beenden"),
        }),
        M::popup(u"&Optionen", {
            M::command(Cmd::PrinterFontSize, u"&Druckerschriftgrößen korrigieren..."),
            M::command(Cmd::EditFieldDefinitions, u"Formularfelder (Einheitspapier) definieren..."),
            M::command(Cmd::MasterData, u"Sta&mmdaten..."),
            M::separator(),
            M::command(Cmd::ProgramOptions, u"Programmvorgaben und Einstellungen..."),
        }),
        M::popup(u"&Ansicht", viewItems()),
        helpMenu(u"&Hilfe allgemein"),
    }};
}

MenuResource einheitspapierMenu()
{
    // The edit popup is built in groups: presets; undo through insert mode; moving a goods item
    // and removing the last form page; field stepping; font; alignment; the update of fields 3, 5
    // and 32.
    std::vector<MenuItem> edit = {M::command(Cmd::InsertPreset, u"Vor&gaben einfügen..."), M::separator()};
    append(edit, editCommands(u"E&infügen"));
    append(edit, {M::separator(), M::command(Cmd::MoveGoodsItem, u"Warenposition verschieben..."),
                  M::command(Cmd::RemoveLastPage, u"Letzte Formularseite entfernen"), M::separator()});
    append(edit, fieldStepCommands());
    edit.push_back(M::separator());
    append(edit, fontCommands());
    edit.push_back(M::separator());
    append(edit, alignCommands());
    append(edit, {M::separator(), M::command(Cmd::UpdateFields3And5And32, u"&Felder 3, 5 und 32 aktualisieren")});

    std::vector<MenuItem> form = pageCommands();
    append(form, {
        M::separator(),
        M::command(Cmd::Variant0737, u"0737 / 0738 (Bestimmung - Eingang / Einfuhr)"),
        M::command(Cmd::Variant0747, u"0747 / 0748 (Bestimmung - Eingang / Einfuhr)"),
        M::command(Cmd::Variant0777, u"0777 / 0778 (Vereinfachte Zollanmeldung)"),
        M::command(Cmd::Variant0779, u"0779 / 0780 (Bestimmung - Eingang / Einfuhr)"),
    });

    return {Menus::Einheitspapier, {
        documentFileMenu(),
        M::popup(u"&Bearbeiten", std::move(edit)),
        M::popup(u"&Optionen", {
            M::command(Cmd::MasterData, u"Sta&mmdaten..."),
            M::command(Cmd::EhPresets, u"&Formularvorgaben..."),
            M::command(Cmd::PrintMargins, u"&Ränder..."),
            M::command(Cmd::PrinterFontSize, u"&Druckerschriftgrößen korrigieren..."),
            M::command(Cmd::EditFieldDefinitions, u"Formularfelder definieren..."),
            M::separator(),
            M::command(Cmd::ProgramOptions, u"Programmvorgaben und Einstellungen..."),
        }),
        M::popup(u"&Formular", std::move(form)),
        documentViewMenu(),
        helpMenu(u"&Hilfe allgemein\tF1"),
    }};
}

MenuResource dv1Menu()
{
    // Same groups as the Einheitspapier edit popup, with the page calculation in place of the
    // goods-item and last-page commands and without the update of fields 3, 5 and 32.
    std::vector<MenuItem> edit = {M::command(Cmd::InsertPreset, u"Vor&gaben einfügen..."), M::separator()};
    append(edit, editCommands(u"E&infügen"));
    append(edit, {M::separator(), M::command(Cmd::Dv1PageCalculation, u"&Berechnung der Seite 2,3,4..."),
                  M::separator()});
    append(edit, fieldStepCommands());
    edit.push_back(M::separator());
    append(edit, fontCommands());
    edit.push_back(M::separator());
    append(edit, alignCommands());
    edit.push_back(M::separator());

    std::vector<MenuItem> form = pageCommands();
    form.push_back(M::separator());
    // Desktops take Ctrl+Alt+F-keys for themselves (console switch); the menu still reaches it.
    form.push_back(M::command(Cmd::Dv1Box11aToggle, u"Feld 11 (a) umschalten\tStrg+Alt+Umschalt+F11"));

    return {Menus::Dv1, {
        documentFileMenu(),
        M::popup(u"&Bearbeiten", std::move(edit)),
        M::popup(u"&Optionen", {
            M::command(Cmd::PrintMargins, u"&Ränder...\tF9"),
            M::command(Cmd::PrinterFontSize, u"&Druckerschriftgrößen korrigieren..."),
            M::separator(),
            M::command(Cmd::ProgramOptions, u"Programmvorgaben und Einstellungen..."),
        }),
        M::popup(u"&Formular", std::move(form)),
        documentViewMenu(),
        helpMenu(u"&Hilfe allgemein\tF1"),
    }};
}

// Font then alignment commands: the end that both context menus share.
std::vector<MenuItem> contextTail()
{
    std::vector<MenuItem> items = fontCommands();
    items.push_back(M::separator());
    append(items, alignCommands());
    return items;
}

// Each context menu resource holds exactly one popup whose items are the context entries; the
// D.V.1 one has no preset or field-step commands.
MenuResource dv1ContextMenu()
{
    std::vector<MenuItem> items = editCommands(u"&Einfügen");
    items.push_back(M::separator());
    append(items, contextTail());
    return {Menus::ContextDv1, {M::popup(u"Bearbeiten", std::move(items))}};
}

MenuResource einheitspapierContextMenu()
{
    std::vector<MenuItem> items = {M::command(Cmd::InsertPreset, u"Vor&gaben einfügen..."), M::separator()};
    append(items, editCommands(u"&Einfügen"));
    items.push_back(M::separator());
    append(items, fieldStepCommands());
    items.push_back(M::separator());
    append(items, contextTail());
    return {Menus::ContextEinheitspapier, {M::popup(u"Bearbeiten", std::move(items))}};
}

// The function-local static is built once, on the first call, and never changed afterwards, so
// pointers handed out by find and findCommand stay valid until the program ends.
const std::vector<MenuResource>& allMenus()
{
    static const std::vector<MenuResource> menus = {
        noDocumentMenu(), einheitspapierMenu(), dv1Menu(), einheitspapierContextMenu(), dv1ContextMenu(),
    };
    return menus;
}

// Depth-first in menu order: a nested popup is searched completely before the entries after it,
// and the first matching command wins.
const MenuItem* findCommand(const std::vector<MenuItem>& items, int commandId)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Command && item.id == commandId)
            return &item;
        if (item.kind == MenuItem::Popup) {
            if (const MenuItem* found = findCommand(item.items, commandId))
                return found;
        }
    }
    return nullptr;
}

// "&Ränder...\tF9" -> "Ränder...": no key text, no mnemonic marks ("&&" stays one "&").
QString plainLabel(const QString& text)
{
    // Everything from the first tab on is key text and is dropped; a label without a tab stays
    // whole.
    QString label = text.section(QLatin1Char('\t'), 0, 0);
    QString out;
    for (qsizetype i = 0; i < label.size(); ++i) {
        // A '&' is skipped and the character after it is kept, so "&&" gives one '&'; a '&' at the
        // very end has nothing after it and is kept.
        if (label[i] == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        out += label[i];
    }
    return out;
}

}  // namespace

// Linear search over the five resources; their ids are distinct, so the first match is the only
// one.
const MenuResource* Menus::find(int id)
{
    for (const MenuResource& menu : allMenus()) {
        if (menu.id == id)
            return &menu;
    }
    return nullptr;
}

QString Menus::commandLabel(int commandId)
{
    // The order decides which text wins. For example, PrintMargins is found in 130 as "&Ränder..."
    // before the 131 entry "&Ränder...\tF9", giving "Ränder...". Context menus are not searched.
    for (int menuId : {Einheitspapier, Dv1, NoDocument}) {
        // All three ids are among the resources that allMenus builds, so find does not return null
        // here.
        if (const MenuItem* item = findCommand(find(menuId)->popups, commandId))
            return plainLabel(item->text);
    }
    return {};
}
// clang-format on
