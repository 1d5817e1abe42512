/*
 * Shows the two stored print correction factors as percents, checks each against MinPercent to
 * MaxPercent, and on OK writes both back as per mille. OnInitDialog loads the fields from the
 * environment's settings before the base initialisation runs, and OnOK stores nothing unless the
 * data exchange with its range check succeeds.
 */
#include "forms/widgets/Common_CDlgPrintSizeCorr.h"

#include "forms/model/FormPrintSettings.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogHost.h"
#include "resources/DialogTemplates.h"

#include <cmath>

namespace {

const QString kSection = FormPrintSettings::correctionSection();
const QString kVertical = FormPrintSettings::factorVEntry();
const QString kHorizontal = FormPrintSettings::factorHEntry();

}  // namespace

Common_CDlgPrintSizeCorr::Common_CDlgPrintSizeCorr(FormsEnvironment& environment, QWidget* parent)
    : KwbDialog(DialogTemplates::PrintSizeCorrection, parent), m_environment(environment)
{}

double Common_CDlgPrintSizeCorr::percentOf(int perMille)
{
    // For example, 1012 per mille shows as 101.2 percent.
    return FormPrintSettings::validPrintFactor(perMille) / 10.0;
}

int Common_CDlgPrintSizeCorr::perMilleOf(double percent)
{
    // Rounds to the nearest whole per mille, halves away from zero: 100.04 percent gives 1000.4
    // and is stored as 1000; 97.25 gives 972.5 and is stored as 973.
    return int(std::lround(percent * 10.0));
}

void Common_CDlgPrintSizeCorr::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, VerticalId, Vertical);
    DDV_MinMaxDouble(dx, Vertical, MinPercent, MaxPercent);
    DDX_Text(dx, HorizontalId, Horizontal);
    DDV_MinMaxDouble(dx, Horizontal, MinPercent, MaxPercent);
}

bool Common_CDlgPrintSizeCorr::OnInitDialog()
{
    Vertical = percentOf(m_environment.profileInt(kSection, kVertical, FormPrintSettings::NoCorrection));
    Horizontal = percentOf(m_environment.profileInt(kSection, kHorizontal, FormPrintSettings::NoCorrection));
    const bool result = KwbDialog::OnInitDialog();
    // Language index 1 takes the English texts for the title, the labels and Cancel; any other
    // index keeps the template's texts.
    if (DialogHost::current().languageIndex() == 1) {
        setWindowTitle(FormsMessages::printAreaCorrectionTitleEn());
        SetDlgItemText(21005, FormsMessages::verticalCorrectionEn());
        SetDlgItemText(21006, FormsMessages::horizontalCorrectionEn());
        SetDlgItemText(21007, FormsMessages::correctionChangesPrintoutEn());
        SetDlgItemText(21008, FormsMessages::decimalPointInputEn());
        SetDlgItemText(IdCancel, FormsMessages::abortEn());
    }
    return result;
}

void Common_CDlgPrintSizeCorr::OnOK()
{
    // A failed range check leaves the dialog open and writes neither entry.
    if (!UpdateData(true))
        return;
    {
        // Both entries are written while one settings batch is held, up to the end of this block.
        const auto batch = m_environment.settingsBatch();
        m_environment.writeProfileInt(kSection, kVertical, perMilleOf(Vertical));
        m_environment.writeProfileInt(kSection, kHorizontal, perMilleOf(Horizontal));
    }
    EndDialog(IdOk);
}
