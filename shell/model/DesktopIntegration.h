#pragma once

#include "shell/model/DocTemplateInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The program's file types on the Linux desktop, as the registration under HKCR makes them
// known to the Windows shell: a desktop entry for the program, named after its application
// user-model id, and a shared-mime-info package with one type per document template
// (*.aef, *.fdv), its comment the template's file type name. Both are written below a data
// folder ($XDG_DATA_HOME at every start, <prefix>/share when installed); the desktop's
// databases are then refreshed with its own tools, when they are installed.
class DesktopIntegration {
public:
    // Starts a program with its arguments; false when it could not be started.
    using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

    static constexpr const char* UpdateDesktopDatabase = "update-desktop-database";
    static constexpr const char* UpdateMimeDatabase = "update-mime-database";

    // appId: the application user-model id ("KWB.TarvolaZadade.1285.3"); programPath: the
    // program file the desktop entry starts.
    DesktopIntegration(const QString& appId, const QString& programName, const QString& programPath,
                       std::vector<DocTemplateInfo> templates);

    // The desktop file name, "<appId>.desktop".
    QString desktopFileName() const;
    // The MIME type of a template's documents: "application/x-kwb-" and the file type id,
    // lower case ("application/x-kwb-einheitspapier").
    static QString mimeTypeOf(const DocTemplateInfo& t);

    QByteArray desktopEntry() const;
    QByteArray mimePackage() const;

    // Writes <dataHome>/applications/<appId>.desktop and <dataHome>/mime/packages/<appId>.xml
    // where they differ from what is there (a later start rewrites nothing), and refreshes
    // the databases of what changed. False when a file could not be written. A missing tool
    // is no error: the desktop then reads the files when it next rebuilds its databases.
    bool Write(const QString& dataHome) const;

    // The user's data folder: $XDG_DATA_HOME, or ~/.local/share.
    static QString userDataHome();

    // Replaces the way the refresh tools are started (tests); returns the one replaced.
    static ProcessStarter setProcessStarter(ProcessStarter starter);

private:
    static bool writeIfChanged(const QString& path, const QByteArray& contents, bool& changed);

    QString m_appId;
    QString m_programName;
    QString m_programPath;
    std::vector<DocTemplateInfo> m_templates;
};
