/*
 * Helpers that change a list view's model while the view's signals are blocked, so the program's
 * own changes emit no itemSelectionChanged.
 */
#include "entry/widgets/EntryListBox.h"

#include "entry/widgets/EntryListModel.h"
#include "entry/widgets/EntryListView.h"
#include "platform/widgets/KwbDialog.h"

#include <QSignalBlocker>

EntryListView* EntryListBox::install(KwbDialog& dialog, int id)
{
    return static_cast<EntryListView*>(dialog.ReplaceControl(id, new EntryListView));
}

void EntryListBox::fill(EntryListView* list, std::vector<SortedEntryList::Item> items)
{
    const QSignalBlocker blocker(list);
    list->entries()->assign(std::move(items));
    // Clears the current row, so nothing is selected after a fill.
    list->setCurrentIndex(QModelIndex());
}

int EntryListBox::add(EntryListView* list, const QString& text, int data)
{
    const QSignalBlocker blocker(list);
    return list->entries()->add(text, data);
}

void EntryListBox::remove(EntryListView* list, int index)
{
    const QSignalBlocker blocker(list);
    list->entries()->removeAt(index);
}
