/*
 * Exercises the print dialogs: the page-and-copies dialog, the margin-offset sheet, the print-area
 * correction and the printer font sizes. Each dialog is run modally while a ModalRunner::Answering
 * queue hands the open dialog to the test's callbacks, one callback per DoModal in the order they
 * were added. The callbacks fill in controls, press buttons or keys, and then accept or reject.
 * Afterwards the test reads what the dialog returned, what it wrote to the environment's profile,
 * how many message boxes it showed and which help context is current. The last test swaps the fake
 * environment for a profile-backed one. It holds the settings lock from outside and counts one
 * lock wait and one failed write per OK.
 */
#include "forms/widgets/CDlgDrucken.h"
#include "forms/widgets/CDlgPrinterFontSize.h"
#include "forms/widgets/Common_CDlgPrintSizeCorr.h"
#include "forms/widgets/Common_DlgMargin02.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/model/FileLock.h"
#include "platform/model/Profile.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/model/ProfileFormsEnvironment.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

class PrintDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // 401 is a marker value. Tests compare against it to see that a dialog sets its own help
        // context while open and puts this one back when it closes.
        DialogHost::current().helpContextId() = 401;
    }

    // A setting of the environment the dialogs are handed.
    int setting(const char* section, const char* entry, int defaultValue = -1) const
    {
        // The default of -1 lets the print-area tests tell "nothing stored" from any stored
        // factor.
        return environment.profileInt(QString::fromLatin1(section), QString::fromLatin1(entry), defaultValue);
    }
    void store(const char* section, const char* entry, int value)
    {
        environment.writeProfileInt(QString::fromLatin1(section), QString::fromLatin1(entry), value);
    }

    // Collects the message boxes the dialogs show. Tests check their number through shown and
    // their texts through texts().
    MessageBoxScript boxes;
    FakeFormsEnvironment environment;
};

TEST_F(PrintDialogsTest, PrintDialogOffersThePagesOfEachForm)
{
    // With form kind 1, pages 1 and 2 carry "D.V.1" and every later page carries "D.V.1 BIS". With
    // kind 0 there is no suffix at all.
    EXPECT_EQ(CDlgDrucken::pageItems(1, 5),
              QStringList({"Seite 1 drucken - D.V.1", "Seite 2 drucken - D.V.1", "Seite 3 drucken - D.V.1 BIS",
                           "Seite 4 drucken - D.V.1 BIS", "Seite 5 drucken - D.V.1 BIS"}));
    // A page count of 1 still yields two entries.
    EXPECT_EQ(CDlgDrucken::pageItems(1, 1), QStringList({"Seite 1 drucken - D.V.1", "Seite 2 drucken - D.V.1"}));
    EXPECT_EQ(CDlgDrucken::pageItems(0, 2), QStringList({"Seite 1 drucken", "Seite 2 drucken"}));
}

// The first OK, with 10 copies, is refused: one message box, the dialog stays open and keeps help
// context 124. The second OK, with 2 copies, closes the dialog with these values.
TEST_F(PrintDialogsTest, PrintDialogReturnsPageAndCopiesAfterOkAndKeepsItsHelpWhileACheckFails)
{
    CDlgDrucken dialog;
    dialog.PageCount = 5;
    dialog.FormKind = 1;
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& print = static_cast<CDlgDrucken&>(d);
        EXPECT_EQ(print.windowTitle(), "D.V.1 Formular bedrucken");
        EXPECT_EQ(DialogHost::current().helpContextId(), 124);
        EXPECT_EQ(print.toolTipText(CDlgDrucken::CopiesId), "Anzahl der Kopien, die gedruckt werden sollen");
        // Index 3 of the page list comes back as SelectedPage 4, so the returned page is
        // one-based.
        print.control<QComboBox>(CDlgDrucken::PageListId)->setCurrentIndex(3);
        print.SetDlgItemText(CDlgDrucken::CopiesId, QStringLiteral("10"));
        print.accept();  // 10 copies: refused, the dialog stays with its help page
        EXPECT_TRUE(print.isVisible());
        EXPECT_EQ(DialogHost::current().helpContextId(), 124);
        print.SetDlgItemText(CDlgDrucken::CopiesId, QStringLiteral("2"));
        // The reuse-printer check box comes back as ReusePrinter 1.
        print.CheckDlgButton(CDlgDrucken::ReusePrinterId, 1);
        print.accept();
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    // The one box is the refusal of the first OK; the accepted OK shows none.
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(dialog.SelectedPage, 4);
    EXPECT_EQ(dialog.Copies, 2);
    EXPECT_EQ(dialog.ReusePrinter, 1);
    // After the dialog closes, the fixture's help context is current again.
    EXPECT_EQ(DialogHost::current().helpContextId(), 401);
}

