/*
 * Edits the duty lines of one goods item, five columns per line, plus their sum. The column
 * positions of amount and payment, and the sum's id, go to Box47LinesDialog, which finds each edit
 * through editId and works out amounts and sum. OK closes only once the base accepts the amounts,
 * and reformats them first.
 */
#include "entry/widgets/CDlgFeld47.h"

#include "platform/model/MessageBox.h"
#include "platform/widgets/DataExchange.h"
#include "resources/StringTable.h"

// The base needs the column count and the amount and payment columns to locate edits by line and
// column.
CDlgFeld47::CDlgFeld47(QWidget* parent)
    : Box47LinesDialog(TemplateId, ColumnCount, AmountColumn, PaymentColumn, SumId, parent)
{}

void CDlgFeld47::DoDataExchange(DataExchange& dx)
{
    for (int line = 0; line < LineCount; ++line) {
        const auto i = std::size_t(line);
        DDX_Text(dx, editId(line, DutyTypeColumn), DutyType[i]);
        DDX_Text(dx, editId(line, TaxBaseColumn), TaxBase[i]);
        DDX_Text(dx, editId(line, RateColumn), Rate[i]);
        DDX_Text(dx, editId(line, AmountColumn), Amount[i]);
        DDX_Text(dx, editId(line, PaymentColumn), PaymentMethod[i]);
    }
    DDX_Text(dx, SumId, Sum);
}

bool CDlgFeld47::OnInitDialog()
{
    const bool focusFirst = Box47LinesDialog::OnInitDialog();
    // Indexed by the Column enum, so the order must match DutyTypeColumn through PaymentColumn.
    const int tips[ColumnCount] = {303, 304, 305, 306, 307};
    for (int line = 0; line < LineCount; ++line)
        for (int column = 0; column < ColumnCount; ++column)
            AddToolTip(editId(line, column), tips[column]);
    AddToolTip(SumId, 309);
    return focusFirst;
}

bool CDlgFeld47::CheckPaymentMethod(int line)
{
    const auto i = std::size_t(line);
    // Both flags are true in this dialog. Whatever the check says, the result is true, so the
    // focus is never held back.
    if (!Box47Rules::PaymentMethodAllowed(DutyType[i], PaymentMethod[i], true, true))
        MessageBox::show(StringTable::load(PaymentMessageId), MessageBox::Ok | MessageBox::IconWarning);
    return true;
}

void CDlgFeld47::OnOK()
{
    // A failed exchange or amounts the base cannot read keep the dialog open.
    if (!UpdateData(true) || !AmountsUnderstood())
        return;
    // An amount typed last and confirmed with Enter never left its edit.
    ReformatAmounts();
    EndDialog(IdOk);
}
