/*
 * Runs EhFormRules on a real CEinheitspapierDoc whose field store has a fake editor attached. The
 * tests cover when numbering starts, which stamp and number texts are mirrored onto continuation
 * sheets, when a sheet may be added and how a new one is prepared, how blank lines close up, how
 * goods items are numbered, how company presets are written, and which fields a variant strikes
 * out. Each action builds a fresh EhFormRules from the store and an EhFormSettings, so no setting
 * carries over. Rows count pages: 1 is the first sheet and 2 the first continuation sheet.
 */
#include "forms/model/EhFormRules.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A new Einheitspapier whose field store has an editor, as a shown view leaves it.
class EhFormRulesTest : public ::testing::Test {
protected:
    // A new document must exist before its store can create a field editor. Attaching the fake
    // editor makes whatever the rules write into the selected box show up in editor.typed.
    void SetUp() override
    {
        ASSERT_TRUE(document.OnNewDocument());
        ASSERT_TRUE(store().CreateFieldEdit(&editor, 120, &document, 132));
    }

    CKqEditWindow& store() { return document.FieldStore(); }
    // Takes the field first and the row second, while SetFieldText puts the text between them:
    // SetFieldText(field, text, row).
    QString text(int field, int row) { return store().GetFieldText(field, row); }

    // The cursor on a box, with a text typed into it.
    void typeInto(int field, int row, const QString& typed)
    {
        // Selecting first sends the typed text into this box and makes it the current box, which
        // leave reads later.
        store().SelectField(field, row);
        editor.type(store(), typed);
    }

    // Leaves the box the cursor is on as an activation does.
    void leave(const EhFormSettings& settings)
    {
        // Field and row are read before either call, so both calls act on the same box even if one
        // of them moves the cursor; MirrorNumber runs first, as in an activation.
        EhFormRules rules(store(), settings);
        const int field = store().GetCurrentField();
        const int row = store().GetCurrentRow();
        rules.MirrorNumber(field, row);
        rules.LeaveField(field, row);
    }

    // Declared before editor, so it is built first and destroyed last; SetUp hands its store the
    // editor's address.
    CEinheitspapierDoc document{noSettings()};
    FakeFieldEditor editor;
};

TEST_F(EhFormRulesTest, NumberingStartsOnEnteringBoxes3And5And32)
{
    struct Case {
        int leftRow;
        int field;
        bool starts;
    };
    // Each case is (row, field entered, expected). The first-sheet boxes 3A, 5 and 32 start
    // numbering only from row 1, and continuation boxes only from a continuation row. So
    // SheetBox3A gives false from row 1 but true from row 2, and Box3A from row 2 gives false.
    // Box3A + 1 and item box 31 never start it.
    const Case cases[] = {
        {1, EhField::Box3A, true},
        {1, EhField::Box5, true},
        {1, EhField::Box32, true},
        {1, EhField::Box3A + 1, false},
        {1, EhField::SheetBox3A, false},
        {2, EhField::SheetBox3A, true},
        {3, EhField::SheetItemField(1, EhField::ItemOffset::Box32), true},
        {2, EhField::SheetItemField(2, EhField::ItemOffset::Box32), true},
        {2, EhField::SheetItemField(3, EhField::ItemOffset::Box32), true},
        {2, EhField::SheetItemField(1, EhField::ItemOffset::Box31), false},
        {2, EhField::Box3A, false},
    };
    const EhFormRules rules(store(), EhFormSettings{});
    for (const Case& c : cases)
        EXPECT_EQ(rules.StartsNumbering(c.leftRow, c.field), c.starts) << c.leftRow << "/" << c.field;
    // With AutoFillPositions at 0, even box 5 left from row 1 starts no numbering.
    EhFormSettings off;
    off.AutoFillPositions = 0;
    EXPECT_FALSE(EhFormRules(store(), off).StartsNumbering(1, EhField::Box5));
}

