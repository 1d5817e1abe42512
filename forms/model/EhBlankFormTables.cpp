#include "forms/model/EhBlankFormTables.h"

// clang-format off

// The blank Einheitspapier as the screen draws it, in 0.1 mm at true size, x from the
// paper's left edge and y upward from its top edge (negative on the paper). A line is
// x1, y1, x2, y2; a group of lines ends with the pair (-2500, -1), the table with -6000
// (on the first sheet the end value closes the last group as well).

constexpr std::array<int32_t, EhFirstSheetLineValues> EhFirstSheetLines = {
    // group 1: thin lines of the form, 73 lines
    1060, -180, 1410, -180,  // box 1 | 3, 4
    1170, -100, 1170, -180,  // box 1 A | B
    1290, -100, 1290, -180,  // box 1 B | C
    1235, -180, 1235, -270,  // box 3 | 4
    1150, -210, 1150, -270,  // box 3 A | B
    1060, -270, 1990, -270,  // boxes 3, 4, A | 5-7
    1200, -270, 1200, -360,  // box 5 | 6
    1440, -270, 1440, -360,  // box 6 | 7
    1060, -470, 1990, -470,  // box 9 | 10-13
    1230, -470, 1230, -560,  // box 10 | 11
    1700, -470, 1700, -560,  // box 11 | 13
    1440, -560, 1440, -660,  // box 15 | 15 code
    1580, -592, 1580, -660,  // box 15 a | b
    1715, -560, 1715, -660,  // box 15 code | 17 code
    1855, -592, 1855, -660,  // box 17 a | b
    1060, -660, 1990, -660,  // box 15 | 16, 17
    1525, -660, 1525, -760,  // box 16 | 17
    903, -792, 903, -850,  // box 18 A | B
    1170, -760, 1170, -850,  // box 19 | 20
    1400, -792, 1400, -850,  // box 20 A | B
    150, -850, 903, -850,  // boxes 18-20 | 21-24
    903, -850, 1060, -850,  // boxes 18-20 | 21-24
    1060, -850, 1158, -850,  // boxes 18-20 | 21-24
    1158, -850, 1170, -850,  // boxes 18-20 | 21-24
    1170, -850, 1400, -850,  // boxes 18-20 | 21-24
    1400, -850, 1653, -850,  // boxes 18-20 | 21-24
    1653, -850, 1878, -850,  // boxes 18-20 | 21-24
    1878, -850, 1990, -850,  // boxes 18-20 | 21-24
    903, -885, 903, -940,  // box 21 A | B
    1158, -850, 1158, -940,  // box 21 | 22
    1265, -885, 1265, -940,  // box 22 A | B
    1653, -850, 1653, -940,  // box 22 | 23
    1878, -850, 1878, -940,  // box 23 | 24
    1937, -908, 1937, -940,  // box 24 A | B
    150, -940, 400, -940,  // boxes 21-24 | 25-28
    400, -940, 640, -940,  // boxes 21-24 | 25-28
    640, -940, 903, -940,  // boxes 21-24 | 25-28
    903, -940, 1990, -940,  // boxes 21-24 | 25-28
    400, -940, 400, -1030,  // box 25 | 26
    640, -940, 640, -1030,  // box 26 | 27
    150, -1030, 1060, -1030,  // boxes 25-27 | 29, 30
    650, -1030, 650, -1120,  // box 29 | 30
    1165, -1120, 1165, -1503,  // box 31 | 32-42
    1165, -1196, 1990, -1196,  // boxes 32, 33 | 34-36
    1165, -1272, 1990, -1272,  // boxes 34-36 | 37-39
    1165, -1348, 1990, -1348,  // boxes 37-39 | 40
    1165, -1424, 1990, -1424,  // boxes 40 | 41, 42
    1340, -1120, 1340, -1196,  // box 32 | 33
    1580, -1160, 1580, -1196,  // box 33 A | B
    1655, -1160, 1655, -1196,  // box 33 B | C
    1775, -1160, 1775, -1196,  // box 33 C | D
    1875, -1160, 1875, -1196,  // box 33 D | E
    1430, -1196, 1430, -1348,  // boxes 34, 37 | 35, 38
    1720, -1196, 1720, -1348,  // boxes 35, 38 | 36, 39
    1295, -1230, 1295, -1272,  // box 34 a | b
    1335, -1306, 1335, -1348,  // box 37 a | b
    1560, -1424, 1560, -1503,  // box 41 | 42
    1590, -1503, 1590, -1708,  // box 44 | code, 46
    1790, -1535, 1790, -1600,  // code area left | right
    1590, -1600, 1990, -1600,  // code | box 46
    1070, -1708, 1070, -2135,  // box 47 | 48, 49, B
    1530, -1708, 1530, -1790,  // box 48 | 49
    1070, -1790, 1990, -1790,  // boxes 48, 49 | B
    150, -1758, 1070, -1758,  // box 47 column heads
    150, -2082, 1070, -2082,  // box 47 sum line
    250, -1708, 250, -2082,  // box 47 Art | Bemessungsgrundlage
    505, -1708, 505, -2082,  // box 47 Bemessungsgrundlage | Satz
    762, -1708, 762, -2135,  // box 47 Satz | Betrag
    1015, -1708, 1015, -2135,  // box 47 Betrag | ZA
    1410, -2135, 1410, -2385,  // box 50 | C
    695, -2525, 695, -2620,  // box 52 | not valid for
    1175, -2525, 1175, -2620,  // box 52 not valid for | code
    1340, -2525, 1340, -2950,  // boxes 52, D | 53, 54
    -2500, -1,
    // group 2: thick lines of the form, 50 lines
    1410, -20, 1990, -20,  // top of box A
    1060, -55, 1410, -55,  // top of box 1
    0, -100, 1060, -100,  // top of box 2
    0, -100, 0, -1120,  // left edge
    0, -1120, 0, -1503,  // left edge
    0, -1503, 0, -1708,  // left edge
    0, -1708, 0, -2135,  // left edge
    0, -2135, 0, -2385,  // left edge
    0, -2385, 0, -2525,  // left edge
    0, -2525, 0, -2950,  // left edge
    1990, -20, 1990, -270,  // right edge
    1990, -270, 1990, -360,  // right edge
    1990, -360, 1990, -470,  // right edge
    1990, -470, 1990, -560,  // right edge
    1990, -560, 1990, -660,  // right edge
    1990, -660, 1990, -760,  // right edge
    1990, -760, 1990, -850,  // right edge
    1990, -850, 1990, -940,  // right edge
    1990, -940, 1990, -1120,  // right edge
    1990, -1120, 1990, -1196,  // right edge
    1990, -1196, 1990, -1272,  // right edge
    1990, -1272, 1990, -1348,  // right edge
    1990, -1348, 1990, -1424,  // right edge
    1990, -1424, 1990, -1503,  // right edge
    1990, -1503, 1990, -1600,  // right edge
    1990, -1600, 1990, -1708,  // right edge
    1990, -1708, 1990, -1790,  // right edge
    1990, -1790, 1990, -2135,  // right edge
    1990, -2135, 1990, -2385,  // right edge
    1990, -2385, 1990, -2525,  // right edge
    1990, -2525, 1990, -2620,  // right edge
    1990, -2620, 1990, -2950,  // right edge
    0, -2950, 150, -2950,  // bottom edge
    150, -2950, 1340, -2950,  // bottom edge
    1340, -2950, 1990, -2950,  // bottom edge
    1060, -55, 1060, -850,  // boxes 2-20 | 1-19
    1060, -940, 1060, -1120,  // boxes 25-30 | 28
    1410, -20, 1410, -270,  // boxes 1, 3, 4 | A
    150, -100, 150, -2950,  // margin column
    150, -360, 1990, -360,  // boxes 2, 5-7 | 8, 9
    150, -560, 1990, -560,  // boxes 8-13 | 14-17
    150, -760, 1990, -760,  // boxes 14-17 | 18-20
    0, -1120, 150, -1120,  // top of box 31
    150, -1120, 1990, -1120,  // top of box 31
    0, -1503, 1990, -1503,  // top of box 44
    0, -1708, 1990, -1708,  // top of box 47
    0, -2135, 1990, -2135,  // top of box 50
    0, -2385, 1990, -2385,  // top of box 51
    0, -2525, 1990, -2525,  // top of boxes 52, 53
    150, -2620, 1990, -2620,  // top of boxes D, 54
    -2500, -1,
    // group 3: dotted lines: dividers of box 51, 5 lines
    457, -2385, 457, -2525,  // box 51 compartment 1 | 2
    763, -2385, 763, -2525,  // box 51 compartment 2 | 3
    1070, -2385, 1070, -2525,  // box 51 compartment 3 | 4
    1377, -2385, 1377, -2525,  // box 51 compartment 4 | 5
    1683, -2385, 1683, -2525,  // box 51 compartment 5 | 6
    -2500, -1,
    // group 4: deadline area of box 44 (not drawn), 2 lines
    1285, -1657, 1590, -1657,
    1285, -1657, 1285, -1708,
    -2500, -1,
    // group 5: small box beside box 47 (not drawn), 5 lines
    1075, -2085, 1160, -2085,
    1160, -2085, 1160, -2130,
    1160, -2130, 1075, -2130,
    1075, -2130, 1075, -2085,
    1118, -2085, 1118, -2130,
    -2500, -1,
    // group 6: input-tax check box of box 44, 4 lines
    170, -1505, 210, -1505,
    210, -1505, 210, -1545,
    210, -1545, 170, -1545,
    170, -1545, 170, -1505,
    -2500, -1,
    // group 7: second square below it (not drawn), 4 lines
    170, -1575, 210, -1575,
    210, -1575, 210, -1615,
    210, -1615, 170, -1615,
    170, -1615, 170, -1575,
    -2500, -1,
    // group 8: inner lines of stamp box A, 5 lines
    1420, -100, 1970, -100,
    1420, -160, 1970, -160,
    1570, -20, 1570, -100,
    1700, -100, 1700, -160,
    1820, -160, 1820, -260,
    -2500, -1,
    // group 9: frame of stamp box A, 4 lines
    1420, -20, 1970, -20,
    1970, -20, 1970, -260,
    1970, -260, 1420, -260,
    1420, -260, 1420, -20,
    -2500, -1,
    // group 10: inner lines of stamp box C, 5 lines
    1420, -2220, 1970, -2220,
    1420, -2280, 1970, -2280,
    1570, -2140, 1570, -2220,
    1700, -2220, 1700, -2280,
    1820, -2280, 1820, -2380,
    -2500, -1,
    // group 11: frame of stamp box C, 4 lines
    1420, -2140, 1970, -2140,
    1970, -2140, 1970, -2380,
    1970, -2380, 1420, -2380,
    1420, -2380, 1420, -2140,
    -2500, -1,
    // group 12: repeat of group 7 (not read), 4 lines
    170, -1575, 210, -1575,
    210, -1575, 210, -1615,
    210, -1615, 170, -1615,
    170, -1615, 170, -1575,
    -2500, -1,
    // group 13: repeat of group 5 (not read), 5 lines
    1075, -2085, 1160, -2085,
    1160, -2085, 1160, -2130,
    1160, -2130, 1075, -2130,
    1075, -2130, 1075, -2085,
    1118, -2085, 1118, -2130,
    -6000,  // end of the table
};

