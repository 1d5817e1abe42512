#include "entry/widgets/EntryListView.h"

#include "entry/widgets/EntryListModel.h"

EntryListView::EntryListView(QWidget* parent) : QListView(parent), m_entries(new EntryListModel(this))
{
    // Thousands of rows: with one height for all the view never measures them one by one.
    setUniformItemSizes(true);
    // Nor lays them all out again after each row a store inserts.
    setLayoutMode(QListView::Batched);
    setBatchSize(2000);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(m_entries);
}

const SortedEntryList& EntryListView::items() const
{
    return m_entries->items();
}

int EntryListView::count() const
{
    return m_entries->rowCount();
}

QString EntryListView::text(int row) const
{
    return m_entries->text(row);
}

void EntryListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    emit itemSelectionChanged();
}
