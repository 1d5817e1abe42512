/*
 * These tests pin how CKqEditWindow reshapes and addresses its boxes: a plain store (mode 0x1000)
 * has fields only, while a table (0x2000 plus the row count) adds continuation rows of columns.
 * DefineFields, SetRowCount, AddRow, GrowFields, DeleteRow, InsertField and DeleteField change
 * those sizes, and addresses outside the store are ignored, answered with -1 or a default, or
 * raised as FieldAddressError. Other tests cover the flag word's font, bold and alignment bits and
 * the font sets built from "Font" settings. Editor tests attach a FakeFieldEditor with
 * CreateFieldEdit or InitFieldEdit, move it with SelectField and deliver text with editor.type.
 * They then check the stored texts, the current box and the document's modified flag after each
 * step.
 */
#include "forms/model/CKqEditWindow.h"

#include "platform/model/Document.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A table store with `continuationRows` rows after row 1; every text names its address
// ("f3" for field 3, "c2/r4" for column 2 of row 4) and every flag word is unique.
void fillTable(CKqEditWindow& store, int fields, int columns, int continuationRows)
{
    // Rows run 1 ... continuationRows + 1. Field i gets flag 0x100 + i, and column j of row r gets
    // r * 1000 + j; column 4 of row 2, for example, holds 2004.
    store.DefineFields(uint16_t(fields), uint16_t(columns), true);
    store.SetRowCount(continuationRows, 1);
    for (int i = 0; i < fields; ++i) {
        store.SetFieldText(i, QStringLiteral("f%1").arg(i), 1);
        store.SetFieldFlags(i, 1, uint16_t(0x100 + i));
    }
    for (int row = 2; row <= continuationRows + 1; ++row)
        for (int j = 0; j < columns; ++j) {
            store.SetFieldText(j, QStringLiteral("c%1/r%2").arg(j).arg(row), row);
            store.SetFieldFlags(j, row, uint16_t(row * 1000 + j));
        }
}

}  // namespace

// The font set-up reads the "Font" settings, so every test starts from an empty registry.
class CKqEditWindowTest : public ::testing::Test {
protected:
    // Each test gets a fresh registry, so settings written by one test cannot change the fonts of
    // another.
    void SetUp() override { TestEnvironment::resetRegistry(); }
};

TEST_F(CKqEditWindowTest, StartsAsAnEmptyPlainStoreWithTheDefaultFonts)
{
    // A new store is plain with no boxes and reports one row. The current box is field 0 of row 1,
    // insert mode is 1, and the colours are black text on white.
    CKqEditWindow store;
    EXPECT_EQ(store.GetFieldCount(), 0);
    EXPECT_EQ(store.GetColumnCount(), 0);
    EXPECT_EQ(store.GetModeWord(), 0x1000);
    EXPECT_EQ(store.GetRowCount(), 1);
    EXPECT_EQ(store.GetCurrentField(), 0);
    EXPECT_EQ(store.GetCurrentRow(), 1);
    EXPECT_EQ(store.GetInsertMode(), 1);
    EXPECT_EQ(store.textColor(), 0x000000u);
    EXPECT_EQ(store.backColor(), 0xFFFFFFu);
    EXPECT_FALSE(store.IsCreated());

    ASSERT_NE(store.ScreenFont(1, false), nullptr);
    // Default fonts exist before any CreateScreenFonts call: normal weight is 400, bold is 700,
    // and each font index has its own height.
    EXPECT_EQ(*store.ScreenFont(1, false), (LogFont{QStringLiteral("Arial"), 38, 400, 0}));
    EXPECT_EQ(*store.PrintFont(0, true), (LogFont{QStringLiteral("Arial"), 28, 700, 0}));
    EXPECT_EQ(*store.EditorFont(4, false), (LogFont{QStringLiteral("Arial"), 52, 400, 0}));
    // The small fonts come with CreateScreenFonts / CreatePrintFonts only.
    EXPECT_EQ(store.ScreenFont(CKqEditWindow::FontSmall8, false), nullptr);
    EXPECT_EQ(store.PrintFont(CKqEditWindow::FontSmall9, false), nullptr);
    // Index 7 has no font in any set.
    EXPECT_EQ(store.ScreenFont(7, false), nullptr);
}

TEST_F(CKqEditWindowTest, DefineFieldsLeavesOneContinuationRowOrAPlainStore)
{
    struct Case {
        int rowsBefore;
        uint16_t columns;
        uint16_t mode;
    } cases[] = {{1, 5, 0x2002}, {5, 5, 0x2002}, {5, 8, 0x2002}, {5, 0, 0x1000}, {1, 0, 0x1000}};
    // Four fields and five columns with rowsBefore - 1 continuation rows are redefined to six
    // fields. With columns, exactly one continuation row remains (mode 0x2002, as many cells as
    // columns), whatever the earlier row count was; with no columns the store turns plain with no
    // cells.
    for (const Case& c : cases) {
        CKqEditWindow store;
        fillTable(store, 4, 5, c.rowsBefore - 1);
        store.DefineFields(6, c.columns, true);
        EXPECT_EQ(store.GetModeWord(), c.mode) << c.rowsBefore << " " << c.columns;
        EXPECT_EQ(store.CellCount(), c.columns);
    }
    CKqEditWindow store;
    fillTable(store, 4, 5, 3);
    store.DefineFields(6, 7, true);
    EXPECT_EQ(store.GetFieldText(3, 1), QStringLiteral("f3"));
    EXPECT_EQ(store.GetFieldFlags(3, 1), 0x103);
    EXPECT_EQ(store.GetFieldFlags(5, 1), 1);  // new field
    EXPECT_EQ(store.GetFieldFlags(4, 2), 2004);
    EXPECT_EQ(store.GetFieldFlags(6, 2), 1);  // new column
    store.DefineFields(8, 9, false);
    EXPECT_EQ(store.GetFieldFlags(7, 1), 0);
    EXPECT_EQ(store.GetFieldFlags(8, 2), 0);
}

