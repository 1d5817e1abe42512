#include "platform/widgets/ApplicationPrinter.h"

#include <QPrinter>

ApplicationPrinter& ApplicationPrinter::instance()
{
    static ApplicationPrinter printer;
    return printer;
}

void ApplicationPrinter::select(const QPrinterInfo& printer)
{
    m_name = printer.isNull() ? QString() : printer.printerName();
}

QPrinterInfo ApplicationPrinter::printerInfo() const
{
    if (!m_name.isEmpty()) {
        const QPrinterInfo chosen = findPrinter(m_name);
        if (!chosen.isNull())
            return chosen;
    }
    return QPrinterInfo::defaultPrinter();
}

void ApplicationPrinter::applyTo(QPrinter& printer) const
{
    if (!m_name.isEmpty())
        printer.setPrinterName(m_name);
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
    for (const QPrinterInfo& printer : printers) {
        if (printer.printerName().compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    }
    return {};
}
