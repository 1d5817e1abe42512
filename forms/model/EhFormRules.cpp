/*
 * Carries out the entry rules of the Einheitspapier on the field store. It mirrors the sheet
 * number and stamp A when a box is left, and numbers sheets and goods items (boxes 3 and 5, box 32
 * of each item). It also checks and prepares a new continuation sheet, fills box 8 from the
 * company presets, and marks struck-out boxes in the field definitions. Every write goes through
 * WriteBox, which skips missing boxes and routes text for the box being edited to the editor. The
 * store and settings are held by reference and must outlive the object.
 */
#include "forms/model/EhFormRules.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhStruckOutFields.h"

namespace {

// Line breaks in box texts are CR LF pairs; addresses are joined with this, and blank lines are
// found by doubling it.
const QString kCrLf = QStringLiteral("\r\n");

QString number(int n)
{
    return QString::asprintf("%d", n);
}

}  // namespace

EhFormRules::EhFormRules(CKqEditWindow& store, const EhFormSettings& settings) : m_store(store), m_settings(settings) {}

// Cuts only trailing whitespace: "abc \r\n" becomes "abc", and a text of spaces alone becomes
// empty, which lets callers treat it as no entry.
QString EhFormRules::TrimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

bool EhFormRules::isCurrent(int field, int row) const
{
    return field == m_store.GetCurrentField() && row == m_store.GetCurrentRow();
}

void EhFormRules::WriteBox(int field, int row, const QString& text)
{
    // A box the store lacks is ignored, so callers may write to rows or fields that may not exist.
    if (!m_store.HasBox(field, row))
        return;
    if (isCurrent(field, row) && m_store.editor())
        m_store.SetCurrentText(text);  // or the editor would put its old text back
    else
        m_store.SetFieldText(field, text, row);
}

// AutoFillPositions set to 0 switches numbering off. Otherwise row 1 numbers from box 3 A, box 5
// or box 32, and a continuation row numbers from box 3 A or box 32 of any of its three items.
bool EhFormRules::StartsNumbering(int leftRow, int field) const
{
    if (m_settings.AutoFillPositions == 0)
        return false;
    if (leftRow == 1)
        return field == EhField::Box3A || field == EhField::Box5 || field == EhField::Box32;
    return field == EhField::SheetBox3A || field == EhField::SheetItemField(1, EhField::ItemOffset::Box32) ||
           field == EhField::SheetItemField(2, EhField::ItemOffset::Box32) ||
           field == EhField::SheetItemField(3, EhField::ItemOffset::Box32);
}

void EhFormRules::MirrorNumber(int leftField, int leftRow)
{
    // Only the first sheet's number field (151) is copied, into field 0 of the first continuation
    // sheet; every other field and row is left alone.
    if (leftRow == 1 && leftField == EhField::FirstSheetNumber)
        WriteBox(EhField::SheetNumber, 2, m_store.GetCurrentText());
}

void EhFormRules::LeaveField(int leftField, int leftRow)
{
    const bool stampsUsed = m_settings.Stamp_A == 1 || m_settings.Stamp_C == 1;
    // The first sheet's number goes to the continuation number only while stamp A or C is in use,
    // and also into stamp A (3) of both sheets (field 5 of row 1, field 3 of row 2) when
    // Stamp_AUnsetUsed is 1.
    if (leftRow == 1 && stampsUsed && leftField == EhField::FirstSheetNumber) {
        const QString text = m_store.GetCurrentText();
        WriteBox(EhField::SheetNumber, 2, text);
        if (m_settings.Stamp_AUnsetUsed == 1) {
            WriteBox(EhField::StampA1 + 2, 1, text);
            WriteBox(EhField::SheetStampA1 + 2, 2, text);
        }
    } else if (leftRow == 1 && leftField >= EhField::StampA1 + 1 && leftField <= EhField::StampA6) {
        // Stamp A (2) to (6) of the first sheet show again on the first continuation sheet.
        const QString text = m_store.GetCurrentText();
        // First-sheet stamp A (n) is field n + 2 and continuation stamp A (n) is field n, so
        // leaving field 6, stamp A (4), writes field 4 of row 2; the flags travel with the text.
        const int target = leftField - 2;
        WriteBox(target, 2, text);
        if (m_store.HasBox(target, 2) && m_store.HasBox(leftField, 1))
            m_store.SetFieldFlags(target, 2, m_store.GetFieldFlags(leftField, 1));
    }

    // The row test matters because field 0 of row 1 is box 1 A, not a sheet number.
    if (m_settings.Stamp_A == 1 && leftField == EhField::SheetNumber && leftRow != 1) {
        // The number of a continuation sheet goes into its own stamp A (3). Paging passes
        // through the number box, so an empty number leaves the stamp as it is.
        if (const QString number = m_store.GetCurrentText(); !number.isEmpty())
            WriteBox(EhField::SheetStampA1 + 2, leftRow, number);
        m_store.SelectField(EhField::SheetNumber, leftRow);
        return;
    }
    m_store.SelectField(leftField, leftRow);
    // Field 8 is stamp A (6) on row 1 but box 2 on a continuation row, so the same cleanup covers
    // both.
    if (leftField == EhField::StampA6) {
        // Stamp A (6) of the first sheet, box 2 of a continuation sheet: a blank line left
        // over closes up, in one pass from the left.
        QString text = m_store.GetFieldText(leftField, leftRow);
        // QString::replace works left to right without overlap: three line breaks in a row become
        // two, not one.
        text.replace(QStringLiteral("\r\n\r\n"), kCrLf);
        WriteBox(leftField, leftRow, text);
    }
}

