// The Einheitspapier view as the program makes it: from File New and File Open, with the
// application object as its environment (help context, last kind of document, the live
// field definitions, the settings).
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "platform/model/Profile.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaFormsEnvironment.h"
#include "shell/widgets/CDlgNew.h"
#include "shell/widgets/CMainFrame.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/shell/widgets/ProgramWindows.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects the regions the drawing area of a view repaints.
class PaintSpy : public QObject {
public:
    // The filter is installed here, so only paints after the spy exists are collected; tests that
    // measure a later step clear painted themselves rather than making a new spy.
    explicit PaintSpy(QWidget* target) : m_target(target) { target->installEventFilter(this); }
    // m_target is a QPointer, so it reads null if the widget was destroyed first, and the filter
    // is then not removed from a dead object.
    ~PaintSpy() override
    {
        if (m_target)
            m_target->removeEventFilter(this);
    }

    // Union of the regions of every paint event since construction or the last reset; tests
    // compare it with box rectangles grown by one pixel.
    QRegion painted;
    // Number of paint events seen, which lets a test accept the case where nothing was repainted
    // and painted is empty.
    int paints = 0;

protected:
    // Always returns false, so the paint still reaches the widget; the spy only watches and never
    // swallows an event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::Paint) {
            // QRegion addition unites, so two repaints of the same box add no area beyond the box.
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }

private:
    QPointer<QWidget> m_target;
};

// The program's widget layer as main() builds it (without the splash), with File New and
// File Open from the program's dialogs, the message boxes recorded and the modal dialogs
// answered by the test.
class EinheitspapierViewTest : public ::testing::Test, protected ProgramWindows {
protected:
    void SetUp() override
    {
        startProgram();
        // startProgram can fail with a fatal assertion; returning here keeps the exposure check
        // and the temporary folder from running without a frame.
        if (HasFatalFailure())
            return;
        // The frame must be shown and active before commands and key clicks go to it, or the
        // router and the focus would act on no window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QApplication::setActiveWindow(frame);
        // Each test writes and saves its files in a fresh temporary folder, kept in dir for the
        // helpers below.
        dir = TestEnvironment::makeTempDir();
    }

    void TearDown() override { stopProgram(); }

    // File New, the new-document dialog answered with the button of a variant.
    CEinheitspapierView* fileNew(int variant)
    {
        // The handlers added here answer the next modal dialogs in turn; File New is expected to
        // show exactly one, the new-document dialog.
        ModalRunner::Answering answering;
        answering.add([variant](QDialog& dialog) {
            // The variant indexes CDlgNew::ButtonIds, e.g. variant 2 clicks the button with
            // ButtonIds[2].
            static_cast<CDlgNew&>(dialog).button(CDlgNew::ButtonIds[std::size_t(variant)])->click();
        });
        app->router().execute(Cmd::FileNew);
        // Zero pending answers means the dialog really appeared and took the click; a File New
        // that showed no dialog leaves one pending.
        EXPECT_EQ(answering.pending(), 0);
        return shownView();
    }

    // The view of the active document once it has painted (the editor is made then).
    CEinheitspapierView* shownView()
    {
        // The cast yields null when no view is active or the active view is of another kind, such
        // as the DV1 view.
        auto* view = dynamic_cast<CEinheitspapierView*>(frame->GetActiveView());
        if (!view)
            return nullptr;
        // Pending show and layout events run first, then a synchronous repaint makes the editor,
        // and the last processEvents handles whatever the paint posted.
        QApplication::processEvents();
        view->viewport()->repaint();
        QApplication::processEvents();
        return view;
    }

    // The field store of the view's document holds the current field and row and the texts of the
    // boxes.
    static CKqEditWindow& store(CEinheitspapierView* view) { return view->GetDocument()->FieldStore(); }

