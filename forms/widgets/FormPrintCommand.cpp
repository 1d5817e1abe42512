/*
 * Prints a form document. PrintForm ends the typing and builds a command; Run then warns about
 * texts too large for their boxes before choose loops through the optional offset sheet, the print
 * dialog and, on request, the print setup. After OK, Run reads the form's print settings once,
 * makes the store's print fonts, checks the page against the printable area when a check is given,
 * asks for a file when the printer is a PDF printer, and hands PrintJob a painting callback. The
 * printer choice and the answers of the offset sheet are written to the form's settings section in
 * batches.
 */
#include "forms/widgets/FormPrintCommand.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "forms/widgets/CDlgDrucken.h"
#include "forms/widgets/Common_DlgMargin02.h"
#include "platform/model/MessageBox.h"
#include "platform/model/ShellFolders.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/PrintJob.h"
#include "platform/widgets/PrintSetupDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

// Entries of the form's section: the remembered printer name (NoPrinter when there is none) and
// whether it is reused (1).
const QString kPrinter = QStringLiteral("Printer");
const QString kReUsePrn = QStringLiteral("ReUsePrn");

// A document's title without the extension of its file, if it has one of ours ("D.V.1"
// keeps its dots).
QString baseTitle(const QString& title)
{
    // Both extensions are four characters long, which is why chopped(4) removes exactly the
    // extension. "Form.AEF" gives "Form", while "D.V.1" matches neither and stays whole.
    for (const char* extension : {".aef", ".fdv"}) {
        if (title.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return title.chopped(4);
    }
    return title;
}

// What the offset sheet of a form shows: its caption and a title per kind of sheet.
struct MarginsSheet {
    QString caption;
    QStringList titles;
};

// Einheitspapier gets two titles and every other form four. EditMargins reads titles.at(kind - 1)
// up to sheetKindCount, so the list must be at least that long.
MarginsSheet marginsSheet(FormPrintSettings::Form form)
{
    if (form == FormPrintSettings::Form::Einheitspapier)
        return {FormsMessages::ehMarginsTitle(),
                {FormsMessages::ehMarginsFirstSheetTab(), FormsMessages::ehMarginsSheetTab()}};
    return {FormsMessages::dv1MarginsTitle(),
            {FormsMessages::dv1MarginsFrontTab(), FormsMessages::dv1MarginsBackTab(),
             FormsMessages::dv1MarginsBisFrontTab(), FormsMessages::dv1MarginsBisBackTab()}};
}

}  // namespace

FormPrintCommand::FormPrintCommand(QWidget* view, FormsEnvironment& environment, Form form)
    : m_view(view), m_environment(environment), m_form(std::move(form))
{}

bool FormPrintCommand::showsMarginsFirst() const
{
    // A missing entry reads as 0, so by default both forms show the sheet first.
    const int value = m_environment.profileInt(FormPrintSettings::section(m_form.kind),
                                               FormPrintSettings::showMarginsEntry(m_form.kind), 0);
    // The Einheitspapier asks for 0, the D.V.1 for anything but 1.
    return m_form.kind == FormPrintSettings::Form::Einheitspapier ? value == 0 : value != 1;
}

bool FormPrintCommand::EditMargins(QWidget* view, FormsEnvironment& environment, FormPrintSettings::Form form)
{
    const QString section = FormPrintSettings::section(form);
    const QString showEntry = FormPrintSettings::showMarginsEntry(form);
    const FormPrintSettings stored = FormPrintSettings::read(environment, form);
    const MarginsSheet shown = marginsSheet(form);
    const int kinds = FormPrintSettings::sheetKindCount(form);
    // The sheet's help context replaces the current one and is restored after the sheet, whether
    // it ends with OK or cancel.
    const int saved = environment.helpContext();
    environment.setHelpContext(MarginsHelpContext);
    Common_DlgMargin02 sheet(view);
    sheet.SetPageCount(kinds);
    sheet.SetCaption(shown.caption);
    for (int kind = 1; kind <= kinds; ++kind)
        sheet.SetPageTitle(kind, shown.titles.at(kind - 1));
    sheet.SetNoShowBeforePrint(environment.profileInt(section, showEntry, 0));
    for (int kind = 1; kind <= kinds; ++kind)
        sheet.SetOffsets(kind, stored.offsets[std::size_t(kind - 1)]);
    // On cancel nothing is written, and the stored settings stay as they were.
    const bool accepted = sheet.DoModal() == KwbDialog::IdOk;
    if (accepted) {
        // Up to nine values, stored together: another program holding the settings' lock
        // keeps the clerk waiting once, not once for each.
        const auto batch = environment.settingsBatch();
        // Einheitspapier writes five of these values: the switch and a left and a top offset for
        // each of its two kinds.
        environment.writeProfileInt(section, showEntry, sheet.GetNoShowBeforePrint());
        for (int kind = 1; kind <= kinds; ++kind) {
            const FormPrintSettings::Offsets offsets = sheet.GetOffsets(kind);
            environment.writeProfileInt(section, FormPrintSettings::leftEntry(form, kind), offsets.left);
            environment.writeProfileInt(section, FormPrintSettings::topEntry(form, kind), offsets.top);
        }
    }
    environment.setHelpContext(saved);
    return accepted;
}

