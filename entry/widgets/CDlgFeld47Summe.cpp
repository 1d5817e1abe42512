/*
 * Edits the summary lines of box 47 for a continuation sheet: duty type, amount and payment per
 * line, plus a total. Box47LinesDialog locates the edits by column and keeps the total, asking
 * CountsInSum per line. On OK the lines Box47Rules does not keep are cleared before the amounts
 * are reformatted, so what is stored matches the total shown.
 */
#include "entry/widgets/CDlgFeld47Summe.h"

#include "platform/model/MessageBox.h"
#include "platform/widgets/DataExchange.h"
#include "resources/StringTable.h"

CDlgFeld47Summe::CDlgFeld47Summe(QWidget* parent)
    : Box47LinesDialog(TemplateId, ColumnCount, AmountColumn, PaymentColumn, TotalId, parent)
{}

void CDlgFeld47Summe::DoDataExchange(DataExchange& dx)
{
    for (int line = 0; line < LineCount; ++line) {
        const auto i = std::size_t(line);
        DDX_Text(dx, editId(line, DutyTypeColumn), DutyType[i]);
        DDX_Text(dx, editId(line, AmountColumn), Amount[i]);
        DDX_Text(dx, editId(line, PaymentColumn), PaymentMethod[i]);
    }
    DDX_Text(dx, TotalId, Total);
}

bool CDlgFeld47Summe::OnInitDialog()
{
    const bool focusFirst = Box47LinesDialog::OnInitDialog();
    // Three tips for the three columns; they reuse the ids of the matching columns in Feld 47.
    const int tips[ColumnCount] = {303, 306, 307};
    for (int line = 0; line < LineCount; ++line)
        for (int column = 0; column < ColumnCount; ++column)
            AddToolTip(editId(line, column), tips[column]);
    return focusFirst;
}

bool CDlgFeld47Summe::CheckPaymentMethod(int line)
{
    const auto i = std::size_t(line);
    // Both flags are false here, unlike Feld 47.
    if (Box47Rules::PaymentMethodAllowed(DutyType[i], PaymentMethod[i], false, false))
        return true;
    // True, letting the focus go on, only when the clerk answers other than OK to the warning.
    return MessageBox::show(StringTable::load(PaymentMessageId), MessageBox::OkCancel | MessageBox::IconWarning) !=
           MessageBox::IdOk;
}

bool CDlgFeld47Summe::CountsInSum(int line)
{
    return Box47Rules::KeptInSummary(DutyType[std::size_t(line)]);
}

void CDlgFeld47Summe::OnOK()
{
    if (!UpdateData(true) || !AmountsUnderstood())
        return;
    // Each line Box47Rules drops loses all three fields, not only its amount.
    for (int line = 0; line < LineCount; ++line) {
        const auto i = std::size_t(line);
        if (!Box47Rules::KeptInSummary(DutyType[i])) {
            DutyType[i].clear();
            Amount[i].clear();
            PaymentMethod[i].clear();
        }
    }
    // The total stored is that of the lines stored.
    ReformatAmounts();
    EndDialog(IdOk);
}
