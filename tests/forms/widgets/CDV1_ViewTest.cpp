/*
 * Tests the D.V.1 view, shown at zoom 10, with the fixture as its environment and status bar. Each
 * test drives the view through OnCommand, GotoField or mouse clicks, then checks the field store,
 * the document, the status panes and the profile values. The cases cover activation, the tab cycle
 * and help ids, check-box clicks, page commands and their limits, the amount calculation and its
 * error stop, zoom, screen and print rectangles, load errors, and accessible names.
 */
#include "forms/widgets/CDV1_View.h"
#include "forms/model/CDV1_Doc.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "platform/model/CommandTarget.h"
#include "platform/render/RecordingCanvas.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/forms/widgets/ShownViewFixture.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Profile section from which the view reads its zoom and to which it writes the box 11 (a) flag.
const QString kSection = QStringLiteral("DV1Form_Defaults");

// A shown view of a new D.V.1 at zoom 10, without the rest of the program: the test is its
// environment and its status bar.
class CDV1_ViewTest : public ShownViewFixture<CDV1_Doc, CDV1_View> {
protected:
    // The profile values are written before show(), so the view opens at zoom 10. The
    // fatal-failure check stops the test if showing failed, before view is used.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        environment.writeProfileInt(kSection, QStringLiteral("ZoomFactor"), 10);
        environment.writeProfileInt(QStringLiteral("Settings"), QStringLiteral("WinFormScaledFactorOv"), 100);
        show(QSize(900, 1200));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(view->zoom(), 10);
    }

    // What the clerk typed into the field the editor stands on.
    void type(const QString& text) { typeOver(view->editWindow(), text); }
    // The point is in viewport pixels, already corrected for scrolling.
    void clickAt(QPoint point) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point); }
    // Takes the check box's centre from Dv1CheckBoxRect at the view's zoom, using integer halving,
    // and scales it by 10 to himetric. The y is negated before mapping to device pixels, and the
    // scroll offset is subtracted so the click lands on the visible square.
    QPoint checkBoxPoint(int box) const
    {
        const Dv1CheckBoxSquare s = Dv1CheckBoxRect(box, view->zoom());
        const MetricMapper mapper = view->documentMapper();
        return QPoint(mapper.himetricToDeviceX((s.x1 + s.x2) / 2 * 10),
                      mapper.himetricToDeviceY(-(s.y1 + s.y2) / 2 * 10)) -
               view->scrollOffsetPixels();
    }
};

// Showing sets the view's help context. Activation reports document kind 99. Status pane 1 shows
// page and count, and pane 2 shows insert or overwrite mode, which EditInsertMode flips whatever
// the starting state.
TEST_F(CDV1_ViewTest, FocusReportsTheDeclarationsOwnKindAndThePage)
{
    EXPECT_EQ(environment.HelpContextId, CDV1_View::ViewHelpContext);
    environment.LastNewDocumentKind = 0;
    view->OnActivateView(true, view.get(), nullptr);
    // 99, not 2: 2 is the Einheitspapier 0777/0778 and would be given to the next file
    // without a variant.
    EXPECT_EQ(environment.LastNewDocumentKind, 99);
    EXPECT_EQ(status[1], "D.V.1 - Seite 1 von 2");
    const bool inserting = store().GetInsertMode() != 0;
    EXPECT_EQ(status[2], inserting ? "Einfügen" : "Überschreiben");
    view->OnCommand(Cmd::EditInsertMode);
    EXPECT_EQ(status[2], inserting ? "Überschreiben" : "Einfügen");
}

// The front page cycles through fields 0 to 11. Step n lands on field n+1 modulo 12 with
// frontHelp[n], so 300 belongs to field 0. PreviousField from field 0 wraps to 11. On page 2 it
// wraps to the last field, 52, in row 2.
TEST_F(CDV1_ViewTest, TabGoesRoundThePageAndSetsTheHelpOfEachField)
{
    const int frontHelp[] = {302, 301, 301, 303, 304, 305, 306, 307, 308, 309, 310, 300};
    for (int step = 0; step < 12; ++step) {
        view->OnCommand(Cmd::NextField);
        EXPECT_EQ(store().GetCurrentField(), (step + 1) % 12);
        EXPECT_EQ(environment.HelpContextId, frontHelp[step]);
    }
    view->OnCommand(Cmd::PreviousField);
    EXPECT_EQ(store().GetCurrentField(), 11);

    view->OnCommand(Cmd::NextPage);
    view->OnCommand(Cmd::PreviousField);
    EXPECT_EQ(store().GetCurrentField(), 52);
    EXPECT_EQ(store().GetCurrentRow(), 2);
    EXPECT_EQ(environment.HelpContextId, 312);

    // On an odd page field 52 has no place: the cycle leaves it out, and asking for it
    // directly gives field 0.
    view->OnCommand(Cmd::AddPage);
    ASSERT_EQ(view->CurrentPage, 3);
    view->OnCommand(Cmd::PreviousField);
    EXPECT_EQ(store().GetCurrentField(), 51);
    view->OnCommand(Cmd::NextField);
    EXPECT_EQ(store().GetCurrentField(), 0);
    view->GotoField(52, 3);
    EXPECT_EQ(store().GetCurrentField(), 0);
    view->GotoField(12, 1);
    EXPECT_EQ(store().GetCurrentField(), 0);
    EXPECT_EQ(store().GetCurrentRow(), 1);
}

