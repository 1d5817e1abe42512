#pragma once

#include <QString>

#include <functional>

class Canvas;

// One print job onto a printer of the machine or into a PDF file, as the framework's print
// loop did it: the same page drawn once per copy through a canvas in 0.1 mm at the
// printer's own resolution (never through an image). The origin of the drawing is the
// top-left corner of the printer's printable area; for a PDF file it is the paper's corner.
class PrintJob {
public:
    struct Settings {
        QString printerName;  // a CUPS printer, or ApplicationPrinter::pdfPrinterName()
        QString pdfFile;  // the file the PDF printer writes
        QString documentName;  // the job's title
        int copies = 1;
    };
    // Draws one copy of the page.
    using PagePainter = std::function<void(Canvas& canvas)>;

    // Empty on success, else a German message saying what failed.
    static QString print(const Settings& settings, const PagePainter& paintPage);
};