TEST_F(CKqEditWindowTest, SetRowCountSizesTheTableAndSetsTheNewRowsFlags)
{
    CKqEditWindow store;
    store.DefineFields(3, 4, true);
    // Zero continuation rows leave a table of row count 1 (0x2001) with no cells rather than a
    // plain store; the return value is the row count that was asked for.
    EXPECT_EQ(store.SetRowCount(0, 2), 0);
    EXPECT_EQ(store.GetModeWord(), 0x2001);
    EXPECT_EQ(store.GetRowCount(), 1);
    EXPECT_EQ(store.CellCount(), 0);

    // The second argument is the flag word of the new rows' cells. AddRow, by contrast, gives its
    // cells flag word 1.
    EXPECT_EQ(store.SetRowCount(1, 7), 1);
    EXPECT_EQ(store.GetRowCount(), 2);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(store.GetFieldFlags(j, 2), 7);
    ASSERT_TRUE(store.AddRow());
    EXPECT_EQ(store.GetRowCount(), 3);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(store.GetFieldFlags(j, 3), 1);

    // A plain store stays plain.
    CKqEditWindow plain;
    plain.DefineFields(2, 0, true);
    // On a plain store the asked count is still returned, but the mode and the row count do not
    // change.
    EXPECT_EQ(plain.SetRowCount(3, 1), 3);
    EXPECT_EQ(plain.GetMode(), 0x1000);
    EXPECT_EQ(plain.GetRowCount(), 1);
}

TEST_F(CKqEditWindowTest, AStoreHasAtMost255Rows)
{
    CKqEditWindow store;
    store.DefineFields(1, 2, true);
    // Row 1 plus 254 continuation rows makes 255, the largest row count, shown as 0xFF in the mode
    // word, with 254 x 2 cells.
    EXPECT_EQ(store.SetRowCount(254, 1), 254);
    EXPECT_EQ(store.GetModeWord(), 0x20FF);
    EXPECT_EQ(store.GetRowCount(), 255);

    // At 255 rows AddRow fails, and SetRowCount refuses 255 continuation rows as well as a
    // negative count with -1; nothing changes.
    EXPECT_FALSE(store.AddRow());
    EXPECT_EQ(store.GetModeWord(), 0x20FF);
    EXPECT_EQ(store.CellCount(), 254 * 2);
    EXPECT_EQ(store.SetRowCount(255, 1), -1);
    EXPECT_EQ(store.SetRowCount(-1, 1), -1);
    EXPECT_EQ(store.GetModeWord(), 0x20FF);
    EXPECT_EQ(store.CellCount(), 254 * 2);
}

TEST_F(CKqEditWindowTest, AddRowOnAPlainStoreTurnsTheFieldsIntoColumns)
{
    CKqEditWindow store;
    store.DefineFields(3, 0, true);
    store.SetFieldRect(1, 10, 20, 30, 40);
    store.SetFieldFlags(2, 1, 0x213);
    store.SetFieldText(2, QStringLiteral("bleibt"), 1);
    // AddRow on a plain store turns each field into a column: the field's rectangle and flag word
    // pass to the column and to the new row's cell, its text does not, and row 1 keeps its texts.
    ASSERT_TRUE(store.AddRow());
    EXPECT_EQ(store.GetModeWord(), 0x2002);
    EXPECT_EQ(store.GetColumnCount(), 3);
    EXPECT_EQ(store.GetColumnLeft(1), 10);
    EXPECT_EQ(store.GetColumnBottom(1), 40);
    EXPECT_EQ(store.GetFieldFlags(2, 2), 0x213);
    EXPECT_EQ(store.GetFieldText(2, 2), QString());
    EXPECT_EQ(store.GetFieldText(2, 1), QStringLiteral("bleibt"));
}

TEST_F(CKqEditWindowTest, GrowFieldsKeepsEveryBoxAtItsAddress)
{
    CKqEditWindow store;
    // 150 fields and 200 columns over rows 1 ... 4. GrowFields must keep every box's text, flags
    // and rectangle at its old address and add empty boxes with flag word 0.
    fillTable(store, 150, 200, 3);
    store.SetFieldRect(149, 1, 2, 3, 4);
    store.SetColumnRect(199, 5, 6, 7, 8);
    ASSERT_TRUE(store.GrowFields(154, 214));

    EXPECT_EQ(store.GetFieldCount(), 154);
    EXPECT_EQ(store.GetColumnCount(), 214);
    EXPECT_EQ(store.GetRowCount(), 4);
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(store.GetFieldText(i, 1), QStringLiteral("f%1").arg(i));
        ASSERT_EQ(store.GetFieldFlags(i, 1), 0x100 + i);
    }
    for (int i = 150; i < 154; ++i) {
        EXPECT_EQ(store.GetFieldText(i, 1), QString());
        EXPECT_EQ(store.GetFieldFlags(i, 1), 0);
    }
    for (int row = 2; row <= 4; ++row) {
        for (int j = 0; j < 200; ++j) {
            ASSERT_EQ(store.GetFieldText(j, row), QStringLiteral("c%1/r%2").arg(j).arg(row));
            ASSERT_EQ(store.GetFieldFlags(j, row), row * 1000 + j);
        }
        for (int j = 200; j < 214; ++j) {
            ASSERT_EQ(store.GetFieldText(j, row), QString());
            ASSERT_EQ(store.GetFieldFlags(j, row), 0);
        }
    }
    FieldRect rect;
    store.GetFieldRect(149, rect);
    EXPECT_EQ(rect, (FieldRect{1, 2, 3, 4}));
    EXPECT_EQ(store.GetColumnRight(199), 7);
    // A new column's rectangle starts at 0.
    EXPECT_EQ(store.GetColumnRight(213), 0);

    // Asking for fewer fields or fewer columns than the store has returns false and leaves the
    // counts unchanged.
    EXPECT_FALSE(store.GrowFields(153, 214));
    EXPECT_FALSE(store.GrowFields(154, 213));
    EXPECT_EQ(store.GetFieldCount(), 154);
}

