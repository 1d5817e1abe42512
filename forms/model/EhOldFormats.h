#pragma once

#include <QStringList>
#include <QVector>

#include <cstdint>

class Archive;
class CEinheitspapierDoc;

// Reader of the Einheitspapier files of the program's 1.x versions ("KWB-AEForm@1.10" to
// "KWB-AEForm@1.51"). These files hold no field store block but lists of texts in an older
// box order; after reading, one fixed mapping writes them into the document's field store
// and the document becomes an ordinary current one (marked modified, saved as 2.10).
// A damaged body raises ArchiveException before any box of the document is written.
class EhOldFormats {
public:
    enum class Layout {
        Format110,  // "KWB-AEForm@1.10": one flat list
        Format120,  // "KWB-AEForm@1.20" and "KWB-AEForm@1.41"
        Format150,  // "KWB-AEForm@1.50": as 1.20, with a form code
        Format151,  // "KWB-AEForm@1.51": with currency codes and a form code
    };

    // Entries of the old lists.
    static constexpr int FirstSheetEntries = 127;
    static constexpr int SheetEntries = 193;
    static constexpr int Format110Entries = 1337;
    // A 1.10 file holds at most this many continuation sheets.
    static constexpr int Format110Sheets = 6;
    // The most entries a list of an old file may announce. The sheet list holds 193 texts
    // for each of at most 254 sheets; the flat list and the first-sheet list may be longer
    // than what is used, and the surplus is read over, but none holds more texts than the
    // largest current document has boxes. A larger count is a damaged file.
    static constexpr uint32_t MostSheetTexts = uint32_t(SheetEntries) * 254;
    static constexpr uint32_t MostListTexts = 154 + 254 * 214;

    // The largest file of a layout: every text it uses at its longest (see the source).
    // A larger file is refused before its body is read.
    static qint64 MaxFileSize(Layout layout);

    // Reads the body behind the signature and converts it into the document, which the
    // reader has reset. The form variant is taken over only from a body read in full.
    static void Read(CEinheitspapierDoc& doc, Layout layout, Archive& ar);

    // Fills the first-sheet and sheet lists and the currency codes from Format110Texts
    // (brought to 1337 entries first); returns the number of continuation sheets in use.
    int ConvertFormat110();
    // Writes the old lists into the document's field store: first sheet, SheetCount
    // continuation sheets with their fonts and currency texts. Empties the lists and marks
    // the document modified. The sheet list must hold 193 entries per sheet.
    void ConvertOldArrays(CEinheitspapierDoc& doc);

    QStringList OldFirstSheetTexts;
    QStringList OldSheetTexts;
    QStringList Format110Texts;
    // Entry 3K + j: item j (1 to 3) of continuation sheet K; entry 0 is not used.
    QVector<int> OldItemCurrencyCodes;
};