// Each click flips one entry of QuestionAnswers and marks the document modified. The second byte
// string holds after the NEIN for 7 (a) and the JA for 9 (b).
TEST_F(CDV1_ViewTest, MouseClicksTickCheckBoxesAndEnterFields)
{
    clickAt(checkBoxPoint(2));  // 7 (b) JA
    clickAt(checkBoxPoint(5));  // 7 (c) NEIN
    clickAt(checkBoxPoint(0));  // 7 (a) JA
    EXPECT_EQ(document->QuestionAnswers, QByteArray::fromHex("0100010000010000000000000000"));
    EXPECT_TRUE(document->IsModified());
    clickAt(checkBoxPoint(1));  // 7 (a) NEIN clears 7 (b) and 7 (c)
    clickAt(checkBoxPoint(12));  // 9 (b) JA
    EXPECT_EQ(document->QuestionAnswers, QByteArray::fromHex("0001000000000000000000000100"));

    // The crosses are drawn from the answers.
    RecordingCanvas canvas;
    // Counts a line from the first to the second corner of check box 1 at zoom 10; exactly one
    // such line must be drawn.
    view->DrawPage(canvas, 1);
    int crosses = 0;
    const Dv1CheckBoxSquare s = Dv1CheckBoxRect(1, 10);
    for (const RecordedCall& line : canvas.callsOf(RecordedCall::DrawLine))
        if (line.from == MetricPoint{s.x1, s.y1} && line.to == MetricPoint{s.x2, s.y2})
            ++crosses;
    EXPECT_EQ(crosses, 1);

    clickAt(view->fieldViewportRect(7, 1).center());
    EXPECT_EQ(store().GetCurrentField(), 7);
    EXPECT_EQ(view->HitTest(view->fieldViewportRect(7, 1).center()).index, 7);

    // On a continuation page the calculated sums cannot be entered by the mouse.
    view->OnCommand(Cmd::NextPage);
    // Field 53 is a calculated sum: the click leaves the current field at 0, while field 30 on the
    // same page is entered.
    clickAt(view->fieldViewportRect(53, 2).center());
    EXPECT_EQ(store().GetCurrentField(), 0);
    clickAt(view->fieldViewportRect(30, 2).center());
    EXPECT_EQ(store().GetCurrentField(), 30);
    EXPECT_EQ(store().GetCurrentRow(), 2);
}

