#include "forms/model/Dv1BlankFormTables.h"

// clang-format off

// The blank D.V.1 as the screen draws it, in 0.1 mm at true size, x from the paper's left
// edge and y upward from its top edge. The columns and rows follow the field rectangles of
// the three page kinds: every field lies in a box of its own, and no line runs through a
// field or a caption. The odd pages are the even layout moved 13 mm right and 25.5 mm down
// below their own heading, with the section column widened to the left edge.

constexpr std::array<int32_t, Dv1FrontLineValues> Dv1FrontLines = {
    // group 1: thin solid lines, 19 lines
    100, -50, 1110, -50,  // top edge, left column
    100, -50, 100, -2845,  // left edge
    2005, -700, 2005, -2845,  // right edge below the official area
    100, -2845, 2005, -2845,  // bottom edge
    100, -310, 1110, -310,  // box 1 | 2 (a)
    1110, -700, 1110, -830,  // box 2 (b) | box 3
    1110, -820, 2005, -820,  // box 3 | 4
    1110, -950, 2005, -950,  // box 4 | 5
    1110, -1052, 2005, -1052,  // box 5 | 6
    1110, -1150, 2005, -1150,  // box 6 | 7
    100, -1590, 2005, -1590,  // box 7 | 8
    1340, -1150, 1340, -1420,  // box 7: questions | answers
    100, -1745, 2005, -1745,  // box 8 (a) | (b)
    1340, -1590, 1340, -1835,  // box 8: questions | answers
    100, -2000, 2005, -2000,  // box 8 | 9
    1340, -2000, 1340, -2175,  // box 9: questions | answers
    100, -2350, 2005, -2350,  // box 9 | 10
    1110, -2350, 1110, -2845,  // notes | box 10
    1110, -2500, 2005, -2500,  // box 10 (a) | (b)
    -2500, -1,
    // group 2: the dotted line, 1 line
    100, -560, 1110, -560,  // box 2 (a) | 2 (b)
    -2500, -1,
    // group 3: thick lines, 7 lines
    1110, -50, 2005, -50,  // official area, top
    2005, -50, 2005, -700,  // official area, right
    1110, -700, 2005, -700,  // official area, bottom
    1110, -50, 1110, -700,  // official area, left
    100, -830, 1110, -830,  // important note, top
    1110, -830, 1110, -1150,  // important note, right
    100, -1150, 1110, -1150,  // important note, bottom
    -6000,
};

