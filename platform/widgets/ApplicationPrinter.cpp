/*
 * Keeps the session's chosen printer by name, plus a setup per printer name, and resolves the name
 * against the system's printers when asked. An empty name, or one the system no longer lists,
 * falls back to the system default, and that to the PDF printer's name. The PDF printer is never
 * given to a QPrinter by name. applySetup looks up the QPrinter's current name, so it belongs
 * after applyTo or after the name was set.
 */
#include "platform/widgets/ApplicationPrinter.h"

#include "platform/model/PlatformMessages.h"
#include <QPrintEngine>
#include <QPrinter>

namespace {

// The print engine's key for the options Qt passes on to CUPS with the job, as pairs of
// keyword and value.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

}  // namespace

ApplicationPrinter& ApplicationPrinter::instance()
{
    // Function-local static: made on first use and shared by every caller.
    static ApplicationPrinter printer;
    return printer;
}

void ApplicationPrinter::select(const QPrinterInfo& printer)
{
    // A null info clears the choice, which means the default printer.
    m_name = printer.isNull() ? QString() : printer.printerName();
}

QPrinterInfo ApplicationPrinter::printerInfo() const
{
    // The PDF name is no system queue, so it is not looked up; the default printer is returned for
    // it.
    if (!m_name.isEmpty() && !isPdfPrinter(m_name)) {
        const QPrinterInfo chosen = findPrinter(m_name);
        if (!chosen.isNull())
            return chosen;
    }
    return QPrinterInfo::defaultPrinter();
}

void ApplicationPrinter::applyTo(QPrinter& printer) const
{
    if (!m_name.isEmpty() && !isPdfPrinter(m_name))
        printer.setPrinterName(m_name);
}

void ApplicationPrinter::applySetup(QPrinter& printer) const
{
    const auto found = m_setups.constFind(printer.printerName());
    if (found == m_setups.constEnd())
        return;
    const Setup& setup = *found;
    if (setup.pageSize.isValid())
        printer.setPageSize(setup.pageSize);
    // Set even when no paper was chosen, so a stored setup always fixes the orientation, Portrait
    // unless set.
    printer.setPageOrientation(setup.orientation);
    if (setup.options.isEmpty() || !printer.printEngine())
        return;
    // The pairs already on the engine are kept and this setup's keyword and value pairs appended
    // after them.
    QStringList pairs = printer.printEngine()->property(CupsOptionsKey).toStringList();
    for (auto option = setup.options.constBegin(); option != setup.options.constEnd(); ++option)
        pairs << option.key() << option.value();
    printer.printEngine()->setProperty(CupsOptionsKey, pairs);
}

QPrinterInfo ApplicationPrinter::findPrinter(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& printer : printers) {
        if (printer.printerName() == name)
            return printer;
    }
    // Only tried after no exact match, so of two names differing in case the exact one is
    // preferred.
    for (const QPrinterInfo& printer : printers) {
        if (printer.printerName().compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    }
    return {};
}

bool ApplicationPrinter::selectByName(const QString& name)
{
    // The PDF printer is accepted without a lookup among the system's printers.
    if (isPdfPrinter(name)) {
        m_name = name;
        return true;
    }
    const QPrinterInfo printer = findPrinter(name);
    if (printer.isNull())
        return false;
    select(printer);
    return true;
}

QString ApplicationPrinter::effectiveName() const
{
    if (isPdfPrinter(m_name))
        return m_name;
    const QPrinterInfo printer = printerInfo();
    return printer.isNull() ? pdfPrinterName() : printer.printerName();
}

QString ApplicationPrinter::pdfPrinterName()
{
    return PlatformMessages::pdfPrinterName();
}

QStringList ApplicationPrinter::printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Removing then appending lists the PDF name exactly once, and last.
    names.removeAll(pdfPrinterName());
    names.append(pdfPrinterName());
    return names;
}

QString ApplicationPrinter::defaultPrinterName()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? pdfPrinterName() : printer.printerName();
}
