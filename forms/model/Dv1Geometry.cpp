#include "forms/model/Dv1Geometry.h"

#include <algorithm>

// Where the fields of the D.V.1 lie on the form, (x1, y1, x2, y2) in 0.1 mm from the paper's
// top-left corner, y downward. The screen places the fields on the drawn form, the print
// tables on the pre-printed paper; they differ only where a box is printed differently.

constexpr std::array<PaperRect, Dv1Field::FrontFieldCount> Dv1FrontScreenRects = {{
    {130, 90, 1090, 300},  // 0 1 Verkäufer
    {130, 345, 1090, 555},  // 1 2 (a) Käufer
    {130, 595, 1090, 805},  // 2 2 (b) Zollwertanmelder
    {1150, 740, 1910, 800},  // 3 3 Lieferbedingung
    {1150, 870, 1910, 930},  // 4 4 Nummer und Datum der Rechnung
    {1150, 990, 1910, 1050},  // 5 5 Nummer und Datum des Vertrags
    {1150, 1080, 1910, 1140},  // 6 6 Nummer und Datum der früheren Zollentscheidungen
    {130, 1435, 1910, 1565},  // 7 box 7: details (Falls JA, Einzelheiten angeben)
    {130, 1930, 1910, 1990},  // 8 box 8: kind of restrictions, conditions or considerations
    {130, 2210, 1910, 2330},  // 9 box 9: circumstances and amounts
    {1150, 2410, 1910, 2480},  // 10 10 (a) Anzahl der beigefügten Ergänzungsblätter D.V.1 BIS
    {1150, 2560, 1910, 2820},  // 11 10 (b) Ort, Datum, Unterschrift
}};

constexpr std::array<int, Dv1Field::FrontFieldCount> Dv1FrontHelpIds = {300, 302, 301, 301, 303, 304,
                                                                        305, 306, 307, 308, 309, 310};

constexpr std::array<int, Dv1Field::FrontFieldCount> Dv1FrontFieldCaptions = {1, 2, 3, 4, 5, 6, 7, 16, 26, 31, 32, 33};

