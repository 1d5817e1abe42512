#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

// "Vorgaben für Feld 1" (dialog 355): the three parts of box 1, each a radio group.
class CDlgEH_Default01 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 355;
    static constexpr int FirstRadioIds[3] = {1017, 1022, 1031};

    explicit CDlgEH_Default01(QWidget* parent = nullptr);

    // In and out: the three parts of box 1. A part whose group has no button chosen comes
    // back as it went in.
    QString Text1;
    QString Text2;
    QString Text3;
    // The chosen button of each group, from 0; -1 for none.
    int Radio1 = -1;
    int Radio2 = -1;
    int Radio3 = -1;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
