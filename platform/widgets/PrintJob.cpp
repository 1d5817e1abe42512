#include "platform/widgets/PrintJob.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/PlatformMessages.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/QPainterCanvas.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/CupsLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <optional>

namespace {

QString preparePdf(QPrinter& printer, const QString& file)
{
    if (file.isEmpty())
        return PlatformMessages::pdfFileNameMissing();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The paper's corner is the origin: no margins.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return {};
}

QString preparePrinter(QPrinter& printer, const QString& name)
{
    printer.setPrinterName(name);
    // An unknown name silently stays on the default printer.
    if (printer.printerName() != name)
        return PlatformMessages::printerMissing().arg(name);
    ApplicationPrinter::instance().applySetup(printer);
    // The printable area's corner is the origin, as on a printer device context.
    printer.setFullPage(false);
    return {};
}

QString refused(const QString& printer)
{
    return PlatformMessages::printJobRefused().arg(printer);
}

// Whether the CUPS queue takes jobs now. Qt does not tell, and it drops the answer of CUPS
// to the job it sends; asking here also leaves a successful request as the last one, so
// the answer to the job is the last one after it.
bool acceptsJobs(const QString& name)
{
    const CupsLibrary& f = CupsLibrary::instance();
    if (!f.loaded())
        return true;  // without libcups Qt reaches no CUPS queue either; its own check decides
    cups_dest_t* dest = f.getNamedDest(CUPS_HTTP_DEFAULT, name.toLocal8Bit().constData(), nullptr);
    if (!dest)
        return true;  // not a queue CUPS knows by this name: Qt's own check decides
    const char* accepting = f.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || qstrcmp(accepting, "false") != 0;
    f.freeDests(1, dest);
    return accepts;
}

// Whether CUPS took the job Qt sent when the painter ended.
bool jobTaken()
{
    const CupsLibrary& f = CupsLibrary::instance();
    return !f.loaded() || f.lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Whether the bytes are a whole PDF file: its header, and its end mark among the last bytes
// (a writer cut short by a full disk leaves a file without it).
bool completePdf(const QByteArray& bytes)
{
    return bytes.startsWith("%PDF-") && bytes.right(64).trimmed().endsWith("%%EOF");
}

// The PDF made in the private folder goes to its name only whole, through the program's one
// writer: a full disk or a failed write leaves an earlier file of that name as it was.
QString publishPdf(const QString& made, const QString& target)
{
    QFile file(made);
    if (!file.open(QIODevice::ReadOnly))
        return PlatformMessages::pdfFileNotWritten().arg(target);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || !completePdf(bytes))
        return PlatformMessages::pdfFileNotWritten().arg(target);
    switch (AtomicFile::write(target, bytes)) {
    case AtomicFile::Result::Written: return {};
    case AtomicFile::Result::CannotCreate: return PlatformMessages::pdfFileCannotBeOpened().arg(target);
    default: return PlatformMessages::pdfFileNotWritten().arg(target);
    }
}

}  // namespace

std::optional<MetricRect> PrintJob::printableArea(const Settings& settings)
{
    const bool pdf = ApplicationPrinter::isPdfPrinter(settings.printerName);
    QPrinter printer(QPrinter::HighResolution);
    // The file is not written: only the paper is looked at.
    if (!(pdf ? preparePdf(printer, QStringLiteral("-")) : preparePrinter(printer, settings.printerName)).isEmpty())
        return std::nullopt;
    const QSizeF size = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    if (size.isEmpty())
        return std::nullopt;
    return MetricRect{0, 0, int(size.width() * 10), -int(size.height() * 10)};
}

QString PrintJob::print(const Settings& settings, const PagePainter& paintPage)
{
    const bool pdf = ApplicationPrinter::isPdfPrinter(settings.printerName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(settings.documentName);
    printer.setCreator(QStringLiteral("Tarvola-Dozave"));
    // Qt writes the PDF as it goes, over whatever had the name, and tells nothing of a write
    // that failed: it writes into a folder of the user's alone, and only the whole file
    // reaches the name asked for.
    std::optional<QTemporaryDir> scratch;
    QString made;
    if (pdf && !settings.pdfFile.isEmpty()) {
        scratch.emplace(QDir::tempPath() + QStringLiteral("/Tarvola-Dozave-XXXXXX"));
        if (!scratch->isValid())
            return PlatformMessages::pdfFileNotWritten().arg(settings.pdfFile);
        made = scratch->filePath(QStringLiteral("print.pdf"));
    }
    const QString problem = pdf ? preparePdf(printer, settings.pdfFile.isEmpty() ? QString() : made)
                                : preparePrinter(printer, settings.printerName);
    if (!problem.isEmpty())
        return problem;
    const QString target = pdf ? QFileInfo(settings.pdfFile).fileName() : settings.printerName;
    if (!printer.isValid())
        return PlatformMessages::printerUnusable().arg(target);
    if (!pdf && !acceptsJobs(printer.printerName()))
        return refused(target);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return pdf ? PlatformMessages::pdfFileCannotBeOpened().arg(settings.pdfFile)
                   : PlatformMessages::printerNotPrepared().arg(target);
    }
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    QPainterCanvas canvas(painter, MetricMapper(dpiX, dpiY), true);
    const int copies = settings.copies < 1 ? 1 : settings.copies;
    bool ok = true;
    for (int copy = 0; copy < copies && ok; ++copy) {
        if (copy > 0)
            ok = printer.newPage();
        if (ok)
            paintPage(canvas);
    }
    ok = painter.end() && ok;
    if (!ok || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted ||
        (!pdf && !jobTaken())) {
        return pdf ? PlatformMessages::pdfFileNotWritten().arg(settings.pdfFile) : refused(target);
    }
    if (pdf)
        return publishPdf(made, settings.pdfFile);
    return {};
}
