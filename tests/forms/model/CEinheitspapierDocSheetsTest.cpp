#include "forms/model/CEinheitspapierDoc.h"

#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGoodsItemMove.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using AddOutcome = CEinheitspapierDoc::AddSheetOutcome;
using RemoveOutcome = CEinheitspapierDoc::RemoveSheetOutcome;
using VariantOutcome = CEinheitspapierDoc::VariantOutcome;

// The sheet and variant operations of the document, with no view: what they change in the
// document and its field store, and what they answer.
class EinheitspapierSheetsTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }

    // A new document of `sheets` continuation sheets, each box of which names itself
    // ("f/r"), unmodified.
    void makeDocument(int sheets)
    {
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.SetSheetCount(uint16_t(sheets)));
        for (int row = 1; row <= sheets + 1; ++row) {
            const int fields = row == 1 ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
            for (int field = 0; field < fields; ++field)
                store().SetFieldText(field, label(field, row), row);
        }
        doc.SetModifiedFlag(false);
        m_described.clear();
    }

    static QString label(int field, int row) { return QStringLiteral("%1/%2").arg(field).arg(row); }

    // Box 31 of the three goods items of a continuation sheet.
    void describeItems(int row, const char* item1, const char* item2, const char* item3)
    {
        const char* texts[] = {item1, item2, item3};
        for (int item = 1; item <= EhField::SheetItemCount; ++item) {
            const int field = EhField::SheetItemField(item, EhField::ItemOffset::Box31);
            store().SetFieldText(field, QString::fromUtf8(texts[item - 1]), row);
            m_described.insert({field, row});
        }
    }

    // A goods item position with no text in any of its boxes and cells.
    void clearItem(int entry)
    {
        const EhGoodsItemMove::Position p = EhGoodsItemMove::PositionOf(entry);
        for (int k = 0; k < EhGoodsItemMove::ItemFieldCount; ++k)
            store().SetFieldText(p.firstField + k, QString(), p.page);
        for (int k = 0; k < EhGoodsItemMove::CellCount; ++k)
            store().SetFieldText(p.firstCell + k, QString(), p.page);
    }

    // Every box of the rows up to `lastRow` still names itself, but the goods descriptions.
    void expectRowsKept(int lastRow)
    {
        for (int row = 1; row <= lastRow; ++row) {
            const int fields = row == 1 ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
            for (int field = 0; field < fields; ++field) {
                if (m_described.contains({field, row}))
                    continue;
                ASSERT_EQ(store().GetFieldText(field, row), label(field, row)) << field << "/" << row;
            }
        }
    }

    CKqEditWindow& store() { return doc.FieldStore(); }

    FakeFormsEnvironment environment;
    CEinheitspapierDoc doc{environment};
    MessageBoxScript messages;
    std::set<std::pair<int, int>> m_described;  // (field, row) given a goods description
};