constexpr std::array<PaperRect, Dv1Field::PageFieldCount> Dv1EvenPageScreenRects = {{
    {1000, 90, 1225, 125},  // 0 Ware(Pos) of column 1 (goods item number), text, below its caption
    {800, 150, 950, 210},  // 1 line 11 (a), left of column 1
    {1000, 150, 1225, 210},  // 2 11 (a) Nettopreis in der RECHNUNGSWÄHRUNG, column 1
    {650, 255, 950, 305},  // 3 exchange rate after (Umrechnungskurs: on the line Nettopreis in NATIONALER WÄHRU
    {1000, 235, 1225, 295},  // 4 11 (a) Nettopreis in NATIONALER WÄHRUNG, column 1
    {650, 338, 950, 388},  // 5 exchange rate after (Umrechnungskurs: on the line of 11 (b), text
    {1000, 320, 1225, 380},  // 6 11 (b) Mittelbare Zahlungen (siehe Feld 8b), column 1
    {1000, 490, 1225, 550},  // 7 13 (a) Provisionen (ausgenommen Einkaufsprovisionen), column 1
    {1000, 575, 1225, 635},  // 8 13 (b) Maklerlöhne, column 1
    {1000, 660, 1225, 720},  // 9 13 (c) Umschließungen und Verpackung, column 1
    {1000, 1000, 1225, 1060},  // 10 14 (a) materials, column 1
    {1000, 1080, 1225, 1140},  // 11 14 (b) tools, column 1
    {1000, 1170, 1225, 1230},  // 12 14 (c) materials consumed, column 1
    {1000, 1255, 1225, 1315},  // 13 14 (d) engineering and design, column 1
    {1000, 1335, 1225, 1395},  // 14 15 Lizenzgebühren, column 1
    {1000, 1420, 1225, 1480},  // 15 16 proceeds of resale, column 1
    {250, 1530, 985, 1575},  // 16 17 Lieferungskosten bis (Ort des Verbringens): the place, text
    {1000, 1510, 1225, 1570},  // 17 17, column 1 (not part of any sum)
    {250, 1580, 985, 1625},  // 18 17 (a), text
    {1000, 1590, 1225, 1650},  // 19 17 (a) Beförderung, column 1
    {250, 1665, 985, 1710},  // 20 17 (b), text
    {1000, 1675, 1225, 1735},  // 21 17 (b) Ladekosten und Behandlungskosten, column 1
    {250, 1750, 985, 1795},  // 22 17 (c), text
    {1000, 1760, 1225, 1820},  // 23 17 (c) Versicherung, column 1
    {1000, 1930, 1225, 1990},  // 24 19 (transport after arrival), column 1
    {1000, 2015, 1225, 2075},  // 25 20 (construction, erection, maintenance), column 1
    {1000, 2100, 1225, 2160},  // 26 21 Andere Zahlungen (Art), column 1
    {1000, 2185, 1225, 2245},  // 27 22 (duties and taxes), column 1
    {1250, 90, 1480, 125},  // 28 Ware(Pos) of column 2, text, below its caption
    {1250, 150, 1480, 210},  // 29 as field 2, column 2
    {1250, 235, 1480, 295},  // 30 as field 4, column 2
    {1250, 320, 1480, 380},  // 31 as field 6, column 2
    {1250, 490, 1480, 550},  // 32 as field 7, column 2
    {1250, 575, 1480, 635},  // 33 as field 8, column 2
    {1250, 660, 1480, 720},  // 34 as field 9, column 2
    {1250, 1000, 1480, 1060},  // 35 as field 10, column 2
    {1250, 1080, 1480, 1140},  // 36 as field 11, column 2
    {1250, 1170, 1480, 1230},  // 37 as field 12, column 2
    {1250, 1255, 1480, 1315},  // 38 as field 13, column 2
    {1250, 1335, 1480, 1395},  // 39 as field 14, column 2
    {1250, 1420, 1480, 1480},  // 40 as field 15, column 2
    {1250, 1510, 1480, 1570},  // 41 as field 17, column 2
    {1250, 1590, 1480, 1650},  // 42 as field 19, column 2
    {1250, 1675, 1480, 1735},  // 43 as field 21, column 2
    {1250, 1760, 1480, 1820},  // 44 as field 23, column 2
    {1250, 1930, 1480, 1990},  // 45 as field 24, column 2
    {1250, 2015, 1480, 2075},  // 46 as field 25, column 2
    {1250, 2100, 1480, 2160},  // 47 as field 26, column 2
    {1250, 2185, 1480, 2245},  // 48 as field 27, column 2
    {70, 2505, 950, 2670},  // 49 Bezug (bottom block), text
    {990, 2505, 1470, 2670},  // 50 Betrag (bottom block), text
    {1500, 2505, 1900, 2670},  // 51 Umrechnungskurs (bottom block), text
    {350, 2675, 1900, 2840},  // 52 Zusätzliche Angaben, text
    {1000, 405, 1225, 465},  // 53 12 Summe A, column 1 (calculated)
    {1000, 1850, 1225, 1910},  // 54 18 Summe B, column 1 (calculated)
    {1000, 2265, 1225, 2335},  // 55 23 Summe C, column 1 (calculated)
    {1000, 2360, 1225, 2420},  // 56 24 ANGEMELDETER WERT (A + B - C), column 1 (calculated)
    {1250, 405, 1480, 465},  // 57 as field 53, column 2 (calculated)
    {1250, 1850, 1480, 1910},  // 58 as field 54, column 2 (calculated)
    {1250, 2265, 1480, 2335},  // 59 as field 55, column 2 (calculated)
    {1250, 2360, 1480, 2420},  // 60 as field 56, column 2 (calculated)
}};

