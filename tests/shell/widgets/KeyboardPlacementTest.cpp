// Where the keyboard goes: after a dialog back into the box editor of the document on screen,
// at the box and caret it had, whichever window the window manager would have picked; and on
// a change of tab into the document shown, without the document left doing anything.
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/Dv1FormRules.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "platform/model/MessageBox.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/CommandIds.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CAboutDlg.h"
#include "shell/widgets/CDlgNew.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/Common_DlgInternalInfo.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/shell/widgets/ProgramWindows.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The program's widget layer as main() builds it (without the splash), an Einheitspapier on
// screen with the caret inside the text of box 16, and a window manager that hands the
// keyboard to another program whenever a dialog goes.
class KeyboardPlacementTest : public ::testing::Test, protected ProgramWindows {
protected:
    void SetUp() override
    {
        startProgram();
        if (HasFatalFailure())
            return;
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

        ModalRunner::Answering answering;
        answering.add([](QDialog& dialog) { static_cast<CDlgNew&>(dialog).button(CDlgNew::ButtonIds[0])->click(); });
        app->router().execute(Cmd::FileNew);
        view = dynamic_cast<CEinheitspapierView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        view->viewport()->repaint();
        editor = view->editWindow();
        ASSERT_NE(editor, nullptr);
        view->GetDocument()->FieldStore().SelectField(EhField::Box16Name, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }, 2000));
        QTest::keyClicks(editor, QStringLiteral("China"));
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Left);
        caret = editor->textCursor().position();
        ASSERT_EQ(caret, 3);
    }

    void TearDown() override { stopProgram(); }

    // Waits for the keyboard to settle in the program's own window, then checks that it is
    // in the editor of box 16 at its caret.
    void expectKeyboardInTheBoxEditor(const char* after)
    {
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == editor && frame->isActiveWindow(); }, 2000);
        EXPECT_EQ(QApplication::activeWindow(), frame) << after;
        EXPECT_EQ(QApplication::focusWidget(), editor) << after;
        const CKqEditWindow& fields = view->GetDocument()->FieldStore();
        EXPECT_EQ(fields.GetCurrentField(), EhField::Box16Name) << after;
        EXPECT_EQ(editor->text(), "China") << after;
        EXPECT_EQ(editor->textCursor().position(), caret) << after;
        // What the clerk types next goes into that box.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        EXPECT_EQ(editor->text(), "Chixna") << after;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    }

    CEinheitspapierView* view = nullptr;
    CKWBEditWindow_EHP* editor = nullptr;
    int caret = 0;
};

TEST_F(KeyboardPlacementTest, TheAboutBoxAndTheSystemInformationClosingTogetherLeaveTheKeyboardInTheBox)
{
    WindowManagerStandIn windowManager;
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ModalRunner::Answering answering;
    answering.add(
        [](QDialog& about) { static_cast<CAboutDlg&>(about).control<QPushButton>(CAboutDlg::SystemInfoId)->click(); });
    answering.add([](QDialog& info) { static_cast<Common_DlgInternalInfo&>(info).EndDialog(1); });
    app->router().execute(Cmd::AppAbout);
    EXPECT_EQ(answering.pending(), 0);
    EXPECT_EQ(windowManager.handedOver, 2);
    expectKeyboardInTheBoxEditor("the about box with the system information");
}

TEST_F(KeyboardPlacementTest, AfterAMessageBoxTheFileDialogAndThePrintDialogTheKeyboardIsBackInTheBox)
{
    // The program's own message boxes, not the recorded ones.
    MessageBox::Handler recorded = MessageBox::setHandler(&MessageBoxDialog::show);
    struct Case {
        const char* dialog;
        int command;
        ModalRunner::Answer answer;  // none: the dialog is cancelled
    };
    // clang-format off
    const Case cases[] = {
        {"the save question, cancelled", Cmd::FileClose, [](QDialog& box) {
             static_cast<QMessageBox&>(box).button(QMessageBox::Cancel)->click();
         }},
        {"the file dialog", Cmd::FileOpen, {}},
        {"the print dialog", Cmd::FilePrint, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        WindowManagerStandIn windowManager;
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame)) << c.dialog;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }, 2000)) << c.dialog;
        ModalRunner::Answering answering;
        if (c.answer)
            answering.add(c.answer);
        app->router().execute(c.command);
        EXPECT_FALSE(answering.titles().isEmpty()) << c.dialog << " did not open";
        EXPECT_GE(windowManager.handedOver, 1) << c.dialog;
        expectKeyboardInTheBoxEditor(c.dialog);
    }
    MessageBox::setHandler(std::move(recorded));
}

// The texts a status bar pane shows, each time it is painted (the main window repaints a
// pane as soon as a view writes it).
class PaneSpy : public QObject {
public:
    explicit PaneSpy(QLabel* pane) : m_pane(pane) { pane->installEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            shown << m_pane->text();
        return false;
    }

private:
    QLabel* m_pane;
};

TEST_F(KeyboardPlacementTest, TheDocumentLeftByATabClickTakesNeitherTheKeyboardNorTheSharedState)
{
    ModalRunner::Answering answering;
    answering.add([](QDialog& dialog) { static_cast<CDlgNew&>(dialog).button(CDlgNew::ButtonIds[4])->click(); });
    app->router().execute(Cmd::FileNew);
    auto* dv1 = dynamic_cast<CDV1_View*>(frame->GetActiveView());
    ASSERT_NE(dv1, nullptr);
    dv1->viewport()->repaint();
    ASSERT_NE(dv1->editWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dv1->editWindow(); }, 2000));
    ASSERT_EQ(theApp().LastNewDocumentKind, Dv1FormRules::DocumentKind);

    PaneSpy page(frame->statusPane(1));
    auto* tabs = frame->mdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::qWait(50);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_FALSE(page.shown.join(" | ").contains("D.V.1")) << page.shown.join(" | ").toStdString();
    EXPECT_EQ(theApp().LastNewDocumentKind, 0) << "the kind of the document shown";
    EXPECT_EQ(frame->statusText(1), "Einheitspapier - Seite 1 von 2");
}

}  // namespace
