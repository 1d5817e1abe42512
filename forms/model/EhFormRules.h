#pragma once

#include "forms/model/FieldDefinitionTable.h"

#include <QString>

class CKqEditWindow;

// The settings of the "EHForm_Defaults" section that the rules of the form read.
struct EhFormSettings {
    int AutoFillPositions = 1;  // non-zero: entering box 3, 5 or 32 numbers the goods items
    int Stamp_A = 0;  // 1: stamp box A is used
    // Stamp_A as read where a missing value counts as used (default 1 instead of 0).
    int Stamp_AUnsetUsed = 1;
    int Stamp_C = 0;  // 1: stamp box C is used
};

// The company the clerk works for, as the presets dialog stores it.
struct EhCompanyPresets {
    int Feld2 = 0;  // bit 0x04: put the company into an empty box 8 of every document shown
    QString Firma1, Firma2, Firma3, Firma4;
    QString ZollNummer1;
};

// The rules of the Einheitspapier that write boxes on behalf of the clerk: what leaving a
// box copies into the first continuation sheet, the numbering of the goods items in boxes
// 3, 5 and 32, the company presets and the struck-out marks of a variant. They work on the
// field store alone; the view calls them and redraws.
class EhFormRules {
public:
    static constexpr int PresetEnabled = 0x04;  // bit of Feld2
    static constexpr int SmallFontCode = 1;

    EhFormRules(CKqEditWindow& store, const EhFormSettings& settings);

    // Whether moving from a box of `leftRow` onto `field` first numbers the goods items:
    // entering box 3 A, 5 or 32 of the first sheet, or box 3 A or a box 32 of a
    // continuation sheet, while AutoFillPositions is on.
    bool StartsNumbering(int leftRow, int field) const;
    // Before the numbering: the number at the top of the first sheet goes into the first
    // continuation sheet when it is left.
    void MirrorNumber(int leftField, int leftRow);
    // Everything leaving a box does before the cursor moves, with the box's text as typed: the
    // number and stamp A of the first sheet mirrored into the first continuation sheet, the
    // number of a continuation sheet into its stamp A, blank lines in box 8 closed up.
    void LeaveField(int leftField, int leftRow);

    // Boxes 3, 5 and 32 of every sheet from the goods descriptions present; the numbering
    // ends at the first empty description. sheetCount: the continuation sheets.
    void FillItemBoxes(int sheetCount);

    // Whether a continuation sheet may follow the last one: box 31 of each goods item of
    // the last page (row sheetCount + 1) holds at least MinGoodsDescription characters,
    // and the store has room for another row.
    static constexpr int MinGoodsDescription = 4;
    bool CanAddSheet(int sheetCount) const;
    // A continuation sheet just added (row `row`): box 2 of the first continuation sheet,
    // font code 3 on every box, with stamps in use stamp box A and box 2 with their
    // flags, and the alignments of the box 47 cells. The editor ends on field 0 of it.
    static constexpr int SheetFontCode = 3;
    void PrepareNewSheet(int row);

    // The company address and customs number into box 8 of the first sheet and box 2 of
    // the first continuation sheet, when the presets ask for it: only where box 8 and its
    // number are empty (the continuation sheet's copy where it is empty too), so a stored
    // text is never replaced.
    void FillCompanyPresets(const EhCompanyPresets& presets);

    // Writes a box that exists; the editor shows the text when it stands on the box.
    void WriteBox(int field, int row, const QString& text);

    // Marks the boxes the variant does not use as struck out (0x0B) in the live tables.
    static void MarkStruckOut(FieldDefinitionsEH1& firstSheet, FieldDefinitionsEH2& sheet, int formType);

    // The text without white space (blanks, line breaks) at its end.
    static QString TrimmedEnd(const QString& text);

private:
    bool isCurrent(int field, int row) const;

    CKqEditWindow& m_store;
    EhFormSettings m_settings;
};
