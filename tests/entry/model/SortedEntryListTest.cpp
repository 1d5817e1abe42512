/*
 * Checks SortedEntryList against Reference, a plain vector kept sorted with PickerList::compare,
 * through assignment, insertion, removal and the search methods. The random test builds both lists
 * from the same items. After each step it checks that the rows returned by add and placeOf match
 * the reference's upper_bound position, and it spot-checks find and findData. The other tests pin
 * the expected order for umlauts and case, the answers for out-of-range rows, and how far findFrom
 * searches.
 */
#include "entry/model/SortedEntryList.h"
#include "entry/model/PickerList.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Item = SortedEntryList::Item;

// The list as a plain sorted vector: each item after those that sort equal to it.
struct Reference {
    std::vector<Item> items;

    // Returns the row the item went in at; upper_bound puts it after every item that compares
    // equal, so a text added twice lands below its earlier copy.
    int add(const QString& text, int data)
    {
        const auto at = std::upper_bound(items.begin(), items.end(), text, [](const QString& t, const Item& item) {
            return PickerList::compare(t, item.text) < 0;
        });
        const int index = int(at - items.begin());
        items.insert(at, Item{text, data});
        return index;
    }
};

// Stops at the first mismatch; the step and row are streamed into the failure message, with -1
// standing for the state right after assign.
void expectSame(const SortedEntryList& list, const Reference& reference, int step)
{
    ASSERT_EQ(list.count(), int(reference.items.size())) << step;
    for (int i = 0; i < list.count(); ++i) {
        ASSERT_EQ(list.text(i), reference.items[size_t(i)].text) << step << " " << i;
        ASSERT_EQ(list.data(i), reference.items[size_t(i)].data) << step << " " << i;
    }
}

QString textOf(std::mt19937& random)
{
    // Few distinct texts, umlauts and case among them, so that many items sort equal.
    static const char16_t* const words[] = {u"Äpfel", u"apfel", u"Bohrer", u"Öl", u"Zange", u"Kabel", u"écrou"};
    // Seven words times the numbers 0 to 39 give at most 280 distinct texts, so with 1500 and more
    // items duplicates are certain and the order among equal texts gets tested.
    return QString::fromUtf16(words[random() % 7]) + QString::number(random() % 40);
}

}  // namespace

TEST(SortedEntryListTest, AssignSortsStablyAndOutOfRangeGivesNothing)
{
    SortedEntryList list;
    list.assign({{QStringLiteral("Zange"), 0},
                 {QStringLiteral("äpfel"), 1},
                 {QStringLiteral("Bohrer"), 2},
                 {QStringLiteral("Äpfel"), 3},
                 {QStringLiteral("Apfel"), 4}});
    // Expected data by row: Apfel (4), äpfel (1), Äpfel (3), Bohrer (2), Zange (0); Apfel comes
    // before both spellings with ä, and äpfel, given first, stays before Äpfel.
    const std::vector<int> order = {4, 1, 3, 2, 0};
    ASSERT_EQ(list.count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.data(i), order[size_t(i)]) << i;
    // Rows outside 0 to count-1 give an empty text and data -1 rather than failing.
    EXPECT_EQ(list.text(-1), QString());
    EXPECT_EQ(list.data(5), -1);
    // find needs both text and data to match, so the same text with data 9 gives -1; findPrefix
    // ignores case, as BOH finds Bohrer.
    EXPECT_EQ(list.find(QStringLiteral("Bohrer"), 2), 3);
    EXPECT_EQ(list.find(QStringLiteral("Bohrer"), 9), -1);
    EXPECT_EQ(list.findPrefix(QStringLiteral("BOH")), 3);
    // Removing a row past the end changes nothing.
    list.removeAt(7);
    EXPECT_EQ(list.count(), 5);
}

// Thousands of additions and removals in random places, so that blocks fill, split and
// empty: the list stays the plain sorted list, and every item is found by its text.
TEST(SortedEntryListTest, AddingAndRemovingAnywhereKeepsTheOrderOfAPlainSortedList)
{
    std::mt19937 random(20261217);
    SortedEntryList list;
    Reference reference;
    std::vector<Item> first;
    for (int i = 0; i < 1500; ++i)
        first.push_back({textOf(random), i});
    list.assign(first);
    for (const Item& item : first)
        reference.add(item.text, item.data);
    expectSame(list, reference, -1);

    int next = 1500;
    for (int step = 0; step < 6000; ++step) {
        // Mostly additions early on, mostly removals later: the list grows, then shrinks to a few.
        const bool grow = step < 3000 ? random() % 4 != 0 : random() % 5 == 0;
        // Before step 3000 about three in four steps add, after it only one in five, so the list
        // first grows past 1500 and then shrinks; on an empty list an addition is forced, since
        // there is nothing to remove.
        if (grow || reference.items.empty()) {
            const QString text = textOf(random);
            // placeOf must report the row that add would use, without adding anything.
            ASSERT_EQ(list.placeOf(text), int(std::upper_bound(reference.items.begin(), reference.items.end(), text,
                                                               [](const QString& t, const Item& item) {
                                                                   return PickerList::compare(t, item.text) < 0;
                                                               }) -
                                              reference.items.begin()));
            ASSERT_EQ(list.add(text, next), reference.add(text, next)) << step;
            ++next;
        } else {
            const int at = int(random() % reference.items.size());
            list.removeAt(at);
            reference.items.erase(reference.items.begin() + at);
        }
        // Full comparisons run every 500 steps and on every step once fewer than 20 items remain.
        if (step % 500 == 0 || reference.items.size() < 20)
            expectSame(list, reference, step);
        if (!reference.items.empty()) {
            // Picks any item; even among duplicate texts, find must return the row holding this
            // item's data, and findData must agree with it.
            const Item& item = reference.items[random() % reference.items.size()];
            const int found = list.find(item.text, item.data);
            ASSERT_EQ(list.data(found), item.data) << step;
            ASSERT_EQ(found, list.findData(item.data)) << step;
        }
    }
    expectSame(list, reference, 6000);
}

TEST(SortedEntryListTest, SearchFromARowGoesOnAtTheTopAndStopsAfterTheSpan)
{
    std::vector<Item> items;
    // Zero-padded four-digit numbers make text order equal number order, so item i sits at row i.
    for (int i = 0; i < 2000; ++i)
        items.push_back({QStringLiteral("Ware %1").arg(i, 4, 10, QLatin1Char('0')), i});
    SortedEntryList list;
    list.assign(items);
    auto is = [](const char* text) { return [text](const QString& t) { return t == QLatin1String(text); }; };
    // From row 1500 a span of 2000 rows runs past the end to row 0 and finds row 3. A span of 500
    // covers only rows 1500 to 1999, while 504 wraps to rows 0 to 3, so row 3 is the last row
    // searched.
    EXPECT_EQ(list.findFrom(1500, 2000, is("Ware 0003")), 3);
    EXPECT_EQ(list.findFrom(1500, 500, is("Ware 0003")), -1);
    EXPECT_EQ(list.findFrom(1500, 504, is("Ware 0003")), 3);
    // From row 0 the span reaches row 1999; a text not in the list gives -1 after the whole span.
    EXPECT_EQ(list.findFrom(0, 2000, is("Ware 1999")), 1999);
    EXPECT_EQ(list.findFrom(0, 2000, is("Ware 2000")), -1);
}
