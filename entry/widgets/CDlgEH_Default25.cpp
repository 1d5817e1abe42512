/*
 * Picks the transport mode of boxes 25 and 26 from the fixed rows of
 * BoxPresetTables::transportModes. OnInitDialog selects the row that
 * BoxPresetRules::transportModeRow gives for Code. OnOK turns the selected row back into a code
 * through transportModeCode. A double click on a row acts as OK.
 */
#include "entry/widgets/CDlgEH_Default25.h"

#include "entry/model/BoxPresetRules.h"
#include "entry/model/BoxPresetTables.h"
#include "entry/model/PickerList.h"
#include "entry/widgets/ListBoxMirror.h"

#include <QListWidget>

CDlgEH_Default25::CDlgEH_Default25(QWidget* parent) : KwbDialog(TemplateId, parent)
{
    connect(list(), &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IdOk); });
}

QListWidget* CDlgEH_Default25::list() const
{
    return control<QListWidget>(ListId);
}

bool CDlgEH_Default25::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    PickerList rows;
    for (const QString& text : BoxPresetTables::transportModes())
        rows.AddString(text, rows.GetCount());
    rows.SetCurSel(BoxPresetRules::transportModeRow(Code));
    ListBoxMirror::fill(list(), rows);
    AddToolTip(ListId, 297);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

void CDlgEH_Default25::OnOK()
{
    EndDialog(IdOk);
    Code = BoxPresetRules::transportModeCode(ListBoxMirror::selectedRow(list()));
}