// A drop-down list as GTK's platform theme makes it: Return opens its popup.
class ReturnOpensPopupCombo : public QComboBox {
public:
    bool opened = false;

protected:
    // Swallows Return and Enter and records that it saw them. opened can only stay false if the
    // dialog takes the key before it reaches the list.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            opened = true;
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
};

// Runs once with Return and once with keypad Enter, which is sent with KeypadModifier. The first
// answer serves the print dialog and the second the printer setup dialog.
TEST_F(PrintDialogsTest, ReturnOnTheListOfEitherPrintDialogPressesItsDefaultButton)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        CDlgDrucken print;
        print.PageCount = 3;
        // ReplaceControl puts the test's list in place of the dialog's own and returns it, so the
        // cast is to the object the test created.
        auto* pages = static_cast<ReturnOpensPopupCombo*>(
            print.ReplaceControl(CDlgDrucken::PageListId, new ReturnOpensPopupCombo));
        PrintSetupDialog setup;
        auto* printers = static_cast<ReturnOpensPopupCombo*>(
            setup.ReplaceControl(PrintSetupDialog::PrinterListId, new ReturnOpensPopupCombo));
        ModalRunner::Answering answers;
        answers.add([&](QDialog&) {
            // The page list must hold the focus when the dialog opens, or the key clicks below
            // would not test Return on the list.
            EXPECT_TRUE(pages->hasFocus() || print.focusWidget() == pages);
            QTest::keyClick(pages, Qt::Key_Down);  // the second page
            QTest::keyClick(pages, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        answers.add([&](QDialog&) {
            printers->setFocus();
            QTest::keyClick(printers, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        // IdOk can only come from the default button, because the list itself swallows Return and
        // Enter.
        EXPECT_EQ(print.DoModal(), KwbDialog::IdOk);
        // One Down from the first page gives page 2.
        EXPECT_EQ(print.SelectedPage, 2);
        EXPECT_FALSE(pages->opened);
        EXPECT_EQ(setup.DoModal(), KwbDialog::IdOk);
        EXPECT_FALSE(printers->opened);
    }
}

// Clicking the printer-selection button closes the dialog with Cancel, not OK. The caller sees the
// request through PrinterSelectionWanted.
TEST_F(PrintDialogsTest, PrinterSelectionEndsThePrintDialogWithCancel)
{
    CDlgDrucken dialog;
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        EXPECT_EQ(DialogHost::current().helpContextId(), 123);
        static_cast<CDlgDrucken&>(d).control<QAbstractButton>(CDlgDrucken::PrinterSelectionId)->click();
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdCancel);
    EXPECT_EQ(dialog.PrinterSelectionWanted, 1);
    EXPECT_EQ(DialogHost::current().helpContextId(), 401);
}

TEST_F(PrintDialogsTest, MarginPagesStepByHalfMillimetresUpToTwentyEitherWay)
{
    // Negative horizontal offsets read "nach links" and positive ones "nach rechts". Vertically,
    // negative reads "nach oben" and positive "nach unten". The text gives the amount in
    // millimetres with one decimal.
    EXPECT_EQ(Common_DlgMargin02_Page::horizontalText(-3.5f), "3.5 mm nach links");
    EXPECT_EQ(Common_DlgMargin02_Page::horizontalText(2.0f), "2.0 mm nach rechts");
    EXPECT_EQ(Common_DlgMargin02_Page::verticalText(-0.5f), "0.5 mm nach oben");
    EXPECT_EQ(Common_DlgMargin02_Page::verticalText(12.5f), "12.5 mm nach unten");
    EXPECT_EQ(Common_DlgMargin02_Page::verticalText(0.0f), "unverändert");

    Common_DlgMargin02 sheet;
    sheet.SetPageCount(4);
    // The setters take tenths of a millimetre: -35 is shown as "3.5 mm nach links".
    sheet.SetHorzOffset1(-35);
    sheet.SetVertOffset2(198);
    sheet.SetHorzOffset3(200);
    sheet.SetVertOffset4(-7);
    sheet.SetNoShowBeforePrint(0);
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& s = static_cast<Common_DlgMargin02&>(d);
        ASSERT_EQ(s.tabs()->count(), 4);
        Common_DlgMargin02_Page* first = s.page(1);
        EXPECT_EQ(first->GetDlgItemText(Common_DlgMargin02_Page::HorzTextId), "3.5 mm nach links");
        // Each click on Right adds half a millimetre: 7 × 5 tenths takes -35 to 0, shown as
        // "unverändert".
        for (int i = 0; i < 7; ++i)
            first->control<QAbstractButton>(Common_DlgMargin02_Page::RightId)->click();
        EXPECT_EQ(first->GetDlgItemText(Common_DlgMargin02_Page::HorzTextId), "unverändert");
        // The no-show check box is one value for the whole sheet, so checking it on page 1 shows
        // it checked on page 2. GetNoShowBeforePrint returns it.
        first->CheckDlgButton(Common_DlgMargin02_Page::NoShowId, 1);
        s.tabs()->setCurrentIndex(1);
        Common_DlgMargin02_Page* second = s.page(2);
        EXPECT_EQ(second->IsDlgButtonChecked(Common_DlgMargin02_Page::NoShowId), 1);  // shared by the pages
        second->control<QAbstractButton>(Common_DlgMargin02_Page::DownId)->click();
        EXPECT_EQ(second->GetDlgItemText(Common_DlgMargin02_Page::VertTextId), "20.3 mm nach unten");
        second->control<QAbstractButton>(Common_DlgMargin02_Page::DownId)->click();
        // Page 3 already stands at 200 tenths. The extra step right leaves it at 200, as the check
        // below expects.
        s.page(3)->control<QAbstractButton>(Common_DlgMargin02_Page::RightId)->click();
        s.accept();
    });
    EXPECT_EQ(sheet.DoModal(), KwbDialog::IdOk);
    EXPECT_EQ(sheet.GetHorzOffset1(), 0);
    // Two steps down from 198 end at 200, the twenty-millimetre limit.
    EXPECT_EQ(sheet.GetVertOffset2(), 200);
    EXPECT_EQ(sheet.GetHorzOffset3(), 200);
    // Untouched offsets come back exactly, also those whose tenths a float cannot hold.
    EXPECT_EQ(sheet.GetVertOffset4(), -7);
    EXPECT_EQ(sheet.GetNoShowBeforePrint(), 1);
}

TEST_F(PrintDialogsTest, MarginSheetShowsEveryTabTitleInFull)
{
    Common_DlgMargin02 sheet;
    sheet.SetPageCount(6);
    sheet.SetPageTitle1(QStringLiteral(" D.V.1 Vorderseite "));
    sheet.SetPageTitle2(QStringLiteral(" D.V.1 Rückseite "));
    sheet.SetPageTitle3(QStringLiteral(" D.V.1 BIS Vorderseite "));
    sheet.SetPageTitle4(QStringLiteral(" D.V.1 BIS Rückseite "));
    sheet.SetPageTitle5(QStringLiteral(" Ergänzungsblätter Vorderseite "));
    sheet.SetPageTitle6(QStringLiteral(" Ergänzungsblätter Rückseite "));
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        QTabBar* bar = static_cast<Common_DlgMargin02&>(d).tabs()->tabBar();
        ASSERT_EQ(bar->count(), 6);
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
        d.reject();
    });
    EXPECT_EQ(sheet.DoModal(), KwbDialog::IdCancel);
}