constexpr std::array<PaperRect, Dv1Field::PageFieldCount> Dv1OddPageScreenRects = {{
    {1130, 345, 1355, 380},  // 0
    {930, 405, 1080, 465},  // 1
    {1130, 405, 1355, 465},  // 2
    {700, 510, 1080, 560},  // 3 own place
    {1130, 490, 1355, 550},  // 4
    {700, 593, 1080, 643},  // 5 own place
    {1130, 575, 1355, 635},  // 6
    {1130, 745, 1355, 805},  // 7
    {1130, 830, 1355, 890},  // 8
    {1130, 915, 1355, 975},  // 9
    {1130, 1255, 1355, 1315},  // 10
    {1130, 1335, 1355, 1395},  // 11
    {1130, 1425, 1355, 1485},  // 12
    {1130, 1510, 1355, 1570},  // 13
    {1130, 1590, 1355, 1650},  // 14
    {1130, 1675, 1355, 1735},  // 15
    {380, 1785, 1115, 1830},  // 16
    {1130, 1765, 1355, 1825},  // 17
    {380, 1835, 1115, 1880},  // 18
    {1130, 1845, 1355, 1905},  // 19
    {380, 1920, 1115, 1965},  // 20
    {1130, 1930, 1355, 1990},  // 21
    {380, 2005, 1115, 2050},  // 22
    {1130, 2015, 1355, 2075},  // 23
    {1130, 2185, 1355, 2245},  // 24
    {1130, 2270, 1355, 2330},  // 25
    {1130, 2355, 1355, 2415},  // 26
    {1130, 2440, 1355, 2500},  // 27
    {1380, 345, 1610, 380},  // 28
    {1380, 405, 1610, 465},  // 29
    {1380, 490, 1610, 550},  // 30
    {1380, 575, 1610, 635},  // 31
    {1380, 745, 1610, 805},  // 32
    {1380, 830, 1610, 890},  // 33
    {1380, 915, 1610, 975},  // 34
    {1380, 1255, 1610, 1315},  // 35
    {1380, 1335, 1610, 1395},  // 36
    {1380, 1425, 1610, 1485},  // 37
    {1380, 1510, 1610, 1570},  // 38
    {1380, 1590, 1610, 1650},  // 39
    {1380, 1675, 1610, 1735},  // 40
    {1380, 1765, 1610, 1825},  // 41
    {1380, 1845, 1610, 1905},  // 42
    {1380, 1930, 1610, 1990},  // 43
    {1380, 2015, 1610, 2075},  // 44
    {1380, 2185, 1610, 2245},  // 45
    {1380, 2270, 1610, 2330},  // 46
    {1380, 2355, 1610, 2415},  // 47
    {1380, 2440, 1610, 2500},  // 48
    {120, 2780, 1080, 2840},  // 49 own place
    {1120, 2780, 1600, 2840},  // 50 own place
    {1630, 2780, 1900, 2840},  // 51 own place
    {0, 0, 0, 0},  // 52 no "Zusätzliche Angaben" on the odd page
    {1130, 660, 1355, 720},  // 53
    {1130, 2105, 1355, 2165},  // 54
    {1130, 2520, 1355, 2590},  // 55
    {1130, 2615, 1355, 2675},  // 56
    {1380, 660, 1610, 720},  // 57
    {1380, 2105, 1610, 2165},  // 58
    {1380, 2520, 1610, 2590},  // 59
    {1380, 2615, 1610, 2675},  // 60
}};

constexpr std::array<PaperRect, Dv1Field::PageFieldCount> Dv1EvenPagePrintRects = {{
    {1000, 75, 1225, 125},  // 0
    {800, 150, 950, 210},  // 1
    {1000, 150, 1225, 210},  // 2
    {650, 255, 950, 305},  // 3
    {1000, 235, 1225, 295},  // 4
    {650, 338, 950, 388},  // 5
    {1000, 320, 1225, 380},  // 6
    {1000, 490, 1225, 550},  // 7
    {1000, 575, 1225, 635},  // 8
    {1000, 660, 1225, 720},  // 9
    {1000, 1000, 1225, 1060},  // 10
    {1000, 1080, 1225, 1140},  // 11
    {1000, 1170, 1225, 1230},  // 12
    {1000, 1255, 1225, 1315},  // 13
    {1000, 1335, 1225, 1395},  // 14
    {1000, 1420, 1225, 1480},  // 15
    {250, 1530, 985, 1575},  // 16
    {1000, 1510, 1225, 1570},  // 17
    {250, 1580, 985, 1625},  // 18
    {1000, 1590, 1225, 1650},  // 19
    {250, 1665, 985, 1710},  // 20
    {1000, 1675, 1225, 1735},  // 21
    {250, 1750, 985, 1795},  // 22
    {1000, 1760, 1225, 1820},  // 23
    {1000, 1930, 1225, 1990},  // 24
    {1000, 2015, 1225, 2075},  // 25
    {1000, 2100, 1225, 2160},  // 26
    {1000, 2185, 1225, 2245},  // 27
    {1250, 75, 1480, 125},  // 28
    {1250, 150, 1480, 210},  // 29
    {1250, 235, 1480, 295},  // 30
    {1250, 320, 1480, 380},  // 31
    {1250, 490, 1480, 550},  // 32
    {1250, 575, 1480, 635},  // 33
    {1250, 660, 1480, 720},  // 34
    {1250, 1000, 1480, 1060},  // 35
    {1250, 1080, 1480, 1140},  // 36
    {1250, 1170, 1480, 1230},  // 37
    {1250, 1255, 1480, 1315},  // 38
    {1250, 1335, 1480, 1395},  // 39
    {1250, 1420, 1480, 1480},  // 40
    {1250, 1510, 1480, 1570},  // 41
    {1250, 1590, 1480, 1650},  // 42
    {1250, 1675, 1480, 1735},  // 43
    {1250, 1760, 1480, 1820},  // 44
    {1250, 1930, 1480, 1990},  // 45
    {1250, 2015, 1480, 2075},  // 46
    {1250, 2100, 1480, 2160},  // 47
    {1250, 2185, 1480, 2245},  // 48
    {70, 2505, 950, 2670},  // 49
    {990, 2505, 1470, 2670},  // 50
    {1500, 2505, 1900, 2670},  // 51
    {350, 2800, 1900, 2800},  // 52 printed on one line
    {1000, 405, 1225, 465},  // 53
    {1000, 1850, 1225, 1910},  // 54
    {1000, 2265, 1225, 2335},  // 55
    {1000, 2360, 1225, 2420},  // 56
    {1250, 405, 1480, 465},  // 57
    {1250, 1850, 1480, 1910},  // 58
    {1250, 2265, 1480, 2335},  // 59
    {1250, 2360, 1480, 2420},  // 60
}};

