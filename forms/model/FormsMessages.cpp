/*
 * Holds the German texts of the forms, plus English counterparts whose names end in En, each
 * returned by its own function. The const char* getters return string literals, which live for the
 * whole program, so a caller may keep the pointer, put it into an exception or pass it as a
 * printf-style format. The QString getters build their value with QStringLiteral and carry
 * %1-style markers for QString::arg. dv1FrontBoxName and dv1PageBoxName map a field index to the
 * box name the clerk sees and fall back to fieldNumber() for an index outside their tables.
 */
#include "forms/model/FormsMessages.h"

#include <iterator>

namespace FormsMessages {

// These file-load texts are plain literals with no placeholder.
const char* sheetCountInvalid()
{
    return "Die Zahl der Ergänzungsblätter ist ungültig.";
}

const char* tooManyTexts()
{
    return "Die Datei hat zu viele Texte.";
}

const char* currencyCountInvalid()
{
    return "Die Zahl der Währungsangaben ist ungültig.";
}

const char* tooManyFirstSheetTexts()
{
    return "Die Datei hat zu viele Texte des ersten Blatts.";
}

const char* tooManySheetTexts()
{
    return "Die Datei hat zu viele Texte der Ergänzungsblätter.";
}

const char* sheetTextsIncomplete()
{
    return "Die Texte der Ergänzungsblätter sind unvollständig.";
}

// Prefixes that say whether a listed box lies on the first sheet or on a continuation sheet; the
// continuation prefix carries the fixed "Seite 2", whatever the sheet.
QString firstSheetListPrefix()
{
    return QStringLiteral("Seite 1 - ");
}

QString sheetListPrefix()
{
    return QStringLiteral("Seite 2 - ");
}

// Ends in a space, so a number appended to it reads, for example, "Feld 8".
QString boxPrefix()
{
    return QStringLiteral("Feld ");
}

QString boxB()
{
    return QStringLiteral("Feld B");
}

QString box44()
{
    return QStringLiteral("Feld 44");
}

QString box44Deadline()
{
    return QStringLiteral("Feld 44 (Ein-/Ausfuhrfrist)");
}

QString box47()
{
    return QStringLiteral("Feld 47");
}

QString box47Sum()
{
    return QStringLiteral("Feld 47 (Summe)");
}

// Takes the field index as %1, e.g. arg(61) gives "Feld-Nummer 61"; both D.V.1 box-name functions
// use it for an index they have no name for.
QString fieldNumber()
{
    return QStringLiteral("Feld-Nummer %1");
}

// %1 is the number of a box-47 item, e.g. arg(3) gives "Feld 47-3 (Summe)".
QString box47ItemSum()
{
    return QStringLiteral("Feld 47-%1 (Summe)");
}

QString box47Item()
{
    return QStringLiteral("Feld 47-%1");
}

QString box47Total()
{
    return QStringLiteral("Feld 47 (Gesamtsumme)");
}

// File errors of a D.V.1; none has a placeholder.
const char* tooManyAuthorNames()
{
    return "Die Datei nennt zu viele Namen ihres Verfassers.";
}

const char* fieldsDoNotFitDv1()
{
    return "Die Felder der Datei passen nicht zu einer Zollwertanmeldung D.V.1.";
}

const char* checkBoxAnswersDamaged()
{
    return "Die Antworten der Ankreuzfelder sind beschädigt.";
}

const char* tooManyFrontPageFields()
{
    return "Die Datei hat zu viele Felder der ersten Seite.";
}

const char* tooManyFollowingPageFields()
{
    return "Die Datei hat zu viele Felder der Folgeseiten.";
}

const char* pageCountInvalid()
{
    return "Die Seitenzahl der Datei ist ungültig.";
}

const char* frontPageFieldsMissing()
{
    return "Der Datei fehlen Felder der ersten Seite.";
}

// printf format with two %d, filled in order: the goods item, then the page, so 4 and 2 give
// "Position 4 auf Seite 2".
const char* goodsItemOnPage()
{
    return "Position %d auf Seite %d";
}

// Texts beginning "Feldspeicher" report a problem found in the field store's own data, as opposed
// to the file-level texts above.
const char* storeColumnsWithoutPages()
{
    return "Feldspeicher beschädigt: ein Formular ohne Folgeseiten hat Spalten.";
}

const char* storePageCountZero()
{
    return "Feldspeicher beschädigt: die Seitenzahl ist 0.";
}

const char* storeUnknownMode()
{
    return "Feldspeicher beschädigt: unbekannte Betriebsart.";
}

const char* storeIncomplete()
{
    return "Feldspeicher unvollständig: weniger Daten als angekündigt.";
}

const char* storeUnknownSignature()
{
    return "Feldspeicher beschädigt: unbekannte Kennung.";
}

const char* storeNewerVersion()
{
    return "Feldspeicher in einer neueren, unbekannten Version.";
}

const char* storeTooManyFields()
{
    return "Feldspeicher beschädigt: zu viele Felder.";
}

const char* storeFormatsDoNotFitTexts()
{
    return "Feldspeicher beschädigt: Feldformate und Feldtexte passen nicht zusammen.";
}

const char* storeCellCountWrong()
{
    return "Feldspeicher beschädigt: die Zahl der Folgeseitentexte stimmt nicht.";
}

const char* storeTooManyCells()
{
    return "Feldspeicher beschädigt: zu viele Folgeseitentexte.";
}

const char* storeCellFormatsDoNotFitTexts()
{
    return "Feldspeicher beschädigt: Folgeseitenformate und -texte passen nicht zusammen.";
}

const char* storeTextTooLong()
{
    return "Feldspeicher beschädigt: ein Feldtext ist länger, als ein Feld fassen kann.";
}

// File-level counterpart of storeTextTooLong.
const char* textTooLong()
{
    return "Die Datei hat einen Text, der länger ist, als ein Feld fassen kann.";
}

const char* authorNameTooLong()
{
    return "Die Datei nennt ihren Verfasser mit einem zu langen Namen.";
}

// Names the function and the rule it checks: rows count from 1.
const char* setFieldFontNeedsRow()
{
    return "SetFieldFont braucht eine Zeile ab 1.";
}

QString functionNotImplemented()
{
    return QStringLiteral("Funktion nicht implementiert!");
}

// Holds a line break, so the old and the replacement function stand on separate lines.
QString oldSetFontFunction()
{
    return QStringLiteral("Alte Funktion: CKqEditWindow::SetFont\nCKqEditWindow::DefineFont benutzen!");
}

// Errors of the separate field-text and field-format data; no placeholders.
const char* fieldTextsTooMany()
{
    return "Feldtexte beschädigt: zu viele Felder.";
}

const char* fieldTextsIncomplete()
{
    return "Feldtexte unvollständig.";
}

const char* fieldFormatsTooMany()
{
    return "Feldformate beschädigt: zu viele Felder.";
}

QString boxFull()
{
    return QStringLiteral("Das Feld ist voll.");
}

QString marginsCaption()
{
    return QStringLiteral("Ränder einstellen");
}

// Menu texts carry their shortcut after a tab, which Qt menus show as the key hint; an & before a
// letter marks the mnemonic.
QString insertModeOffMenuText()
{
    return QStringLiteral("Einfügemodus ausschalten\tEinfg");
}

QString insertModeOnMenuText()
{
    return QStringLiteral("Einfügemodus einschalten\tEinfg");
}

QString exportFileRead()
{
    return QStringLiteral("Dies ist eine Export-Einheitspapier-Datei!");
}

// printf format: current page, then page count, so 2 and 5 give "Einheitspapier - Seite 2 von 5";
// dv1StatusPage takes the same two values.
const char* ehStatusPage()
{
    return "Einheitspapier - Seite %d von %d";
}

// %1 is the number of continuation sheets allowed; the text breaks its line after the semicolon.
QString sheetLimit()
{
    return QStringLiteral("Ein Einheitspapier hat höchstens %1 Ergänzungsblätter;\n"
                          "es kann keine weitere Seite zugefügt werden.");
}

const char* dv1StatusPage()
{
    return "D.V.1 - Seite %d von %d";
}

// %1 is the amount as typed and %2 its page; the text shows the accepted form, a decimal comma
// with dot grouping and an optional currency code.
QString dv1AmountNotUnderstood()
{
    return QStringLiteral("Der Betrag „%1“ auf Seite %2 ist nicht zu verstehen; es wurde nichts berechnet.\n\n"
                          "Bitte schreiben Sie ihn als Zahl mit Dezimalkomma, zum Beispiel 1.500,00 oder 12,50; "
                          "ein Währungscode wie EUR darf folgen.");
}

// The limit of 255 is part of the text, not filled in.
QString dv1PageLimit()
{
    return QStringLiteral(
        "Eine Zollwertanmeldung hat höchstens 255 Seiten; es kann keine Seite mehr hinzugefügt werden.");
}

// English texts of the print-area correction dialog.
QString printAreaCorrectionTitleEn()
{
    return QStringLiteral("Print Area Correction");
}

QString verticalCorrectionEn()
{
    return QStringLiteral("&Vertical Correction");
}

QString horizontalCorrectionEn()
{
    return QStringLiteral("&Horizontal Correction");
}

QString correctionChangesPrintoutEn()
{
    return QStringLiteral("This Settings will change the printout!");
}

QString decimalPointInputEn()
{
    return QStringLiteral("All input with decimal point, no comma");
}

QString abortEn()
{
    return QStringLiteral("Abort");
}

// Titles and tab labels of the two margins dialogs: two tabs for the Einheitspapier and four for
// the D.V.1, as many as each form's kinds of sheet in FormPrintSettings; the spaces pad the tab
// labels.
QString ehMarginsTitle()
{
    return QStringLiteral("Ränder bei Ausdruck (Einheitspapier)");
}

QString ehMarginsFirstSheetTab()
{
    return QStringLiteral("  Einheitspapier ");
}

QString ehMarginsSheetTab()
{
    return QStringLiteral("  Ergänzungsblätter ");
}

QString dv1MarginsTitle()
{
    return QStringLiteral("Ränder beim Ausdruck für D.V.1");
}

QString dv1MarginsFrontTab()
{
    return QStringLiteral(" D.V.1 Vorderseite ");
}

QString dv1MarginsBackTab()
{
    return QStringLiteral(" D.V.1 Rückseite ");
}

QString dv1MarginsBisFrontTab()
{
    return QStringLiteral(" D.V.1 BIS Vorderseite ");
}

QString dv1MarginsBisBackTab()
{
    return QStringLiteral(" D.V.1 BIS Rückseite ");
}

// %1 is the printer name.
QString printerNotFoundUsingDefault()
{
    return QStringLiteral("Der Drucker %1 konnte nicht gefunden werden.\n"
                          "Es wird der Standarddrucker verwendet.");
}

// %1 is the printer name and %2 the list of boxes; the text ends in a yes/no question.
QString textsOutsidePrintableArea()
{
    return QStringLiteral("Mit den eingestellten Rändern liegen Texte dieser Felder ganz oder teilweise außerhalb "
                          "des Bereichs, den der Drucker %1 bedrucken kann:\n\n%2\n\n"
                          "Sie würden nicht oder nur zum Teil gedruckt. Die Ränder für den Ausdruck stellen Sie "
                          "mit „Ränder...“ (F9) ein.\n\nTrotzdem drucken?");
}

// %1 is the print font factor in percent; the "%" after it is followed by a space, so QString::arg
// sees no marker there and leaves a literal percent sign. %2 is the box list.
QString textsTooLargeForBoxes()
{
    return QStringLiteral("Mit der eingestellten Schriftgröße für den Druck (%1 %) passen die Texte dieser Felder "
                          "nicht mehr in ihre Felder auf dem Formular:\n\n%2\n\n"
                          "Sie würden über ihre Felder hinaus in andere Felder gedruckt. Kürzen Sie die Texte, "
                          "oder stellen Sie die Schriftgröße mit „Druckerschriftgrößen korrigieren...“ kleiner "
                          "ein.\n\nTrotzdem drucken?");
}

// Unlike textsTooLargeForBoxes, the box list is %1 here, and the question is whether to accept the
// size rather than whether to print.
QString textsTooLargeAtFactor()
{
    return QStringLiteral("Mit dieser Schriftgröße für den Druck passen die Texte dieser Felder der geöffneten "
                          "Dokumente nicht mehr in ihre Felder auf dem Formular:\n\n%1\n\n"
                          "Sie würden über ihre Felder hinaus in andere Felder gedruckt.\n\n"
                          "Die Schriftgröße trotzdem übernehmen?");
}

// One entry of such a box list: %1 the box name, %2 the page; oneMoreBox and moreBoxes, with the
// count as %1, read as a closing line for boxes beyond those listed.
QString boxOnPage()
{
    return QStringLiteral("%1 (Seite %2)");
}

QString oneMoreBox()
{
    return QStringLiteral("… und ein weiteres Feld");
}

QString moreBoxes()
{
    return QStringLiteral("… und %1 weitere Felder");
}

// Front-page fields 0-11 of a D.V.1; boxes 2 and 10 each span two fields, (a) and (b). Any other
// index, negative ones included, is named through fieldNumber(), so 12 gives "Feld-Nummer 12".
QString dv1FrontBoxName(int field)
{
    static const char* const names[] = {
        "Feld 1", "Feld 2 (a)", "Feld 2 (b)", "Feld 3", "Feld 4",      "Feld 5",
        "Feld 6", "Feld 7",     "Feld 8",     "Feld 9", "Feld 10 (a)", "Feld 10 (b)",
    };
    if (field < 0 || field >= int(std::size(names)))
        return fieldNumber().arg(field);
    return QString::fromUtf8(names[field]);
}

QString dv1PageBoxName(int field)
{
    // By index: 0-27 are goods column 1 together with the boxes that have no column-2 counterpart
    // (Feld 11 (a) before the column, both exchange rates, Feld 17 place and texts), 28-48 are
    // column 2, 49-52 the bottom block, 53-56 the column-1 sums and 57-60 the column-2 sums.
    static const char* const names[] = {
        "Ware(Pos), Spalte 1",  // 0
        "Feld 11 (a), vor Spalte 1",
        "Feld 11 (a) Rechnungswährung, Spalte 1",
        "Feld 11 (a) Umrechnungskurs",
        "Feld 11 (a) nationale Währung, Spalte 1",
        "Feld 11 (b) Umrechnungskurs",  // 5
        "Feld 11 (b), Spalte 1",
        "Feld 13 (a), Spalte 1",
        "Feld 13 (b), Spalte 1",
        "Feld 13 (c), Spalte 1",
        "Feld 14 (a), Spalte 1",  // 10
        "Feld 14 (b), Spalte 1",
        "Feld 14 (c), Spalte 1",
        "Feld 14 (d), Spalte 1",
        "Feld 15, Spalte 1",
        "Feld 16, Spalte 1",  // 15
        "Feld 17 (Ort)",
        "Feld 17, Spalte 1",
        "Feld 17 (a) Text",
        "Feld 17 (a), Spalte 1",
        "Feld 17 (b) Text",  // 20
        "Feld 17 (b), Spalte 1",
        "Feld 17 (c) Text",
        "Feld 17 (c), Spalte 1",
        "Feld 19, Spalte 1",
        "Feld 20, Spalte 1",  // 25
        "Feld 21, Spalte 1",
        "Feld 22, Spalte 1",
        "Ware(Pos), Spalte 2",
        "Feld 11 (a) Rechnungswährung, Spalte 2",
        "Feld 11 (a) nationale Währung, Spalte 2",  // 30
        "Feld 11 (b), Spalte 2",
        "Feld 13 (a), Spalte 2",
        "Feld 13 (b), Spalte 2",
        "Feld 13 (c), Spalte 2",
        "Feld 14 (a), Spalte 2",  // 35
        "Feld 14 (b), Spalte 2",
        "Feld 14 (c), Spalte 2",
        "Feld 14 (d), Spalte 2",
        "Feld 15, Spalte 2",
        "Feld 16, Spalte 2",  // 40
        "Feld 17, Spalte 2",
        "Feld 17 (a), Spalte 2",
        "Feld 17 (b), Spalte 2",
        "Feld 17 (c), Spalte 2",
        "Feld 19, Spalte 2",  // 45
        "Feld 20, Spalte 2",
        "Feld 21, Spalte 2",
        "Feld 22, Spalte 2",
        "Bezug",
        "Betrag",  // 50
        "Umrechnungskurs",
        "Zusätzliche Angaben",
        "Feld 12 (Summe A), Spalte 1",
        "Feld 18 (Summe B), Spalte 1",
        "Feld 23 (Summe C), Spalte 1",  // 55
        "Feld 24 (angemeldeter Wert), Spalte 1",
        "Feld 12 (Summe A), Spalte 2",
        "Feld 18 (Summe B), Spalte 2",
        "Feld 23 (Summe C), Spalte 2",
        "Feld 24 (angemeldeter Wert), Spalte 2",  // 60
    };
    // Pins the table at 61 names, the field count of a later D.V.1 page in Dv1Kind, so adding or
    // dropping a name stops the build.
    static_assert(std::size(names) == 61);
    if (field < 0 || field >= int(std::size(names)))
        return fieldNumber().arg(field);
    // fromUtf8 keeps umlauts such as the one in "Zusätzliche Angaben" intact.
    return QString::fromUtf8(names[field]);
}

QString printToPdfTitle()
{
    return QStringLiteral("Drucken in PDF-Datei");
}

QString pdfFilesFilter()
{
    return QStringLiteral("PDF-Dateien (*.pdf)");
}

const char* moveLeftName()
{
    return "Nach links";
}

const char* moveRightName()
{
    return "Nach rechts";
}

const char* moveUpName()
{
    return "Nach oben";
}

const char* moveDownName()
{
    return "Nach unten";
}

// printf formats for a shift in mm that take one double with one decimal, e.g. 1.5 gives "1.5 mm
// nach rechts"; the direction lies in the chosen text.
const char* offsetRight()
{
    return "%2.1f mm nach rechts";
}

const char* offsetLeft()
{
    return "%2.1f mm nach links";
}

QString offsetUnchanged()
{
    return QStringLiteral("unverändert");
}

const char* offsetDown()
{
    return "%2.1f mm nach unten";
}

const char* offsetUp()
{
    return "%2.1f mm nach oben";
}

// The tooltips come in German and English pairs, and the step of 0.5 mm is written into each text.
QString markLeftTip()
{
    return QStringLiteral("Verschiebt die Druckmarkierung 0,5mm nach links");
}

QString markLeftTipEn()
{
    return QStringLiteral("Moves the print mark 0,5mm to the left");
}

QString markRightTip()
{
    return QStringLiteral("Verschiebt die Druckmarkierung 0,5mm nach rechts");
}

QString markRightTipEn()
{
    return QStringLiteral("Moves the print mark 0,5mm to the right");
}

QString markUpTip()
{
    return QStringLiteral("Verschiebt die Druckmarkierung 0,5mm nach oben");
}

QString markUpTipEn()
{
    return QStringLiteral("Moves the print mark 0,5mm to the top");
}

QString markDownTip()
{
    return QStringLiteral("Verschiebt die Druckmarkierung 0,5mm nach unten");
}

QString markDownTipEn()
{
    return QStringLiteral("Moves the print mark 0,5mm to the bottom");
}

QString noShowTip()
{
    return QStringLiteral("Verhindert diesen Dialog vor jedem Druckvorgang");
}

QString noShowTipEn()
{
    return QStringLiteral("Disables this dialog before printing");
}

QString leftMarginTip()
{
    return QStringLiteral("Der linke Rand wird um diesen Wert verändert");
}

QString leftMarginTipEn()
{
    return QStringLiteral("The left margin will be changed with this value");
}

QString topMarginTip()
{
    return QStringLiteral("Der obere Rand wird um diesen Wert verändert");
}

QString topMarginTipEn()
{
    return QStringLiteral("The top margin will be changed with this value");
}

QString marginPageTitle()
{
    return QStringLiteral("Seite %1");
}

QString marginsTooManyPages()
{
    return QStringLiteral("Dialog Ränder - Fehler, zu viele Seiten");
}

QString applyButton()
{
    return QStringLiteral("Ü&bernehmen");
}

// Undo texts in English and German, each with a variant for when nothing can be undone; & marks
// the mnemonic letter.
QString undoEn()
{
    return QStringLiteral("&Undo");
}

QString undoNotPossibleEn()
{
    return QStringLiteral("&Undo (not possible)");
}

QString undo()
{
    return QStringLiteral("&Rückgängig");
}

QString undoNotPossible()
{
    return QStringLiteral("&Rückgängig (nicht möglich)");
}

QString cutMenuText()
{
    return QStringLiteral("&Ausschneiden\tStrg+X");
}

QString copyMenuText()
{
    return QStringLiteral("&Kopieren\tStrg+C");
}

QString pasteMenuText()
{
    return QStringLiteral("E&infügen\tStrg+V");
}

// Print captions; printDv1BisPage and printEhPage take the page number as %1.
QString printDv1Page1()
{
    return QStringLiteral("Seite 1 drucken - D.V.1");
}

QString printDv1Page2()
{
    return QStringLiteral("Seite 2 drucken - D.V.1");
}

QString printDv1BisPage()
{
    return QStringLiteral("Seite %1 drucken - D.V.1 BIS");
}

QString printEhPage()
{
    return QStringLiteral("Seite %1 drucken");
}

QString printDv1Caption()
{
    return QStringLiteral("D.V.1 Formular bedrucken");
}

QString printEhCaption()
{
    return QStringLiteral("Einheitspaier bedrucken");
}

// Field-store lookup texts: %1 is the field and, in fieldMissingInRow, %2 the row.
QString fieldMissingInRow()
{
    return QStringLiteral("Feld %1 in Zeile %2 existiert nicht.");
}

QString rowMissing()
{
    return QStringLiteral("Zeile %1 existiert nicht.");
}

QString fieldCannotBeInserted()
{
    return QStringLiteral("Feld %1 kann nicht eingefügt werden.");
}

QString fieldMissing()
{
    return QStringLiteral("Feld %1 existiert nicht.");
}

// Begins with a space, so it can follow a goods item's name directly.
QString emptyGoodsItemMark()
{
    return QStringLiteral(" (leer)");
}

}  // namespace FormsMessages