// On page 1 of 2 only forward and add are enabled, and InsertPreset never is. Changing page stores
// the editor's text first. AddPage marks the document modified, moves to the new page's row and
// field 0, and gives the page continuation-page alignments.
TEST_F(CDV1_ViewTest, PageCommandsStoreTheTypedTextAndFollowTheirLimits)
{
    EXPECT_FALSE(enabled(Cmd::PreviousPage));
    EXPECT_FALSE(enabled(Cmd::FirstPage));
    EXPECT_TRUE(enabled(Cmd::NextPage));
    EXPECT_TRUE(enabled(Cmd::AddPage));
    EXPECT_FALSE(enabled(Cmd::InsertPreset));

    type(QStringLiteral("Verkäufer"));
    view->OnCommand(Cmd::NextPage);
    EXPECT_EQ(store().GetFieldText(0, 1), "Verkäufer");
    EXPECT_EQ(status[1], "D.V.1 - Seite 2 von 2");
    EXPECT_FALSE(enabled(Cmd::NextPage));
    EXPECT_FALSE(enabled(Cmd::LastPage));

    store().SelectField(4, 2);
    type(QStringLiteral("500"));
    document->SetModifiedFlag(false);
    view->OnCommand(Cmd::AddPage);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(store().GetFieldText(4, 2), "500");
    EXPECT_EQ(view->CurrentPage, 3);
    EXPECT_EQ(store().GetCurrentRow(), 3);
    EXPECT_EQ(store().GetCurrentField(), 0);
    EXPECT_EQ(status[1], "D.V.1 - Seite 3 von 3");
    // The new page has the formats of a continuation page.
    EXPECT_EQ(store().GetAlignment(4, 3), CKqEditWindow::AlignRightBits);
    EXPECT_EQ(store().GetAlignment(0, 3), 0);

    view->OnCommand(Cmd::FirstPage);
    EXPECT_EQ(view->CurrentPage, 1);
    view->OnCommand(Cmd::LastPage);
    EXPECT_EQ(view->CurrentPage, 3);
    view->OnCommand(Cmd::PreviousPage);
    EXPECT_EQ(view->CurrentPage, 2);
    EXPECT_EQ(store().GetCurrentRow(), 2);

    // At 255 pages the command is disabled, and a 256th page is refused.
    while (document->CanAddPage())
        ASSERT_TRUE(document->AddPage());
    EXPECT_FALSE(enabled(Cmd::AddPage));
    view->OnCommand(Cmd::AddPage);
    EXPECT_EQ(document->GetPageCount(), 255);
    EXPECT_EQ(view->CurrentPage, 2);
}

// "1234,5" is normalised to "1.234,50" in the editor and the store, copied to fields 53 and 56,
// and field 54 gets "0,00". While the 11 (a) flag is 1, the calculation leaves field 53 empty.
// Starting from a stored 5, OnToggleFlag11a writes 1.
TEST_F(CDV1_ViewTest, CalculationTakesTheTypedAmountAndShowsItNormalised)
{
    view->OnCommand(Cmd::NextPage);
    view->GotoField(4, 2);
    type(QStringLiteral("1234,5"));
    view->OnCommand(Cmd::Dv1PageCalculation);
    EXPECT_EQ(view->editWindow()->text(), "1.234,50");
    EXPECT_EQ(store().GetFieldText(4, 2), "1.234,50");
    EXPECT_EQ(store().GetFieldText(53, 2), "1.234,50");
    EXPECT_EQ(store().GetFieldText(56, 2), "1.234,50");
    EXPECT_EQ(store().GetFieldText(54, 2), "0,00");
    EXPECT_TRUE(document->IsModified());

    // The toggle switches the line that counts for box 11 (a), there and back.
    view->OnCommand(Cmd::Dv1Box11aToggle);
    EXPECT_EQ(environment.profileInt(kSection, QStringLiteral("Flag_DV1_11a"), 0), 1);
    view->OnCommand(Cmd::Dv1PageCalculation);
    EXPECT_EQ(store().GetFieldText(53, 2), "");
    view->OnCommand(Cmd::Dv1Box11aToggle);
    EXPECT_EQ(environment.profileInt(kSection, QStringLiteral("Flag_DV1_11a"), 0), 0);
    environment.writeProfileInt(kSection, QStringLiteral("Flag_DV1_11a"), 5);
    view->OnToggleFlag11a();
    EXPECT_EQ(environment.profileInt(kSection, QStringLiteral("Flag_DV1_11a"), 0), 1);
}

// The clerk is told and taken to the amount the calculation cannot read; nothing is
// calculated, nothing typed is lost, and once it is written anew F3 calculates.
TEST_F(CDV1_ViewTest, AnAmountNotUnderstoodStopsTheCalculationAtItsBox)
{
    // The message boxes are recorded, not shown. "12.5" on page 2 is read as 12.50, but "1,500.00"
    // on page 3 is not. The calculation stops there with one message, moves to that field on page
    // 3, keeps the typed text, writes no sum and leaves the modified flag false. Once "1.500,00"
    // is typed, it runs without a new message.
    MessageBoxScript messages;
    view->OnCommand(Cmd::AddPage);
    view->GotoField(6, 3);
    type(QStringLiteral("1,500.00"));
    view->OnCommand(Cmd::FirstPage);
    view->OnCommand(Cmd::NextPage);
    view->GotoField(4, 2);
    type(QStringLiteral("12.5"));
    document->SetModifiedFlag(false);

    view->OnCommand(Cmd::Dv1PageCalculation);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("„1,500.00“ auf Seite 3")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(view->CurrentPage, 3);
    EXPECT_EQ(store().GetCurrentRow(), 3);
    EXPECT_EQ(store().GetCurrentField(), 6);
    EXPECT_EQ(view->editWindow()->text(), "1,500.00");
    EXPECT_EQ(store().GetFieldText(4, 2), "12.5");
    EXPECT_EQ(store().GetFieldText(56, 2), "");
    EXPECT_FALSE(document->IsModified());

    type(QStringLiteral("1.500,00"));
    view->OnCommand(Cmd::Dv1PageCalculation);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(store().GetFieldText(4, 2), "12,50");
    EXPECT_EQ(store().GetFieldText(56, 2), "12,50");
    EXPECT_EQ(store().GetFieldText(53, 3), "1.500,00");
}

