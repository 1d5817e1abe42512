#pragma once

#include "forms/model/FormPrintSettings.h"
#include "platform/render/Canvas.h"

#include <QString>
#include <QStringList>

#include <functional>

class CDlgDrucken;
class CKqEditWindow;
class FormsEnvironment;
class QWidget;

// The print command of both form views: the print-offset sheet unless the clerk switched it
// off, the print dialog (which loops back to itself after the printer selection), and the job
// that prints the chosen page once per copy, to a printer of the machine or into a PDF file
// the clerk names. The settings are those of the form's section: "Printer", "ReUsePrn", the
// switch of the offset sheet, and the print settings of the page, read once when the job
// starts.
class FormPrintCommand {
public:
    // The boxes of a page (1 the first) whose texts would reach outside the printable area
    // (in the page's drawing) with the settings of the print, named as the clerk knows them.
    using BoxesOutside =
        std::function<QStringList(int page, const FormPrintSettings& settings, const MetricRect& printableArea)>;
    // The boxes of the document whose printed texts would not stay inside them with the
    // settings of the print (print fonts and correction), named as the clerk knows them.
    using BoxesNotFitting = std::function<QStringList(const FormPrintSettings& settings)>;
    struct Form {
        FormPrintSettings::Form kind = FormPrintSettings::Form::Einheitspapier;
        QString fallbackTitle;  // the file name of an untitled document
        BoxesOutside boxesOutside;  // none: the page is sent unchecked
        BoxesNotFitting boxesNotFitting;  // none: the texts are not measured against their boxes
    };
    // Draws a page (1 the first) onto the paper with the settings of the print.
    using PagePainter = std::function<void(Canvas& canvas, int page, const FormPrintSettings& settings)>;
    static constexpr int PrintSetupHelpContext = 122;
    static inline const QString NoPrinter = QStringLiteral("@");

    FormPrintCommand(QWidget* view, FormsEnvironment& environment, Form form);

    // Runs the command over the pages of the store; true when a page was printed. The
    // store's print fonts are made for the settings of the print before the page is checked
    // and painted, so painting only reads. PrintPage holds the chosen page after a completed
    // print dialog, Copies the copies.
    bool Run(CKqEditWindow& fields, const QString& documentTitle, const PagePainter& paint);
    int PrintPage = 1;
    int Copies = 1;

    // The File Print command of a form view: the typing in the box being edited ends, as with
    // Save (the store holds what was typed already), then Run from the view's printPage,
    // which keeps the page chosen.
    static void PrintForm(QWidget* view, FormsEnvironment& environment, Form form, CKqEditWindow& fields,
                          const QString& documentTitle, int& printPage, const PagePainter& paint);
    // The print-offset sheet of a form (one page per kind of sheet), its answers stored on
    // OK. True on OK.
    static bool EditMargins(QWidget* view, FormsEnvironment& environment, FormPrintSettings::Form form);
    static constexpr int MarginsHelpContext = 120;
    // The message of the last failure, shown to the clerk too; empty after success.
    QString LastError;

    // Whether the offset sheet comes before the print dialog.
    bool showsMarginsFirst() const;
    // The print setup of the application; after OK the remembered printer of the form is
    // forgotten, so the one chosen there is used (no section: the application's command,
    // which forgets nothing). True on OK.
    static bool PrintSetup(QWidget* parent, FormsEnvironment& environment, const QString& section);
    // The remembered printer made the application's; a name the machine no longer knows
    // is reported and the default printer is used.
    static void SelectRememberedPrinter(const QString& name);
    // Where the PDF printer writes by default: the documents folder, named after the
    // document.
    static QString defaultPdfPath(const QString& documentTitle);

    // The question before a page whose texts the printer would cut: true to print anyway.
    static bool PrintDespiteBoxesOutside(const QString& printer, const QStringList& boxes);
    // The question before printing a document whose texts would run over their boxes at the
    // print font size (percent): true to print anyway.
    static bool PrintDespiteBoxesNotFitting(int printerFontFactor, const QStringList& boxes);
    // The boxes as a message lists them: the first ListedBoxes, and how many more, so that
    // the message stays on the screen however many there are.
    static constexpr int ListedBoxes = 10;
    static QString BoxListText(const QStringList& boxes);

private:
    // The print dialog until it ends with OK (true) or with a plain Cancel (false).
    bool choose(int pageCount);
    QString choosePdfFile(const QString& documentTitle) const;

    QWidget* m_view;
    FormsEnvironment& m_environment;
    Form m_form;
};
