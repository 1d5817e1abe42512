#pragma once

#include <QPrinterInfo>
#include <QString>
#include <QStringList>

class QPrinter;

// The application's printer: the one the print commands start with. Empty means the
// system's default printer. Print setup and the views' remembered printers change it.
// Besides the machine's CUPS printers there is always the PDF printer, which writes a file;
// it is the default when the machine has no printer at all.
class ApplicationPrinter {
public:
    static ApplicationPrinter& instance();

    // The chosen printer's name; empty while the default printer is used.
    QString printerName() const { return m_name; }
    bool isDefault() const { return m_name.isEmpty(); }

    void select(const QPrinterInfo& printer);
    void selectDefault() { m_name.clear(); }
    // Selects a printer by its name (a CUPS printer or the PDF printer); false, and nothing
    // changed, when the machine has no printer of that name.
    bool selectByName(const QString& name);

    // The name of the printer that prints now: the chosen one while it exists, else the
    // default printer, else the PDF printer.
    QString effectiveName() const;

    // The PDF printer's name, as it is listed and remembered.
    static QString pdfPrinterName();
    static bool isPdfPrinter(const QString& name) { return name == pdfPrinterName(); }
    // Every printer to choose from: the CUPS printers, then the PDF printer.
    static QStringList printerNames();
    // The system's default printer, or the PDF printer when there is none.
    static QString defaultPrinterName();

    // The chosen printer, or the default printer (null when the system has none).
    QPrinterInfo printerInfo() const;
    // Points a QPrinter at the chosen printer; leaves it on its default otherwise.
    void applyTo(QPrinter& printer) const;

    // A printer of the system by its name: the exact name first, then any spelling (CUPS
    // queue names do not depend on case). Null when none has it.
    static QPrinterInfo findPrinter(const QString& name);

private:
    QString m_name;
};
