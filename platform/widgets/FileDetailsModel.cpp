/*
 * Replaces the display text of the size and date columns of a file system model with
 * German-formatted text, leaving other roles, columns and source models to the base proxy; the
 * static formatters also serve the dialog to measure those columns.
 */
#include "platform/widgets/FileDetailsModel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {

QLocale german()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

}  // namespace

QString FileDetailsModel::sizeText(qint64 bytes)
{
    // One decimal with 1024-based units: 1536 bytes gives 1,5 KB.
    return german().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString FileDetailsModel::dateText(const QDateTime& time)
{
    // An invalid time shows as an empty cell.
    return time.isValid() ? german().toString(time.toLocalTime(), QString::fromLatin1(DateFormat)) : QString();
}

QVariant FileDetailsModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == DateColumn)
        return dateText(files->lastModified(source));
    // Folders show no size; drives and other entries keep the model's text.
    if (files->isDir(source) || !files->fileInfo(source).isFile())
        return QIdentityProxyModel::data(index, role);
    return sizeText(files->size(source));
}