void EhFormRules::FillItemBoxes(int sheetCount)
{
    auto text = [this](int field, int row) {
        return m_store.HasBox(field, row) ? TrimmedEnd(m_store.GetFieldText(field, row)) : QString();
    };
    const int descriptions[] = {EhField::SheetItemField(1, 0), EhField::SheetItemField(2, 0),
                                EhField::SheetItemField(3, 0)};

    // The three item descriptions of the first continuation sheet decide whether any continuation
    // sheet is in use; a total of 0 means the first sheet stands alone.
    uint16_t total = 0;
    for (int field : descriptions)
        total = uint16_t(total + text(field, 2).size());
    // sheetCount counts continuation sheets only, so with 2 of them the document has 3 pages.
    const int pages = sheetCount + 1;

    WriteBox(EhField::Box32, 1, QStringLiteral("1"));
    // With no continuation items, box 3 is cleared and box 5 shows a single item, the one in box
    // 32.
    if (total == 0) {
        WriteBox(EhField::Box3A, 1, QString());
        WriteBox(EhField::Box3A + 1, 1, QString());
        WriteBox(EhField::Box5, 1, QStringLiteral("1"));
        return;
    }
    WriteBox(EhField::Box3A, 1, QStringLiteral("1"));
    WriteBox(EhField::Box3A + 1, 1, number(pages));
    int items = 1;
    bool numbering = true;
    // With 3 pages where page 2 has all three descriptions and page 3 only its first, the items
    // are numbered 2, 3, 4 and 5. The empty second description of page 3 stops the numbering on
    // every later item and page, so box 5 gets 5.
    for (int page = 2; page <= pages && numbering && m_store.HasBox(0, page); ++page) {
        WriteBox(EhField::SheetBox3A, page, number(page));
        WriteBox(EhField::SheetBox3B, page, number(pages));
        for (int item = 1; item <= EhField::SheetItemCount && numbering; ++item) {
            numbering = !text(descriptions[item - 1], page).isEmpty();
            if (numbering)
                WriteBox(EhField::SheetItemField(item, EhField::ItemOffset::Box32), page, number(++items));
        }
    }
    WriteBox(EhField::Box5, 1, number(items));
}

bool EhFormRules::CanAddSheet(int sheetCount) const
{
    const int last = sheetCount + 1;
    // Allowed only when the row after the last continuation sheet stays under MaxRows and exists
    // in the store.
    if (last >= CKqEditWindow::MaxRows || !m_store.HasBox(0, last))
        return false;
    for (int item = 1; item <= EhField::SheetItemCount; ++item) {
        const int field = EhField::SheetItemField(item, EhField::ItemOffset::Box31);
        // Each of the three goods descriptions on the last sheet must exist and hold at least
        // MinGoodsDescription characters, so a sheet is added only once the previous one is full.
        if (!m_store.HasBox(field, last) || m_store.GetFieldTextLength(field, last) < MinGoodsDescription)
            return false;
    }
    return true;
}

