#include "forms/model/EhFormRules.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhStruckOutFields.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString number(int n)
{
    return QString::asprintf("%d", n);
}

}  // namespace

EhFormRules::EhFormRules(CKqEditWindow& store, const EhFormSettings& settings) : m_store(store), m_settings(settings)
{
}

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
    if (!m_store.HasBox(field, row))
        return;
    if (isCurrent(field, row) && m_store.editor())
        m_store.SetCurrentText(text);  // or the editor would put its old text back
    else
        m_store.SetFieldText(field, text, row);
}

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
    if (leftRow == 1 && leftField == EhField::FirstSheetNumber)
        WriteBox(EhField::SheetNumber, 2, m_store.GetCurrentText());
}

void EhFormRules::LeaveField(int leftField, int leftRow)
{
    const bool stampsUsed = m_settings.Stamp_A == 1 || m_settings.Stamp_C == 1;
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
        const int target = leftField - 2;
        WriteBox(target, 2, text);
        if (m_store.HasBox(target, 2) && m_store.HasBox(leftField, 1))
            m_store.SetFieldFlags(target, 2, m_store.GetFieldFlags(leftField, 1));
    }

    if (m_settings.Stamp_A == 1 && leftField == EhField::SheetNumber && leftRow != 1) {
        // The number of a continuation sheet goes into stamp A (3) of the first one.
        WriteBox(EhField::SheetStampA1 + 2, 2, m_store.GetCurrentText());
        m_store.SelectField(EhField::SheetNumber, leftRow);
        return;
    }
    m_store.SelectField(leftField, leftRow);
    if (leftField == EhField::StampA6) {
        // Stamp A (6) of the first sheet, box 2 of a continuation sheet: a blank line left
        // over closes up, in one pass from the left.
        QString text = m_store.GetFieldText(leftField, leftRow);
        text.replace(QStringLiteral("\r\n\r\n"), kCrLf);
        WriteBox(leftField, leftRow, text);
    }
}

void EhFormRules::FillItemBoxes(int sheetCount)
{
    m_store.SelectField(m_store.GetCurrentField(), 0);
    auto text = [this](int field, int row) {
        return m_store.HasBox(field, row) ? TrimmedEnd(m_store.GetFieldText(field, row)) : QString();
    };
    const int descriptions[] = {EhField::SheetItemField(1, 0), EhField::SheetItemField(2, 0),
                                EhField::SheetItemField(3, 0)};

    uint16_t total = 0;
    for (int field : descriptions)
        total = uint16_t(total + text(field, 2).size());
    const int pages = sheetCount + 1;

    WriteBox(EhField::Box32, 1, QStringLiteral("1"));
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

void EhFormRules::FillCompanyPresets(const EhCompanyPresets& presets)
{
    if (!(presets.Feld2 & PresetEnabled))
        return;
    const QString address =
        TrimmedEnd(presets.Firma1 + kCrLf + presets.Firma2 + kCrLf + presets.Firma3 + kCrLf + presets.Firma4);
    WriteBox(EhField::Box8, 1, address);
    WriteBox(EhField::SheetBox2, 2, address);
    WriteBox(EhField::Box8Number, 1, presets.ZollNummer1);
    WriteBox(EhField::SheetBox2Number, 2, presets.ZollNummer1);
    for (int field : {EhField::SheetBox2Number, EhField::SheetBox2}) {
        if (m_store.HasBox(field, 2))
            m_store.SetFieldFont(field, 2, SmallFontCode);
    }
}

void EhFormRules::MarkStruckOut(FieldDefinitionsEH1& firstSheet, FieldDefinitionsEH2& sheet, int formType)
{
    for (int field : EhStruckOutFirstSheet(formType)) {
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
