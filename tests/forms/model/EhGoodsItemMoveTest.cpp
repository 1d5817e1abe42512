#include "forms/model/EhGoodsItemMove.h"

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/CKqEditWindow.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Move = EhGoodsItemMove;

// An Einheitspapier with two continuation sheets (seven positions) whose every item box and
// box 47 cell holds a text naming its position and its place in the item.
class EhGoodsItemMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.OnNewDocument());
        ASSERT_TRUE(document.SetSheetCount(2));
        for (int entry = 0; entry < 7; ++entry)
            fill(entry);
    }

    static QString fieldText(int entry, int k) { return QStringLiteral("P%1 F%2").arg(entry).arg(k); }
    static QString cellText(int entry, int k) { return QStringLiteral("P%1 Z%2").arg(entry).arg(k); }

    void fill(int entry)
    {
        const Move::Position p = Move::PositionOf(entry);
        for (int k = 0; k < Move::ItemFieldCount; ++k)
            store().SetFieldText(p.firstField + k, fieldText(entry, k), p.page);
        for (int k = 0; k < Move::CellCount; ++k)
            store().SetFieldText(p.firstCell + k, cellText(entry, k), p.page);
    }

    // The texts of a position, item boxes then cells.
    std::vector<QString> textsAt(int entry)
    {
        const Move::Position p = Move::PositionOf(entry);
        std::vector<QString> texts;
        for (int k = 0; k < Move::ItemFieldCount; ++k)
            texts.push_back(store().GetFieldText(p.firstField + k, p.page));
        for (int k = 0; k < Move::CellCount; ++k)
            texts.push_back(store().GetFieldText(p.firstCell + k, p.page));
        return texts;
    }

    std::vector<QString> original(int entry)
    {
        std::vector<QString> texts;
        for (int k = 0; k < Move::ItemFieldCount; ++k)
            texts.push_back(fieldText(entry, k));
        for (int k = 0; k < Move::CellCount; ++k)
            texts.push_back(cellText(entry, k));
        return texts;
    }

    // A position without any text.
    void clear(int entry)
    {
        const Move::Position p = Move::PositionOf(entry);
        for (int k = 0; k < Move::ItemFieldCount; ++k)
            store().SetFieldText(p.firstField + k, QString(), p.page);
        for (int k = 0; k < Move::CellCount; ++k)
            store().SetFieldText(p.firstCell + k, QString(), p.page);
    }

    CKqEditWindow& store() { return document.FieldStore(); }

    CEinheitspapierDoc document{noSettings()};
};

