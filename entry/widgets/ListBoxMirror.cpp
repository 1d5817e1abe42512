#include "entry/widgets/ListBoxMirror.h"

#include "entry/model/PickerList.h"

#include <QListWidget>
#include <QSignalBlocker>

void ListBoxMirror::fill(QListWidget* list, const PickerList& items)
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (int i = 0; i < items.GetCount(); ++i)
        list->addItem(items.GetText(i));
    select(list, items.GetCurSel());
}

void ListBoxMirror::select(QListWidget* list, int index)
{
    const QSignalBlocker blocker(list);
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
}

int ListBoxMirror::selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}
