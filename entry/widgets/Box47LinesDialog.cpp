/*
 * Holds the behaviour the box 47 line dialogs share: amounts are reformatted and summed into the
 * members, and each line edit is watched so that leaving it runs the check for its column.
 * OnInitDialog reformats the amounts, calls the base initialization and then installs the dialog
 * as event filter on every line edit. eventFilter turns focus-in into the current duty-type line
 * and the state of the defaults button, and focus-out into amountLeft, paymentLeft or
 * dutyTypeLeft. refuseAmount and paymentLeft share m_checking, so the focus moves made by a
 * message box or by a refocus start no second check.
 */
#include "entry/widgets/Box47LinesDialog.h"

#include "entry/model/EntryMessages.h"
#include "entry/widgets/CDlgZollArten.h"
#include "platform/model/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

Box47LinesDialog::Box47LinesDialog(int templateId, int columns, int amountColumn, int paymentColumn, int sumId,
                                   QWidget* parent)
    : KwbDialog(templateId, parent), m_columns(columns), m_amountColumn(amountColumn), m_paymentColumn(paymentColumn),
      m_sumId(sumId)
{}

QString Box47LinesDialog::sumOfAmounts()
{
    // A line that does not count leaves an empty string in its slot, and Box47Rules::SumOf always
    // gets all LineCount slots.
    std::array<QString, LineCount> amounts;
    for (int line = 0; line < LineCount; ++line) {
        if (CountsInSum(line))
            amounts[std::size_t(line)] = AmountOf(line);
    }
    return Box47Rules::SumOf(amounts);
}

void Box47LinesDialog::ReformatAmounts()
{
    // Every line is reformatted, counted or not; the sum is taken afterwards, so it is built from
    // the reformatted texts.
    for (int line = 0; line < LineCount; ++line)
        AmountOf(line) = Box47Rules::ReformatAmount(AmountOf(line));
    SumText() = sumOfAmounts();
}

void Box47LinesDialog::refuseAmount(int line)
{
    // While the message box is open and the focus goes back, amountLeft and paymentLeft return at
    // once for the edits that lose the focus.
    m_checking = true;
    MessageBox::show(EntryMessages::amountNotUnderstood().arg(AmountOf(line)),
                     MessageBox::Ok | MessageBox::IconWarning);
    if (QWidget* edit = control(editId(line, m_amountColumn)))
        edit->setFocus(Qt::OtherFocusReason);
    m_checking = false;
}

bool Box47LinesDialog::AmountsUnderstood()
{
    for (int line = 0; line < LineCount; ++line) {
        // Lines are checked in order 0 to 6; only the first refused line is reported, and the
        // lines after it are not checked.
        if (CountsInSum(line) && !Box47Rules::AmountUnderstood(AmountOf(line))) {
            refuseAmount(line);
            return false;
        }
    }
    return true;
}

