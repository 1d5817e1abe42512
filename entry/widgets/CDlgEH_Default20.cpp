/*
 * Maps the box 20 delivery terms to a radio button and back around the modal run. DoModal first
 * lets BoxPresetRules rewrite Code and pick the starting button and the free-text caption. Only
 * after OK does it turn the chosen button back into Code, so Cancel returns the rewritten Code.
 */
#include "entry/widgets/CDlgEH_Default20.h"

#include "entry/model/BoxPresetRules.h"
#include "platform/widgets/DataExchange.h"

CDlgEH_Default20::CDlgEH_Default20(QWidget* parent) : KwbDialog(TemplateId, parent) {}

int CDlgEH_Default20::DoModal()
{
    const BoxPresetRules::DeliveryTermChoice choice = BoxPresetRules::deliveryTermOnOpening(Code, RadioIndex);
    Code = choice.code;
    RadioIndex = choice.radioIndex;
    OtherText = choice.otherText;
    const int result = KwbDialog::DoModal();
    if (result == IdOk)
        Code = BoxPresetRules::deliveryTermResult(RadioIndex, Code);
    return result;
}

void CDlgEH_Default20::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, FirstRadioId, RadioIndex);
}

bool CDlgEH_Default20::OnInitDialog()
{
    // The clerk's own text shows as typed, an ampersand included.
    QString caption = OtherText;
    // For example, "A&B" is set as "A&&B", so the button shows one ampersand and takes no mnemonic
    // from it.
    SetDlgItemText(FirstRadioId, caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    const bool focusFirst = KwbDialog::OnInitDialog();
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}