// The message quotes the amount as typed, also one that holds what looks like a place
// holder of the message.
TEST_F(CDV1_ViewTest, TheAmountNotUnderstoodIsQuotedAsTyped)
{
    // "%1" in the typed amount appears literally in the message, not replaced.
    MessageBoxScript messages;
    view->OnCommand(Cmd::AddPage);
    view->GotoField(6, 3);
    type(QStringLiteral("5%1"));
    view->OnCommand(Cmd::Dv1PageCalculation);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("„5%1“ auf Seite 3")))
        << messages.shown[0].text.toStdString();
}

// ZoomIn steps 10 to 11. The repaint lays the editor out again, keeping the field and its text and
// widening the editor.
TEST_F(CDV1_ViewTest, AZoomStepKeepsTheTypedTextAndTheField)
{
    view->GotoField(5, 1);
    type(QStringLiteral("Vertrag 17"));
    const QRect before = view->editWindow()->geometry();
    view->OnCommand(Cmd::ZoomIn);
    view->viewport()->repaint();
    EXPECT_EQ(view->zoom(), 11);
    EXPECT_EQ(store().GetFieldText(5, 1), "Vertrag 17");
    EXPECT_EQ(store().GetCurrentField(), 5);
    EXPECT_EQ(view->editWindow()->text(), "Vertrag 17");
    EXPECT_GT(view->editWindow()->geometry().width(), before.width());
}

// An index above 60 falls back to field 0. Index 1000 means check box 1, and page 0 counts as page
// 1. Field 52 has no rectangle on odd page 3, so it gives an empty rect.
TEST_F(CDV1_ViewTest, ScreenRectanglesOfThePage)
{
    PaperRect rect;
    view->GetScreenRect(61, rect, 2);
    EXPECT_EQ(rect, Dv1ScreenRect(0, 2, 10)) << "an index above 60 takes field 0";
    view->GetScreenRect(60, rect, 2);
    EXPECT_EQ(rect, (PaperRect{1250, 2360, 1480, 2420}));
    view->GetScreenRect(1000, rect, 0);
    EXPECT_EQ(rect, (PaperRect{1620, -1185, 1670, -1235})) << "check box 1, page 0 counting as 1";
    view->GetScreenRect(52, rect, 3);
    EXPECT_EQ(rect, PaperRect{});
    MetricRect print;
    view->GetPrintRect(0, print, 1, FormPrintSettings{});
    EXPECT_EQ(print, (MetricRect{160, -80, 1120, -290}));
}

TEST_F(CDV1_ViewTest, LoadProblemsAreShownOnceAtTheFirstUpdate)
{
    // The shown view is destroyed first, so only the fresh view's initial update can show the
    // error; it shows it exactly once. The document is detached before fresh goes out of scope.
    view.reset();
    document->DocumentErrorId = CDV1_Doc::ErrorNewerVersion;
    MessageBoxScript boxes;
    CDV1_View fresh(environment);
    fresh.setDocument(document.get());
    fresh.OnInitialUpdate();
    const QStringList shown = boxes.texts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Dies ist ein Dokument einer neueren Version"));
    fresh.setDocument(nullptr);
}

}  // namespace

TEST_F(CDV1_ViewTest, TheEditorIsNamedAfterItsBoxForScreenReaders)
{
    // The editor's accessible name is the box's number and label, or the label alone for field 28
    // on a continuation page.
    view->GotoField(0, 1);
    EXPECT_EQ(view->editWindow()->accessibleName(), "1 Verkäufer");
    view->OnCommand(Cmd::NextField);
    EXPECT_EQ(view->editWindow()->accessibleName(), "2 (a) Käufer");
    view->OnCommand(Cmd::NextPage);
    view->GotoField(28, 2);
    EXPECT_EQ(view->editWindow()->accessibleName(), "Ware(Pos)");
}
