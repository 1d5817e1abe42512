/*
 * Keeps the picker's code list and name list in step. Each item carries its row's index in the
 * country list as data, so a selection in one list leads back to its row, whose code or name is
 * then found by exact text in the other list. Open sets the first selections, SelectName and
 * SelectCode follow the clerk, and Result reads the row behind the selected name.
 */
#include "entry/model/CountryPicker.h"

#include "entry/model/CountryCodes.h"

namespace {

const QString kHomeCode = QStringLiteral("DE");

// Data outside the country list gives a row with empty code and name.
CodeRow rowOf(int data)
{
    const auto rows = CountryCodes::rows();
    return data >= 0 && data < int(rows.size()) ? rows[size_t(data)] : CodeRow{};
}

}  // namespace

CountryPicker::CountryPicker()
{
    const auto rows = CountryCodes::rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        m_names.AddString(rows[r].nameString(), int(r));
        m_codes.AddString(rows[r].codeString(), int(r));
    }
}

void CountryPicker::Open(const QString& name, QString& code)
{
    if (!name.isEmpty()) {
        const auto rows = CountryCodes::rows();
        for (const CodeRow& row : rows) {
            if (row.nameString().startsWith(name, Qt::CaseInsensitive)) {
                m_names.SetCurSel(m_names.FindStringExact(row.nameString()));
                m_codes.SetCurSel(m_codes.FindStringExact(row.codeString()));
                break;
            }
        }
    } else if (code.isEmpty()) {
        code = kHomeCode;
    }
    if (code.isEmpty())
        return;
    // A code no row carries falls back to the "DE" item.
    int item = m_codes.FindStringExact(code);
    if (item < 0)
        item = m_codes.FindStringExact(kHomeCode);
    m_codes.SetCurSel(item);
    selectNameOfCodeItem();
}

void CountryPicker::SelectName(int index)
{
    m_names.SetCurSel(index);
    const int row = m_names.selectedData();
    // Several rows may share a code, so this selects the first item with that code's text, not
    // necessarily this row's own item.
    m_codes.SetCurSel(row < 0 ? -1 : m_codes.FindStringExact(rowOf(row).codeString()));
}

void CountryPicker::SelectCode(int index)
{
    m_codes.SetCurSel(index);
    selectNameOfCodeItem();
}

void CountryPicker::selectNameOfCodeItem()
{
    const int row = m_codes.selectedData();
    // Names are unique, so this finds the row's own name item.
    m_names.SetCurSel(row < 0 ? -1 : m_names.FindStringExact(rowOf(row).nameString()));
}

bool CountryPicker::Result(QString& code, QString& name) const
{
    const int row = m_names.selectedData();
    if (row < 0) {
        code.clear();
        name.clear();
        return false;
    }
    code = rowOf(row).codeString();
    name = rowOf(row).nameString();
    return true;
}