bool Box47LinesDialog::OnInitDialog()
{
    // The amounts and the sum are reformatted in the members before the base initialization runs.
    ReformatAmounts();
    const bool focusFirst = KwbDialog::OnInitDialog();
    CurrentLine = 0;
    for (int line = 0; line < LineCount; ++line) {
        for (int column = 0; column < m_columns; ++column) {
            // A line or column without a control is skipped.
            if (QWidget* edit = control(editId(line, column)))
                edit->installEventFilter(this);
        }
    }
    AddToolTip(DefaultsButtonId, 308);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

bool Box47LinesDialog::OnCommand(int id)
{
    // Only the defaults button is handled here; every other id goes to the base dialog.
    if (id == DefaultsButtonId) {
        OnDefaults();
        return true;
    }
    return KwbDialog::OnCommand(id);
}

bool Box47LinesDialog::cellOf(const QObject* watched, int& line, int& column) const
{
    // On false the callers ignore line and column; after a search that fails they hold LineCount
    // and m_columns.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return false;
    for (line = 0; line < LineCount; ++line) {
        for (column = 0; column < m_columns; ++column) {
            if (control(editId(line, column)) == widget)
                return true;
        }
    }
    return false;
}

bool Box47LinesDialog::leftForAnotherEdit(const QFocusEvent* event) const
{
    // The window losing the keyboard, or a menu, is no leaving; nor is heading for "Abbruch",
    // which stores nothing anyway.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // A null focus widget counts as leaving for another edit.
    const QWidget* next = QApplication::focusWidget();
    return !next || next != control(IdCancel);
}

bool Box47LinesDialog::eventFilter(QObject* watched, QEvent* event)
{
    int line = 0;
    int column = 0;
    // F2 is consumed even when the defaults are disabled, so it never reaches the edit or the base
    // filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        // F2 belongs to the dialog wherever the focus is.
        if (DefaultsEnabled == 1)
            OnDefaults();
        return true;
    }
    // Events of anything other than a line edit go to the base filter untouched.
    if (!cellOf(watched, line, column))
        return KwbDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        const bool dutyType = column == 0;
        if (QWidget* button = control(DefaultsButtonId))
            button->setEnabled(dutyType);
        DefaultsEnabled = dutyType ? 1 : 0;
        // CurrentLine changes only in column 0, so it keeps the last duty-type line while the
        // clerk works in the other columns.
        if (dutyType)
            CurrentLine = line;
    } else if (event->type() == QEvent::FocusOut && result() == 0) {
        // Once the dialog ends (a result is set), the edit it leaves is not read again: OK
        // has stored the members, the summary's cleared lines included.
        const bool toAnotherEdit = leftForAnotherEdit(static_cast<QFocusEvent*>(event));
        // The payment column is checked on every focus-out, towards "Abbruch" and window changes
        // too; the amount and the duty type are not.
        if (column == m_amountColumn && toAnotherEdit)
            amountLeft(line);
        else if (column == m_paymentColumn)
            paymentLeft(line);
        else if (column == 0 && toAnotherEdit)
            dutyTypeLeft();
    }
    // Handled events still pass to the base filter, so the focus change itself goes ahead.
    return KwbDialog::eventFilter(watched, event);
}

void Box47LinesDialog::keyPressEvent(QKeyEvent* event)
{
    // Covers F2 when the key reaches the dialog itself rather than a watched edit.
    if (event->key() == Qt::Key_F2) {
        if (DefaultsEnabled == 1)
            OnDefaults();
        event->accept();
        return;
    }
    KwbDialog::keyPressEvent(event);
}

void Box47LinesDialog::amountLeft(int line)
{
    if (m_checking)
        return;
    // The controls are read into the members first, so the amount checked is the one just typed.
    UpdateData(true);
    if (!Box47Rules::AmountUnderstood(AmountOf(line))) {
        // The text stays as typed, and the clerk stays with it.
        SumText() = sumOfAmounts();
        // Only the sum control is written here, not every control from the members.
        SetDlgItemText(m_sumId, SumText());
        refuseAmount(line);
        return;
    }
    AmountOf(line) = Box47Rules::ReformatAmount(AmountOf(line));
    SumText() = sumOfAmounts();
    // The reformatted amount and the new sum reach the controls together.
    UpdateData(false);
}

void Box47LinesDialog::dutyTypeLeft()
{
    // A duty type decides in the summary whether its line counts.
    UpdateData(true);
    SumText() = sumOfAmounts();
    SetDlgItemText(m_sumId, SumText());
}

void Box47LinesDialog::paymentLeft(int line)
{
    // The message box and the focus going back leave other edits; they start no check.
    if (m_checking)
        return;
    // The flag is set before the controls are read, so focus moves during CheckPaymentMethod
    // cannot re-enter.
    m_checking = true;
    UpdateData(true);
    if (!CheckPaymentMethod(line)) {
        if (QWidget* edit = control(editId(line, m_paymentColumn)))
            edit->setFocus(Qt::OtherFocusReason);
    }
    m_checking = false;
}

void Box47LinesDialog::OnDefaults()
{
    // The controls are read first, so the UpdateData(false) at the end writes back what the clerk
    // typed and not older member values.
    UpdateData(true);
    CDlgZollArten picker(this);
    picker.Code = DutyTypeOf(CurrentLine);
    // Only OK takes the chosen code; after a cancel the duty type stays, but the controls are
    // still refreshed.
    if (picker.DoModal() == IdOk) {
        DutyTypeOf(CurrentLine) = picker.Code;
        SumText() = sumOfAmounts();
        // The focus moves to column 1 of the same line, next to the duty type just picked.
        if (QWidget* next = control(editId(CurrentLine, 1)))
            next->setFocus(Qt::OtherFocusReason);
    }
    UpdateData(false);
}
