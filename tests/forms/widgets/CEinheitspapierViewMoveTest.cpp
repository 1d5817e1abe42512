#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhGoodsItemMove.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/forms/widgets/ShownViewFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program's dialogs of the view commands: the move dialog stands for a clerk choosing
// `source` and `target` and pressing OK; what the view had stored before is recorded.
class MoveDialogs : public EhEntryDialogs {
public:
    bool has(Dialog) const override { return false; }
    Reply run(const Request&) override { return {}; }
    void showHelpTopic(int) override {}
    bool hasViewDialogs() const override { return true; }
    bool runMoveGoodsItem(CKqEditWindow& store) override
    {
        storedBeforeDialog = store.GetFieldText(store.GetCurrentField(), store.GetCurrentRow());
        return EhGoodsItemMove::Move(store, source, target);
    }
    void runFormPresets() override { ++presetRuns; }

    int source = 0;
    int target = 0;
    QString storedBeforeDialog;
    int presetRuns = 0;
};

class EinheitspapierMoveTest : public ShownViewFixture<CEinheitspapierDoc, CEinheitspapierView> {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        environment.EntryDialogs = &dialogs;
        newDocument();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(document->SetSheetCount(1));
        showView();
    }

    MoveDialogs dialogs;
};

// The text being typed is in the store without the cursor moving on, the move marks the
// document and the editor shows what its box holds afterwards, so nothing old is written back.
TEST_F(EinheitspapierMoveTest, MovingStoresTheTypedTextMarksTheDocumentAndRefreshesTheEditor)
{
    view->OnNextPage();
    ASSERT_EQ(view->CurrentPage, 2);
    view->ActivateField(53, 2);  // box 31 of item 3
    ASSERT_EQ(store().GetCurrentField(), 53);
    typeOver(view->editWindow(), QStringLiteral("Kakao"));
    document->SetModifiedFlag(false);
    dialogs.source = 3;
    dialogs.target = 0;
    ASSERT_TRUE(enabled(Cmd::MoveGoodsItem));
    EXPECT_TRUE(view->OnCommand(Cmd::MoveGoodsItem));
    EXPECT_EQ(dialogs.storedBeforeDialog, QStringLiteral("Kakao"));
    EXPECT_EQ(store().GetCurrentField(), 53);
    EXPECT_EQ(store().GetCurrentRow(), 2);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(store().GetFieldText(52, 1), QStringLiteral("Kakao"));
    EXPECT_EQ(view->editWindow()->text(), QString());
    view->OnFirstPage();
    EXPECT_EQ(store().GetFieldText(53, 2), QString());
    EXPECT_EQ(store().GetFieldText(52, 1), QStringLiteral("Kakao"));
}

// F10 right after the last description is typed: the update pass counts the text as it
// stands, which the store holds from the keystroke on, and the sheet is added after it.
TEST_F(EinheitspapierMoveTest, AddingASheetCountsTheDescriptionBeingTyped)
{
    store().SetFieldText(11, QStringLiteral("Tee schwarz"), 2);
    store().SetFieldText(32, QStringLiteral("Kaffee roh"), 2);
    view->OnNextPage();
    view->ActivateField(53, 2);
    EXPECT_FALSE(enabled(Cmd::AddPage));
    typeOver(view->editWindow(), QStringLiteral("Zuc"));
    EXPECT_FALSE(enabled(Cmd::AddPage));
    typeOver(view->editWindow(), QStringLiteral("Zucker"));
    EXPECT_TRUE(enabled(Cmd::AddPage));
    EXPECT_EQ(store().GetFieldText(53, 2), QStringLiteral("Zucker"));
    EXPECT_EQ(view->editWindow()->text(), QStringLiteral("Zucker"));
    view->OnCommand(Cmd::AddPage);
    EXPECT_EQ(document->SheetCount, 2);
    EXPECT_EQ(store().GetFieldText(53, 2), QStringLiteral("Zucker"));
}

TEST_F(EinheitspapierMoveTest, AMoveOntoItselfLeavesTheDocumentUnmodified)
{
    dialogs.source = 1;
    dialogs.target = 1;
    view->OnCommand(Cmd::MoveGoodsItem);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(EinheitspapierMoveTest, PresetsCommandRunsThePresetsDialog)
{
    ASSERT_TRUE(enabled(Cmd::EhPresets));
    EXPECT_TRUE(view->OnCommand(Cmd::EhPresets));
    EXPECT_EQ(dialogs.presetRuns, 1);
}

TEST_F(EinheitspapierMoveTest, WithoutTheProgramsDialogsBothCommandsAreDisabled)
{
    environment.EntryDialogs = nullptr;
    EXPECT_FALSE(enabled(Cmd::MoveGoodsItem));
    EXPECT_FALSE(enabled(Cmd::EhPresets));
}

}  // namespace
