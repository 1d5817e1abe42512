#pragma once

#include "platform/widgets/KwbDialog.h"
#include "shell/model/UpdateIndex.h"
#include "shell/widgets/HttpsGet.h"

#include <QString>
#include <QUrl>

#include <functional>

// The web update check (dialog 21140): fetches the maker's update index, looks up the
// program's record and, when the server has a newer version, writes the page
// "Update.html" with the download link into the documents folder and opens it.
class Common_DlgWebUpdateD : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 21140;
    static constexpr int LoadId = 21142;
    static constexpr int ProductId = 21143;
    static constexpr int InstalledId = 21144;
    static constexpr int ResultId = 21145;
    static constexpr const char* IndexPath = "/UpdateIndex.kwbidx";

    explicit Common_DlgWebUpdateD(QWidget* parent = nullptr);

    // The leading digits of the pieces of "3.11.08" (3, 11, 8).
    void SetInstalledVersion(const QString& versionText);

    QString ProductName;
    int InstalledMajor = 0;
    int InstalledMinor = 0;
    int InstalledBuild = 0;
    // The server: "https://" and the host, without "/" at the end.
    QString ServerAddress;
    // The request; tests give it a certificate of their own and a short time limit. It
    // runs while the dialog goes on painting; "Abbrechen" ends it.
    HttpsGet Request;
    // Opens the page with the desktop's handler; false when nothing could open it.
    std::function<bool(const QUrl&)> OpenPage;

    // What the last fetch found (IndexName "@" when none was read).
    QString IndexName = QStringLiteral("@");
    UpdateIndexRecord Record;

    void OnLoadUpdateInfo();
    // Writes and opens the page; true when the dialog may close.
    bool ShowUpdatePage();
    // Where the page is written.
    static QString PagePath();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    UpdateIndex::Version installed() const;
};
