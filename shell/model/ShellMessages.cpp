/*
 * Each function returns one fixed text, built with QStringLiteral; none takes arguments or reads
 * state. %1, %2 and %3 markers stay in the text for QString::arg, and the two const char* formats
 * carry printf-style %d. Most functions ending in En have a German partner with the same base
 * name; closeDialogTipEn has none.
 */
#include "shell/model/ShellMessages.h"

namespace ShellMessages {

// %1 stands inside German quotation marks „…“; each of the three write-rights texts takes a single
// argument.
QString noWriteRightsNoDataFolder()
{
    return QStringLiteral("Für „%1“ wurden keine Schreibrechte vergeben: Der Datenordner ist unbekannt.");
}

QString noWriteRightsNotRegular()
{
    return QStringLiteral("Für „%1“ wurden keine Schreibrechte vergeben: Es ist keine gewöhnliche Datei.");
}

QString writeRightsNotGranted()
{
    return QStringLiteral("Die Schreibrechte für „%1“ konnten nicht vergeben werden.");
}

QString noDataFolder()
{
    return QStringLiteral("Fehler, keine Datenpfad");
}

QString aboutNotice()
{
    return QStringLiteral("© 2021 JVN-Software. Alle Rechte vorbehalten.");
}

QString splashNotice()
{
    return QStringLiteral("© JVNO. Alle Rechte vorbehalten.");
}

QString splashSubtitle()
{
    return QStringLiteral("Einheitspapier · D.V.1");
}

// The & marks the next letter as the keyboard mnemonic, so Alt+A triggers this button; the other &
// texts work the same way.
QString activateButton()
{
    return QStringLiteral("&Aktivieren");
}

QString saveButton()
{
    return QStringLiteral("&Speichern");
}

QString closeWindowsButton()
{
    return QStringLiteral("&Fenster schließen");
}

QString windowListTitle()
{
    return QStringLiteral("Fenster");
}

QString toolbarButtonsLabel()
{
    // %1 goes inside quotation marks and the label ends with a colon, so it can head a list.
    return QStringLiteral("Schaltflächen der Symbolleiste „%1“:");
}

QString resetButton()
{
    return QStringLiteral("&Zurücksetzen");
}

QString notAnHttpsAddress()
{
    return QStringLiteral("Die Adresse %1 ist keine gültige HTTPS-Adresse.");
}

QString httpsModuleNotLoaded()
{
    // Takes three arguments: %1 and %2 inside the sentence, and %3 on its own line after it.
    return QStringLiteral("Die Verbindung zu %1 kann nicht aufgebaut werden, weil das Modul für sichere "
                          "Verbindungen %2 nicht geladen werden kann:\n%3");
}

QString requestAlreadyRunning()
{
    return QStringLiteral("Es läuft bereits eine Anfrage.");
}

QString chooseDataFileTitle()
{
    return QStringLiteral("Datendatei auswählen");
}

QString databaseFilesFilter()
{
    return QStringLiteral("Datenbankdateien (*.dbf)");
}

QString noBrowserFound()
{
    return QStringLiteral("Das Programm konnte auf Ihrem Rechner\nleider keinen Internet-Browser finden.");
}

QString transferError()
{
    return QStringLiteral("Fehler bei der Übertragung");
}

QString versionUpToDate()
{
    return QStringLiteral("Die benutzte Version von %1 ist auf dem aktuellen Stand.");
}

QString currentVersionIs()
{
    // Takes two arguments, %1 before %2.
    return QStringLiteral("Die derzeit aktuelle Version von %1 ist die Version %2");
}

QString updatePageNotWritten()
{
    return QStringLiteral("Die Datei\n%1\nkonnte nicht geschrieben werden.");
}

QString restartFailed()
{
    // Takes one argument, %1, on its own line between the first sentence and the closing request.
    return QStringLiteral("Die Formularfelder wurden gespeichert, aber das Programm konnte nicht neu "
                          "gestartet werden:\n%1\n\nBitte beenden Sie das Programm und starten Sie es "
                          "erneut, damit die Änderungen wirksam werden.");
}

QString damagedRegistryIgnored()
{
    // Starts with two line breaks, so when appended to another message it leaves a blank line
    // between them.
    return QStringLiteral("\n\nDas Programm arbeitet ohne die darin gespeicherten Einstellungen "
                          "und ändert die Datei nicht.");
}

QString allTarvolaFilesFilter()
{
    return QStringLiteral("Alle Tarvola Dateien");
}

QString ehFilesFilter()
{
    // Uses the file-dialog filter form: a label, then its pattern in parentheses.
    return QStringLiteral("Einheitspapier. (*.aef)");
}

QString dv1FilesFilter()
{
    return QStringLiteral("DV1 Dokument. (*.fdv)");
}

const char* screenResolutionEn()
{
    // A plain char format with two %d for two ints: 1920 and 1080 give "Screen resolution: 1920 x
    // 1080". The English text starts with CR LF and the German one does not.
    return "\r\nScreen resolution: %d x %d";
}

const char* screenResolution()
{
    return "Bildschirmauflösung: %d x %d";
}

QString programDirectoryEn()
{
    return QStringLiteral("\r\nProgram directory: ");
}

QString programDirectory()
{
    // Begins with CR LF and ends with a blank, so the directory can be appended right after it.
    return QStringLiteral("\r\nProgrammverzeichnis: ");
}

QString notDefinedEn()
{
    return QStringLiteral("Not defined");
}

QString notDefined()
{
    return QStringLiteral("Nicht definiert");
}

QString internalInfoTitleEn()
{
    return QStringLiteral("Internal program information");
}

QString internalInfoTitle()
{
    return QStringLiteral("Interne Programminformationen");
}

QString saveDataButtonEn()
{
    return QStringLiteral("Save data to file");
}

QString saveDataButton()
{
    return QStringLiteral("Daten in Datei sichern");
}

QString systemTextTip()
{
    return QStringLiteral("Hier werden Informationen zum Betriebssystem, der Bildschirmauflösung und dem "
                          "Installationsverzeichnis des Programms gezeigt");
}

QString systemTextTipEn()
{
    return QStringLiteral("Information about operating system, screen resolution and home directory of the program.");
}

QString versionLineTip()
{
    return QStringLiteral("Anzeige der Programmversion");
}

QString versionLineTipEn()
{
    return QStringLiteral("Display of program version");
}

QString closeDialogTipEn()
{
    return QStringLiteral("Close this dialog");
}

QString saveDataTip()
{
    return QStringLiteral("Mit dieser Schaltfläche werden alle wichtigen Programminformationen für Supportzwecke "
                          "in eine Datei geschrieben und der Dialog beendet");
}

QString saveDataTipEn()
{
    return QStringLiteral(
        "This button will create a file with suport information on your harddisk and close this dialog.");
}

QString supportDataSavedEn()
{
    return QStringLiteral("The support data are saved in file\r\n%1");
}

QString supportDataSaved()
{
    // The German text puts CR LF on both sides of %1 and ends with a full stop; the English one
    // breaks the line only before %1.
    return QStringLiteral("Die Supportdaten wurden in der Datei\r\n%1\r\ngesichert.");
}

QString supportDataNotWrittenEn()
{
    return QStringLiteral("The file\r\n%1\r\ncould not be written.");
}

QString supportDataNotWritten()
{
    return QStringLiteral("Die Datei\r\n%1\r\nkonnte nicht geschrieben werden.");
}

QString splashVersion()
{
    return QStringLiteral("Version: %1");
}

QString filesNotOpenedAtStart()
{
    // %1 stands before the word for files, so it takes their number; %2 follows after a blank
    // line.
    return QStringLiteral("Die %1 Dateien der Befehlszeile können nicht geöffnet werden: Beim Start öffnet das "
                          "Programm nur ein Dokument.\n\n%2");
}

QString moreFiles()
{
    // Begins with the ellipsis character; %1 is the number of further items.
    return QStringLiteral("… und %1 weitere");
}

QString boxOfDocument()
{
    // Joins %1 and %2 with a colon and a blank: "A" and "B" give "A: B".
    return QStringLiteral("%1: %2");
}

}  // namespace ShellMessages
