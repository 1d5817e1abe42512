#pragma once

#include "forms/model/FormDocument.h"

#include <QDate>

#include <cstdint>
#include <functional>

class Archive;
struct EhFormSettings;

// The document of the single administrative document (Einheitspapier), saved as *.aef:
// a first sheet and one or more continuation sheets. The document owns the field store
// that holds every text and format of the form (row 1 the first sheet, rows 2 ...
// SheetCount + 1 the continuation sheets); its one view edits that store.
class CEinheitspapierDoc : public FormDocument {
public:
    // Command ids the document answers.
    static constexpr int IdFileSaveAs = 57604;

    // Field counts of the current layout.
    static constexpr uint16_t FirstSheetFields = EinheitspapierKind.firstPage.fields;
    static constexpr uint16_t SheetFields = EinheitspapierKind.laterPage.fields;
    // The row count lives in one byte of the field store's mode word: at most 254
    // continuation sheets.
    static constexpr int MaxSheetCount = 254;

    // The load problem of a file larger than any Einheitspapier, as a string-table id.
    static constexpr int ErrorTooLarge = EinheitspapierKind.tooLargeError;

    // The largest file that can hold an Einheitspapier: the header, the end mark and the
    // field store block of 254 continuation sheets with every box at its longest text
    // (see the source for how it is reckoned). A larger file is refused before it is read.
    // Files of the 1.x versions have bounds of their own (EhOldFormats::MaxFileSize).
    static const qint64 MaxFileSize;

    // The form code a file stores for a form variant, and back. Variants outside 0-3
    // (not chosen yet, export file) are stored as 5; unknown codes read as 5.
    static int32_t FormCodeOf(int formType);
    static int FormTypeOf(int32_t formCode);

    explicit CEinheitspapierDoc(const FormsEnvironment& environment);
    ~CEinheitspapierDoc() override;

    // --- framework overrides -----------------------------------------------------------
    // One continuation sheet, no input-tax tick, Reserved 0, then the new-document presets.
    void DeleteContents() override;
    bool OnNewDocument() override;
    // Writes the file; the store already holds what is being typed, and the typing in that
    // box ends with the save (CKqEditWindow::EndTyping).
    bool OnSaveDocument(const QString& path) override;
    // Save As only while the document is modified.
    bool OnUpdateCommand(CommandUI& ui) override;

    // --- own operations ----------------------------------------------------------------
    // Presets of the first sheet from the profile section "EHForm_Defaults"; they do not
    // mark the document.
    virtual void SetNewDocumentDefaults();
    // SheetCount and the field store's continuation rows; false (and no change) for 0
    // and for more than 254 sheets.
    virtual bool SetSheetCount(uint16_t sheets);

    // What adding a continuation sheet did, or why it did nothing.
    enum class AddSheetOutcome {
        Added,
        AtSheetLimit,  // the form has MaxSheetCount continuation sheets already
        GoodsItemsIncomplete,  // a goods item of the last page lacks its description (box 31)
    };
    // Shows the new sheet (its page) once it exists, before it gets its texts and formats.
    using ShowNewSheet = std::function<void(int page)>;
    // A continuation sheet after the last, once box 31 of each goods item of the last page
    // holds at least EhFormRules::MinGoodsDescription characters. The document is marked
    // modified; the new sheet is shown (through showNewSheet) while the cursor leaves its
    // box, so that what leaving copies into the first continuation sheet reaches the new
    // one too. Then the new sheet takes box 2 of the first continuation sheet (and, with
    // Stamp_A or Stamp_C in use, stamp box A with its flag words), font code 3 on every box
    // and the alignments of its box 47 cells; the store's cursor ends where showing the
    // sheet left it. With automatic numbering on, boxes 3, 5 and 32 follow.
    AddSheetOutcome AddSheet(const ShowNewSheet& showNewSheet = {});
    // Added when a continuation sheet may follow the last one now, else why not: what
    // AddSheet would answer, for the command's enabling.
    AddSheetOutcome CheckAddSheet();
    // The settings of "EHForm_Defaults" the form rules read, as they are now.
    EhFormSettings FormSettings() const;

    // What removing the last continuation sheet did, or why it did nothing.
    enum class RemoveSheetOutcome {
        Removed,
        OnlyOneSheet,  // a form keeps its first continuation sheet
    };
    bool CanRemoveLastSheet() const { return SheetCount >= 2; }
    // Drops the last continuation sheet with all its texts and marks the document modified.
    // With automatic numbering on, boxes 3, 5 and 32 follow.
    RemoveSheetOutcome RemoveLastSheet();

    // What switching the form variant did, or why it did nothing.
    enum class VariantOutcome {
        Changed,
        AlreadySet,  // the document has that variant
        NotAVariant,  // only 0-3 are variants a clerk can choose
    };
    // FormType := formType (0-3); every text, format and sheet stays, and the document is
    // marked modified, for the variant is stored with it. The struck-out marks of the field
    // definitions are not rewritten for the new variant.
    VariantOutcome ChangeFormVariant(int formType);

    // The variant of a document when it is first shown. A document read from an export
    // file (FormType ExportFileType) is then treated as one without a variant.
    static constexpr int ExportFileType = 5;
    bool IsExportFile() const { return FormType == ExportFileType; }
    void ForgetExportFile();
    bool NeedsVariant() const { return FormType < 0; }
    // A document without a variant takes `variant` when it is one of 0-3, else 0; one with a
    // variant keeps it (false). The clerk changed nothing: the modified flag stays.
    bool TakeFirstVariant(int variant);

    // Numbers the goods items in boxes 3, 5 and 32 of every sheet from the descriptions
    // present (EhFormRules::FillItemBoxes); the document is marked where a box changes.
    void FillItemBoxes();
    // After a goods item was moved in the field store (EhGoodsItemMove): with automatic
    // numbering on, brings boxes 3, 5 and 32 up to date.
    void GoodsItemMoved();

    // The source of today's date for the date presets (tests fix it).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    // --- values of the document ----------------------------------------------------------
    // DocumentErrorId: 0, 18, 19 or 21.
    int32_t FormType = -1;  // 0-3 the variants, 5 export file, -1 not chosen
    uint16_t SheetCount = 1;  // continuation sheets
    int32_t InputTaxDeductible = 0;  // box 44 input-tax tick; only the low byte is stored
    uint32_t Reserved = 0;  // header value of the file, written back unchanged

protected:
    // One continuation sheet before a file is read.
    void PrepareLoad() override;
    void LoadAfterSignature(const QByteArray& signature, Archive& ar) override;
    void StoreAfterSignature(Archive& ar) override;

    // Readers of the bodies of the 1.x layouts, called after their signature was read.
    // They return true when they read and converted the body (EhOldFormats); false makes
    // the load report an older version (19). A damaged body raises ArchiveException.
    enum class OldLayout {
        Format110,  // "KWB-AEForm@1.10"
        Format120,  // "KWB-AEForm@1.20" and "KWB-AEForm@1.41"
        Format150,  // "KWB-AEForm@1.50": as 1.20, with a form code
        Format151,  // "KWB-AEForm@1.51"
    };
    virtual bool ReadOldLayout(OldLayout layout, Archive& ar);

private:
    void loadFormat2(Archive& ar);
    void loadOldLayout(OldLayout layout, Archive& ar);
    // Brings a store read from a 2.x file to the current layout and takes SheetCount from
    // its rows.
    void adoptLoadedRows();
    // Boxes 3, 5 and 32 when the setting AutoFillPositions is on.
    void numberItemBoxesIfAutomatic();

    std::function<QDate()> m_today;
};
