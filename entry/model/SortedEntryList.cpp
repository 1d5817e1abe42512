#include "entry/model/SortedEntryList.h"

#include "entry/model/PickerList.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

// The collation of PickerList::compare, as sort keys for sorting many items at once.
QCollator listCollator()
{
    QCollator german{QLocale(QLocale::German, QLocale::Germany)};
    german.setCaseSensitivity(Qt::CaseInsensitive);
    german.setNumericMode(false);
    return german;
}

}  // namespace

void SortedEntryList::assign(std::vector<Item> items)
{
    const QCollator collator = listCollator();
    struct Keyed {
        QCollatorSortKey key;
        size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.push_back({collator.sortKey(items[i].text), i});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    m_items.clear();
    m_items.reserve(items.size());
    for (const Keyed& k : keyed)
        m_items.push_back(std::move(items[k.index]));
}

int SortedEntryList::add(const QString& text, int data)
{
    const auto pos = std::upper_bound(m_items.begin(), m_items.end(), text, [](const QString& t, const Item& item) {
        return PickerList::compare(t, item.text) < 0;
    });
    const int index = int(pos - m_items.begin());
    m_items.insert(pos, Item{text, data});
    return index;
}

void SortedEntryList::removeAt(int index)
{
    if (index >= 0 && index < count())
        m_items.erase(m_items.begin() + index);
}

QString SortedEntryList::text(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)].text : QString();
}

int SortedEntryList::data(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)].data : -1;
}

int SortedEntryList::findData(int data) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].data == data)
            return int(i);
    }
    return -1;
}

int SortedEntryList::findPrefix(const QString& prefix) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].text.startsWith(prefix, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}
