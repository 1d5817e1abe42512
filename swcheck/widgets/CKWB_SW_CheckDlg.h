#pragma once

#include "platform/widgets/KwbDialog.h"
#include "swcheck/model/ProductTable.h"

#include <QString>

#include <array>

class CKWB_SW_CheckApp;
class QAction;

// "KWB_SW_Check" (dialog 102): the folder and version found for each product of the
// family, one row each. The caller fills DirText and VersionText (in the order of the
// product table) before it runs the dialog.
class CKWB_SW_CheckDlg : public KwbDialog {
    Q_OBJECT
public:
    // The window menu's item that opens the about box.
    static constexpr int AboutCommand = 16;

    explicit CKWB_SW_CheckDlg(QWidget* parent = nullptr);

    // The result dialog of a "-show" run: filled from the application's search, run modally.
    static void ShowResults(CKWB_SW_CheckApp& app);

    std::array<QString, ProductTable::Count> DirText;
    std::array<QString, ProductTable::Count> VersionText;

    // A command of the window menu: AboutCommand (and the fifteen ids after it) opens the
    // about box; true when handled.
    bool OnSysCommand(int id);
    // The about item of the window menu; null when string 101 is empty.
    QAction* aboutAction() const { return m_about; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    QAction* m_about = nullptr;
};
