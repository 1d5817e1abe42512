#pragma once

class PickerList;
class QListView;
class QListWidget;

// A list box of a picker shows its PickerList: the same items in the same order, and the
// same selection. Selections the program makes fire none of the list's change signals, so
// only the clerk's own choices reach the picker's rules.
namespace ListBoxMirror {

// Replaces the list's items with those of the picker list, and its selection.
void fill(QListWidget* list, const PickerList& items);
// Selects the item (none for an index outside the list) and brings it into view; for item
// lists and for lists shown through a model alike.
void select(QListView* list, int index);
// The selected item; -1 for none.
int selectedRow(const QListView* list);

}  // namespace ListBoxMirror
