#pragma once

#include "entry/model/SortedEntryList.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

// The items of a master-data list box, one row each, for a list view. The model holds the
// sorted entry list itself, so a list of a hundred thousand entries costs no widget item
// and no second copy, and one item added or removed is one row inserted or removed.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryListModel(QObject* parent = nullptr);

    const SortedEntryList& items() const { return m_items; }
    // Replaces all rows with these items, sorted.
    void assign(std::vector<SortedEntryList::Item> items);
    // Adds an item in its sorted place; its row.
    int add(const QString& text, int data);
    void removeAt(int row);
    QString text(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The type-ahead search of the list: compares the texts themselves, without a
    // QVariant per row.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    SortedEntryList m_items;
};
