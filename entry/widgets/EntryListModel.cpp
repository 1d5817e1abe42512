/*
 * List model over a SortedEntryList. assign, add and removeAt wrap each change in the matching
 * reset, insert or remove notice, so attached views update only the rows touched. match handles
 * text lookups on the display text itself by scanning the sorted list, checking each row's first
 * letter first. Any other role, match type or start goes to the base class's search.
 */
#include "entry/widgets/EntryListModel.h"

EntryListModel::EntryListModel(QObject* parent) : QAbstractListModel(parent) {}

void EntryListModel::assign(std::vector<SortedEntryList::Item> items)
{
    beginResetModel();
    m_items.assign(std::move(items));
    endResetModel();
}

int EntryListModel::add(const QString& text, int data)
{
    // placeOf gives the row that add will use, so the insertion can be announced before it
    // happens.
    const int row = m_items.placeOf(text);
    beginInsertRows(QModelIndex(), row, row);
    m_items.add(text, data);
    endInsertRows();
    return row;
}

void EntryListModel::removeAt(int row)
{
    // Out-of-range rows, -1 included, are ignored.
    if (row < 0 || row >= m_items.count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
}

QString EntryListModel::text(int row) const
{
    return m_items.text(row);
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_items.count();
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.count())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_items.text(index.row());
    return QVariant();
}

QModelIndexList EntryListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const
{
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    const bool textual = kind == Qt::MatchStartsWith || kind == Qt::MatchFixedString || kind == Qt::MatchContains ||
                         kind == Qt::MatchEndsWith;
    // MatchExactly, regular expressions, wildcards, other roles, recursive searches and starts
    // below the top level all use the base class's search.
    if (role != Qt::DisplayRole || !textual || flags.testFlag(Qt::MatchRecursive) || start.parent().isValid())
        return QAbstractListModel::match(start, role, value, hits, flags);
    const QString wanted = value.toString();
    const Qt::CaseSensitivity cs = flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A search as one types starts with one letter and may run through the whole list:
    // the first letters, compared on their own, spare nearly every row the full comparison.
    auto folded = [cs](QChar c) { return cs == Qt::CaseInsensitive ? c.toCaseFolded() : c; };
    const bool firstLetterFirst = kind == Qt::MatchStartsWith && !wanted.isEmpty() && !wanted.at(0).isSurrogate();
    const QChar wantedFirst = firstLetterFirst ? folded(wanted.at(0)) : QChar();
    auto hit = [&](const QString& text) {
        // A text that begins with a surrogate is not ruled out here; it goes on to the full
        // comparison.
        if (firstLetterFirst && (text.isEmpty() || (!text.at(0).isSurrogate() && folded(text.at(0)) != wantedFirst)))
            return false;
        switch (kind) {
        case Qt::MatchStartsWith: return text.startsWith(wanted, cs);
        case Qt::MatchEndsWith: return text.endsWith(wanted, cs);
        case Qt::MatchContains: return text.contains(wanted, cs);
        default: return text.compare(wanted, cs) == 0;
        }
    };
    const int count = m_items.count();
    int from = start.isValid() ? start.row() : 0;
    // Without MatchWrap only the rows from the start to the end are searched; with it all count
    // rows are searched, wrapping past the end to row 0.
    int span = flags.testFlag(Qt::MatchWrap) ? count : count - from;
    QModelIndexList found;
    while (span > 0 && (hits < 0 || found.size() < hits)) {
        const int row = m_items.findFrom(from, span, hit);
        if (row < 0)
            break;
        found.append(index(row));
        // The rows searched so far, the hit included, are not searched again.
        const int searched = (row - from + count) % count + 1;
        span -= searched;
        from = (row + 1) % count;
    }
    return found;
}
