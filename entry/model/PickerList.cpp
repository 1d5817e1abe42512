/*
 * Keeps a picker list's items in a vector. Sorted lists insert each item by a shared German
 * case-insensitive collator, and the selected index is kept on the same item as others are
 * inserted.
 */
#include "entry/model/PickerList.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

const QCollator& listCollator()
{
    // Built once on first use and shared by every list. With numeric mode off, digits compare as
    // characters, so "10" sorts before "9".
    static const QCollator collator = [] {
        QCollator german{QLocale(QLocale::German, QLocale::Germany)};
        german.setCaseSensitivity(Qt::CaseInsensitive);
        german.setNumericMode(false);
        return german;
    }();
    return collator;
}

}  // namespace

int PickerList::compare(const QString& a, const QString& b)
{
    return listCollator().compare(a, b);
}

int PickerList::AddString(const QString& text, int data)
{
    auto pos = m_items.end();
    if (m_sorted) {
        pos = std::upper_bound(m_items.begin(), m_items.end(), text,
                               [](const QString& t, const Item& item) { return compare(t, item.text) < 0; });
    }
    const int index = int(pos - m_items.begin());
    m_items.insert(pos, Item{text, data});
    // An insertion at or before the selected item moves it down one place: with item 3 selected,
    // an insertion at 2 leaves item 4 selected. With nothing selected (-1) this never fires.
    if (m_selected >= index)
        ++m_selected;
    return index;
}

void PickerList::ResetContent()
{
    m_items.clear();
    m_selected = -1;
}

QString PickerList::GetText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return m_items[size_t(index)].text;
}

int PickerList::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    return m_items[size_t(index)].data;
}

int PickerList::FindStringExact(const QString& text) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Matching ignores case by plain comparison, not the collator, so texts that sort as equal
        // can still fail to match.
        if (m_items[i].text.compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int PickerList::FindItemData(int data) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].data == data)
            return int(i);
    }
    return -1;
}

void PickerList::SetCurSel(int index)
{
    m_selected = index >= 0 && index < GetCount() ? index : -1;
}
