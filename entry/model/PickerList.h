#pragma once

#include <QString>

#include <vector>

// The items of one list box of a picker: texts, each with the number of the table row it
// stands for, and the selected item. A sorted list orders its items as the platform's
// sorted list boxes do: by the German collation, ignoring case. An item whose text sorts
// equal to items already there goes after them, so equal texts keep the order in which
// they were added (table order).
class PickerList {
public:
    explicit PickerList(bool sorted = false) : m_sorted(sorted) {}

    bool isSorted() const { return m_sorted; }

    // Adds an item in its sorted place (at the end for an unsorted list); its position.
    // The selection stays on the item it was on.
    int AddString(const QString& text, int data);
    void ResetContent();

    int GetCount() const { return int(m_items.size()); }
    // Empty, and -1, outside the list.
    QString GetText(int index) const;
    int GetItemData(int index) const;

    // The first item in list order whose text equals the text apart from case; -1 for none.
    int FindStringExact(const QString& text) const;
    // The first item in list order that stands for this table row; -1 for none.
    int FindItemData(int data) const;

    // -1 when nothing is selected.
    int GetCurSel() const { return m_selected; }
    // An index outside the list selects nothing.
    void SetCurSel(int index);
    // The table row of the selected item; -1 when nothing is selected.
    int selectedData() const { return GetItemData(m_selected); }

    // Negative, zero or positive as the sorted list boxes order two texts.
    static int compare(const QString& a, const QString& b);

private:
    struct Item {
        QString text;
        int data;
    };

    std::vector<Item> m_items;
    bool m_sorted;
    int m_selected = -1;
};