constexpr std::array<FormTablePoint, Dv1FrontCaptionPointCount> Dv1FrontCaptionPoints = {{
    // group 1: texts 0-53, bold
    {100, -40},  // 0 EUROPÄISCHE UNION
    {110, -85},  // 1 1 Verkäufer
    {110, -340},  // 2 2 (a) Käufer
    {110, -590},  // 3 2 (b) Zollwertanmelder
    {1120, -735},  // 4 3 Lieferbedingung
    {1120, -855},  // 5 4 Nummer und Datum der Rechnung
    {1120, -985},  // 6 5 Nummer und Datum des Vertrags
    {1115, -1080},  // 7 6 Nummer und Datum der früheren Zollentscheidungen zu den Feldern 7 bis 9
    {110, -1205},  // 8 7 (a)
    {110, -1300},  // 9    (b)
    {110, -1375},  // 10    (c)
    {200, -1205},  // 11 Sind Käufer und Verkäufer VERBUNDEN im Sinne von Artikel 143 der Verordnung
    {200, -1232},  // 12 (EWG) Nr. 2454/93 ?*) - Falls NEIN, weiter zu Feld 8
    {200, -1300},  // 13 Hat die Verbundenheit den Preis der eingeführten Waren BEEINFLUSST?
    {200, -1375},  // 14 (Antwort freigestellt) Kommt der Transaktionswert der eingeführten Waren einem der
    {200, -1402},  // 15 Werte in Artikel 29 Abs. 2b der Verordnung (EWG) 2930/92 SEHR NAHE?
    {130, -1431},  // 16 Falls JA, Einzelheiten angeben
    {110, -1625},  // 17 8 (a)
    {200, -1625},  // 18 Bestehen EINSCHRÄNKUNGEN bezüglich der Verwendung und des Gebrauchs der Waren
    {200, -1652},  // 19 durch den Käufer, ausgenommen solche, die
    {200, -1679},  // 20 - durch das Gesetz oder von den Behörden in der Gemeinschaft auferlegt oder gefordert werden,
    {200, -1706},  // 21 - das Gebiet abgrenzen, innerhalb dessen die Waren weiterverkauft werden können,
    {200, -1733},  // 22 - sich auf den Wert der Waren nicht wesentlich auswirken?
    {200, -1775},  // 23 Liegen hinsichtlich des Kaufgeschäfts oder des Preises BEDINGUNGEN vor oder sind
    {200, -1802},  // 24 LEISTUNGEN zu erbringen, deren Wert im Hinblick auf die zu bewertenden Waren nicht
    {200, -1829},  // 25 bestimmt werden kann?
    {130, -1860},  // 26 Art der Einschränkungen, Bedingungen oder Leistungen angeben.
    {130, -1887},  // 27 Falls der Wert im Hinblick auf die zu bewertenden Waren bestimmt werden kann, Betrag im Feld 11b angeben.
    {110, -2050},  // 28 9 (a)
    {200, -2050},  // 29 Hat der Käufer unmittelbar oder mittelbar LIZENZGEBÜHREN für die eingeführten Waren
    {200, -2077},  // 30 nach den Bestimmungen des Kaufgeschäfts zu zahlen?
    {130, -2207},  // 31 Falls JA zu (a) oder auch (b): Die Umstände angeben und, wenn möglich, die Beträge in den Feldern 15 und 16 angeben.
    {1120, -2385},  // 32 10 (a) Anzahl der beigefügten Ergänzungsblätter D.V.1 BIS
    {1120, -2535},  // 33 10 (b) Ort, Datum, Unterschrift
    {1120, -40},  // 34 ANMELDUNGEN DER ANGABEN ÜBER DEN ZOLLWERT D. V. 1
    {1130, -85},  // 35 FÜR AMTLICHE ZWECKE
    {110, -865},  // 36 WICHTIGER HINWEIS
    {130, -1775},  // 37 (b)
    {130, -2130},  // 38 (b)
    {100, -2890},  // 39 0464 Anmeldung der Angaben über den Zollwert + - III B 4 - (1994)
    {1425, -1232},  // 40 JA
    {1425, -1317},  // 41 JA
    {1425, -1402},  // 42 JA
    {1425, -1737},  // 43 JA
    {1425, -1827},  // 44 JA
    {1425, -2077},  // 45 JA
    {1425, -2162},  // 46 JA
    {1680, -1232},  // 47 NEIN
    {1680, -1317},  // 48 NEIN
    {1680, -1402},  // 49 NEIN
    {1680, -1737},  // 50 NEIN
    {1680, -1827},  // 51 NEIN
    {1680, -2077},  // 52 NEIN
    {1680, -2162},  // 53 NEIN
    {-2500, -1},
    // group 2: texts 54-78, normal
    {105, -892},  // 54 Mit Unterzeichnung und Vorlage dieser Anmeldung übernimmt der Zollwertanmelder die Verant-
    {105, -917},  // 55 wortung bezüglich der Richtigkeit und Vollständigkeit der auf diesem Vordruck und sämtlichen mit
    {105, -942},  // 56 ihm zusammen vorgelegten Ergänzungsblättern gemachten Angaben und bezüglich der Echtheit
    {105, -967},  // 57 aller als Nachweis vorgelegten Unterlagen. Der Zollwertanmelder verpflichtet sich auch zur Erteilung
    {105, -992},  // 58 aller zusätzlichen Informationen und zur Vorlage aller weiteren Unterlagen, die für die Ermittlung des
    {105, -1017},  // 59 Zollwerts der Waren erforderlich sind.
    {105, -2380},  // 60 *)
    {130, -2380},  // 61 PERSONEN GELTEN NUR DANN ALS VERBUNDEN, WENN
    {130, -2405},  // 62 (a) sie der Leitung des Geschäftsbetriebs der jeweils anderen Person angehören;
    {130, -2430},  // 63 (b) sie Teilhaber oder Gesellschafter von Personengesellschaften sind;
    {130, -2455},  // 64 (c) sie sich in einem Arbeitgeber-/Arbeitnehmerverhältnis zueinander befinden;
    {130, -2480},  // 65 (d) eine beliebige Person unmittelbar oder mittelbar 5% oder mehr der im Umlauf befindlichen
    {130, -2505},  // 66      stimmberechtigten Anteile oder Aktien beider Personen besitzt oder kontrolliert;
    {130, -2530},  // 67 (e) eine von ihnen unmittelbar die andere kontrolliert;
    {130, -2555},  // 68 (f)  beide von ihnen unmittelbar oder mittelbar von einer dritten Person kontrolliert werden;
    {130, -2580},  // 69 (g) sie zusammen unmittelbar oder mittelbar eine dritte Person kontrollieren;
    {130, -2605},  // 70 (h) sie Mitglieder derselben Familie sind;
    {105, -2640},  // 71 Die Tatsache, daß ein Käufer und ein Verkäufer miteinander verbunden sind, schließt die An-
    {105, -2665},  // 72 (EWG) Nr. 2913/92 und Anhang 23 zu der VO (EWG) Nr. 2454/93).
    {105, -2700},  // 73 Auf das Merkblatt "Zollwert" (Vordruck 0466) wird hingewiesen.
    {105, -2740},  // 74 Zu den Angaben in diesem Vordruck sind Sie nach Artikel 178 der Verordnung (EWG)
    {105, -2765},  // 75 Nr. 2454/93 und nach § 11 Abs. 1 Umsatzsteuergesetz verpflichtet.
    {200, -2130},  // 76 Ist das Kaufgeschäft mit einer Vereinbarung verbunden, nach der ein Teil der Erlöse aus späteren
    {200, -2155},  // 77 WEITERVERKÄUFEN, sonstigen ÜBERLASSUNGEN oder VERWENDUNGEN unmittelbar oder
    {200, -2180},  // 78 mittelbar dem Verkäufer zugute kommt?
    {-6000, 0},
}};

