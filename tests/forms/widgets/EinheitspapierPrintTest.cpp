/*
 * Tests that a shown Einheitspapier with two continuation sheets prints where its geometry says,
 * by printing pages to PDF files through the view and reading the words and ink back with poppler
 * tools. The fixture switches to the PDF printer, keeps settings in a fake environment's profile,
 * and builds a print painter over the same field definitions the view uses. Each print reads
 * FormPrintSettings again, so a setting written between two prints applies to the second. Tests of
 * the print command queue answers for the modal dialogs and message boxes in the order they
 * appear, then check which came up and what they said.
 */
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "forms/widgets/CDlgDrucken.h"
#include "forms/widgets/CDlgPrinterFontSize.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "forms/widgets/Common_DlgMargin02.h"
#include "forms/widgets/FormPrintCommand.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/PrintJob.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/PrintedPdf.h"
#include "tests/forms/widgets/ShownView.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Profile section that holds the Einheitspapier margins, printer memory and font factor read by
// the tests below.
const QString kSection = QStringLiteral("EHForm_Defaults");
// Allowed deviation between a printed word and its expected position; the tighter 0.05 mm checks
// use their own bound.
constexpr double kTolerance = 0.2;  // mm

// A shown Einheitspapier of form 0737/0738 with two continuation sheets, printed through
// the real print path into PDF files.
class EinheitspapierPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the profile so margins, factors and remembered printers written by one test never
        // reach the next.
        TestEnvironment::resetRegistry();
        ApplicationPrinter::instance().selectByName(ApplicationPrinter::pdfPrinterName());
        document = std::make_unique<CEinheitspapierDoc>(environment);
        // Each step must succeed before the next one runs: a new document, then two continuation
        // sheets, then the view shown on it.
        ASSERT_TRUE(document->OnNewDocument());
        ASSERT_TRUE(document->SetSheetCount(2));
        view = std::make_unique<CEinheitspapierView>(environment);
        ASSERT_TRUE(ShowView(*view, *document));
        // Form type 0 is the variant the first pages are expected in; a test that switches
        // variants checks the new type itself.
        ASSERT_EQ(document->FormType, 0);
        // Every PDF of this test goes into this fresh directory.
        m_dir = TestEnvironment::makeTempDir();
    }

    void TearDown() override
    {
        // The view goes first, and then the printer selection returns to the default, so the next
        // test starts from the default printer.
        view.reset();
        ApplicationPrinter::instance().selectDefault();
    }

    // Field texts, alignments, fonts and print fonts all come from the document's store; the view
    // and painter read the same store.
    CKqEditWindow& store() { return document->FieldStore(); }

    // A setting of the forms, the printer memory among them.
    void setInt(const QString& section, const char* entry, int value)
    {
        // Goes into the fake environment's profile, which FormPrintSettings::read and the dialogs
        // read on their next use.
        environment.writeProfileInt(section, QString::fromLatin1(entry), value);
    }
    void setString(const QString& section, const char* entry, const QString& value)
    {
        environment.writeProfileString(section, QString::fromLatin1(entry), value);
    }

    EhSheetTextPainter painter() const
    {
        // Builds a painter over the document's current form type and both definition tables;
        // IsPrinted answers from these, so a change to the definitions or the variant shows in the
        // next call.
        return EhSheetTextPainter(document->FieldStore(),
                                  {10,
                                   document->FormType,
                                   0,
                                   {environment.FieldDef_EH1.data(), environment.FieldDef_EH1.size()},
                                   {environment.FieldDef_EH2.data(), environment.FieldDef_EH2.size()}});
    }

    // Prints one page of the document into a new PDF file and returns its path.
    QString printPage(int page, int copies = 1)
    {
        // The counter keeps every file distinct, even when a page is printed twice: page 1 printed
        // twice gives seite-1-1.pdf and then seite-1-2.pdf.
        const QString pdf = m_dir + QStringLiteral("/seite-%1-%2.pdf").arg(page).arg(++m_files);
        // Prints to the PDF printer into the named file, with the given number of copies.
        PrintJob::Settings job{ApplicationPrinter::pdfPrinterName(), pdf, QStringLiteral("Probe"), copies};
        const FormPrintSettings settings =
            FormPrintSettings::read(environment, FormPrintSettings::Form::Einheitspapier);
        // As the print command does: the fonts are made first, painting only reads them.
        store().CreatePrintFonts(settings.printerFontFactor);
        // The view paints the page onto the job's canvas; an empty returned string means the job
        // succeeded, otherwise it carries the message, which is reported.
        const QString problem = PrintJob::print(job, [&](Canvas& canvas) { view->OnPrint(canvas, page, settings); });
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return pdf;
    }

    // Left-aligned fields of one font that go onto the paper of a sheet, a few across it.
    std::vector<int> printedFields(bool firstSheet) const
    {
        // Collects at most twelve fields, stepping by three, from field 0 on the first sheet or
        // field 3 on a continuation sheet.
        std::vector<int> fields;
        const EhSheetTextPainter texts = painter();
        // A continuation sheet is row 2 of the store, the first sheet row 1, in line with the rows
        // the tests write their texts to.
        const int count = firstSheet ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
        const int row = firstSheet ? 1 : 2;
        // The first field that qualifies fixes the font; after that, only fields with the same
        // font index are taken, so every word is measured in one font.
        int font = -1;
        for (int field = firstSheet ? 0 : 3; field < count && fields.size() < 12; field += 3) {
            const PaperRect r = EhPrintTableRect(field, row);
            // Skips fields the painter leaves off the paper and boxes narrower than 150 or lower
            // than 30 in the table's units, where a short word might not fit.
            if (!texts.IsPrinted(field, firstSheet) || r.x2 - r.x1 < 150 || r.y2 - r.y1 < 30)
                continue;
            // Only left-aligned, non-bold fields are kept, because expectedLeft assumes the text
            // starts at the left inset.
            if (document->FieldStore().GetAlignment(field, row) != 0 || document->FieldStore().IsBoldAt(field, row))
                continue;
            if (font < 0)
                font = document->FieldStore().GetFontIndex(field, row);
            if (document->FieldStore().GetFontIndex(field, row) == font)
                fields.push_back(field);
        }
        return fields;
    }

    // Gives every field its own word, such as Tx42 for field 42, so each word found in the PDF
    // tells which field it came from.
    static QString word(int field) { return QStringLiteral("Tx%1").arg(field); }

    // Where the text of a left-aligned box starts on the paper (mm from the corner).
    static double expectedLeft(const MetricRect& placed) { return (placed.left + FieldTextOutput::LeftInset) / 10.0; }

    FakeFormsEnvironment environment;
    std::unique_ptr<CEinheitspapierDoc> document;
    std::unique_ptr<CEinheitspapierView> view;
    QString m_dir;
    int m_files = 0;
};