TEST_F(CKqEditWindowTest, DeleteRowMovesTextsUpAndLeavesFlagsInPlace)
{
    CKqEditWindow store;
    fillTable(store, 2, 2, 3);  // rows 1 ... 4
    // Texts of rows 3 and 4 move up into rows 2 and 3, but the flag words stay where they were:
    // row 2 keeps 2001 and row 3 keeps 3001, and row 4's flags go.
    EXPECT_EQ(store.DeleteRow(2), 0);
    EXPECT_EQ(store.GetRowCount(), 3);
    EXPECT_EQ(store.GetFieldText(1, 2), QStringLiteral("c1/r3"));
    EXPECT_EQ(store.GetFieldText(1, 3), QStringLiteral("c1/r4"));
    EXPECT_EQ(store.GetFieldFlags(1, 2), 2001);
    EXPECT_EQ(store.GetFieldFlags(1, 3), 3001);

    // Rows outside 1 ... R and row 1 with unequal text counts are refused.
    for (int row : {0, -1, 4, 300})
        EXPECT_EQ(store.DeleteRow(row), -1) << row;
    EXPECT_EQ(store.DeleteRow(1), -1);
    EXPECT_EQ(store.GetRowCount(), 3);

    // Deleting the last continuation rows turns the store plain again, with no columns or cells;
    // row 1 cannot be deleted then.
    store.DeleteRow(3);
    store.DeleteRow(2);
    EXPECT_EQ(store.GetModeWord(), 0x1000);
    EXPECT_EQ(store.GetColumnCount(), 0);
    EXPECT_EQ(store.CellCount(), 0);
    EXPECT_EQ(store.DeleteRow(1), -1);
}

TEST_F(CKqEditWindowTest, DeletingTheCurrentLastRowMovesTheEditorUpFirst)
{
    CKqEditWindow store;
    fillTable(store, 2, 3, 2);  // rows 1 ... 3
    FakeFieldEditor editor;
    // Control id 1000, no document to mark and context menu 0.
    store.CreateFieldEdit(&editor, 1000, nullptr, 0);
    ASSERT_EQ(store.SelectField(2, 3), 0);
    editor.type(store, QStringLiteral("getippt"));
    // The editor stood on the last row. It moves to field 0 of row 2 and shows that row's text,
    // and the typed text goes with the deleted row.
    EXPECT_EQ(store.DeleteRow(3), 0);
    EXPECT_EQ(store.GetCurrentField(), 0);
    EXPECT_EQ(store.GetCurrentRow(), 2);
    EXPECT_EQ(store.GetRowCount(), 2);
    EXPECT_EQ(editor.typed, QStringLiteral("c0/r2"));
}

