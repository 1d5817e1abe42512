#pragma once

class EntryListView;
class KwbDialog;
class QString;
class SortedEntryList;

// A master-data list box shows its SortedEntryList item for item. Changes the program
// makes fire none of the list's change signals, so only the clerk's own choices reach the
// dialog's rules (selections go through ListBoxMirror::select).
namespace EntryListBox {

// Puts a list view in the place of the dialog's list box with this id (see
// KwbDialog::ReplaceControl); the view, or null without such a control.
EntryListView* install(KwbDialog& dialog, int id);
// Replaces the list's items with those of the entry list; nothing is selected.
void fill(EntryListView* list, const SortedEntryList& items);
void insert(EntryListView* list, int index, const QString& text);
void remove(EntryListView* list, int index);

}  // namespace EntryListBox
