#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QStringList>

class QListWidget;

// "Art des Geschäfts" (dialog 359): the nature of the transaction of box 24, a pair of
// digits, shown with the descriptions of the chosen row and of its first digit.
class CDlgEH_Default24 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 359;
    static constexpr int ListId = 1018;
    static constexpr int RowDescriptionId = 1036;
    static constexpr int FirstDigitDescriptionId = 1035;
    // What DoModal gives for any end but OK.
    static constexpr int NotChosen = 3;

    explicit CDlgEH_Default24(QWidget* parent = nullptr);

    // Turns the digits into the list row, runs the dialog and, after OK, the chosen row back
    // into the digits; IdOk, or NotChosen for any other end.
    int DoModal();

    // In and out: the two digits of box 24.
    int FirstDigit = 0;
    int SecondDigit = 0;
    // The chosen list row.
    int ListIndex = 0;
    // Filled by the opener: the descriptions of the first digits 1 to 9 and of the rows.
    QStringList FirstDigitDescriptions;
    QStringList RowDescriptions;

    QListWidget* list() const;

protected:
    bool OnInitDialog() override;

private:
    void showDescriptions();
};