TEST_F(EhGoodsItemMoveTest, PositionsNameTheirPageItemBoxesAndCells)
{
    struct Case {
        int entry;
        Move::Position position;
    };
    const Case cases[] = {
        {0, {1, 1, 52, 115}}, {1, {2, 1, 11, 78}},  {2, {2, 2, 32, 114}}, {3, {2, 3, 53, 150}},
        {4, {3, 1, 11, 78}},  {6, {3, 3, 53, 150}}, {9, {4, 3, 53, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Move::PositionOf(c.entry), c.position) << c.entry;
    EXPECT_EQ(Move::PositionCount(1), 1);
    EXPECT_EQ(Move::PositionCount(3), 7);
    EXPECT_EQ(Move::PositionCount(store().GetRowCount()), 7);
}

TEST_F(EhGoodsItemMoveTest, TheCursorsItemFollowsItsField)
{
    struct Case {
        int field, row, entry;
    };
    const Case cases[] = {{40, 1, 0}, {0, 2, 1},  {31, 2, 1}, {32, 2, 2}, {52, 2, 2},
                          {53, 2, 3}, {77, 2, 3}, {40, 3, 5}, {200, 3, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(Move::PositionAt(c.field, c.row), c.entry) << c.field << " " << c.row;
}

TEST_F(EhGoodsItemMoveTest, ListTextsMarkItemsWithoutADescription)
{
    store().SetFieldText(11, QStringLiteral("ab"), 2);
    store().SetFieldText(32, QStringLiteral("abc"), 2);
    store().SetFieldText(53, QString(), 3);
    store().SetFieldText(52, QString(), 1);  // the first sheet's item is never marked
    EXPECT_EQ(Move::PositionText(store(), 0), QStringLiteral("Position 1 auf Seite 1"));
    EXPECT_EQ(Move::PositionText(store(), 1), QStringLiteral("Position 1 auf Seite 2 (leer)"));
    EXPECT_EQ(Move::PositionText(store(), 2), QStringLiteral("Position 2 auf Seite 2"));
    EXPECT_EQ(Move::PositionText(store(), 6), QStringLiteral("Position 3 auf Seite 3 (leer)"));
}

// With every position filled, the target loses its item, and the items behind the source
// close up behind it: the last position is the one left empty.
TEST_F(EhGoodsItemMoveTest, EveryItemMovesToEveryOtherPosition)
{
    for (int source = 0; source < 7; ++source) {
        for (int target = 0; target < 7; ++target) {
            SetUp();
            const bool moved = Move::Move(store(), source, target);
            EXPECT_EQ(moved, source != target);
            std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
            if (source != target) {
                order[std::size_t(target)] = source;
                order.erase(order.begin() + source);
            }
            for (int entry = 0; entry < 7; ++entry) {
                std::vector<QString> expected(Move::ItemFieldCount + Move::CellCount);
                if (entry < int(order.size()))
                    expected = original(order[std::size_t(entry)]);
                ASSERT_EQ(textsAt(entry), expected) << source << " -> " << target << " at " << entry;
            }
        }
    }
}

// A move leaves no empty position in front of a filled one: box 5 counts the items up to
// the first gap. What is empty is a position without any text; a position with other boxes
// filled but no description is kept where it is.
TEST_F(EhGoodsItemMoveTest, AMoveClosesUpTheGapsItWouldLeave)
{
    struct Case {
        const char* what;
        std::vector<int> filled;  // the other positions are empty
        int source, target;
        std::vector<int> order;  // the items by position afterwards
    };
    const Case cases[] = {
        {"into an empty position behind an empty one", {0, 1, 2}, 1, 5, {0, 2, 1}},
        {"from the middle to the end", {0, 1, 2, 3, 4}, 1, 5, {0, 2, 3, 4, 1}},
        {"onto a filled one", {0, 1, 2, 3}, 1, 3, {0, 2, 1}},
        {"the first sheet's item to page 3", {0, 1, 2, 3}, 0, 6, {1, 2, 3, 0}},
        {"the last item forward", {0, 1, 2, 3}, 3, 1, {0, 3, 2}},
        {"to the first empty position", {0, 1}, 0, 2, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int entry = 0; entry < 7; ++entry) {
            if (std::find(c.filled.begin(), c.filled.end(), entry) == c.filled.end())
                clear(entry);
        }
        ASSERT_TRUE(Move::Move(store(), c.source, c.target));
        for (int entry = 0; entry < 7; ++entry) {
            std::vector<QString> expected(Move::ItemFieldCount + Move::CellCount);
            if (entry < int(c.order.size()))
                expected = original(c.order[std::size_t(entry)]);
            EXPECT_EQ(textsAt(entry) == expected, true) << "at " << entry;
            EXPECT_EQ(Move::IsVacant(store(), entry), entry >= int(c.order.size())) << entry;
        }
    }

    // A position that holds a text besides its description is no gap: nothing lands on it.
    SetUp();
    for (int entry : {2, 3, 4, 5, 6})
        clear(entry);
    store().SetFieldText(Move::PositionOf(2).firstField + 5, QStringLiteral("nur Feld 33"), 2);
    ASSERT_TRUE(Move::Move(store(), 1, 4));
    EXPECT_EQ(textsAt(0), original(0));
    EXPECT_EQ(store().GetFieldText(Move::PositionOf(1).firstField + 5, 2), QStringLiteral("nur Feld 33"));
    EXPECT_EQ(textsAt(2), original(1));
}

TEST_F(EhGoodsItemMoveTest, Box47AndTheFlagWordsStayInPlace)
{
    store().SetFieldText(73, QStringLiteral("Feld 47"), 1);
    store().SetFieldText(76, QStringLiteral("Feld 47 / 3"), 2);
    store().SetFieldFlags(53, 3, 0x0213);
    const uint16_t targetFlags = store().GetFieldFlags(52, 1);
    // The last position to the first: nothing behind it to close up.
    ASSERT_TRUE(Move::Move(store(), 6, 0));
    EXPECT_EQ(store().GetFieldText(73, 1), QStringLiteral("Feld 47"));
    EXPECT_EQ(store().GetFieldText(76, 2), QStringLiteral("Feld 47 / 3"));
    EXPECT_EQ(store().GetFieldFlags(53, 3), 0x0213);
    EXPECT_EQ(store().GetFieldFlags(52, 1), targetFlags);
    EXPECT_EQ(store().GetFieldText(52, 1), fieldText(6, 0));
    EXPECT_EQ(store().GetFieldText(115, 1), cellText(6, 0));
}

TEST_F(EhGoodsItemMoveTest, PositionsOutsideTheStoreMoveNothing)
{
    EXPECT_FALSE(Move::Move(store(), 7, 0));
    EXPECT_FALSE(Move::Move(store(), 0, -1));
    EXPECT_FALSE(Move::Move(store(), 3, 3));
    for (int entry = 0; entry < 7; ++entry)
        EXPECT_EQ(textsAt(entry), original(entry));
}

// The text typed into the item moves with it, and the editor then shows its box's new text,
// so the next keystroke keeps the moved item where it went.
TEST_F(EhGoodsItemMoveTest, TheTypedTextMovesAndTheEditorShowsTheStoreAfterwards)
{
    FakeFieldEditor editor;
    ASSERT_TRUE(store().CreateFieldEdit(&editor, 120, &document, 0));
    ASSERT_EQ(store().SelectField(53, 2), 0);  // box 31 of item 3 on page 2
    editor.type(store(), QStringLiteral("frisch getippt"));
    ASSERT_TRUE(Move::Move(store(), 3, 0));
    EXPECT_EQ(store().GetFieldText(52, 1), QStringLiteral("frisch getippt"));
    EXPECT_EQ(store().GetCurrentField(), 53);
    EXPECT_EQ(store().GetCurrentRow(), 2);
    // The item behind it closed up into the box the editor stands on.
    EXPECT_EQ(editor.typed, fieldText(4, 0));
    store().SelectField(0, 2);
    EXPECT_EQ(store().GetFieldText(53, 2), fieldText(4, 0));
    EXPECT_EQ(store().GetFieldText(52, 1), QStringLiteral("frisch getippt"));
}

}  // namespace
