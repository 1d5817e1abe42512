/*
 * Country picker built on CodePickerDialog. Init sets the two labels and the caption for Kind by
 * language, opens a fresh CountryPicker on the Name and Code passed in, and fills both lists
 * through showPicker. OK takes the picker's result into Code and Name. CodeToName only forwards to
 * CountryCodes.
 */
#include "entry/widgets/Common_DlgLaenderCode.h"

#include "entry/model/CountryCodes.h"
#include "entry/model/EntryMessages.h"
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
    // Any kind outside 1 to 4, the default 0 included, gets the general country codes caption.
    switch (kind) {
    case Destination:
        return DialogHost::languageText(EntryMessages::countryOfDestination(), EntryMessages::countryOfDestinationEn());
    case Origin: return DialogHost::languageText(EntryMessages::countryOfOrigin(), EntryMessages::countryOfOriginEn());
    case Dispatch:
        return DialogHost::languageText(EntryMessages::countryOfDispatch(), EntryMessages::countryOfDispatchEn());
    case Production:
        return DialogHost::languageText(EntryMessages::countryOfProduction(), EntryMessages::countryOfProductionEn());
    default: return DialogHost::languageText(EntryMessages::countryCodes(), EntryMessages::countryCodesEn());
    }
}

void Common_DlgLaenderCode::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, CodeLabelId, CodeLabel);
    DDX_Text(dx, NameLabelId, NameLabel);
}

bool Common_DlgLaenderCode::OnInitDialog()
{
    CodeLabel = DialogHost::languageText(EntryMessages::countryCodeLabel(), EntryMessages::countryCodeLabelEn());
    NameLabel = DialogHost::languageText(EntryMessages::countryLabel(), EntryMessages::countryLabelEn());
    setWindowTitle(captionOfKind(Kind));

    // The picker is reset to a default-constructed one before Open, so each initialisation starts
    // from the Name and Code it is given.
    m_picker = CountryPicker();
    m_picker.Open(Name, Code);
    showPicker(EntryMessages::countryCodeListTip(), EntryMessages::countryCodeListTipEn(),
               EntryMessages::countryNameListTip(), EntryMessages::countryNameListTipEn());
    return KwbDialog::OnInitDialog();
}

void Common_DlgLaenderCode::OnOK()
{
    // Nothing chosen gives an empty code and name.
    m_picker.Result(Code, Name);
    EndDialog(IdOk);
}