constexpr std::array<int32_t, EhSheetLineValues> EhSheetLines = {
    // group 1: thin lines of the form, 86 lines
    1060, -180, 1410, -180,  // box 1 | 3
    1170, -100, 1170, -180,  // box 1 A | B
    1290, -100, 1290, -180,  // box 1 B | C
    1235, -210, 1235, -265,  // box 3 A | B
    1165, -265, 1165, -645,  // box 31 | 32-42 (item 1)
    1165, -341, 1990, -341,  // boxes 32, 33 | 34-36 (item 1)
    1165, -417, 1990, -417,  // boxes 34-36 | 37-39 (item 1)
    1165, -493, 1990, -493,  // boxes 37-39 | 40 (item 1)
    1165, -569, 1990, -569,  // boxes 40 | 41, 42 (item 1)
    1340, -265, 1340, -341,  // box 32 | 33 (item 1)
    1580, -305, 1580, -341,  // box 33 A | B (item 1)
    1655, -305, 1655, -341,  // box 33 B | C (item 1)
    1775, -305, 1775, -341,  // box 33 C | D (item 1)
    1875, -305, 1875, -341,  // box 33 D | E (item 1)
    1430, -341, 1430, -493,  // boxes 34, 37 | 35, 38 (item 1)
    1720, -341, 1720, -493,  // boxes 35, 38 | 36, 39 (item 1)
    1295, -375, 1295, -417,  // box 34 a | b (item 1)
    1335, -451, 1335, -493,  // box 37 a | b (item 1)
    1560, -569, 1560, -645,  // box 41 | 42 (item 1)
    1590, -645, 1590, -855,  // box 44 | code, 46 (item 1)
    1790, -677, 1790, -742,  // code area left | right (item 1)
    1590, -742, 1990, -742,  // code | box 46 (item 1)
    1165, -855, 1165, -1235,  // box 31 | 32-42 (item 2)
    1165, -931, 1990, -931,  // boxes 32, 33 | 34-36 (item 2)
    1165, -1007, 1990, -1007,  // boxes 34-36 | 37-39 (item 2)
    1165, -1083, 1990, -1083,  // boxes 37-39 | 40 (item 2)
    1165, -1159, 1990, -1159,  // boxes 40 | 41, 42 (item 2)
    1340, -855, 1340, -931,  // box 32 | 33 (item 2)
    1580, -895, 1580, -931,  // box 33 A | B (item 2)
    1655, -895, 1655, -931,  // box 33 B | C (item 2)
    1775, -895, 1775, -931,  // box 33 C | D (item 2)
    1875, -895, 1875, -931,  // box 33 D | E (item 2)
    1430, -931, 1430, -1083,  // boxes 34, 37 | 35, 38 (item 2)
    1720, -931, 1720, -1083,  // boxes 35, 38 | 36, 39 (item 2)
    1295, -965, 1295, -1007,  // box 34 a | b (item 2)
    1335, -1041, 1335, -1083,  // box 37 a | b (item 2)
    1560, -1159, 1560, -1235,  // box 41 | 42 (item 2)
    1590, -1235, 1590, -1445,  // box 44 | code, 46 (item 2)
    1790, -1267, 1790, -1332,  // code area left | right (item 2)
    1590, -1332, 1990, -1332,  // code | box 46 (item 2)
    1165, -1445, 1165, -1825,  // box 31 | 32-42 (item 3)
    1165, -1521, 1990, -1521,  // boxes 32, 33 | 34-36 (item 3)
    1165, -1597, 1990, -1597,  // boxes 34-36 | 37-39 (item 3)
    1165, -1673, 1990, -1673,  // boxes 37-39 | 40 (item 3)
    1165, -1749, 1990, -1749,  // boxes 40 | 41, 42 (item 3)
    1340, -1445, 1340, -1521,  // box 32 | 33 (item 3)
    1580, -1485, 1580, -1521,  // box 33 A | B (item 3)
    1655, -1485, 1655, -1521,  // box 33 B | C (item 3)
    1775, -1485, 1775, -1521,  // box 33 C | D (item 3)
    1875, -1485, 1875, -1521,  // box 33 D | E (item 3)
    1430, -1521, 1430, -1673,  // boxes 34, 37 | 35, 38 (item 3)
    1720, -1521, 1720, -1673,  // boxes 35, 38 | 36, 39 (item 3)
    1295, -1555, 1295, -1597,  // box 34 a | b (item 3)
    1335, -1631, 1335, -1673,  // box 37 a | b (item 3)
    1560, -1749, 1560, -1825,  // box 41 | 42 (item 3)
    1590, -1825, 1590, -2035,  // box 44 | code, 46 (item 3)
    1790, -1857, 1790, -1922,  // code area left | right (item 3)
    1590, -1922, 1990, -1922,  // code | box 46 (item 3)
    150, -2102, 250, -2102,  // column heads of items 1, 2
    250, -2102, 505, -2102,  // column heads of items 1, 2
    505, -2102, 762, -2102,  // column heads of items 1, 2
    762, -2102, 1015, -2102,  // column heads of items 1, 2
    1015, -2102, 1070, -2102,  // column heads of items 1, 2
    1070, -2102, 1170, -2102,  // column heads of items 1, 2
    1170, -2102, 1425, -2102,  // column heads of items 1, 2
    1425, -2102, 1682, -2102,  // column heads of items 1, 2
    1682, -2102, 1935, -2102,  // column heads of items 1, 2
    1935, -2102, 1990, -2102,  // column heads of items 1, 2
    150, -2425, 1990, -2425,  // sum lines of items 1, 2
    150, -2522, 1480, -2522,  // column heads of item 3 and summary
    150, -2845, 1480, -2845,  // sum lines of item 3 and summary
    250, -2035, 250, -2425,  // item 1 Art | Bemessungsgrundlage
    505, -2035, 505, -2425,  // item 1 Bemessungsgrundlage | Satz
    762, -2035, 762, -2465,  // item 1 Satz | Betrag
    1015, -2035, 1015, -2465,  // item 1 Betrag | ZA
    1170, -2035, 1170, -2425,  // item 2 Art | Bemessungsgrundlage
    1425, -2035, 1425, -2425,  // item 2 Bemessungsgrundlage | Satz
    1682, -2035, 1682, -2465,  // item 2 Satz | Betrag
    1935, -2035, 1935, -2465,  // item 2 Betrag | ZA
    250, -2465, 250, -2845,  // item 3 Art | Bemessungsgrundlage
    505, -2465, 505, -2845,  // item 3 Bemessungsgrundlage | Satz
    762, -2465, 762, -2900,  // item 3 Satz | Betrag
    1015, -2465, 1015, -2900,  // item 3 Betrag | ZA
    1070, -2496, 1480, -2496,  // summary title | column heads
    1170, -2496, 1170, -2900,  // summary Art | Betrag
    1425, -2496, 1425, -2900,  // summary Betrag | ZA
    -2500, -1,
    // group 2: thick lines of the form, 45 lines
    1410, -20, 1990, -20,  // top of box A
    1060, -55, 1410, -55,  // top of box 1
    0, -100, 1060, -100,  // top of box 2
    0, -100, 0, -265,  // left edge
    0, -265, 0, -2900,  // left edge
    1990, -20, 1990, -265,  // right edge
    1990, -265, 1990, -341,  // right edge
    1990, -341, 1990, -417,  // right edge
    1990, -417, 1990, -493,  // right edge
    1990, -493, 1990, -569,  // right edge
    1990, -569, 1990, -645,  // right edge
    1990, -645, 1990, -742,  // right edge
    1990, -742, 1990, -855,  // right edge
    1990, -855, 1990, -931,  // right edge
    1990, -931, 1990, -1007,  // right edge
    1990, -1007, 1990, -1083,  // right edge
    1990, -1083, 1990, -1159,  // right edge
    1990, -1159, 1990, -1235,  // right edge
    1990, -1235, 1990, -1332,  // right edge
    1990, -1332, 1990, -1445,  // right edge
    1990, -1445, 1990, -1521,  // right edge
    1990, -1521, 1990, -1597,  // right edge
    1990, -1597, 1990, -1673,  // right edge
    1990, -1673, 1990, -1749,  // right edge
    1990, -1749, 1990, -1825,  // right edge
    1990, -1825, 1990, -1922,  // right edge
    1990, -1922, 1990, -2035,  // right edge
    1990, -2035, 1990, -2102,  // right edge
    1990, -2102, 1990, -2425,  // right edge
    1990, -2425, 1990, -2465,  // right edge
    1990, -2465, 1990, -2900,  // right edge
    0, -2900, 1990, -2900,  // bottom edge
    1060, -55, 1060, -265,  // boxes 2 | 1, 3
    1410, -20, 1410, -265,  // boxes 1, 3 | A
    150, -100, 150, -2900,  // margin column
    0, -265, 1990, -265,  // top of box 31 (item 1)
    0, -645, 1990, -645,  // top of box 44 (item 1)
    0, -855, 1990, -855,  // top of box 31 (item 2)
    0, -1235, 1990, -1235,  // top of box 44 (item 2)
    0, -1445, 1990, -1445,  // top of box 31 (item 3)
    0, -1825, 1990, -1825,  // top of box 44 (item 3)
    0, -2035, 1990, -2035,  // top of box 47
    1070, -2035, 1070, -2900,  // items 1, 3 | item 2, summary
    150, -2465, 1990, -2465,  // items 1, 2 | item 3, summary, C
    1480, -2465, 1480, -2900,  // summary | box C
    -2500, -1,
    // group 3: dotted lines: corner in box C, deadline marks of box 44, 8 lines
    1480, -2502, 1760, -2502,  // corner in box C
    1760, -2465, 1760, -2502,  // corner in box C
    1285, -799, 1340, -799,  // deadline mark (item 1)
    1285, -799, 1285, -855,  // deadline mark (item 1)
    1285, -1389, 1340, -1389,  // deadline mark (item 2)
    1285, -1389, 1285, -1445,  // deadline mark (item 2)
    1285, -1979, 1340, -1979,  // deadline mark (item 3)
    1285, -1979, 1285, -2035,  // deadline mark (item 3)
    -2500, -1,
    // group 4: inner lines of stamp box A, 5 lines
    1420, -100, 1970, -100,
    1420, -160, 1970, -160,
    1570, -20, 1570, -100,
    1700, -100, 1700, -160,
    1820, -160, 1820, -260,
    -2500, -1,
    // group 5: frame of stamp box A, 4 lines
    1420, -20, 1970, -20,
    1970, -20, 1970, -260,
    1970, -260, 1420, -260,
    1420, -260, 1420, -20,
    -2500, -1,
    -6000, 0,  // end of the table
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Captions: bottom-left points of the texts.
const std::array<const char*, EhCaptionCount> EhFirstSheetCaptionTexts = {
    "EUROPÄISCHE UNION",  // 0
    "A",  // 1
    "1   A N M E L D U N G",  // 2
    "2",  // 3
    "3",  // 4
    "4",  // 5
    "5",  // 6
    "6",  // 7
    "7",  // 8
    "8",  // 9
    "9",  // 10
    "10",  // 11
    "11",  // 12
    "13",  // 13
    "14",  // 14
    "15",  // 15
    "15",  // 16
    "17",  // 17
    "16",  // 18
    "17",  // 19
    "18",  // 20
    "19",  // 21
    "20",  // 22
    "21",  // 23
    "22",  // 24
    "23",  // 25
    "24",  // 26
    "25",  // 27
    "26",  // 28
    "27",  // 29
    "28",  // 30
    "29",  // 31
    "30",  // 32
    "31",  // 33
    "32",  // 34
    "33",  // 35
    "34",  // 36
    "35",  // 37
    "36",  // 38
    "37",  // 39
    "38",  // 40
    "39",  // 41
    "40",  // 42
    "41",  // 43
    "44",  // 44
    "46",  // 45
    "47",  // 46
    "48",  // 47
    "49",  // 48
    "B",  // 49
    "50",  // 50
    "C",  // 51
    "51",  // 52
    "52",  // 53
    "53",  // 54
    "D",  // 55
    "54",  // 56
    "42 Artikelpreis",  // 57
    "BESTIMMUNGSZOLLSTELLE",  // 58
    "Entladeort",  // 59
    "Eingangszollstelle",  // 60
    "PRÜFUNG DURCH DIE BESTIMMUNGSZOLLSTELLE",  // 61
    "Letztes Her-",  // 62
    "kunfts-",  // 63
    "land",  // 64
    "Hand./Erz.",  // 65
    "Land",  // 66
    "Kennzeichen und Staatszugehörigkeit des Beförderungsmittels bei der Ankunft",  // 67
    "Versender/Ausführer",  // 68
    "Vordrucke",  // 69
    "Ladelisten",  // 70
    "Positionen",  // 71
    "Packst. insgesamt",  // 72
    "Bezugsnummer",  // 73
    "Empfänger",  // 74
    "Verantwortlicher für den Zahlungsverkehr",  // 75
    "G. L. P.",  // 76
    "Anmelder/Vertreter",  // 77
    "Nr.",  // 78
    "Nr.",  // 79
    "Nr.",  // 80
    "Versendungs-/Ausfuhrland",  // 81
    "Vers./Ausf.L.Code",  // 82
    "Bestimm.L.Code",  // 83
    "Ursprungsland",  // 84
    "Bestimmungsland",  // 85
    "Lieferbedingung",  // 86
    "Ctr.",  // 87
    "Kennzeichen und Staatszugehörigkeit des grenzüberschreitenden aktiven Beförderungsmittels",  // 88
    "Währung u. in Rechn. gestellter Gesamtbetr.",  // 89
    "Umrechnungskurs",  // 90
    "Art des",  // 91
    "Geschäfts",  // 92
    "Verkehrszweig an",  // 93
    "der Grenze",  // 94
    "Inländischer Ver-",  // 95
    "kehrszweig",  // 96
    "Finanz- und Bankangaben",  // 97
    "Warenort",  // 98
    "Packstücke",  // 99
    "und Waren-",  // 100
    "bezeich-",  // 101
    "nung",  // 102
    "Zeichen und Nummern - Container Nr. - Anzahl und Art",  // 103
    "Positions",  // 104
    "Nr.",  // 105
    "Warennummer",  // 106
    "Urspr.land Code",  // 107
    "Rohmasse (kg)",  // 108
    "Präferenz",  // 109
    "VERFAHREN",  // 110
    "Eigenmasse (kg)",  // 111
    "Kontingent",  // 112
    "Summarische Anmeldung/Vorpapier",  // 113
    "Besondere Maßeinheit",  // 114
    "Besondere",  // 115
    "Vermerke/",  // 116
    "Vorgelegte",  // 117
    "Unterlagen/",  // 118
    "Bescheini-",  // 119
    "gungen u. Ge-",  // 120
    "nehmigungen",  // 121
    "Code B. V.",  // 122
    "Statistischer Wert",  // 123
    "Abgaben-",  // 124
    "berechnung",  // 125
    "Art",  // 126
    "Bemessungsgrundlage",  // 127
    "Satz",  // 128
    "Betrag",  // 129
    "ZA",  // 130
    "Zahlungsaufschub",  // 131
    "Bezeichnung des Lagers",  // 132
    "ANGABEN FÜR VERBUCHUNGSZWECKE",  // 133
    "Summe",  // 134
    "Hauptverpflichteter",  // 135
    "Nr.",  // 136
    "Unterschrift:",  // 137
    "ABGANGSZOLLSTELLE",  // 138
    "vertreten durch",  // 139
    "Ort und Datum:",  // 140
    "Vorgesehene",  // 141
    "Grenzüber-",  // 142
    "gangsstellen",  // 143
    "(und Land)",  // 144
    "Sicherheit",  // 145
    "nicht gültig für",  // 146
    "Code",  // 147
    "Bestimmungszollstelle (und Land)",  // 148
    "Ort und Datum:",  // 149
    "Unterschrift und Name des Anmelders/Vertreters",  // 150
    "Hinsichtlich aller angemeldeten Waren zum vollen Vorsteuerabzug berechtigt.",  // 151
    "Vereinfachte Zollanmeldung",  // 152
    "",  // 153
};

constexpr std::array<FormTablePoint, EhFirstSheetCaptionPointCount> EhFirstSheetCaptionPoints = {{
    {80, -90},  // 0
    {1415, -50},  // 1
    {1080, -90},  // 2
    {155, -130},  // 3
    {1063, -210},  // 4
    {1238, -210},  // 5
    {1063, -300},  // 6
    {1203, -300},  // 7
    {1443, -300},  // 8
    {155, -390},  // 9
    {1063, -390},  // 10
    {1063, -500},  // 11
    {1233, -500},  // 12
    {1703, -500},  // 13
    {153, -590},  // 14
    {1063, -590},  // 15
    {1443, -590},  // 16
    {1718, -590},  // 17
    {1063, -690},  // 18
    {1528, -690},  // 19
    {153, -790},  // 20
    {1063, -790},  // 21
    {1173, -790},  // 22
    {152, -875},  // 23
    {1161, -875},  // 24
    {1656, -875},  // 25
    {1879, -875},  // 26
    {153, -970},  // 27
    {403, -970},  // 28
    {643, -970},  // 29
    {1063, -970},  // 30
    {153, -1060},  // 31
    {653, -1060},  // 32
    {1, -1150},  // 33
    {1168, -1150},  // 34
    {1343, -1150},  // 35
    {1168, -1226},  // 36
    {1433, -1226},  // 37
    {1723, -1226},  // 38
    {1168, -1302},  // 39
    {1433, -1302},  // 40
    {1723, -1302},  // 41
    {1168, -1378},  // 42
    {1168, -1454},  // 43
    {1, -1533},  // 44
    {1593, -1630},  // 45
    {1, -1738},  // 46
    {1073, -1738},  // 47
    {1533, -1738},  // 48
    {1073, -1820},  // 49
    {153, -2165},  // 50
    {1413, -2165},  // 51
    {3, -2415},  // 52
    {153, -2555},  // 53
    {1343, -2555},  // 54
    {153, -2650},  // 55
    {1343, -2650},  // 56
    {1563, -1454},  // 57
    {1448, -50},  // 58
    {676, -970},  // 59
    {186, -1060},  // 60
    {184, -2650},  // 61
    {1094, -500},  // 62
    {1063, -526},  // 63
    {1063, -552},  // 64
    {1264, -500},  // 65
    {1264, -526},  // 66
    {186, -790},  // 67
    {178, -130},  // 68
    {1083, -210},  // 69
    {1258, -210},  // 70
    {1083, -300},  // 71
    {1223, -300},  // 72
    {1463, -300},  // 73
    {178, -390},  // 74
    {1086, -390},  // 75
    {1734, -500},  // 76
    {186, -590},  // 77
    {800, -130},  // 78
    {800, -390},  // 79
    {800, -590},  // 80
    {1094, -590},  // 81
    {1474, -590},  // 82
    {1749, -590},  // 83
    {1094, -690},  // 84
    {1559, -690},  // 85
    {1204, -790},  // 86
    {1094, -790},  // 87
    {153, -895},  // 88
    {1161, -895},  // 89
    {1656, -895},  // 90
    {1911, -875},  // 91
    {1880, -901},  // 92
    {186, -970},  // 93
    {186, -996},  // 94
    {436, -970},  // 95
    {436, -996},  // 96
    {1096, -970},  // 97
    {686, -1060},  // 98
    {3, -1176},  // 99
    {3, -1202},  // 100
    {3, -1228},  // 101
    {3, -1254},  // 102
    {160, -1150},  // 103
    {1199, -1150},  // 104
    {1199, -1176},  // 105
    {1374, -1150},  // 106
    {1199, -1226},  // 107
    {1464, -1226},  // 108
    {1754, -1226},  // 109
    {1199, -1302},  // 110
    {1464, -1302},  // 111
    {1754, -1302},  // 112
    {1199, -1378},  // 113
    {1199, -1454},  // 114
    {31, -1533},  // 115
    {3, -1559},  // 116
    {3, -1585},  // 117
    {3, -1611},  // 118
    {3, -1637},  // 119
    {3, -1663},  // 120
    {3, -1689},  // 121
    {1595, -1533},  // 122
    {1624, -1630},  // 123
    {32, -1738},  // 124
    {3, -1764},  // 125
    {165, -1754},  // 126
    {255, -1754},  // 127
    {522, -1754},  // 128
    {779, -1754},  // 129
    {1022, -1754},  // 130
    {1106, -1738},  // 131
    {1566, -1738},  // 132
    {1106, -1820},  // 133
    {560, -2122},  // 134
    {186, -2165},  // 135
    {850, -2165},  // 136
    {1150, -2165},  // 137
    {1446, -2165},  // 138
    {160, -2330},  // 139
    {160, -2375},  // 140
    {3, -2441},  // 141
    {3, -2467},  // 142
    {3, -2493},  // 143
    {3, -2519},  // 144
    {186, -2555},  // 145
    {700, -2555},  // 146
    {1180, -2555},  // 147
    {1376, -2555},  // 148
    {1376, -2650},  // 149
    {1350, -2686},  // 150
    {230, -1530},  // 151
    {1100, -1910},  // 152
    {1100, -1950},  // 153
}};

const std::array<const char*, EhCaptionCount> EhSheetCaptionTexts = {
    "EUROPÄISCHE UNION",  // 0
    "BESTIMMUNGSSTELLE",  // 1
    "Empfänger",  // 2
    "42 Artikelpreis",  // 3
    "42 Artikelpreis",  // 4
    "42 Artikelpreis",  // 5
    "C",  // 6
    "BIS",  // 7
    "A",  // 8
    "C ABGANGSSTELLE",  // 9
    "1   A N M E L D U N G",  // 10
    "2",  // 11
    "3",  // 12
    "31",  // 13
    "32",  // 14
    "33",  // 15
    "34",  // 16
    "35",  // 17
    "36",  // 18
    "37",  // 19
    "38",  // 20
    "39",  // 21
    "40",  // 22
    "41",  // 23
    "44",  // 24
    "46",  // 25
    "31",  // 26
    "32",  // 27
    "33",  // 28
    "34",  // 29
    "35",  // 30
    "36",  // 31
    "37",  // 32
    "38",  // 33
    "39",  // 34
    "40",  // 35
    "41",  // 36
    "44",  // 37
    "46",  // 38
    "31",  // 39
    "32",  // 40
    "33",  // 41
    "34",  // 42
    "35",  // 43
    "36",  // 44
    "37",  // 45
    "38",  // 46
    "39",  // 47
    "40",  // 48
    "41",  // 49
    "44",  // 50
    "46",  // 51
    "47",  // 52
    "ZUSAMMENFASSUNG",  // 53
    "Vordrucke",  // 54
    "Packstücke",  // 55
    "und Waren-",  // 56
    "bezeich-",  // 57
    "nung",  // 58
    "Zeichen und Nummern - Container Nr. - Anzahl und Art",  // 59
    "Positions",  // 60
    "Nr.",  // 61
    "Warennummer",  // 62
    "Urspr.land Code",  // 63
    "Rohmasse (kg)",  // 64
    "Präferenz",  // 65
    "VERFAHREN",  // 66
    "Eigenmasse (kg)",  // 67
    "Kontingent",  // 68
    "Summarische Anmeldung/Vorpapier",  // 69
    "Besondere Maßeinheit",  // 70
    "Besondere",  // 71
    "Vermerke/",  // 72
    "Vorgelegte",  // 73
    "Unterlagen/",  // 74
    "Bescheini-",  // 75
    "gungen u. Ge-",  // 76
    "nehmigungen",  // 77
    "Code B. V.",  // 78
    "Statistischer Wert",  // 79
    "Packstücke",  // 80
    "und Waren-",  // 81
    "bezeich-",  // 82
    "nung",  // 83
    "Zeichen und Nummern - Container Nr. - Anzahl und Art",  // 84
    "Positions",  // 85
    "Nr.",  // 86
    "Warennummer",  // 87
    "Urspr.land Code",  // 88
    "Rohmasse (kg)",  // 89
    "Präferenz",  // 90
    "VERFAHREN",  // 91
    "Eigenmasse (kg)",  // 92
    "Kontingent",  // 93
    "Summarische Anmeldung/Vorpapier",  // 94
    "Besondere Maßeinheit",  // 95
    "Besondere",  // 96
    "Vermerke/",  // 97
    "Vorgelegte",  // 98
    "Unterlagen/",  // 99
    "Bescheini-",  // 100
    "gungen u. Ge-",  // 101
    "nehmigungen",  // 102
    "Code B. V.",  // 103
    "Statistischer Wert",  // 104
    "Packstücke",  // 105
    "und Waren-",  // 106
    "bezeich-",  // 107
    "nung",  // 108
    "Zeichen und Nummern - Container Nr. - Anzahl und Art",  // 109
    "Positions",  // 110
    "Nr.",  // 111
    "Warennummer",  // 112
    "Urspr.land Code",  // 113
    "Rohmasse (kg)",  // 114
    "Präferenz",  // 115
    "VERFAHREN",  // 116
    "Eigenmasse (kg)",  // 117
    "Kontingent",  // 118
    "Summarische Anmeldung/Vorpapier",  // 119
    "Besondere Maßeinheit",  // 120
    "Besondere",  // 121
    "Vermerke/",  // 122
    "Vorgelegte",  // 123
    "Unterlagen/",  // 124
    "Bescheini-",  // 125
    "gungen u. Ge-",  // 126
    "nehmigungen",  // 127
    "Code B. V.",  // 128
    "Statistischer Wert",  // 129
    "Abgaben-",  // 130
    "berechnung",  // 131
    "Art",  // 132
    "Bemessungsgrundlage",  // 133
    "Satz",  // 134
    "Betrag",  // 135
    "ZA",  // 136
    "Summe erste Position:",  // 137
    "Art",  // 138
    "Bemessungsgrundlage",  // 139
    "Satz",  // 140
    "Betrag",  // 141
    "ZA",  // 142
    "Summe zweite Position:",  // 143
    "Art",  // 144
    "Bemessungsgrundlage",  // 145
    "Satz",  // 146
    "Betrag",  // 147
    "ZA",  // 148
    "Summe dritte Position:",  // 149
    "Art",  // 150
    "Betrag",  // 151
    "ZA",  // 152
    "GS:",  // 153
};

// Items 2 and 3 repeat the captions of item 1 590 and 1180 units lower.
constexpr std::array<FormTablePoint, EhSheetCaptionPointCount> EhSheetCaptionPoints = {{
    {150, -90},  // 0
    {1448, -50},  // 1
    {178, -128},  // 2
    {1563, -599},  // 3
    {1563, -1189},  // 4
    {1563, -1779},  // 5
    {1298, -124},  // 6
    {20, -200},  // 7
    {1415, -50},  // 8
    {1485, -2498},  // 9
    {1080, -90},  // 10
    {155, -128},  // 11
    {1063, -208},  // 12
    {1, -295},  // 13
    {1168, -295},  // 14
    {1343, -295},  // 15
    {1168, -371},  // 16
    {1433, -371},  // 17
    {1723, -371},  // 18
    {1168, -447},  // 19
    {1433, -447},  // 20
    {1723, -447},  // 21
    {1168, -523},  // 22
    {1168, -599},  // 23
    {1, -675},  // 24
    {1593, -772},  // 25
    {1, -885},  // 26
    {1168, -885},  // 27
    {1343, -885},  // 28
    {1168, -961},  // 29
    {1433, -961},  // 30
    {1723, -961},  // 31
    {1168, -1037},  // 32
    {1433, -1037},  // 33
    {1723, -1037},  // 34
    {1168, -1113},  // 35
    {1168, -1189},  // 36
    {1, -1265},  // 37
    {1593, -1362},  // 38
    {1, -1475},  // 39
    {1168, -1475},  // 40
    {1343, -1475},  // 41
    {1168, -1551},  // 42
    {1433, -1551},  // 43
    {1723, -1551},  // 44
    {1168, -1627},  // 45
    {1433, -1627},  // 46
    {1723, -1627},  // 47
    {1168, -1703},  // 48
    {1168, -1779},  // 49
    {1, -1855},  // 50
    {1593, -1952},  // 51
    {1, -2065},  // 52
    {1080, -2492},  // 53
    {1083, -208},  // 54
    {32, -295},  // 55
    {3, -321},  // 56
    {3, -347},  // 57
    {3, -373},  // 58
    {160, -295},  // 59
    {1199, -295},  // 60
    {1199, -321},  // 61
    {1374, -295},  // 62
    {1199, -371},  // 63
    {1464, -371},  // 64
    {1754, -371},  // 65
    {1199, -447},  // 66
    {1464, -447},  // 67
    {1754, -447},  // 68
    {1199, -523},  // 69
    {1199, -599},  // 70
    {31, -675},  // 71
    {3, -701},  // 72
    {3, -727},  // 73
    {3, -753},  // 74
    {3, -779},  // 75
    {3, -805},  // 76
    {3, -831},  // 77
    {1595, -675},  // 78
    {1624, -772},  // 79
    {32, -885},  // 80
    {3, -911},  // 81
    {3, -937},  // 82
    {3, -963},  // 83
    {160, -885},  // 84
    {1199, -885},  // 85
    {1199, -911},  // 86
    {1374, -885},  // 87
    {1199, -961},  // 88
    {1464, -961},  // 89
    {1754, -961},  // 90
    {1199, -1037},  // 91
    {1464, -1037},  // 92
    {1754, -1037},  // 93
    {1199, -1113},  // 94
    {1199, -1189},  // 95
    {31, -1265},  // 96
    {3, -1291},  // 97
    {3, -1317},  // 98
    {3, -1343},  // 99
    {3, -1369},  // 100
    {3, -1395},  // 101
    {3, -1421},  // 102
    {1595, -1265},  // 103
    {1624, -1362},  // 104
    {32, -1475},  // 105
    {3, -1501},  // 106
    {3, -1527},  // 107
    {3, -1553},  // 108
    {160, -1475},  // 109
    {1199, -1475},  // 110
    {1199, -1501},  // 111
    {1374, -1475},  // 112
    {1199, -1551},  // 113
    {1464, -1551},  // 114
    {1754, -1551},  // 115
    {1199, -1627},  // 116
    {1464, -1627},  // 117
    {1754, -1627},  // 118
    {1199, -1703},  // 119
    {1199, -1779},  // 120
    {31, -1855},  // 121
    {3, -1881},  // 122
    {3, -1907},  // 123
    {3, -1933},  // 124
    {3, -1959},  // 125
    {3, -1985},  // 126
    {3, -2011},  // 127
    {1595, -1855},  // 128
    {1624, -1952},  // 129
    {32, -2065},  // 130
    {3, -2091},  // 131
    {165, -2099},  // 132
    {255, -2099},  // 133
    {522, -2099},  // 134
    {779, -2099},  // 135
    {1022, -2099},  // 136
    {480, -2460},  // 137
    {1085, -2099},  // 138
    {1175, -2099},  // 139
    {1442, -2099},  // 140
    {1699, -2099},  // 141
    {1942, -2099},  // 142
    {1400, -2460},  // 143
    {165, -2519},  // 144
    {255, -2519},  // 145
    {522, -2519},  // 146
    {779, -2519},  // 147
    {1022, -2519},  // 148
    {480, -2880},  // 149
    {1085, -2519},  // 150
    {1185, -2519},  // 151
    {1437, -2519},  // 152
    {1080, -2880},  // 153
    {0, 0},  // 154 (not read)
    {0, 0},  // 155 (not read)
    {0, 0},  // 156 (not read)
    {0, 0},  // 157 (not read)
    {0, 0},  // 158 (not read)
    {0, 0},  // 159 (not read)
    {0, 0},  // 160 (not read)
    {0, 0},  // 161 (not read)
    {0, 0},  // 162 (not read)
}};

const EhCaptionTable EhFirstSheetCaptions{EhFirstSheetCaptionTexts, EhFirstSheetCaptionPoints};
const EhCaptionTable EhSheetCaptions{EhSheetCaptionTexts, EhSheetCaptionPoints};

std::vector<EhLineGroup> EhReadLineGroups(std::span<const int32_t> table)
{
    std::vector<EhLineGroup> groups;
    std::size_t pos = 0;
    while (pos < table.size() && table[pos] > EhLineTableEnd) {
        EhLineGroup group{int(pos), 0};
        while (pos + 4 <= table.size() && table[pos] >= EhLineGroupEndBelow) {
            pos += 4;
            ++group.lineCount;
        }
        groups.push_back(group);
        // A torn last line (fewer than four values left) ends the reading as well.
        if (pos >= table.size() || table[pos] >= EhLineGroupEndBelow)
            break;
        if (table[pos] > EhLineTableEnd)
            pos += 2;
    }
    return groups;
}
// clang-format on
