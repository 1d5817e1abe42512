#include "entry/widgets/CDlgEH_Default54.h"

#include "entry/model/BoxPresetRules.h"
#include "platform/widgets/DataExchange.h"
#include "shell/model/CTarvolaZadadeApp.h"

#include <QDate>

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kReuse = QStringLiteral("ReuseDatumOrt");
const QString kPlace = QStringLiteral("DatumOrt");

}  // namespace

CDlgEH_Default54::CDlgEH_Default54(QWidget* parent) : KwbDialog(TemplateId, parent) {}

void CDlgEH_Default54::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, RememberId, RememberPlace);
    DDX_Text(dx, PlaceId, Place);
}

bool CDlgEH_Default54::OnInitDialog()
{
    RememberPlace = theApp().GetProfileInt(kSection, kReuse, 1);
    if (RememberPlace)
        Place = theApp().GetProfileString(kSection, kPlace);
    const bool focusFirst = KwbDialog::OnInitDialog();
    AddToolTip(PlaceId, 300);
    AddToolTip(IdCancel, 261);
    AddToolTip(IdOk, 259);
    return focusFirst;
}

void CDlgEH_Default54::OnOK()
{
    const QDate today = QDate::currentDate();
    if (!UpdateData(true))
        return;
    EndDialog(IdOk);
    Place = BoxPresetRules::trimmedPlace(Place);
    theApp().WriteProfileInt(kSection, kReuse, RememberPlace);
    if (RememberPlace)
        theApp().WriteProfileString(kSection, kPlace, Place);
    Result = BoxPresetRules::datePlaceText(Place, today);
}