TEST_F(EhFormRulesTest, StampBoxAOfTheFirstSheetMirrorsIntoTheFirstContinuationSheet)
{
    // With both stamp settings 0, stamp A (3) still goes over, with its flag word.
    typeInto(EhField::StampA1 + 2, 1, QStringLiteral("Stempel"));
    // The flag word is set after typing, so the check below shows that leave copies the flag word
    // together with the text.
    store().SetFieldFlags(EhField::StampA1 + 2, 1, 0x0113);
    leave(EhFormSettings{});
    EXPECT_EQ(text(EhField::StampA1 + 2, 1), "Stempel") << "the box left keeps what was typed";
    EXPECT_EQ(text(EhField::SheetStampA1 + 2, 2), "Stempel");
    EXPECT_EQ(store().GetFieldFlags(EhField::SheetStampA1 + 2, 2), 0x0113);

    // Stamp A (1) is not mirrored.
    typeInto(EhField::StampA1, 1, QStringLiteral("Eins"));
    leave(EhFormSettings{});
    EXPECT_TRUE(text(EhField::SheetStampA1, 2).isEmpty());
}

TEST_F(EhFormRulesTest, TheNumberOfTheFirstSheetGoesWhereTheStampSettingsSay)
{
    struct Case {
        int stampA;
        int stampAUnsetUsed;
        int stampC;
        bool intoStampA;
    };
    // Stamp C on and Stamp_A not stored: the read with default 1 counts stamp A as used.
    const Case cases[] = {{0, 1, 1, true}, {0, 0, 1, false}, {1, 1, 0, true}, {0, 1, 0, false}};
    for (const Case& c : cases) {
        // All three targets are cleared each round, so a number left by an earlier case cannot
        // satisfy a later one.
        for (int field : {EhField::SheetNumber, EhField::SheetStampA1 + 2})
            store().SetFieldText(field, QString(), 2);
        store().SetFieldText(EhField::StampA1 + 2, QString(), 1);
        typeInto(EhField::FirstSheetNumber, 1, QStringLiteral("4711"));
        EhFormSettings settings;
        settings.Stamp_A = c.stampA;
        settings.Stamp_AUnsetUsed = c.stampAUnsetUsed;
        settings.Stamp_C = c.stampC;
        leave(settings);
        const QString expected = c.intoStampA ? QStringLiteral("4711") : QString();
        EXPECT_EQ(text(EhField::SheetNumber, 2), "4711") << "always into the first continuation sheet";
        // Either both the first sheet's stamp A (3) and its continuation copy get the number, or
        // neither does.
        EXPECT_EQ(text(EhField::StampA1 + 2, 1), expected) << c.stampA << c.stampAUnsetUsed << c.stampC;
        EXPECT_EQ(text(EhField::SheetStampA1 + 2, 2), expected) << c.stampA << c.stampAUnsetUsed << c.stampC;
    }
}

TEST_F(EhFormRulesTest, TheNumberOfAContinuationSheetGoesIntoItsOwnStampAWhenItIsUsed)
{
    // With two continuation sheets, row 3 is the second one, a sheet other than the first
    // continuation sheet.
    ASSERT_TRUE(document.SetSheetCount(2));
    store().SetFieldText(EhField::SheetStampA1 + 2, QStringLiteral("Stempel"), 2);
    EhFormSettings settings;
    settings.Stamp_A = 1;
    typeInto(EhField::SheetNumber, 3, QStringLiteral("B-3"));
    leave(settings);
    EXPECT_EQ(text(EhField::SheetStampA1 + 2, 3), "B-3");
    EXPECT_EQ(text(EhField::SheetStampA1 + 2, 2), "Stempel") << "the first continuation sheet keeps its stamp";
    EXPECT_EQ(store().GetCurrentField(), EhField::SheetNumber);
    EXPECT_EQ(store().GetCurrentRow(), 3);

    // Leaving an empty number never erases a stamp.
    for (int row : {2, 3}) {
        typeInto(EhField::SheetNumber, row, QString());
        leave(settings);
    }
    EXPECT_EQ(text(EhField::SheetStampA1 + 2, 2), "Stempel");
    EXPECT_EQ(text(EhField::SheetStampA1 + 2, 3), "B-3");

    typeInto(EhField::SheetNumber, 3, QStringLiteral("B-4"));
    // With default settings the new number B-4 does not reach stamp A, which keeps B-3.
    leave(EhFormSettings{});
    EXPECT_EQ(text(EhField::SheetStampA1 + 2, 3), "B-3") << "stamp A not used";
}