// F1 answers wherever the focus is in the sheet: on a page, on its tabs, on its buttons.
TEST_F(PrintDialogsTest, F1OnTheMarginSheetsTabsAndButtonsOpensTheHelp)
{
    // A help host that reports its context and records the context current at each general-help
    // request.
    struct Host : DialogHost {
        int& helpContextId() override { return context; }
        int languageIndex() const override { return 0; }
        void showGeneralHelp() override { shownAt.push_back(context); }
        int context = 120;
        std::vector<int> shownAt;
    } host;
    // install returns the host it replaces. It is put back after the sheet so later tests see the
    // usual host again.
    DialogHost* previous = DialogHost::install(&host);
    Common_DlgMargin02 sheet;
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& s = static_cast<Common_DlgMargin02&>(d);
        QTest::keyClick(s.tabs()->tabBar(), Qt::Key_F1);
        // The OK button is found by its object name, the number of IdOk.
        QTest::keyClick(s.findChild<QAbstractButton*>(QString::number(KwbDialog::IdOk)), Qt::Key_F1);
        QTest::keyClick(s.page(1)->control<QAbstractButton>(Common_DlgMargin02_Page::RightId), Qt::Key_F1);
        d.reject();
    });
    sheet.DoModal();
    DialogHost::install(previous);
    // Three F1 presses, on the tab bar, the OK button and a page button, each ask for general
    // help. Each time the context is still 120.
    EXPECT_EQ(host.shownAt, (std::vector<int>{120, 120, 120}));
}

