/*
 * Builds the box 36 preference code from two combo boxes: one for the first digit and one for the
 * second and third digits. Each box shows a description from BoxPresetTables for its current
 * index. OnInitDialog sets both indexes from BoxPresetRules::preferenceOnOpening(Code), and OnOK
 * joins the two current texts into Code.
 */
#include "entry/widgets/CDlgEH_Default36.h"

#include "entry/model/BoxPresetRules.h"
#include "entry/model/BoxPresetTables.h"

#include <QComboBox>
#include <QSignalBlocker>

CDlgEH_Default36::CDlgEH_Default36(QWidget* parent) : KwbDialog(TemplateId, parent)
{
    connect(firstList(), &QComboBox::currentIndexChanged, this, [this] { showFirstDescription(); });
    connect(lastList(), &QComboBox::currentIndexChanged, this, [this] { showLastDescription(); });
}

QComboBox* CDlgEH_Default36::firstList() const
{
    return control<QComboBox>(FirstListId);
}

QComboBox* CDlgEH_Default36::lastList() const
{
    return control<QComboBox>(LastListId);
}

bool CDlgEH_Default36::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    const BoxPresetRules::PreferenceChoice choice = BoxPresetRules::preferenceOnOpening(Code);
    {
        // Both boxes are silenced while their indexes are set, so no description handler runs
        // halfway through setup. The two calls after the block fill both labels once.
        const QSignalBlocker firstBlocker(firstList());
        const QSignalBlocker lastBlocker(lastList());
        firstList()->setCurrentIndex(choice.firstIndex);
        lastList()->setCurrentIndex(choice.lastIndex);
    }
    showFirstDescription();
    showLastDescription();
    AddToolTip(FirstListId, 299);
    AddToolTip(LastListId, 299);
    AddToolTip(IdCancel, 261);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

void CDlgEH_Default36::showFirstDescription()
{
    SetDlgItemText(FirstDescriptionId, BoxPresetTables::preferenceFirstDescription(firstList()->currentIndex()));
}

void CDlgEH_Default36::showLastDescription()
{
    SetDlgItemText(LastDescriptionId, BoxPresetTables::preferenceLastDescription(lastList()->currentIndex()));
}

void CDlgEH_Default36::OnOK()
{
    Part1 = firstList()->currentText();
    Part2 = lastList()->currentText();
    // For example, "1" and "00" give "100". Part1 and Part2 are kept apart for the caller.
    Code = Part1 + Part2;
    EndDialog(IdOk);
}
