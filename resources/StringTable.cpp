/*
 * Looks up the program's numbered texts in a compile-time array kept sorted by id. A static_assert
 * checks that order when compiling, and load finds an id by binary search, turning the matching
 * literal into a QString on each call.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

// One string of the table: a numeric id and its text.
struct Entry {
    // The sort key; both the static_assert and the lookup compare entries by it alone.
    int id;
    // Points at a null-terminated UTF-16 literal with static storage, so it stays valid for the
    // whole run.
    const char16_t* text;
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {18, u"Dies ist kein bekanntes Dokumentformat und\nkann daher nicht geöffnet werden!"},
    {19, u"Dies ist ein Dokument einer älteren Version\nund kann nicht geöffnet werden!"},
    {20, u"Dies ist ein Dokument einer neueren Version\nund kann nicht geöffnet werden!"},
    {21, u"Diese Datei ist größer als jedes Einheitspapier\nund kann daher nicht geöffnet werden!"},
    {101, u"Einfügen"},
    {102, u"Überschreiben"},
    {124, u"Standard"},
    {125, u"Anpassen..."},
    {130, u"\nEhForm\nEinheitspapier\nEhPapier (*.aef)\n.aef\nEinheitspapier\nEinheitspapier"},
    {131, u"\nDV1form\nZollwertanm. (D.V.1)\nDV1 Form. (*.fdv)\n.fdv\nDV1-Dokument\nDV1-Dokument"},
    {132, u"&Fenster..."},
    {259, u"Daten in Dokument übernehmen und den Dialog beenden"},
    {260, u"Dialog abbrechen"},
    {261, u"Abbruch des Dialogs, ohne die Änderungen zu sichern"},
    {262, u"Aufruf der On-Line Hilfe"},
    {271, u"Bearbeiten"},
    {296, u"Hier die Kennzahl auswählen, die Erklärung erscheint rechts von der Liste"},
    {297, u"Hier den Verkehrsweg auswählen"},
    {298, u"Auswahl der Zollstelle - Klicken auf den Spaltenkopf sortiert die Liste"},
    {299, u"Kennzahl auswählen"},
    {300, u"Ortsname eintragen"},
    {900, u"Geschäfte mit Eigentumsübertragung (tatsächlich oder beabsichtigt) und mit Gegenleistung (finanziell oder anderweitig)"},
    {901, u"Rücksendung von Waren, die bereits unter Code 1 erfaßt wurden; Ersatzlieferungen ohne Entgelt"},
    {902, u"Geschäfte (nicht vorübergehender Art) mit Eigentumsübertragung, jedoch ohne Gegenleistung (finanziell oder anderweitig)"},
    {903, u"Warensendung zur Lohnveredelung oder Reparatur"},
    {904, u"Warensendung nach Lohnveredelung oder Reparatur"},
    {905, u"Vorübergehende Warenverkehre (für nationale Zwecke); ausgenommen die unter Schlüsselnummer 93 zu erfassende Warensendungen"},
    {906, u"Warensendungen im Rahmen gemeinsamer Verteidigungsprogramme oder anderer gemeinsamer zwischenstaatlicher Produktionsprogramme"},
    {907, u"Lieferung von Baumaterial und Ausrüstungen im Rahmen von Bau- bzw. Anlagebauarbeiten als Teil eines Generalvertrages"},
    {908, u"Andere Geschäfte"},
    {909, u"Endgültiger Kauf/Verkauf"},
    {910, u"Ansichts- oder Probesendungen, Sendungen mit Rückgaberecht und Kommissionsgeschäfte"},
    {911, u"Kompensationsgeschäfte (Tauschhandel)"},
    {912, u"Verkauf an ausländische Reisende für deren persönlichen Bedarf"},
    {913, u"Finanzierungsleasing (Mietkauf)"},
    {914, u"Rücksendung von Waren"},
    {915, u"Ersatz für zurückgesandte Waren"},
    {916, u"Ersatz für nicht zurückgesandte Waren (z.B. wegen Garantie)"},
    {917, u"Warenlieferungen im Rahmen von durch die Europäische Union ganz oder teilweise finanzierten Hilfsprogrammen"},
    {918, u"Andere Hilfslieferungen öffentlicher Stellen"},
    {919, u"Sonstige Hilfsleistungen (von Privaten oder von nicht öffentlichen Stellen)"},
    {920, u"Sonstige Geschäfte"},
    {921, u"Ausnahme: Die unter 71 und 72 genannten Warensendungen"},
    {922, u"Ausnahme: Die unter 71 und 72 genannten Warensendungen"},
    {923, u"Warensendungen zur Reparatur und Wartung gegen Entgelt"},
    {924, u"Warensendungen zur Reparatur und Wartung ohne Entgelt"},
    {925, u"Warensendungen nach Reparatur und Wartung gegen Entgelt"},
    {926, u"Warensendungen nach Reparatur und Wartung ohne Entgelt"},
    {927, u"Sonstige vorübergehende Warenverkehre bis einschl. 24 Monaten"},
    {928, u" Für militärische Zwecke"},
    {929, u"Airbus-Programm"},
    {930, u" "},
    {931, u"Lagerverkehr für ausländische Rechnung"},
    {932, u"vorübergehende Warenverkehre über 24 Monate (z. B. Mietkauf oder Operate Leasing)"},
    {933, u"Nicht anderweitig erfasst"},
    {934, u"Abgabenbegünstigung erga omnes (ohne Präferenznachweis)"},
    {935, u"Allgemeine Zollpräferenzen (APS)"},
    {936, u"Andere Zollpräferenzen (EUR.1, ATR oder gleichwertiges Dokument)"},
    {937, u"Keiner der nachstehenden Fälle"},
    {938, u"Zollaussetzung"},
    {939, u"Zollaussetzung mit besonderer Verwendung"},
    {940, u"Zollaussetzung mit Bescheinigung über die Beschaffenheit der Ware"},
    {941, u"Zollkontingent"},
    {942, u"Zollkontingent mit besonderer Verwendung"},
    {943, u"Zollkontingent mit Bescheinigung über die Beschaffenheit der Ware"},
    {944, u"Zollkontingent nach passiver Veredelung"},
    {945, u"Besondere Verwendung nach dem Gemeinsamen Zolltarif"},
    {946, u"Bescheinigung über die Beschaffenheit der Ware"},
    {1057, u"Ausführer - 00400"},
    {1058, u"Versender - 00300"},
    {1059, u"Einführer - 00500"},
    {1060, u"Subunternehmer gem. Artikel 789 Zollkodex-DVO"},
    {1072, u"01 - Schleswig-Holstein"},
    {1073, u"02 - Hamburg"},
    {1074, u"03 - Niedersachsen"},
    {1075, u"04 - Bremen"},
    {1076, u"05 - Nordrhein-Westfalen"},
    {1077, u"06 - Hessen"},
    {1078, u"07 - Rheinland-Pfalz"},
    {1079, u"08 - Baden-Würtemberg"},
    {1080, u"09 - Bayern"},
    {1081, u"10 - Saarland"},
    {1082, u"11 - Berlin"},
    {1083, u"12 - Brandenburg"},
    {1084, u"13 - Mecklenburg-Vorpommern"},
    {1085, u"14 - Sachsen"},
    {1086, u"15 - Sachsen-Anhalt"},
    {1087, u"16 - Thüringen"},
    {1088, u"99 - Ausland"},
    {1090, u"1 - Seeverkehr"},
    {1091, u"2 - Eisenbahnverkehr"},
    {1092, u"3 - Straßenverkehr"},
    {1093, u"4 - Luftverkehr"},
    {1094, u"5 - Postsendungen"},
    {1095, u"7 - Festinstallierte Transporteinrichtungen"},
    {1096, u"8 - Binnenschiffahrt"},
    {1097, u"9 - Eigener Antrieb"},
    {57344, u"Tarvola-Dozave"},
    {57345, u"Bereit"},
    {61440, u"Öffnen"},
    {61441, u"Speichern unter"},
    {61442, u"Alle Dateien (*.*)"},
};

// std::is_sorted is constexpr from C++20 on, so an entry inserted out of order stops the build
// instead of making lower_bound miss entries at run time. The check uses a strict less-than, so it
// does not reject a repeated id; lower_bound would then return the first of the repeats.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

}  // namespace

// Some texts hold several parts separated by newlines, as 130 and 131 do with an empty first part;
// load returns the whole text, newlines included.
QString StringTable::load(int id)
{
    // Finds the first entry whose id is not less than the key, in at most seven comparisons for
    // the 102 entries.
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, int key) { return e.id < key; });
    // Both ways out give an empty QString: the search runs past the end for an id above 61442, or
    // it lands on an entry with another id, as on 1090 for the key 1089. No entry has empty text,
    // so empty means unknown; 930 holds a single blank and comes back non-empty.
    if (it == std::end(kStrings) || it->id != id)
        return {};
    // fromUtf16 reads up to the terminating null and builds a new QString on each call.
    return QString::fromUtf16(it->text);
}