// The offset sheet of each form: one tab per kind of sheet with the stored offsets, under
// the margins help; OK stores what it shows where the print reads it, Cancel stores nothing.
TEST_F(PrintDialogsTest, MarginsOfEachFormAreEditedWhereThePrintReadsThem)
{
    using Form = FormPrintSettings::Form;
    const struct {
        Form form;
        const char* caption;
        QStringList titles;
    } forms[] = {
        {Form::Einheitspapier, "Ränder bei Ausdruck (Einheitspapier)", {"  Einheitspapier ", "  Ergänzungsblätter "}},
        {Form::Dv1,
         "Ränder beim Ausdruck für D.V.1",
         {" D.V.1 Vorderseite ", " D.V.1 Rückseite ", " D.V.1 BIS Vorderseite ", " D.V.1 BIS Rückseite "}},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.caption);
        // Each form starts from an empty profile, seeded with left offset 10 × kind and top offset
        // -kind for each of its sheet kinds.
        environment.settings.clear();
        const QString section = FormPrintSettings::section(f.form);
        const int kinds = FormPrintSettings::sheetKindCount(f.form);
        for (int kind = 1; kind <= kinds; ++kind) {
            environment.writeProfileInt(section, FormPrintSettings::leftEntry(f.form, kind), 10 * kind);
            environment.writeProfileInt(section, FormPrintSettings::topEntry(f.form, kind), -kind);
        }
        // Cancel runs first. Since it stores nothing, the OK run still starts from the seeded
        // values.
        for (const bool ok : {false, true}) {
            ModalRunner::Answering answers;
            answers.add([&](QDialog& d) {
                auto& sheet = static_cast<Common_DlgMargin02&>(d);
                // While the sheet is open, EditMargins has switched the environment to the margins
                // help context.
                EXPECT_EQ(environment.helpContext(), FormPrintCommand::MarginsHelpContext);
                EXPECT_EQ(sheet.windowTitle(), QString::fromUtf8(f.caption));
                ASSERT_EQ(sheet.tabs()->count(), kinds);
                for (int kind = 1; kind <= kinds; ++kind) {
                    EXPECT_EQ(sheet.tabs()->tabText(kind - 1), f.titles.at(kind - 1));
                    EXPECT_EQ(sheet.GetHorzOffset(kind), 10 * kind);
                    EXPECT_EQ(sheet.GetVertOffset(kind), -kind);
                }
                sheet.page(1)->CheckDlgButton(Common_DlgMargin02_Page::NoShowId, 1);
                sheet.tabs()->setCurrentIndex(kinds - 1);
                // One step right on the last tab adds 5 tenths. For D.V.1 (four kinds) the last
                // left offset goes from 40 to 45, but only if OK stores it.
                sheet.page(kinds)->control<QAbstractButton>(Common_DlgMargin02_Page::RightId)->click();
                if (ok)
                    sheet.accept();
                else
                    sheet.reject();
            });
            // EditMargins returns true only for OK, and every queued answer must have been used.
            EXPECT_EQ(FormPrintCommand::EditMargins(nullptr, environment, f.form), ok);
            EXPECT_EQ(answers.pending(), 0);
            // After the sheet closes, the environment's help context is 100 again.
            EXPECT_EQ(environment.helpContext(), 100);
            const FormPrintSettings read = FormPrintSettings::read(environment, f.form);
            EXPECT_EQ(read.offsets[std::size_t(kinds - 1)].left, ok ? 10 * kinds + 5 : 10 * kinds);
            // The first kind was not touched, so its offsets read back as seeded in either case.
            EXPECT_EQ(read.offsets[0], (FormPrintSettings::Offsets{10, -1}));
            EXPECT_EQ(environment.profileInt(section, FormPrintSettings::showMarginsEntry(f.form), 0), ok ? 1 : 0);
        }
    }
}

