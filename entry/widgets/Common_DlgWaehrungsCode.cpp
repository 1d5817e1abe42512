#include "entry/widgets/Common_DlgWaehrungsCode.h"

#include "platform/widgets/DialogHost.h"

#include <QLabel>

Common_DlgWaehrungsCode::Common_DlgWaehrungsCode(QWidget* parent)
    : CodePickerDialog(TemplateId, CodeListId, NameListId, parent)
{}

bool Common_DlgWaehrungsCode::OnInitDialog()
{
    setWindowTitle(DialogHost::languageText(QStringLiteral("Währungscodes"), QStringLiteral("Currency codes")));
    // The heading of the name list has no id of its own.
    for (QWidget* widget : controls()) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == QStringLiteral("Währung"))
            label->setText(DialogHost::languageText(QStringLiteral("Währung"), QStringLiteral("Currency")));
    }

    m_picker = CurrencyPicker();
    m_picker.Open(Code);
    showPicker(QStringLiteral("In diesem Fenster den ISO-Währungscode auswählen"),
               QStringLiteral("Choose the ISO currency code in this window"),
               QStringLiteral("In diesem Fenster die Währung auswählen"),
               QStringLiteral("Choose the currency in this window"));
    return KwbDialog::OnInitDialog();
}

void Common_DlgWaehrungsCode::OnOK()
{
    // Nothing chosen keeps the code the box had.
    m_picker.Result(Code);
    EndDialog(IdOk);
}
