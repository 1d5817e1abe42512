#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

class QComboBox;

// "Vorgaben für Präferenz" (dialog 362): the three-digit preference code of box 36, chosen
// as its first digit and its second and third digits, each with its description.
class CDlgEH_Default36 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 362;
    static constexpr int FirstListId = 1010;
    static constexpr int LastListId = 1011;
    static constexpr int FirstDescriptionId = 1035;
    static constexpr int LastDescriptionId = 1036;

    explicit CDlgEH_Default36(QWidget* parent = nullptr);

    // In and out: the preference code.
    QString Code;
    // The chosen parts: the first digit, the second and third digits.
    QString Part1;
    QString Part2;

    QComboBox* firstList() const;
    QComboBox* lastList() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void showFirstDescription();
    void showLastDescription();
};