void EhFormRules::PrepareNewSheet(int row)
{
    // Needs the last field (213) on both the new row and row 2, because everything is copied from
    // the first continuation sheet.
    if (!m_store.HasBox(EhField::SheetFieldCount - 1, row) || !m_store.HasBox(EhField::SheetFieldCount - 1, 2))
        return;
    // Writing through SelectField then SetCurrentText puts the text into the selected box of the
    // new row.
    auto copyFromFirstSheet = [this, row](int field) {
        m_store.SelectField(field, row);
        m_store.SetCurrentText(m_store.GetFieldText(field, 2));
    };
    for (int field : {EhField::SheetBox2Number, EhField::SheetBox2}) {
        copyFromFirstSheet(field);
        m_store.SetFieldFont(field, row, SheetFontCode);
    }
    m_store.SelectField(EhField::SheetNumber, row);
    for (int field = 0; field < EhField::SheetFieldCount; ++field)
        m_store.SetFieldFont(field, row, SheetFontCode);

    // With stamps in use, fields 1 to 8 (stamp A and box 2) are copied with their flags, so the
    // new sheet's stamp matches the first continuation sheet.
    if (m_settings.Stamp_A == 1 || m_settings.Stamp_C == 1) {
        for (int field = EhField::SheetStampA1; field <= EhField::SheetBox2; ++field) {
            copyFromFirstSheet(field);
            m_store.SetFieldFlags(field, row, m_store.GetFieldFlags(field, 2));
        }
    }

    // Box 47: amounts right, the duty type left and the method of payment centred.
    using namespace EhField;
    for (int item = 1; item <= SheetItemCount; ++item) {
        const int block = SheetBox47Block(item);
        for (int cell = block; cell < block + Box47BlockSize; ++cell)
            m_store.AlignRightAt(cell, row);
        for (int line = 0; line < Box47Lines; ++line) {
            m_store.AlignLeftAt(Box47Cell(block, line, 0), row);
            m_store.AlignCenterAt(Box47Cell(block, line, Box47Columns - 1), row);
        }
    }
    for (int line = 0; line < Box47Lines; ++line) {
        m_store.AlignRightAt(SheetSumCell(line, 1), row);
        m_store.AlignCenterAt(SheetSumCell(line, 2), row);
    }
    m_store.AlignRightAt(EhField::SheetSumTotal, row);
    // The new row is left with its number field selected.
    m_store.SelectField(EhField::SheetNumber, row);
}

void EhFormRules::FillCompanyPresets(const EhCompanyPresets& presets)
{
    // Presets apply only when the PresetEnabled bit of Feld2 is set.
    if (!(presets.Feld2 & PresetEnabled))
        return;
    // The four company lines are joined with CR LF and then trimmed, so empty trailing lines leave
    // no blank lines at the end of the address.
    const QString address =
        TrimmedEnd(presets.Firma1 + kCrLf + presets.Firma2 + kCrLf + presets.Firma3 + kCrLf + presets.Firma4);
    // A consignee the document holds stays: the company goes only into a box 8 that is
    // empty together with its customs number, so that no number is paired with another
    // address. The first continuation sheet's copy follows box 8, where it is empty too.
    auto isEmpty = [this](int field, int row) { return m_store.GetFieldText(field, row).isEmpty(); };
    if (!isEmpty(EhField::Box8, 1) || !isEmpty(EhField::Box8Number, 1))
        return;
    WriteBox(EhField::Box8, 1, address);
    WriteBox(EhField::Box8Number, 1, presets.ZollNummer1);
    if (!m_store.HasBox(EhField::SheetBox2, 2) || !isEmpty(EhField::SheetBox2, 2) ||
        !isEmpty(EhField::SheetBox2Number, 2))
        return;
    WriteBox(EhField::SheetBox2, 2, address);
    WriteBox(EhField::SheetBox2Number, 2, presets.ZollNummer1);
    for (int field : {EhField::SheetBox2Number, EhField::SheetBox2})
        m_store.SetFieldFont(field, 2, SmallFontCode);
}

void EhFormRules::MarkStruckOut(FieldDefinitionsEH1& firstSheet, FieldDefinitionsEH2& sheet, int formType)
{
    for (int field : EhStruckOutFirstSheet(formType)) {
        // Each list ends at EhStruckOutEnd, and entries after it are not read.
        if (field == EhStruckOutEnd)
            break;
        firstSheet.setEntry(field, formType, FieldDef::FieldStruckOut);
    }
    for (int field : EhStruckOutSheet(formType)) {
        if (field == EhStruckOutEnd)
            break;
        sheet.setEntry(field, formType, FieldDef::FieldStruckOut);
    }
}
