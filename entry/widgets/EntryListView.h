#pragma once

#include <QListView>
#include <QPersistentModelIndex>

class EntryListModel;
class SortedEntryList;

// A master-data list box: a list view of its own EntryListModel, all rows one line high.
// Like a QListWidget it tells of every change of its selection, as a signal of its own, so
// that blocking the view's signals keeps the program's own selections from the dialog's
// rules.
class EntryListView : public QListView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget* parent = nullptr);

    EntryListModel* entries() const { return m_entries; }
    // The items the list shows, in its order.
    const SortedEntryList& items() const;
    int count() const;
    // Empty outside the list.
    QString text(int row) const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void itemSelectionChanged();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;

private:
    EntryListModel* m_entries;
    // A row asked to be shown before the batched layout had reached it.
    QPersistentModelIndex m_pendingScroll;
    ScrollHint m_pendingHint = EnsureVisible;
};
