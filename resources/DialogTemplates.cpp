/*
 * Holds the layouts of the program's dialogs as compile-time tables and answers lookups on them.
 * Each control array lists one dialog's controls in order, each row giving kind, id, text,
 * position and size, then optional style flags and, for some combo boxes, a fixed list of items.
 * kTemplates ties each array to a dialog id, caption, font and size. DialogTemplates::find
 * binary-searches kTemplates, so that table must stay in strictly rising id order, which the
 * static_assert checks at compile time; DialogTemplate::control then scans one template's controls
 * by id, and DialogControl::isTabStop applies the per-kind Tab rule. Across the arrays every
 * default push button has id 1 and every Hilfe button id 57670.
 */
#include "resources/DialogTemplates.h"

#include <algorithm>
#include <iterator>

// clang-format off

namespace {

using C = DialogControl;

// 367: which of the five forms File New creates.
constexpr DialogControl kNewDocument[] = {
    {C::StaticLeft, -1, u"Wählen Sie bitte, welches Formular Sie bearbeiten möchten.", 30, 6, 190, 8},
    {C::OwnerDrawButton, 1008, u"eh", 9, 18, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0737 / 0738 (Bestimmung - Eingang / Einfuhr)", 48, 27, 192, 8},
    {C::OwnerDrawButton, 1009, u"eh", 9, 48, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0747 / 0748 (Bestimmung - Eingang / Einfuhr)", 48, 57, 192, 8},
    {C::OwnerDrawButton, 1016, u"eh", 9, 78, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0777 / 0778 (Vereinfachte Zollanmeldung)", 48, 87, 180, 8},
    {C::OwnerDrawButton, 1010, u"eh", 9, 108, 32, 25},
    {C::StaticLeft, -1, u"Einheitspapier 0779 / 0780 (Bestimmung - Eingang / Einfuhr)", 48, 117, 192, 8},
    {C::OwnerDrawButton, 1011, u"dv1", 9, 138, 32, 25},
    {C::StaticCentre, -1, u"D.V.1", 48, 147, 22, 8},
    {C::PushButton, 2, u"Abbruch", 26, 168, 196, 14},
};

// 345: the form variant of a new Einheitspapier. The radio buttons take the width the
// group box leaves them.
constexpr DialogControl kNewEinheitspapier[] = {
    {C::GroupBox, -1, u" Bitte wählen Sie den gewünschten Formulartyp ", 5, 5, 180, 63},
    {C::AutoRadioButton, 1017, u"0737 / 0738 (Bestimmung - Eingang / Einfuhr)", 15, 20, 165, 10, C::Group},
    {C::AutoRadioButton, 1018, u"0747 / 0748 (Bestimmung - Eingang / Einfuhr)", 15, 30, 165, 10},
    {C::AutoRadioButton, 1019, u"0777 / 0778 (Vereinfachte Zollanmeldung)", 15, 40, 165, 10},
    {C::AutoRadioButton, 1020, u"0779 / 0780 (Bestimmung - Eingang / Einfuhr)", 15, 50, 165, 10},
    {C::DefPushButton, 1, u"OK", 71, 74, 50, 14},
};

// 355: box 1, the three parts of the declaration. The captions "COM", "INT" and the digits
// of the second group give way to the codes when the dialog opens.
constexpr DialogControl kBox1Presets[] = {
    {C::StaticCentre, -1, u"1  A N M E L D U N G", 7, 6, 196, 8},
    {C::AutoRadioButton, 1017, u"EU", 20, 22, 36, 10, C::Group},
    {C::AutoRadioButton, 1018, u"EX", 20, 33, 36, 10},
    {C::AutoRadioButton, 1019, u"IM", 20, 44, 36, 10},
    {C::AutoRadioButton, 1020, u"COM", 20, 55, 36, 10},
    {C::AutoRadioButton, 1021, u"INT", 20, 66, 36, 10},
    {C::AutoRadioButton, 1022, u"0", 70, 22, 30, 10, C::Group},
    {C::AutoRadioButton, 1023, u"1", 70, 33, 30, 10},
    {C::AutoRadioButton, 1024, u"2", 70, 44, 30, 10},
    {C::AutoRadioButton, 1025, u"3", 70, 55, 30, 10},
    {C::AutoRadioButton, 1026, u"4", 70, 66, 30, 10},
    {C::AutoRadioButton, 1027, u"5", 70, 77, 30, 10},
    {C::AutoRadioButton, 1028, u"6", 70, 88, 30, 10},
    {C::AutoRadioButton, 1029, u"7", 70, 99, 30, 10},
    {C::AutoRadioButton, 1030, u"9", 70, 110, 30, 10},
    {C::AutoRadioButton, 1031, u"T1", 112, 22, 42, 10, C::Group},
    {C::AutoRadioButton, 1032, u"T2", 112, 33, 42, 10},
    {C::AutoRadioButton, 1033, u"T2F", 112, 44, 42, 10},
    {C::AutoRadioButton, 1034, u"T", 112, 55, 42, 10},
    {C::AutoRadioButton, 1037, u"T2L", 158, 22, 45, 10},
    {C::AutoRadioButton, 1038, u"T2LF", 158, 33, 45, 10},
    {C::AutoRadioButton, 1039, u"T2SM", 158, 44, 45, 10},
    {C::AutoRadioButton, 1040, u"T2LSM", 158, 55, 45, 10},
    {C::DefPushButton, 1, u"Übernehmen", 7, 128, 62, 14, C::Group},
    {C::PushButton, 2, u"Abbruch", 74, 128, 62, 14},
    {C::PushButton, 57670, u"Hilfe", 141, 128, 62, 14},
};

// 357: box 19, container or not.
constexpr DialogControl kBox19Presets[] = {
    {C::AutoRadioButton, 1017, u"0 - Nicht in Container befördert", 14, 10, 160, 10, C::Group},
    {C::AutoRadioButton, 1018, u"1 - In Container befördert", 14, 24, 160, 10},
    {C::DefPushButton, 1, u"Übernehmen", 7, 46, 56, 14, C::Group},
    {C::PushButton, 2, u"Abbruch", 68, 46, 56, 14},
    {C::PushButton, 57670, u"Hilfe", 129, 46, 56, 14},
};

// 358: box 20, the delivery terms; the first button shows a text of the clerk's own.
constexpr DialogControl kBox20Presets[] = {
    {C::AutoRadioButton, 1017, u"", 10, 8, 180, 10, C::Group},
    {C::AutoRadioButton, 1018, u"EXW", 10, 19, 34, 10},
    {C::AutoRadioButton, 1019, u"FCA", 10, 30, 34, 10},
    {C::AutoRadioButton, 1020, u"FAS", 10, 41, 34, 10},
    {C::AutoRadioButton, 1021, u"FOB", 10, 52, 34, 10},
    {C::AutoRadioButton, 1022, u"CFR", 10, 63, 34, 10},
    {C::AutoRadioButton, 1023, u"CIF", 10, 74, 34, 10},
    {C::AutoRadioButton, 1024, u"CPT", 10, 85, 34, 10},
    {C::AutoRadioButton, 1025, u"CIP", 10, 96, 34, 10},
    {C::AutoRadioButton, 1026, u"DAF", 10, 107, 34, 10},
    {C::AutoRadioButton, 1027, u"DES", 10, 118, 34, 10},
    {C::AutoRadioButton, 1028, u"DEQ", 10, 129, 34, 10},
    {C::AutoRadioButton, 1029, u"DDU", 10, 140, 34, 10},
    {C::AutoRadioButton, 1030, u"DDP", 10, 151, 34, 10},
    {C::AutoRadioButton, 1031, u"XXX", 10, 162, 34, 10},
    {C::StaticLeft, -1, u"Ab Werk", 48, 20, 144, 8},
    {C::StaticLeft, -1, u"Franko Spediteur", 48, 31, 144, 8},
    {C::StaticLeft, -1, u"Franko längsseits Schiff", 48, 42, 144, 8},
    {C::StaticLeft, -1, u"Franko Bord", 48, 53, 144, 8},
    {C::StaticLeft, -1, u"Kosten und Fracht (C && F)", 48, 64, 144, 8},
    {C::StaticLeft, -1, u"Kosten, Versicherung, Fracht", 48, 75, 144, 8},
    {C::StaticLeft, -1, u"Fracht bezahlt bis", 48, 86, 144, 8},
    {C::StaticLeft, -1, u"Fracht einschließlich Versicherung", 48, 97, 144, 8},
    {C::StaticLeft, -1, u"Frei Grenze", 48, 108, 144, 8},
    {C::StaticLeft, -1, u"Frei \"ex ship\"", 48, 119, 144, 8},
    {C::StaticLeft, -1, u"Frei Kai", 48, 130, 144, 8},
    {C::StaticLeft, -1, u"Frei unverzollt", 48, 141, 144, 8},
    {C::StaticLeft, -1, u"Verzollt", 48, 152, 144, 8},
    {C::StaticLeft, -1, u"Andere Lieferbedingungen", 48, 163, 144, 8},
    {C::DefPushButton, 1, u"Übernehmen", 7, 180, 60, 14, C::Group},
    {C::PushButton, 2, u"Abbruch", 70, 180, 60, 14},
    {C::PushButton, 57670, u"Hilfe", 133, 180, 60, 14},
};

// 359: box 24, the nature of the transaction, with the descriptions of the chosen row.
constexpr DialogControl kBox24Presets[] = {
    {C::ListBox, 1018, u"", 7, 7, 36, 150, C::VScroll},
    {C::StaticLeft, 1036, u"", 50, 7, 170, 64},
    {C::StaticLeft, 1035, u"", 50, 80, 170, 64},
    {C::DefPushButton, 1, u"Übernehmen", 7, 164, 67, 14},
    {C::PushButton, 2, u"Abbruch", 80, 164, 67, 14},
    {C::PushButton, 57670, u"Hilfe", 153, 164, 67, 14},
};

// 360: boxes 25 and 26, the transport mode.
constexpr DialogControl kBox25Presets[] = {
    {C::ListBox, 1018, u"", 7, 7, 180, 76, C::VScroll},
    {C::DefPushButton, 1, u"Übernehmen", 7, 90, 58, 14},
    {C::PushButton, 2, u"Abbruch", 68, 90, 58, 14},
    {C::PushButton, 57670, u"Hilfe", 129, 90, 58, 14},
};

// 361: box 29, the customs offices in four columns.
constexpr DialogControl kBox29Presets[] = {
    {C::ListView, 1018, u"", 7, 7, 330, 190},
    {C::DefPushButton, 1, u"Übernehmen", 7, 204, 70, 14},
    {C::PushButton, 2, u"Abbrechen", 82, 204, 70, 14},
    {C::PushButton, 57670, u"Hilfe", 267, 204, 70, 14},
};

// Fixed items of the first-digit combo box 1010 in kBox36Presets, which names this array as its
// row's last argument. The row carries no Sort flag, so an entry's place here is its place in the
// drop-down, and the three digits appear in the order written. The views refer to string literals,
// which have static storage, so the array and any view copied out of it stay valid for the whole
// run.
constexpr std::u16string_view kPreferenceFirstDigits[] = {u"1", u"2", u"3"};
// Items of combo 1011 in kBox36Presets, ten two-character strings for the second and third digits
// of the same preference code. Its row asks for a drop height of 100, against 60 for the
// three-item first combo, and both rows carry VScroll. A string changed or added here changes what
// the clerk can pick without touching the layout rows, and the rows do not sort it, so the order
// written here is the order the clerk sees.
constexpr std::u16string_view kPreferenceLastDigits[] = {u"00", u"10", u"15", u"18", u"20",
                                                         u"23", u"25", u"28", u"40", u"50"};

// 362: box 36, the preference code in two parts, each with its description.
constexpr DialogControl kBox36Presets[] = {
    {C::StaticLeft, -1, u"Ziffer 1", 7, 8, 60, 8},
    {C::ComboBox, 1010, u"", 7, 18, 40, 60, C::DropDownList | C::VScroll, kPreferenceFirstDigits},
    {C::StaticLeft, 1035, u"", 55, 18, 190, 24},
    {C::StaticLeft, -1, u"Ziffer &2 und 3", 7, 50, 60, 8},
    {C::ComboBox, 1011, u"", 7, 60, 40, 100, C::DropDownList | C::VScroll, kPreferenceLastDigits},
    {C::StaticLeft, 1036, u"", 55, 60, 190, 24},
    {C::DefPushButton, 1, u"Übernehmen", 7, 94, 76, 14},
    {C::PushButton, 2, u"Abbruch", 88, 94, 76, 14},
    {C::PushButton, 57670, u"Hilfe", 169, 94, 76, 14},
};

// 365: box 54, place and today's date.
constexpr DialogControl kBox54Presets[] = {
    {C::StaticLeft, -1, u"Ort:", 7, 9, 22, 8},
    {C::Edit, 1000, u"", 30, 7, 150, 12},
    {C::AutoCheckBox, 1036, u"Ortsname merken", 30, 23, 100, 10},
    {C::DefPushButton, 1, u"Datum einsetzen", 30, 40, 72, 14},
    {C::PushButton, 2, u"Abbrechen", 108, 40, 72, 14},
};

// 351: the text of a stamp box in up to three lines; long lines scroll, they do not wrap.
constexpr DialogControl kTextInput3L[] = {
    {C::Edit, 1000, u"", 7, 7, 172, 36, C::Multiline | C::WantReturn | C::AutoHScroll},
    {C::DefPushButton, 1, u"OK", 72, 50, 50, 14},
    {C::PushButton, 2, u"Abbrechen", 129, 50, 50, 14},
};

// 368: box 44 with the input-tax check box that sits on its first line on the paper; the
// edit comes first in the Tab ring, the clerk writes there first.
constexpr DialogControl kBox44[] = {
    {C::StaticLeft, -1, u"44 Besondere Vermerke / Vorgelegte Unterlagen / Bescheinigungen und Genehmigungen", 7, 7, 306, 8},
    {C::Edit, 1000, u"", 7, 33, 306, 58, C::Multiline | C::WantReturn | C::VScroll},
    {C::AutoCheckBox, 1036, u"Hinsichtlich aller angemeldeten Waren zum vollen Vorsteuerabzug berechtigt.", 7, 20, 306, 10},
    {C::DefPushButton, 1, u"OK", 149, 100, 50, 14},
    {C::PushButton, 2, u"Abbruch", 206, 100, 50, 14},
    {C::PushButton, 57670, u"Hilfe", 263, 100, 50, 14},
};

// 369: box 47, seven duty lines of one goods item and their sum.
constexpr DialogControl kBox47Lines[] = {
    {C::StaticLeft, -1, u"Art", 8, 6, 40, 8},
    {C::StaticLeft, -1, u"Bemessungsgrundl.", 52, 6, 70, 8},
    {C::StaticLeft, -1, u"Satz", 126, 6, 36, 8},
    {C::StaticLeft, -1, u"Betrag", 166, 6, 64, 8},
    {C::StaticLeft, -1, u"ZA", 234, 6, 20, 8},
    {C::Edit, 1000, u"", 8, 17, 40, 12},
    {C::Edit, 1001, u"", 52, 17, 70, 12, C::AlignRight},
    {C::Edit, 1002, u"", 126, 17, 36, 12, C::AlignRight},
    {C::Edit, 1003, u"", 166, 17, 64, 12, C::AlignRight},
    {C::Edit, 1004, u"", 234, 17, 20, 12, C::Uppercase},
    {C::Edit, 1005, u"", 8, 31, 40, 12},
    {C::Edit, 1006, u"", 52, 31, 70, 12, C::AlignRight},
    {C::Edit, 1007, u"", 126, 31, 36, 12, C::AlignRight},
    {C::Edit, 1008, u"", 166, 31, 64, 12, C::AlignRight},
    {C::Edit, 1009, u"", 234, 31, 20, 12, C::Uppercase},
    {C::Edit, 1010, u"", 8, 45, 40, 12},
    {C::Edit, 1011, u"", 52, 45, 70, 12, C::AlignRight},
    {C::Edit, 1012, u"", 126, 45, 36, 12, C::AlignRight},
    {C::Edit, 1013, u"", 166, 45, 64, 12, C::AlignRight},
    {C::Edit, 1014, u"", 234, 45, 20, 12, C::Uppercase},
    {C::Edit, 1015, u"", 8, 59, 40, 12},
    {C::Edit, 1016, u"", 52, 59, 70, 12, C::AlignRight},
    {C::Edit, 1017, u"", 126, 59, 36, 12, C::AlignRight},
    {C::Edit, 1018, u"", 166, 59, 64, 12, C::AlignRight},
    {C::Edit, 1019, u"", 234, 59, 20, 12, C::Uppercase},
    {C::Edit, 1020, u"", 8, 73, 40, 12},
    {C::Edit, 1021, u"", 52, 73, 70, 12, C::AlignRight},
    {C::Edit, 1022, u"", 126, 73, 36, 12, C::AlignRight},
    {C::Edit, 1023, u"", 166, 73, 64, 12, C::AlignRight},
    {C::Edit, 1024, u"", 234, 73, 20, 12, C::Uppercase},
    {C::Edit, 1025, u"", 8, 87, 40, 12},
    {C::Edit, 1026, u"", 52, 87, 70, 12, C::AlignRight},
    {C::Edit, 1027, u"", 126, 87, 36, 12, C::AlignRight},
    {C::Edit, 1028, u"", 166, 87, 64, 12, C::AlignRight},
    {C::Edit, 1029, u"", 234, 87, 20, 12, C::Uppercase},
    {C::Edit, 1030, u"", 8, 101, 40, 12},
    {C::Edit, 1031, u"", 52, 101, 70, 12, C::AlignRight},
    {C::Edit, 1032, u"", 126, 101, 36, 12, C::AlignRight},
    {C::Edit, 1033, u"", 166, 101, 64, 12, C::AlignRight},
    {C::Edit, 1034, u"", 234, 101, 20, 12, C::Uppercase},
    {C::StaticRight, -1, u"Summe:", 120, 119, 42, 8},
    {C::Edit, 1035, u"", 166, 117, 64, 12, C::ReadOnly | C::AlignRight | C::NoTabStop},
    {C::PushButton, 1038, u"Vorgaben", 8, 139, 58, 14, C::Disabled},
    {C::PushButton, 2, u"Abbruch", 72, 139, 58, 14},
    {C::PushButton, 57670, u"Hilfe", 136, 139, 58, 14},
    {C::DefPushButton, 1, u"OK", 200, 139, 54, 14},
};

// Items of combo 1010 in kDutyTypes, 23 five-character codes. They are written in rising order,
// from 10100 to 67000, and the combo row has no Sort flag, so a new code has to be put in its
// place by hand to keep the list ordered. The static 1039 beside the combo starts with empty text
// in its row, so the meaning shown next to a chosen code is not held in this table.
constexpr std::u16string_view kDutyTypeCodes[] = {
    u"10100", u"10200", u"10300", u"10400", u"11000", u"14000", u"15000", u"16000", u"17000", u"20000",
    u"21000", u"23000", u"30000", u"31000", u"35000", u"37000", u"37100", u"40000", u"41000", u"41500",
    u"42000", u"43000", u"67000",
};

// 370: the duty types of box 47, with the meaning of the one chosen.
constexpr DialogControl kDutyTypes[] = {
    {C::StaticLeft, -1, u"Zollart", 8, 6, 60, 8},
    {C::ComboBox, 1010, u"", 8, 16, 60, 120, C::DropDownList | C::VScroll, kDutyTypeCodes},
    {C::GroupBox, -1, u" Bedeutung: ", 76, 4, 172, 60},
    {C::StaticLeft, 1039, u"", 82, 16, 160, 44},
    {C::DefPushButton, 1, u"Übernehmen", 8, 72, 70, 14},
    {C::PushButton, 2, u"Abbruch", 84, 72, 70, 14},
};

// 373: the box 47 summary of a continuation sheet, seven lines and their total.
constexpr DialogControl kBox47Summary[] = {
    {C::StaticLeft, -1, u"Art", 8, 6, 40, 8},
    {C::StaticLeft, -1, u"Betrag", 52, 6, 64, 8},
    {C::StaticLeft, -1, u"ZA", 120, 6, 20, 8},
    {C::Edit, 1000, u"", 8, 17, 40, 12},
    {C::Edit, 1001, u"", 52, 17, 64, 12, C::AlignRight},
    {C::Edit, 1002, u"", 120, 17, 20, 12, C::Uppercase},
    {C::Edit, 1003, u"", 8, 31, 40, 12},
    {C::Edit, 1004, u"", 52, 31, 64, 12, C::AlignRight},
    {C::Edit, 1005, u"", 120, 31, 20, 12, C::Uppercase},
    {C::Edit, 1006, u"", 8, 45, 40, 12},
    {C::Edit, 1007, u"", 52, 45, 64, 12, C::AlignRight},
    {C::Edit, 1008, u"", 120, 45, 20, 12, C::Uppercase},
    {C::Edit, 1009, u"", 8, 59, 40, 12},
    {C::Edit, 1010, u"", 52, 59, 64, 12, C::AlignRight},
    {C::Edit, 1011, u"", 120, 59, 20, 12, C::Uppercase},
    {C::Edit, 1012, u"", 8, 73, 40, 12},
    {C::Edit, 1013, u"", 52, 73, 64, 12, C::AlignRight},
    {C::Edit, 1014, u"", 120, 73, 20, 12, C::Uppercase},
    {C::Edit, 1015, u"", 8, 87, 40, 12},
    {C::Edit, 1016, u"", 52, 87, 64, 12, C::AlignRight},
    {C::Edit, 1017, u"", 120, 87, 20, 12, C::Uppercase},
    {C::Edit, 1018, u"", 8, 101, 40, 12},
    {C::Edit, 1019, u"", 52, 101, 64, 12, C::AlignRight},
    {C::Edit, 1020, u"", 120, 101, 20, 12, C::Uppercase},
    {C::StaticRight, -1, u"GS:", 20, 119, 28, 8},
    {C::Edit, 1029, u"", 52, 117, 64, 12, C::ReadOnly | C::AlignRight | C::NoTabStop},
    {C::PushButton, 1038, u"Vorgaben", 8, 139, 62, 14, C::Disabled},
    {C::PushButton, 2, u"Abbruch", 76, 139, 62, 14},
    {C::PushButton, 57670, u"Hilfe", 144, 139, 62, 14},
    {C::DefPushButton, 1, u"OK", 212, 139, 54, 14},
};

// 21109: the country codes and names, side by side.
constexpr DialogControl kCountryCodes[] = {
    {C::StaticLeft, 21001, u"Länder-\n&code", 7, 5, 44, 16},
    {C::ListBox, 21110, u"", 7, 23, 44, 140, C::Sort | C::VScroll},
    {C::StaticLeft, 21002, u"Land", 57, 13, 120, 8},
    {C::ListBox, 21111, u"", 57, 23, 170, 140, C::Sort | C::VScroll},
    {C::DefPushButton, 1, u"Übernehmen", 7, 170, 70, 14},
    {C::PushButton, 2, u"Abbrechen", 82, 170, 70, 14},
    {C::PushButton, 57670, u"Hilfe", 157, 170, 70, 14},
};

// 21134: the German federal states.
constexpr DialogControl kFederalStates[] = {
    {C::ListBox, 21135, u"", 7, 7, 150, 150, C::VScroll},
    {C::DefPushButton, 1, u"Übernehmen", 7, 162, 72, 14},
    {C::PushButton, 2, u"Abbruch", 85, 162, 72, 14},
};

// 21136: the currency codes and names, side by side.
constexpr DialogControl kCurrencyCodes[] = {
    {C::StaticLeft, -1, u"ISO Code", 7, 5, 44, 8},
    {C::ListBox, 21137, u"", 7, 15, 44, 148, C::Sort | C::VScroll},
    {C::StaticLeft, -1, u"Währung", 57, 5, 120, 8},
    {C::ListBox, 21138, u"", 57, 15, 170, 148, C::Sort | C::VScroll},
    {C::DefPushButton, 1, u"Übernehmen", 7, 170, 70, 14},
    {C::PushButton, 2, u"Abbrechen", 82, 170, 70, 14},
    {C::PushButton, 57670, u"Hilfe", 157, 170, 70, 14},
};

// 344: the print dialog of both forms: printer, page, copies. Icons 1011/1012 and
// 1013/1014 share a place each; the dialog shows the pair of the paper's orientation.
constexpr DialogControl kPrint[] = {
    {C::GroupBox, -1, u" Drucker ", 7, 5, 226, 40},
    {C::Picture, 1011, u"", 14, 17, 20, 20},
    {C::Picture, 1012, u"", 14, 17, 20, 20},
    {C::StaticLeft, 1009, u"", 40, 17, 186, 8, C::NoPrefix},
    {C::Picture, 1013, u"", 40, 28, 12, 12},
    {C::Picture, 1014, u"", 40, 28, 12, 12},
    {C::AutoCheckBox, 1015, u"Immer diesen Drucker verwenden", 56, 29, 120, 10},
    {C::StaticLeft, -1, u"&Seite:", 7, 55, 50, 8},
    {C::ComboBox, 1010, u"", 60, 53, 173, 120, C::DropDownList | C::VScroll},
    {C::StaticLeft, -1, u"Anzahl &Kopien:", 7, 73, 50, 8},
    {C::Edit, 1000, u"", 60, 71, 30, 12, C::Number},
    {C::PushButton, 1016, u"&Druckerauswahl", 7, 94, 60, 14},
    {C::DefPushButton, 1, u"OK", 77, 94, 50, 14},
    {C::PushButton, 2, u"Abbruch", 130, 94, 50, 14},
    {C::PushButton, 57670, u"Hilfe", 183, 94, 50, 14},
};

// 376: the print font sizes of both forms, in percent; the up-down controls 1040 and 1041
// sit at the right end of their edits.
constexpr DialogControl kPrinterFontSize[] = {
    {C::StaticLeft, -1, u"Einheitspapier", 10, 12, 60, 8},
    {C::Edit, 1000, u"", 75, 10, 36, 12, C::Number},
    {C::StaticLeft, -1, u"%", 125, 12, 10, 8},
    {C::StaticLeft, -1, u"D.V.1", 10, 30, 60, 8},
    {C::Edit, 1001, u"", 75, 28, 36, 12, C::Number},
    {C::StaticLeft, -1, u"%", 125, 30, 10, 8},
    {C::DefPushButton, 1, u"OK", 8, 52, 44, 14},
    {C::PushButton, 2, u"Abbrechen", 56, 52, 44, 14},
    {C::PushButton, 57670, u"Hilfe", 104, 52, 44, 14},
};

// 21114: one page of the print-offset sheet: the buttons move the print by 0.5 mm, the
// read-only fields say by how much it moves.
constexpr DialogControl kMarginPage[] = {
    {C::GroupBox, -1, u" Horizontal ", 7, 7, 216, 36},
    {C::OwnerDrawButton, 21128, u"L", 15, 20, 16, 14},
    {C::OwnerDrawButton, 21129, u"R", 35, 20, 16, 14},
    {C::Edit, 21132, u"", 60, 21, 150, 12, C::ReadOnly | C::NoTabStop},
    {C::GroupBox, -1, u" Vertikal ", 7, 49, 216, 36},
    {C::OwnerDrawButton, 21130, u"O", 15, 62, 16, 14},
    {C::OwnerDrawButton, 21131, u"U", 35, 62, 16, 14},
    {C::Edit, 21133, u"", 60, 63, 150, 12, C::ReadOnly | C::NoTabStop},
    {C::AutoCheckBox, 21003, u"Vor dem Druck diesen Dialog nicht anzeigen", 7, 94, 216, 10},
};

// 21146: the print-area correction, in percent with a decimal point.
constexpr DialogControl kPrintSizeCorrection[] = {
    {C::StaticLeft, 21005, u"Korrektur &vertikal:", 10, 12, 80, 8},
    {C::Edit, 21147, u"", 95, 10, 40, 12},
    {C::StaticLeft, -1, u"%", 139, 12, 10, 8},
    {C::StaticLeft, 21006, u"Korrektur &horizontal:", 10, 30, 80, 8},
    {C::Edit, 21148, u"", 95, 28, 40, 12},
    {C::StaticLeft, -1, u"%", 139, 30, 10, 8},
    {C::StaticLeft, 21007, u"Diese Einstellungen verändern den Ausdruck!", 10, 48, 160, 8},
    {C::StaticLeft, 21008, u"Eingabe mit Punkt; kein Komma!", 10, 60, 160, 8},
    {C::DefPushButton, 1, u"OK", 30, 78, 50, 14},
    {C::PushButton, 2, u"Abbrechen", 90, 78, 50, 14},
};

// 346: the goods master data, two lists to choose from and the fields of one record.
constexpr DialogControl kGoodsMasterData[] = {
    {C::GroupBox, -1, u" Auswahl ", 5, 3, 370, 112},
    {C::StaticLeft, -1, u"31 Zeichen und Nummern - Container Nr. - Anzahl und Art", 12, 14, 240, 8},
    {C::ListBox, 1018, u"", 12, 24, 240, 86, C::Sort | C::VScroll},
    {C::StaticLeft, -1, u"33 Warennummer", 258, 14, 110, 8},
    {C::ListBox, 1019, u"", 258, 24, 110, 86, C::Sort | C::VScroll},
    {C::GroupBox, 1022, u" Eingabe ", 5, 118, 370, 104},
    {C::Edit, 1000, u"", 12, 130, 240, 86, C::Multiline | C::WantReturn | C::AutoHScroll | C::VScroll},
    {C::StaticLeft, -1, u"33 Warennummer", 258, 130, 110, 8},
    {C::Edit, 1001, u"", 258, 140, 34, 12},
    {C::Edit, 1002, u"", 294, 140, 14, 12},
    {C::Edit, 1003, u"", 310, 140, 20, 12},
    {C::Edit, 1004, u"", 332, 140, 20, 12},
    {C::Edit, 1005, u"", 354, 140, 14, 12},
    {C::StaticLeft, -1, u"34 Ursprungsland Code", 258, 160, 110, 8},
    {C::Edit, 1006, u"", 258, 170, 22, 12},
    {C::Edit, 1007, u"", 282, 170, 22, 12},
    {C::PushButton, 1020, u"Vorgaben", 316, 169, 52, 14},
    {C::DefPushButton, 1, u"OK", 5, 228, 60, 14},
    {C::PushButton, 2, u"Abbruch", 69, 228, 60, 14},
    {C::PushButton, 57670, u"Hilfe", 133, 228, 60, 14},
    {C::PushButton, 1016, u"Neuer Datensatz", 247, 228, 64, 14},
    {C::PushButton, 1021, u"Editieren", 315, 228, 60, 14},
};

// 356: the address book of the boxes 2 and 8.
constexpr DialogControl kAddressMasterData[] = {
    {C::ListBox, 1018, u"", 7, 7, 130, 150, C::Sort | C::VScroll},
    {C::Edit, 1000, u"", 145, 7, 148, 70, C::Multiline | C::WantReturn | C::AutoHScroll | C::VScroll},
    {C::StaticLeft, -1, u"Zollnummer:", 145, 84, 60, 8},
    {C::Edit, 1001, u"", 145, 94, 148, 12},
    {C::PushButton, 1034, u"Bearbeiten", 145, 114, 72, 14},
    {C::PushButton, 1033, u"Neuer Datensatz", 221, 114, 72, 14},
    {C::DefPushButton, 1, u"Übernehmen", 145, 143, 72, 14},
    {C::PushButton, 2, u"Abbrechen", 221, 143, 72, 14},
};

// 100: the about box; the texts 1001-1003 and the web-address button 32801 are set when
// it opens.
constexpr DialogControl kAbout[] = {
    {C::Picture, 1007, u"", 10, 10, 21, 20},
    {C::StaticCentre, 1001, u"", 40, 10, 200, 8, C::NoPrefix},
    {C::StaticCentre, 1002, u"", 40, 24, 200, 8, C::NoPrefix},
    {C::StaticCentre, 1003, u"", 40, 38, 200, 8, C::NoPrefix},
    {C::StaticCentre, -1, u"JVN-Software", 40, 52, 200, 8},
    {C::StaticCentre, 1006, u"", 40, 66, 200, 8},
    {C::PushButton, 1005, u"Systeminfo", 10, 84, 60, 14},
    {C::PushButton, 32801, u"", 76, 84, 112, 14},
    {C::DefPushButton, 1, u"OK", 194, 84, 50, 14},
};

// 347: the program options, the two master-data tables and the paper check. Each
// "Initialisierung" button has two marks in one place: 349 (not confirmed) and 348 (confirmed).
constexpr DialogControl kProgramOptions[] = {
    {C::GroupBox, -1, u" Einheitspapier ", 7, 5, 330, 82},
    {C::StaticLeft, -1, u"Datenbankdatei für Adressdaten (Feld 2 und 8)", 14, 17, 250, 8},
    {C::Edit, 1000, u"", 14, 28, 200, 12},
    {C::PushButton, 1008, u"....", 218, 28, 20, 12},
    {C::PushButton, 1026, u"Initialisierung", 242, 28, 60, 12},
    {C::Picture, 1030, u"", 308, 28, 12, 12},
    {C::Picture, 1028, u"", 308, 28, 12, 12, C::Hidden},
    {C::StaticLeft, -1, u"Datenbankdatei für Warendaten (Feld 31, 33, 34)", 14, 49, 250, 8},
    {C::Edit, 1001, u"", 14, 60, 200, 12},
    {C::PushButton, 1009, u"....", 218, 60, 20, 12},
    {C::PushButton, 1027, u"Initialisierung", 242, 60, 60, 12},
    {C::Picture, 1031, u"", 308, 60, 12, 12},
    {C::Picture, 1029, u"", 308, 60, 12, 12, C::Hidden},
    {C::GroupBox, -1, u" Druck ", 7, 91, 330, 28},
    {C::AutoCheckBox, 1023, u"Papierformat überprüfen", 14, 103, 150, 10},
    {C::DefPushButton, 1, u"OK", 7, 126, 50, 14},
    {C::PushButton, 2, u"Abbrechen", 62, 126, 50, 14},
    {C::PushButton, 57670, u"Hilfe", 287, 126, 50, 14},
};

// 21101: the system information; the text of button 21103 is set when it opens.
constexpr DialogControl kInternalInfo[] = {
    {C::Edit, 21104, u"", 7, 7, 260, 60, C::Multiline | C::ReadOnly | C::VScroll},
    {C::Edit, 21106, u"", 7, 72, 260, 12, C::ReadOnly},
    {C::DefPushButton, 1, u"OK", 7, 90, 50, 14},
    {C::PushButton, 21103, u"", 160, 90, 107, 14},
};

// 21140: the web update check.
constexpr DialogControl kWebUpdate[] = {
    {C::StaticLeft, -1,
     u"Sie können jetzt informationen aus dem Internet abfragen, ob eine aktualisierte Version Ihres "
     u"Programms vorliegt. Dazu muß eine Verbindung zum Internet verfügbar sein.",
     7, 7, 250, 26},
    {C::StaticLeft, -1, u"Programm:", 7, 38, 40, 8},
    {C::StaticLeft, 21143, u"", 50, 38, 200, 8, C::NoPrefix},
    {C::StaticLeft, -1, u"Version:", 7, 50, 40, 8},
    {C::StaticLeft, 21144, u"", 50, 50, 200, 8, C::NoPrefix},
    {C::PushButton, 21142, u"Updateinformationen vom Internet laden", 7, 64, 250, 14},
    {C::StaticLeft, 21145, u"Es sind noch keine Daten geladen.", 7, 84, 250, 18, C::NoPrefix},
    {C::DefPushButton, 1, u"Download...", 150, 106, 50, 14, C::Disabled},
    {C::PushButton, 2, u"Abbrechen", 207, 106, 50, 14},
};

// 366: the field-definition editor; the field list names the boxes the clerk may set,
// the first sheet's in index order, then a continuation sheet's.
constexpr std::u16string_view kFieldDefinitionVariants[] = {
    u"Formular 0737/0738",
    u"Formular 0747/0748",
    u"Formular 0777/0778",
    u"Formular 0779/0780",
};
// Items of the field combo 1011 in kFieldDefinitions. The row has no Sort flag, so each name's
// position here is its position in the drop-down; the existing comment ties that order to the
// field index, not to box numbers, which is why Feld 17 A and 17 B come before Feld 16 and Feld 44
// before Feld 42. Inserting, dropping or moving an entry therefore moves every later name to
// another index. The Seite 2 part repeats one block of 21 names three times with the suffixes -1,
// -2 and -3, before the four 47 entries.
constexpr std::u16string_view kFieldDefinitionFields[] = {
    u"Seite 1 - Feld 1 A",
    u"Seite 1 - Feld 1 B",
    u"Seite 1 - Feld 1 C",
    u"Seite 1 - Stempel Feld A (1)",
    u"Seite 1 - Stempel Feld A (2)",
    u"Seite 1 - Stempel Feld A (3)",
    u"Seite 1 - Stempel Feld A (4)",
    u"Seite 1 - Stempel Feld A (5)",
    u"Seite 1 - Stempel Feld A (6)",
    u"Seite 1 - Feld 2  (Nr.)",
    u"Seite 1 - Feld 2",
    u"Seite 1 - Feld 3 A",
    u"Seite 1 - Feld 3 B",
    u"Seite 1 - Feld 4",
    u"Seite 1 - Feld 5",
    u"Seite 1 - Feld 6",
    u"Seite 1 - Feld 7",
    u"Seite 1 - Feld 8 (Nr.)",
    u"Seite 1 - Feld 8",
    u"Seite 1 - Feld 9",
    u"Seite 1 - Feld 10",
    u"Seite 1 - Feld 11",
    u"Seite 1 - Feld 12",
    u"Seite 1 - Feld 13",
    u"Seite 1 - Feld 14 (Nr.)",
    u"Seite 1 - Feld 14",
    u"Seite 1 - Feld 15 (Text)",
    u"Seite 1 - Feld 15 A",
    u"Seite 1 - Feld 15 B",
    u"Seite 1 - Feld 17 A",
    u"Seite 1 - Feld 17 B",
    u"Seite 1 - Feld 16",
    u"Seite 1 - Feld 17 (Text)",
    u"Seite 1 - Feld 18 A",
    u"Seite 1 - Feld 18 B",
    u"Seite 1 - Feld 19",
    u"Seite 1 - Feld 20 A",
    u"Seite 1 - Feld 20 B",
    u"Seite 1 - Feld 21 A",
    u"Seite 1 - Feld 21 B",
    u"Seite 1 - Feld 22 A",
    u"Seite 1 - Feld 22 B",
    u"Seite 1 - Feld 23",
    u"Seite 1 - Feld 24 A",
    u"Seite 1 - Feld 24 B",
    u"Seite 1 - Feld 25",
    u"Seite 1 - Feld 26",
    u"Seite 1 - Feld 27",
    u"Seite 1 - Feld 28 A",
    u"Seite 1 - Feld 28 B",
    u"Seite 1 - Feld 29",
    u"Seite 1 - Feld 30",
    u"Seite 1 - Feld 31",
    u"Seite 1 - Feld 32",
    u"Seite 1 - Feld 33 A",
    u"Seite 1 - Feld 33 B",
    u"Seite 1 - Feld 33 C",
    u"Seite 1 - Feld 33 D",
    u"Seite 1 - Feld 33 E",
    u"Seite 1 - Feld 34 A",
    u"Seite 1 - Feld 34 B",
    u"Seite 1 - Feld 35",
    u"Seite 1 - Feld 36",
    u"Seite 1 - Feld 37 A",
    u"Seite 1 - Feld 37 B",
    u"Seite 1 - Feld 38",
    u"Seite 1 - Feld 39",
    u"Seite 1 - Feld 40",
    u"Seite 1 - Feld 41",
    u"Seite 1 - Feld 44",
    u"Seite 1 - Feld 42",
    u"Seite 1 - Feld 44 (Ein-/Ausfuhrfrist)",
    u"Seite 1 - Feld 46",
    u"Seite 1 - Feld 47",
    u"Seite 1 - Feld 48",
    u"Seite 1 - Feld 49",
    u"Seite 1 - Feld 50 A",
    u"Seite 1 - Feld 50 B",
    u"Seite 1 - Feld 50 C",
    u"Seite 1 - Feld 50 D",
    u"Seite 1 - Stempel Feld C (1)",
    u"Seite 1 - Stempel Feld C (2)",
    u"Seite 1 - Stempel Feld C (3)",
    u"Seite 1 - Stempel Feld C (4)",
    u"Seite 1 - Stempel Feld C (5)",
    u"Seite 1 - Stempel Feld C (6)",
    u"Seite 1 - Feld 51 A",
    u"Seite 1 - Feld 51 B",
    u"Seite 1 - Feld 51 C",
    u"Seite 1 - Feld 51 D",
    u"Seite 1 - Feld 51 E",
    u"Seite 1 - Feld 51 F",
    u"Seite 1 - Feld 52 (1)",
    u"Seite 1 - Feld 52 (2)",
    u"Seite 1 - Feld 52 (3)",
    u"Seite 1 - Feld 53",
    u"Seite 1 - Feld 54 (Ort, Datum)",
    u"Seite 1 - Feld 54 (Name)",
    u"Seite 1 - D1",
    u"Seite 1 - D2",
    u"Seite 1 - D3",
    u"Seite 1 - D4",
    u"Seite 1 - D5",
    u"Seite 2 - Nummer",
    u"Seite 2 - Stempel Feld A (1)",
    u"Seite 2 - Stempel Feld A (2)",
    u"Seite 2 - Stempel Feld A (3)",
    u"Seite 2 - Stempel Feld A (4)",
    u"Seite 2 - Stempel Feld A (5)",
    u"Seite 2 - Stempel Feld A (6)",
    u"Seite 2 - 2 Zollnummer",
    u"Seite 2 - 2",
    u"Seite 2 - 3 A",
    u"Seite 2 - 3 B",
    u"Seite 2 - 31-1",
    u"Seite 2 - 32-1",
    u"Seite 2 - 33-1 A",
    u"Seite 2 - 33-1 B",
    u"Seite 2 - 33-1 C",
    u"Seite 2 - 33-1 D",
    u"Seite 2 - 33-1 E",
    u"Seite 2 - 34-1 A",
    u"Seite 2 - 34-1 B",
    u"Seite 2 - 35-1",
    u"Seite 2 - 36-1",
    u"Seite 2 - 37-1 A",
    u"Seite 2 - 37-1 B",
    u"Seite 2 - 38-1",
    u"Seite 2 - 39-1",
    u"Seite 2 - 40-1",
    u"Seite 2 - 41-1",
    u"Seite 2 - 44-1",
    u"Seite 2 - Feld 42-1",
    u"Seite 2 - Feld 44-1 (Ein-/Ausfuhrfrist)",
    u"Seite 2 - 46-1",
    u"Seite 2 - 31-2",
    u"Seite 2 - 32-2",
    u"Seite 2 - 33-2 A",
    u"Seite 2 - 33-2 B",
    u"Seite 2 - 33-2 C",
    u"Seite 2 - 33-2 D",
    u"Seite 2 - 33-2 E",
    u"Seite 2 - 34-2 A",
    u"Seite 2 - 34-2 B",
    u"Seite 2 - 35-2",
    u"Seite 2 - 36-2",
    u"Seite 2 - 37-2 A",
    u"Seite 2 - 37-2 B",
    u"Seite 2 - 38-2",
    u"Seite 2 - 39-2",
    u"Seite 2 - 40-2",
    u"Seite 2 - 41-2",
    u"Seite 2 - 44-2",
    u"Seite 2 - Feld 42-2",
    u"Seite 2 - Feld 44-2 (Ein-/Ausfuhrfrist)",
    u"Seite 2 - 46-2",
    u"Seite 2 - 31-3",
    u"Seite 2 - 32-3",
    u"Seite 2 - 33-3 A",
    u"Seite 2 - 33-3 B",
    u"Seite 2 - 33-3 C",
    u"Seite 2 - 33-3 D",
    u"Seite 2 - 33-3 E",
    u"Seite 2 - 34-3 A",
    u"Seite 2 - 34-3 B",
    u"Seite 2 - 35-3",
    u"Seite 2 - 36-3",
    u"Seite 2 - 37-3 A",
    u"Seite 2 - 37-3 B",
    u"Seite 2 - 38-3",
    u"Seite 2 - 39-3",
    u"Seite 2 - 40-3",
    u"Seite 2 - 41-3",
    u"Seite 2 - 44-3",
    u"Seite 2 - Feld 42-3",
    u"Seite 2 - Feld 44-3 (Ein-/Ausfuhrfrist)",
    u"Seite 2 - 46-3",
    u"Seite 2 - 47-1",
    u"Seite 2 - 47-2",
    u"Seite 2 - 47-3",
    u"Seite 2 - 47 (Summe)",
};
// The field-definition editor: combo 1010 takes the four form variants and combo 1011 the field
// names above, each as its row's last argument, and the three check boxes below them hold the
// settings of the chosen field. Rows run top to bottom and, on the button line, left to right from
// Abbrechen at x 8 to OK at x 116; the kBox44 comment ties row order to the Tab ring, so a new row
// placed elsewhere changes where Tab goes. Button 1037 sits alone on a line below the others.
constexpr DialogControl kFieldDefinitions[] = {
    {C::StaticLeft, -1, u"Formular&typ", 9, 11, 40, 8},
    {C::ComboBox, 1010, u"", 51, 10, 111, 80, C::DropDownList | C::VScroll, kFieldDefinitionVariants},
    {C::StaticLeft, -1, u"&Feld", 9, 31, 40, 8},
    {C::ComboBox, 1011, u"", 51, 30, 111, 150, C::DropDownList | C::VScroll, kFieldDefinitionFields},
    {C::AutoCheckBox, 1036, u"nicht &editierbar", 51, 50, 111, 10},
    {C::AutoCheckBox, 1032, u"nicht &drucken", 51, 65, 111, 10},
    {C::AutoCheckBox, 1033, u"im &Bildschirm nicht anzeigen", 51, 80, 111, 10},
    {C::PushButton, 2, u"Abbrechen", 8, 100, 50, 14},
    {C::PushButton, 57670, u"Hilfe", 62, 100, 50, 14},
    {C::DefPushButton, 1, u"OK", 116, 100, 50, 14},
    {C::PushButton, 1037, u"Originalwerte für alle Felder", 10, 120, 155, 14},
};

// 353: the presets of every new Einheitspapier; the three lists are filled at run time.
constexpr DialogControl kEhPresets[] = {
    {C::GroupBox, 1006, u" Feld 8: Empfänger", 4, 2, 270, 65},
    {C::Edit, 1000, u"", 9, 12, 144, 39, C::Multiline | C::WantReturn | C::VScroll},
    {C::AutoCheckBox, 1032, u"Vorgabetext benutzen", 172, 12, 95, 10},
    {C::StaticLeft, -1, u"Zollnummer", 9, 54, 52, 8},
    {C::Edit, 1001, u"", 63, 52, 90, 12},
    {C::AutoCheckBox, 1041, u"Auf Seite 2 nicht drucken", 172, 51, 98, 10},
    {C::GroupBox, -1, u" Feld 14: Anmelder/Vertreter ", 4, 72, 270, 45},
    {C::ComboBox, 1011, u"", 9, 82, 170, 80, C::DropDownList | C::VScroll},
    {C::StaticLeft, -1, u"Zollnummer", 9, 99, 52, 8},
    {C::Edit, 1002, u"", 63, 97, 90, 12},
    {C::AutoCheckBox, 1035, u"Vorgabetext benutzen", 186, 91, 84, 10},
    {C::GroupBox, -1, u"Feld 17b: Bestimmungsland/Code ", 4, 122, 270, 26},
    {C::ComboBox, 1010, u"", 9, 132, 145, 120, C::DropDownList | C::VScroll},
    {C::AutoCheckBox, 1038, u"Vorgabetext benutzen", 186, 132, 84, 10},
    {C::GroupBox, -1, u"Feld 34b: Ursprungsland/Code ", 4, 153, 270, 26},
    {C::ComboBox, 1012, u"", 9, 163, 145, 120, C::DropDownList | C::VScroll},
    {C::AutoCheckBox, 1039, u"Vorgabetext benutzen", 186, 163, 84, 10},
    {C::AutoCheckBox, 1040, u"Automatisches Ausfüllen von Feld 3, 5 und 32 erlauben", 45, 185, 220, 10},
    {C::AutoCheckBox, 1036, u"Stempel im Feld A", 45, 195, 110, 10},
    {C::AutoCheckBox, 1037, u"Stempel im Feld C", 160, 195, 110, 10},
    {C::AutoCheckBox, 1031, u"Automatisch das aktuelle Datum im Stempel einsetzen", 45, 205, 220, 10},
    {C::AutoCheckBox, 1033, u"Feld 2 und Feld 5 im Stempel dreizeilig.", 45, 215, 220, 10},
    {C::AutoCheckBox, 1034, u"XXX in unbenutzten Feldern anzeigen", 45, 225, 220, 10},
    {C::PushButton, 2, u"Abbruch", 31, 243, 50, 14},
    {C::PushButton, 57670, u"Hilfe", 113, 243, 50, 14},
    {C::DefPushButton, 1, u"OK", 195, 243, 50, 14},
};

// 375: one goods item to another position; the lists are filled at run time.
constexpr DialogControl kMoveGoodsItem[] = {
    {C::StaticLeft, -1, u"Zu verschiebende Warenposition:", 7, 7, 150, 8},
    {C::ComboBox, 1010, u"", 7, 17, 206, 120, C::DropDownList | C::VScroll},
    {C::StaticLeft, -1, u"verschieben nach:", 7, 36, 150, 8},
    {C::ComboBox, 1011, u"", 7, 46, 206, 120, C::DropDownList | C::VScroll},
    {C::StaticLeft, -1, u"Achtung: Die Daten an der Zielposition werden überschrieben!", 7, 66, 206, 8},
    {C::DefPushButton, 1, u"OK", 108, 82, 50, 14},
    {C::PushButton, 2, u"Abbrechen", 163, 82, 50, 14},
};

// Sorted by id.
constexpr DialogTemplate kTemplates[] = {
    {100, u"", {8, u"MS Sans Serif"}, 251, 106, kAbout},
    {DialogTemplates::Print, u"Formular bedrucken", {8, u"MS Sans Serif"}, 240, 115, kPrint},
    {DialogTemplates::NewEinheitspapier, u"Neues Einheitspapier", {8, u"MS Sans Serif"}, 193, 95,
     kNewEinheitspapier},
    {346, u"Stammdateneingabe", {8, u"MS Sans Serif"}, 380, 248, kGoodsMasterData},
    {347, u"Programmeinstellungen", {8, u"MS Sans Serif"}, 344, 147, kProgramOptions},
    {351, u"Texteingabe", {8, u"MS Sans Serif"}, 186, 71, kTextInput3L},
    {353, u"Voreinstellungen und Vorgabetexte (Einheitspapier)", {8, u"Microsoft Sans Serif"}, 281, 265, kEhPresets},
    {355, u"Vorgaben für Feld 1", {8, u"MS Sans Serif"}, 210, 149, kBox1Presets},
    {356, u"Adressdaten", {8, u"MS Sans Serif"}, 300, 164, kAddressMasterData},
    {357, u"Vorgaben für Feld 19", {8, u"MS Sans Serif"}, 192, 67, kBox19Presets},
    {358, u"Vorgaben für Feld 20", {8, u"MS Sans Serif"}, 200, 201, kBox20Presets},
    {359, u"Art des Geschäfts", {8, u"MS Sans Serif"}, 227, 185, kBox24Presets},
    {360, u"Vorgaben für Verkehrszweig", {8, u"MS Sans Serif"}, 194, 111, kBox25Presets},
    {361, u"Zollstellen", {8, u"MS Sans Serif"}, 344, 225, kBox29Presets},
    {362, u"Vorgaben für Präferenz", {8, u"MS Sans Serif"}, 252, 115, kBox36Presets},
    {365, u"Aktuelles Datum einfügen", {8, u"MS Sans Serif"}, 188, 61, kBox54Presets},
    {366, u"Felddefinitionen anpassen", {8, u"Microsoft Sans Serif"}, 175, 141, kFieldDefinitions},
    {DialogTemplates::NewDocument, u"Neues Dokument erzeugen", {8, u"Microsoft Sans Serif"}, 249, 189,
     kNewDocument},
    {368, u"Feld 44", {8, u"MS Sans Serif"}, 320, 121, kBox44},
    {369, u"Feld 47 - Abgabenberechnung", {8, u"MS Sans Serif"}, 262, 160, kBox47Lines},
    {370, u"Vorgaben für Zollarten", {8, u"MS Sans Serif"}, 256, 94, kDutyTypes},
    {373, u"47 Abgabenberechnung (Zusammenfassung)", {8, u"MS Sans Serif"}, 274, 160, kBox47Summary},
    {375, u"Warenposition verschieben", {8, u"MS Sans Serif"}, 220, 103, kMoveGoodsItem},
    {DialogTemplates::PrinterFontSize, u"Schriftgrößen für Druck", {8, u"MS Shell Dlg"}, 156, 74, kPrinterFontSize},
    {21101, u"Info", {8, u"MS Shell Dlg"}, 274, 111, kInternalInfo},
    {21109, u"Ländercodes", {8, u"MS Sans Serif"}, 234, 191, kCountryCodes},
    {DialogTemplates::MarginPage, u"Ränder", {8, u"MS Sans Serif"}, 230, 110, kMarginPage},
    {21134, u"Ländernummer (Inland)", {8, u"MS Sans Serif"}, 164, 183, kFederalStates},
    {21136, u"Währungscodes", {8, u"MS Sans Serif"}, 234, 191, kCurrencyCodes},
    {21140, u"KWB WebUpdate", {8, u"MS Sans Serif"}, 264, 127, kWebUpdate},
    {DialogTemplates::PrintSizeCorrection, u"Druckbereich-Korrektur", {8, u"MS Sans Serif"}, 170, 100,
     kPrintSizeCorrection},
};

// Sorted and each id once: a second template of an id would never be found.
static_assert(std::adjacent_find(std::begin(kTemplates), std::end(kTemplates),
                                 [](const DialogTemplate& a, const DialogTemplate& b) { return a.id >= b.id; }) ==
              std::end(kTemplates));

}  // namespace

// Decides whether Tab stops on a control from its kind and flags. Static texts, pictures and group
// boxes are opt-in and need the TabStop flag; each other kind is opt-out and loses the stop only
// with NoTabStop. No row in these tables sets TabStop, so all of their labels, pictures and group
// boxes return false. Disabled is never consulted, so the disabled Vorgaben button of kBox47Lines
// still returns true.
bool DialogControl::isTabStop() const
{
    // Kinds that no case names, in these tables edits, list boxes, the list view, combo boxes and
    // every kind of button, fall through to the default branch.
    switch (kind) {
    // These five kinds only show text, pictures or frames, so by default they take no stop. The
    // case labels fall through to one return, and a kind added to this group shares the opt-in
    // rule.
    case StaticLeft:
    case StaticCentre:
    case StaticRight:
    case Picture:
    case GroupBox:
        // True only when the row's flags name TabStop. For example the Summe label of kBox47Lines
        // (StaticRight, flags absent) gives false, and so do both pictures 1011 and 1012 that
        // share one place in kPrint.
        return has(TabStop);
    default:
        // True unless the row names NoTabStop. Example: edit 1001 of kBox47Lines has only
        // AlignRight and returns true, while the sum edit 1035 has ReadOnly, AlignRight and
        // NoTabStop and returns false, so Tab skips the computed total. ReadOnly alone does not
        // remove the stop: edit 21106 of kInternalInfo, marked ReadOnly only, returns true.
        return !has(NoTabStop);
    }
}

// Finds a control of this template by its id by a linear scan in row order and returns the first
// match, or nullptr when no row has that id. Many labels share the id -1, so control(-1) yields
// only the first of them; in kNewDocument that is the opening instruction text, and the later
// labels cannot be reached this way. The scan is linear because the rows stay in layout order and
// are not sorted by id.
const DialogControl* DialogTemplate::control(int controlId) const
{
    // The lambda copies controlId and compares it with each row's id; find_if stops at the first
    // equal row, so the result does not depend on any later duplicate.
    auto it = std::find_if(controls.begin(), controls.end(),
                           [controlId](const DialogControl& c) { return c.id == controlId; });
    // A miss gives nullptr, which the caller has to check. A hit gives the address of the row
    // itself inside the template's controls, not of a copy, so the pointer stays valid as long as
    // that storage does; for the templates in this file that is the namespace-scope arrays above.
    return it == controls.end() ? nullptr : &*it;
}

// Looks up a dialog layout by id with a binary search over kTemplates, which is only correct while
// that table rises strictly in id, the rule the static_assert enforces. Worked cases: find(347)
// lands on the 347 entry and returns it; find(348) lands on 351, the first id not below 348, which
// does not match, so it returns nullptr; find(0) lands on 100 and also fails; any id above the
// last entry lands on the end. The named ids such as DialogTemplates::Print are held in place by
// the same assert, which here puts Print strictly between 100 and 346.
const DialogTemplate* DialogTemplates::find(int id)
{
    // lower_bound returns the first entry whose id is not less than the key. The comparator takes
    // the table element first and the plain int key second, the argument order lower_bound uses,
    // so the key needs no wrapping in a DialogTemplate.
    auto it = std::lower_bound(std::begin(kTemplates), std::end(kTemplates), id,
                               [](const DialogTemplate& t, int key) { return t.id < key; });
    // The end test has to come first, since reading it->id at the end would be past the table. The
    // id test turns the insertion point of an absent id into a miss instead of a neighbouring
    // template.
    if (it == std::end(kTemplates) || it->id != id)
        return nullptr;
    // The pointer refers into kTemplates, a namespace-scope constexpr array with static storage,
    // so it stays valid for the whole run and must not be freed.
    return &*it;
}

// Gives the whole template table, all 31 entries, in rising id order, for callers that walk every
// layout rather than look one up.
std::span<const DialogTemplate> DialogTemplates::all()
{
    // The array converts to a span over all its elements without copying, so the span refers to
    // kTemplates itself, and its order is the sorted order that the static_assert checks.
    return kTemplates;
}
// clang-format on
