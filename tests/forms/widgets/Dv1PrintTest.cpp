/*
 * Prints a D.V.1 through the PDF printer and checks the files with the PDF reading helpers: where
 * texts, crosses and marks land for each page kind and its margins, and how the print command
 * commits typed text, asks its dialogs and warns of overflowing texts. The fixture shows a view of
 * a new document, adds pages and sends every print to a new numbered PDF file in a temporary
 * directory. printPage reads the print settings anew on each call, so a test changes profile
 * values between prints and the next page printed follows them.
 */
#include "forms/model/CDV1_Doc.h"
#include "forms/render/Dv1PageTextPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CDlgDrucken.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/model/Profile.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/PrintJob.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/FormViewFixture.h"
#include "tests/forms/widgets/PrintedPdf.h"
#include "tests/forms/widgets/ShownView.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kSection = QStringLiteral("DV1Form_Defaults");
constexpr double kTolerance = 0.2;  // mm

// A shown D.V.1 of four pages, printed through the real print path into PDF files.
class Dv1PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // The PDF printer is chosen before the view exists; TearDown puts the default printer back
        // so the choice does not outlive the test.
        ApplicationPrinter::instance().selectByName(ApplicationPrinter::pdfPrinterName());
        document = std::make_unique<CDV1_Doc>(environment);
        ASSERT_TRUE(document->OnNewDocument());
        view = std::make_unique<CDV1_View>(environment);
        ASSERT_TRUE(ShowView(*view, *document, QSize(900, 900)));
        view->viewport()->repaint();
        // Adds pages until the field store holds five rows, so that pages up to 5, which the
        // offset test prints, exist.
        while (store().GetRowCount() < 5)
            view->OnCommand(Cmd::AddPage);
        m_dir = TestEnvironment::makeTempDir();
    }
    void TearDown() override
    {
        // Releases the view while the document still exists; the document goes with the fixture
        // afterwards.
        view.reset();
        ApplicationPrinter::instance().selectDefault();
    }

    CKqEditWindow& store() { return document->FieldStore(); }

    QString printPage(int page)
    {
        // The running counter gives every print its own file: printing page 1 twice writes
        // dv1-1-1.pdf and then dv1-1-2.pdf, so an earlier file is never read by mistake.
        const QString pdf = m_dir + QStringLiteral("/dv1-%1-%2.pdf").arg(page).arg(++m_files);
        const FormPrintSettings settings = FormPrintSettings::read(environment, FormPrintSettings::Form::Dv1);
        // As the print command does: the fonts are made first, painting only reads them.
        store().CreatePrintFonts(settings.printerFontFactor);
        // The print job returns an empty string on success and a description of the problem
        // otherwise; the callback paints just the one page asked for.
        const QString problem = PrintJob::print({ApplicationPrinter::pdfPrinterName(), pdf, QStringLiteral("D.V.1"), 1},
                                                [&](Canvas& canvas) { view->OnPrint(canvas, page, settings); });
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return pdf;
    }

    FakeFormsEnvironment environment;
    std::unique_ptr<CDV1_Doc> document;
    std::unique_ptr<CDV1_View> view;
    QString m_dir;
    int m_files = 0;
};

