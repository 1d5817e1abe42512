/*
 * Tests how the Einheitspapier view pages through a form made of a first sheet and its
 * continuation sheets. It covers the four page commands and when they are enabled, a click into a
 * box of the sheet shown, stamp A kept while paging, adding and removing sheets, and switching the
 * form variant. Each test runs on a shown view whose document has two continuation sheets, so
 * pages 1 to 3 exist, and every goods item carries a description. The store's row is the page
 * number, so a box's text is read back with its page as the row. Where a command asks or refuses,
 * a MessageBoxScript records the boxes and gives the answers.
 */
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/forms/widgets/ShownViewFixture.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown view of a new Einheitspapier of form 0737/0738 with two continuation sheets whose
// goods items all carry a description.
class EinheitspapierPagesTest : public ShownViewFixture<CEinheitspapierDoc, CEinheitspapierView> {
protected:
    // The registry is reset before the document is made, so settings left by an earlier test
    // cannot reach it. SetSheetCount(2) creates rows 2 and 3 for the continuation sheets, which
    // describeItems then fills. The view is shown last, when the store already holds these texts.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        newDocument();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(document->SetSheetCount(2));
        for (int page = 2; page <= 3; ++page)
            describeItems(page, "Ware", "Ware", "Ware");
        showView();
    }

    // Writes the three texts into offset 0 (box 31) of goods items 1 to 3 on the given page's row.
    // The AddPage test passes "War" as item 3 to keep that command disabled.
    void describeItems(int page, const char* a, const char* b, const char* c)
    {
        const char* texts[] = {a, b, c};
        for (int item = 1; item <= 3; ++item)
            store().SetFieldText(EhField::SheetItemField(item, 0), QString::fromLatin1(texts[item - 1]), page);
    }

    // The EXPECT requires the view to claim the command's update; the returned CommandUI carries
    // enabled and checked as the view set them.
    CommandUI update(int id)
    {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(view->OnUpdateCommand(ui));
        return ui;
    }
};

// Each case sets the page directly and puts the cursor on box 3 A of that page, so every command
// starts from a known field. Commands at the ends still return true and leave the page alone:
// NextPage from 3 stays on 3, PreviousPage from 1 stays on 1. Afterwards the store's row must
// follow the page, and the current field must be editable there; IsEditable's second argument is
// true only on the first sheet.
TEST_F(EinheitspapierPagesTest, PageCommandsMoveOnePageAndAreEnabledWhereTheyLead)
{
    struct Case {
        int command;
        int from;
        int lands;
    };
    const Case cases[] = {
        {Cmd::LastPage, 1, 3},     {Cmd::NextPage, 3, 3}, {Cmd::PreviousPage, 3, 2}, {Cmd::PreviousPage, 2, 1},
        {Cmd::PreviousPage, 1, 1}, {Cmd::NextPage, 1, 2}, {Cmd::FirstPage, 2, 1},    {Cmd::NextPage, 2, 3},
    };
    // Keeps only the texts sent to status pane 1. The last case ends on page 3, so the last text
    // names page 3 of 3.
    QStringList status;
    view->setStatusTextSink([&status](const QString& text, int pane) {
        if (pane == 1)
            status << text;
    });
    for (const Case& c : cases) {
        view->CurrentPage = c.from;
        view->ActivateField(EhField::SheetBox3A, c.from);
        EXPECT_TRUE(view->OnCommand(c.command));
        EXPECT_EQ(view->CurrentPage, c.lands) << c.command << " from " << c.from;
        EXPECT_EQ(store().GetCurrentRow(), c.lands) << c.command << " from " << c.from;
        EXPECT_TRUE(view->IsEditable(store().GetCurrentField(), c.lands == 1));
    }
    EXPECT_EQ(status.last(), "Einheitspapier - Seite 3 von 3");

    struct Enabled {
        int page;
        bool back;
        bool forward;
    };
    // Only the update state is asked, and the page is not changed. The back commands are enabled
    // everywhere but page 1, and the forward commands everywhere but page 3.
    for (const Enabled e : {Enabled{1, false, true}, Enabled{2, true, true}, Enabled{3, true, false}}) {
        view->CurrentPage = e.page;
        EXPECT_EQ(update(Cmd::FirstPage).enabled, e.back) << e.page;
        EXPECT_EQ(update(Cmd::PreviousPage).enabled, e.back) << e.page;
        EXPECT_EQ(update(Cmd::NextPage).enabled, e.forward) << e.page;
        EXPECT_EQ(update(Cmd::LastPage).enabled, e.forward) << e.page;
    }
}

TEST_F(EinheitspapierPagesTest, AClickEntersABoxOfThePageShown)
{
    view->OnCommand(Cmd::NextPage);
    EXPECT_EQ(view->CurrentPage, 2);

    // A click into box 31 of item 2 of the continuation sheet shown.
    view->ActivateField(EhField::SheetNumber, 2);
    const int field = EhField::SheetItemField(2, 0);
    // Where the box appears on screen depends on the zoom and the window size, so the viewport is
    // scanned in 4-pixel steps for a point that HitTest maps to the field.
    const QPoint inside = [&] {
        for (int y = 0; y < view->viewport()->height(); y += 4)
            for (int x = 0; x < view->viewport()->width(); x += 4)
                if (view->HitTest(QPoint(x, y)) == field)
                    return QPoint(x, y);
        return QPoint(-1, -1);
    }();
    // (-1, -1) means no scanned point fell inside the box.
    if (inside.x() < 0)
        GTEST_SKIP() << "box not in the visible part of the view";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(store().GetCurrentField(), field);
    EXPECT_EQ(store().GetCurrentRow(), 2);
}

