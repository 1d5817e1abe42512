#pragma once

#include "forms/model/Dv1PageCalculation.h"
#include "forms/model/FormDocument.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class Archive;

// The document of the customs value declaration D.V.1, saved as *.fdv: the front page
// (row 1 of the field store: 12 fields, and the 14 yes/no check boxes) and any number of
// continuation pages (rows 2 ... R, 61 fields each). The document owns the field store that
// holds every text and format; its one view edits that store.
class CDV1_Doc : public FormDocument {
public:
    // Command ids the document answers.
    static constexpr int IdFileSave = 57603;
    static constexpr int IdFileSaveAs = 57604;

    static constexpr uint16_t FrontFields = Dv1Kind.firstPage.fields;
    static constexpr uint16_t PageFields = Dv1Kind.laterPage.fields;
    static constexpr int AnswerCount = 14;
    // The row count lives in one byte of the field store's mode word.
    static constexpr int MaxPageCount = CKqEditWindow::MaxRows;

    // Load problems of this kind besides the shared ones, as string-table ids.
    static constexpr int ErrorNewerVersion = 20;
    static constexpr int ErrorTooLarge = Dv1Kind.tooLargeError;

    // The largest file that can hold a D.V.1: the header, the writer's names, the answers,
    // the end mark and the field store block of 255 pages with every field at its longest
    // text (see the source for how it is reckoned). A larger file is refused before it is
    // read.
    static const qint64 MaxFileSize;

    // The writer's names stored in a file: computer, then user.
    struct WriterNames {
        QString computer;
        QString user;
    };

    explicit CDV1_Doc(const FormsEnvironment& environment);
    ~CDV1_Doc() override;

    // --- framework overrides -----------------------------------------------------------
    // No ticked check box, PageCount 2, and an empty declaration of two pages in the store.
    void DeleteContents() override;
    // Writes the file; the store already holds what is being typed, and the typing in that
    // field ends with the save; the editor stays on that field.
    bool OnSaveDocument(const QString& path) override;
    // Save only while modified; Save As at all times.
    bool OnUpdateCommand(CommandUI& ui) override;

    // --- own operations ----------------------------------------------------------------
    // Sizes OldPageTexts to (pages - 1) * 61 texts and sets PageCount.
    virtual void SetPageCount(uint16_t pages);
    // Spreads the 56 texts per continuation page of a 1.00 / 1.01 file over the 61 fields of
    // the current layout (positions 1, 16, 18, 20 and 22 stay empty).
    virtual void ConvertOldPageLayout();

    // The number of pages, front page included: the field store's rows.
    int GetPageCount() const;
    // False at 255 pages, the most the field store can hold.
    bool CanAddPage() const;
    // Appends an empty continuation page with the page formats and marks the document
    // modified; false (and no change) at the limit.
    bool AddPage();
    // The value calculation of all continuation pages (setting Flag_DV1_11a of
    // "DV1Form_Defaults"), the text being typed included; the editor shows the normalised
    // text afterwards; the document is marked where a value changes. An amount that is not
    // understood stops it before anything changes: that box is the answer.
    std::optional<Dv1PageCalculation::AmountNotUnderstood> CalculatePages();

    // A click on check box 0 ... 13 of the front page: the box is ticked and the other box of
    // its question cleared; "NEIN" of 7 (a) (box 1) also clears the questions 7 (b) and
    // 7 (c), which then do not apply. A click never clears the box clicked; the document is
    // marked modified even when nothing changed. Other numbers do nothing (false).
    bool ClickCheckBox(int box);

    // Font code 3 and left alignment for the front page's fields.
    static void SetFrontFormats(CKqEditWindow& store);
    // Font code 3 for every field of a continuation page, right-aligned amounts and
    // left-aligned text fields.
    static void SetPageFormats(CKqEditWindow& store, int row);

    // Where the writer's names come from (tests fix them).
    void setWriterNames(std::function<WriterNames()> names) { m_writerNames = std::move(names); }

    // --- values of the document ----------------------------------------------------------
    // DocumentErrorId: 0, 18, 19, 20 or 24.
    uint16_t PageCount = 2;  // used by the old-format readers only
    QByteArray QuestionAnswers;  // 14 bytes, 1 = ticked
    QStringList OldFrontTexts;  // texts of a 1.x file while it is read
    QStringList OldPageTexts;

protected:
    void PrepareLoad() override;
    void LoadAfterSignature(const QByteArray& signature, Archive& ar) override;
    void StoreAfterSignature(Archive& ar) override;

private:
    enum class OldLayout { Format100, Format101, Format110 };

    void loadFormat300(Archive& ar);
    void loadOldLayout(OldLayout layout, Archive& ar);
    // Reads a field store block, checks that it holds a D.V.1 and only then takes it over.
    void loadFieldStoreBlock(Archive& ar);
    QByteArray fourteenAnswers() const;
    // The answers as a byte array of exactly 14 bytes.
    static QByteArray readAnswers(Archive& ar);
    void resetFieldStore();

    std::function<WriterNames()> m_writerNames;
};
