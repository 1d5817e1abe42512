#pragma once

#include "forms/model/FormDocument.h"

#include <QDate>

#include <cstdint>
#include <functional>

class Archive;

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
    // box ends with the save (CKqEditWindow::CommitTypedText).
    bool OnSaveDocument(const QString& path) override;
    // Save As only while the document is modified.
    bool OnUpdateCommand(CommandUI& ui) override;

    // --- own operations ----------------------------------------------------------------
    // Presets of the first sheet from the profile section "EHForm_Defaults".
    virtual void SetNewDocumentDefaults();
    // SheetCount and the field store's continuation rows; false (and no change) for 0
    // and for more than 254 sheets.
    virtual bool SetSheetCount(uint16_t sheets);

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

    std::function<QDate()> m_today;
};
