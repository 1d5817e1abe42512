/*
 * Returns each German or English text of the entry dialogs as a new string. Qt-style %1, %2
 * placeholders are left for callers to fill through QString::arg. Messages meant for a box carry
 * their own line breaks. The office column headings come back as UTF-16 literals rather than
 * QString.
 */
#include "entry/model/EntryMessages.h"

namespace EntryMessages {

// %1 takes the file. The text names both accepted layouts: the listed goods fields, or fourteen
// text fields.
QString noGoodsDataFields()
{
    return QStringLiteral("Die Datei %1 enthält keine Warenstammdaten: Sie hat weder die Felder "
                          "WBESCH1, WNR1 bis WNR5, LAND1 und LAND2 noch vierzehn Textfelder.");
}

// %1 takes the field name, %2 the maximum length in characters.
QString goodsTextTooLong()
{
    return QStringLiteral("Der Text für das Feld %1 ist länger als %2 Zeichen.");
}

// %1 takes the amount as typed. The hint shows the expected form: a decimal comma, optional dot
// grouping and an optional currency code after it.
QString amountNotUnderstood()
{
    return QStringLiteral("Der Betrag „%1“ ist nicht zu verstehen.\n\n"
                          "Bitte schreiben Sie ihn als Zahl mit Dezimalkomma, zum Beispiel 1.500,00 "
                          "oder 12,50; ein Währungscode wie EUR darf folgen.");
}

// There is no placeholder, and the text opens with a pronoun, so it only reads right after a text
// that names the record.
QString goodsRecordNotWritten()
{
    return QStringLiteral("Er konnte nicht in die Datei geschrieben werden.");
}

// %1 takes the maximum number of lines.
QString goodsDescriptionTooManyLines()
{
    return QStringLiteral("Die Beschreibung hat mehr als %1 Zeilen.");
}

QString goodsDataWriteProtected()
{
    return QStringLiteral("Die Warenstammdaten in %1 sind schreibgeschützt. Ihre Änderungen können "
                          "nicht gespeichert werden.");
}

// %1 takes the record's name. The text explains Yes as overwriting and No as reloading, so it
// belongs in a box with Yes and No buttons.
QString goodsRecordChangedElsewhere()
{
    return QStringLiteral("Der Datensatz „%1“ wurde inzwischen an einem anderen Arbeitsplatz geändert.\n\n"
                          "Ja: Ihre Änderung speichern und die andere überschreiben.\n"
                          "Nein: den Datensatz neu laden und Ihre Änderung verwerfen.");
}

// %1 and %2 identify the record, the second shown in parentheses, and %3 carries the problem text
// itself.
QString goodsRecordProblem()
{
    return QStringLiteral("Datensatz %1 (%2): %3");
}

// The singular form has no count; reportedRecordsStillUnsaved takes the count as %1.
QString oneReportedRecordStillUnsaved()
{
    return QStringLiteral("Ein bereits gemeldeter Datensatz ist weiterhin nicht gespeichert.");
}

QString reportedRecordsStillUnsaved()
{
    return QStringLiteral("%1 bereits gemeldete Datensätze sind weiterhin nicht gespeichert.");
}

// %1 takes the file, %2 the list of problems, which starts on its own line.
QString goodsDataNotAllSaved()
{
    return QStringLiteral("Nicht alle Warendaten konnten in %1 gespeichert werden:\n%2");
}

// %1 takes the file.
QString noAddressDataFields()
{
    return QStringLiteral("Die Datei %1 enthält keine Adressdaten: Ihr fehlen die Felder "
                          "ADRESS1 bis ADRESS4 und ZOLLNR.");
}

QString firstAddressEntry()
{
    return QStringLiteral("Erster Eintrag");
}

// %1 takes the file. This and tableReplaced describe a table that vanished or was replaced by an
// unusable file while in use.
QString tableVanished()
{
    return QStringLiteral("Die Datei %1 ist nicht mehr vorhanden: Ein anderes Programm hat sie gelöscht oder "
                          "umbenannt.");
}

QString tableReplaced()
{
    return QStringLiteral("Die Datei %1 wurde von einem anderen Programm durch eine Datei ersetzt, die keine "
                          "Tabelle gleichen Aufbaus ist oder nicht beschrieben werden darf.");
}

// %1 takes the name of the file or table, as in the next two texts.
QString tableNotFound()
{
    return QStringLiteral("%1 wurde nicht gefunden.");
}

QString tableAccessDenied()
{
    return QStringLiteral("Zugriff auf %1 wurde verweigert.");
}

QString unexpectedFileFormat()
{
    return QStringLiteral("%1 hat ein unerwartetes Dateiformat.");
}

QString errorOpeningDocument()
{
    return QStringLiteral("Fehler beim Öffnen des Dokuments.");
}

// %1 takes the table name.
QString tableCannotBeCreated()
{
    return QStringLiteral("Die Tabelle %1 kann mit diesen Feldern nicht angelegt werden.");
}

QString goodsSelectionTitle()
{
    return QStringLiteral("Stammdatenauswahl");
}

QString takeOverButton()
{
    return QStringLiteral("Übernehmen");
}

// The spaces around the word are part of the caption, so trimming it would change what is shown.
QString contentGroup()
{
    return QStringLiteral(" Inhalt ");
}

QString saveButton()
{
    return QStringLiteral("Speichern");
}

QString editButton()
{
    return QStringLiteral("Editieren");
}

// The country texts come in pairs: the German text first, then the English twin in the function of
// the same name with En appended.
QString countryOfDestination()
{
    return QStringLiteral("Bestimmungsland");
}

QString countryOfDestinationEn()
{
    return QStringLiteral("Country of destination");
}

QString countryOfOrigin()
{
    return QStringLiteral("Ursprungsland");
}

QString countryOfOriginEn()
{
    return QStringLiteral("Country of origin");
}

QString countryOfDispatch()
{
    return QStringLiteral("Versendungsland");
}

QString countryOfDispatchEn()
{
    return QStringLiteral("Country of dispatch");
}

QString countryOfProduction()
{
    return QStringLiteral("Erzeugungsland");
}

QString countryOfProductionEn()
{
    return QStringLiteral("Country of production");
}

QString countryCodes()
{
    return QStringLiteral("Ländercodes");
}

QString countryCodesEn()
{
    return QStringLiteral("Country codes");
}

// The & marks the mnemonic letter c, and \n splits the label over two lines; the English twin
// keeps both.
QString countryCodeLabel()
{
    return QStringLiteral("Länder-\n&code");
}

QString countryCodeLabelEn()
{
    return QStringLiteral("Country\n&code");
}

QString countryLabel()
{
    return QStringLiteral("Land");
}

QString countryLabelEn()
{
    return QStringLiteral("Country");
}

QString countryCodeListTip()
{
    return QStringLiteral("In diesem Fenster den ISO-Ländercode auswählen");
}

QString countryCodeListTipEn()
{
    return QStringLiteral("Choose the ISO country code in this window");
}

QString countryNameListTip()
{
    return QStringLiteral("In diesem Fenster das Land auswählen");
}

QString countryNameListTipEn()
{
    return QStringLiteral("Choose the country in this window");
}

// These button texts and tips exist only in English.
QString cancelButtonEn()
{
    return QStringLiteral("Cancel");
}

QString helpButtonEn()
{
    return QStringLiteral("Help");
}

QString onlineHelpTipEn()
{
    return QStringLiteral("Open the online help");
}

QString cancelWithoutSavingTipEn()
{
    return QStringLiteral("Cancel the dialog without saving the changes");
}

QString closeAndSaveTipEn()
{
    return QStringLiteral("Close the dialog and save all data");
}

// Two lines: the failure, then the advice to check that the settings folder is writable and retry.
QString fieldDefinitionsNotSaved()
{
    return QStringLiteral("Die Felddefinitionen konnten nicht gespeichert werden.\n"
                          "Bitte prüfen Sie, ob der Einstellungsordner beschreibbar ist, "
                          "und versuchen Sie es erneut.");
}

QString recreateDatabaseQuestion()
{
    return QStringLiteral("Soll die Datenbankdatei neu erstellt werden?");
}

// %1 takes the address name. Yes keeps the user's change and No reloads, as in
// goodsRecordChangedElsewhere.
QString addressChangedElsewhere()
{
    return QStringLiteral("Die Adresse „%1“ wurde inzwischen an einem anderen Arbeitsplatz "
                          "geändert.\n\nJa: Ihre Änderung speichern und die andere überschreiben.\n"
                          "Nein: die Adresse neu laden und Ihre Änderung verwerfen.");
}

// %1 takes the line number, written before a full stop; %2 takes the maximum length.
QString addressLineTooLong()
{
    return QStringLiteral("Die %1. Zeile der Adresse ist länger als %2 Zeichen. Bitte kürzen Sie sie.");
}

// %1 takes the maximum length.
QString customsNumberTooLong()
{
    return QStringLiteral("Die Zollnummer ist länger als %1 Zeichen. Bitte kürzen Sie sie.");
}

QString addressNotSaved()
{
    return QStringLiteral("Die Adresse konnte nicht in %1 gespeichert werden.");
}

QString addressFileWriteProtected()
{
    return QStringLiteral("Die Adressdatei %1 ist schreibgeschützt. Die Adresse kann nicht gespeichert werden.");
}

// %1 takes the number of lines an address holds.
QString addressTooManyLines()
{
    return QStringLiteral("Eine Adresse fasst nur %1 Zeilen.\n\n"
                          "Bitte kürzen Sie den Text, sonst gehen Zeilen verloren.");
}

QString federalStateTitle()
{
    return QStringLiteral("Ländernummer (Inland)");
}

QString federalStateTitleEn()
{
    return QStringLiteral("Federal state number (domestic)");
}

QString abortButton()
{
    return QStringLiteral("Abbruch");
}

QString federalStateListTip()
{
    return QStringLiteral("In diesem Fenster das Bundesland auswählen");
}

QString federalStateListTipEn()
{
    return QStringLiteral("Choose the federal state in this window");
}

// The parenthesised entry for the role that names none.
QString noRole()
{
    return QStringLiteral("(keine Angabe)");
}

QString presetsNotSaved()
{
    return QStringLiteral("Die Vorgabedaten konnten nicht vollständig gesichert werden.\n"
                          "Bitte prüfen Sie, ob der Einstellungsordner beschreibbar ist, "
                          "und speichern Sie die Vorgaben erneut.");
}

QString currencyCodes()
{
    return QStringLiteral("Währungscodes");
}

QString currencyCodesEn()
{
    return QStringLiteral("Currency codes");
}

QString currencyLabel()
{
    return QStringLiteral("Währung");
}

QString currencyLabelEn()
{
    return QStringLiteral("Currency");
}

QString currencyCodeListTip()
{
    return QStringLiteral("In diesem Fenster den ISO-Währungscode auswählen");
}

QString currencyCodeListTipEn()
{
    return QStringLiteral("Choose the ISO currency code in this window");
}

QString currencyNameListTip()
{
    return QStringLiteral("In diesem Fenster die Währung auswählen");
}

QString currencyNameListTipEn()
{
    return QStringLiteral("Choose the currency in this window");
}

// %1 takes the number of lines and %2 the characters per line that box 44 holds on the form.
QString box44TooManyLines()
{
    return QStringLiteral("Feld 44 fasst auf dem Formular nur %1 Zeilen mit je höchstens %2 Zeichen.\n\n"
                          "Bitte kürzen Sie den Text, sonst gehen Zeilen verloren.");
}

// Has no placeholder, so it serves any box whose text overflows at the print font size.
QString textTooLargeForPrintedBox()
{
    return QStringLiteral("Mit der eingestellten Schriftgröße für den Druck passt dieser Text nicht in sein Feld "
                          "auf dem Formular: Zeilen würden über das Feld hinaus in andere Felder gedruckt.\n\n"
                          "Bitte kürzen Sie den Text.");
}

// The column headings are string literals with static storage, so the returned pointers stay valid
// for the whole run and need no freeing.
const char16_t* officePlaceColumn()
{
    return u"Ort";
}

const char16_t* officeKindColumn()
{
    return u"Art";
}

const char16_t* officeNameColumn()
{
    return u"Zollamt";
}

const char16_t* officeCodeColumn()
{
    return u"Code";
}

}  // namespace EntryMessages
