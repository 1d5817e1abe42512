#pragma once

#include "platform/widgets/KwbDialog.h"

class FormsEnvironment;

// "Druckbereich-Korrektur" (dialog 21146): two factors in percent that scale every printed
// position, stored as per mille in Settings\"PrnFactorV" and "PrnFactorH" after an OK
// whose check passed, in the settings of the environment handed in. A factor is stored to
// the nearest tenth of a percent.
class Common_CDlgPrintSizeCorr : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int VerticalId = 21147;
    static constexpr int HorizontalId = 21148;
    static constexpr double MinPercent = 97.0;
    static constexpr double MaxPercent = 103.0;

    // The environment outlives the dialog.
    explicit Common_CDlgPrintSizeCorr(FormsEnvironment& environment, QWidget* parent = nullptr);

    double Vertical = 0;
    double Horizontal = 0;

    // A stored factor as the percent the dialog shows; none stored or one of 0 and below
    // counts as 1000.
    static double percentOf(int perMille);
    static int perMilleOf(double percent);

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    FormsEnvironment& m_environment;
};