TEST_F(EhFormRulesTest, ASheetMayFollowWhenEveryGoodsItemOfTheLastPageIsDescribed)
{
    ASSERT_TRUE(document.SetSheetCount(2));
    struct Case {
        const char* item1;
        const char* item2;
        const char* item3;
        bool allowed;
    };
    // Page 2 is fully described in every case; only page 3, the last page, varies. An empty
    // description, or a third one reading "War", forbids a new sheet, while three different
    // descriptions allow it.
    const Case cases[] = {
        {"Ware", "Ware", "War", false},
        {"Ware", "Ware", "Ware", true},
        {"", "Ware", "Ware", false},
        {"Schrauben", "Muttern", "Bolzen", true},
    };
    const EhFormRules rules(store(), EhFormSettings{});
    for (const Case& c : cases) {
        const char* items[] = {c.item1, c.item2, c.item3};
        for (int item = 1; item <= 3; ++item) {
            store().SetFieldText(EhField::SheetItemField(item, 0), QString::fromLatin1(items[item - 1]), 3);
            store().SetFieldText(EhField::SheetItemField(item, 0), QStringLiteral("Ware"), 2);
        }
        // The argument is the number of continuation sheets, and the check looks at the last page,
        // row count + 1.
        EXPECT_EQ(rules.CanAddSheet(2), c.allowed) << c.item1 << "/" << c.item2 << "/" << c.item3;
    }
    // Page 2 is not the last page of a document with two continuation sheets.
    store().SetFieldText(EhField::SheetItemField(1, 0), QString(), 3);
    EXPECT_FALSE(rules.CanAddSheet(2));
    EXPECT_TRUE(rules.CanAddSheet(1));

    // The store has room for 254 continuation sheets.
    ASSERT_TRUE(document.SetSheetCount(CEinheitspapierDoc::MaxSheetCount));
    const int last = CEinheitspapierDoc::MaxSheetCount + 1;
    for (int item = 1; item <= 3; ++item)
        store().SetFieldText(EhField::SheetItemField(item, 0), QStringLiteral("Ware"), last);
    // At MaxSheetCount no sheet may follow, even when the last page is fully described.
    EXPECT_FALSE(rules.CanAddSheet(CEinheitspapierDoc::MaxSheetCount));
}