constexpr std::array<int32_t, Dv1EvenPageLineValues> Dv1EvenPageLines = {
    // group 1: thin solid lines, 22 lines
    985, -50, 985, -2415,  // column rule left of column 1
    1240, -50, 1240, -2415,  // column rule between the columns
    985, -222, 1490, -222,  // 11 (a) invoice | national currency
    200, -310, 1490, -310,  // 11 (a) | 11 (b)
    985, -562, 1490, -562,  // 13 (a) | (b)
    985, -647, 1490, -647,  // 13 (b) | (c)
    200, -735, 1490, -735,  // 13 | 14
    985, -1070, 1490, -1070,  // 14 (a) | (b)
    985, -1155, 1490, -1155,  // 14 (b) | (c)
    985, -1243, 1490, -1243,  // 14 (c) | (d)
    200, -1325, 1490, -1325,  // 14 | 15
    200, -1405, 1490, -1405,  // 15 | 16
    200, -1490, 1490, -1490,  // 16 | 17
    985, -1580, 1490, -1580,  // 17 | 17 (a)
    985, -1662, 1490, -1662,  // 17 (a) | (b)
    985, -1747, 1490, -1747,  // 17 (b) | (c)
    200, -2002, 1490, -2002,  // 19 | 20
    200, -2087, 1490, -2087,  // 20 | 21
    200, -2172, 1490, -2172,  // 21 | 22
    970, -2480, 970, -2672,  // Bezug | Betrag
    1485, -2480, 1485, -2672,  // Betrag | Umrechnungskurs
    50, -2672, 1940, -2672,  // foreign amounts | additional details
    -2500, -1,
    // group 2: thick lines, 14 lines
    50, -50, 1940, -50,  // top edge
    50, -50, 50, -2845,  // left edge
    1940, -50, 1940, -2845,  // right edge
    50, -2845, 1940, -2845,  // bottom edge
    200, -130, 200, -2345,  // sections | boxes
    1490, -50, 1490, -2415,  // column rule right of column 2, customs notes
    50, -130, 1490, -130,  // goods items | A
    200, -395, 1490, -395,  // 11 | 12 Summe A
    50, -470, 1490, -470,  // A | B
    200, -1840, 1490, -1840,  // 17 | 18 Summe B
    50, -1920, 1490, -1920,  // B | C
    200, -2255, 1490, -2255,  // 22 | 23 Summe C
    50, -2345, 1490, -2345,  // C | 24
    50, -2422, 1940, -2422,  // table | foreign amounts
    -6000,
};

