/*
 * Checks that text typed with real keys into a form view's field editor is in the field store at
 * once. Every command that reads a box then finds it: saving and reopening, printing, the D.V.1
 * page sums, moving a goods item, changing the form variant, and paging away and back. The fixture
 * opens either an Einheitspapier with one continuation sheet or a D.V.1 and shows its view. The
 * environment's entry dialogs are replaced by a stub whose move-goods-item dialog always moves
 * item 3 onto item 0. Each table case opens a fresh document, puts the editor on a box, types, and
 * runs a command that returns what it read. A second test checks that undo reaches the store and
 * that moving the editor alone marks nothing modified.
 */
#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGoodsItemMove.h"
#include "forms/model/FormPrintSettings.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "platform/render/RecordingCanvas.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The move dialog stands for a clerk moving goods item 3 (the third of the first
// continuation sheet) onto item 0 (the first sheet's) and pressing OK.
class MoveItemThreeToZero : public EhEntryDialogs {
public:
    // Apart from the move dialog and hasViewDialogs, the stub offers no dialog and answers every
    // request with an empty reply.
    bool has(Dialog) const override { return false; }
    Reply run(const Request&) override { return {}; }
    void showHelpTopic(int) override {}
    bool hasViewDialogs() const override { return true; }
    // Moves the item directly in the store instead of asking the clerk, and passes on Move's
    // result.
    bool runMoveGoodsItem(CKqEditWindow& store) override { return EhGoodsItemMove::Move(store, 3, 0); }
    void runFormPresets() override {}
};

// A shown Einheitspapier (form 0737/0738, one continuation sheet) or D.V.1 (two pages) whose
// editor the clerk types into with real keys; nothing stores the text but the editor itself.
class TypedTextCommandsTest : public ::testing::Test {
public:
    // Public: the cases of the table reach the documents and views through the fixture.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // Views reach the entry dialogs through the environment, so the move command below runs
        // the stub.
        environment.EntryDialogs = &dialogs;
        // Saved documents go into a fresh temporary directory, and path() builds file names inside
        // it.
        m_dir = TestEnvironment::makeTempDir();
    }

    void TearDown() override
    {
        ehView.reset();
        dv1View.reset();
    }

    void openEinheitspapier()
    {
        eh = std::make_unique<CEinheitspapierDoc>(environment);
        ASSERT_TRUE(eh->OnNewDocument());
        // One continuation sheet gives the Einheitspapier its page 2, where goods item 3 sits.
        ASSERT_TRUE(eh->SetSheetCount(1));
        ehView = std::make_unique<CEinheitspapierView>(environment);
        show(*ehView, *eh);
    }

    void openDv1()
    {
        dv1 = std::make_unique<CDV1_Doc>(environment);
        ASSERT_TRUE(dv1->OnNewDocument());
        dv1View = std::make_unique<CDV1_View>(environment);
        show(*dv1View, *dv1);
    }

    template <class View>
    void show(View& view, Document& document)
    {
        view.setDocument(&document);
        view.resize(900, 700);
        view.OnInitialUpdate();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.viewport()->repaint();
        ASSERT_NE(view.editWindow(), nullptr);
        // Cleared so that each test can see that typing alone marks the document.
        document.SetModifiedFlag(false);
    }

    // Keys as the clerk presses them, into the editor.
    static void type(FieldEditWidget* editor, const QString& text) { QTest::keyClicks(editor, text); }
    // Ctrl is the default because the paging keys are pressed with it: Ctrl+Right and Ctrl+Left
    // step between Einheitspapier sheets, Ctrl+Home and Ctrl+End between D.V.1 pages.
    static void press(FieldEditWidget* editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(editor, key, modifiers);
    }

    QString path(const char* name) const { return m_dir + u'/' + QString::fromLatin1(name); }

    // The texts a page puts onto the paper.
    template <class View>
    QStringList printed(const View& view, CKqEditWindow& fields, FormPrintSettings::Form form, int page) const
    {
        const FormPrintSettings settings = FormPrintSettings::read(environment, form);
        // As the print command does: the fonts are made first, painting only reads them.
        fields.CreatePrintFonts(settings.printerFontFactor);
        RecordingCanvas paper(600, true);
        view.OnPrint(paper, page, settings);
        QStringList texts;
        // Only the texts of the DrawText calls count; the rest of the recorded drawing is ignored.
        for (const RecordedCall& call : paper.callsOf(RecordedCall::DrawText))
            texts << call.text;
        return texts;
    }

    FakeFormsEnvironment environment;
    MoveItemThreeToZero dialogs;
    std::unique_ptr<CEinheitspapierDoc> eh;
    std::unique_ptr<CEinheitspapierView> ehView;
    std::unique_ptr<CDV1_Doc> dv1;
    std::unique_ptr<CDV1_View> dv1View;
    QString m_dir;
};

