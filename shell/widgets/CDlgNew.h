#pragma once

#include "platform/widgets/KwbDialog.h"
#include "shell/model/CTarvolaZadadeApp.h"

#include <array>

class BitmapButton;

// "Neues Dokument erzeugen" (dialog 367): which of the five forms File New creates. Each
// form has a picture button; after IdOk, Kind holds the choice.
class CDlgNew : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int KindDv1 = CTarvolaZadadeApp::KindDV1;
    // The buttons in the order the dialog asks them, and the kinds they give.
    static constexpr std::array<int, 5> ButtonIds = {1008, 1009, 1016, 1010, 1011};
    static constexpr std::array<int, 5> ButtonKinds = {0, 1, 2, 3, KindDv1};

    explicit CDlgNew(QWidget* parent = nullptr);

    // The kind a button gives; -1 for any other control.
    static int kindOfButton(int controlId);
    BitmapButton* button(int controlId) const;

    // 0-3: Einheitspapier variant 0737, 0747, 0777, 0779; 99: D.V.1.
    int Kind = 0;

protected:
    bool OnInitDialog() override;
    // Enter: the button that has the keyboard focus gives the kind; without one the dialog
    // stays open.
    void OnOK() override;
    // A click on a picture button ends the dialog with that button's own kind.
    bool OnCommand(int id) override;
};