    // Where a box of the page shown lies in the view's drawing area.
    static QRect boxRect(CEinheitspapierView* view, int field)
    {
        PaperRect r;
        // The page argument is 1 while page 1 is shown and 2 for any other page.
        view->GetScreenRect(field, r, view->CurrentPage == 1 ? 1 : 2);
        const MetricMapper mapper = view->documentMapper();
        // The paper coordinates are multiplied by 10 to give the himetric values the mapper
        // converts to device pixels.
        const QPoint topLeft(mapper.himetricToDeviceX(r.x1 * 10), mapper.himetricToDeviceY(r.y1 * 10));
        const QPoint bottomRight(mapper.himetricToDeviceX(r.x2 * 10), mapper.himetricToDeviceY(r.y2 * 10));
        // Width and height come from the two mapped corners; the scroll offset is subtracted so
        // the rectangle is in viewport coordinates, the same ones mouse clicks and the editor's
        // geometry use.
        return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()))
            .translated(-view->scrollOffsetPixels());
    }

    static void click(CEinheitspapierView* view, int field)
    {
        // The centre of the box is clicked, away from edges that neighbouring boxes may share.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, boxRect(view, field).center());
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir + QLatin1Char('/') + name);
        // ASSERT in a void helper returns only from this helper; the calling test goes on and
        // fails later when the file cannot be opened.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString dir;
};

TEST_F(EinheitspapierViewTest, FileNewShowsTheChosenVariant)
{
    // Variant 2 first, then 0, so the second File New runs with the state the first one left and
    // the last kind must follow each choice.
    for (int variant : {2, 0}) {
        CEinheitspapierView* view = fileNew(variant);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->editWindow(), nullptr) << "the editor is made at the first paint";
        EXPECT_EQ(view->GetDocument()->FormType, variant);
        EXPECT_EQ(theApp().LastNewDocumentKind, variant);
        EXPECT_EQ(view->blankForm().inputs().FormType, variant) << "the sheet drawn is the variant's";
        EXPECT_EQ(view->CurrentPage, 1);
        EXPECT_EQ(frame->statusText(1), "Einheitspapier - Seite 1 von 2");
        EXPECT_EQ(frame->statusText(2), StringTable::load(101));
        // The boxes the variant does not use are marked in the live field definitions.
        EXPECT_EQ(theApp().FieldDef_EH1.entry(EhField::Box2, 2), FieldDef::FieldStruckOut);
    }
    // A message box during either File New fails the test, and its texts are printed.
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().join(" | ").toStdString();
}