void FormPrintCommand::SelectRememberedPrinter(const QString& name)
{
    // When selectByName fails, the machine knows no printer of that name. The default printer is
    // then selected, and the message names the lost printer.
    if (ApplicationPrinter::instance().selectByName(name))
        return;
    ApplicationPrinter::instance().selectDefault();
    MessageBox::show(FormsMessages::printerNotFoundUsingDefault().arg(name), MessageBox::Ok);
}

bool FormPrintCommand::PrintSetup(QWidget* parent, FormsEnvironment& environment, const QString& section)
{
    const int saved = environment.helpContext();
    environment.setHelpContext(PrintSetupHelpContext);
    const bool chosen = PrintSetupDialog::run(parent);
    // The help context is restored before anything is written, on OK and on cancel alike.
    environment.setHelpContext(saved);
    // A cancelled setup keeps the remembered printer.
    if (chosen && !section.isEmpty()) {
        // With NoPrinter and ReUsePrn 0 stored, choose skips SelectRememberedPrinter next time, so
        // the printer picked in the setup stays selected.
        const auto batch = environment.settingsBatch();
        environment.writeProfileString(section, kPrinter, NoPrinter);
        environment.writeProfileInt(section, kReUsePrn, 0);
    }
    return chosen;
}

bool FormPrintCommand::choose(int pageCount)
{
    const QString section = FormPrintSettings::section(m_form.kind);
    // Each round builds a new dialog and rereads the remembered printer, so a printer chosen in
    // the setup below shows in the next round. The offset sheet is offered again in every round
    // while its switch allows it.
    for (;;) {
        if (showsMarginsFirst())
            EditMargins(m_view, m_environment, m_form.kind);
        CDlgDrucken dialog(m_view);
        const QString remembered = m_environment.profileString(section, kPrinter, NoPrinter);
        // A remembered name preselects only together with ReUsePrn 1, and the dialog's reuse box
        // then starts ticked.
        if (remembered != NoPrinter && m_environment.profileInt(section, kReUsePrn, 0) == 1) {
            dialog.ReusePrinter = 1;
            SelectRememberedPrinter(remembered);
        }
        // Clamped to fit the dialog's 16-bit field: 0 rows gives 1, and 70000 gives 65535.
        dialog.PageCount = uint16_t(qBound(1, pageCount, 0xFFFF));
        dialog.FormKind = m_form.kind == FormPrintSettings::Form::Einheitspapier ? 0 : 1;
        dialog.PrinterName = ApplicationPrinter::instance().effectiveName();
        if (dialog.DoModal() == KwbDialog::IdOk) {
            const auto batch = m_environment.settingsBatch();
            // ReUsePrn first takes the dialog's value and, when reuse is on, is written again as 1
            // beside the printer name, so a value such as 2 is stored as 1. Without reuse the name
            // goes back to NoPrinter.
            m_environment.writeProfileInt(section, kReUsePrn, dialog.ReusePrinter);
            if (dialog.ReusePrinter) {
                m_environment.writeProfileString(section, kPrinter, dialog.PrinterName);
                m_environment.writeProfileInt(section, kReUsePrn, 1);
            } else {
                m_environment.writeProfileString(section, kPrinter, NoPrinter);
            }
            // Copies and page are kept for Run; they change only on OK.
            Copies = dialog.Copies;
            PrintPage = dialog.SelectedPage;
            return true;
        }
        // A cancel without the printer-selection request ends the command. With the request, the
        // setup runs and the loop shows the dialog again, whatever the setup returned.
        if (!dialog.PrinterSelectionWanted)
            return false;
        // Back to the print dialog with the printer chosen now.
        PrintSetup(m_view, m_environment, section);
    }
}

bool FormPrintCommand::PrintDespiteBoxesOutside(const QString& printer, const QStringList& boxes)
{
    const QString text = FormsMessages::textsOutsidePrintableArea().arg(printer, BoxListText(boxes));
    return MessageBox::show(text, MessageBox::OkCancel | MessageBox::IconWarning) == MessageBox::IdOk;
}

bool FormPrintCommand::PrintDespiteBoxesNotFitting(int printerFontFactor, const QStringList& boxes)
{
    // Chained arg: the factor fills the lowest placeholder, then the list fills the next one.
    const QString text = FormsMessages::textsTooLargeForBoxes().arg(printerFontFactor).arg(BoxListText(boxes));
    return MessageBox::show(text, MessageBox::OkCancel | MessageBox::IconWarning) == MessageBox::IdOk;
}

