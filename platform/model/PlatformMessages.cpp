/*
 * Holds every user-visible text of the platform layer. Each text is a function that returns a
 * fixed German literal, with no state and no other logic. The QString functions use
 * QStringLiteral, so the text is built at compile time and each call hands back its own QString.
 * The const char* functions return string literals that live for the whole program, so callers may
 * keep the pointer. Placeholders %1, %2 and %3 stay in the text for the caller to fill. Some texts
 * are built to slot into others, such as the settingsFile* endings into settingsNotSaved.
 */
#include "platform/model/PlatformMessages.h"

namespace PlatformMessages {

QString noReadPermission()
{
    // Lowercase and without a full stop, so it reads as a reason inside a longer sentence and fits
    // a slot such as the %2 of registryFileUnreadable.
    return QStringLiteral("keine Leseberechtigung");
}

QString inputOutputError()
{
    return QStringLiteral("Ein-/Ausgabefehler");
}

QString registryFileUnreadable()
{
    // %1 takes the file's path and %2 the reason it could not be read; the message tells the user
    // the file is left unchanged.
    return QStringLiteral("Die Registrierungsdatei %1 kann nicht gelesen werden (%2); sie bleibt unverändert.");
}

QString registryFileNotRegular()
{
    // Has only %1, the path; the literal is split over two lines and the compiler joins the
    // adjacent pieces into one string.
    return QStringLiteral("Die Registrierungsdatei %1 ist keine gewöhnliche Datei und wurde nicht gelesen; "
                          "sie bleibt unverändert.");
}

QString registryFileTooLarge()
{
    // %1 is the path and %2 the size in bytes.
    return QStringLiteral("Die Registrierungsdatei %1 ist zu groß (%2 Bytes) und wurde nicht gelesen; "
                          "sie bleibt unverändert.");
}

QString registryFileDamaged()
{
    // %1 is the path, set in German quotes, %2 the line number and %3 a short reason; the
    // lowercase registry* texts further down have the form of such reasons.
    return QStringLiteral("Die Registrierungsdatei „%1“ ist beschädigt (Zeile %2: %3) und wurde nicht "
                          "gelesen; sie bleibt unverändert.");
}

const char* dataNotRereadable()
{
    // The const char* texts return plain literals, so the pointer stays valid after return; those
    // with umlauts depend on the source file being stored as UTF-8.
    return "Die Daten lassen sich nicht erneut lesen.";
}

const char* unexpectedEndOfData()
{
    return "Unerwartetes Ende der Daten";
}

const char* negativeDataLength()
{
    return "Negative Datenlänge";
}

const char* writeFailed()
{
    return "Schreiben fehlgeschlagen";
}

const char* textTooLongToStore()
{
    return "Text zu lang zum Speichern";
}

QString settingsFileWriteProtected()
{
    // The three settingsFile* texts are German clause endings with the verb last, built to
    // complete the sentence in settingsNotSaved where they fill %2 after the quoted path.
    return QStringLiteral("nicht beschreibbar ist (Schreibschutz der Datei oder ihres Ordners)");
}

QString settingsFileWriteError()
{
    return QStringLiteral("nicht geschrieben werden konnte (Datenträger voll oder Schreibfehler)");
}

QString settingsFileLockKept()
{
    return QStringLiteral("nicht geschrieben werden konnte (ein anderes Programm hielt sie zu lange gesperrt)");
}

QString settingsNotSaved()
{
    // %1 is the registry file's path, placed on a line of its own between newlines, and %2 one of
    // the settingsFile* endings; the message then says the last saved settings are kept.
    return QStringLiteral(
        "Die Einstellungen konnten nicht gespeichert werden, weil die Registrierungsdatei\n„%1“\n%2.\n\n"
        "Die zuletzt gespeicherten Einstellungen bleiben unverändert. Bitte beheben Sie die "
        "Ursache und nehmen Sie die Änderung erneut vor.");
}

QString fileCannotBeOpened()
{
    return QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.");
}

QString fileDamaged()
{
    return QStringLiteral("Die Datei „%1“ ist beschädigt oder unvollständig und kann nicht gelesen werden.");
}

QString fileHasNoValidFormat()
{
    return QStringLiteral("Die Datei „%1“ hat kein gültiges Format und kann nicht gelesen werden.");
}

QString fileSaveLeftIncomplete()
{
    // %1 is the document's file and %2 the file that holds the complete state from before the
    // save.
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden und ist jetzt unvollständig. "
                          "Der vollständige Stand vor dem Speichern liegt in „%2“. "
                          "Bitte speichern Sie das Dokument unter einem anderen Namen.");
}

