#pragma once

#include <QString>

#include <vector>

// The items of a sorted master-data list box: texts with the record each stands for. The
// order is that of the platform's sorted list boxes (German collation, case ignored); an
// item whose text sorts equal to others goes after them, so equal texts keep the order in
// which they came.
//
// A list holds every record of a table, a hundred thousand and more, and one store adds or
// removes a single item: the items are kept in blocks of bounded size, so that neither an
// insertion nor a removal moves the whole list, and a place is found by binary search.
class SortedEntryList {
public:
    struct Item {
        QString text;
        int data = -1;
    };

    // Replaces all items at once, sorted (far quicker than adding them one by one).
    void assign(std::vector<Item> items);
    // The place add gives a text: after every item that sorts equal to it or before it.
    int placeOf(const QString& text) const;
    // Adds an item in its sorted place and returns that place.
    int add(const QString& text, int data);
    void removeAt(int index);
    void clear();

    int count() const { return m_count; }
    // Empty and -1 outside the list.
    QString text(int index) const;
    int data(int index) const;
    // The first item standing for this record; -1 for none. Looks at every item.
    int findData(int data) const;
    // The same for a record whose item has this text: found by binary search.
    int find(const QString& text, int data) const;
    // The first item whose text begins with the given one, case ignored; -1 for none.
    int findPrefix(const QString& prefix) const;
    // The first item from index from on (span items at most, going on at the top after the
    // last one) whose text satisfies test; -1 for none.
    template <typename Test>
    int findFrom(int from, int span, Test test) const;

private:
    using Block = std::vector<Item>;
    struct Place {
        size_t block;
        size_t offset;
    };

    // The block holding item index (0 <= index < count).
    Place placeOfIndex(int index) const;
    // The first index whose item's text sorts after text (upper) or not before it (lower).
    int bound(const QString& text, bool upper) const;
    void renumberFrom(size_t block);

    std::vector<Block> m_blocks;
    // The index of each block's first item.
    std::vector<int> m_starts;
    int m_count = 0;
};

template <typename Test>
int SortedEntryList::findFrom(int from, int span, Test test) const
{
    if (m_count == 0 || span <= 0)
        return -1;
    Place at = placeOfIndex(from < 0 || from >= m_count ? 0 : from);
    int index = from < 0 || from >= m_count ? 0 : from;
    for (int seen = 0; seen < span && seen < m_count; ++seen) {
        if (test(m_blocks[at.block][at.offset].text))
            return index;
        ++index;
        if (++at.offset == m_blocks[at.block].size()) {
            at.offset = 0;
            if (++at.block == m_blocks.size()) {
                at.block = 0;
                index = 0;
            }
        }
    }
    return -1;
}
