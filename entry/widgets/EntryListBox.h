#pragma once

#include "entry/model/SortedEntryList.h"

#include <vector>

class EntryListView;
class KwbDialog;
class QString;

// A master-data list box shows the sorted entry list its model holds, item for item.
// Changes the program makes fire none of the list's change signals, so only the clerk's
// own choices reach the dialog's rules (selections go through ListBoxMirror::select).
namespace EntryListBox {

// Puts a list view in the place of the dialog's list box with this id (see
// KwbDialog::ReplaceControl); the view, or null without such a control.
EntryListView* install(KwbDialog& dialog, int id);
// Replaces the list's items with these, sorted; nothing is selected.
void fill(EntryListView* list, std::vector<SortedEntryList::Item> items);
// Adds an item in its sorted place; its row.
int add(EntryListView* list, const QString& text, int data);
void remove(EntryListView* list, int index);

}  // namespace EntryListBox