constexpr std::array<FormTablePoint, Dv1EvenPageCaptionPointCount> Dv1EvenPageCaptionPoints = {{
    // group 1: texts 0-109, bold
    {60, -170},  // 0 A.
    {60, -510},  // 1 B.
    {60, -1960},  // 2 C.
    {60, -200},  // 3 Grundlage
    {60, -227},  // 4 der
    {60, -254},  // 5 Berech-
    {60, -281},  // 6 nung
    {60, -540},  // 7 HINZU-
    {60, -567},  // 8 RECH-
    {60, -594},  // 9 NUNGEN:
    {60, -640},  // 10 Kosten in
    {60, -667},  // 11 NATIO-
    {60, -694},  // 12 NALER
    {60, -721},  // 13 WÄH-
    {60, -748},  // 14 RUNG, die
    {60, -775},  // 15 NICHT in A
    {60, -802},  // 16 ethalten
    {60, -829},  // 17 sind*)
    {60, -900},  // 18 Gegebe-
    {60, -927},  // 19 nenfalls
    {60, -954},  // 20 NACH-
    {60, -981},  // 21 STEHEND
    {60, -1008},  // 22 frühere
    {60, -1035},  // 23 Zollent-
    {60, -1062},  // 24 scheidun-
    {60, -1089},  // 25 gen hierzu
    {60, -1116},  // 26 angeben
    {60, -1990},  // 27 ABZÜGE:
    {60, -2017},  // 28 Kosten in 
    {60, -2044},  // 29 NATIO-
    {60, -2071},  // 30 NALER
    {60, -2098},  // 31 WÄH-
    {60, -2125},  // 32 RUNG, die
    {60, -2152},  // 33 in A ENT-
    {60, -2179},  // 34 HALTEN
    {60, -2206},  // 35 sind *)
    {1000, -85},  // 36 Ware(Pos)
    {1260, -85},  // 37 Ware(Pos)
    {1500, -85},  // 38 Vermerke der Zollstelle
    {205, -160},  // 39 11
    {205, -425},  // 40 12
    {205, -500},  // 41 13
    {205, -765},  // 42 14
    {205, -1355},  // 43 15
    {205, -1435},  // 44 16
    {205, -1520},  // 45 17
    {205, -1870},  // 46 18
    {205, -1950},  // 47 19
    {205, -2032},  // 48 20
    {205, -2117},  // 49 21
    {205, -2202},  // 50 22
    {205, -2285},  // 51 23
    {60, -2405},  // 52 24
    {250, -215},  // 53 (a)
    {250, -338},  // 54 (b)
    {250, -545},  // 55 (a)
    {250, -630},  // 56 (b)
    {250, -715},  // 57 (c)
    {250, -1027},  // 58 (a)
    {250, -1107},  // 59 (b)
    {250, -1197},  // 60 (c)
    {250, -1265},  // 61 (d)
    {250, -1655},  // 62 (a)
    {250, -1740},  // 63 (b)
    {250, -1825},  // 64 (c)
    {290, -215},  // 65 Nettopreis in der RECHNUNGSWÄHRUNG
    {290, -250},  // 66 Nettopreis in NATIONALER WÄHRUNG
    {410, -300},  // 67 (Umrechnungskurs:
    {955, -300},  // 68 )
    {290, -338},  // 69 Mittelbare Zahlungen (siehe Feld 8b)
    {410, -385},  // 70 (Umrechnungskurs:
    {955, -385},  // 71 )
    {290, -455},  // 72 Summe A in NATIONALER WÄHRUNG
    {290, -500},  // 73 Kosten, die für den Käufer entstanden sind
    {290, -545},  // 74 Provisionen (ausgenommen Einkaufsprovisionen)
    {290, -630},  // 75 Maklerlöhne
    {290, -715},  // 76 Umschließungen und Verpackung
    {290, -765},  // 77 Gegenstände und Leistungen, die vom Käufer unent-
    {290, -792},  // 78 geltlich oder zu ermäßigten Preisen für die Verwen-
    {290, -819},  // 79 dung im Zusammenhang mit der Herstellung und dem
    {290, -846},  // 80 Verkauf zur Ausfuhr der eingeführten Waren geliefert
    {290, -873},  // 81 werden
    {290, -900},  // 82 Die aufgeführten Werte sind ggf. entsprechend auf-
    {290, -927},  // 83 geteilt
    {290, -1027},  // 84 In den eingeführten Waren enthaltene Materia-
    {290, -1054},  // 85 lien, Bestandteile und dergleichen
    {290, -1107},  // 86 Bei der Herstellung der eingeführten Waren ver-
    {290, -1134},  // 87 wendete Werkzeuge, Gußformen und dergleichen
    {290, -1197},  // 88 Bei der Herstellung der eingeführten Waren ver-
    {290, -1224},  // 89 brauchte Materialien
    {290, -1390},  // 90 Lizenzgebühren
    {290, -1525},  // 91 Lieferungskosten bis (Ort des Verbringens)
    {290, -1655},  // 92 Beförderung
    {290, -1740},  // 93 Ladekosten und Behandlungskosten
    {290, -1825},  // 94 Versicherung
    {290, -1905},  // 95 Summe B
    {290, -1957},  // 96 Beförderungskosten nach Ankunft am Ort des
    {290, -1984},  // 97 Verbringens
    {290, -2150},  // 98 Andere Zahlungen (Art)
    {290, -2212},  // 99 Zölle und Steuern, die in der Gemeinschaft wegen der
    {290, -2239},  // 100 Einfuhr oder des Verkaufs zu zahlen sind
    {290, -2325},  // 101 Summe C
    {110, -2405},  // 102 ANGEMELDETER WERT (A + B - C)
    {60, -2451},  // 103 *)
    {100, -2451},  // 104 Wenn Beträge in AUSLÄNDISCHER WÄHRUNG zu zahlen sind, hier den Betrag in ausländischer Währung und den Umrechnungskurs
    {100, -2478},  // 105 unter Bezug auf jede Ware und Zeile angeben.
    {70, -2505},  // 106 Bezug
    {990, -2505},  // 107 Betrag
    {1500, -2505},  // 108 Umrechnungskurs
    {60, -2705},  // 109 Zusätzliche Angaben
    {-2500, -1},
    // group 2: texts 110-119, normal
    {300, -95},  // 110 (Tatsächlich gezahlter Preis oder Preis im maßgebenden
    {300, -120},  // 111 Bewertungszeitpunkt)
    {290, -1265},  // 112 Für die Herstellung der eingeführten Waren notwendige
    {290, -1290},  // 113 Techniken, Entwicklungen, Entwürfe, Pläne und Skizzen,
    {290, -1315},  // 114 die außerhalb der Gemeinschaft erarbeitet wurden
    {290, -1435},  // 115 Erlöse aus Weiterverkäufen, sonstigen Überlassungen oder
    {290, -1460},  // 116 Verwendung, die dem Verkäufer zugute kommen
    {290, -1485},  // 117 (siehe Feld 9b)
    {290, -2040},  // 118 Zahlungen für den Bau, die Errichtung, Montage, Instand-
    {290, -2065},  // 119 haltung oder technische Unterstützung nach der Einfuhr
    {-6000, 0},
}};

