#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

// "Vorgaben für Zollarten" (dialog 370): picks a duty type code of box 47 from the list,
// showing the meaning of the one selected.
class CDlgZollArten : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 370;
    static constexpr int ListId = 1010;
    static constexpr int MeaningId = 1039;

    explicit CDlgZollArten(QWidget* parent = nullptr);

    // In: the code typed so far (selects the first item it begins). Out: the code chosen.
    QString Code;
    // The meaning of the item selected.
    QString Meaning;

    // Shows the meaning of the item selected in the list.
    void OnSelectionChanged();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
