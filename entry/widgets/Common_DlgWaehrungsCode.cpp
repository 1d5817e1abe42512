/*
 * Currency picker built on CodePickerDialog. Init sets the caption and the heading of the name
 * list by language, opens a fresh CurrencyPicker on Code, and fills the lists through showPicker.
 * OK writes the chosen code back into Code.
 */
#include "entry/widgets/Common_DlgWaehrungsCode.h"

#include "entry/model/EntryMessages.h"
#include "platform/widgets/DialogHost.h"

#include <QLabel>

Common_DlgWaehrungsCode::Common_DlgWaehrungsCode(QWidget* parent)
    : CodePickerDialog(TemplateId, CodeListId, NameListId, parent)
{}

bool Common_DlgWaehrungsCode::OnInitDialog()
{
    setWindowTitle(DialogHost::languageText(EntryMessages::currencyCodes(), EntryMessages::currencyCodesEn()));
    // The heading of the name list has no id of its own.
    for (QWidget* widget : controls()) {
        // A label counts as the heading only if its template text equals currencyLabel(); a label
        // with any other text is left as it is.
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == EntryMessages::currencyLabel())
            label->setText(DialogHost::languageText(EntryMessages::currencyLabel(), EntryMessages::currencyLabelEn()));
    }

    m_picker = CurrencyPicker();
    m_picker.Open(Code);
    showPicker(EntryMessages::currencyCodeListTip(), EntryMessages::currencyCodeListTipEn(),
               EntryMessages::currencyNameListTip(), EntryMessages::currencyNameListTipEn());
    return KwbDialog::OnInitDialog();
}

void Common_DlgWaehrungsCode::OnOK()
{
    // Nothing chosen gives an empty code.
    m_picker.Result(Code);
    EndDialog(IdOk);
}
