/*
 * Picks a box 47 duty type from a combo box. Init selects the row Box47Rules finds for the code
 * passed in and shows that row's meaning; OK copies the chosen row's text into Code.
 */
#include "entry/widgets/CDlgZollArten.h"

#include "entry/model/Box47Rules.h"
#include "resources/StringTable.h"

#include <QComboBox>

CDlgZollArten::CDlgZollArten(QWidget* parent) : KwbDialog(TemplateId, parent) {}

bool CDlgZollArten::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    if (auto* list = control<QComboBox>(ListId)) {
        list->setCurrentIndex(Box47Rules::DutyTypeIndexOf(Code));
        connect(list, &QComboBox::currentIndexChanged, this, [this] { OnSelectionChanged(); });
    }
    // The signal is connected only after the starting row is set, so this direct call shows the
    // meaning of that first row.
    OnSelectionChanged();
    return focusFirst;
}

void CDlgZollArten::OnSelectionChanged()
{
    const auto* list = control<QComboBox>(ListId);
    const int index = list ? list->currentIndex() : -1;
    Meaning = index >= 0 && index < int(Box47Rules::DutyTypes.size())
                  ? StringTable::load(Box47Rules::DutyTypes[std::size_t(index)].meaningStringId)
                  : QString();
    SetDlgItemText(MeaningId, Meaning);
}

void CDlgZollArten::OnOK()
{
    // With no row selected, Code keeps the value passed in.
    if (const auto* list = control<QComboBox>(ListId); list && list->currentIndex() >= 0)
        Code = list->currentText();
    EndDialog(IdOk);
}