constexpr std::array<int32_t, Dv1OddPageLineValues> Dv1OddPageLines = {
    // group 1: thin solid lines, 21 lines
    1115, -305, 1115, -2670,  // column rule left of column 1
    1370, -305, 1370, -2670,  // column rule between the columns
    1115, -477, 1625, -477,  // 11 (a) invoice | national currency
    330, -565, 1625, -565,  // 11 (a) | 11 (b)
    1115, -817, 1625, -817,  // 13 (a) | (b)
    1115, -902, 1625, -902,  // 13 (b) | (c)
    330, -990, 1625, -990,  // 13 | 14
    1115, -1325, 1625, -1325,  // 14 (a) | (b)
    1115, -1410, 1625, -1410,  // 14 (b) | (c)
    1115, -1498, 1625, -1498,  // 14 (c) | (d)
    330, -1580, 1625, -1580,  // 14 | 15
    330, -1660, 1625, -1660,  // 15 | 16
    330, -1745, 1625, -1745,  // 16 | 17
    1115, -1835, 1625, -1835,  // 17 | 17 (a)
    1115, -1917, 1625, -1917,  // 17 (a) | (b)
    1115, -2002, 1625, -2002,  // 17 (b) | (c)
    330, -2257, 1625, -2257,  // 19 | 20
    330, -2342, 1625, -2342,  // 20 | 21
    330, -2427, 1625, -2427,  // 21 | 22
    1100, -2740, 1100, -2845,  // Bezug | Betrag
    1615, -2740, 1615, -2845,  // Betrag | Umrechnungskurs
    -2500, -1,
    // group 2: thick lines, 15 lines
    100, -50, 1990, -50,  // top edge
    100, -50, 100, -2845,  // left edge
    1990, -50, 1990, -2845,  // right edge
    100, -2845, 1990, -2845,  // bottom edge
    100, -305, 1990, -305,  // heading | table
    330, -385, 330, -2600,  // sections | boxes
    1625, -305, 1625, -2670,  // column rule right of column 2, customs notes
    100, -385, 1625, -385,  // goods items | A
    330, -650, 1625, -650,  // 11 | 12 Summe A
    100, -725, 1625, -725,  // A | B
    330, -2095, 1625, -2095,  // 17 | 18 Summe B
    100, -2175, 1625, -2175,  // B | C
    330, -2510, 1625, -2510,  // 22 | 23 Summe C
    100, -2600, 1625, -2600,  // C | 24
    100, -2677, 1990, -2677,  // table | foreign amounts
    -6000,
};