TEST_F(EinheitspapierViewTest, AClickPutsTheEditorOnTheBoxAndTypingGoesIntoIt)
{
    CEinheitspapierView* view = fileNew(0);
    ASSERT_NE(view, nullptr);
    CKWBEditWindow_EHP* editor = view->editWindow();

    // The click selects the box, row 1, moves the editor onto it and sets the help context to 402.
    click(view, EhField::Box2);
    EXPECT_EQ(store(view).GetCurrentField(), EhField::Box2);
    EXPECT_EQ(store(view).GetCurrentRow(), 1);
    EXPECT_EQ(editor->geometry(), boxRect(view, EhField::Box2)) << "the editor covers the box";
    EXPECT_EQ(theApp().HelpContextId, 402);

    QTest::keyClicks(editor, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(editor->text(), "Muster GmbH");
    // Typing alone marks the document modified, before the text is stored.
    EXPECT_TRUE(view->GetDocument()->IsModified());

    // Clicking another box commits the text of the box left to the store.
    click(view, EhField::Box1B);
    EXPECT_EQ(store(view).GetCurrentField(), EhField::Box1B);
    EXPECT_EQ(store(view).GetFieldText(EhField::Box2, 1), "Muster GmbH") << "leaving the box stores its text";
}

TEST_F(EinheitspapierViewTest, AClickOutsideEveryEditableBoxChangesNothing)
{
    CEinheitspapierView* view = fileNew(2);
    ASSERT_NE(view, nullptr);
    click(view, EhField::Box1B);
    ASSERT_EQ(store(view).GetCurrentField(), EhField::Box1B);

    // Variant 2 has box 2 struck out, so the click finds no box and the current field stays box 1
    // B.
    click(view, EhField::Box2);  // struck out in 0777/0778
    EXPECT_EQ(store(view).GetCurrentField(), EhField::Box1B);
    // HitTest answers -1 where no editable box lies.
    EXPECT_EQ(view->HitTest(boxRect(view, EhField::Box2).center()), -1);
    QTest::mouseMove(view->viewport(), boxRect(view, EhField::Box2).center());
    // Over a struck-out box the cursor kind falls back to 0.
    EXPECT_EQ(view->CursorKind, 0);
    QTest::mouseMove(view->viewport(), boxRect(view, EhField::Box1A).center());  // not under the editor
    EXPECT_EQ(view->CursorKind, CEinheitspapierView::CursorOverField);
}

TEST_F(EinheitspapierViewTest, TabAndShiftTabStepOverTheBoxesTheVariantStrikesOut)
{
    // From box 1 B the stamp box A (3-8) and box 1 C are struck out in every variant; the
    // simplified declaration also strikes out box 2 (9, 10).
    struct Case {
        int variant;
        int afterTab;
    };
    // Variant 0 goes from box 1 B to box 2 (Nr.) on Tab; variant 2 skips box 2 as well and lands
    // on box 3 A.
    for (const Case c : {Case{0, EhField::Box2Number}, Case{2, EhField::Box3A}}) {
        CEinheitspapierView* view = fileNew(c.variant);
        ASSERT_NE(view, nullptr);
        CKWBEditWindow_EHP* editor = view->editWindow();
        click(view, EhField::Box1B);
        QTest::keyClicks(editor, QStringLiteral("IM"));

        // Tab stores the typed text before moving, which the next check reads from the store.
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(store(view).GetCurrentField(), c.afterTab) << "variant " << c.variant;
        EXPECT_EQ(store(view).GetFieldText(EhField::Box1B, 1), "IM");
        EXPECT_EQ(editor->geometry(), boxRect(view, c.afterTab));

        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(store(view).GetCurrentField(), EhField::Box1B) << "variant " << c.variant;
        // After Shift+Tab the editor shows the stored text of box 1 B again.
        EXPECT_EQ(editor->text(), "IM");
    }
}

TEST_F(EinheitspapierViewTest, TypingRepaintsNothingButTheBoxItLeaves)
{
    CEinheitspapierView* view = fileNew(0);
    ASSERT_NE(view, nullptr);
    click(view, EhField::Box2);
    // The click's own repaints are handled before the spy starts, so only the key press is
    // measured.
    QApplication::processEvents();

    PaintSpy spy(view->viewport());
    QTest::keyClick(view->editWindow(), Qt::Key_A);
    QApplication::processEvents();
    const QRect box = boxRect(view, EhField::Box2);
    // A repaint within the box grown by one pixel on each side passes, and so does no repaint at
    // all.
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(spy.painted.boundingRect()) || spy.paints == 0)
        << "typing repainted " << spy.painted.boundingRect().width() << "x" << spy.painted.boundingRect().height();

    // Cleared so only the repaints of the commit are measured.
    spy.painted = QRegion();
    click(view, EhField::Box1B);
    QApplication::processEvents();
    // The commit may repaint the box left and the box entered; any area outside both fails.
    const QRegion boxes =
        QRegion(box.adjusted(-1, -1, 1, 1)) + QRegion(boxRect(view, EhField::Box1B).adjusted(-1, -1, 1, 1));
    EXPECT_TRUE((spy.painted - boxes).isEmpty()) << "the commit repainted more than the boxes";
    // The box left must be repainted to show the committed text.
    EXPECT_TRUE(spy.painted.intersects(box)) << "the box left shows its new text";
}

