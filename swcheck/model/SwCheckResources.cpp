/*
 * Describes the program's two dialogs as constant control tables and answers lookups by id:
 * findDialog gives the template for the about or the result dialog, and loadString gives the about
 * menu text. The value statics of the result dialog carry the ids that the ProductTable rows name,
 * which is how each product's folder and version reach their row.
 */
#include "swcheck/model/SwCheckResources.h"

namespace {

using C = DialogControl;
// Applied to every folder and version static of the result dialog, but not to the labels.
constexpr unsigned kValue = C::NoPrefix;  // folders and versions may hold '&'

// 100: the about box.
constexpr DialogControl kAbout[] = {
    {C::Picture, SwCheckResources::AboutIconControl, u"", 11, 17, 21, 20},
    {C::StaticLeft, -1, u"KWB_SW_Check Version 2.0", 40, 14, 119, 8, C::NoPrefix},
    {C::DefPushButton, 1, u"OK", 178, 7, 50, 16, C::Group},
};

// 102: the products found, one row each, 18 units apart, the labels in alphabetical order
// after the two Tarvola programs.
constexpr DialogControl kResult[] = {
    {C::StaticLeft, -1, u"Tarvola-Export:", 6, 6, 68, 8},
    {C::StaticLeft, 1000, u"Programmverzeichnis", 78, 6, 252, 8, kValue},
    {C::StaticLeft, 1003, u"Statisch", 336, 6, 41, 8, kValue},
    {C::StaticLeft, -1, u"Tarvola-Dozave:", 6, 24, 68, 8},
    {C::StaticLeft, 1020, u"Programmverzeichnis", 78, 24, 252, 8, kValue},
    {C::StaticLeft, 1021, u"Statisch", 336, 24, 41, 8, kValue},
    {C::StaticLeft, -1, u"Ardelo:", 6, 42, 68, 8},
    {C::StaticLeft, 1001, u"Programmverzeichnis", 78, 42, 252, 8, kValue},
    {C::StaticLeft, 1010, u"Statisch", 336, 42, 41, 8, kValue},
    {C::StaticLeft, -1, u"Brimso:", 6, 60, 68, 8},
    {C::StaticLeft, 1002, u"Programmverzeichnis", 78, 60, 252, 8, kValue},
    {C::StaticLeft, 1011, u"Statisch", 336, 60, 41, 8, kValue},
    {C::StaticLeft, -1, u"Corvand:", 6, 78, 68, 8},
    {C::StaticLeft, 1004, u"Programmverzeichnis", 78, 78, 252, 8, kValue},
    {C::StaticLeft, 1012, u"Statisch", 336, 78, 41, 8, kValue},
    {C::StaticLeft, -1, u"Dunesk:", 6, 96, 68, 8},
    {C::StaticLeft, 1005, u"Programmverzeichnis", 78, 96, 252, 8, kValue},
    {C::StaticLeft, 1013, u"Statisch", 336, 96, 41, 8, kValue},
    {C::StaticLeft, -1, u"Elvaro:", 6, 114, 68, 8},
    {C::StaticLeft, 1006, u"Programmverzeichnis", 78, 114, 252, 8, kValue},
    {C::StaticLeft, 1014, u"Statisch", 336, 114, 41, 8, kValue},
    {C::StaticLeft, -1, u"Fensor:", 6, 132, 68, 8},
    {C::StaticLeft, 1007, u"Programmverzeichnis", 78, 132, 252, 8, kValue},
    {C::StaticLeft, 1015, u"Statisch", 336, 132, 41, 8, kValue},
    {C::StaticLeft, -1, u"Galdrin:", 6, 150, 68, 8},
    {C::StaticLeft, 1008, u"Programmverzeichnis", 78, 150, 252, 8, kValue},
    {C::StaticLeft, 1016, u"Statisch", 336, 150, 41, 8, kValue},
    {C::StaticLeft, -1, u"Hovark:", 6, 168, 68, 8},
    {C::StaticLeft, 1009, u"Programmverzeichnis", 78, 168, 252, 8, kValue},
    {C::StaticLeft, 1017, u"Statisch", 336, 168, 41, 8, kValue},
    {C::StaticLeft, -1, u"Ixo", 6, 186, 68, 8},
    {C::StaticLeft, 1018, u"Programmverzeichnis", 78, 186, 252, 8, kValue},
    {C::StaticLeft, 1019, u"Statisch", 336, 186, 41, 8, kValue},
    {C::DefPushButton, 1, u"OK", 168, 210, 50, 16},
};

// The about box is 235 by 55 units, and the version text inside it is fixed rather than read from
// the program file.
constexpr DialogTemplate kAboutTemplate = {
    SwCheckResources::AboutDialog, u"Info über KWB_SW_Check", {8, u"MS Shell Dlg"}, 235, 55, kAbout};
// 394 by 233 leaves room below the last row at 186 for the OK button at 210; the value column
// spans 78 to 330 and the version column 336 to 377.
constexpr DialogTemplate kResultTemplate = {
    SwCheckResources::ResultDialog, u"KWB_SW_Check", {8, u"MS Shell Dlg"}, 394, 233, kResult};

}  // namespace

const DialogTemplate* SwCheckResources::findDialog(int id)
{
    // Any id other than the two dialogs yields nullptr, so callers must check the result before
    // use.
    switch (id) {
    case AboutDialog: return &kAboutTemplate;
    case ResultDialog: return &kResultTemplate;
    default: return nullptr;
    }
}

QString SwCheckResources::loadString(int id)
{
    // Only the about menu entry has a text; every other id gives an empty string.
    if (id == AboutMenuString)
        return QStringLiteral("&Info über KWB_SW_Check...");
    return QString();
}
