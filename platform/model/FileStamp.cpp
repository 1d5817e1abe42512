#include "platform/model/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

FileStamp FileStamp::of(const QString& path)
{
    const QFileInfo info(path);
    FileStamp stamp;
    if (!info.isFile() || !info.isReadable())
        return stamp;
    stamp.m_checksum = checksumOf(path, info.size());
    stamp.m_size = info.size();
    stamp.m_modified = info.lastModified();
    return stamp;
}

FileStamp FileStamp::ofWritten(const QString& path, const QByteArray& contents)
{
    const QFileInfo info(path);
    FileStamp stamp;
    if (!info.isFile())
        return stamp;
    stamp.m_checksum = QCryptographicHash::hash(contents, QCryptographicHash::Sha256);
    stamp.m_size = info.size();
    stamp.m_modified = info.lastModified();
    return stamp;
}

bool FileStamp::changedAt(const QString& path) const
{
    if (!isValid())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (!info.isFile())
        return true;
    if (info.size() != m_size || info.lastModified() != m_modified)
        return true;
    return checksumOf(path, m_size) != m_checksum;
}

QByteArray FileStamp::checksumOf(const QString& path, qint64 size)
{
    if (size > ChecksumLimit)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}