TEST_F(EinheitspapierViewTest, ZoomKeepsTheEditorOnItsBoxWithTheTypedText)
{
    CEinheitspapierView* view = fileNew(0);
    ASSERT_NE(view, nullptr);
    CKWBEditWindow_EHP* editor = view->editWindow();
    click(view, EhField::Box2);
    QTest::keyClicks(editor, QStringLiteral("Zoll"));
    // Zoom before the commands, for the expected value computed at the end.
    const int zoom = view->zoom();

    // In, out, out, with the position and the stored text checked after each step.
    for (int command : {Cmd::ZoomIn, Cmd::ZoomOut, Cmd::ZoomOut}) {
        app->router().execute(command);
        QApplication::processEvents();
        EXPECT_TRUE(view->isLayoutValid());
        EXPECT_EQ(store(view).GetCurrentField(), EhField::Box2) << "zoom " << view->zoom();
        EXPECT_EQ(editor->text(), "Zoll");
        EXPECT_EQ(store(view).GetFieldText(EhField::Box2, 1), "Zoll") << "the typed text is stored first";
        EXPECT_EQ(editor->geometry(), boxRect(view, EhField::Box2)) << "zoom " << view->zoom();
    }
    // Mirrors the clamping of the zoom steps: from ZoomMax, in stays at ZoomMax and two outs give
    // ZoomMax - 2; from ZoomMin, in gives ZoomMin + 1, out ZoomMin, and the second out stays at
    // ZoomMin.
    auto step = [](int z, int by) {
        return by > 0 ? (z < CKQScrollViewBase::ZoomMax ? z + 1 : z) : (z > CKQScrollViewBase::ZoomMin ? z - 1 : z);
    };
    EXPECT_EQ(view->zoom(), step(step(step(zoom, +1), -1), -1));
}

TEST_F(EinheitspapierViewTest, SavedAndReopenedDocumentShowsTheSameTexts)
{
    CEinheitspapierView* view = fileNew(1);
    ASSERT_NE(view, nullptr);
    click(view, EhField::Box2);
    QTest::keyClicks(view->editWindow(), QStringLiteral("Empf"));
    // The umlaut goes as one key event carrying its text, so the saved file must keep a non-ASCII
    // character.
    QTest::sendKeyEvent(QTest::Click, view->editWindow(), Qt::Key_Adiaeresis, QStringLiteral("ä"), Qt::NoModifier);
    QTest::keyClicks(view->editWindow(), QStringLiteral("nger"));
    click(view, EhField::Box1A);
    QTest::keyClicks(view->editWindow(), QStringLiteral("IM"));  // still being typed at the save

    const QString path = dir + QStringLiteral("/gespeichert.aef");
    // The save asks for a name with open false; the handler gives the test path and returns true
    // to accept it.
    app->docManager().setPromptFileName([&](QString& name, int, unsigned, bool open, DocTemplate*) {
        EXPECT_FALSE(open);
        name = path;
        return true;
    });
    app->router().execute(Cmd::FileSave);
    ASSERT_TRUE(QFile::exists(path));
    // A successful save clears the modified mark.
    EXPECT_FALSE(view->GetDocument()->IsModified());
    // Closing every document makes the reopened view the only one, found as the active view.
    app->docManager().CloseAllDocuments();
    QApplication::processEvents();

    theApp().LastNewDocumentKind = 3;  // a stored variant wins
    ASSERT_NE(app->docManager().OpenDocumentFile(path), nullptr);
    CEinheitspapierView* reopened = shownView();
    ASSERT_NE(reopened, nullptr);
    // Variant 1 comes from the file, not from the last kind 3.
    EXPECT_EQ(reopened->GetDocument()->FormType, 1);
    EXPECT_EQ(store(reopened).GetFieldText(EhField::Box2, 1), "Empfänger");
    // The text still in the editor at the save was stored and written too.
    EXPECT_EQ(store(reopened).GetFieldText(EhField::Box1A, 1), "IM");
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().join(" | ").toStdString();
}

TEST_F(EinheitspapierViewTest, FilesThatAreNoEinheitspapierAreReported)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int stringId;
    };
    // Each file is written as given; the first two cases expect message string 18 and the third
    // string 19.
    const Case cases[] = {
        {"fremd.aef", QByteArray("Dies ist ein Brief und kein Formular."), 18},
        {"dv1.aef", QByteArray("KWB-DV1Form@3.00 und weiter"), 18},
        {"alt.aef", QByteArray("KWB-AEForm@1.00 und weiter"), 19},
    };
    for (const Case& c : cases) {
        writeFile(QString::fromLatin1(c.name), c.bytes);
        // Cleared for each file, so each case expects only its own message.
        messages->shown.clear();
        // The open still gives a document even though the file is reported.
        ASSERT_NE(app->docManager().OpenDocumentFile(dir + QLatin1Char('/') + QLatin1String(c.name)), nullptr);
        CEinheitspapierView* view = shownView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(messages->texts(), QStringList{StringTable::load(c.stringId)}) << c.name;
        EXPECT_EQ(view->GetDocument()->FormType, 0) << "an empty form of the variant chosen last";
        app->docManager().CloseAllDocuments();
        QApplication::processEvents();
    }
}

