#include "entry/widgets/EntryListModel.h"

#include "entry/model/SortedEntryList.h"

#include <algorithm>

EntryListModel::EntryListModel(QObject* parent) : QAbstractListModel(parent) {}

void EntryListModel::assign(const SortedEntryList& items)
{
    beginResetModel();
    m_texts.clear();
    m_texts.reserve(items.count());
    for (const SortedEntryList::Item& item : items.items())
        m_texts.append(item.text);
    endResetModel();
}

void EntryListModel::insertText(int row, const QString& text)
{
    row = std::clamp(row, 0, int(m_texts.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_texts.insert(row, text);
    endInsertRows();
}

void EntryListModel::removeText(int row)
{
    if (row < 0 || row >= m_texts.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_texts.removeAt(row);
    endRemoveRows();
}

QString EntryListModel::text(int row) const
{
    return row >= 0 && row < m_texts.size() ? m_texts[row] : QString();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_texts[index.row()];
    return QVariant();
}

QModelIndexList EntryListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const
{
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    const bool textual = kind == Qt::MatchStartsWith || kind == Qt::MatchFixedString || kind == Qt::MatchContains ||
                         kind == Qt::MatchEndsWith;
    if (role != Qt::DisplayRole || !textual || flags.testFlag(Qt::MatchRecursive) || start.parent().isValid())
        return QAbstractListModel::match(start, role, value, hits, flags);
    const QString wanted = value.toString();
    const Qt::CaseSensitivity cs = flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int count = int(m_texts.size());
    const int from = start.isValid() ? start.row() : 0;
    const int span = flags.testFlag(Qt::MatchWrap) ? count : count - from;
    QModelIndexList found;
    for (int i = 0; i < span && (hits < 0 || found.size() < hits); ++i) {
        const int row = (from + i) % count;
        const QString& text = m_texts[row];
        bool hit = false;
        switch (kind) {
        case Qt::MatchStartsWith: hit = text.startsWith(wanted, cs); break;
        case Qt::MatchEndsWith: hit = text.endsWith(wanted, cs); break;
        case Qt::MatchContains: hit = text.contains(wanted, cs); break;
        default: hit = text.compare(wanted, cs) == 0; break;
        }
        if (hit)
            found.append(index(row));
    }
    return found;
}
