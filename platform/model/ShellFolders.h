#pragma once

#include <QString>

#include <optional>

// The folders the Windows shell gave the program.
namespace ShellFolders {

// The user's documents folder (the XDG documents folder); nothing when it cannot be found.
std::optional<QString> documentsFolder();

// The documents folder, and on a fresh account without one the default "~/Documents",
// made now; nothing when a configured folder is missing or the folder cannot be made.
std::optional<QString> documentsFolderMadeOnFirstUse();

// "<documents>/<appName>", created on first use; nothing when the documents folder
// cannot be found or the folder cannot be created.
std::optional<QString> dataFolder(const QString& appName);

// The path of an existing file in the folder whose name equals the given one but for case
// ("Artikel1.dbf" finds "ARTIKEL1.DBF"); otherwise folder + "/" + name.
QString findFileIgnoringCase(const QString& folder, const QString& name);

// Joins with "/"; splits at either "/" or "\" where a Windows path was split at "\".
QString fileNameOf(const QString& path);
QString folderOf(const QString& path);

}  // namespace ShellFolders
