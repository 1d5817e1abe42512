#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

class SortedEntryList;

// The texts of a master-data list box, one row each, for a list view. The texts are shared
// with the entry list they come from, so a list of a hundred thousand entries costs no
// widget item and no copy of a text.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryListModel(QObject* parent = nullptr);

    // Replaces all rows with the entry list's texts, in its order.
    void assign(const SortedEntryList& items);
    void insertText(int row, const QString& text);
    void removeText(int row);
    QString text(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The type-ahead search of the list: compares the texts themselves, without a
    // QVariant per row.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    QList<QString> m_texts;
};
