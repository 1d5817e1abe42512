#include "entry/widgets/EntryListBox.h"

#include "entry/model/SortedEntryList.h"
#include "entry/widgets/EntryListModel.h"
#include "entry/widgets/EntryListView.h"
#include "platform/widgets/KwbDialog.h"

#include <QSignalBlocker>

EntryListView* EntryListBox::install(KwbDialog& dialog, int id)
{
    return static_cast<EntryListView*>(dialog.ReplaceControl(id, new EntryListView));
}

void EntryListBox::fill(EntryListView* list, const SortedEntryList& items)
{
    const QSignalBlocker blocker(list);
    list->entries()->assign(items);
    list->setCurrentIndex(QModelIndex());
}

void EntryListBox::insert(EntryListView* list, int index, const QString& text)
{
    const QSignalBlocker blocker(list);
    list->entries()->insertText(index, text);
}

void EntryListBox::remove(EntryListView* list, int index)
{
    const QSignalBlocker blocker(list);
    list->entries()->removeText(index);
}
