#pragma once

#include <QString>

#include <vector>

// The items of a sorted master-data list box: texts with the record each stands for. The
// order is that of the platform's sorted list boxes (German collation, case ignored); an
// item whose text sorts equal to others goes after them, so equal texts keep the order in
// which they came.
class SortedEntryList {
public:
    struct Item {
        QString text;
        int data = -1;
    };

    // Replaces all items at once, sorted (far quicker than adding them one by one).
    void assign(std::vector<Item> items);
    // Adds an item in its sorted place and returns that place.
    int add(const QString& text, int data);
    void removeAt(int index);
    void clear() { m_items.clear(); }

    int count() const { return int(m_items.size()); }
    const std::vector<Item>& items() const { return m_items; }
    // Empty and -1 outside the list.
    QString text(int index) const;
    int data(int index) const;
    // The first item standing for this record; -1 for none.
    int findData(int data) const;
    // The first item whose text begins with the given one, case ignored; -1 for none.
    int findPrefix(const QString& prefix) const;

private:
    std::vector<Item> m_items;
};
