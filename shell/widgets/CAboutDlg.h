#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

#include <functional>

// The about box (dialog 100): product and version, the maker's notice and contact lines,
// the maker's web address and the way to the system information.
class CAboutDlg : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 100;
    static constexpr int IconId = 1007;
    static constexpr int VersionLineId = 1001;
    static constexpr int NoticeId = 1002;
    static constexpr int ContactId = 1003;
    static constexpr int BlankId = 1006;
    static constexpr int SystemInfoId = 1005;
    static constexpr int HomePageId = 32801;
    static constexpr int HelpContext = 101;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // Sets the texts, then runs the box with the help context 101.
    int DoModal();

    QString VersionLine;
    QString NoticeText;
    QString ContactText;
    // The application's home-page command, run after the box closed by the address button.
    std::function<void()> HomePageCommand;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    void OnSystemInfo();
    void OnHomePage();
};