TEST_F(EinheitspapierViewTest, AnExportFileIsAnnouncedAndGetsAVariant)
{
    // A document without a variant is written with the export form code.
    const QString path = dir + QStringLiteral("/export.aef");
    {
        // A document without a view or a chosen variant; the scope ends it before the file is
        // opened below.
        CEinheitspapierDoc exported{theFormsEnvironment()};
        exported.FieldStore().SetFieldText(EhField::Box2, QStringLiteral("Ausfuhr"), 1);
        ASSERT_TRUE(exported.OnSaveDocument(path));
    }
    struct Case {
        int lastKind;
        int answeredVariant;  // -1: no dialog expected
        int variant;
    };
    // With last kind 2 no dialog is shown and the file gets variant 2; with last kind DV1 a dialog
    // asks and answering 3 gives variant 3.
    for (const Case c : {Case{2, -1, 2}, Case{CTarvolaZadadeApp::KindDV1, 3, 3}}) {
        theApp().LastNewDocumentKind = c.lastKind;
        messages->shown.clear();
        ModalRunner::Answering answering;
        // A handler is added only where a dialog is expected; unanswered staying 0 shows no other
        // dialog came.
        if (c.answeredVariant >= 0)
            answering.add([&c](QDialog& dialog) {
                auto& ask = static_cast<KwbDialog&>(dialog);
                // The radio group with id 1017 is set to the answered variant before OK is
                // pressed.
                ask.checkRadio(1017, c.answeredVariant);
                ask.control<QAbstractButton>(KwbDialog::IdOk)->click();
            });
        ASSERT_NE(app->docManager().OpenDocumentFile(path), nullptr);
        CEinheitspapierView* view = shownView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(messages->texts(), QStringList{"Dies ist eine Export-Einheitspapier-Datei!"});
        EXPECT_EQ(view->GetDocument()->FormType, c.variant);
        EXPECT_EQ(answering.pending(), 0);
        EXPECT_EQ(answering.unanswered(), 0);
        EXPECT_EQ(store(view).GetFieldText(EhField::Box2, 1), "Ausfuhr");
        app->docManager().CloseAllDocuments();
        QApplication::processEvents();
    }
}

TEST_F(EinheitspapierViewTest, CompanyPresetsFillBox8OfANewDocumentWithoutMarkingIt)
{
    // The presets go into the EHForm_Defaults section before File New reads them.
    Profile& profile = Profile::instance();
    const QString section = QStringLiteral("EHForm_Defaults");
    profile.WriteProfileInt(section, QStringLiteral("Feld2"), 4);
    profile.WriteProfileString(section, QStringLiteral("Firma1"), QStringLiteral("Spedition Nord"));
    // The trailing blanks here must not reach the box.
    profile.WriteProfileString(section, QStringLiteral("Firma2"), QStringLiteral("Hafenstraße 1  "));
    profile.WriteProfileString(section, QStringLiteral("ZollNummer1"), QStringLiteral("DE123"));

    CEinheitspapierView* view = fileNew(0);
    ASSERT_NE(view, nullptr);
    // The lines are joined with CR LF, with trailing blanks gone.
    const QString address = QStringLiteral("Spedition Nord\r\nHafenstraße 1");
    EXPECT_EQ(store(view).GetFieldText(EhField::Box8, 1), address) << "trailing blanks and empty lines go";
    EXPECT_EQ(store(view).GetFieldText(EhField::Box8Number, 1), "DE123");
    // The sheet boxes on row 2 get the same address and number.
    EXPECT_EQ(store(view).GetFieldText(EhField::SheetBox2, 2), address);
    EXPECT_EQ(store(view).GetFieldText(EhField::SheetBox2Number, 2), "DE123");
    EXPECT_EQ(store(view).GetFontIndex(EhField::SheetBox2, 2), 1);
    // Filling in the presets does not count as an edit.
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

TEST_F(EinheitspapierViewTest, ABoxWhoseEntriesAllForbidEditingEndsTheSearch)
{
    CEinheitspapierView* view = fileNew(0);
    ASSERT_NE(view, nullptr);
    // Box 1 A is made current before every first-sheet field gets entry 0 struck out.
    click(view, EhField::Box1A);
    for (int field = 0; field < EhField::FirstSheetFieldCount; ++field)
        theApp().FieldDef_EH1.setEntry(field, 0, FieldDef::FieldStruckOut);
    app->router().execute(Cmd::NextField);  // must come back
    app->router().execute(Cmd::PreviousField);
    // Both commands end, and the current field is still a valid index.
    EXPECT_GE(store(view).GetCurrentField(), 0);
}

}  // namespace

