/*
 * Maps a field index of the Einheitspapier to the box name a clerk reads on the paper form.
 * Indexes in the field list take their list name with the sheet prefix stripped and the spacing
 * tidied. Cells outside the list fall into fixed index ranges (box B, box 44, box 47 cells and
 * sums), each with its own message. Anything left over is shown by its number. Every text comes
 * from FormsMessages, and only the two name tables are written out here.
 */
#include "forms/model/EhFieldLayout.h"

#include "forms/model/FormsMessages.h"

// Position in the array is the field index, because firstSheetBoxName reads it directly by field,
// so an entry may not be inserted or removed without renumbering the fields.
const std::array<const char*, EhField::FirstSheetNamedFieldCount> EhFirstSheetFieldNames = {
    "Seite 1 - Feld 1 A",  // 0
    "Seite 1 - Feld 1 B",  // 1
    "Seite 1 - Feld 1 C",  // 2
    "Seite 1 - Stempel Feld A (1)",  // 3
    "Seite 1 - Stempel Feld A (2)",  // 4
    "Seite 1 - Stempel Feld A (3)",  // 5
    "Seite 1 - Stempel Feld A (4)",  // 6
    "Seite 1 - Stempel Feld A (5)",  // 7
    "Seite 1 - Stempel Feld A (6)",  // 8
    "Seite 1 - Feld 2  (Nr.)",  // 9
    "Seite 1 - Feld 2",  // 10
    "Seite 1 - Feld 3 A",  // 11
    "Seite 1 - Feld 3 B",  // 12
    "Seite 1 - Feld 4",  // 13
    "Seite 1 - Feld 5",  // 14
    "Seite 1 - Feld 6",  // 15
    "Seite 1 - Feld 7",  // 16
    "Seite 1 - Feld 8 (Nr.)",  // 17
    "Seite 1 - Feld 8",  // 18
    "Seite 1 - Feld 9",  // 19
    "Seite 1 - Feld 10",  // 20
    "Seite 1 - Feld 11",  // 21
    "Seite 1 - Feld 12",  // 22
    "Seite 1 - Feld 13",  // 23
    "Seite 1 - Feld 14 (Nr.)",  // 24
    "Seite 1 - Feld 14",  // 25
    "Seite 1 - Feld 15 (Text)",  // 26
    "Seite 1 - Feld 15 A",  // 27
    "Seite 1 - Feld 15 B",  // 28
    "Seite 1 - Feld 17 A",  // 29
    "Seite 1 - Feld 17 B",  // 30
    "Seite 1 - Feld 16",  // 31
    "Seite 1 - Feld 17 (Text)",  // 32
    "Seite 1 - Feld 18 A",  // 33
    "Seite 1 - Feld 18 B",  // 34
    "Seite 1 - Feld 19",  // 35
    "Seite 1 - Feld 20 A",  // 36
    "Seite 1 - Feld 20 B",  // 37
    "Seite 1 - Feld 21 A",  // 38
    "Seite 1 - Feld 21 B",  // 39
    "Seite 1 - Feld 22 A",  // 40
    "Seite 1 - Feld 22 B",  // 41
    "Seite 1 - Feld 23",  // 42
    "Seite 1 - Feld 24 A",  // 43
    "Seite 1 - Feld 24 B",  // 44
    "Seite 1 - Feld 25",  // 45
    "Seite 1 - Feld 26",  // 46
    "Seite 1 - Feld 27",  // 47
    "Seite 1 - Feld 28 A",  // 48
    "Seite 1 - Feld 28 B",  // 49
    "Seite 1 - Feld 29",  // 50
    "Seite 1 - Feld 30",  // 51
    "Seite 1 - Feld 31",  // 52
    "Seite 1 - Feld 32",  // 53
    "Seite 1 - Feld 33 A",  // 54
    "Seite 1 - Feld 33 B",  // 55
    "Seite 1 - Feld 33 C",  // 56
    "Seite 1 - Feld 33 D",  // 57
    "Seite 1 - Feld 33 E",  // 58
    "Seite 1 - Feld 34 A",  // 59
    "Seite 1 - Feld 34 B",  // 60
    "Seite 1 - Feld 35",  // 61
    "Seite 1 - Feld 36",  // 62
    "Seite 1 - Feld 37 A",  // 63
    "Seite 1 - Feld 37 B",  // 64
    "Seite 1 - Feld 38",  // 65
    "Seite 1 - Feld 39",  // 66
    "Seite 1 - Feld 40",  // 67
    "Seite 1 - Feld 41",  // 68
    "Seite 1 - Feld 44",  // 69
    "Seite 1 - Feld 42",  // 70
    "Seite 1 - Feld 44 (Ein-/Ausfuhrfrist)",  // 71
    "Seite 1 - Feld 46",  // 72
    "Seite 1 - Feld 47",  // 73
    "Seite 1 - Feld 48",  // 74
    "Seite 1 - Feld 49",  // 75
    "Seite 1 - Feld 50 A",  // 76
    "Seite 1 - Feld 50 B",  // 77
    "Seite 1 - Feld 50 C",  // 78
    "Seite 1 - Feld 50 D",  // 79
    "Seite 1 - Stempel Feld C (1)",  // 80
    "Seite 1 - Stempel Feld C (2)",  // 81
    "Seite 1 - Stempel Feld C (3)",  // 82
    "Seite 1 - Stempel Feld C (4)",  // 83
    "Seite 1 - Stempel Feld C (5)",  // 84
    "Seite 1 - Stempel Feld C (6)",  // 85
    "Seite 1 - Feld 51 A",  // 86
    "Seite 1 - Feld 51 B",  // 87
    "Seite 1 - Feld 51 C",  // 88
    "Seite 1 - Feld 51 D",  // 89
    "Seite 1 - Feld 51 E",  // 90
    "Seite 1 - Feld 51 F",  // 91
    "Seite 1 - Feld 52 (1)",  // 92
    "Seite 1 - Feld 52 (2)",  // 93
    "Seite 1 - Feld 52 (3)",  // 94
    "Seite 1 - Feld 53",  // 95
    "Seite 1 - Feld 54 (Ort, Datum)",  // 96
    "Seite 1 - Feld 54 (Name)",  // 97
    "Seite 1 - D1",  // 98
    "Seite 1 - D2",  // 99
    "Seite 1 - D3",  // 100
    "Seite 1 - D4",  // 101
    "Seite 1 - D5",  // 102
};

