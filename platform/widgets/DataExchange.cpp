/*
 * Moves values between a dialog's members and its controls, in the direction saveAndValidate
 * chooses. Each exchange first calls PrepareCtrl, which records the control that the following DDV
 * checks and Fail act on. A missing control is skipped after the warning. A failed read or check
 * calls Fail, which shows the message, focuses the control and throws Failure to end the pass.
 */
#include "platform/widgets/DataExchange.h"

#include "platform/model/MessageBox.h"
#include "platform/model/Numbers.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/KwbDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <charconv>
#include <limits>

namespace {

// printf("%.15g"): as many digits as a double keeps, in the C locale.
QString formatDouble(double value)
{
    char buffer[64];
    // Precision 15 in general format keeps the output short, e.g. 0.1 gives "0.1" and 1e20 gives
    // "1e+20", and it fits the 64-byte buffer; result.ptr marks its end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

QWidget* DataExchange::PrepareCtrl(int id)
{
    m_last = m_dialog.control(id);
    if (!m_last)
        qWarning("Dialog %d: kein Steuerelement %d für den Datenaustausch", m_dialog.templateId(), id);
    return m_last;
}

void DataExchange::Fail(const QString& message)
{
    if (!message.isEmpty())
        MessageBox::show(message, MessageBox::Ok | MessageBox::IconWarning);
    if (m_last) {
        m_last->setFocus(Qt::OtherFocusReason);
        // A line edit's text is selected, so what the user types replaces the rejected input.
        if (auto* edit = qobject_cast<QLineEdit*>(m_last))
            edit->selectAll();
    }
    // Unwinds out of the exchange routine, so the members that come later in the pass are neither
    // read nor checked.
    throw Failure{};
}

void DDX_Text(DataExchange& dx, int id, QString& value)
{
    QWidget* control = dx.PrepareCtrl(id);
    if (!control)
        return;
    if (dx.saveAndValidate())
        value = KwbDialog::textOf(control);
    else
        KwbDialog::setTextOf(control, value);
}

void DDX_Text(DataExchange& dx, int id, int& value)
{
    QWidget* control = dx.PrepareCtrl(id);
    if (!control)
        return;
    if (!dx.saveAndValidate()) {
        KwbDialog::setTextOf(control, QString::number(value));
        return;
    }
    // The text is parsed as a 64-bit value first, so out-of-range input such as "3000000000" gets
    // the same message instead of wrapping to a negative int.
    const std::optional<long long> number = Numbers::parseInteger(KwbDialog::textOf(control));
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        dx.Fail(PlatformMessages::enterWholeNumber());
    value = int(*number);
}

void DDX_Text(DataExchange& dx, int id, double& value)
{
    QWidget* control = dx.PrepareCtrl(id);
    if (!control)
        return;
    if (!dx.saveAndValidate()) {
        KwbDialog::setTextOf(control, formatDouble(value));
        return;
    }
    // The decimal separator is always '.', whatever the locale, matching the C-locale text that
    // formatDouble writes.
    const std::optional<double> number = Numbers::parseDecimal(KwbDialog::textOf(control), u'.');
    if (!number)
        dx.Fail(PlatformMessages::enterNumber());
    value = *number;
}

void DDX_Check(DataExchange& dx, int id, int& value)
{
    if (!dx.PrepareCtrl(id))
        return;
    if (dx.saveAndValidate())
        value = dx.dialog().IsDlgButtonChecked(id);
    else
        dx.dialog().CheckDlgButton(id, value);
}

void DDX_Radio(DataExchange& dx, int firstId, int& value)
{
    if (!dx.PrepareCtrl(firstId))
        return;
    if (dx.saveAndValidate())
        value = dx.dialog().checkedRadio(firstId);
    else
        dx.dialog().checkRadio(firstId, value);
}

void DDX_CBIndex(DataExchange& dx, int id, int& index)
{
    auto* combo = qobject_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!combo)
        return;
    if (dx.saveAndValidate())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_CBString(DataExchange& dx, int id, QString& value)
{
    auto* combo = qobject_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!combo)
        return;
    if (dx.saveAndValidate()) {
        value = combo->currentText();
    } else if (combo->isEditable()) {
        combo->setEditText(value);
    } else {
        // An empty value clears the selection; otherwise the first item starting with the value is
        // chosen, and findText's -1 for no match also clears it.
        combo->setCurrentIndex(value.isEmpty() ? -1 : combo->findText(value, Qt::MatchStartsWith));
    }
}

void DDX_LBIndex(DataExchange& dx, int id, int& index)
{
    auto* list = qobject_cast<QListWidget*>(dx.PrepareCtrl(id));
    if (!list)
        return;
    if (dx.saveAndValidate())
        index = list->currentRow();
    else
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
}

void DDV_MinMaxInt(DataExchange& dx, int value, int minValue, int maxValue)
{
    if (dx.saveAndValidate() && (value < minValue || value > maxValue))
        dx.Fail(PlatformMessages::enterWholeNumberBetween().arg(minValue).arg(maxValue));
}

void DDV_MinMaxDouble(DataExchange& dx, double value, double minValue, double maxValue)
{
    if (dx.saveAndValidate() && (value < minValue || value > maxValue))
        dx.Fail(PlatformMessages::enterNumberBetween().arg(formatDouble(minValue), formatDouble(maxValue)));
}

void DDV_MaxChars(DataExchange& dx, const QString& value, int maxChars)
{
    if (!dx.saveAndValidate()) {
        // When the controls are filled, the limit goes on the last exchanged control, so this call
        // must follow the DDX call for the same id; an editable combo box gets it on its inner
        // line edit.
        if (auto* edit = qobject_cast<QLineEdit*>(dx.lastControl()))
            edit->setMaxLength(maxChars);
        else if (auto* combo = qobject_cast<QComboBox*>(dx.lastControl()); combo && combo->lineEdit())
            combo->lineEdit()->setMaxLength(maxChars);
        return;
    }
    if (value.size() > maxChars)
        dx.Fail(PlatformMessages::enterAtMostChars().arg(maxChars));
}