TEST_F(EinheitspapierSheetsTest, AddSheetUpToTheLimitOnceTheLastPageIsDescribed)
{
    struct Case {
        int sheets;
        const char* item1;
        const char* item2;
        const char* item3;
        AddOutcome outcome;
    };
    const int most = CEinheitspapierDoc::MaxSheetCount;
    // Only the sheet here; what the numbering writes has its own test.
    environment.set("AutoFillPositions", 0);
    const Case cases[] = {
        {1, "Ware", "Ware", "Ware", AddOutcome::Added},
        {2, "Ware", "Ware", "Ware", AddOutcome::Added},
        {1, "Ware", "Ware", "War", AddOutcome::GoodsItemsIncomplete},
        {1, "War", "Ware", "Ware", AddOutcome::GoodsItemsIncomplete},
        {1, "", "", "", AddOutcome::GoodsItemsIncomplete},
        {most - 1, "Ware", "Ware", "Ware", AddOutcome::Added},
        {most, "Ware", "Ware", "Ware", AddOutcome::AtSheetLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheets << " " << c.item1 << "/" << c.item2 << "/" << c.item3);
        makeDocument(c.sheets);
        const int last = c.sheets + 1;
        describeItems(last, c.item1, c.item2, c.item3);
        store().SelectField(5, 1);
        doc.SetModifiedFlag(false);  // the descriptions are saved

        const bool added = c.outcome == AddOutcome::Added;
        EXPECT_EQ(doc.AddSheet(), c.outcome);
        const int sheets = c.sheets + (added ? 1 : 0);
        EXPECT_EQ(doc.SheetCount, sheets);
        EXPECT_EQ(store().GetRowCount(), sheets + 1);
        EXPECT_EQ(doc.IsModified(), added);
        expectRowsKept(last);
        // The cursor ends where it stood.
        EXPECT_EQ(store().GetCurrentField(), 5);
        EXPECT_EQ(store().GetCurrentRow(), 1);
        if (!added)
            continue;
        // The new sheet: box 2 of the first continuation sheet, nothing else, font code 3.
        const int row = sheets + 1;
        for (int field = 0; field < EhField::SheetFieldCount; ++field) {
            const bool box2 = field == EhField::SheetBox2Number || field == EhField::SheetBox2;
            ASSERT_EQ(store().GetFieldText(field, row), box2 ? label(field, 2) : QString()) << field;
            ASSERT_EQ(store().GetFontIndex(field, row), 3) << field;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EinheitspapierSheetsTest, ANewSheetIsShownBeforeItTakesTheTextsOfTheFirstContinuationSheet)
{
    environment.set("Stamp_A", 1);
    makeDocument(1);
    describeItems(2, "Ware", "Ware", "Ware");
    std::vector<int> shown;
    // What leaving the box being edited copies into the first continuation sheet happens
    // while the new sheet is shown, and reaches the new sheet.
    const AddOutcome outcome = doc.AddSheet([&](int page) {
        shown.push_back(page);
        EXPECT_EQ(doc.SheetCount, 2);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(store().GetFieldText(EhField::SheetBox2, 3), QString());
        store().SetFieldText(EhField::SheetBox2, QStringLiteral("Spedition Nord"), 2);
        store().SelectField(EhField::SheetBox2Number, 3);
    });
    EXPECT_EQ(outcome, AddOutcome::Added);
    EXPECT_EQ(shown, std::vector<int>{3});
    EXPECT_EQ(store().GetFieldText(EhField::SheetBox2, 3), QStringLiteral("Spedition Nord"));
    // With stamp box A in use its texts and flag words come along.
    for (int field = EhField::SheetStampA1; field <= EhField::SheetStampA6; ++field) {
        EXPECT_EQ(store().GetFieldText(field, 3), label(field, 2)) << field;
        EXPECT_EQ(store().GetFieldFlags(field, 3), store().GetFieldFlags(field, 2)) << field;
    }
    EXPECT_EQ(store().GetCurrentField(), EhField::SheetBox2Number);
    EXPECT_EQ(store().GetCurrentRow(), 3);

    // Nothing is shown for a sheet that is refused.
    EXPECT_EQ(doc.AddSheet([&](int page) { shown.push_back(page); }), AddOutcome::GoodsItemsIncomplete);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(EinheitspapierSheetsTest, RemoveLastSheetDropsItsTextsAndKeepsOneSheet)
{
    for (int sheets : {3, 2, 1}) {
        SCOPED_TRACE(sheets);
        makeDocument(sheets);
        const bool removed = sheets >= 2;
        EXPECT_EQ(doc.CanRemoveLastSheet(), removed);
        EXPECT_EQ(doc.RemoveLastSheet(), removed ? RemoveOutcome::Removed : RemoveOutcome::OnlyOneSheet);
        const int left = removed ? sheets - 1 : sheets;
        EXPECT_EQ(doc.SheetCount, left);
        EXPECT_EQ(store().GetRowCount(), left + 1);
        EXPECT_EQ(doc.IsModified(), removed);
        for (int row = 1; row <= left + 1; ++row)
            EXPECT_EQ(store().GetFieldText(EhField::SheetBox2, row), label(EhField::SheetBox2, row)) << row;
        // A sheet added in its place starts empty.
        ASSERT_TRUE(doc.SetSheetCount(uint16_t(left + 1)));
        EXPECT_EQ(store().GetFieldText(EhField::SheetBox2, left + 2), QString());
    }
}

TEST_F(EinheitspapierSheetsTest, ChangeFormVariantKeepsEveryTextAndMarksTheDocument)
{
    struct Case {
        int before;
        int chosen;
        VariantOutcome outcome;
    };
    const Case cases[] = {
        {-1, 0, VariantOutcome::Changed},    {0, 3, VariantOutcome::Changed},      {5, 1, VariantOutcome::Changed},
        {2, 2, VariantOutcome::AlreadySet},  {1, -1, VariantOutcome::NotAVariant}, {1, 4, VariantOutcome::NotAVariant},
        {1, 5, VariantOutcome::NotAVariant},
    };
    const FieldDefinitionsEH1 firstSheet = environment.FieldDef_EH1;
    const FieldDefinitionsEH2 sheet = environment.FieldDef_EH2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.chosen);
        makeDocument(2);
        doc.FormType = c.before;
        const bool changed = c.outcome == VariantOutcome::Changed;
        EXPECT_EQ(doc.ChangeFormVariant(c.chosen), c.outcome);
        EXPECT_EQ(doc.FormType, changed ? c.chosen : c.before);
        EXPECT_EQ(doc.IsModified(), changed);
        EXPECT_EQ(doc.SheetCount, 2);
        EXPECT_EQ(store().GetRowCount(), 3);
        expectRowsKept(3);
        // The struck-out marks stay those of the variant shown before.
        EXPECT_TRUE(environment.FieldDef_EH1 == firstSheet);
        EXPECT_TRUE(environment.FieldDef_EH2 == sheet);
    }
}

TEST_F(EinheitspapierSheetsTest, ADocumentShownWithoutAVariantTakesOneUnmodified)
{
    struct Case {
        int before;
        int offered;
        bool taken;
        int after;
    };
    const Case cases[] = {
        {-1, 2, true, 2}, {-1, 7, true, 0}, {-1, -1, true, 0}, {1, 3, false, 1}, {0, 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " offered " << c.offered);
        makeDocument(1);
        doc.FormType = c.before;
        EXPECT_EQ(doc.NeedsVariant(), c.taken);
        EXPECT_EQ(doc.TakeFirstVariant(c.offered), c.taken);
        EXPECT_EQ(doc.FormType, c.after);
        EXPECT_FALSE(doc.NeedsVariant());
        EXPECT_FALSE(doc.IsModified());
    }
    // An export file loses its mark and then needs a variant like a file without one.
    for (int before : {5, -1, 2}) {
        doc.FormType = before;
        EXPECT_EQ(doc.IsExportFile(), before == 5);
        doc.ForgetExportFile();
        EXPECT_EQ(doc.FormType, before == 5 ? -1 : before);
        EXPECT_FALSE(doc.IsModified());
    }
}

// With automatic numbering on, every sheet added or removed and every goods item moved
// brings boxes 3, 5 and 32 up to date, and box 5 counts every item declared.
TEST_F(EinheitspapierSheetsTest, SheetsAndMovedItemsKeepBoxes3And5And32UpToDate)
{
    enum class Step { RemoveLast, Add, MoveItem1ToEntry5 };
    struct Case {
        const char* what;
        int sheets;
        Step step;
        int autoFill;
        const char* box3;  // first sheet, A / B
        const char* box5;
        std::vector<const char*> page2Items;  // box 32 of the three items of page 2
    };
    const Case cases[] = {
        {"the last of three pages removed", 2, Step::RemoveLast, 1, "1 / 2", "4", {"2", "3", "4"}},
        {"a page added", 1, Step::Add, 1, "1 / 3", "4", {"2", "3", "4"}},
        {"moved into an empty position behind an empty one",
         2,
         Step::MoveItem1ToEntry5,
         1,
         "1 / 3",
         "3",
         {"2", "3", ""}},
        {"numbering off", 2, Step::RemoveLast, 0, "1 / 3", "7", {"2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        environment.set("AutoFillPositions", c.autoFill);
        makeDocument(c.sheets);
        if (c.step == Step::MoveItem1ToEntry5) {
            // Goods on the first sheet and the first two positions of page 2, nothing behind.
            for (int entry = 3; entry < EhGoodsItemMove::PositionCount(c.sheets + 1); ++entry)
                clearItem(entry);
        }
        doc.FillItemBoxes();
        doc.SetModifiedFlag(false);
        switch (c.step) {
        case Step::RemoveLast: ASSERT_EQ(doc.RemoveLastSheet(), RemoveOutcome::Removed); break;
        case Step::Add: ASSERT_EQ(doc.AddSheet(), AddOutcome::Added); break;
        case Step::MoveItem1ToEntry5:
            ASSERT_TRUE(EhGoodsItemMove::Move(store(), 1, 5));
            doc.GoodsItemMoved();
            break;
        }
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(store().GetFieldText(EhField::Box3A, 1) + " / " + store().GetFieldText(EhField::Box3A + 1, 1),
                  QString::fromLatin1(c.box3));
        EXPECT_EQ(store().GetFieldText(EhField::Box5, 1), QString::fromLatin1(c.box5));
        EXPECT_EQ(store().GetFieldText(EhField::Box32, 1), QStringLiteral("1"));
        for (int item = 1; item <= EhField::SheetItemCount; ++item)
            EXPECT_EQ(store().GetFieldText(EhField::SheetItemField(item, EhField::ItemOffset::Box32), 2),
                      QString::fromLatin1(c.page2Items[std::size_t(item - 1)]))
                << item;
        const QString pages = QString::number(doc.SheetCount + 1);
        EXPECT_EQ(store().GetFieldText(EhField::SheetBox3B, 2), c.autoFill ? pages : QStringLiteral("3"));
        if (c.step == Step::MoveItem1ToEntry5) {
            // The item behind the source followed up; the one moved behind the empty
            // positions landed on the first of them.
            EXPECT_EQ(store().GetFieldText(EhField::SheetItemField(1, 0), 2), label(EhField::SheetItemField(2, 0), 2));
            EXPECT_EQ(store().GetFieldText(EhField::SheetItemField(2, 0), 2), label(EhField::SheetItemField(1, 0), 2));
            EXPECT_TRUE(EhGoodsItemMove::IsVacant(store(), 3));
        }
    }
}

TEST_F(EinheitspapierSheetsTest, FillItemBoxesNumbersTheGoodsItemsAndMarksTheDocument)
{
    makeDocument(2);
    EXPECT_FALSE(doc.IsModified());
    doc.FillItemBoxes();
    // Every description is present: 1 item on the first sheet, 3 on each continuation sheet.
    EXPECT_EQ(store().GetFieldText(EhField::Box5, 1), QStringLiteral("7"));
    EXPECT_EQ(store().GetFieldText(EhField::SheetItemField(3, EhField::ItemOffset::Box32), 3), QStringLiteral("7"));
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
