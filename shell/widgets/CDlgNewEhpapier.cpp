/*
 * Sets Variant from the stored LastEhType before the base OnInitDialog puts it into the radio
 * group. OnOK reads the group back through UpdateData and stores the confirmed value.
 */
#include "shell/widgets/CDlgNewEhpapier.h"

#include "platform/widgets/DataExchange.h"
#include "resources/DialogTemplates.h"
#include "shell/model/CTarvolaZadadeApp.h"

#include <array>

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kLastEhType = QStringLiteral("LastEhType");

constexpr std::array<int, 4> kVariants = {0, 1, 2, 3};

}  // namespace

CDlgNewEhpapier::CDlgNewEhpapier(QWidget* parent) : KwbDialog(DialogTemplates::NewEinheitspapier, parent) {}

int CDlgNewEhpapier::variantOfStored(int lastEhType)
{
    // A stored value outside 0-3, for example 7 or -1, gives variant 0.
    if (lastEhType < 0 || lastEhType >= int(kVariants.size()))
        return kVariants[0];
    return kVariants[size_t(lastEhType)];
}

void CDlgNewEhpapier::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, FirstRadioId, Variant);
}

bool CDlgNewEhpapier::OnInitDialog()
{
    Variant = variantOfStored(theApp().GetProfileInt(kSection, kLastEhType, 0));
    return KwbDialog::OnInitDialog();
}

void CDlgNewEhpapier::OnOK()
{
    // When the exchange fails, the dialog stays open and nothing is stored.
    if (!UpdateData(true))
        return;
    EndDialog(IdOk);
    // Stored only on this path, so Cancel leaves the previous LastEhType in place.
    theApp().WriteProfileInt(kSection, kLastEhType, Variant);
}
