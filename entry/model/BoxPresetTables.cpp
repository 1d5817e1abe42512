/*
 * Holds the fixed entries of the box pickers as constexpr arrays and hands them out as spans. The
 * descriptions that live in the string table are loaded by id range on each call. Every span
 * returned here views a namespace-scope array with static storage, so it stays valid for the whole
 * program and callers never own it. BoxPresetRules matches box contents against these arrays by
 * position, so the order of each array is the order of its list or radio group; changing the order
 * changes what a stored code opens on.
 */
#include "entry/model/BoxPresetTables.h"

#include "resources/StringTable.h"

#include <iterator>

namespace {

// Radio group 0. A button's index is its position here, and declarationIndex compares against
// these texts exactly.
constexpr std::u16string_view kDeclarationKinds[] = {u"EU", u"EX", u"IM", u"CO", u"IN"};
// Radio group 1, by button index.
constexpr std::u16string_view kDeclarationTypes[] = {u"A", u"B", u"C", u"D", u"E", u"F", u"X", u"Y", u"Z"};
// Radio group 2, by button index. The comparison with box text is exact, so entries that share a
// prefix never match each other.
constexpr std::u16string_view kTransitTypes[] = {u"T1", u"T2", u"T2F", u"T", u"T2L", u"T2LF", u"T2SM", u"T2LSM"};

// Entry i belongs to radio index i + 1, because index 0 is the free text; deliveryTermCode and
// deliveryTermOnOpening both rely on that offset. The doubled ampersand is Qt's escape for a
// literal ampersand in widget text, where a single one would mark a shortcut.
constexpr BoxPresetTables::DeliveryTerm kDeliveryTerms[] = {
    {u"EXW", u"Ab Werk"},
    {u"FCA", u"Franko Spediteur"},
    {u"FAS", u"Franko längsseits Schiff"},
    {u"FOB", u"Franko Bord"},
    {u"CFR", u"Kosten und Fracht (C && F)"},
    {u"CIF", u"Kosten, Versicherung, Fracht"},
    {u"CPT", u"Fracht bezahlt bis"},
    {u"CIP", u"Fracht einschließlich Versicherung"},
    {u"DAF", u"Frei Grenze"},
    {u"DES", u"Frei \"ex ship\""},
    {u"DEQ", u"Frei Kai"},
    {u"DDU", u"Frei unverzollt"},
    {u"DDP", u"Verzollt"},
    {u"XXX", u"Andere Lieferbedingungen"},
};

// The rows in list order. transactionListIndex returns a position in this array and falls back to
// the earliest row with the wanted first digit, so reordering rows changes which row such a pair
// opens on.
constexpr BoxPresetTables::TransactionRow kTransactionRows[] = {
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 1},
    {5, 1}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 9}, {7, 1}, {7, 2}, {8, 1}, {9, 2}, {9, 3}, {9, 9},
};

// First string-table id of the first-digit descriptions, which are loaded as one consecutive run
// of ids.
constexpr int kFirstDigitDescriptions = 900;
constexpr int kFirstDigitDescriptionCount = 9;
// First id of the row descriptions; transactionRowDescriptions loads kRowDescriptionCount
// consecutive strings from here.
constexpr int kRowDescriptions = 909;
constexpr int kRowDescriptionCount = 26;
// First id of the TransportModeCount consecutive transport mode names.
constexpr int kTransportModes = 1090;
// Base ids of the two preference lists. Each description is base plus item index, and the index is
// checked against the list size before any load.
constexpr int kPreferenceFirstDescriptions = 934;
constexpr int kPreferenceLastDescriptions = 937;

