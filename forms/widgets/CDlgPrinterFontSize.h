#pragma once

#include "forms/model/FormPrintSettings.h"
#include "platform/widgets/KwbDialog.h"

#include <QStringList>

#include <functional>
#include <optional>

class FormsEnvironment;
class QSpinBox;

// "Schriftgrößen für Druck" (dialog 376): the print font size of each form in percent
// ("PrinterFontFactor" of "EHForm_Defaults" and "DV1Form_Defaults"), stored after an OK
// whose check passed, in the settings of the environment handed in. The up-down controls
// step the edits within the accepted range.
class CDlgPrinterFontSize : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int EinheitspapierId = 1000;
    static constexpr int Dv1Id = 1001;
    static constexpr int EinheitspapierSpinId = 1040;
    static constexpr int Dv1SpinId = 1041;
    static constexpr int MinPercent = 50;
    static constexpr int MaxPercent = 150;
    static constexpr int DefaultPercent = FormPrintSettings::DefaultPrinterFontFactor;

    // The environment outlives the dialog.
    explicit CDlgPrinterFontSize(FormsEnvironment& environment, QWidget* parent = nullptr);

    int EinheitspapierFactor = 100;
    int Dv1Factor = 100;
    // The boxes of the open documents whose printed texts would not stay inside them at the
    // factors (Einheitspapier, D.V.1), named as the clerk knows them; a factor left as it is
    // comes as none, and the documents of its form are not measured. When a changed factor
    // leaves any, OK asks before it stores; none set: nothing is measured.
    std::function<QStringList(std::optional<int> einheitspapier, std::optional<int> dv1)> BoxesNotFitting;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void addUpDown(int editId, int spinId);

    FormsEnvironment& m_environment;
};