constexpr std::array<FormTablePoint, Dv1OddPageCaptionPointCount> Dv1OddPageCaptionPoints = {{
    // group 1: texts 0-109, bold
    {190, -425},  // 0 A.
    {190, -765},  // 1 B.
    {190, -2215},  // 2 C.
    {190, -455},  // 3 Grundlage
    {190, -482},  // 4 der
    {190, -509},  // 5 Berech-
    {190, -536},  // 6 nung
    {190, -795},  // 7 HINZU-
    {190, -822},  // 8 RECH-
    {190, -849},  // 9 NUNGEN:
    {190, -895},  // 10 Kosten in
    {190, -922},  // 11 NATIO-
    {190, -949},  // 12 NALER
    {190, -976},  // 13 WÄH-
    {190, -1003},  // 14 RUNG, die
    {190, -1030},  // 15 NICHT in A
    {190, -1057},  // 16 ethalten
    {190, -1084},  // 17 sind*)
    {190, -1155},  // 18 Gegebe-
    {190, -1182},  // 19 nenfalls
    {190, -1209},  // 20 NACH-
    {190, -1236},  // 21 STEHEND
    {190, -1263},  // 22 frühere
    {190, -1290},  // 23 Zollent-
    {190, -1317},  // 24 scheidun-
    {190, -1344},  // 25 gen hierzu
    {190, -1371},  // 26 angeben
    {190, -2245},  // 27 ABZÜGE:
    {190, -2272},  // 28 Kosten in 
    {190, -2299},  // 29 NATIO-
    {190, -2326},  // 30 NALER
    {190, -2353},  // 31 WÄH-
    {190, -2380},  // 32 RUNG, die
    {190, -2407},  // 33 in A ENT-
    {190, -2434},  // 34 HALTEN
    {190, -2461},  // 35 sind *)
    {1130, -340},  // 36 Ware(Pos)
    {1390, -340},  // 37 Ware(Pos)
    {1630, -340},  // 38 Vermerke der Zollstelle
    {335, -415},  // 39 11
    {335, -680},  // 40 12
    {335, -755},  // 41 13
    {335, -1020},  // 42 14
    {335, -1610},  // 43 15
    {335, -1690},  // 44 16
    {335, -1775},  // 45 17
    {335, -2125},  // 46 18
    {335, -2205},  // 47 19
    {335, -2287},  // 48 20
    {335, -2372},  // 49 21
    {335, -2457},  // 50 22
    {335, -2540},  // 51 23
    {190, -2660},  // 52 24
    {380, -470},  // 53 (a)
    {380, -593},  // 54 (b)
    {380, -800},  // 55 (a)
    {380, -885},  // 56 (b)
    {380, -970},  // 57 (c)
    {380, -1282},  // 58 (a)
    {380, -1362},  // 59 (b)
    {380, -1452},  // 60 (c)
    {380, -1520},  // 61 (d)
    {380, -1910},  // 62 (a)
    {380, -1995},  // 63 (b)
    {380, -2080},  // 64 (c)
    {420, -470},  // 65 Nettopreis in der RECHNUNGSWÄHRUNG
    {420, -505},  // 66 Nettopreis in NATIONALER WÄHRUNG
    {467, -555},  // 67 (Umrechnungskurs:
    {1085, -555},  // 68 )
    {420, -593},  // 69 Mittelbare Zahlungen (siehe Feld 8b)
    {467, -640},  // 70 (Umrechnungskurs:
    {1085, -640},  // 71 )
    {420, -710},  // 72 Summe A in NATIONALER WÄHRUNG
    {420, -755},  // 73 Kosten, die für den Käufer entstanden sind
    {420, -800},  // 74 Provisionen (ausgenommen Einkaufsprovisionen)
    {420, -885},  // 75 Maklerlöhne
    {420, -970},  // 76 Umschließungen und Verpackung
    {420, -1020},  // 77 Gegenstände und Leistungen, die vom Käufer unent-
    {420, -1047},  // 78 geltlich oder zu ermäßigten Preisen für die Verwen-
    {420, -1074},  // 79 dung im Zusammenhang mit der Herstellung und dem
    {420, -1101},  // 80 Verkauf zur Ausfuhr der eingeführten Waren geliefert
    {420, -1128},  // 81 werden
    {420, -1155},  // 82 Die aufgeführten Werte sind ggf. entsprechend auf-
    {420, -1182},  // 83 geteilt
    {420, -1282},  // 84 In den eingeführten Waren enthaltene Materia-
    {420, -1309},  // 85 lien, Bestandteile und dergleichen
    {420, -1362},  // 86 Bei der Herstellung der eingeführten Waren ver-
    {420, -1389},  // 87 wendete Werkzeuge, Gußformen und dergleichen
    {420, -1452},  // 88 Bei der Herstellung der eingeführten Waren ver-
    {420, -1479},  // 89 brauchte Materialien
    {420, -1645},  // 90 Lizenzgebühren
    {420, -1780},  // 91 Lieferungskosten bis (Ort des Verbringens)
    {420, -1910},  // 92 Beförderung
    {420, -1995},  // 93 Ladekosten und Behandlungskosten
    {420, -2080},  // 94 Versicherung
    {420, -2160},  // 95 Summe B
    {420, -2212},  // 96 Beförderungskosten nach Ankunft am Ort des
    {420, -2239},  // 97 Verbringens
    {420, -2405},  // 98 Andere Zahlungen (Art)
    {420, -2467},  // 99 Zölle und Steuern, die in der Gemeinschaft wegen der
    {420, -2494},  // 100 Einfuhr oder des Verkaufs zu zahlen sind
    {420, -2580},  // 101 Summe C
    {240, -2660},  // 102 ANGEMELDETER WERT (A + B - C)
    {190, -2706},  // 103 *)
    {230, -2706},  // 104 Wenn Beträge in AUSLÄNDISCHER WÄHRUNG zu zahlen sind, hier den Betrag in ausländischer Währung und den Umrechnungskurs
    {230, -2733},  // 105 unter Bezug auf jede Ware und Zeile angeben.
    {120, -2776},  // 106 Bezug
    {1120, -2776},  // 107 Betrag
    {1630, -2776},  // 108 Umrechnungskurs
    {360, -4000},  // 109 Zusätzliche Angaben
    {-2500, -1},
    // group 2: texts 110-119, normal
    {430, -350},  // 110 (Tatsächlich gezahlter Preis oder Preis im maßgebenden
    {430, -375},  // 111 Bewertungszeitpunkt)
    {420, -1520},  // 112 Für die Herstellung der eingeführten Waren notwendige
    {420, -1545},  // 113 Techniken, Entwicklungen, Entwürfe, Pläne und Skizzen,
    {420, -1570},  // 114 die außerhalb der Gemeinschaft erarbeitet wurden
    {420, -1690},  // 115 Erlöse aus Weiterverkäufen, sonstigen Überlassungen oder
    {420, -1715},  // 116 Verwendung, die dem Verkäufer zugute kommen
    {420, -1740},  // 117 (siehe Feld 9b)
    {420, -2295},  // 118 Zahlungen für den Bau, die Errichtung, Montage, Instand-
    {420, -2320},  // 119 haltung oder technische Unterstützung nach der Einfuhr
    {-2500, -1},
    // group 3: texts 120-123, bold (own heading of the odd page)
    {1635, -120},  // 120 Vermerke
    {1635, -147},  // 121 der Zollstelle
    {100, -45},  // 122 EUROPÄISCHE UNION
    {1340, -45},  // 123 ERGÄNZUNGSBLATT D.V.1 BIS
    {-6000, 0},
}};