// With Stamp_A set, stamp A (3) of page 2 is written by hand. Paging last, previous, next and
// first, starting with the cursor on page 3, must leave that text as it is.
TEST_F(EinheitspapierPagesTest, PagingWithStampAOnKeepsTheStampOfTheFirstContinuationSheet)
{
    environment.set("Stamp_A", 1);
    store().SetFieldText(EhField::SheetStampA1 + 2, QStringLiteral("Stempel"), 2);
    view->OnLastPage();
    view->ActivateField(EhField::SheetNumber, 3);
    view->OnPreviousPage();
    view->OnNextPage();
    view->OnFirstPage();
    EXPECT_EQ(store().GetFieldText(EhField::SheetStampA1 + 2, 2), "Stempel");
}

// In the first half, item 3 of the last page holds "War", so AddPage is disabled. Running it
// anyway shows one refusing message and changes neither the sheet count nor the modified flag. In
// the second half all three items read "Ware", and the command adds a sheet and marks the
// document. It also copies box 2 and stamp A (1) of page 2 into the new sheet.
TEST_F(EinheitspapierPagesTest, ASheetIsAddedOnlyWhenTheGoodsItemsOfTheLastPageAreDescribed)
{
    MessageBoxScript boxes;
    describeItems(3, "Ware", "Ware", "War");
    document->SetModifiedFlag(false);  // the descriptions are saved
    EXPECT_FALSE(update(Cmd::AddPage).enabled);
    view->OnCommand(Cmd::AddPage);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Um eine weitere Seite"));
    EXPECT_EQ(document->SheetCount, 2);
    EXPECT_FALSE(document->IsModified());

    environment.set("Stamp_A", 1);
    store().SetFieldText(EhField::SheetBox2, QStringLiteral("Spedition Nord"), 2);
    store().SetFieldText(EhField::SheetStampA1, QStringLiteral("A1"), 2);
    describeItems(3, "Ware", "Ware", "Ware");
    document->SetModifiedFlag(false);
    EXPECT_TRUE(update(Cmd::AddPage).enabled);
    view->OnCommand(Cmd::AddPage);
    EXPECT_EQ(document->SheetCount, 3);
    EXPECT_TRUE(document->IsModified());
    // SheetCount counts continuation sheets only, so three of them put the new sheet on page 4.
    EXPECT_EQ(view->CurrentPage, 4);
    EXPECT_EQ(store().GetCurrentRow(), 4);
    EXPECT_EQ(store().GetFieldText(EhField::SheetBox2, 4), "Spedition Nord");
    EXPECT_EQ(store().GetFieldText(EhField::SheetStampA1, 4), "A1");
    EXPECT_FALSE(update(Cmd::AddPage).enabled) << "the new sheet has no goods yet";
}

// The first answer, No, keeps both sheets and the page. Yes removes the last sheet even though its
// box 2 holds text, and it returns view and store to page 1. A row count of 2 is the first sheet
// plus one continuation sheet, and with only that one left the command is disabled.
TEST_F(EinheitspapierPagesTest, TheLastSheetIsRemovedAfterAskingAndOnlyWhenTwoAreLeft)
{
    MessageBoxScript boxes;
    store().SetFieldText(EhField::SheetBox2, QStringLiteral("weg"), 3);
    view->OnLastPage();
    boxes.answers = {MessageBox::IdNo};
    view->OnCommand(Cmd::RemoveLastPage);
    EXPECT_EQ(document->SheetCount, 2);
    EXPECT_EQ(view->CurrentPage, 3);

    EXPECT_TRUE(update(Cmd::RemoveLastPage).enabled);
    boxes.answers = {MessageBox::IdYes};
    view->OnCommand(Cmd::RemoveLastPage);
    EXPECT_EQ(document->SheetCount, 1);
    EXPECT_EQ(view->CurrentPage, 1);
    EXPECT_EQ(store().GetCurrentRow(), 1);
    EXPECT_EQ(store().GetRowCount(), 2);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(boxes.shown.back().text.startsWith("Möchten Sie die letzte Formularseite"));
    EXPECT_FALSE(update(Cmd::RemoveLastPage).enabled);
}

// commands is indexed by the variant number, so commands[2] is Variant0777 and sets FormType 2.
// After each switch the page is back at 1 and the document is marked. The command of the variant
// in force is checked and disabled, while the three others are enabled and unchecked. The blank
// form drawn on the next repaint carries the same FormType.
TEST_F(EinheitspapierPagesTest, TheVariantCommandsSwitchTheFormAndCheckTheOneInForce)
{
    const int commands[] = {Cmd::Variant0737, Cmd::Variant0747, Cmd::Variant0777, Cmd::Variant0779};
    view->OnLastPage();
    for (int variant : {2, 3, 0}) {
        EXPECT_TRUE(view->OnCommand(commands[variant]));
        EXPECT_EQ(document->FormType, variant);
        EXPECT_EQ(view->CurrentPage, 1);
        EXPECT_TRUE(document->IsModified());
        for (int other = 0; other < 4; ++other) {
            const CommandUI ui = update(commands[other]);
            EXPECT_EQ(ui.enabled, other != variant) << variant << "/" << other;
            EXPECT_EQ(ui.checked, other == variant) << variant << "/" << other;
        }
        view->viewport()->repaint();
        EXPECT_EQ(view->blankForm().inputs().FormType, variant);
    }
}

}  // namespace
