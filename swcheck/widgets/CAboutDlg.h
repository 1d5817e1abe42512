#pragma once

#include "platform/widgets/KwbDialog.h"

// "Info über KWB_SW_Check" (dialog 100): the program icon, name and version.
class CAboutDlg : public KwbDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