// Indexed by continuation-sheet field, the same way as the first-sheet table; 74 to 77 are the box
// 47 entries of items 1 to 3 and the summary.
const std::array<const char*, EhField::SheetNamedFieldCount> EhSheetFieldNames = {
    "Seite 2 - Nummer",  // 0
    "Seite 2 - Stempel Feld A (1)",  // 1
    "Seite 2 - Stempel Feld A (2)",  // 2
    "Seite 2 - Stempel Feld A (3)",  // 3
    "Seite 2 - Stempel Feld A (4)",  // 4
    "Seite 2 - Stempel Feld A (5)",  // 5
    "Seite 2 - Stempel Feld A (6)",  // 6
    "Seite 2 - 2 Zollnummer",  // 7
    "Seite 2 - 2",  // 8
    "Seite 2 - 3 A",  // 9
    "Seite 2 - 3 B",  // 10
    "Seite 2 - 31-1",  // 11
    "Seite 2 - 32-1",  // 12
    "Seite 2 - 33-1 A",  // 13
    "Seite 2 - 33-1 B",  // 14
    "Seite 2 - 33-1 C",  // 15
    "Seite 2 - 33-1 D",  // 16
    "Seite 2 - 33-1 E",  // 17
    "Seite 2 - 34-1 A",  // 18
    "Seite 2 - 34-1 B",  // 19
    "Seite 2 - 35-1",  // 20
    "Seite 2 - 36-1",  // 21
    "Seite 2 - 37-1 A",  // 22
    "Seite 2 - 37-1 B",  // 23
    "Seite 2 - 38-1",  // 24
    "Seite 2 - 39-1",  // 25
    "Seite 2 - 40-1",  // 26
    "Seite 2 - 41-1",  // 27
    "Seite 2 - 44-1",  // 28
    "Seite 2 - Feld 42-1",  // 29
    "Seite 2 - Feld 44-1 (Ein-/Ausfuhrfrist)",  // 30
    "Seite 2 - 46-1",  // 31
    "Seite 2 - 31-2",  // 32
    "Seite 2 - 32-2",  // 33
    "Seite 2 - 33-2 A",  // 34
    "Seite 2 - 33-2 B",  // 35
    "Seite 2 - 33-2 C",  // 36
    "Seite 2 - 33-2 D",  // 37
    "Seite 2 - 33-2 E",  // 38
    "Seite 2 - 34-2 A",  // 39
    "Seite 2 - 34-2 B",  // 40
    "Seite 2 - 35-2",  // 41
    "Seite 2 - 36-2",  // 42
    "Seite 2 - 37-2 A",  // 43
    "Seite 2 - 37-2 B",  // 44
    "Seite 2 - 38-2",  // 45
    "Seite 2 - 39-2",  // 46
    "Seite 2 - 40-2",  // 47
    "Seite 2 - 41-2",  // 48
    "Seite 2 - 44-2",  // 49
    "Seite 2 - Feld 42-2",  // 50
    "Seite 2 - Feld 44-2 (Ein-/Ausfuhrfrist)",  // 51
    "Seite 2 - 46-2",  // 52
    "Seite 2 - 31-3",  // 53
    "Seite 2 - 32-3",  // 54
    "Seite 2 - 33-3 A",  // 55
    "Seite 2 - 33-3 B",  // 56
    "Seite 2 - 33-3 C",  // 57
    "Seite 2 - 33-3 D",  // 58
    "Seite 2 - 33-3 E",  // 59
    "Seite 2 - 34-3 A",  // 60
    "Seite 2 - 34-3 B",  // 61
    "Seite 2 - 35-3",  // 62
    "Seite 2 - 36-3",  // 63
    "Seite 2 - 37-3 A",  // 64
    "Seite 2 - 37-3 B",  // 65
    "Seite 2 - 38-3",  // 66
    "Seite 2 - 39-3",  // 67
    "Seite 2 - 40-3",  // 68
    "Seite 2 - 41-3",  // 69
    "Seite 2 - 44-3",  // 70
    "Seite 2 - Feld 42-3",  // 71
    "Seite 2 - Feld 44-3 (Ein-/Ausfuhrfrist)",  // 72
    "Seite 2 - 46-3",  // 73
    "Seite 2 - 47-1",  // 74
    "Seite 2 - 47-2",  // 75
    "Seite 2 - 47-3",  // 76
    "Seite 2 - 47 (Summe)",  // 77
};