TEST_F(EhFormRulesTest, ANewSheetStartsWithBox2AndTheStampsOfTheFirstContinuationSheet)
{
    ASSERT_TRUE(document.SetSheetCount(2));
    // Field f of page 2 gets text "T<f>" and flag word 0x0110 + f, so every copied value shows
    // which field it came from.
    for (int field = EhField::SheetStampA1; field <= EhField::SheetBox2; ++field) {
        store().SetFieldText(field, QStringLiteral("T%1").arg(field), 2);
        store().SetFieldFlags(field, 2, uint16_t(0x0110 + field));
    }
    for (const int stampA : {0, 1}) {
        ASSERT_TRUE(document.SetSheetCount(2));
        ASSERT_TRUE(document.SetSheetCount(3));
        EhFormSettings settings;
        settings.Stamp_A = stampA;
        EhFormRules(store(), settings).PrepareNewSheet(4);
        // Box 2 and its number are copied whatever Stamp_A is; stamp A (3), text T3, is copied
        // only when Stamp_A is 1.
        EXPECT_EQ(text(EhField::SheetBox2Number, 4), "T7");
        EXPECT_EQ(text(EhField::SheetBox2, 4), "T8");
        EXPECT_EQ(text(EhField::SheetStampA1 + 2, 4), stampA ? "T3" : "") << "stamp A " << stampA;
        const uint16_t stampFlags = store().GetFieldFlags(EhField::SheetStampA1, 4);
        // 0x0111 is page 2's flag word for SheetStampA1 (0x0110 + 1); without stamp A the field
        // gets SheetFontCode instead.
        EXPECT_EQ(stampFlags, stampA ? 0x0111 : EhFormRules::SheetFontCode);
        for (int field : {0, 28, 49, 70, 213})
            EXPECT_EQ(store().GetFontIndex(field, 4), EhFormRules::SheetFontCode) << field;
        EXPECT_EQ(store().GetCurrentField(), EhField::SheetNumber);
        EXPECT_EQ(store().GetCurrentRow(), 4);
    }

    using namespace EhField;
    // Only the alignment bits are compared. In each box 47 line, column 0 has no alignment, the
    // tested columns 1 and 3 align right and column 4 centres. In the summary, column 1 aligns
    // right and column 2 centres, and the sums align right.
    const struct {
        int cell;
        int alignment;
    } alignments[] = {
        {Box47Cell(SheetBox47Block(1), 0, 0), 0},
        {Box47Cell(SheetBox47Block(1), 0, 1), int(CKqEditWindow::AlignRightBits)},
        {Box47Cell(SheetBox47Block(2), 6, 3), int(CKqEditWindow::AlignRightBits)},
        {Box47Cell(SheetBox47Block(3), 6, 4), int(CKqEditWindow::AlignCenterBits)},
        {Box47Sum(SheetBox47Block(3)), int(CKqEditWindow::AlignRightBits)},
        {SheetSumCell(0, 0), 0},
        {SheetSumCell(6, 1), int(CKqEditWindow::AlignRightBits)},
        {SheetSumCell(6, 2), int(CKqEditWindow::AlignCenterBits)},
        {SheetSumTotal, int(CKqEditWindow::AlignRightBits)},
    };
    for (const auto& a : alignments)
        EXPECT_EQ(store().GetFieldFlags(a.cell, 4) & CKqEditWindow::AlignmentMask, a.alignment) << a.cell;
}

TEST_F(EhFormRulesTest, BlankLinesInBox8OfEverySheetCloseUpInOnePass)
{
    // Each pair of consecutive CR LF becomes one, in a single left-to-right pass: three in a row
    // give two (one pair plus the rest), four give two, two give one, and a single one stays.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"A\r\n\r\n\r\nB", "A\r\n\r\nB"},
        {"A\r\n\r\n\r\n\r\nB", "A\r\n\r\nB"},
        {"A\r\n\r\nB", "A\r\nB"},
        {"A\r\nB", "A\r\nB"},
    };
    for (int row : {1, 2}) {
        for (const auto& c : cases) {
            typeInto(EhField::StampA6, row, QString::fromLatin1(c.typed));
            leave(EhFormSettings{});
            EXPECT_EQ(text(EhField::StampA6, row), QString::fromLatin1(c.stored)) << "row " << row;
            EXPECT_EQ(editor.typed, QString::fromLatin1(c.stored)) << "the editor shows the stored text";
        }
    }
}