TEST_F(PrintDialogsTest, MarginSheetKeepsItsPageCountWithinTwoToSix)
{
    Common_DlgMargin02 sheet;
    // Seven pages exceed the limit of six. The sheet shows one error box and keeps two pages.
    sheet.SetPageCount(7);
    EXPECT_EQ(boxes.texts(), QStringList({"Dialog Ränder - Fehler, zu viele Seiten"}));
    EXPECT_EQ(sheet.pageCount(), 2);
    // Page 3 is beyond the two pages kept, so its offset is ignored and reads back as 0.
    sheet.SetHorzOffset3(50);  // page 3 is not shown: ignored
    EXPECT_EQ(sheet.GetHorzOffset3(), 0);
    // Converting tenths to millimetres and back returns the same tenths for each listed value.
    // This includes values whose tenths have no exact float, such as 1 and 13.
    for (int tenths : {-35, 1, 13, 29, 57, -199, 198})
        EXPECT_EQ(Common_DlgMargin02::toTenths(Common_DlgMargin02::toMillimetres(tenths)), tenths) << tenths;
}

TEST_F(PrintDialogsTest, PrintAreaCorrectionStoresTenthsOfAPercentAfterAPassedCheckOnly)
{
    const struct {
        const char* vertical;
        const char* horizontal;
        // The factors are stored in tenths of a percent: "99.5" becomes 995 and "102.9" becomes
        // 1029.
        int storedV;  // -1: nothing stored
        int storedH;
    } cases[] = {
        {"99.5", "100", 995, 1000}, {"100.1", "102.9", 1001, 1029}, {"103.05", "100", -1, -1},
        {"100", "96.9", -1, -1},    {"abc", "100", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertical);
        environment.settings.clear();
        boxes.shown.clear();
        Common_CDlgPrintSizeCorr dialog(environment);
        ModalRunner::Answering answers;
        answers.add([&](QDialog& d) {
            auto& corr = static_cast<Common_CDlgPrintSizeCorr&>(d);
            // With nothing stored, the vertical box opens at 100 percent.
            EXPECT_EQ(corr.GetDlgItemText(Common_CDlgPrintSizeCorr::VerticalId).toDouble(), 100.0);
            corr.SetDlgItemText(Common_CDlgPrintSizeCorr::VerticalId, QString::fromLatin1(c.vertical));
            corr.SetDlgItemText(Common_CDlgPrintSizeCorr::HorizontalId, QString::fromLatin1(c.horizontal));
            corr.accept();
            EXPECT_EQ(corr.isVisible(), c.storedV < 0);
            if (corr.isVisible())
                corr.reject();
        });
        dialog.DoModal();
        EXPECT_EQ(setting("Settings", "PrnFactorV"), c.storedV);
        EXPECT_EQ(setting("Settings", "PrnFactorH"), c.storedH);
        EXPECT_EQ(boxes.shown.size(), c.storedV < 0 ? 1u : 0u);
    }
}

TEST_F(PrintDialogsTest, PrintAreaCorrectionShowsStoredFactorsAndNoneForZero)
{
    store("Settings", "PrnFactorV", 1013);
    // A stored 0 is shown as 100 percent. An OK without changes then writes 1000 in its place,
    // while 1013 is kept.
    store("Settings", "PrnFactorH", 0);
    Common_CDlgPrintSizeCorr dialog(environment);
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& corr = static_cast<Common_CDlgPrintSizeCorr&>(d);
        EXPECT_DOUBLE_EQ(corr.GetDlgItemText(Common_CDlgPrintSizeCorr::VerticalId).toDouble(), 101.3);
        EXPECT_DOUBLE_EQ(corr.GetDlgItemText(Common_CDlgPrintSizeCorr::HorizontalId).toDouble(), 100.0);
        corr.accept();  // an OK without changes keeps the factors
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    EXPECT_EQ(setting("Settings", "PrnFactorV"), 1013);
    EXPECT_EQ(setting("Settings", "PrnFactorH"), 1000);
}