QString fileBeingSavedElsewhere()
{
    return QStringLiteral("Die Datei „%1“ wird gerade von einem anderen Programm gespeichert. "
                          "Bitte versuchen Sie es gleich noch einmal.");
}

QString saveInterruptedOldKept()
{
    return QStringLiteral("Das Speichern von „%1“ wurde unterbrochen. "
                          "Die Datei wurde auf den Stand vor dem Speichern zurückgesetzt.");
}

QString saveInterruptedNewKept()
{
    return QStringLiteral("Das Speichern von „%1“ wurde unterbrochen, als die Datei schon ganz geschrieben war. "
                          "Die Datei hat den gespeicherten Stand.");
}

QString saveInterruptedIncomplete()
{
    // As in fileSaveLeftIncomplete, %2 names the file with the complete earlier state.
    return QStringLiteral("Das Speichern von „%1“ wurde unterbrochen, und die Datei konnte nicht "
                          "wiederhergestellt werden: sie ist unvollständig. "
                          "Der vollständige Stand vor dem Speichern liegt in „%2“.");
}

QString fileCannotBeOpenedForWriting()
{
    return QStringLiteral("Die Datei „%1“ kann nicht zum Schreiben geöffnet werden.");
}

QString fileNotSavedOldKept()
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden. "
                          "Eine bereits vorhandene Datei dieses Namens ist unverändert geblieben.");
}

QString registryFirstLineWrong()
{
    // %1 takes the expected first line of the registry file; lowercase like the other registry
    // reasons, which are fixed and need no placeholder.
    return QStringLiteral("die erste Zeile ist nicht „%1“");
}

const char* registryValueWithoutKey()
{
    return "Wert ohne Schlüssel";
}

const char* registryUnknownInput()
{
    return "unbekannte Eingabe";
}

const char* registryTooManyEntries()
{
    return "zu viele Einträge";
}

const char* registryBadKeyName()
{
    return "fehlerhafter Schlüsselname";
}

const char* registryBadKeyLine()
{
    return "fehlerhafte Schlüsselzeile";
}

const char* registryKeyTooDeep()
{
    return "Schlüssel zu tief verschachtelt";
}

const char* registryUnknownArchitecture()
{
    return "unbekannte Architektur";
}

const char* registryConflictingArchitecture()
{
    return "widersprüchliche Architektur";
}

const char* registryBadClass()
{
    return "fehlerhafte Klassenangabe";
}

const char* registryBadValueName()
{
    return "fehlerhafter Wertname";
}

const char* registryUnknownValueType()
{
    return "unbekannter Werttyp";
}

const char* registryUnterminatedString()
{
    return "Zeichenkette ohne Ende";
}

const char* registryCharactersAfterValue()
{
    return "unerwartete Zeichen nach dem Wert";
}

const char* registryBadDword()
{
    return "fehlerhafter DWORD-Wert";
}

const char* registryBadHexData()
{
    return "fehlerhafte Hex-Daten";
}

const char* registryIncompleteHexData()
{
    return "unvollständige Hex-Daten";
}

const char* registryContinuationMissing()
{
    return "Fortsetzungszeile fehlt";
}