// Whatever rows go, the editor ends on a box that exists, showing the store's text there,
// and what was typed is in the store: it moves up with its row, or goes with a removed one.
TEST_F(CKqEditWindowTest, TheEditorStaysOnABoxThatExistsWhenRowsGo)
{
    // Each case places the editor, types, applies one row change, then checks where the editor
    // ends, what it shows, and where the typed text went.
    struct Case {
        const char* name;
        int field, row;  // where the editor stands, typing "getippt"
        std::function<void(CKqEditWindow&)> change;
        int endField, endRow;
        QString shown;  // what the editor shows afterwards
        int typedAt, typedRow;  // where the typed text is stored afterwards (-1: gone)
    };
    const Case cases[] = {
        {"delete a row before the editor's", 1, 4, [](CKqEditWindow& s) { s.DeleteRow(2); }, 1, 3,
         QStringLiteral("getippt"), 1, 3},
        {"delete the editor's row, not the last", 2, 3, [](CKqEditWindow& s) { s.DeleteRow(3); }, 2, 3,
         QStringLiteral("c2/r4"), -1, 0},
        {"delete row 1 under the editor", 1, 1,
         [](CKqEditWindow& s) {
             s.DeleteRow(4);
             s.DeleteRow(3);
             s.DeleteRow(1);
         },
         1, 1, QStringLiteral("c1/r2"), -1, 0},
        {"delete row 1, the editor's row moves into it", 2, 2,
         [](CKqEditWindow& s) {
             s.DeleteRow(4);
             s.DeleteRow(3);
             s.DeleteRow(1);
         },
         2, 1, QStringLiteral("getippt"), 2, 1},
        {"delete a row behind the editor's", 0, 2, [](CKqEditWindow& s) { s.DeleteRow(3); }, 0, 2,
         QStringLiteral("getippt"), 0, 2},
        {"shrink below the editor's row", 2, 4, [](CKqEditWindow& s) { s.SetRowCount(1, 1); }, 2, 2,
         QStringLiteral("c2/r2"), -1, 0},
        {"shrink to no continuation row", 1, 3, [](CKqEditWindow& s) { s.SetRowCount(0, 1); }, 1, 1,
         QStringLiteral("f1"), -1, 0},
        {"shrink, the editor's row stays", 1, 3, [](CKqEditWindow& s) { s.SetRowCount(2, 1); }, 1, 3,
         QStringLiteral("getippt"), -1, 0},
        {"the last continuation row goes, plain again", 2, 2,
         [](CKqEditWindow& s) {
             s.DeleteRow(4);
             s.DeleteRow(3);
             s.DeleteRow(2);
         },
         0, 1, QStringLiteral("f0"), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKqEditWindow store;
        // A fresh 3 x 3 table with rows 1 ... 4 for each case.
        fillTable(store, 3, 3, 3);  // rows 1 ... 4
        FakeFieldEditor editor;
        store.CreateFieldEdit(&editor, 1000, nullptr, 0);
        ASSERT_EQ(store.SelectField(c.field, c.row), 0);
        editor.type(store, QStringLiteral("getippt"));
        c.change(store);
        EXPECT_EQ(store.GetCurrentField(), c.endField);
        EXPECT_EQ(store.GetCurrentRow(), c.endRow);
        // Row 0 stands for the current row, so this checks that the current box still exists.
        EXPECT_TRUE(store.HasBox(store.GetCurrentField(), 0));
        EXPECT_EQ(editor.typed, c.shown);
        if (c.typedAt >= 0) {
            EXPECT_EQ(store.GetFieldText(c.typedAt, c.typedRow), QStringLiteral("getippt"));
        }
        // The operations on the current box work and keep what the editor shows.
        EXPECT_NO_THROW(store.CanFontBigger());
        EXPECT_NO_THROW(store.IsBold());
        EXPECT_EQ(store.GetCurrentText(), c.shown);
    }
}

TEST_F(CKqEditWindowTest, AddressesOutsideTheStoreAreIgnoredReportedOrRaised)
{
    CKqEditWindow store;
    fillTable(store, 3, 2, 1);  // rows 1 and 2
    // Setting text at an address outside the store is ignored silently, and reading text of a
    // missing field gives an empty string. A row beyond the table, however, raises
    // FieldAddressError.
    store.SetFieldText(3, QStringLiteral("x"), 1);
    store.SetFieldText(2, QStringLiteral("x"), 2);
    store.SetFieldText(0, QStringLiteral("x"), 5);  // a row beyond the table
    EXPECT_EQ(store.GetFieldText(3, 1), QString());
    EXPECT_EQ(store.GetFieldText(2, 2), QString());
    EXPECT_EQ(store.GetFieldText(0, 2), QStringLiteral("c0/r2"));
    EXPECT_THROW(store.GetFieldText(0, 5), FieldAddressError);

    // SelectField refuses a missing field, a missing column and a missing row with -1.
    EXPECT_EQ(store.SelectField(3, 1), -1);
    EXPECT_EQ(store.SelectField(2, 2), -1);
    EXPECT_EQ(store.SelectField(0, 3), -1);
    EXPECT_EQ(store.SetFieldRect(3, 0, 0, 1, 1), -1);
    EXPECT_EQ(store.SetColumnRect(2, 0, 0, 1, 1), -1);
    FieldRect rect;
    EXPECT_EQ(store.GetFieldRect(3, rect), -1);
    // Rectangle and alignment getters answer 0 for a missing box, and GetFontIndex answers 64.
    EXPECT_EQ(store.GetFieldLeft(3), 0);
    EXPECT_EQ(store.GetAlignment(3, 1), 0);
    EXPECT_EQ(store.GetFontIndex(2, 2), 64);

    // Flag and length access raise for a missing box instead of answering a default.
    EXPECT_THROW(store.GetFieldFlags(3, 1), FieldAddressError);
    EXPECT_THROW(store.SetFieldFlags(0, 3, 1), FieldAddressError);
    EXPECT_THROW(store.SetBoldAt(2, 2), FieldAddressError);
    EXPECT_THROW(store.GetFieldTextLength(3, 1), FieldAddressError);
    EXPECT_THROW(store.SetFieldFont(0, 0, 1), FieldAddressError);  // needs a row 1 ... R
    // The text "c1/r2" has 5 characters.
    EXPECT_EQ(store.GetFieldTextLength(1, 2), 5);
}

TEST_F(CKqEditWindowTest, FontStepsStopAtTheEndsAndLeaveSpecialFontsAlone)
{
    struct Case {
        uint16_t flags;
        uint16_t afterBigger;
        uint16_t afterSmaller;
        bool canBigger;
        bool canSmaller;
    } cases[] = {
        {0x0000, 0x0001, 0x0000, true, false},  {0x0003, 0x0004, 0x0002, true, true},
        {0x0214, 0x0214, 0x0213, false, true},  {0x0041, 0x0041, 0x0041, false, false},
        {0x0042, 0x0042, 0x0042, false, false}, {0x0040, 0x0040, 0x0040, false, false},
    };
    for (const Case& c : cases) {
        CKqEditWindow store;
        store.DefineFields(1, 0, true);
        store.SetFieldFlags(0, 1, c.flags);
        EXPECT_EQ(store.CanFontBigger(), c.canBigger) << c.flags;
        EXPECT_EQ(store.CanFontSmaller(), c.canSmaller) << c.flags;
        store.FontBigger();
        EXPECT_EQ(store.GetFieldFlags(0, 1), c.afterBigger) << c.flags;
        // The flags are reset between the two steps, so FontSmaller starts from the case's own
        // value.
        store.SetFieldFlags(0, 1, c.flags);
        store.FontSmaller();
        EXPECT_EQ(store.GetFieldFlags(0, 1), c.afterSmaller) << c.flags;
    }
}

TEST_F(CKqEditWindowTest, SetFieldFontDropsBoldAndSmallFontsIgnoreIt)
{
    CKqEditWindow store;
    store.DefineFields(2, 0, true);
    // Screen fonts for default device metrics and size 10 also create the small fonts used below.
    store.CreateScreenFonts(DeviceMetrics{}, 10);
    store.SetFieldFlags(0, 1, 0x213);
    // 0x213 becomes 0x202: the font bits become 2, bold 0x10 is cleared, and 0x200 is kept.
    store.SetFieldFont(0, 1, 2);
    EXPECT_EQ(store.GetFieldFlags(0, 1), 0x202);
    EXPECT_FALSE(store.IsBoldAt(0, 1));

    // FontSmall8 is index 65; SetBoldAt does not make it bold, since the screen font returned is
    // the normal FontSmall8 font.
    store.SetFieldFont(1, 1, CKqEditWindow::FontSmall8);
    store.SetBoldAt(1, 1);
    EXPECT_EQ(store.GetFontIndex(1, 1), 65);
    EXPECT_EQ(store.ScreenFontFor(1, 1), store.ScreenFont(CKqEditWindow::FontSmall8, false));
    // 26 x 10 / 12 is 21 in integer division.
    EXPECT_EQ(store.ScreenFontFor(1, 1)->height, 26 * 10 / 12);

    // The rotated bold font has no screen font, only a bold print font, 60 high with escapement
    // -150, so the normal print font at that index is null.
    store.SetFieldFont(1, 1, CKqEditWindow::FontRotatedBold);
    EXPECT_EQ(store.ScreenFontFor(1, 1), nullptr);
    ASSERT_NE(store.PrintFontFor(1, 1), nullptr);
    EXPECT_EQ(*store.PrintFontFor(1, 1), (LogFont{QStringLiteral("Arial"), 60, 700, -150}));
    EXPECT_EQ(store.PrintFont(CKqEditWindow::FontRotatedBold, false), nullptr);
}

TEST_F(CKqEditWindowTest, BoldSettersChangeOnlyWhatNeedsChanging)
{
    CKqEditWindow store;
    store.DefineFields(2, 0, true);
    store.SetFieldFlags(1, 1, 0x0012);
    store.SetBoldAt(1, 1);
    EXPECT_EQ(store.GetFieldFlags(1, 1), 0x0012);
    store.ClearBoldAt(0, 1);
    EXPECT_EQ(store.GetFieldFlags(0, 1), 0x0001);
    store.ClearBoldAt(1, 1);
    EXPECT_EQ(store.GetFieldFlags(1, 1), 0x0002);
    // ToggleBold acts on the current box, field 0 of row 1, whose flag word is 1.
    store.ToggleBold();
    EXPECT_EQ(store.GetFieldFlags(0, 1), 0x0011);
    EXPECT_TRUE(store.IsBold());
    store.ToggleBold();
    EXPECT_EQ(store.GetFieldFlags(0, 1), 0x0001);
}

TEST_F(CKqEditWindowTest, TypedTextIsStoredAndSelectFieldPlacesTheEditor)
{
    CKqEditWindow store;
    fillTable(store, 3, 2, 1);
    store.SetFieldRect(0, 100, 200, 300, 240);
    store.SetColumnRect(1, 11, 22, 33, 44);
    store.SetFieldFlags(1, 2, 0x0013);
    store.SetFieldFlags(0, 1, 0x0002);
    FakeFieldEditor editor;
    // Editor, control id 1000, no document, context menu 132, 96 dpi, size 10, then the text and
    // back colours.
    ASSERT_TRUE(store.InitFieldEdit(&editor, 1000, nullptr, 132, DeviceMetrics{96, 96}, 10, 0x112233, 0xFFEEDD));
    EXPECT_TRUE(store.IsCreated());
    EXPECT_EQ(store.contextMenuId(), 132);
    EXPECT_EQ(store.textColor(), 0x112233u);

    // The editor starts empty: showing the first box's text again is the view's step.
    ASSERT_EQ(store.SelectField(0, 1), 0);
    // Placement comes from the field rectangle (100, 200, 300, 240); flag word 0x0002 gives left
    // alignment.
    EXPECT_EQ(editor.placement.left, 100);
    EXPECT_EQ(editor.placement.bottom, 240);
    EXPECT_EQ(editor.placement.alignment, FieldEditor::Left);
    // Typed text is stored in the current box at once, without waiting for the editor to move.
    editor.type(store, QStringLiteral("neu getippt"));
    EXPECT_EQ(store.GetFieldText(0, 1), QStringLiteral("neu getippt"));
    editor.calls.clear();

    ASSERT_EQ(store.SelectField(1, 2), 0);
    EXPECT_EQ(store.GetFieldText(0, 1), QStringLiteral("neu getippt"));
    // Moving the editor runs place, setText, setEditorFont and activate in this order;
    // ReportingEditor relies on this order.
    EXPECT_EQ(editor.calls, (QStringList{"place", "setText", "setEditorFont", "activate"}));
    EXPECT_EQ(editor.placement.left, 11);
    EXPECT_EQ(editor.placement.top, 22);
    EXPECT_EQ(editor.typed, QStringLiteral("c1/r2"));
    // Flag word 0x0013 selects bold editor font 3.
    EXPECT_EQ(editor.editorFont, *store.EditorFont(3, true));

    // An alignment change re-places the editor at once and keeps what was typed.
    editor.type(store, QStringLiteral("halb fertig"));
    // AlignRight acts on the current box and re-places the editor without losing its text.
    store.AlignRight();
    EXPECT_EQ(editor.placement.alignment, FieldEditor::Right);
    EXPECT_EQ(editor.typed, QStringLiteral("halb fertig"));
    EXPECT_EQ(store.GetFieldText(1, 2), QStringLiteral("halb fertig"));
    store.AlignCenterAt(1, 2);
    EXPECT_EQ(editor.placement.alignment, FieldEditor::Center);
    EXPECT_TRUE(store.IsAlignedCenter());
    store.AlignLeft();
    EXPECT_EQ(editor.placement.alignment, FieldEditor::Left);

    // Boxes without an editor font (rotated, no size) leave the editor's font alone.
    store.SetFieldFlags(0, 1, 0x0040);
    editor.calls.clear();
    store.SelectField(0, 1);
    EXPECT_FALSE(editor.calls.contains(QStringLiteral("setEditorFont")));

    editor.type(store, QStringLiteral("über GetCurrentText"));
    EXPECT_EQ(store.GetCurrentText(), QStringLiteral("über GetCurrentText"));
    // SetCurrentText writes both to the editor and to the store.
    store.SetCurrentText(QStringLiteral("gesetzt"));
    EXPECT_EQ(editor.typed, QStringLiteral("gesetzt"));
    EXPECT_EQ(store.GetFieldText(0, 1), QStringLiteral("gesetzt"));
    store.ScrollIntoView();
    EXPECT_EQ(editor.calls.last(), QStringLiteral("scrollIntoView"));
}

TEST_F(CKqEditWindowTest, SelectFieldWithoutAnEditorStillMovesTheCurrentBox)
{
    CKqEditWindow store;
    fillTable(store, 3, 2, 1);
    // Without an editor, SelectField still moves the current box and reports 0.
    EXPECT_EQ(store.SelectField(1, 2), 0);
    EXPECT_EQ(store.GetCurrentField(), 1);
    EXPECT_EQ(store.GetCurrentRow(), 2);
    EXPECT_EQ(store.GetCurrentText(), QStringLiteral("c1/r2"));
    // Row 0 means the current row, row 2, which has only columns 0 and 1.
    EXPECT_EQ(store.SelectField(2, 0), -1);  // row 0 is the current row 2, which has 2 columns
    store.ScrollIntoView();
}

namespace {

// A document that only carries the modified flag.
class FlagDocument : public Document {
public:
    // Serialize does nothing; only the modified flag is used.
    void Serialize(Archive&) override {}
};

}  // namespace

TEST_F(CKqEditWindowTest, TypedTextGoesIntoTheCurrentBoxOnlyAndMarksTheDocument)
{
    CKqEditWindow store;
    fillTable(store, 3, 2, 2);
    FlagDocument document;
    FakeFieldEditor editor;
    ASSERT_TRUE(store.CreateFieldEdit(&editor, 1000, &document, 0));
    struct Case {
        int field, row;
    };
    // The first page, and a continuation row that is not the last.
    for (const Case c : {Case{2, 1}, Case{1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.field << "/" << c.row);
        store.SetFieldFlags(c.field, c.row, 1);
        document.SetModifiedFlag(false);
        ASSERT_EQ(store.SelectField(c.field, c.row), 0);
        ASSERT_NE(store.GetFieldText(c.field, c.row), QStringLiteral("getippt"));
        // Moving onto the box and showing its text again mark nothing.
        store.SetCurrentText(store.GetFieldText(c.field, c.row));
        EXPECT_FALSE(document.IsModified());
        // A letter typed over by itself is an edit all the same.
        store.EditorTextChanged(store.GetFieldText(c.field, c.row));
        EXPECT_TRUE(document.IsModified());
        document.SetModifiedFlag(false);

        editor.calls.clear();
        editor.type(store, QStringLiteral("getippt"));
        EXPECT_EQ(store.GetFieldText(c.field, c.row), QStringLiteral("getippt"));
        EXPECT_TRUE(document.IsModified());
        EXPECT_TRUE(editor.calls.isEmpty()) << "a keystroke does not move the editor";
        document.SetModifiedFlag(false);

        // Ending the typing keeps the editor on its box, showing what is stored there.
        ASSERT_EQ(store.EndTyping(), 0);
        EXPECT_EQ(store.GetCurrentField(), c.field);
        EXPECT_EQ(store.GetCurrentRow(), c.row);
        EXPECT_EQ(editor.calls, (QStringList{"place", "setText", "setEditorFont", "activate"}));
        EXPECT_EQ(editor.typed, QStringLiteral("getippt"));
        EXPECT_FALSE(document.IsModified());
    }
    // No other box took the text.
    EXPECT_EQ(store.GetFieldText(1, 1), QStringLiteral("f1"));
    EXPECT_EQ(store.GetFieldText(1, 3), QStringLiteral("c1/r3"));
}

namespace {

// An editor that reports its text whenever it is placed, as a text widget may when its
// geometry or font changes before the next box's text is shown.
class ReportingEditor : public FakeFieldEditor {
public:
    // The editor keeps a reference to the store, so the store must outlive it.
    explicit ReportingEditor(CKqEditWindow& store) : m_store(store) {}
    void place(int left, int top, int right, int bottom, Alignment alignment) override
    {
        FakeFieldEditor::place(left, top, right, bottom, alignment);
        // This report arrives before setText, so it still carries the previous box's text.
        m_store.EditorTextChanged(typed);
    }
    void setEditorFont(const LogFont& font) override
    {
        FakeFieldEditor::setEditorFont(font);
        m_store.EditorTextChanged(typed);
    }

private:
    CKqEditWindow& m_store;
};

}  // namespace

TEST_F(CKqEditWindowTest, WhatTheEditorReportsWhileItIsPlacedIsNotTyping)
{
    CKqEditWindow store;
    fillTable(store, 3, 2, 1);
    FlagDocument document;
    ReportingEditor editor(store);
    ASSERT_TRUE(store.InitFieldEdit(&editor, 1000, &document, 0, DeviceMetrics{96, 96}, 10, 0, 0xFFFFFF));
    ASSERT_EQ(store.SelectField(0, 1), 0);
    editor.type(store, QStringLiteral("getippt"));
    document.SetModifiedFlag(false);
    // Moving from (0, 1) to (1, 2) makes the editor report "getippt" during place and
    // setEditorFont. The store must not write that text into (1, 2) or mark the document.
    ASSERT_EQ(store.SelectField(1, 2), 0);
    EXPECT_EQ(store.GetFieldText(1, 2), QStringLiteral("c1/r2")) << "the text of the box left stays there";
    EXPECT_EQ(store.GetFieldText(0, 1), QStringLiteral("getippt"));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(CKqEditWindowTest, EndTypingWithoutAnEditorOrABoxChangesNothing)
{
    CKqEditWindow store;
    fillTable(store, 3, 2, 1);
    ASSERT_EQ(store.SelectField(1, 2), 0);
    // With no editor, EndTyping returns 0 and changes neither the text nor the current box.
    EXPECT_EQ(store.EndTyping(), 0);
    EXPECT_EQ(store.GetFieldText(1, 2), QStringLiteral("c1/r2"));
    EXPECT_EQ(store.GetCurrentRow(), 2);

    // The box went while the cursor stood on it: there is nothing to store into.
    CKqEditWindow plain;
    FakeFieldEditor editor;
    plain.DefineFields(2, 0, true);
    ASSERT_TRUE(plain.CreateFieldEdit(&editor, 1000, nullptr, 0));
    ASSERT_EQ(plain.SelectField(1, 1), 0);
    // Field 1, the current box, is removed while the editor stands on it.
    plain.DefineFields(1, 0, true);
    editor.calls.clear();
    editor.type(plain, QStringLiteral("getippt"));
    // EndTyping finds no box to store into, returns -1 and makes no editor calls.
    EXPECT_EQ(plain.EndTyping(), -1);
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_EQ(plain.GetFieldText(0, 1), QString());
}

TEST_F(CKqEditWindowTest, CreateFieldEditDefinesOneFieldWhenThereIsNone)
{
    CKqEditWindow store;
    FakeFieldEditor editor;
    // A store with no fields gets one field with flag word 1; a null editor is refused with false.
    EXPECT_TRUE(store.CreateFieldEdit(&editor, 7, nullptr, 0));
    EXPECT_EQ(store.GetFieldCount(), 1);
    EXPECT_EQ(store.GetFieldFlags(0, 1), 1);
    EXPECT_EQ(store.controlId(), 7);
    EXPECT_EQ(store.editor(), &editor);
    store.DetachEditor();
    EXPECT_EQ(store.editor(), nullptr);
    EXPECT_FALSE(store.CreateFieldEdit(nullptr, 7, nullptr, 0));
}

TEST_F(CKqEditWindowTest, FontSetsFollowTheFontSettings)
{
    FakeFormsEnvironment settings;
    // Each key is read by the font set-up; the tests below show DFont1 as screen font 1, EFont2B
    // as bold editor font 2 and PFont9 as the FontSmall9 print font.
    settings.writeProfileInt(QStringLiteral("Font"), QStringLiteral("DFont1"), 40);
    settings.writeProfileInt(QStringLiteral("Font"), QStringLiteral("EFont2B"), 50);
    settings.writeProfileInt(QStringLiteral("Font"), QStringLiteral("PFont9"), 30);
    CKqEditWindow store(&settings);
    store.CreateScreenFonts(DeviceMetrics{96, 120}, 12);
    EXPECT_EQ(store.ScreenFont(1, false)->height, 40);
    // Keys that are not set keep their default heights and weights.
    EXPECT_EQ(store.ScreenFont(0, true)->height, 28);
    EXPECT_EQ(store.ScreenFont(0, true)->weight, 700);
    EXPECT_EQ(store.ScreenFont(CKqEditWindow::FontSmall9, false)->height, 22);
    // 50 x 12 / 12 = 50, as 500 hundredths of a millimetre at 120 dpi: 23.6 pixels.
    EXPECT_EQ(*store.EditorFont(2, true), (LogFont{QStringLiteral("Arial"), 24, 700, 0}));
    EXPECT_EQ(store.EditorFont(CKqEditWindow::FontSmall8, false)->height, 12);  // 26 -> 260 -> 12.3

    // Print heights are scaled by 95 / 100 with integer division, so the default 22 becomes 20 and
    // the set value 30 becomes 28.
    store.CreatePrintFonts(95);
    EXPECT_EQ(store.PrintFont(0, false)->height, 22 * 95 / 100);
    EXPECT_EQ(store.PrintFont(4, true)->height, 46 * 95 / 100);
    EXPECT_EQ(store.PrintFont(4, true)->weight, 700);
    EXPECT_EQ(store.PrintFont(CKqEditWindow::FontSmall9, false)->height, 30 * 95 / 100);
}

TEST_F(CKqEditWindowTest, DefineFontSetsTheWeightByCode)
{
    CKqEditWindow store;
    const LogFont asked{QStringLiteral("Arial"), 77, 900, 0};
    // The weight asked for (900) is replaced by 400 or 700 according to the code given; only the
    // height 77 passes through.
    store.DefineFont(12, asked);
    store.DefineFont(26, asked);
    store.DefineFont(66, asked);
    store.DefineFont(5, asked);  // no font has this code
    EXPECT_EQ(*store.PrintFont(4, false), (LogFont{QStringLiteral("Arial"), 77, 400, 0}));
    EXPECT_EQ(*store.PrintFont(2, true), (LogFont{QStringLiteral("Arial"), 77, 700, 0}));
    EXPECT_EQ(store.EditorFont(CKqEditWindow::FontSmall9, false)->height, 77);

    MessageBoxScript messages;
    // SetFont shows a message and still sets both the normal and the bold editor font of index 1.
    store.SetFont(1, asked);
    EXPECT_EQ(messages.texts(),
              QStringList{"Alte Funktion: CKqEditWindow::SetFont\nCKqEditWindow::DefineFont benutzen!"});
    EXPECT_EQ(store.EditorFont(1, false)->height, 77);
    EXPECT_EQ(store.EditorFont(1, true)->height, 77);
}

TEST_F(CKqEditWindowTest, InsertAndDeleteFieldShiftTheFollowingFields)
{
    CKqEditWindow store;
    store.DefineFields(3, 0, true);
    for (int i = 0; i < 3; ++i) {
        store.SetFieldText(i, QString::number(i), 1);
        store.SetFieldRect(i, i, i, i, i);
    }
    // Inserting at field 1 adds an empty field with flag word 1 and rectangle 0. The following
    // fields shift up by one, so text "1" moves to field 2 and left edge 2 to field 3.
    store.InsertField(1, 1);
    EXPECT_EQ(store.GetFieldCount(), 4);
    EXPECT_EQ(store.GetFieldText(1, 1), QString());
    EXPECT_EQ(store.GetFieldFlags(1, 1), 1);
    EXPECT_EQ(store.GetFieldLeft(1), 0);
    EXPECT_EQ(store.GetFieldText(2, 1), QStringLiteral("1"));
    EXPECT_EQ(store.GetFieldLeft(3), 2);
    store.DeleteField(0, 1);
    EXPECT_EQ(store.GetFieldCount(), 3);
    EXPECT_EQ(store.GetFieldText(2, 1), QStringLiteral("2"));
    // Row 3 does not exist in this plain store; the call neither raises nor changes the count.
    store.InsertField(0, 3);
    EXPECT_EQ(store.GetFieldCount(), 3);
    EXPECT_THROW(store.InsertField(4, 1), FieldAddressError);
    EXPECT_THROW(store.DeleteField(3, 1), FieldAddressError);

    MessageBoxScript messages;
    // Rows 2 and above show a message and change nothing.
    store.InsertField(0, 2);
    store.DeleteField(0, 2);
    EXPECT_EQ(messages.texts(), (QStringList{"Funktion nicht implementiert!", "Funktion nicht implementiert!"}));
    EXPECT_EQ(store.GetFieldCount(), 3);
}

TEST_F(CKqEditWindowTest, ContextMenuTakesAtMost25Items)
{
    CKqEditWindow store;
    // Each accepted item returns 1. The first item takes its text from 101 and keeps its command
    // id, while the 0x800 item keeps command 0 and an empty text.
    EXPECT_EQ(store.AddContextMenuItem(0, 32809, 101), 1);
    EXPECT_EQ(store.AddContextMenuItem(0x800, 32810, 102), 1);
    for (int i = 2; i < 25; ++i)
        EXPECT_EQ(store.AddContextMenuItem(0, 40000 + i, 102), 1);
    // The 26th item returns 0, and the list stays at 25.
    EXPECT_EQ(store.AddContextMenuItem(0, 50000, 101), 0);
    ASSERT_EQ(store.contextMenuItems().size(), 25);
    EXPECT_EQ(store.contextMenuItems()[0].text, QStringLiteral("Einfügen"));
    EXPECT_EQ(store.contextMenuItems()[0].commandId, 32809);
    EXPECT_EQ(store.contextMenuItems()[1].commandId, 0);
    EXPECT_EQ(store.contextMenuItems()[1].text, QString());
    EXPECT_EQ(store.contextMenuItems()[1].flags, 0x800u);
}

TEST(CKqEditWindowHasBoxTest, KnowsWhichBoxesExist)
{
    CKqEditWindow store;
    // Row 1 has fields 0 ... 2; rows 2 and 3 have columns 0 and 1.
    store.DefineFields(3, 2, true);  // one continuation row
    store.SetRowCount(2, 1);  // rows 1 ... 3
    struct Case {
        int index, row;
        bool exists;
    } const cases[] = {
        {0, 1, true}, {2, 1, true},  {3, 1, false}, {-1, 1, false}, {1, 2, true},
        {1, 3, true}, {2, 2, false}, {0, 4, false}, {0, 0, true},  // row 0 is the current row, row 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.HasBox(c.index, c.row), c.exists) << c.index << ", " << c.row;

    // A plain store has only row 1, so any row 2 address is missing.
    CKqEditWindow plain;
    plain.DefineFields(2, 0, true);
    EXPECT_TRUE(plain.HasBox(1, 1));
    EXPECT_FALSE(plain.HasBox(0, 2));
}
