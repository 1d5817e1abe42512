#pragma once

#include "platform/widgets/KwbDialog.h"

// "Neues Einheitspapier" (dialog 345): the form variant of an Einheitspapier that has none.
// It preselects the variant chosen last (Settings\"LastEhType"); OK stores the choice.
// Variant holds the result after any end of the dialog: the confirmed one after IdOk, the
// preselected one otherwise.
class CDlgNewEhpapier : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int FirstRadioId = 1017;

    explicit CDlgNewEhpapier(QWidget* parent = nullptr);

    // 0-3: variant 0737, 0747, 0777, 0779.
    int Variant = 0;

    // The variant a stored "LastEhType" stands for; a value outside 0-3 counts as 0.
    static int variantOfStored(int lastEhType);

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