TEST_F(Dv1PrintTest, PagesPrintAtTheOffsetsOfTheirKind)
{
    // Pages 1 to 4 are each of their own kind, while page 5 is again of kind 3, so it reads the
    // same margin keys as page 3.
    EXPECT_EQ(CDV1_View::PageKind(1), 1);
    EXPECT_EQ(CDV1_View::PageKind(2), 2);
    EXPECT_EQ(CDV1_View::PageKind(3), 3);
    EXPECT_EQ(CDV1_View::PageKind(4), 4);
    EXPECT_EQ(CDV1_View::PageKind(5), 3);
    const struct {
        int page;
        int left;
        int top;
    } pages[] = {{1, 0, 0}, {1, 0, 5}, {2, 15, -10}, {3, -20, 30}, {4, 7, 0}, {5, -20, 30}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // Clears the settings so only this case's two margin values apply; otherwise a margin
        // written for an earlier case could still be read.
        environment.settings.clear();
        const int kind = CDV1_View::PageKind(p.page);
        // The keys carry the page kind, not the page: page 5 writes Left_Margin3_DV1 and
        // Top_Margin3_DV1.
        environment.writeProfileInt(kSection, QStringLiteral("Left_Margin%1_DV1").arg(kind), p.left);
        environment.writeProfileInt(kSection, QStringLiteral("Top_Margin%1_DV1").arg(kind), p.top);
        const int field = 0;
        store().SetFieldText(field, QStringLiteral("Seitentext%1").arg(p.page), p.page);
        const auto words = PrintedPdf::words(printPage(p.page));
        const QString word = QStringLiteral("Seitentext%1").arg(p.page);
        ASSERT_TRUE(words.contains(word));
        // Computes where field 0 should land with the same offsets, through the painter's own
        // geometry.
        const Dv1PageTarget target = Dv1PageTarget::Print(PagePlacement::ForOffsets({p.left, p.top}));
        MetricRect rect = Dv1PageTextPainter::PrintRect(field, p.page, target);
        if (p.page == 1 && p.left == 0 && p.top == 0) {
            // The unshifted rect of field 0 on page 1, pinned so that a change in the layout
            // itself shows up here and not just as shifted words.
            EXPECT_EQ(rect, (MetricRect{160, -80, 1120, -290}));
        }
        // Moves the rect to where text of the field's alignment begins, before it is compared with
        // the word's position.
        FieldTextOutput::PlaceForAlignment(store().GetAlignment(field, p.page), 0, rect);
        if (store().GetAlignment(field, p.page) == 0) {
            // Rect units are tenths of a millimetre, so left 160 means a word starting near 16 mm;
            // x is only checked for alignment 0.
            EXPECT_NEAR(words[word].xMin, rect.left / 10.0, kTolerance);
        }
        // The rect's y grows upwards, negative on the page, while the PDF's y grows downwards;
        // hence the sign flip and the looser 0.8 mm tolerance.
        EXPECT_NEAR(words[word].yMin, -rect.top / 10.0, 0.8);
    }
}

TEST_F(Dv1PrintTest, CrossesOfTickedBoxesAndTheMarksMoveWithThePage)
{
    // Fourteen answers, all unticked, then only the first ticked, so exactly one cross can appear
    // on the front page.
    document->QuestionAnswers = QByteArray(14, '\0');
    document->QuestionAnswers[0] = 1;
    for (const int top : {0, 5}) {
        SCOPED_TRACE(top);
        environment.writeProfileInt(kSection, QStringLiteral("Top_Margin1_DV1"), top);
        const PrintedPdf::Ink ink(printPage(1));
        ASSERT_TRUE(ink.valid());
        // The cross of box 0 from (1395, -1175) to (1445, -1225), its middle at (1420, 1200).
        EXPECT_TRUE(ink.darkNear(1420, 1200 + top, 2));
        // A point on the cross's diagonal five units from its start, so the ink found is the
        // stroke and not just something at the middle.
        EXPECT_TRUE(ink.darkNear(1400, 1180 + top, 2));
        // Thirty units above the middle must be blank, showing that the cross does not reach up
        // there.
        EXPECT_FALSE(ink.darkNear(1420, 1200 + top - 30, 5));
        // Corner mark and tick of the front page.
        EXPECT_TRUE(ink.darkNear(30 + 100, 80 - 10 + top, 2));
        EXPECT_TRUE(ink.darkNear(30 + 100, 2020 - 10 + top, 2));
    }
    // An unticked box prints no cross; another page has its own marks.
    document->QuestionAnswers[0] = 0;
    // Back to no top margin, so the unticked check looks where the unshifted cross would have
    // been.
    environment.writeProfileInt(kSection, QStringLiteral("Top_Margin1_DV1"), 0);
    EXPECT_FALSE(PrintedPdf::Ink(printPage(1)).darkNear(1420, 1200, 5));
    const PrintedPdf::Ink second(printPage(2));
    // The second page's marks stand at other x positions than the front page's, which shows each
    // page kind prints its own.
    EXPECT_TRUE(second.darkNear(30 + 10, 90 - 10, 2));
    EXPECT_TRUE(second.darkNear(30 + 10, 2020 - 10, 2));
}