TEST_F(EinheitspapierPrintTest, TextsLandAtThePrintRectanglesMovedByThePageOffsets)
{
    // First sheet: left 15 and top -5; continuation sheets: left -20 and top 35, so both pages are
    // moved, one of them against the other's direction.
    setInt(kSection, "Left_Margin_EH", 15);
    setInt(kSection, "Top_Margin_EH", -5);
    setInt(kSection, "Left_Margin2_EH", -20);
    setInt(kSection, "Top_Margin2_EH", 35);
    for (const bool firstSheet : {true, false}) {
        const int page = firstSheet ? 1 : 2;
        const std::vector<int> fields = printedFields(firstSheet);
        // At least six fields are needed, so the equal-gap check compares several boxes rather
        // than one.
        ASSERT_GE(fields.size(), 6u);
        for (int field : fields)
            store().SetFieldText(field, word(field), page);
        // Texts are written to the row of the page, 1 or 2, before that page is printed.
        const QMap<QString, PrintedPdf::Word> words = PrintedPdf::words(printPage(page));
        ASSERT_FALSE(words.isEmpty()) << "pdftotext (poppler-utils) found no text";
        // The left offset adds 30 to the margin: 15 + 30 = 45 on the first sheet, -20 + 30 = 10 on
        // a continuation sheet.
        const int l = firstSheet ? 15 + 30 : -20 + 30;
        // The top offset is 10 less the margin: 10 - (-5) = 15 on the first sheet, 10 - 35 = -25
        // on a continuation sheet.
        const int t = firstSheet ? 10 + 5 : 10 - 35;
        double firstGap = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            const int field = fields[i];
            SCOPED_TRACE("page " + std::to_string(page) + " field " + std::to_string(field));
            ASSERT_TRUE(words.contains(word(field)));
            const PrintedPdf::Word& w = words[word(field)];
            // Computes where the painter puts the text box for the page placement derived above.
            const MetricRect rect = EhSheetTextPainter::PrintTextRect(field, firstSheet ? 1 : 2,
                                                                      EhPageTarget::Print(PagePlacement({l, t})));
            // The box starts 2 units right of the table rectangle plus the left offset: a table x1
            // of 400 on the first sheet gives 400 + 45 + 2 = 447.
            EXPECT_EQ(rect.left, EhPrintTableRect(field, firstSheet ? 1 : 2).x1 + l + 2);
            EXPECT_NEAR(w.xMin, expectedLeft(rect), kTolerance);
            // The top of the box: the same small gap to the font's ascent in every box.
            const double gap = w.yMin - (-rect.top) / 10.0;
            // The word's top lies within 0.8 mm of the box's top; below, every box must show the
            // same gap as the first, within the tolerance.
            EXPECT_NEAR(gap, 0.0, 0.8);
            if (i == 0)
                firstGap = gap;
            EXPECT_NEAR(gap, firstGap, kTolerance);
        }
    }
}

TEST_F(EinheitspapierPrintTest, ContinuationSheetPrintsBox1OfTheFirstSheetWhereItIsPrinted)
{
    // Only the continuation sheet's left margin is set: placement 40 + 30 = 70 across and 10 down,
    // the default top of a continuation sheet.
    setInt(kSection, "Left_Margin2_EH", 40);
    // Both texts go into row 1; a continuation sheet prints box 1 from the first sheet's texts.
    store().SetFieldText(EhField::Box1A, QStringLiteral("Erstblatt1A"), 1);
    store().SetFieldText(EhField::Box1B, QStringLiteral("Erstblatt1B"), 1);
    QMap<QString, PrintedPdf::Word> words = PrintedPdf::words(printPage(2));
    ASSERT_TRUE(words.contains("Erstblatt1B"));
    // Box 1 B's rectangle on the first sheet, placed with the continuation sheet's offsets, where
    // the text is expected on page 2.
    const MetricRect rect = EhPrintRect(EhField::Box1B, 1, PagePlacement({70, 10}));
    const MetricRect aligned = [&] {
        MetricRect r = rect;
        FieldTextOutput::PlaceForAlignment(store().GetAlignment(EhField::Box1B, 1), 0, r);
        return r;
    }();
    // The position is only checked when box 1 B is left-aligned, because only then does the word
    // start at the box's left edge.
    if (store().GetAlignment(EhField::Box1B, 1) == 0) {
        EXPECT_NEAR(words["Erstblatt1B"].xMin, aligned.left / 10.0, kTolerance);
    }

    // Box 1 A marked "not printed" for the variant stays off the continuation sheet too.
    environment.FieldDef_EH1.setEntry(
        EhField::Box1A, 0, environment.FieldDef_EH1.entry(EhField::Box1A, 0) | EhSheetTextPainter::FieldNotPrinted);
    // Once Box 1 A's variant-0 entry carries FieldNotPrinted, page 2 is printed again; the ORed
    // flag leaves the entry's other bits in place.
    words = PrintedPdf::words(printPage(2));
    EXPECT_FALSE(words.contains("Erstblatt1A"));
    EXPECT_TRUE(words.contains("Erstblatt1B"));
}

