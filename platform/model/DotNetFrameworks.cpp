/*
 * Finds the Windows folder from the environment, walks down to Microsoft.NET and then Framework,
 * matching each folder name in any case, and lists the entries of that folder whose names begin
 * with "v". Each level is first tried as spelled and only scanned when that spelling is not a
 * folder.
 */
#include "platform/model/DotNetFrameworks.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A child folder of dir by name, spelled in any case as the Windows folder tree may be.
std::optional<QString> childFolder(const QString& dir, const QString& name)
{
    if (QFileInfo(dir + u'/' + name).isDir())
        return dir + u'/' + name;
    // Only folders are scanned, so a file that happens to carry the name is never taken as this
    // level.
    const QStringList entries = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // Where several spellings exist side by side, the first one the listing yields wins.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir + u'/' + entry;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> DotNetFrameworks::WindowsFolder()
{
    for (const char* name : {"WINDIR", "SystemRoot"}) {
        const QString folder = qEnvironmentVariable(name);
        // An empty WINDIR counts as unset and falls through to SystemRoot.
        if (!folder.isEmpty())
            return folder;
    }
    return std::nullopt;
}

std::optional<QList<DotNetFrameworks::Entry>> DotNetFrameworks::Search()
{
    const std::optional<QString> windows = WindowsFolder();
    if (!windows)
        return std::nullopt;
    QList<Entry> found;
    std::optional<QString> frameworks = childFolder(*windows, QStringLiteral("Microsoft.NET"));
    if (frameworks)
        frameworks = childFolder(*frameworks, QStringLiteral("Framework"));
    // A Windows folder without Microsoft.NET or Framework gives an empty list, not none: none is
    // kept for a missing Windows folder alone.
    if (!frameworks)
        return found;
    QDir dir(*frameworks);
    dir.setNameFilters({QStringLiteral("v*")});
    // Files, hidden and system entries are listed as well, so a file named "v…" shows up with
    // isFolder false; the filter lacks QDir::CaseSensitive, so "V…" matches too.
    dir.setFilter(QDir::Dirs | QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& entry : entries)
        found.append({entry.fileName(), entry.isDir()});
    return found;
}