TEST_F(Dv1PrintTest, PrintCommandStoresTheTypedTextAndPrintsTheChosenPageOncePerCopy)
{
    environment.writeProfileInt(kSection, QStringLiteral("ShowMarginDlg"), 1);
    // Typed into the box the editor stands on.
    const int field = store().GetCurrentField();
    const int row = store().GetCurrentRow();
    typeOver(view->editWindow(), QStringLiteral("Getippt"));
    // Removes a leftover file so the page count below reflects only this print.
    const QString pdf = FormPrintCommand::defaultPdfPath(QStringLiteral("D.V.1"));
    QFile::remove(pdf);
    // The answerers are used in the order added: first the print dialog, then the file dialog;
    // pending() of 0 shows both were shown.
    ModalRunner::Answering answers;
    answers.add([row](QDialog& d) {
        auto& dialog = static_cast<CDlgDrucken&>(d);
        EXPECT_EQ(dialog.windowTitle(), "D.V.1 Formular bedrucken");
        // The page list starts with page 1 at index 0, so row - 1 chooses the page the editor
        // stands on.
        dialog.control<QComboBox>(CDlgDrucken::PageListId)->setCurrentIndex(row - 1);
        dialog.SetDlgItemText(CDlgDrucken::CopiesId, QStringLiteral("2"));
        dialog.accept();
    });
    answers.add([&](QDialog& d) {
        auto& dialog = static_cast<FileDialog&>(d);
        EXPECT_EQ(dialog.chosenFile(), pdf);
        dialog.accept();
    });
    view->OnCommand(Cmd::FilePrint);
    EXPECT_EQ(answers.pending(), 0);
    // Two copies of one page give a two-page file, and the second copy still carries the typed
    // text.
    EXPECT_EQ(PrintedPdf::pageCount(pdf), 2);
    EXPECT_TRUE(PrintedPdf::words(pdf, 2).contains("Getippt"));
    // The print command commits the editor's uncommitted text into the store before printing.
    EXPECT_EQ(store().GetFieldText(field, row), "Getippt");
}

// The D.V.1 too names, before the print dialog, the fields whose texts would run over at the
// print font size: here the invoice of box 4, one line high, at 130 %.
TEST_F(Dv1PrintTest, TextsThatNoLongerFitTheirFieldsAreNamedBeforeThePrintDialog)
{
    environment.writeProfileInt(kSection, QStringLiteral("ShowMarginDlg"), 1);
    store().SetFieldText(4, QStringLiteral("Rechnung 4711 vom 12.11.2026, Nr. 3"), 1);
    store().SetFieldText(Dv1Field::AdditionalDetails, QStringLiteral("Anmerkung"), 2);
    // Each run answers the overflow message with Cancel and rejects any dialog, returning the
    // message texts and the titles of the dialogs that appeared.
    const auto print = [&](int percent) {
        environment.writeProfileInt(kSection, QStringLiteral("PrinterFontFactor"), percent);
        MessageBoxScript boxes;
        boxes.answers.push_back(MessageBox::IdCancel);
        ModalRunner::Answering answers;
        answers.add([](QDialog& d) { d.reject(); });
        view->OnCommand(Cmd::FilePrint);
        return std::make_pair(boxes.texts(), answers.titles());
    };
    // At 130 % only the invoice of box 4 runs over; the note on page 2 fits. Cancel on the message
    // ends the command before the print dialog.
    const auto [shown, dialogs] = print(130);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(QStringLiteral("\n\nFeld 4 (Seite 1)\n\n"))) << shown.front().toStdString();
    EXPECT_EQ(dialogs, QStringList());
    // At 95 % everything fits, so no message is shown and the print dialog opens straight away.
    const auto [quiet, atOnce] = print(95);
    EXPECT_EQ(quiet, QStringList());
    EXPECT_EQ(atOnce, QStringList({"D.V.1 Formular bedrucken"}));
}

}  // namespace
