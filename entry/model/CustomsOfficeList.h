#pragma once

#include <QString>

#include <array>
#include <vector>

// The customs offices as the office picker lists them, in four columns, with its own sort:
// on the texts of one column, compared on their 16-bit code units (case-sensitive, no
// locale), ascending or descending; offices with equal texts are ordered by place,
// ascending in either direction.
class CustomsOfficeList {
public:
    enum Column { Place = 0, Area = 1, OfficeType = 2, Code = 3, ColumnCount = 4 };
    static constexpr int Descending = 0;
    static constexpr int Ascending = 1;

    // The offices in table order.
    CustomsOfficeList();

    int count() const { return int(m_items.size()); }
    // Empty outside the list.
    QString text(int item, int column) const;

    // Sorts on the column (direction 1 ascending, 0 descending).
    void Sort(int column, int direction);

    // The first item in list order whose code equals the code exactly; -1 for none.
    int FindCode(const QString& code) const;

    // A click on a column header: a second click on the sort column turns its direction
    // round; another column becomes the sort column in the same direction.
    static void HeaderClicked(int column, int& sortColumn, int& sortDirection);

private:
    std::vector<std::array<QString, ColumnCount>> m_items;
};
