/*
 * Copies the preset customs-office table into rows of four texts, then reads, searches and sorts
 * them by item and column. Sort is stable and breaks ties on the place column. HeaderClicked only
 * updates the caller's sort column and direction, which the caller then passes to Sort.
 */
#include "entry/model/CustomsOfficeList.h"

#include "entry/model/BoxPresetTables.h"

#include <algorithm>

namespace {

QString textOf(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

}  // namespace

CustomsOfficeList::CustomsOfficeList()
{
    for (const BoxPresetTables::CustomsOffice& office : BoxPresetTables::customsOffices())
        m_items.push_back({textOf(office.place), textOf(office.area), textOf(office.type), textOf(office.code)});
}

QString CustomsOfficeList::text(int item, int column) const
{
    if (item < 0 || item >= count() || column < 0 || column >= ColumnCount)
        return {};
    return m_items[size_t(item)][size_t(column)];
}

void CustomsOfficeList::Sort(int column, int direction)
{
    const bool keyed = column >= 0 && column < ColumnCount;
    const bool ascending = direction != Descending;
    std::stable_sort(m_items.begin(), m_items.end(), [&](const auto& a, const auto& b) {
        // A column outside 0 to 3 makes every key equal, so only the place fallback orders the
        // list; Sort(-1, Descending) still sorts places A to Z.
        const int order = keyed ? QString::compare(a[size_t(column)], b[size_t(column)], Qt::CaseSensitive) : 0;
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return QString::compare(a[Place], b[Place], Qt::CaseSensitive) < 0;
    });
}

int CustomsOfficeList::FindCode(const QString& code) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i][Code] == code)
            return int(i);
    }
    return -1;
}

void CustomsOfficeList::HeaderClicked(int column, int& sortColumn, int& sortDirection)
{
    if (column == sortColumn)
        sortDirection = sortDirection == Ascending ? Descending : Ascending;
    sortColumn = column;
}
