#include "entry/widgets/Common_DlgLaenderCode.h"

#include "entry/model/CountryCodes.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogHost.h"

Common_DlgLaenderCode::Common_DlgLaenderCode(QWidget* parent)
    : CodePickerDialog(TemplateId, CodeListId, NameListId, parent)
{}

bool Common_DlgLaenderCode::CodeToName(const QString& code, QString& name)
{
    return CountryCodes::CodeToName(code, name);
}

QString Common_DlgLaenderCode::captionOfKind(int kind)
{
    switch (kind) {
    case Destination:
        return DialogHost::languageText(QStringLiteral("Bestimmungsland"), QStringLiteral("Country of destination"));
    case Origin: return DialogHost::languageText(QStringLiteral("Ursprungsland"), QStringLiteral("Country of origin"));
    case Dispatch:
        return DialogHost::languageText(QStringLiteral("Versendungsland"), QStringLiteral("Country of dispatch"));
    case Production:
        return DialogHost::languageText(QStringLiteral("Erzeugungsland"), QStringLiteral("Country of production"));
    default: return DialogHost::languageText(QStringLiteral("Ländercodes"), QStringLiteral("Country codes"));
    }
}

void Common_DlgLaenderCode::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, CodeLabelId, CodeLabel);
    DDX_Text(dx, NameLabelId, NameLabel);
}

bool Common_DlgLaenderCode::OnInitDialog()
{
    CodeLabel = DialogHost::languageText(QStringLiteral("Länder-\n&code"), QStringLiteral("Country\n&code"));
    NameLabel = DialogHost::languageText(QStringLiteral("Land"), QStringLiteral("Country"));
    setWindowTitle(captionOfKind(Kind));

    m_picker = CountryPicker();
    m_picker.Open(Name, Code);
    showPicker(QStringLiteral("In diesem Fenster den ISO-Ländercode auswählen"),
               QStringLiteral("Choose the ISO country code in this window"),
               QStringLiteral("In diesem Fenster das Land auswählen"),
               QStringLiteral("Choose the country in this window"));
    return KwbDialog::OnInitDialog();
}

void Common_DlgLaenderCode::OnOK()
{
    // Nothing chosen keeps the code and name the box had.
    m_picker.Result(Code, Name);
    EndDialog(IdOk);
}
