/*
 * Lets the clerk pick the box 24 digit pair from the rows of BoxPresetTables::transactionRows.
 * DoModal turns the incoming digits into ListIndex. OnInitDialog fills a PickerList, selects that
 * row and mirrors it into the QListWidget. Each selection change rewrites ListIndex and both
 * description labels, and after OK DoModal reads the digits back from the row at ListIndex.
 */
#include "entry/widgets/CDlgEH_Default24.h"

#include "entry/model/BoxPresetRules.h"
#include "entry/model/BoxPresetTables.h"
#include "entry/model/PickerList.h"
#include "entry/widgets/ListBoxMirror.h"

#include <QListWidget>

CDlgEH_Default24::CDlgEH_Default24(QWidget* parent) : KwbDialog(TemplateId, parent)
{
    connect(list(), &QListWidget::itemSelectionChanged, this, [this] { showDescriptions(); });
    // A double click acts as OK.
    connect(list(), &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IdOk); });
}

QListWidget* CDlgEH_Default24::list() const
{
    return control<QListWidget>(ListId);
}

int CDlgEH_Default24::DoModal()
{
    ListIndex = BoxPresetRules::transactionListIndex(FirstDigit, SecondDigit, ListIndex);
    // The digits are left untouched here, even though ListIndex has already been rewritten.
    if (KwbDialog::DoModal() != IdOk)
        return NotChosen;
    const auto rows = BoxPresetTables::transactionRows();
    // Nothing chosen keeps the digits the box had.
    if (ListIndex >= 0 && ListIndex < int(rows.size())) {
        FirstDigit = rows[size_t(ListIndex)].first;
        SecondDigit = rows[size_t(ListIndex)].second;
    }
    return IdOk;
}

bool CDlgEH_Default24::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    PickerList rows;
    for (const BoxPresetTables::TransactionRow& row : BoxPresetTables::transactionRows())
        rows.AddString(BoxPresetTables::transactionRowText(row), rows.GetCount());
    rows.SetCurSel(ListIndex);
    ListBoxMirror::fill(list(), rows);
    // Besides filling the labels, this sets ListIndex to the row the list really selected.
    showDescriptions();
    AddToolTip(ListId, 296);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

void CDlgEH_Default24::showDescriptions()
{
    // ListIndex follows the selection, so DoModal reads the last selected row. An index outside
    // the rows clears both labels.
    ListIndex = ListBoxMirror::selectedRow(list());
    const auto rows = BoxPresetTables::transactionRows();
    QString row;
    QString firstDigit;
    if (ListIndex >= 0 && ListIndex < int(rows.size())) {
        row = RowDescriptions.value(ListIndex);
        // First digits run from 1 to 9 and the list from 0, so a row with first digit 3 shows
        // entry 2. QStringList::value gives an empty text for an index out of range.
        firstDigit = FirstDigitDescriptions.value(rows[size_t(ListIndex)].first - 1);
    }
    SetDlgItemText(RowDescriptionId, row);
    SetDlgItemText(FirstDigitDescriptionId, firstDigit);
}
