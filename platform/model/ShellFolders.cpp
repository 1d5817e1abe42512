/*
 * Finds the user's documents folder, taking XDG_DOCUMENTS_DIR first and Qt's documents location
 * otherwise, and accepts it only when it is an existing directory. documentsFolderMadeOnFirstUse
 * may create the default "<home>/Documents", but only when no variable named a folder. dataFolder
 * builds on that result and creates an app subfolder. The path helpers split at either "/" or "\",
 * and findFileIgnoringCase falls back to a scan of the folder when the exact name does not exist.
 */
#include "platform/model/ShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The XDG variable names the folder directly; user-dirs.dirs may write it as "$HOME/...".
std::optional<QString> documentsFromEnvironment()
{
    QString path = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    // "$HOME" is five characters, so mid(5) keeps the rest: "$HOME/Docs" becomes "<home>/Docs". A
    // relative value such as "Docs" is then rejected.
    if (path.startsWith(QLatin1String("$HOME")))
        path = QDir::homePath() + path.mid(5);
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    return path;
}

qsizetype lastSeparator(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so the result is -1 only when neither
    // occurs.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

}  // namespace

namespace ShellFolders {

std::optional<QString> documentsFolder()
{
    QString path =
        documentsFromEnvironment().value_or(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // A named folder that is not an existing directory counts as not found. cleanPath drops
    // doubled and trailing separators.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return std::nullopt;
    return QDir::cleanPath(path);
}

std::optional<QString> documentsFolderMadeOnFirstUse()
{
    if (std::optional<QString> existing = documentsFolder())
        return existing;
    // Only the folder nobody named: a configured one that is missing (a share not mounted)
    // is not replaced by an empty local folder.
    if (!qEnvironmentVariable("XDG_DOCUMENTS_DIR").isEmpty())
        return std::nullopt;
    const QString fallback = QDir::homePath() + QStringLiteral("/Documents");
    // Creation happens only when Qt's location resolves exactly to "<home>/Documents" and the home
    // exists. mkpath also succeeds when the folder already exists.
    if (QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) != fallback ||
        !QFileInfo(QDir::homePath()).isDir() || !QDir().mkpath(fallback))
        return std::nullopt;
    return fallback;
}

std::optional<QString> dataFolder(const QString& appName)
{
    const auto documents = documentsFolderMadeOnFirstUse();
    if (!documents)
        return std::nullopt;
    const QString path = *documents + u'/' + appName;
    if (!QDir().mkpath(path))
        return std::nullopt;
    return path;
}

QString findFileIgnoringCase(const QString& folder, const QString& name)
{
    const QString exact = folder.isEmpty() || folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Hidden and system entries are listed so that dot files match too. Sorting by name makes the
    // first match the same on each call when names differ only in case.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return exact.left(exact.size() - name.size()) + entry;
    }
    // With no match, the exact path comes back although nothing is there, so a caller can create
    // the file at it.
    return exact;
}

QString fileNameOf(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString folderOf(const QString& path)
{
    const qsizetype separator = lastSeparator(path);
    // "a/b" gives "a". "/x" has its separator at 0 and gives an empty folder, as does a path with
    // no separator.
    return separator < 0 ? QString() : path.left(separator);
}

}  // namespace ShellFolders