// Every command that reads a box finds what was typed into the box being edited: nothing
// has to store it first.
TEST_F(TypedTextCommandsTest, EveryCommandThatReadsABoxFindsTheTextBeingTyped)
{
    using Self = TypedTextCommandsTest;
    struct Case {
        const char* command;
        bool dv1;
        int field, page;  // the box typed into
        const char* typed;
        // Runs the command and returns what it read or wrote of the box.
        std::function<QStringList(Self&)> run;
        const char* expected;
    };
    const Case cases[] = {
        {"save the Einheitspapier", false, EhField::Box2, 1, "Absender",
         [](Self& t) {
             EXPECT_TRUE(t.eh->OnSaveDocument(t.path("getippt.aef")));
             CEinheitspapierDoc back(t.environment);
             EXPECT_TRUE(back.OnOpenDocument(t.path("getippt.aef")));
             return QStringList{back.FieldStore().GetFieldText(EhField::Box2, 1)};
         },
         "Absender"},
        {"save the D.V.1", true, 5, 1, "Vertrag 17",
         [](Self& t) {
             EXPECT_TRUE(t.dv1->OnSaveDocument(t.path("getippt.fdv")));
             CDV1_Doc back(t.environment);
             EXPECT_TRUE(back.OnOpenDocument(t.path("getippt.fdv")));
             return QStringList{back.FieldStore().GetFieldText(5, 1)};
         },
         "Vertrag 17"},
        {"print a page of the Einheitspapier", false, EhField::Box2, 1, "Absender",
         [](Self& t) { return t.printed(*t.ehView, t.eh->FieldStore(), FormPrintSettings::Form::Einheitspapier, 1); },
         "Absender"},
        {"print a page of the D.V.1", true, 5, 1, "Vertrag 17",
         [](Self& t) { return t.printed(*t.dv1View, t.dv1->FieldStore(), FormPrintSettings::Form::Dv1, 1); },
         "Vertrag 17"},
        {"F3, the D.V.1 page sums", true, 4, 2, "1234,5",
         [](Self& t) {
             press(t.dv1View->editWindow(), Qt::Key_F3, Qt::NoModifier);
             return QStringList{t.dv1->FieldStore().GetFieldText(56, 2)};
         },
         "1.234,50"},
        {"move a goods item", false, EhField::SheetItemField(3, 0), 2, "Kakao",
         [](Self& t) {
             EXPECT_TRUE(t.ehView->OnCommand(Cmd::MoveGoodsItem));
             return QStringList{t.eh->FieldStore().GetFieldText(EhField::Box31, 1)};
         },
         "Kakao"},
        {"change the form variant", false, EhField::SheetItemField(3, 0), 2, "Kakao",
         [](Self& t) {
             // Switching to the 0747 variant sets FormType to 1. Page 2 must still print the typed
             // text.
             EXPECT_TRUE(t.ehView->OnCommand(Cmd::Variant0747));
             EXPECT_EQ(t.eh->FormType, 1);
             return t.printed(*t.ehView, t.eh->FieldStore(), FormPrintSettings::Form::Einheitspapier, 2);
         },
         "Kakao"},
        {"page keys to another sheet and back", false, EhField::Box2, 1, "Absender",
         [](Self& t) {
             press(t.ehView->editWindow(), Qt::Key_Right);
             EXPECT_EQ(t.ehView->CurrentPage, 2);
             press(t.ehView->editWindow(), Qt::Key_Left);
             EXPECT_EQ(t.ehView->CurrentPage, 1);
             return QStringList{t.eh->FieldStore().GetFieldText(EhField::Box2, 1)};
         },
         "Absender"},
        {"page keys to another D.V.1 page and back", true, 4, 2, "500",
         [](Self& t) {
             press(t.dv1View->editWindow(), Qt::Key_Home);
             EXPECT_EQ(t.dv1View->CurrentPage, 1);
             press(t.dv1View->editWindow(), Qt::Key_End);
             EXPECT_EQ(t.dv1View->CurrentPage, 2);
             return QStringList{t.dv1->FieldStore().GetFieldText(4, 2)};
         },
         "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FieldEditWidget* editor = nullptr;
        Document* document = nullptr;
        if (c.dv1) {
            openDv1();
            ASSERT_FALSE(HasFatalFailure());
            // Page 2 is made current before the editor goes to a box on it.
            if (c.page != 1)
                dv1View->OnCommand(Cmd::NextPage);
            dv1View->GotoField(c.field, c.page);
            editor = dv1View->editWindow();
            document = dv1.get();
        } else {
            openEinheitspapier();
            ASSERT_FALSE(HasFatalFailure());
            if (c.page != 1)
                ehView->OnNextPage();
            ehView->ActivateField(c.field, c.page);
            editor = ehView->editWindow();
            document = eh.get();
        }
        const CKqEditWindow& store = c.dv1 ? dv1->FieldStore() : eh->FieldStore();
        ASSERT_EQ(store.GetCurrentField(), c.field);
        ASSERT_EQ(store.GetCurrentRow(), c.page);
        // Placing the editor must not mark the document. The checks after typing rely on it being
        // unmodified.
        ASSERT_FALSE(document->IsModified()) << "moving the editor is no change";

        type(editor, QString::fromUtf8(c.typed));
        ASSERT_EQ(editor->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(document->IsModified()) << "typing marks the document";
        // The store holds the typed text before any command has run.
        EXPECT_EQ(store.GetFieldText(c.field, c.page), QString::fromUtf8(c.typed));

        const QStringList read = c.run(*this);
        // On failure, every text the command returned is printed, joined by "|".
        EXPECT_TRUE(read.contains(QString::fromUtf8(c.expected))) << read.join(u'|').toStdString();
        // The views go before the next case opens its documents, so no view is left showing a
        // document that the next open replaces.
        ehView.reset();
        dv1View.reset();
    }
}

// Undo gives the box its earlier text back in the store too; moving on and back without a
// change marks nothing.
TEST_F(TypedTextCommandsTest, UndoReachesTheStoreAndMovingMarksNothing)
{
    openEinheitspapier();
    ASSERT_FALSE(HasFatalFailure());
    CKqEditWindow& store = eh->FieldStore();
    // The box is filled through the store before the editor moves onto it, so the editor starts
    // with "Firma".
    store.SetFieldText(EhField::Box2, QStringLiteral("Firma"), 1);
    ehView->ActivateField(EhField::Box2, 1);
    FieldEditWidget* editor = ehView->editWindow();
    ASSERT_EQ(editor->text(), QStringLiteral("Firma"));
    QTest::keyClick(editor, Qt::Key_End);
    type(editor, QStringLiteral(" GmbH"));
    ASSERT_EQ(store.GetFieldText(EhField::Box2, 1), QStringLiteral("Firma GmbH"));
    ASSERT_TRUE(editor->canUndo());
    // Alt+Backspace undoes the typing. The store follows the editor back to "Firma".
    press(editor, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("Firma"));
    EXPECT_EQ(store.GetFieldText(EhField::Box2, 1), QStringLiteral("Firma"));

    // From here, only moving is done: to the next sheet, back, and onto the same box again.
    eh->SetModifiedFlag(false);
    press(editor, Qt::Key_Right);
    // The editor is fetched from the view again after paging instead of reusing the pointer from
    // before.
    press(ehView->editWindow(), Qt::Key_Left);
    ehView->ActivateField(EhField::Box2, 1);
    EXPECT_EQ(ehView->editWindow()->text(), QStringLiteral("Firma"));
    // Leaving and re-entering the box with unchanged text marks the document as unchanged.
    EXPECT_FALSE(eh->IsModified());
}

}  // namespace
