/*
 * Copies a picker list's texts and current selection into a Qt list box, and reads the box's
 * selection back as a row number. `fill` rebuilds the items, then hands the picker's current
 * selection to `select`, which works through the view's model and selection model.
 */
#include "entry/widgets/ListBoxMirror.h"

#include "entry/model/PickerList.h"

#include <QItemSelectionModel>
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

void ListBoxMirror::select(QListView* list, int index)
{
    const QSignalBlocker blocker(list);
    QAbstractItemModel* model = list->model();
    QItemSelectionModel* selection = list->selectionModel();
    if (!model || !selection)
        return;
    // An index outside the rows, such as -1 for a picker with nothing chosen or 5 in a 3-row list,
    // clears both the selection and the current item; `NoUpdate` leaves the already cleared
    // selection alone.
    if (index < 0 || index >= model->rowCount()) {
        selection->clearSelection();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex item = model->index(index, 0);
    selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(item);
}

int ListBoxMirror::selectedRow(const QListView* list)
{
    const QItemSelectionModel* selection = list->selectionModel();
    if (!selection)
        return -1;
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}
