#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

// "Vorgaben für Feld 20" (dialog 358): the delivery terms. A text that is none of the codes
// shows on the first button, in capitals, and comes back as it is when that button is
// chosen.
class CDlgEH_Default20 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 358;
    static constexpr int FirstRadioId = 1017;

    explicit CDlgEH_Default20(QWidget* parent = nullptr);

    // Turns the code into the buttons' state, runs the dialog and, after OK, the chosen
    // button back into the code. The code is in capitals afterwards, whatever the end.
    int DoModal();

    // In and out: the delivery terms of box 20.
    QString Code;
    // The chosen button: 0 the free text, 1 to 14 the codes.
    int RadioIndex = 0;
    // The caption of the first button.
    QString OtherText;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
};