constexpr std::array<const char*, Dv1FrontCaptionCount> Dv1FrontCaptions = {
    // 0-53 bold
    "EUROPÄISCHE UNION",
    "1 Verkäufer",
    "2 (a) Käufer",
    "2 (b) Zollwertanmelder",
    "3 Lieferbedingung",
    "4 Nummer und Datum der Rechnung",
    "5 Nummer und Datum des Vertrags",
    "6 Nummer und Datum der früheren Zollentscheidungen zu den Feldern 7 bis 9",
    "7 (a)",
    "   (b)",
    "   (c)",
    "Sind Käufer und Verkäufer VERBUNDEN im Sinne von Artikel 143 der Verordnung",
    "(EWG) Nr. 2454/93 ?*) - Falls NEIN, weiter zu Feld 8",
    "Hat die Verbundenheit den Preis der eingeführten Waren BEEINFLUSST?",
    "(Antwort freigestellt) Kommt der Transaktionswert der eingeführten Waren einem der",
    "Werte in Artikel 29 Abs. 2b der Verordnung (EWG) 2930/92 SEHR NAHE?",
    "Falls JA, Einzelheiten angeben",
    "8 (a)",
    "Bestehen EINSCHRÄNKUNGEN bezüglich der Verwendung und des Gebrauchs der Waren",
    "durch den Käufer, ausgenommen solche, die",
    "- durch das Gesetz oder von den Behörden in der Gemeinschaft auferlegt oder gefordert werden,",
    "- das Gebiet abgrenzen, innerhalb dessen die Waren weiterverkauft werden können,",
    "- sich auf den Wert der Waren nicht wesentlich auswirken?",
    "Liegen hinsichtlich des Kaufgeschäfts oder des Preises BEDINGUNGEN vor oder sind",
    "LEISTUNGEN zu erbringen, deren Wert im Hinblick auf die zu bewertenden Waren nicht",
    "bestimmt werden kann?",
    "Art der Einschränkungen, Bedingungen oder Leistungen angeben.",
    "Falls der Wert im Hinblick auf die zu bewertenden Waren bestimmt werden kann, Betrag im Feld 11b angeben.",
    "9 (a)",
    "Hat der Käufer unmittelbar oder mittelbar LIZENZGEBÜHREN für die eingeführten Waren",
    "nach den Bestimmungen des Kaufgeschäfts zu zahlen?",
    "Falls JA zu (a) oder auch (b): Die Umstände angeben und, wenn möglich, die Beträge in den Feldern 15 und 16 angeben.",
    "10 (a) Anzahl der beigefügten Ergänzungsblätter D.V.1 BIS",
    "10 (b) Ort, Datum, Unterschrift",
    "ANMELDUNGEN DER ANGABEN ÜBER DEN ZOLLWERT D. V. 1",
    "FÜR AMTLICHE ZWECKE",
    "WICHTIGER HINWEIS",
    "(b)",
    "(b)",
    "0464 Anmeldung der Angaben über den Zollwert + - III B 4 - (1994)",
    "JA",
    "JA",
    "JA",
    "JA",
    "JA",
    "JA",
    "JA",
    "NEIN",
    "NEIN",
    "NEIN",
    "NEIN",
    "NEIN",
    "NEIN",
    "NEIN",
    // 54-78 normal
    "Mit Unterzeichnung und Vorlage dieser Anmeldung übernimmt der Zollwertanmelder die Verant-",
    "wortung bezüglich der Richtigkeit und Vollständigkeit der auf diesem Vordruck und sämtlichen mit",
    "ihm zusammen vorgelegten Ergänzungsblättern gemachten Angaben und bezüglich der Echtheit",
    "aller als Nachweis vorgelegten Unterlagen. Der Zollwertanmelder verpflichtet sich auch zur Erteilung",
    "aller zusätzlichen Informationen und zur Vorlage aller weiteren Unterlagen, die für die Ermittlung des",
    "Zollwerts der Waren erforderlich sind.",
    "*)",
    "PERSONEN GELTEN NUR DANN ALS VERBUNDEN, WENN",
    "(a) sie der Leitung des Geschäftsbetriebs der jeweils anderen Person angehören;",
    "(b) sie Teilhaber oder Gesellschafter von Personengesellschaften sind;",
    "(c) sie sich in einem Arbeitgeber-/Arbeitnehmerverhältnis zueinander befinden;",
    "(d) eine beliebige Person unmittelbar oder mittelbar 5% oder mehr der im Umlauf befindlichen",
    "     stimmberechtigten Anteile oder Aktien beider Personen besitzt oder kontrolliert;",
    "(e) eine von ihnen unmittelbar die andere kontrolliert;",
    "(f)  beide von ihnen unmittelbar oder mittelbar von einer dritten Person kontrolliert werden;",
    "(g) sie zusammen unmittelbar oder mittelbar eine dritte Person kontrollieren;",
    "(h) sie Mitglieder derselben Familie sind;",
    "Die Tatsache, daß ein Käufer und ein Verkäufer miteinander verbunden sind, schließt die An-",
    "(EWG) Nr. 2913/92 und Anhang 23 zu der VO (EWG) Nr. 2454/93).",
    "Auf das Merkblatt \"Zollwert\" (Vordruck 0466) wird hingewiesen.",
    "Zu den Angaben in diesem Vordruck sind Sie nach Artikel 178 der Verordnung (EWG)",
    "Nr. 2454/93 und nach § 11 Abs. 1 Umsatzsteuergesetz verpflichtet.",
    "Ist das Kaufgeschäft mit einer Vereinbarung verbunden, nach der ein Teil der Erlöse aus späteren",
    "WEITERVERKÄUFEN, sonstigen ÜBERLASSUNGEN oder VERWENDUNGEN unmittelbar oder",
    "mittelbar dem Verkäufer zugute kommt?",
};