TEST_F(EinheitspapierPrintTest, ScreenOnlyStruckOutAndNotPrintedBoxesStayOffThePaper)
{
    // Stays at -1 if no field is found, and the struck-out text is then never written.
    int struckOut = -1;
    for (int field = 0; field < EhField::FirstSheetFieldCount && struckOut < 0; ++field) {
        // Takes the first field of the first sheet whose variant-0 definition entry equals 0x0B,
        // other than the two screen-only boxes, which are tested on their own.
        if (EhSheetTextPainter::Entry({environment.FieldDef_EH1.data(), environment.FieldDef_EH1.size()}, field, 0) ==
                0x0B &&
            field != EhField::FirstScreenOnly1 && field != EhField::FirstScreenOnly2)
            struckOut = field;
    }
    store().SetFieldText(EhField::FirstScreenOnly1, QStringLiteral("Bildschirm152"), 1);
    store().SetFieldText(EhField::FirstScreenOnly2, QStringLiteral("Bildschirm153"), 1);
    if (struckOut >= 0)
        store().SetFieldText(struckOut, QStringLiteral("Gestrichen"), 1);
    // A field that is known to print, as a check that page 1 carries text at all, so the absent
    // words mean something.
    const int printed = printedFields(true).front();
    store().SetFieldText(printed, QStringLiteral("Gedruckt"), 1);
    // The screen-only boxes of a continuation sheet are written to its row 2.
    store().SetFieldText(EhField::SheetScreenOnlyFirst, QStringLiteral("Bildschirm208"), 2);
    store().SetFieldText(EhField::SheetScreenOnlyLast, QStringLiteral("Bildschirm213"), 2);

    // The printed field must appear while the screen-only and struck-out texts stay absent from
    // page 1.
    const QMap<QString, PrintedPdf::Word> first = PrintedPdf::words(printPage(1));
    EXPECT_TRUE(first.contains("Gedruckt"));
    EXPECT_FALSE(first.contains("Bildschirm152"));
    EXPECT_FALSE(first.contains("Bildschirm153"));
    EXPECT_FALSE(first.contains("Gestrichen"));
    const QMap<QString, PrintedPdf::Word> sheet = PrintedPdf::words(printPage(2));
    EXPECT_FALSE(sheet.contains("Bildschirm208"));
    EXPECT_FALSE(sheet.contains("Bildschirm213"));
}

// Switched from 0737 to 0777 after the document was opened: the boxes the new variant
// crosses out on screen stay off the paper, though the definitions were marked for 0737.
TEST_F(EinheitspapierPrintTest, BoxesTheSwitchedVariantCrossesOutAreNotPrinted)
{
    // Stamp C in use: its fields are printed in every variant unless crossed out.
    for (int field = EhField::StampC1; field <= EhField::StampC6; ++field)
        for (int variant = 0; variant < 4; ++variant)
            environment.FieldDef_EH1.setEntry(field, variant, 0);
    // Boxes expected to print in 0737 and to be crossed out after the switch to 0777; each has its
    // own word to look for.
    const struct {
        int field;
        const char* word;
    } crossed[] = {{EhField::Box15Name, "Kasten15"},
                   {EhField::Box16Name, "Kasten16"},
                   {EhField::Box18B, "Kasten18"},
                   {EhField::Box21B, "Kasten21"},
                   {EhField::StampC1 + 2, "StempelC"}};
    for (const auto& box : crossed)
        store().SetFieldText(box.field, QString::fromLatin1(box.word), 1);
    // Box 31 is printed in both variants, a check that page 1 still carries text after the switch.
    store().SetFieldText(EhField::Box31, QStringLiteral("Warenbeschreibung"), 1);
    // First printed in 0737, where every crossed word must still appear, so their absence
    // afterwards comes from the switch.
    const QMap<QString, PrintedPdf::Word> before = PrintedPdf::words(printPage(1));
    for (const auto& box : crossed)
        EXPECT_TRUE(before.contains(box.word)) << box.word << " is printed in 0737";

    // The switch goes through the view's command, as a clerk would make it, and must set form type
    // 2.
    ASSERT_TRUE(view->OnCommand(Cmd::Variant0777));
    ASSERT_EQ(document->FormType, 2);
    const QMap<QString, PrintedPdf::Word> after = PrintedPdf::words(printPage(1));
    EXPECT_TRUE(after.contains("Warenbeschreibung"));
    for (const auto& box : crossed)
        EXPECT_FALSE(after.contains(box.word)) << box.word << " is crossed out in 0777";
    // Box 1 C is crossed out on every continuation sheet, and stays off its paper too.
    store().SetFieldText(EhField::Box1C, QStringLiteral("Kasten1C"), 1);
    // The continuation sheet is printed after switching to 0747, with box 1 C's text in row 1.
    ASSERT_TRUE(view->OnCommand(Cmd::Variant0747));
    EXPECT_FALSE(PrintedPdf::words(printPage(2)).contains("Kasten1C"));
}