const char* registryLastLineCut()
{
    // The longest of the reason texts; like the others it ends without a full stop of its own.
    return "die letzte Zeile endet ohne Zeilenumbruch, die Datei ist abgeschnitten";
}

QString saveChangesQuestion()
{
    // Unlike most file texts here, %1 carries no quotes of its own; quotedName can supply them.
    return QStringLiteral("Änderungen an %1 speichern?");
}

QString fileChangedElsewhere()
{
    return QStringLiteral("Die Datei „%1“ wurde inzwischen von einem anderen Fenster oder Programm geändert.\n"
                          "Möchten Sie sie trotzdem überschreiben? Die dort gespeicherten Änderungen gehen "
                          "dabei verloren.");
}

QString fileNotSaved()
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden.");
}

QString allFilesFilter()
{
    // The pattern in parentheses after the label is the form a Qt file dialog filter takes.
    return QStringLiteral("Alle Dateien (*)");
}

QString printerPropertiesTitle()
{
    return QStringLiteral("Eigenschaften von %1");
}

QString printerHasNoProperties()
{
    return QStringLiteral("Der Drucker bietet keine weiteren Eigenschaften an.");
}

QString fileNotFoundCheckName()
{
    // %1 is the path, put on its own first line above the two explanatory lines.
    return QStringLiteral("%1\nDie Datei wurde nicht gefunden.\nBitte überprüfen Sie den Dateinamen.");
}

QString folderMissingCheckPath()
{
    return QStringLiteral("%1\nDer Ordner ist nicht vorhanden.\nBitte überprüfen Sie den Pfad.");
}

QString fileExistsReplace()
{
    return QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?");
}

QString newDocumentFailed()
{
    return QStringLiteral("Ein neues Dokument konnte nicht angelegt werden.");
}

QString untitledDocument()
{
    return QStringLiteral("Unbenannt");
}

QString helpNotInstalled()
{
    return QStringLiteral("Die Hilfe ist nicht installiert: Der Ordner „%1“ fehlt.");
}

QString helpPageMissing()
{
    // %1 is the help number and %2 the missing page.
    return QStringLiteral("Zu diesem Thema (Hilfe-Nummer %1) gibt es keine Hilfeseite.\n"
                          "Die Seite „%2“ fehlt.");
}

QString helpPageUnreadable()
{
    return QStringLiteral("Die Hilfeseite „%1“ kann nicht gelesen werden: %2");
}

QString helpBack()
{
    // The arrow characters in the back and forward texts are part of the literal, so the source
    // must keep them as UTF-8 for QStringLiteral to carry them.
    return QStringLiteral("◀ Zurück");
}

QString helpBackTip()
{
    // The key names in the tooltips are text only; nothing here binds the shortcuts.
    return QStringLiteral("Zur vorigen Seite (Alt+←)");
}

QString helpForward()
{
    return QStringLiteral("Vor ▶");
}

QString helpForwardTip()
{
    return QStringLiteral("Zur nächsten Seite (Alt+→)");
}

QString helpContents()
{
    return QStringLiteral("Inhalt");
}

QString helpContentsTip()
{
    return QStringLiteral("Zum Inhaltsverzeichnis der Hilfe (Alt+Pos1)");
}

QString closeButton()
{
    return QStringLiteral("Schließen");
}

QString help()
{
    return QStringLiteral("Hilfe");
}

QString enterWholeNumber()
{
    return QStringLiteral("Geben Sie eine ganze Zahl ein.");
}

QString enterNumber()
{
    return QStringLiteral("Geben Sie eine Zahl ein.");
}

QString enterWholeNumberBetween()
{
    // %1 is the lower and %2 the upper bound.
    return QStringLiteral("Geben Sie eine ganze Zahl zwischen %1 und %2 ein.");
}

QString enterNumberBetween()
{
    return QStringLiteral("Geben Sie eine Zahl zwischen %1 und %2 ein.");
}

