#pragma once

#include "platform/render/Canvas.h"

#include <QString>

#include <functional>
#include <optional>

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
    // The area the job's printer can print on, in the page's drawing (its corner the
    // origin): (0, 0) to (width, -height) with the paper chosen for the printer; the whole
    // sheet for a PDF file. None when the printer cannot be used.
    static std::optional<MetricRect> printableArea(const Settings& settings);
};