TEST_F(EhFormRulesTest, FillItemBoxesNumbersTheGoodsItemsUpToTheFirstEmptyDescription)
{
    ASSERT_TRUE(document.SetSheetCount(2));
    EhFormRules rules(store(), EhFormSettings{});
    auto item32 = [](int item) { return EhField::SheetItemField(item, EhField::ItemOffset::Box32); };
    auto describe = [this](int item, int page, const char* text) {
        store().SetFieldText(EhField::SheetItemField(item, 0), QString::fromLatin1(text), page);
    };

    // Every description filled: 7 goods items on three pages.
    for (int page = 2; page <= 3; ++page)
        for (int item = 1; item <= 3; ++item)
            describe(item, page, "Ware");
    // With two continuation sheets there are 3 pages: item 1 on the first sheet, items 2 to 4 on
    // page 2 and items 5 to 7 on page 3. So box 5 gets 1 + 3 + 3 = 7, and each page's box 3 shows
    // its page number out of 3.
    rules.FillItemBoxes(2);
    struct Box {
        int field;
        int row;
        const char* text;
    };
    const Box filled[] = {
        {EhField::Box3A, 1, "1"},      {EhField::Box3A + 1, 1, "3"},  {EhField::Box32, 1, "1"},
        {EhField::Box5, 1, "7"},       {EhField::SheetBox3A, 2, "2"}, {EhField::SheetBox3B, 2, "3"},
        {item32(1), 2, "2"},           {item32(2), 2, "3"},           {item32(3), 2, "4"},
        {EhField::SheetBox3A, 3, "3"}, {EhField::SheetBox3B, 3, "3"}, {item32(1), 3, "5"},
        {item32(2), 3, "6"},           {item32(3), 3, "7"},
    };
    for (const Box& b : filled)
        EXPECT_EQ(text(b.field, b.row), b.text) << b.field << "/" << b.row;

    // An empty item 2 on page 2 (blanks count as empty) ends the numbering there.
    describe(2, 2, "  ");
    // A leftover number on page 3 shows that the numbering stops at the empty description and does
    // not clear later pages.
    store().SetFieldText(item32(1), QStringLiteral("alt"), 3);
    rules.FillItemBoxes(2);
    EXPECT_EQ(text(item32(1), 2), "2");
    EXPECT_EQ(text(item32(1), 3), "alt") << "later pages keep their numbers";
    // Box 5 counts the first sheet's item and item 1 of page 2, the only items before the empty
    // one.
    EXPECT_EQ(text(EhField::Box5, 1), "2");

    // No goods description on the first continuation sheet: one goods item, no box 3.
    for (int item = 1; item <= 3; ++item)
        describe(item, 2, "");
    rules.FillItemBoxes(2);
    EXPECT_TRUE(text(EhField::Box3A, 1).isEmpty());
    EXPECT_TRUE(text(EhField::Box3A + 1, 1).isEmpty());
    EXPECT_EQ(text(EhField::Box5, 1), "1");
    EXPECT_EQ(text(EhField::Box32, 1), "1");
}

TEST_F(EhFormRulesTest, NumberingShowsInTheEditorOnTheBoxItWrites)
{
    typeInto(EhField::Box5, 1, QStringLiteral("9"));
    // The number written into the selected box 5 replaces the typed 9 in the editor as well as in
    // the store.
    EhFormRules(store(), EhFormSettings{}).FillItemBoxes(1);
    EXPECT_EQ(editor.typed, "1");
    EXPECT_EQ(text(EhField::Box5, 1), "1");
}

