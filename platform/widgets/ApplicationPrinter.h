#pragma once

#include <QHash>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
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
    // What the print setup chose for one printer, kept for the session: the paper, the way
    // it lies and the printer's own options (keyword and choice of its driver; the paper
    // source is "InputSlot"). Options not in the map stay as the printer has them.
    struct Setup {
        QPageSize pageSize;  // invalid: the printer's default paper
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QMap<QString, QString> options;
        bool operator==(const Setup&) const = default;
    };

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

    // The setup chosen for a printer; the printer's defaults while none was chosen.
    Setup setupOf(const QString& name) const { return m_setups.value(name); }
    void setSetup(const QString& name, const Setup& setup) { m_setups.insert(name, setup); }
    // Gives a QPrinter, already pointed at a CUPS printer, that printer's setup.
    void applySetup(QPrinter& printer) const;

    // A printer of the system by its name: the exact name first, then any spelling (CUPS
    // queue names do not depend on case). Null when none has it.
    static QPrinterInfo findPrinter(const QString& name);

private:
    QString m_name;
    QHash<QString, Setup> m_setups;
};
