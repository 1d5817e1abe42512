#pragma once

#include "shell/model/DocTemplateInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The program's file types on the Linux desktop, as the registration under HKCR makes them
// known to the Windows shell: a desktop entry for the program and a shared-mime-info package
// with one type per document template (*.aef, *.fdv), its comment the template's file type
// name. An installation gets them below <prefix>/share, named after the application
// user-model id, from cmake --install; a copy that is not installed (a build folder, an
// unpacked archive) writes them at its start below $XDG_DATA_HOME under a name of its own
// (LocalCopy), so that it never hides the installed entry: beside an installed program it
// claims no file types, and its entry goes at a later start once its program file is gone.
// The desktop's databases are then refreshed with its own tools, when they are installed.
class DesktopIntegration {
public:
    // Starts a program with its arguments; false when it could not be started.
    using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

    static constexpr const char* UpdateDesktopDatabase = "update-desktop-database";
    static constexpr const char* UpdateMimeDatabase = "update-mime-database";

    // An installed program, or a copy of it that is not installed.
    enum class Kind { Installation, LocalCopy };

    // appId: the application user-model id ("KWB.TarvolaZadade.1285.3"), also the name of
    // the program's icon in the icon theme; programPath: the program file the entry starts.
    DesktopIntegration(const QString& appId, const QString& programName, const QString& programPath,
                       std::vector<DocTemplateInfo> templates, Kind kind = Kind::Installation);

    // The desktop file id without ".desktop": the appId for an installation, the appId with
    // ".Arbeitskopie" for a copy that is not installed.
    QString entryId() const;
    // The desktop file name, "<entryId>.desktop".
    QString desktopFileName() const;
    // The MIME type of a template's documents: "application/x-kwb-" and the file type id,
    // lower case ("application/x-kwb-einheitspapier").
    static QString mimeTypeOf(const DocTemplateInfo& t);
    // The signatures a template's files begin with (the older ones the readers still take
    // included), as the MIME package gives them to the desktop; empty for an unknown type.
    static QList<QByteArray> fileSignaturesOf(const DocTemplateInfo& t);
    // The icon of that type in the icon theme: the MIME type with "-" for "/"
    // ("application-x-kwb-einheitspapier"), the name the desktop looks up by default.
    static QString mimeIconNameOf(const DocTemplateInfo& t);
    // One argument of an Exec line: as it is when it has none of the characters the desktop
    // entry format reserves, otherwise in double quotes (with ", `, $ and \ escaped); % is
    // always doubled. Openers that keep the quotes (xdg-open 1.1.3) so start any plain path.
    static QString execArgument(const QString& argument);

    // Whether programPath is an installed program: <prefix>/bin/<program> with the
    // installation's desktop entry <prefix>/share/applications/<appId>.desktop.
    static bool isInstalled(const QString& appId, const QString& programPath);
    // The icon a copy that is not installed names in its entry: the scalable picture the
    // build lays beside the program (icons/hicolor/scalable/apps/<appId>.svg) by its path,
    // else the theme name.
    static QString localIconOf(const QString& appId, const QString& programPath);

    // Whether a copy that is not installed names the file types in its entry (MimeType),
    // which makes it their default program on the desktop: only while no installed program
    // is registered, which would otherwise be pushed aside, as the user's own entries come
    // first. An installation always names them.
    void setClaimsFileTypes(bool claims) { m_claimsFileTypes = claims; }

    QByteArray desktopEntry() const;
    QByteArray mimePackage() const;

    // Writes <dataHome>/applications/<entryId>.desktop and <dataHome>/mime/packages/<entryId>.xml
    // where they differ from what is there (a later start rewrites nothing), and refreshes
    // the databases of what changed. False when a file could not be written. A missing tool
    // is no error: the desktop then reads the files when it next rebuilds its databases.
    bool Write(const QString& dataHome) const;

    // The user's data folder: $XDG_DATA_HOME, or ~/.local/share.
    static QString userDataHome();
    // The folders the desktop reads entries from, the first most preferred: the user's data
    // folder, then $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset).
    static QStringList desktopDataDirs();
    // Whether one of them holds the entry of an installed program, applications/<appId>.desktop.
    static bool installationRegistered(const QString& appId, const QStringList& dataDirs);
    // The program file an entry's Exec line starts; empty when there is none.
    static QString programOfEntry(const QByteArray& entry);

    // Tidies what a copy that is not installed left in dataHome at an earlier start: its
    // entry and MIME package go when the entry's program file is gone; beside a registered
    // installation the entry keeps no file types. Refreshes the databases of what changed.
    // False when a file could not be removed or written.
    static bool TidyLocalCopy(const QString& appId, const QString& dataHome, bool installationPresent);

    // Replaces the way the refresh tools are started (tests); returns the one replaced.
    static ProcessStarter setProcessStarter(ProcessStarter starter);

private:
    static bool writeIfChanged(const QString& path, const QByteArray& contents, bool& changed);
    static QString localEntryId(const QString& appId);

    QString m_appId;
    QString m_programName;
    QString m_programPath;
    std::vector<DocTemplateInfo> m_templates;
    Kind m_kind;
    bool m_claimsFileTypes = true;
};
