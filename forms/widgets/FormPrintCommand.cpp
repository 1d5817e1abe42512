#include "forms/widgets/FormPrintCommand.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/widgets/CDlgDrucken.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "platform/model/ShellFolders.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/PrintJob.h"
#include "platform/widgets/PrintSetupDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <utility>

namespace {

const QString kPrinter = QStringLiteral("Printer");
const QString kReUsePrn = QStringLiteral("ReUsePrn");

// A document's title without the extension of its file, if it has one of ours ("D.V.1"
// keeps its dots).
QString baseTitle(const QString& title)
{
    for (const char* extension : {".aef", ".fdv"}) {
        if (title.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return title.chopped(4);
    }
    return title;
}

}  // namespace

FormPrintCommand::FormPrintCommand(QWidget* view, FormsEnvironment& environment, Form form)
    : m_view(view), m_environment(environment), m_form(std::move(form))
{}

bool FormPrintCommand::showsMarginsFirst() const
{
    const int value = Profile::instance().GetProfileInt(m_form.section, m_form.showMarginsEntry, 0);
    // The Einheitspapier asks for 0, the D.V.1 for anything but 1.
    return m_form.formKind == 0 ? value == 0 : value != 1;
}

void FormPrintCommand::SelectRememberedPrinter(const QString& name)
{
    if (ApplicationPrinter::instance().selectByName(name))
        return;
    ApplicationPrinter::instance().selectDefault();
    MessageBox::show(QStringLiteral("Der Drucker %1 konnte nicht gefunden werden.\n"
                                    "Es wird der Standarddrucker verwendet.")
                         .arg(name),
                     MessageBox::Ok);
}

bool FormPrintCommand::PrintSetup(QWidget* parent, FormsEnvironment& environment, const QString& section)
{
    const int saved = environment.helpContext();
    environment.setHelpContext(PrintSetupHelpContext);
    const bool chosen = PrintSetupDialog::run(parent);
    environment.setHelpContext(saved);
    // A cancelled setup keeps the remembered printer.
    if (chosen && !section.isEmpty()) {
        Profile& profile = Profile::instance();
        profile.WriteProfileString(section, kPrinter, NoPrinter);
        profile.WriteProfileInt(section, kReUsePrn, 0);
    }
    return chosen;
}

bool FormPrintCommand::choose(int pageCount, const Margins& margins)
{
    Profile& profile = Profile::instance();
    for (;;) {
        if (showsMarginsFirst() && margins)
            margins();
        CDlgDrucken dialog(m_view);
        const QString remembered = profile.GetProfileString(m_form.section, kPrinter, NoPrinter);
        if (remembered != NoPrinter && profile.GetProfileInt(m_form.section, kReUsePrn, 0) == 1) {
            dialog.ReusePrinter = 1;
            SelectRememberedPrinter(remembered);
        }
        dialog.PageCount = uint16_t(qBound(1, pageCount, 0xFFFF));
        dialog.FormKind = uint16_t(m_form.formKind);
        dialog.PrinterName = ApplicationPrinter::instance().effectiveName();
        if (dialog.DoModal() == KwbDialog::IdOk) {
            profile.WriteProfileInt(m_form.section, kReUsePrn, dialog.ReusePrinter);
            if (dialog.ReusePrinter) {
                profile.WriteProfileString(m_form.section, kPrinter, dialog.PrinterName);
                profile.WriteProfileInt(m_form.section, kReUsePrn, 1);
            } else {
                profile.WriteProfileString(m_form.section, kPrinter, NoPrinter);
            }
            Copies = dialog.Copies;
            PrintPage = dialog.SelectedPage;
            return true;
        }
        if (!dialog.PrinterSelectionWanted)
            return false;
        // Back to the print dialog with the printer chosen now.
        PrintSetup(m_view, m_environment, m_form.section);
    }
}

QString FormPrintCommand::defaultPdfPath(const QString& documentTitle)
{
    const QString name = baseTitle(documentTitle);
    const QString folder = ShellFolders::documentsFolder().value_or(QDir::homePath());
    return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

QString FormPrintCommand::choosePdfFile(const QString& documentTitle) const
{
    FileDialog dialog(m_view, false, FileDialog::OverwritePrompt | FileDialog::PathMustExist);
    dialog.setWindowTitle(QStringLiteral("Drucken in PDF-Datei"));
    dialog.setFilters({{QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("*.pdf")}});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.proposeFileName(defaultPdfPath(documentTitle));
    return dialog.run() ? dialog.chosenFile() : QString();
}

void FormPrintCommand::PrintForm(QWidget* view, FormsEnvironment& environment, Form form, CKqEditWindow& fields,
                                 const QString& documentTitle, int& printPage, const Margins& margins,
                                 const std::function<void(Canvas& canvas)>& paintPage)
{
    fields.SelectField(fields.GetCurrentField(), 0);
    FormPrintCommand command(view, environment, std::move(form));
    command.PrintPage = printPage;
    command.Run(fields.GetRowCount(), documentTitle, margins, [&](Canvas& canvas, int page) {
        printPage = page;
        paintPage(canvas);
    });
    printPage = command.PrintPage;
}

bool FormPrintCommand::Run(int pageCount, const QString& documentTitle, const Margins& margins,
                           const PagePainter& paint)
{
    LastError.clear();
    if (!choose(pageCount, margins))
        return false;
    const QString title = documentTitle.isEmpty() ? m_form.fallbackTitle : documentTitle;
    PrintJob::Settings job;
    job.printerName = ApplicationPrinter::instance().effectiveName();
    job.documentName = baseTitle(title);
    job.copies = Copies;
    if (ApplicationPrinter::isPdfPrinter(job.printerName)) {
        job.pdfFile = choosePdfFile(title);
        if (job.pdfFile.isEmpty())
            return false;
    }
    const int page = PrintPage;
    LastError = PrintJob::print(job, [&](Canvas& canvas) { paint(canvas, page); });
    if (!LastError.isEmpty()) {
        MessageBox::show(LastError, MessageBox::Ok | MessageBox::IconError);
        return false;
    }
    return true;
}