constexpr std::array<const char*, Dv1PageCaptionCount> Dv1PageCaptions = {
    // 0-109 bold
    "A.",
    "B.",
    "C.",
    "Grundlage",
    "der",
    "Berech-",
    "nung",
    "HINZU-",
    "RECH-",
    "NUNGEN:",
    "Kosten in",
    "NATIO-",
    "NALER",
    "WÄH-",
    "RUNG, die",
    "NICHT in A",
    "ethalten",
    "sind*)",
    "Gegebe-",
    "nenfalls",
    "NACH-",
    "STEHEND",
    "frühere",
    "Zollent-",
    "scheidun-",
    "gen hierzu",
    "angeben",
    "ABZÜGE:",
    "Kosten in ",
    "NATIO-",
    "NALER",
    "WÄH-",
    "RUNG, die",
    "in A ENT-",
    "HALTEN",
    "sind *)",
    "Ware(Pos)",
    "Ware(Pos)",
    "Vermerke der Zollstelle",
    "11",
    "12",
    "13",
    "14",
    "15",
    "16",
    "17",
    "18",
    "19",
    "20",
    "21",
    "22",
    "23",
    "24",
    "(a)",
    "(b)",
    "(a)",
    "(b)",
    "(c)",
    "(a)",
    "(b)",
    "(c)",
    "(d)",
    "(a)",
    "(b)",
    "(c)",
    "Nettopreis in der RECHNUNGSWÄHRUNG",
    "Nettopreis in NATIONALER WÄHRUNG",
    "(Umrechnungskurs:",
    ")",
    "Mittelbare Zahlungen (siehe Feld 8b)",
    "(Umrechnungskurs:",
    ")",
    "Summe A in NATIONALER WÄHRUNG",
    "Kosten, die für den Käufer entstanden sind",
    "Provisionen (ausgenommen Einkaufsprovisionen)",
    "Maklerlöhne",
    "Umschließungen und Verpackung",
    "Gegenstände und Leistungen, die vom Käufer unent-",
    "geltlich oder zu ermäßigten Preisen für die Verwen-",
    "dung im Zusammenhang mit der Herstellung und dem",
    "Verkauf zur Ausfuhr der eingeführten Waren geliefert",
    "werden",
    "Die aufgeführten Werte sind ggf. entsprechend auf-",
    "geteilt",
    "In den eingeführten Waren enthaltene Materia-",
    "lien, Bestandteile und dergleichen",
    "Bei der Herstellung der eingeführten Waren ver-",
    "wendete Werkzeuge, Gußformen und dergleichen",
    "Bei der Herstellung der eingeführten Waren ver-",
    "brauchte Materialien",
    "Lizenzgebühren",
    "Lieferungskosten bis (Ort des Verbringens)",
    "Beförderung",
    "Ladekosten und Behandlungskosten",
    "Versicherung",
    "Summe B",
    "Beförderungskosten nach Ankunft am Ort des",
    "Verbringens",
    "Andere Zahlungen (Art)",
    "Zölle und Steuern, die in der Gemeinschaft wegen der",
    "Einfuhr oder des Verkaufs zu zahlen sind",
    "Summe C",
    "ANGEMELDETER WERT (A + B - C)",
    "*)",
    "Wenn Beträge in AUSLÄNDISCHER WÄHRUNG zu zahlen sind, hier den Betrag in ausländischer Währung und den Umrechnungskurs",
    "unter Bezug auf jede Ware und Zeile angeben.",
    "Bezug",
    "Betrag",
    "Umrechnungskurs",
    "Zusätzliche Angaben",
    // 110-119 normal
    "(Tatsächlich gezahlter Preis oder Preis im maßgebenden",
    "Bewertungszeitpunkt)",
    "Für die Herstellung der eingeführten Waren notwendige",
    "Techniken, Entwicklungen, Entwürfe, Pläne und Skizzen,",
    "die außerhalb der Gemeinschaft erarbeitet wurden",
    "Erlöse aus Weiterverkäufen, sonstigen Überlassungen oder",
    "Verwendung, die dem Verkäufer zugute kommen",
    "(siehe Feld 9b)",
    "Zahlungen für den Bau, die Errichtung, Montage, Instand-",
    "haltung oder technische Unterstützung nach der Einfuhr",
    // 120-123 bold, odd pages only
    "Vermerke",
    "der Zollstelle",
    "EUROPÄISCHE UNION",
    "ERGÄNZUNGSBLATT D.V.1 BIS",
};

std::vector<Dv1LineGroup> Dv1ReadLineGroups(std::span<const int32_t> table)
{
    std::vector<Dv1LineGroup> groups;
    std::size_t pos = 0;
    while (pos < table.size() && table[pos] > Dv1TableEndAtOrBelow) {
        Dv1LineGroup group{int(pos), 0};
        while (pos + 4 <= table.size() && table[pos] >= Dv1GroupEndBelow) {
            pos += 4;
            ++group.count;
        }
        groups.push_back(group);
        // A torn last line (fewer than four values left) ends the reading as well.
        if (pos >= table.size() || table[pos] >= Dv1GroupEndBelow)
            break;
        if (table[pos] > Dv1TableEndAtOrBelow)
            pos += 2;  // the group mark
    }
    return groups;
}

std::vector<Dv1CaptionGroup> Dv1ReadCaptionGroups(std::span<const FormTablePoint> table)
{
    std::vector<Dv1CaptionGroup> groups;
    std::size_t pos = 0;
    int text = 0;
    while (pos < table.size() && table[pos].x > Dv1TableEndAtOrBelow) {
        Dv1CaptionGroup group{int(pos), text, 0};
        while (pos < table.size() && !(table[pos].x == Dv1GroupMark && table[pos].y == -1) &&
               table[pos].x > Dv1TableEndAtOrBelow) {
            ++pos;
            ++group.count;
        }
        text += group.count;
        groups.push_back(group);
        if (pos < table.size() && table[pos].x == Dv1GroupMark)
            ++pos;
    }
    return groups;
}
// clang-format on