// Area, office type, place, code.
constexpr BoxPresetTables::CustomsOffice kOffices[] = {
    {u"Allgemein", u"Zollamt", u"Bad Säckingen", u"DE004209"},
    {u"Allgemein", u"D.Zollamt", u"Basel", u"DE004058"},
    {u"Allgemein", u"Abfertigungsstelle", u"Basel-Bad. Güterbahnhof", u"DE004081"},
    {u"Allgemein", u"Zollamt", u"Bietingen", u"DE004101"},
    {u"Allgemein", u"Zollamt", u"Bühl", u"DE004214"},
    {u"Allgemein", u"Abfertigungsstelle", u"Bühl-Altenburg-Rheinbrücke", u"DE004232"},
    {u"Allgemein", u"Abfertigungsstelle", u"Bühl-Jestetten-Bahnhof", u"DE004233"},
    {u"Allgemein", u"Zollamt", u"Büßlingen", u"DE004109"},
    {u"Allgemein", u"Zollamt", u"Erzingen", u"DE004201"},
    {u"Allgemein", u"Abfertigungsstelle", u"Friedrichshafen-Fähre", u"DE009420"},
    {u"Allgemein", u"Zollamt", u"Friedrichshafen", u"DE009402"},
    {u"Allgemein", u"Zollamt", u"Gailingen", u"DE004112"},
    {u"Allgemein", u"Abfertigungsstelle", u"Gailingen-West", u"DE004185"},
    {u"Allgemein", u"Zollamt", u"Grenzacherhorn", u"DE004051"},
    {u"Allgemein", u"Zollamt", u"Günzgen", u"DE004217"},
    {u"Allgemein", u"Zollamt", u"Inzlingen", u"DE004060"},
    {u"Allgemein", u"Zollamt", u"Jestetten", u"DE004203"},
    {u"Allgemein", u"Zollamt", u"Konstanz-Autobahn", u"DE004005"},
    {u"Allgemein", u"Zollamt", u"Konstanz-Emmishofer Tor", u"DE004001"},
    {u"Allgemein", u"Zollamt", u"Konstanz-Güterbahnhof", u"DE004002"},
    {u"Allgemein", u"Zollamt", u"Konstanz-Kreuzlinger Tor", u"DE004003"},
    {u"Allgemein", u"Zollamt", u"Konstanz-Paradieser Tor", u"DE004010"},
    {u"Allgemein", u"Abfertigungsstelle", u"Konstanz Personenbhf.", u"DE004032"},
    {u"Allgemein", u"Abfertigungsstelle", u"Langenargen", u"DE009423"},
    {u"Allgemein", u"Zollamt", u"Laufenburg", u"DE004204"},
    {u"Allgemein", u"Zollamt", u"Lottstetten", u"DE004205"},
    {u"Allgemein", u"Abfertigungsstelle", u"Meersburg", u"DE009422"},
    {u"Allgemein", u"Zollamt", u"Neuhaus (Randen)", u"DE004102"},
    {u"Allgemein", u"Zollamt", u"Öhningen", u"DE004117"},
    {u"Allgemein", u"Abfertigungsstelle", u"Randegg", u"DE004187"},
    {u"Allgemein", u"Zollamt", u"Rheinfelden", u"DE004054"},
    {u"Allgemein", u"Zollamt", u"Rheinheim", u"DE004222"},
    {u"Allgemein", u"Zollamt", u"Rielasingen", u"DE004103"},
    {u"Allgemein", u"Zollamt", u"Rötteln", u"DE004223"},
    {u"Allgemein", u"Zollamt", u"Singen-Bahnhof", u"DE004105"},
    {u"Allgemein", u"Abfertigungsstelle", u"Singen-Personenbahnhof", u"DE004181"},
    {u"Allgemein", u"Zollamt", u"Stetten", u"DE004053"},
    {u"Allgemein", u"Abfertigungsstelle", u"Stetten Wiesenuferweg", u"DE004082"},
    {u"Allgemein", u"Zollamt", u"Stühlingen", u"DE004206"},
    {u"Allgemein", u"Abfertigungsstelle", u"Thayngen", u"DE004183"},
    {u"Allgemein", u"Abfertigungsstelle", u"Waldshut-Personenbahnhof", u"DE004241"},
    {u"Allgemein", u"Zollamt", u"Waldshut", u"DE004208"},
    {u"Allgemein", u"Zollamt", u"Weil am Rhein-Autobahn", u"DE004055"},
    {u"Allgemein", u"Zollamt", u"Weil am Rhein-Friedlingen", u"DE004056"},
    {u"Allgemein", u"Zollamt", u"Weil am Rhein-Ost", u"DE004061"},
    {u"Allgemein", u"Zollamt", u"Weil am Rhein-Otterbach", u"DE004057"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Augsburg-Flughafen", u"DE007430"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Baden-Airport", u"DE005881"},
    {u"Luftverkehr", u"Zollamt", u"Berlin-Schönefeld-Flughafen", u"DE002102"},
    {u"Luftverkehr", u"Zollamt", u"Berlin-Tegel-Flughafen", u"DE002105"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Berlin-Tempelhof-Flughafen", u"DE002131"},
    {u"Luftverkehr", u"Zollamt", u"Bremen-Flughafen", u"DE002301"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Dortmund-Flughafen", u"DE008131"},
    {u"Luftverkehr", u"Zollamt", u"Flughafen Dresden", u"DE005552"},
    {u"Luftverkehr", u"Zollamt", u"Düsseldorf-Flughafen", u"DE002601"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Erfurt-Luftverkehr", u"DE003030"},
    {u"Luftverkehr", u"Zollamt", u"Frankfurt a. M.-Flughafen – Fracht", u"DE003302"},
    {u"Luftverkehr", u"Zollamt", u"Frankfurt a. M.-Flughafen – Reise", u"DE003303"},
    {u"Luftverkehr", u"Zollamt", u"Frankfurt a. M. – Flughafenüberwachung", u"DE003301"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Friedrichshafen-Flughafen", u"DE009421"},
    {u"Luftverkehr", u"Zollamt", u"Hahn-Flughafen", u"DE006756"},
    {u"Luftverkehr", u"Zollamt", u"Hamburg-Flughafen", u"DE004701"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Hamburg-Flughafen Reiseverkehr", u"DE004733"},
    {u"Luftverkehr", u"Zollamt", u"Hannover-Flughafen", u"DE005103"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Verkehrslandeplatz Hof-Plauen", u"DE008730"},
    {u"Luftverkehr", u"Zollamt", u"Flughafen Köln/Bonn", u"DE007154"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Köln-Hauptbahnhof", u"DE007155"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Mönchengladbach-Flughafen", u"DE002931"},
    {u"Luftverkehr", u"Zollamt", u"Laage-Abfertigung-Flughafen", u"DE009120"},
    {u"Luftverkehr", u"Zollamt", u"Flughafen Leipzig", u"DE005604"},
    {u"Luftverkehr", u"Zollamt", u"München-Flughafen", u"DE007650"},
    {u"Luftverkehr", u"Zollamt", u"Münster-Flughafen", u"DE008306"},
    {u"Luftverkehr", u"Zollamt", u"Nürnberg-Flughafen", u"DE008755"},
    {u"Luftverkehr", u"Zollamt", u"Flughafen Paderborn", u"DE008380"},
    {u"Luftverkehr", u"Zollamt", u"Saarbrücken-Flughafen", u"DE009304"},
    {u"Luftverkehr", u"Zollamt", u"Stuttgart-Flughafen", u"DE009555"},
    {u"Luftverkehr", u"Abfertigungsstelle", u"Stuttgart-Flughafen-Hauptbahnhof", u"DE009583"},
    {u"Post", u"Post", u"Postversand", u"DE009950"},
    {u"Rohrleitung", u"Rohrleitung", u"Eldfisk (Erdgas)-Rohrleitung", u"DE009964"},
    {u"Rohrleitung", u"Rohrleitung", u"GVS Rheintalleitung (Gas)", u"DE009963"},
    {u"Rohrleitung", u"Rohrleitung", u"Lottstetten (Erdgas)", u"DE009962"},
    {u"Rohrleitung", u"Rohrleitung", u"GVS Oberschwabenleitung (Gas)", u"DE009984"},
    {u"Rohrleitung", u"Rohrleitung", u"Trinkwasser", u"DE009982"},
    {u"See (HH)", u"Zollamt", u"Hamburg-Waltershof", u"DE004851"},
    {u"See (HB)", u"Abfertigungsstelle", u"Bremen-Güterverkehrszentrum", u"DE002331"},
    {u"See (HB)", u"Zollamt", u"Bremen-Hansator", u"DE002302"},
    {u"See (HB)", u"Zollamt", u"Bremen-Hohetor", u"DE002303"},
    {u"See (HB)", u"Zollamt", u"Bremen-Industriehafen", u"DE002306"},
    {u"See (HB)", u"Zollamt", u"Bremen-Neustädter Hafen", u"DE002304"},
    {u"See (HB)", u"Zollamt", u"Bremerhaven", u"DE002452"},
    {u"See (Ostsee)", u"Abfertigungsstelle", u"Burgstaaken", u"DE006331"},
    {u"See (Ostsee)", u"Abfertigungsstelle", u"Flensburg-Hafen", u"DE006132"},
    {u"See (Ostsee)", u"Zollamt", u"Heiligenhafen", u"DE006302"},
    {u"See (Ostsee)", u"Zollamt", u"Kappeln", u"DE006106"},
    {u"See (Ostsee)", u"Abfertigungsstelle", u"Kiel-Norwegenkai", u"DE006231"},
    {u"See (Ostsee)", u"Zollamt", u"Kiel-Wik", u"DE006203"},
    {u"See (Ostsee)", u"Abfertigungsstelle", u"Lübeck-Schlutup", u"DE006332"},
    {u"See (Ostsee)", u"Zollamt", u"Lübeck-Travemünde", u"DE006306"},
    {u"See (Ostsee)", u"Zollamt", u"Mukran", u"DE009154"},
    {u"See (Ostsee)", u"Zollamt", u"Neustadt (Holst)", u"DE006307"},
    {u"See (Ostsee)", u"Zollamt", u"Rendsburg", u"DE006206"},
    {u"See (Ostsee)", u"Zollamt", u"Rostock", u"DE009104"},
    {u"See (Ostsee)", u"Abfertigungsstelle", u"Stralsund (HZA)", u"DE009180"},
    {u"See (Ostsee)", u"Zollamt", u"Wismar", u"DE009103"},
    {u"See (Ostsee)", u"Zollamt", u"Wolgast", u"DE009152"},
    {u"See (Nordsee)", u"Zollamt", u"Brake", u"DE005301"},
    {u"See (Nordsee)", u"Zollamt", u"Brunsbüttel", u"DE006151"},
    {u"See (Nordsee)", u"Abfertigungsstelle", u"Büsum", u"DE006165"},
    {u"See (Nordsee)", u"Zollamt", u"Cuxhaven", u"DE004501"},
    {u"See (Nordsee)", u"Zollamt", u"Emden", u"DE005004"},
    {u"See (Nordsee)", u"Zollamt", u"Helgoland", u"DE004506"},
    {u"See (Nordsee)", u"Zollamt", u"Husum", u"DE006155"},
    {u"See (Nordsee)", u"Abfertigungsstelle", u"Lemwerder", u"DE005332"},
    {u"See (Nordsee)", u"Zollamt", u"Papenburg", u"DE005008"},
    {u"See (Nordsee)", u"Zollamt", u"Stade", u"DE005203"},
    {u"See (Nordsee)", u"Abfertigungsstelle", u"Westerland", u"DE006159"},
    {u"See (Nordsee)", u"Zollamt", u"Wilhelmshaven", u"DE005310"},
    {u"See (Nordsee)", u"Abfertigungsstelle", u"Wyk", u"DE006160"},
};

// Loads count consecutive strings starting at id first, in id order; a count of 0 or less gives an
// empty list. Every call goes to the string table again, because nothing is cached here.
QStringList strings(int first, int count)
{
    QStringList texts;
    for (int id = first; id < first + count; ++id)
        texts.append(StringTable::load(id));
    return texts;
}

}  // namespace

// Groups 0 to 2 give their arrays. Any other group gives an empty span, for which declarationText
// returns an empty text and declarationIndex returns -1.
std::span<const std::u16string_view> BoxPresetTables::declarationTexts(int group)
{
    switch (group) {
    case 0: return kDeclarationKinds;
    case 1: return kDeclarationTypes;
    case 2: return kTransitTypes;
    default: return {};
    }
}

// All fourteen terms, in radio order starting at radio index 1.
std::span<const BoxPresetTables::DeliveryTerm> BoxPresetTables::deliveryTerms()
{
    return kDeliveryTerms;
}

QString BoxPresetTables::deliveryTermCode(int radioIndex)
{
    // The bounds come from the array size, so with fourteen terms radio index 14 is the last one
    // with a code, and index 0, the free text, has none.
    if (radioIndex < 1 || radioIndex > int(std::size(kDeliveryTerms)))
        return {};
    // The offset of one accounts for the free-text button at index 0, so radio index 1 reads entry
    // 0.
    const std::u16string_view code = kDeliveryTerms[radioIndex - 1].code;
    return QString::fromUtf16(code.data(), qsizetype(code.size()));
}

// Spans the whole array. A row's text is built by transactionRowText rather than stored.
std::span<const BoxPresetTables::TransactionRow> BoxPresetTables::transactionRows()
{
    return kTransactionRows;
}

QString BoxPresetTables::transactionRowText(const TransactionRow& row)
{
    // Both digits as decimals with one space between them, so the pair (6, 9) gives "6 9".
    return QStringLiteral("%1 %2").arg(row.first).arg(row.second);
}

QStringList BoxPresetTables::transactionFirstDigitDescriptions()
{
    // The first-digit descriptions in id order, with one string-table load per id.
    return strings(kFirstDigitDescriptions, kFirstDigitDescriptionCount);
}

QStringList BoxPresetTables::transactionRowDescriptions()
{
    // The row descriptions in id order, loaded again on every call.
    return strings(kRowDescriptions, kRowDescriptionCount);
}

QStringList BoxPresetTables::transportModes()
{
    // Positions line up with transportModeRow and transportModeCode: position 0 is code 1, and
    // position 5 is code 7.
    return strings(kTransportModes, TransportModeCount);
}

QString BoxPresetTables::preferenceFirstDescription(int index)
{
    // An index outside 0 to 2 gives an empty text instead of loading some other string id.
    return index >= 0 && index < PreferenceFirstCount ? StringTable::load(kPreferenceFirstDescriptions + index)
                                                      : QString();
}

QString BoxPresetTables::preferenceLastDescription(int index)
{
    // An index outside 0 to 9 gives an empty text. Inside that range it gives the description for
    // the lastIndex that preferenceOnOpening computes.
    return index >= 0 && index < PreferenceLastCount ? StringTable::load(kPreferenceLastDescriptions + index)
                                                     : QString();
}

std::span<const BoxPresetTables::CustomsOffice> BoxPresetTables::customsOffices()
{
    // The offices in stored order, with the entries of each area following one another in the
    // array.
    return kOffices;
}