constexpr std::array<PaperRect, Dv1Field::PageFieldCount> Dv1OddPagePrintRects = {{
    {1130, 330, 1355, 380},  // 0
    {930, 405, 1080, 465},  // 1
    {1130, 405, 1355, 465},  // 2
    {700, 510, 1080, 560},  // 3
    {1130, 490, 1355, 550},  // 4
    {700, 593, 1080, 643},  // 5
    {1130, 575, 1355, 635},  // 6
    {1130, 745, 1355, 805},  // 7
    {1130, 830, 1355, 890},  // 8
    {1130, 915, 1355, 975},  // 9
    {1130, 1255, 1355, 1315},  // 10
    {1130, 1335, 1355, 1395},  // 11
    {1130, 1425, 1355, 1485},  // 12
    {1130, 1510, 1355, 1570},  // 13
    {1130, 1590, 1355, 1650},  // 14
    {1130, 1675, 1355, 1735},  // 15
    {380, 1785, 1115, 1830},  // 16
    {1130, 1765, 1355, 1825},  // 17
    {380, 1835, 1115, 1880},  // 18
    {1130, 1845, 1355, 1905},  // 19
    {380, 1920, 1115, 1965},  // 20
    {1130, 1930, 1355, 1990},  // 21
    {380, 2005, 1115, 2050},  // 22
    {1130, 2015, 1355, 2075},  // 23
    {1130, 2185, 1355, 2245},  // 24
    {1130, 2270, 1355, 2330},  // 25
    {1130, 2355, 1355, 2415},  // 26
    {1130, 2440, 1355, 2500},  // 27
    {1380, 330, 1610, 380},  // 28
    {1380, 405, 1610, 465},  // 29
    {1380, 490, 1610, 550},  // 30
    {1380, 575, 1610, 635},  // 31
    {1380, 745, 1610, 805},  // 32
    {1380, 830, 1610, 890},  // 33
    {1380, 915, 1610, 975},  // 34
    {1380, 1255, 1610, 1315},  // 35
    {1380, 1335, 1610, 1395},  // 36
    {1380, 1425, 1610, 1485},  // 37
    {1380, 1510, 1610, 1570},  // 38
    {1380, 1590, 1610, 1650},  // 39
    {1380, 1675, 1610, 1735},  // 40
    {1380, 1765, 1610, 1825},  // 41
    {1380, 1845, 1610, 1905},  // 42
    {1380, 1930, 1610, 1990},  // 43
    {1380, 2015, 1610, 2075},  // 44
    {1380, 2185, 1610, 2245},  // 45
    {1380, 2270, 1610, 2330},  // 46
    {1380, 2355, 1610, 2415},  // 47
    {1380, 2440, 1610, 2500},  // 48
    {120, 2780, 1080, 2840},  // 49
    {1120, 2780, 1600, 2840},  // 50
    {1630, 2780, 1900, 2840},  // 51
    {0, 0, 0, 0},  // 52
    {1030, 660, 1355, 720},  // 53 10 mm wider to the left on paper
    {1030, 2105, 1355, 2165},  // 54 10 mm wider to the left on paper
    {1030, 2520, 1355, 2590},  // 55 10 mm wider to the left on paper
    {1030, 2615, 1355, 2675},  // 56 10 mm wider to the left on paper
    {1380, 660, 1610, 720},  // 57
    {1380, 2105, 1610, 2165},  // 58
    {1380, 2520, 1610, 2590},  // 59
    {1380, 2615, 1610, 2675},  // 60
}};
// Paper has the front page's fields where the screen has them.
constexpr std::array<PaperRect, Dv1Field::FrontFieldCount> Dv1FrontPrintRects = Dv1FrontScreenRects;

