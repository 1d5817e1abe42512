/*
 * Runs the container choice of box 19 as a radio pair. OnInitDialog copies Choice into m_checked
 * before the base initialisation, and OnOK copies the checked button back only when one is
 * checked.
 */
#include "entry/widgets/CDlgEH_Default19.h"

#include "platform/widgets/DataExchange.h"

CDlgEH_Default19::CDlgEH_Default19(QWidget* parent) : KwbDialog(TemplateId, parent) {}

void CDlgEH_Default19::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, FirstRadioId, m_checked);
}

bool CDlgEH_Default19::OnInitDialog()
{
    m_checked = Choice;
    const bool focusFirst = KwbDialog::OnInitDialog();
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

void CDlgEH_Default19::OnOK()
{
    if (!UpdateData(true))
        return;
    // A negative value means no button is checked, so Choice keeps the value it came in with.
    if (m_checked >= 0)
        Choice = m_checked;
    EndDialog(IdOk);
}