// "FOB Shanghi" fills box 20 A at the default 95 %; raised to 120 %, it would run onto a
// second line below the box. The clerk is told before the print dialog and may go back.
TEST_F(EinheitspapierPrintTest, TextsThatNoLongerFitTheirBoxesAreNamedBeforeThePrintDialog)
{
    // With this setting the print command shows its first dialog, which the scripted answers below
    // reject.
    setInt(kSection, "ShowMarginDlgEH", 1);
    store().SetFieldText(EhField::Box20A, QStringLiteral("FOB Shanghi"), 1);
    // Sixty W's in the first item's box 31 on page 2, a text that runs over its box at 120 %.
    store().SetFieldText(EhField::SheetItemField(1, EhField::ItemOffset::Box31), QString(60, u'W'), 2);
    // Runs the print command with one message-box answer and a number of dialogs to reject; it
    // returns the message boxes shown and the titles of the dialogs answered, after checking that
    // every queued dialog came up.
    const auto print = [&](int answer, int dialogs) {
        MessageBoxScript boxes;
        boxes.answers.push_back(answer);
        ModalRunner::Answering answers;
        for (int i = 0; i < dialogs; ++i)
            answers.add([](QDialog& d) { d.reject(); });
        view->OnCommand(Cmd::FilePrint);
        EXPECT_EQ(answers.pending(), 0);
        return std::make_pair(boxes.shown, answers.titles());
    };
    setInt(kSection, "PrinterFontFactor", 120);
    // At 120 % with Cancel: one warning, and the print dialog never opens.
    const auto [back, none] = print(MessageBox::IdCancel, 0);
    ASSERT_EQ(back.size(), 1u);
    const QString text = back.front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("(120 %)"))) << text.toStdString();
    // Both boxes are named with their page, first sheet first, between blank lines.
    EXPECT_TRUE(text.contains(QStringLiteral("\n\nFeld 20 A (Seite 1), Feld 31-1 (Seite 2)\n\n")))
        << text.toStdString();
    EXPECT_EQ(back.front().style, unsigned(MessageBox::OkCancel | MessageBox::IconWarning));
    EXPECT_EQ(none, QStringList());
    // Printed anyway: on to the print dialog.
    const auto [anyway, dialog] = print(MessageBox::IdOk, 1);
    EXPECT_EQ(anyway.size(), 1u);
    EXPECT_EQ(dialog, QStringList({"Einheitspaier bedrucken"}));
    // At the default size everything fits: the print dialog at once.
    store().SetFieldText(EhField::SheetItemField(1, EhField::ItemOffset::Box31), QString(), 2);
    setInt(kSection, "PrinterFontFactor", 95);
    const auto [quiet, atOnce] = print(MessageBox::IdCancel, 1);
    EXPECT_TRUE(quiet.empty());
    EXPECT_EQ(atOnce, QStringList({"Einheitspaier bedrucken"}));
}

// However many boxes would run over, the message names the first ten and counts the rest,
// so that it stays on the screen with its buttons.
TEST_F(EinheitspapierPrintTest, ManyBoxesThatNoLongerFitAreListedShortly)
{
    // Four continuation sheets give more rows of item boxes than the message lists.
    ASSERT_TRUE(document->SetSheetCount(4));
    store().SetFieldText(EhField::Box20A, QStringLiteral("FOB Shanghi"), 1);
    // Counts box 20 A from the start, then one more for each item box filled.
    int filled = 1;
    // Rows 2 up to the row count are the continuation sheets; three item boxes of each get a text
    // too long for them at 120 %.
    for (int row = 2; row <= store().GetRowCount(); ++row) {
        for (int item = 1; item <= 3; ++item, ++filled)
            store().SetFieldText(EhField::SheetItemField(item, EhField::ItemOffset::Box31), QString(60, u'W'), row);
    }
    // More than ListedBoxes + 1 boxes, so the tail counts several boxes rather than one.
    ASSERT_GT(filled, FormPrintCommand::ListedBoxes + 1);
    setInt(kSection, "PrinterFontFactor", 120);
    MessageBoxScript boxes;
    boxes.answers.push_back(MessageBox::IdCancel);
    ModalRunner::Answering answers;
    view->OnCommand(Cmd::FilePrint);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString text = boxes.shown.front().text;
    // The list starts with box 20 A on page 1, followed by the first item of the first
    // continuation sheet.
    EXPECT_TRUE(text.contains(QStringLiteral("\n\nFeld 20 A (Seite 1), Feld 31-1 (Seite 2), "))) << text.toStdString();
    // The tail counts the boxes left out: filled less the ListedBoxes that are named.
    EXPECT_TRUE(
        text.contains(QStringLiteral(", … und %1 weitere Felder\n\n").arg(filled - FormPrintCommand::ListedBoxes)))
        << text.toStdString();
    // Each listed box carries one page in brackets, so the count of "(Seite " equals the number of
    // boxes named.
    EXPECT_EQ(text.count(QStringLiteral("(Seite ")), FormPrintCommand::ListedBoxes) << text.toStdString();
    // Cancel in the warning, and no dialog is shown at all.
    EXPECT_EQ(answers.titles(), QStringList());
    // One more than listed is named as one, not as "1 weitere".
    QStringList eleven;
    for (int i = 1; i <= FormPrintCommand::ListedBoxes + 1; ++i)
        eleven.append(QStringLiteral("Feld %1").arg(i));
    // Eleven names give the first ten and a tail in the singular.
    EXPECT_TRUE(FormPrintCommand::BoxListText(eleven).endsWith(QStringLiteral("Feld 10, … und ein weiteres Feld")))
        << FormPrintCommand::BoxListText(eleven).toStdString();
    // Exactly ten names are joined with commas and get no tail at all.
    EXPECT_EQ(FormPrintCommand::BoxListText(eleven.mid(0, 10)), eleven.mid(0, 10).join(QStringLiteral(", ")));
}