// Box 2k is "JA", box 2k + 1 "NEIN" of the k-th question: 7 (a), (b), (c), 8 (a), (b), 9 (a), (b).
constexpr std::array<Dv1CheckBoxSquare, Dv1Field::CheckBoxCount> Dv1CheckBoxRects = {{
    {1365, -1185, 1415, -1235},
    {1620, -1185, 1670, -1235},  // 7 (a)
    {1365, -1270, 1415, -1320},
    {1620, -1270, 1670, -1320},  // 7 (b)
    {1365, -1355, 1415, -1405},
    {1620, -1355, 1670, -1405},  // 7 (c)
    {1365, -1690, 1415, -1740},
    {1620, -1690, 1670, -1740},  // 8 (a)
    {1365, -1780, 1415, -1830},
    {1620, -1780, 1670, -1830},  // 8 (b)
    {1365, -2030, 1415, -2080},
    {1620, -2030, 1670, -2080},  // 9 (a)
    {1365, -2115, 1415, -2165},
    {1620, -2115, 1670, -2165},  // 9 (b)
}};

namespace {

constexpr std::array<int, Dv1Field::PageFieldCount> AllPageHelpIds()
{
    std::array<int, Dv1Field::PageFieldCount> ids{};
    ids.fill(Dv1Field::PageHelpId);
    return ids;
}

constexpr PaperRect Scaled(const PaperRect& r, int zoom)
{
    return {r.x1 * zoom / 10, r.y1 * zoom / 10, r.x2 * zoom / 10, r.y2 * zoom / 10};
}

const PaperRect& PageRow(const std::array<PaperRect, Dv1Field::PageFieldCount>& table, int field)
{
    return table[field < 0 || field >= Dv1Field::PageFieldCount ? 0 : std::size_t(field)];
}

}  // namespace

constexpr std::array<int, Dv1Field::PageFieldCount> Dv1PageHelpIds = AllPageHelpIds();

bool Dv1Field::IsPageTextField(int field)
{
    return std::find(PageTextFields.begin(), PageTextFields.end(), field) != PageTextFields.end();
}

Dv1PageKind Dv1KindOfPage(int page)
{
    if (page <= 1)
        return Dv1PageKind::Front;
    return page % 2 == 0 ? Dv1PageKind::Even : Dv1PageKind::Odd;
}

PaperRect Dv1ScreenRect(int field, int page, int zoom)
{
    switch (Dv1KindOfPage(page)) {
    case Dv1PageKind::Front:
        if (field < 0 || field >= Dv1Field::FrontFieldCount)
            return {};
        return Scaled(Dv1FrontScreenRects[std::size_t(field)], zoom);
    case Dv1PageKind::Even: return Scaled(PageRow(Dv1EvenPageScreenRects, field), zoom);
    case Dv1PageKind::Odd: return Scaled(PageRow(Dv1OddPageScreenRects, field), zoom);
    }
    return {};
}

bool Dv1HasScreenRect(int field, int page)
{
    const int count = Dv1KindOfPage(page) == Dv1PageKind::Front ? Dv1Field::FrontFieldCount : Dv1Field::PageFieldCount;
    if (field < 0 || field >= count)
        return false;
    const PaperRect r = Dv1ScreenRect(field, page, 10);
    return r.x2 > r.x1 && r.y2 > r.y1;
}

Dv1CheckBoxSquare Dv1CheckBoxRect(int box, int zoom)
{
    if (box < 0 || box >= Dv1Field::CheckBoxCount)
        return {};
    const Dv1CheckBoxSquare& s = Dv1CheckBoxRects[std::size_t(box)];
    return {s.x1 * zoom / 10, s.y1 * zoom / 10, s.x2 * zoom / 10, s.y2 * zoom / 10};
}

PaperRect Dv1PrintTableRect(int field, int page)
{
    switch (Dv1KindOfPage(page)) {
    case Dv1PageKind::Front:
        return Dv1FrontPrintRects[field < 0 || field >= Dv1Field::FrontFieldCount ? 0 : std::size_t(field)];
    case Dv1PageKind::Even: return PageRow(Dv1EvenPagePrintRects, field);
    case Dv1PageKind::Odd: return PageRow(Dv1OddPagePrintRects, field);
    }
    return {};
}

int Dv1HelpId(int field, int page)
{
    if (Dv1KindOfPage(page) != Dv1PageKind::Front)
        return Dv1PageHelpIds[std::size_t(field < 0 || field >= Dv1Field::PageFieldCount ? 0 : field)];
    return Dv1FrontHelpIds[field < 0 || field >= Dv1Field::FrontFieldCount ? 0 : std::size_t(field)];
}
