#pragma once

#include "platform/widgets/KwbDialog.h"

// "Vorgaben für Feld 19" (dialog 357): whether the goods travel in a container.
class CDlgEH_Default19 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 357;
    static constexpr int FirstRadioId = 1017;

    explicit CDlgEH_Default19(QWidget* parent = nullptr);

    // In and out: 0 not in a container, 1 in a container. With neither button chosen the
    // choice comes back as it went in.
    int Choice = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_checked = -1;
};