TEST_F(EhFormRulesTest, CompanyPresetsFillAnEmptyBox8AndNeverReplaceAStoredOne)
{
    EhCompanyPresets presets;
    presets.Firma1 = QStringLiteral("Spedition Nord");
    presets.Firma2 = QStringLiteral("Hafenstraße 1  ");
    presets.ZollNummer1 = QStringLiteral("DE123");
    // The two company lines are joined by CR LF, and the trailing blanks of the second line are
    // dropped.
    const QString address = QStringLiteral("Spedition Nord\r\nHafenstraße 1");
    struct Box {
        int field, row;
    };
    const Box boxes[] = {
        {EhField::Box8, 1}, {EhField::Box8Number, 1}, {EhField::SheetBox2, 2}, {EhField::SheetBox2Number, 2}};
    // What the four boxes hold before (box 8, its number, box 2 of the first continuation
    // sheet, its number) and after the presets.
    struct Case {
        const char* name;
        int feld2;
        QStringList before;
        QStringList after;
    };
    // Box 8 and its number take the company only when both are empty. The sheet copy takes it only
    // when box 8 does and box 2 of page 2 is empty.
    const Case cases[] = {
        {"switched off", 0, {"", "", "", ""}, {"", "", "", ""}},
        {"an empty form takes the company; trailing blanks and empty lines go",
         EhFormRules::PresetEnabled,
         {"", "", "", ""},
         {address, "DE123", address, "DE123"}},
        {"a stored consignee stays, and so does its sheet copy",
         EhFormRules::PresetEnabled,
         {"Käufer AG", "DE999", "", ""},
         {"Käufer AG", "DE999", "", ""}},
        {"a stored consignee without a number stays",
         EhFormRules::PresetEnabled,
         {"Käufer AG", "", "", ""},
         {"Käufer AG", "", "", ""}},
        {"a stored number keeps box 8 empty", EhFormRules::PresetEnabled, {"", "DE999", "", ""}, {"", "DE999", "", ""}},
        {"a stored sheet copy stays",
         EhFormRules::PresetEnabled,
         {"", "", "Käufer AG", ""},
         {address, "DE123", "Käufer AG", ""}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            store().SetFieldText(boxes[i].field, c.before[i], boxes[i].row);
            // Every box starts at font index 3, so the small font shows only where the company was
            // written.
            store().SetFieldFont(boxes[i].field, boxes[i].row, 3);
        }
        presets.Feld2 = c.feld2;
        EhFormRules(store(), EhFormSettings{}).FillCompanyPresets(presets);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(text(boxes[i].field, boxes[i].row), c.after[i]) << c.name << ", box " << i;
        // The sheet copy gets the small font when the company goes into it.
        const int sheetFont = c.after[2] == address ? EhFormRules::SmallFontCode : 3;
        EXPECT_EQ(store().GetFontIndex(EhField::SheetBox2, 2), sheetFont) << c.name;
        EXPECT_EQ(store().GetFontIndex(EhField::SheetBox2Number, 2), sheetFont) << c.name;
    }
}

TEST(EhFormRulesMarksTest, TheBoxesAVariantDoesNotUseAreStruckOut)
{
    struct Case {
        int variant;
        bool firstSheet;
        int field;
        uint8_t entry;
    };
    // Variant 2 strikes out box 2 on both sheets and variant 0 does not; variant 0 still strikes
    // out the screen-only fields.
    const Case cases[] = {
        {2, true, EhField::Box2, FieldDef::FieldStruckOut},
        {0, true, EhField::Box2, 0},
        {0, true, EhField::FirstScreenOnly1, FieldDef::FieldStruckOut},
        {2, false, EhField::SheetBox2, FieldDef::FieldStruckOut},
        {0, false, EhField::SheetBox2, 0},
        {0, false, EhField::SheetScreenOnlyLast, FieldDef::FieldStruckOut},
    };
    for (const Case& c : cases) {
        // Fresh copies of the default tables for each case, since MarkStruckOut changes the tables
        // it is given.
        FieldDefinitionsEH1 first = DefaultFieldDef_EH1;
        FieldDefinitionsEH2 sheet = DefaultFieldDef_EH2;
        EhFormRules::MarkStruckOut(first, sheet, c.variant);
        const uint8_t entry = c.firstSheet ? first.entry(c.field, c.variant) : sheet.entry(c.field, c.variant);
        EXPECT_EQ(entry, c.entry) << c.variant << "/" << c.field;
    }
    FieldDefinitionsEH1 first = DefaultFieldDef_EH1;
    FieldDefinitionsEH2 sheet = DefaultFieldDef_EH2;
    EhFormRules::MarkStruckOut(first, sheet, 5);  // an export file has no variant
    EXPECT_EQ(first, DefaultFieldDef_EH1);
    EXPECT_EQ(sheet, DefaultFieldDef_EH2);
}

}  // namespace
