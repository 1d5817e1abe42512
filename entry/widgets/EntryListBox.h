#pragma once

class QListWidget;
class QString;
class SortedEntryList;

// A master-data list box shows its SortedEntryList item for item. Changes the program
// makes fire none of the list's change signals, so only the clerk's own choices reach the
// dialog's rules (selections go through ListBoxMirror::select).
namespace EntryListBox {

// Replaces the list's items with those of the entry list; nothing is selected.
void fill(QListWidget* list, const SortedEntryList& items);
void insert(QListWidget* list, int index, const QString& text);
void remove(QListWidget* list, int index);

}  // namespace EntryListBox
