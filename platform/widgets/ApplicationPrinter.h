#pragma once

#include <QPrinterInfo>
#include <QString>

class QPrinter;

// The application's printer: the one the print commands start with. Empty means the
// system's default printer. Print setup and the views' remembered printers change it.
class ApplicationPrinter {
public:
    static ApplicationPrinter& instance();

    // The chosen printer's name; empty while the default printer is used.
    QString printerName() const { return m_name; }
    bool isDefault() const { return m_name.isEmpty(); }

    void select(const QPrinterInfo& printer);
    void selectDefault() { m_name.clear(); }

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
