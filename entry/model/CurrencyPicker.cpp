/*
 * Fills the two sorted lists from the currency rows, each item carrying its row number, and keeps
 * their selections paired: a pick in one list looks up its row and selects the item with that
 * row's text in the other. Open seeds the selection from a stored code, and Result reads the
 * answer back from the code list only.
 */
#include "entry/model/CurrencyPicker.h"

#include "entry/model/CurrencyCodes.h"

namespace {

CodeRow rowOf(int data)
{
    const auto rows = CurrencyCodes::rows();
    // An index outside the rows yields a default-constructed row, so a stale item number cannot
    // read past the table.
    return data >= 0 && data < int(rows.size()) ? rows[size_t(data)] : CodeRow{};
}

}  // namespace

CurrencyPicker::CurrencyPicker()
{
    const auto rows = CurrencyCodes::rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        m_codes.AddString(rows[r].codeString(), int(r));
        m_names.AddString(rows[r].nameString(), int(r));
    }
}

void CurrencyPicker::Open(QString& code)
{
    if (code.isEmpty())
        code = QStringLiteral("EUR");
    SelectCode(m_codes.FindStringExact(code));
}

void CurrencyPicker::SelectName(int index)
{
    m_names.SetCurSel(index);
    const int row = m_names.selectedData();
    m_codes.SetCurSel(row < 0 ? -1 : m_codes.FindStringExact(rowOf(row).codeString()));
}

void CurrencyPicker::SelectCode(int index)
{
    m_codes.SetCurSel(index);
    const int row = m_codes.selectedData();
    m_names.SetCurSel(row < 0 ? -1 : m_names.FindStringExact(rowOf(row).nameString()));
}

bool CurrencyPicker::Result(QString& code) const
{
    if (m_codes.GetCurSel() < 0) {
        code.clear();
        return false;
    }
    code = m_codes.GetText(m_codes.GetCurSel());
    return true;
}