namespace {

// Turns a field-list name into its box name: first the sheet prefix is dropped, then runs of
// spaces are collapsed, and then a bare number is marked as a box.
QString listName(const char* name)
{
    QString text = QString::fromUtf8(name);
    // Both prefixes are tried in turn, and the second is tested on whatever the first left behind;
    // a name that starts with neither keeps its full text.
    for (const QString& prefix : {FormsMessages::firstSheetListPrefix(), FormsMessages::sheetListPrefix()}) {
        if (text.startsWith(prefix))
            text = text.mid(prefix.size());
    }
    // simplified() also collapses the double space in "Feld 2  (Nr.)" and trims both ends, so the
    // digit test below sees the first character of the box text.
    text = text.simplified();
    // The continuation sheet's list names its boxes by number alone.
    if (!text.isEmpty() && text.front().isDigit())
        text.prepend(FormsMessages::boxPrefix());
    return text;
}

// Ranges are tested in order, so each index below 103 ends at the table lookup, and the auxiliary
// fields from 103 up are sorted by range.
QString firstSheetBoxName(int field)
{
    using namespace EhField;
    if (field < FirstSheetNamedFieldCount)
        return listName(EhFirstSheetFieldNames[std::size_t(field)]);
    // Fields 103 to 105 belong to box B.
    if (field >= BoxBFootLine1 && field <= BoxBText)
        return FormsMessages::boxB();
    if ((field >= Box44TopBandFirst && field <= Box44TopBandLast) || field == Box44LowerText)
        return FormsMessages::box44();
    if (field == Box44DeadlineCopy)
        return FormsMessages::box44Deadline();
    // Cells 115 to 149 are the seven duty lines of box 47; field 150 is its sum, Box47Sum(115).
    if (field >= FirstBox47Cells && field < Box47Sum(FirstBox47Cells))
        return FormsMessages::box47();
    if (field == Box47Sum(FirstBox47Cells))
        return FormsMessages::box47Sum();
    // This is reached for 111, 112, 151, 152, 153 and any index of 154 or more, which are shown
    // only by their number.
    return FormsMessages::fieldNumber().arg(field);
}

QString sheetBoxName(int field)
{
    using namespace EhField;
    if (field < SheetNamedFieldCount)
        return listName(EhSheetFieldNames[std::size_t(field)]);
    // Fields 78 to 185 are the three box 47 blocks of 36 cells each.
    if (field >= SheetBox47Cells1 && field < SheetSumCells) {
        // The item comes from integer division: field 149 gives (149 - 78) / 36 = 1, so item 2,
        // and 149 equals Box47Sum(114), so it is that item's sum. Field 120 is also item 2, but it
        // is a plain cell.
        const int item = (field - SheetBox47Cells1) / Box47BlockSize + 1;
        const bool sum = field == Box47Sum(SheetBox47Block(item));
        return sum ? FormsMessages::box47ItemSum().arg(item) : FormsMessages::box47Item().arg(item);
    }
    // Fields 186 to 206 are the seven lines of the summary (type, amount and payment method).
    if (field >= SheetSumCells && field < SheetSumTotal)
        return FormsMessages::box47Sum();
    if (field == SheetSumTotal)
        return FormsMessages::box47Total();
    // The screen-only fields 208 to 213, and any index of 214 or more, end here.
    return FormsMessages::fieldNumber().arg(field);
}

}  // namespace

QString EhBoxName(int field, bool firstSheet)
{
    // A negative index is answered here before any table lookup, where its conversion to
    // std::size_t would index far past the array.
    if (field < 0)
        return FormsMessages::fieldNumber().arg(field);
    return firstSheet ? firstSheetBoxName(field) : sheetBoxName(field);
}