TEST_F(PrintDialogsTest, PrinterFontSizesAreStoredAfterOkOnlyWithinFiftyToHundredFifty)
{
    // Only the D.V.1 factor is seeded. The Einheitspapier box opens at 95 with nothing stored.
    store("DV1Form_Defaults", "PrinterFontFactor", 110);
    {
        CDlgPrinterFontSize dialog(environment);
        ModalRunner::Answering answers;
        answers.add([](QDialog& d) {
            auto& sizes = static_cast<CDlgPrinterFontSize&>(d);
            EXPECT_EQ(sizes.GetDlgItemText(CDlgPrinterFontSize::EinheitspapierId), "95");
            EXPECT_EQ(sizes.GetDlgItemText(CDlgPrinterFontSize::Dv1Id), "110");
            // 151 is above the allowed range. OK is refused and the dialog stays open, so the
            // Cancel below must leave the Einheitspapier entry unwritten.
            sizes.SetDlgItemText(CDlgPrinterFontSize::EinheitspapierId, QStringLiteral("151"));
            sizes.accept();
            EXPECT_TRUE(sizes.isVisible());
            sizes.reject();
        });
        EXPECT_EQ(dialog.DoModal(), KwbDialog::IdCancel);
        EXPECT_EQ(setting("EHForm_Defaults", "PrinterFontFactor"), -1);
    }
    CDlgPrinterFontSize dialog(environment);
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& sizes = static_cast<CDlgPrinterFontSize&>(d);
        // 50 and 150 are the bounds themselves and both are accepted.
        sizes.SetDlgItemText(CDlgPrinterFontSize::EinheitspapierId, QStringLiteral("50"));
        sizes.SetDlgItemText(CDlgPrinterFontSize::Dv1Id, QStringLiteral("150"));
        sizes.accept();
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    EXPECT_EQ(setting("EHForm_Defaults", "PrinterFontFactor"), 50);
    EXPECT_EQ(setting("DV1Form_Defaults", "PrinterFontFactor"), 150);
}

}  // namespace

// With the settings' lock kept by another program, each dialog's OK stores its values under
// one wait for it (counted, not timed), not one wait for each value; the file stays as it was.
TEST_F(PrintDialogsTest, EachDialogStoresItsValuesUnderOneWaitForTheLock)
{
    // Unlike the fake, this environment stores through the registry store. Its lock, wait count
    // and failure count are checked below.
    ProfileFormsEnvironment settings;
    using Form = FormPrintSettings::Form;
    // Builds, for one form, a run that opens its margin sheet and presses OK straight away.
    const auto margins = [&settings](Form form) {
        return [&settings, form] {
            ModalRunner::Answering answers;
            answers.add([](QDialog& d) { static_cast<Common_DlgMargin02&>(d).accept(); });
            EXPECT_TRUE(FormPrintCommand::EditMargins(nullptr, settings, form));
        };
    };
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"margins of the Einheitspapier (five values)", margins(Form::Einheitspapier)},
        {"margins of the D.V.1 (nine values)", margins(Form::Dv1)},
        {"printer font sizes",
         [&settings] {
             CDlgPrinterFontSize dialog(settings);
             ModalRunner::Answering answers;
             answers.add([](QDialog& d) { static_cast<CDlgPrinterFontSize&>(d).accept(); });
             EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
         }},
        {"print area correction",
         [&settings] {
             Common_CDlgPrintSizeCorr dialog(settings);
             ModalRunner::Answering answers;
             answers.add([](QDialog& d) { static_cast<Common_CDlgPrintSizeCorr&>(d).accept(); });
             EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
         }},
    };
    // Writes one entry first, so the user file exists with known contents to compare against.
    Profile::instance().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Before"), 1);
    const QString userFile = TestEnvironment::registryDir() + QStringLiteral("/user.reg");
    QFile file(userFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // A short limit keeps each blocked wait brief. The test counts waits, it does not time them.
    RegistryStore::instance().setLockWaitLimit(std::chrono::milliseconds(50));
    // Holds the store's lock file as another program would, so every write must wait and then
    // fail.
    const FileLock other(RegistryStore::instance().lockFilePath());
    ASSERT_TRUE(other.isLocked());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int waits = RegistryStore::lockWaitCount();
        const int failures = RegistryStore::writeFailureCount();
        c.run();
        // However many values a dialog stores (five or nine margins, two sizes, two factors), its
        // OK adds exactly one wait and one failed write.
        EXPECT_EQ(RegistryStore::lockWaitCount() - waits, 1);
        EXPECT_EQ(RegistryStore::writeFailureCount() - failures, 1);
        QFile now(userFile);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        // The failed write leaves the user file byte for byte as it was before the lock was taken.
        EXPECT_EQ(now.readAll(), before);
    }
}
