#pragma once

#include <QString>

// A file replaced by rename is only safe from a power cut once the folder's entry is on disk
// as well: syncs the folder that holds the file. False when the folder cannot be opened or
// synced (the file itself is then already in place).
bool SyncFolderOf(const QString& filePath);