// Raising the factor in its dialog names the boxes that would no longer fit; the clerk may
// go back to the factors, and nothing is stored until the answer is yes.
TEST_F(EinheitspapierPrintTest, TheFactorDialogNamesTheBoxesThatWouldNoLongerFit)
{
    store().SetFieldText(EhField::Box20A, QStringLiteral("FOB Shanghi"), 1);
    CDlgPrinterFontSize dialog(environment);
    // The dialog passes a factor only for a form whose factor changes; the callback measures the
    // Einheitspapier at that factor and has nothing to name for the other form.
    dialog.BoxesNotFitting = [this](std::optional<int> einheitspapier, std::optional<int>) {
        return einheitspapier ? view->BoxesNotFittingAt(*einheitspapier) : QStringList();
    };
    MessageBoxScript boxes;
    // The first warning is answered No and the second Yes.
    boxes.answers = {MessageBox::IdNo, MessageBox::IdYes};
    ModalRunner::Answering answers;
    answers.add([&](QDialog& d) {
        auto& sizes = static_cast<CDlgPrinterFontSize&>(d);
        // The D.V.1's factor alone changes nothing here.
        sizes.SetDlgItemText(CDlgPrinterFontSize::Dv1Id, QStringLiteral("120"));
        sizes.accept();
        // A change of the D.V.1's factor alone brings no warning, and the dialog closes at once.
        EXPECT_FALSE(sizes.isVisible());
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    EXPECT_TRUE(boxes.shown.empty());
    answers.add([&](QDialog& d) {
        auto& sizes = static_cast<CDlgPrinterFontSize&>(d);
        sizes.SetDlgItemText(CDlgPrinterFontSize::EinheitspapierId, QStringLiteral("120"));
        sizes.accept();
        // After No the dialog stays open and the profile still holds the default 95.
        EXPECT_TRUE(sizes.isVisible());  // "Nein": back to the factors
        EXPECT_EQ(environment.profileInt(kSection, QStringLiteral("PrinterFontFactor"), 95), 95);
        // The second OK raises the warning again; Yes stores 120.
        sizes.accept();  // "Ja": stored
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown.front().text.contains(QStringLiteral("\n\nFeld 20 A (Seite 1)\n\n")))
        << boxes.shown.front().text.toStdString();
    EXPECT_EQ(boxes.shown.front().style, unsigned(MessageBox::YesNo | MessageBox::IconWarning));
    EXPECT_EQ(environment.profileInt(kSection, QStringLiteral("PrinterFontFactor"), 95), 120);
}

// A box that already runs over at the stored factor is no news of a change of the other
// form's factor: only the forms whose factor changes are measured.
TEST_F(EinheitspapierPrintTest, TheFactorDialogMeasuresOnlyTheFormsWhoseFactorChanges)
{
    store().SetFieldText(EhField::Box20A, QStringLiteral("FOB Shanghi"), 1);
    // The Einheitspapier is already at 120 %, where box 20 A runs over; only the D.V.1's factor is
    // changed next.
    setInt(kSection, "PrinterFontFactor", 120);
    std::vector<std::pair<std::optional<int>, std::optional<int>>> asked;
    CDlgPrinterFontSize dialog(environment);
    dialog.BoxesNotFitting = [&](std::optional<int> einheitspapier, std::optional<int> dv1) {
        asked.emplace_back(einheitspapier, dv1);
        return einheitspapier ? view->BoxesNotFittingAt(*einheitspapier) : QStringList();
    };
    MessageBoxScript boxes;
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& sizes = static_cast<CDlgPrinterFontSize&>(d);
        sizes.SetDlgItemText(CDlgPrinterFontSize::Dv1Id, QStringLiteral("110"));
        sizes.accept();
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'|').toStdString();
    // Only one measurement was made, with no Einheitspapier factor and the D.V.1's new 110, which
    // is stored without a warning.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().first, std::nullopt);
    EXPECT_EQ(asked.front().second, std::optional<int>(110));
    EXPECT_EQ(environment.profileInt(QStringLiteral("DV1Form_Defaults"), QStringLiteral("PrinterFontFactor"), 95), 110);
    // The Einheitspapier's factor raised further: its box is named again.
    boxes.answers.push_back(MessageBox::IdYes);
    answers.add([](QDialog& d) {
        auto& sizes = static_cast<CDlgPrinterFontSize&>(d);
        sizes.SetDlgItemText(CDlgPrinterFontSize::EinheitspapierId, QStringLiteral("125"));
        sizes.accept();
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown.front().text.contains(QStringLiteral("Feld 20 A (Seite 1)")));
}

// A right-aligned amount ends, and a centred payment method sits, exactly where its box puts
// it: placed from the text's true width, not one rounded to 0.1 mm; with the print-area
// correction too.
TEST_F(EinheitspapierPrintTest, RightAlignedAndCentredTextsLandWithinFiveHundredthsOfAMillimetre)
{
    // Field numbers and short texts; each box is either right-aligned or centred.
    const struct {
        int field;
        const char* word;
    } boxes[] = {{118, "1234,56"}, {119, "E"}, {123, "87,15"}, {124, "I"},
                 {128, "3,33"},    {129, "W"}, {144, "O"},     {149, "GE"}};
    for (const auto& box : boxes)
        store().SetFieldText(box.field, QString::fromLatin1(box.word), 1);
    // The print-area correction is 1000, meaning none, then 1030 and 970, horizontal and vertical
    // alike.
    for (const int correction : {1000, 1030, 970}) {
        SCOPED_TRACE(correction);
        setInt(QStringLiteral("Settings"), "PrnFactorH", correction);
        setInt(QStringLiteral("Settings"), "PrnFactorV", correction);
        // Read again after each setting, so the expected rectangle uses the same correction as the
        // printed page.
        const FormPrintSettings settings =
            FormPrintSettings::read(environment, FormPrintSettings::Form::Einheitspapier);
        const QMap<QString, PrintedPdf::Word> words = PrintedPdf::words(printPage(1));
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.word);
            ASSERT_TRUE(words.contains(box.word));
            const PrintedPdf::Word& w = words[box.word];
            // The text rectangle of page 1 for these settings, then placed for the box's alignment
            // with no extra width.
            MetricRect rect = EhSheetTextPainter::PrintTextRect(box.field, 1, EhPageTarget::Print(settings, 1));
            const int alignment = store().GetAlignment(box.field, 1);
            FieldTextOutput::PlaceForAlignment(alignment, 0, rect);
            // A right-aligned word must end at the rectangle's right edge; otherwise its centre
            // must match the rectangle's centre, (left + right) / 20 in millimetres.
            if (alignment == CKqEditWindow::AlignRightBits)
                EXPECT_NEAR(w.xMax, rect.right / 10.0, 0.05);
            else
                EXPECT_NEAR((w.xMin + w.xMax) / 2, (rect.left + rect.right) / 20.0, 0.05);
        }
    }
}

TEST_F(EinheitspapierPrintTest, PrintAreaCorrectionScalesPositionsAboutTheCorner)
{
    const std::vector<int> fields = printedFields(true);
    for (int field : fields)
        store().SetFieldText(field, word(field), 1);
    // Printed once without correction and once with 1010 across and down, to compare the same
    // words.
    const QMap<QString, PrintedPdf::Word> plain = PrintedPdf::words(printPage(1));
    setInt(QStringLiteral("Settings"), "PrnFactorH", 1010);
    setInt(QStringLiteral("Settings"), "PrnFactorV", 1010);
    const QMap<QString, PrintedPdf::Word> corrected = PrintedPdf::words(printPage(1));
    int farthest = fields.front();
    for (int field : fields) {
        SCOPED_TRACE(field);
        // Placement 30 across and 10 down, the offsets of the first sheet with no margins set.
        const MetricRect rect =
            EhSheetTextPainter::PrintTextRect(field, 1, EhPageTarget::Print(PagePlacement({30, 10})));
        const double moved = corrected[word(field)].xMin - plain[word(field)].xMin;
        // The same rectangle with the 1010 correction, so the horizontal shift expected is its
        // left position less the uncorrected one.
        const MetricRect wider =
            EhSheetTextPainter::PrintTextRect(field, 1, EhPageTarget::Print(PagePlacement({30, 10}, 1000, 1010)));
        EXPECT_NEAR(moved, expectedLeft(wider) - expectedLeft(rect), kTolerance);
        // The top scales about the corner: a top of -1000 becomes -1010, a shift of 1.0 mm down.
        EXPECT_NEAR(corrected[word(field)].yMin - plain[word(field)].yMin,
                    (-(rect.top * 1010 / 1000) + rect.top) / 10.0, kTolerance);
        // Tracks the field that starts farthest right, whose shift is the largest and the easiest
        // to measure.
        if (rect.left >
            EhSheetTextPainter::PrintTextRect(farthest, 1, EhPageTarget::Print(PagePlacement({30, 10}))).left)
            farthest = field;
    }
    // A text about 150 mm from the left edge moves 1.5 mm further right.
    store().SetFieldText(farthest, QString(), 1);
    // Both positions come from the two earlier PDFs, so at 1010 the shift is one hundredth of the
    // distance from the left edge.
    const double at = plain[word(farthest)].xMin;
    EXPECT_NEAR(corrected[word(farthest)].xMin - at, at * 0.01, kTolerance);
    // A factor of 0 from the settings is no correction at all.
    setInt(QStringLiteral("Settings"), "PrnFactorH", 0);
    setInt(QStringLiteral("Settings"), "PrnFactorV", -5);
    store().SetFieldText(farthest, word(farthest), 1);
    const QMap<QString, PrintedPdf::Word> zero = PrintedPdf::words(printPage(1));
    EXPECT_NEAR(zero[word(farthest)].xMin, at, kTolerance);
    EXPECT_NEAR(zero[word(farthest)].yMin, plain[word(farthest)].yMin, kTolerance);
}

// What is typed into box 8's number at zoom 11 stays inside the box on the paper too.
TEST_F(EinheitspapierPrintTest, TypedTextStaysInsideItsBoxOnThePaper)
{
    // Zooms in or out one step at a time until zoom 11; a failed command stops the test instead of
    // looping.
    while (view->zoom() != 11)
        ASSERT_TRUE(view->OnCommand(view->zoom() < 11 ? CKQScrollViewBase::IdZoomIn : CKQScrollViewBase::IdZoomOut));
    store().SelectField(EhField::Box8Number, 1);
    // Sixteen digits are typed; whatever the edit window accepted is what is checked on the paper.
    QTest::keyClicks(view->editWindow(), QString(16, u'4'));
    const QString typed = view->editWindow()->text();
    ASSERT_FALSE(typed.isEmpty());
    // Moving to another field puts the typed text into the store, which the next check confirms.
    view->ActivateField(EhField::Box8, 1);
    ASSERT_EQ(store().GetFieldText(EhField::Box8Number, 1), typed);
    const QMap<QString, PrintedPdf::Word> words = PrintedPdf::words(printPage(1));
    ASSERT_TRUE(words.contains(typed)) << "pdftotext (poppler-utils) found no " << typed.toStdString();
    const FormPrintSettings settings = FormPrintSettings::read(environment, FormPrintSettings::Form::Einheitspapier);
    const MetricRect rect = EhSheetTextPainter::PrintTextRect(EhField::Box8Number, 1, EhPageTarget::Print(settings, 1));
    // The printed number must end no further right than its box's right edge.
    EXPECT_LE(words[typed].xMax, rect.right / 10.0) << typed.toStdString();
}

TEST_F(EinheitspapierPrintTest, FontFactorScalesTheTextHeight)
{
    // One left-aligned field of the first sheet, so the left edge serves as a fixed point.
    const int field = printedFields(true).front();
    store().SetFieldText(field, QStringLiteral("Hoehe"), 1);
    setInt(kSection, "PrinterFontFactor", 60);
    const PrintedPdf::Word small = PrintedPdf::words(printPage(1))["Hoehe"];
    setInt(kSection, "PrinterFontFactor", 120);
    const PrintedPdf::Word large = PrintedPdf::words(printPage(1))["Hoehe"];
    const double ratio = (large.yMax - large.yMin) / (small.yMax - small.yMin);
    // The factor goes from 60 to 120, so the text should be twice as high, 120 / 60 = 2.
    EXPECT_NEAR(ratio, 2.0, 0.1);
    // The height grows but the start of the text stays in place.
    EXPECT_NEAR(large.xMin, small.xMin, kTolerance);
}

TEST_F(EinheitspapierPrintTest, AlignmentMarksAndTheInputTaxCrossAreInkedWhereTheyBelong)
{
    // Margins 15 and -5 give the offsets 45 and 15, by the same sums as in the first test.
    setInt(kSection, "Left_Margin_EH", 15);
    setInt(kSection, "Top_Margin_EH", -5);
    document->InputTaxDeductible = 1;
    const int l = 45, t = 15;  // device: x = L + dx, y down = dy - T
    {
        const PrintedPdf::Ink ink(printPage(1));
        ASSERT_TRUE(ink.valid()) << "pdftoppm (poppler-utils) gave no picture";
        // The points check inked marks with a small radius; a wide empty area must stay blank, so
        // the page is not dark all over.
        EXPECT_TRUE(ink.darkNear(l + 115, 90 - t, 2));  // corner, upright part
        EXPECT_TRUE(ink.darkNear(l + 125, 80 - t, 2));  // corner, across
        EXPECT_TRUE(ink.darkNear(l + 115, 2030 - t, 2));  // tick
        EXPECT_TRUE(ink.darkNear(l + 230, 1510 - t, 2));  // cross centre
        EXPECT_FALSE(ink.darkNear(l + 300, 1000 - t, 20));
    }
    // Without input tax deduction the cross must be missing from page 1.
    document->InputTaxDeductible = 0;
    {
        const PrintedPdf::Ink ink(printPage(1));
        EXPECT_FALSE(ink.darkNear(l + 230, 1510 - t, 10));
    }
    // A continuation sheet: its own marks, no cross.
    document->InputTaxDeductible = 1;
    // The continuation sheet uses its default offsets, 30 across and 10 down; its marks sit
    // elsewhere and it carries no cross, even with the flag set.
    const PrintedPdf::Ink sheet(printPage(2));
    EXPECT_TRUE(sheet.darkNear(30 + 180, 75 - 10, 2));
    EXPECT_TRUE(sheet.darkNear(30 + 180, 2005 - 10, 2));
    EXPECT_FALSE(sheet.darkNear(30 + 230, 1510 - 10, 10));
}

// The whole command as the clerk runs it: what is typed is printed, the offset sheet and
// the print dialog come first, the chosen page is printed once per copy into the file named.
TEST_F(EinheitspapierPrintTest, PrintCommandPrintsTheChosenPageOncePerCopyIntoTheNamedFile)
{
    // A field that prints on a continuation sheet; the text is typed on page 3, the second
    // continuation sheet.
    const int field = printedFields(false).front();
    setInt(kSection, "PrinterFontFactor", 60);
    view->CurrentPage = 3;
    view->ActivateField(field, 3);
    QTest::keyClicks(view->editWindow(), QStringLiteral("Getippt"));
    // The PDF printer proposes the documents folder and the document's name.
    const QString pdf = FormPrintCommand::defaultPdfPath(QStringLiteral("Einheitspapier"));
    QFile::remove(pdf);

    ModalRunner::Answering answers;
    // The dialogs in order: the offset sheet, then the print dialog, then the file dialog.
    answers.add([](QDialog& d) { static_cast<Common_DlgMargin02&>(d).accept(); });
    answers.add([](QDialog& d) {
        auto& dialog = static_cast<CDlgDrucken&>(d);
        // Three pages to choose from, the first sheet and two continuation sheets; index 2 is page
        // 3, and 3 copies are asked for.
        EXPECT_EQ(dialog.control<QComboBox>(CDlgDrucken::PageListId)->count(), 3);
        dialog.control<QComboBox>(CDlgDrucken::PageListId)->setCurrentIndex(2);
        dialog.SetDlgItemText(CDlgDrucken::CopiesId, QStringLiteral("3"));
        dialog.accept();
    });
    answers.add([&](QDialog& d) {
        auto& dialog = static_cast<FileDialog&>(d);
        EXPECT_EQ(dialog.chosenFile(), pdf);
        dialog.accept();
    });
    MessageBoxScript boxes;
    view->OnCommand(Cmd::FilePrint);
    // Nothing may be shown in a message box, and every queued dialog must have come up and been
    // answered.
    const QStringList shown = boxes.texts();
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unanswered(), 0);
    EXPECT_EQ(view->PrintPage, 3);
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // Three copies of one page make three PDF pages, and each must carry the typed word.
    EXPECT_EQ(PrintedPdf::pageCount(pdf), 3);
    for (int copy = 1; copy <= 3; ++copy)
        EXPECT_TRUE(PrintedPdf::words(pdf, copy).contains("Getippt")) << copy;
    // The typed text also stayed in the store after the command.
    EXPECT_EQ(store().GetFieldText(field, 3), "Getippt");
    // The command made the print fonts of the factor: the text is as high as when they are.
    const PrintedPdf::Word printed = PrintedPdf::words(pdf, 1)["Getippt"];
    // printPage makes the print fonts at the same factor of 60 before painting, so both words
    // should be equally high.
    const PrintedPdf::Word made = PrintedPdf::words(printPage(3))["Getippt"];
    EXPECT_NEAR(printed.yMax - printed.yMin, made.yMax - made.yMin, kTolerance);
}