QString FormPrintCommand::BoxListText(const QStringList& boxes)
{
    // mid clamps to the list's size, so up to ten boxes are all named. With 11 boxes the one-more
    // text follows the ten names; with 12 it is the plural text with 2.
    const QString listed = boxes.mid(0, ListedBoxes).join(QStringLiteral(", "));
    const qsizetype more = boxes.size() - ListedBoxes;
    if (more <= 0)
        return listed;
    const QString rest = more == 1 ? FormsMessages::oneMoreBox() : FormsMessages::moreBoxes().arg(more);
    return listed + QStringLiteral(", ") + rest;
}

QString FormPrintCommand::defaultPdfPath(const QString& documentTitle)
{
    const QString name = baseTitle(documentTitle);
    // Falls back to the home folder when no documents folder is known; "Form.aef" becomes
    // "Form.pdf" in that folder.
    const QString folder = ShellFolders::documentsFolder().value_or(QDir::homePath());
    return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

QString FormPrintCommand::choosePdfFile(const QString& documentTitle) const
{
    FileDialog dialog(m_view, false, FileDialog::OverwritePrompt | FileDialog::PathMustExist);
    dialog.setWindowTitle(FormsMessages::printToPdfTitle());
    dialog.setFilters({{FormsMessages::pdfFilesFilter(), QStringLiteral("*.pdf")}});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QFileInfo proposal(defaultPdfPath(documentTitle));
    dialog.startIn(QStringLiteral("PDF"), proposal.absolutePath());
    dialog.proposeFileName(proposal.fileName());
    // An empty string on cancel, which Run takes as giving up.
    return dialog.run() ? dialog.chosenFile() : QString();
}

void FormPrintCommand::PrintForm(QWidget* view, FormsEnvironment& environment, Form form, CKqEditWindow& fields,
                                 const QString& documentTitle, int& printPage, const PagePainter& paint)
{
    // The store holds what was typed; the typing in the box ends with the print.
    fields.EndTyping();
    // printPage goes in as the starting page and comes back as the command's PrintPage. That value
    // changes only on the dialog's OK, so a print refused after the dialog still keeps the newly
    // chosen page.
    FormPrintCommand command(view, environment, std::move(form));
    command.PrintPage = printPage;
    command.Run(fields, documentTitle, paint);
    printPage = command.PrintPage;
}

bool FormPrintCommand::Run(CKqEditWindow& fields, const QString& documentTitle, const PagePainter& paint)
{
    // Cleared first, so a refusal or a cancel leaves it empty; only a failed PrintJob sets it.
    LastError.clear();
    // Told before anything else is asked: the clerk may rather shorten the texts first.
    if (m_form.boxesNotFitting) {
        // This check reads the settings as they are before the offset sheet may change them.
        const FormPrintSettings before = FormPrintSettings::read(m_environment, m_form.kind);
        const QStringList overfull = m_form.boxesNotFitting(before);
        if (!overfull.isEmpty() && !PrintDespiteBoxesNotFitting(before.printerFontFactor, overfull))
            return false;
    }
    if (!choose(fields.GetRowCount()))
        return false;
    // An untitled document takes the form's fallback title, both for the job's name and for the
    // proposed PDF file.
    const QString title = documentTitle.isEmpty() ? m_form.fallbackTitle : documentTitle;
    PrintJob::Settings job;
    job.printerName = ApplicationPrinter::instance().effectiveName();
    job.documentName = baseTitle(title);
    job.copies = Copies;
    // Copied out of the member because the painting callback captures page and settings by
    // reference.
    const int page = PrintPage;
    // Every copy prints with what the settings say now, after the offset sheet.
    const FormPrintSettings settings = FormPrintSettings::read(m_environment, m_form.kind);
    // Made once for the job: the check of the printable area and the painting only read them.
    fields.CreatePrintFonts(settings.printerFontFactor);
    // The PDF printer is recognised from the job's printer name, but its file is asked for only
    // after the area check has passed.
    const bool pdf = ApplicationPrinter::isPdfPrinter(job.printerName);
    if (m_form.boxesOutside) {
        // When the printable area is unknown, the check is skipped and the print goes ahead.
        if (const std::optional<MetricRect> area = PrintJob::printableArea(job)) {
            const QStringList outside = m_form.boxesOutside(page, settings, *area);
            if (!outside.isEmpty() && !PrintDespiteBoxesOutside(job.printerName, outside))
                return false;
        }
    }
    if (pdf) {
        job.pdfFile = choosePdfFile(title);
        if (job.pdfFile.isEmpty())
            return false;
    }
    // print returns an error text, which is empty on success; the callback paints the chosen page
    // with the settings read above.
    LastError = PrintJob::print(job, [&](Canvas& canvas) { paint(canvas, page, settings); });
    if (!LastError.isEmpty()) {
        // The error is shown to the clerk and also stays in LastError.
        MessageBox::show(LastError, MessageBox::Ok | MessageBox::IconError);
        return false;
    }
    return true;
}
