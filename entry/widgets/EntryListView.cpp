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

void EntryListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QListView::scrollTo(index, hint);
    // The rows of a long list are laid out in batches, and a row the layout has not reached
    // has no place yet: the scroll is made again as the layout goes on, until the row shows.
    m_pendingScroll =
        viewport()->rect().intersects(visualRect(index)) ? QPersistentModelIndex() : QPersistentModelIndex(index);
    m_pendingHint = hint;
}

void EntryListView::updateGeometries()
{
    QListView::updateGeometries();
    if (!m_pendingScroll.isValid())
        return;
    const QModelIndex index = m_pendingScroll;
    QListView::scrollTo(index, m_pendingHint);
    if (viewport()->rect().intersects(visualRect(index)))
        m_pendingScroll = QPersistentModelIndex();
}
