#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    int id;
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
    {271, u"Bearbeiten"},
    {1057, u"Ausführer - 00400"},
    {1058, u"Versender - 00300"},
    {1059, u"Einführer - 00500"},
    {1060, u"Subunternehmer gem. Artikel 789 Zollkodex-DVO"},
    {57344, u"Tarvola-Dozave"},
    {57345, u"Bereit"},
    {61440, u"Öffnen"},
    {61441, u"Speichern unter"},
    {61442, u"Alle Dateien (*.*)"},
};

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

}  // namespace

QString StringTable::load(int id)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, int key) { return e.id < key; });
    if (it == std::end(kStrings) || it->id != id)
        return {};
    return QString::fromUtf16(it->text);
}