TEST_F(EinheitspapierPrintTest, PrinterSelectionLoopsBackToThePrintDialogAndCancelKeepsTheRememberedPrinter)
{
    // The print dialog is shown, and the PDF printer is remembered with reuse switched on.
    setInt(kSection, "ShowMarginDlgEH", 1);
    setString(kSection, "Printer", ApplicationPrinter::pdfPrinterName());
    setInt(kSection, "ReUsePrn", 1);
    ModalRunner::Answering answers;
    // Printer selection, then Cancel in the setup: the remembered printer stays.
    answers.add([](QDialog& d) {
        // The printer selection button opens the print setup; Cancel there leads back to the print
        // dialog.
        static_cast<CDlgDrucken&>(d).control<QAbstractButton>(CDlgDrucken::PrinterSelectionId)->click();
    });
    answers.add([](QDialog& d) { d.reject(); });
    // The print dialog again, and Cancel.
    answers.add([](QDialog& d) {
        // The reuse box is still checked when the print dialog comes back.
        EXPECT_EQ(static_cast<CDlgDrucken&>(d).IsDlgButtonChecked(CDlgDrucken::ReusePrinterId), 1);
        d.reject();
    });
    // The answers above must all be used up, and the titles show print dialog, setup, print dialog
    // in that order.
    view->OnCommand(Cmd::FilePrint);
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.titles(),
              QStringList({"Einheitspaier bedrucken", "Druckeinrichtung", "Einheitspaier bedrucken"}));
    // Cancel in the setup left the remembered printer and its reuse as they were.
    EXPECT_EQ(environment.profileString(kSection, "Printer", QString()), ApplicationPrinter::pdfPrinterName());
    EXPECT_EQ(environment.profileInt(kSection, "ReUsePrn", 0), 1);

    // OK in the setup forgets it.
    answers.add([](QDialog& d) {
        static_cast<CDlgDrucken&>(d).control<QAbstractButton>(CDlgDrucken::PrinterSelectionId)->click();
    });
    // This time OK in the setup, and then Cancel in the print dialog that follows.
    answers.add([](QDialog& d) { d.accept(); });
    answers.add([](QDialog& d) { d.reject(); });
    view->OnCommand(Cmd::FilePrint);
    // After OK in the setup the profile holds "@" as the printer and reuse is off.
    EXPECT_EQ(environment.profileString(kSection, "Printer", QString()), "@");
    EXPECT_EQ(environment.profileInt(kSection, "ReUsePrn", 1), 0);
}

TEST_F(EinheitspapierPrintTest, ARememberedPrinterThatIsGoneFallsBackToTheDefault)
{
    setInt(kSection, "ShowMarginDlgEH", 1);
    // A printer name that no machine offers, remembered with reuse switched on.
    setString(kSection, "Printer", QStringLiteral("Verschwunden 4711"));
    setInt(kSection, "ReUsePrn", 1);
    MessageBoxScript boxes;
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        // The default printer, whichever the machine has at the moment.
        EXPECT_NE(static_cast<CDlgDrucken&>(d).PrinterName, "Verschwunden 4711");
        // The print dialog already sees the default printer, whatever it is on this machine.
        EXPECT_TRUE(ApplicationPrinter::instance().isDefault());
        d.reject();
    });
    view->OnCommand(Cmd::FilePrint);
    const QStringList shown = boxes.texts();
    // One message box names the missing printer and says the default is used in its place.
    EXPECT_EQ(shown, QStringList({"Der Drucker Verschwunden 4711 konnte nicht gefunden werden.\n"
                                  "Es wird der Standarddrucker verwendet."}));
    // The default printer stays selected once the command has ended.
    EXPECT_TRUE(ApplicationPrinter::instance().isDefault());
}

}  // namespace
