/*
 * Asks for the place of signing and produces the date text of box 54. OnInitDialog reads the
 * remember flag, 1 when unset, and, when it is set, the stored place before the controls are
 * filled. OnOK stores both in one RegistryStore batch and builds Result from the trimmed place and
 * today's date.
 */
#include "entry/widgets/CDlgEH_Default54.h"

#include "entry/model/BoxPresetRules.h"
#include "entry/model/EntryEnvironment.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "platform/widgets/DataExchange.h"

#include <QDate>

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kReuse = QStringLiteral("ReuseDatumOrt");
const QString kPlace = QStringLiteral("DatumOrt");

}  // namespace

CDlgEH_Default54::CDlgEH_Default54(EntryEnvironment& environment, QWidget* parent)
    : KwbDialog(TemplateId, parent), m_environment(environment)
{}

void CDlgEH_Default54::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, RememberId, RememberPlace);
    DDX_Text(dx, PlaceId, Place);
}

bool CDlgEH_Default54::OnInitDialog()
{
    const Profile& profile = m_environment.profile();
    RememberPlace = profile.GetProfileInt(kSection, kReuse, 1);
    if (RememberPlace)
        Place = profile.GetProfileString(kSection, kPlace);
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
    // The lines after EndDialog still run, so Result and the profile are filled before the caller
    // reads them.
    EndDialog(IdOk);
    Place = BoxPresetRules::trimmedPlace(Place);
    Profile& profile = m_environment.profile();
    {
        const RegistryStore::Batch batch(profile.store());
        // The flag is always written and the place only when it is remembered, so unchecking
        // leaves the last stored place in the profile.
        profile.WriteProfileInt(kSection, kReuse, RememberPlace);
        if (RememberPlace)
            profile.WriteProfileString(kSection, kPlace, Place);
    }
    Result = BoxPresetRules::datePlaceText(Place, today);
}
