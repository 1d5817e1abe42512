/*
 * Tests the preset tables and helpers of the EH forms. Find tells, for a box and for either the
 * first sheet or a later sheet, whether that box has a preset. The Goods presets map each dialog
 * reply to a box and place the cursor after them. ReadInteger, DateText and StampFontCode turn
 * text and dates into values. EntryActionOf chooses the action for entering a box from its sheet,
 * the stamp settings, editability and form type. The tests share no state.
 */
#include "forms/model/EhPresets.h"

#include <QDate>

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace EhPresets;

TEST(EhPresetsTest, F2HasAnEntryExactlyOnTheBoxesWithAPreset)
{
    const std::set<int> firstSheet = {0,  1,  2,  6,  10, 18, 21, 26, 27, 29, 30, 31, 32, 34, 35, 36,
                                      39, 40, 43, 44, 45, 46, 50, 52, 59, 60, 62, 63, 64, 83, 96};
    const std::set<int> sheet = {4, 8, 11, 18, 19, 22, 23, 32, 39, 40, 43, 44, 53, 60, 61, 64, 65};
    // Every index up to 213 is checked both ways, so a preset on a box outside the expected sets
    // fails just like a missing one.
    for (int field = 0; field < 214; ++field) {
        EXPECT_EQ(Find(field, true) != nullptr, firstSheet.count(field) == 1) << "first sheet " << field;
        EXPECT_EQ(Find(field, false) != nullptr, sheet.count(field) == 1) << "sheet " << field;
    }
}

TEST(EhPresetsTest, GoodsOfAContinuationSheetFillTheItemAndGoOnAtBox35)
{
    for (int f : {11, 32, 53}) {
        const Entry* entry = Find(f, false);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->dialog, Dialog::Goods);
        ASSERT_EQ(entry->outCount, 8);
        // Box f + 1 is skipped. For f = 11, replies 0 to 7 go to boxes 11, 13, 14, 15, 16, 17, 18
        // and 19, and the cursor then moves to box 20.
        const int fields[] = {f, f + 2, f + 3, f + 4, f + 5, f + 6, f + 7, f + 8};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(entry->out[size_t(i)].reply, i);
            EXPECT_EQ(entry->out[size_t(i)].field, fields[i]);
        }
        EXPECT_EQ(entry->cursor, Cursor::ActivateAfter);
        EXPECT_EQ(entry->cursorField, f + 9);
    }
}

TEST(EhPresetsTest, ReadsIntegersAsTheCRuntimeDoes)
{
    // Leading blanks and tabs are skipped, and text after the digits is ignored. A sign followed
    // by a space reads as 0, and values beyond the int range clamp to INT_MAX or INT_MIN.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"12", 12},
        {"  7x", 7},
        {"-3", -3},
        {"+4", 4},
        {"x5", 0},
        {" \t9", 9},
        {"- 1", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadInteger(QString::fromLatin1(text)), value) << text;
}

TEST(EhPresetsTest, DatesHaveNoLeadingZeros)
{
    EXPECT_EQ(DateText(QDate(2021, 3, 5)), "5.3.2021");
    EXPECT_EQ(DateText(QDate(2024, 12, 31)), "31.12.2024");
    // A null date gives zeros rather than an empty string.
    EXPECT_EQ(DateText(QDate()), "0.0.0");
}

TEST(EhPresetsTest, StampFontFollowsTheLineCount)
{
    // Lines are split at "\r\n": one line gives 0, two give 65, three give 66, and four fall back
    // to 0.
    EXPECT_EQ(StampFontCode("eins"), 0);
    EXPECT_EQ(StampFontCode("eins\r\nzwei"), 65);
    EXPECT_EQ(StampFontCode("eins\r\nzwei\r\ndrei"), 66);
    EXPECT_EQ(StampFontCode("1\r\n2\r\n3\r\n4"), 0);
}

TEST(EhPresetsTest, EntryActionsPerSheetSettingsAndVariant)
{
    struct Case {
        int field;
        bool firstSheet;
        EntrySettings settings;
        bool editable;
        int formType;
        EntryKind kind;
        int firstCell;
    };
    const EntrySettings none{0, 0, 1};
    const EntrySettings stampA{1, 0, 1};
    const EntrySettings stampC{0, 1, 1};
    const EntrySettings noThreeLines{1, 1, 0};
    // Only the Box47 kinds carry a first cell. On a later sheet, boxes 74 to 77 start at cells 78,
    // 114, 150 and 186, 36 apart. Box 73 on a later sheet gives None, although on the first sheet
    // it starts at 115. In these rows a box that is not editable always gives None.
    const Case cases[] = {
        {4, true, stampA, true, 0, EntryKind::StampText, 0},
        {84, true, stampA, false, 0, EntryKind::None, 0},  // stamp C struck out: stepped over
        {81, true, stampC, true, 0, EntryKind::StampText, 0},
        {7, true, none, true, 0, EntryKind::None, 0},
        {7, true, noThreeLines, true, 0, EntryKind::None, 0},
        {69, true, none, true, 0, EntryKind::Box44, 0},
        {69, true, none, true, 3, EntryKind::Box44, 0},
        {69, true, none, true, 2, EntryKind::None, 0},  // 0777/0778 edits box 44 in place
        {69, true, none, false, 0, EntryKind::None, 0},
        {73, true, none, true, 0, EntryKind::Box47, 115},
        {73, true, none, false, 2, EntryKind::None, 0},
        {2, false, stampA, true, 0, EntryKind::StampText, 0},
        {2, false, stampC, true, 0, EntryKind::None, 0},
        {74, false, none, true, 0, EntryKind::Box47, 78},
        {74, false, none, false, 0, EntryKind::None, 0},
        {77, false, none, false, 2, EntryKind::None, 0},  // the sum is struck out in 0777/0778
        {5, false, stampA, false, 0, EntryKind::None, 0},
        {75, false, none, true, 0, EntryKind::Box47, 114},
        {76, false, none, true, 0, EntryKind::Box47, 150},
        {77, false, none, true, 0, EntryKind::Box47Sum, 186},
        {73, false, none, true, 0, EntryKind::None, 0},
    };
    // Each row is evaluated on its own. The failure text names the box and the sheet kind.
    for (const Case& c : cases) {
        const EntryAction action = EntryActionOf(c.field, c.firstSheet, c.settings, c.editable, c.formType);
        EXPECT_EQ(action.kind, c.kind) << c.field << (c.firstSheet ? " first" : " sheet");
        EXPECT_EQ(action.firstCell, c.firstCell) << c.field;
    }
}