// F1 is the program's key in both form views, while a box is being typed in too: the help
// window opens at the page of the box the cursor is on; with no document, at the contents.
TEST_F(EinheitspapierViewTest, F1OpensTheHelpWindowAtThePageOfTheBoxInBothFormsAndTheContentsWithout)
{
    // The help path is switched to the program's help folder and restored at the end.
    const QString savedHelpPath = theApp().RegistryHelper.HelpPath;
    theApp().RegistryHelper.HelpPath = QStringLiteral(KWB_PROGRAM_HELP_DIR);
    // File name of the page the help window shows, or empty while no help window is visible.
    const auto pageOnView = [] {
        HelpViewer* help = HelpViewer::window();
        return help && help->isVisible() ? QFileInfo(help->currentPage()).fileName() : QString();
    };

    CEinheitspapierView* einheitspapier = fileNew(0);
    ASSERT_NE(einheitspapier, nullptr);
    click(einheitspapier, EhField::Box2);
    QTest::keyClicks(einheitspapier->editWindow(), QStringLiteral("Muster"));
    // F1 goes to the editor while it has the focus and text typed in.
    QTest::keyClick(einheitspapier->editWindow(), Qt::Key_F1);
    EXPECT_EQ(pageOnView(), "402.html");
    EXPECT_EQ(HelpViewer::window()->windowTitle(), "Einheitspapier – Feld 2 (Nr.), Feld 2");
    EXPECT_EQ(einheitspapier->editWindow()->text(), "Muster") << "F1 types nothing into the box";
    HelpViewer* window = HelpViewer::window();

    // The frame is made active again so File New runs from the main window and its dialog is
    // answered.
    QApplication::setActiveWindow(frame);
    ModalRunner::Answering answering;
    // ButtonIds[4] picks the variant that opens a DV1 view, which the cast below checks.
    answering.add([](QDialog& dialog) { static_cast<CDlgNew&>(dialog).button(CDlgNew::ButtonIds[4])->click(); });
    app->router().execute(Cmd::FileNew);
    auto* dv1 = dynamic_cast<CDV1_View*>(frame->GetActiveView());
    ASSERT_NE(dv1, nullptr);
    QApplication::processEvents();
    // The repaint makes the DV1 editor, as for the Einheitspapier view.
    dv1->viewport()->repaint();
    ASSERT_NE(dv1->editWindow(), nullptr);
    // Row 1 of field 1, the box whose help page is 302.
    dv1->GotoField(1, 1);
    QTest::keyClick(dv1->editWindow(), Qt::Key_F1);
    EXPECT_EQ(pageOnView(), "302.html") << "2 (a) Käufer";
    // The same window object is reused for the new topic.
    EXPECT_EQ(HelpViewer::window(), window) << "one help window serves every topic";

    app->docManager().CloseAllDocuments();
    QApplication::processEvents();
    // Closed so the next check sees only a window that F1 opens again.
    window->close();
    QApplication::setActiveWindow(frame);
    // With no document left, F1 on the frame opens the contents page.
    QTest::keyClick(frame, Qt::Key_F1);
    EXPECT_EQ(pageOnView(), "100.html");
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().join(" | ").toStdString();
    window->close();
    theApp().RegistryHelper.HelpPath = savedHelpPath;
}
