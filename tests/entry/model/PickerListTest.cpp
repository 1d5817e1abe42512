/*
 * Tests PickerList, a list of texts that each carry an int. The tests cover the order of a sorted
 * list, lookups by text and by int, and a selection that follows its item when a sorted insert
 * moves it. textsOf and dataOf read the whole list back for comparison.
 */
#include "entry/model/PickerList.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList textsOf(const PickerList& list)
{
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts << list.GetText(i);
    return texts;
}

QList<int> dataOf(const PickerList& list)
{
    QList<int> data;
    for (int i = 0; i < list.GetCount(); ++i)
        data << list.GetItemData(i);
    return data;
}

struct OrderCase {
    const char* what;
    QStringList added;
    QStringList sorted;
};

}  // namespace

TEST(PickerListTest, SortedListOrdersByGermanCollationIgnoringCase)
{
    const OrderCase cases[] = {
        {"umlauts sort with their base letter",
         {"Albanien", "Ägypten", "Afghanistan"},
         {"Afghanistan", "Ägypten", "Albanien"}},
        {"case is ignored", {"zebra", "Apfel", "birne"}, {"Apfel", "birne", "zebra"}},
        {"sharp s sorts as ss", {"Strasse", "Straße", "Strasbourg"}, {"Strasbourg", "Strasse", "Straße"}},
        {"accents after the plain letter", {"Réunion", "Reunion", "Ruanda"}, {"Reunion", "Réunion", "Ruanda"}},
        {"a shorter text before its longer forms", {"Guam-I", "Guam", "Guatemala"}, {"Guam", "Guam-I", "Guatemala"}},
        {"codes", {"DE", "AE", "ad", "CH"}, {"ad", "AE", "CH", "DE"}},
    };
    for (const OrderCase& c : cases) {
        PickerList list(true);
        // Each text's int is its add position, so the data order shows where an item came from.
        for (int i = 0; i < c.added.size(); ++i)
            list.AddString(c.added[i], i);
        EXPECT_EQ(textsOf(list), c.sorted) << c.what;
    }
}

TEST(PickerListTest, EqualTextsKeepTheOrderTheyWereAddedIn)
{
    PickerList list(true);
    const QStringList added = {"PT", "AE", "pt", "PT", "AE", "AD"};
    for (int i = 0; i < added.size(); ++i)
        list.AddString(added[i], i);
    // Worked: "PT", "pt" and "PT" compare equal ignoring case and keep add positions 0, 2 and 3.
    // The two "AE" keep 1 and 4, and "AD", added last, comes first.
    EXPECT_EQ(textsOf(list), (QStringList{"AD", "AE", "AE", "PT", "pt", "PT"}));
    EXPECT_EQ(dataOf(list), (QList<int>{5, 1, 4, 0, 2, 3}));
}

TEST(PickerListTest, FindStringExactGivesTheFirstItemWithAnEqualText)
{
    PickerList list(true);
    const QStringList added = {"PT", "AE", "pt", "AE", "Abu Dhabi"};
    for (int i = 0; i < added.size(); ++i)
        list.AddString(added[i], i);
    struct Case {
        QString text;
        int index;
        int data;
    };
    // The sorted list is Abu Dhabi, AE, AE, PT, pt. Lookups ignore case, match the whole text and
    // give the first equal item. A miss gives -1, whose item data is also -1.
    const Case cases[] = {
        {"AE", 1, 1},        {"ae", 1, 1},    {"pt", 3, 0}, {"PT", 3, 0},
        {"abu dhabi", 0, 4}, {"Abu", -1, -1}, {"", -1, -1}, {"P", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindStringExact(c.text), c.index) << c.text.toStdString();
        EXPECT_EQ(list.GetItemData(list.FindStringExact(c.text)), c.data) << c.text.toStdString();
    }
    // FindItemData searches the ints: 3 belongs to the second AE, at position 2.
    EXPECT_EQ(list.FindItemData(3), 2);
    EXPECT_EQ(list.FindItemData(9), -1);
}

TEST(PickerListTest, UnsortedListKeepsItsOrderAndSelectionStaysOnItsItem)
{
    PickerList unsorted;
    unsorted.AddString("b", 0);
    unsorted.AddString("a", 1);
    EXPECT_EQ(textsOf(unsorted), (QStringList{"b", "a"}));

    PickerList sorted(true);
    sorted.AddString("m", 0);
    sorted.SetCurSel(0);
    // Adding "a" sorts it before the selected "m", so the selection moves to position 1 but still
    // holds int 0.
    sorted.AddString("a", 1);
    EXPECT_EQ(sorted.GetCurSel(), 1);
    EXPECT_EQ(sorted.selectedData(), 0);
    // An out-of-range selection leaves nothing selected, and an out-of-range text is empty.
    sorted.SetCurSel(5);
    EXPECT_EQ(sorted.GetCurSel(), -1);
    EXPECT_EQ(sorted.selectedData(), -1);
    EXPECT_EQ(sorted.GetText(7), QString());
    sorted.ResetContent();
    EXPECT_EQ(sorted.GetCount(), 0);
}
