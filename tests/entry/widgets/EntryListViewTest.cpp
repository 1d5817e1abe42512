#include "entry/widgets/EntryListView.h"
#include "entry/widgets/EntryListModel.h"
#include "entry/widgets/ListBoxMirror.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

std::vector<SortedEntryList::Item> numberedItems(int count)
{
    std::vector<SortedEntryList::Item> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.push_back({QStringLiteral("Ware %1").arg(i, 6, 10, QLatin1Char('0')), i});
    return items;
}

}  // namespace

// A record stored into a long list is selected and shown, wherever it lands: the clerk sees
// what was just stored, also in a list whose rows are laid out in batches.
TEST(EntryListViewTest, AStoredRecordFarDownIsScrolledIntoView)
{
    EntryListView view;
    view.resize(300, 200);
    view.entries()->assign(numberedItems(50000));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    for (const QString& text :
         {QStringLiteral("Ware 040000x"), QStringLiteral("Ware 000010x"), QStringLiteral("Ware 049999x")}) {
        const int row = view.entries()->add(text, 50000);
        ListBoxMirror::select(&view, row);
        const QModelIndex stored = view.entries()->index(row, 0);
        // The view lays its rows out in batches, on later turns of the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.viewport()->rect().intersects(view.visualRect(stored)); }, 5000))
            << text.toStdString() << " at row " << row << " shown at y " << view.visualRect(stored).y();
    }
}