QString enterAtMostChars()
{
    // %1 is the maximum number of characters.
    return QStringLiteral("Geben Sie höchstens %1 Zeichen ein.");
}

QString pdfFileNameMissing()
{
    return QStringLiteral("Für den Druck in eine PDF-Datei wurde kein Dateiname angegeben.");
}

QString printerMissing()
{
    // In the printer texts %1 is the printer's name, inserted without quotes.
    return QStringLiteral("Der Drucker %1 ist nicht vorhanden.");
}

QString printJobRefused()
{
    return QStringLiteral("Der Druckauftrag wurde vom Drucker %1 nicht angenommen.");
}

QString printerUnusable()
{
    return QStringLiteral("Der Drucker %1 kann nicht verwendet werden.");
}

QString pdfFileCannotBeOpened()
{
    // %1 is the PDF output file.
    return QStringLiteral("Die Datei %1 konnte nicht zum Schreiben geöffnet werden.");
}

QString printerNotPrepared()
{
    return QStringLiteral("Der Drucker %1 konnte nicht für den Druck vorbereitet werden.");
}

QString pdfFileNotWritten()
{
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.");
}

QString outOfMemory()
{
    return QStringLiteral("Nicht genügend Arbeitsspeicher.");
}

QString internalErrorAborted()
{
    return QStringLiteral("Bei dieser Aktion ist ein interner Fehler aufgetreten; sie wurde abgebrochen.");
}

QString causeUnknown()
{
    return QStringLiteral("Ursache unbekannt.");
}

QString documentsKeptSaveThem()
{
    // Starts with two newlines and has no placeholder, so it can be appended to another error text
    // to add a paragraph.
    return QStringLiteral("\n\nDie geöffneten Dokumente und ihre Änderungen bleiben erhalten. "
                          "Speichern Sie sie, bevor Sie weiterarbeiten.");
}

QString accessibleRowName()
{
    // %1 is a name and %2 a row number; accessiblePartName has the same shape with a part number.
    return QStringLiteral("%1, Zeile %2");
}

QString accessiblePartName()
{
    return QStringLiteral("%1, Teil %2");
}

QString pdfPrinterName()
{
    return QStringLiteral("PDF-Datei");
}

QString okButton()
{
    return QStringLiteral("OK");
}

QString cancelButton()
{
    return QStringLiteral("Abbrechen");
}

QString yesButton()
{
    // The ampersand marks the following letter as the keyboard mnemonic of a Qt button, so Alt+J
    // and Alt+N select yes and no.
    return QStringLiteral("&Ja");
}

QString noButton()
{
    return QStringLiteral("&Nein");
}

QString quotedName()
{
    // Wraps %1 in German low and high quotation marks, the same marks the file messages use
    // inline.
    return QStringLiteral("„%1“");
}

// %1 the document (a path or recoveryNeverSaved), %2 the day, %3 the time.
QString recoveryOffer()
{
    return QStringLiteral(
        "Das Programm wurde am %2 um %3 Uhr beendet, bevor die Änderungen am Dokument %1 gespeichert waren. "
        "Eine Kopie des Dokuments mit diesen Änderungen ist erhalten geblieben.\n\n"
        "Soll die Kopie geöffnet werden?\n\n"
        "Ja: Die Kopie wird als geändertes Dokument geöffnet; speichern Sie es, um die Änderungen zu behalten.\n"
        "Nein: Die Kopie wird verworfen.\n"
        "Abbrechen: Die Kopie bleibt erhalten und wird beim nächsten Start wieder angeboten.");
}

// %1 the document's title, %2 the name of its kind.
QString recoveryNeverSaved()
{
    return QStringLiteral("„%1“ (%2, noch nie gespeichert)");
}

QString recoveryNotWritten()
{
    // %1 is the document and %2 the folder the copy could not be written to.
    return QStringLiteral(
        "Die Kopie des ungespeicherten Dokuments %1 konnte nicht in den Ordner %2 geschrieben werden.");
}

}  // namespace PlatformMessages
