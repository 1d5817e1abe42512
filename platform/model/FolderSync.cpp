/*
 * Opens the folder part of the absolute path as a directory and fsyncs it, closing the descriptor
 * either way.
 */
#include "platform/model/FolderSync.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

bool SyncFolderOf(const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only the fsync result decides; the close result is not checked.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
