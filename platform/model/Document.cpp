#include "platform/model/Document.h"

#include "platform/model/Archive.h"
#include "platform/model/FolderSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace {

QString cannotOpenText(const QString& path)
{
    return QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.").arg(QDir::toNativeSeparators(path));
}

QString damagedText(const QString& path)
{
    return QStringLiteral("Die Datei „%1“ ist beschädigt oder unvollständig und kann nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString badFormatText(const QString& path, const char* reason)
{
    QString text = QStringLiteral("Die Datei „%1“ hat kein gültiges Format und kann nicht gelesen werden.")
                       .arg(QDir::toNativeSeparators(path));
    const QString why = QString::fromUtf8(reason).trimmed();
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}

QString cannotCreateText(const QString& path)
{
    return QStringLiteral("Die Datei „%1“ kann nicht zum Schreiben geöffnet werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString saveFailedText(const QString& path)
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden. "
                          "Eine bereits vorhandene Datei dieses Namens ist unverändert geblieben.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

Document::Document() = default;

Document::~Document() = default;

bool Document::OnNewDocument()
{
    m_lastError.clear();
    DeleteContents();
    const bool hadPath = !m_path.isEmpty();
    m_path.clear();
    SetModifiedFlag(false);
    if (hadPath)
        notify();
    return true;
}

bool Document::OnOpenDocument(const QString& path)
{
    m_lastError.clear();
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        setLastError(cannotOpenText(path));
        return false;
    }
    DeleteContents();
    // Cleared before reading: a reader that converts an older format marks the result modified.
    SetModifiedFlag(false);
    try {
        Archive ar(&file, Archive::Load);
        Serialize(ar);
    } catch (const ArchiveException& e) {
        DeleteContents();
        SetModifiedFlag(false);
        setLastError(e.cause() == ArchiveException::BadFormat ? badFormatText(path, e.what()) : damagedText(path));
        return false;
    } catch (const std::exception&) {
        // Any other failure inside a reader means the data did not fit what it expected.
        DeleteContents();
        SetModifiedFlag(false);
        setLastError(damagedText(path));
        return false;
    }
    SetPathName(path);
    return true;
}

bool Document::OnSaveDocument(const QString& path)
{
    m_lastError.clear();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setLastError(cannotCreateText(path));
        return false;
    }
    try {
        Archive ar(&file, Archive::Store);
        Serialize(ar);
    } catch (const std::exception&) {
        // The temporary file is dropped; the old file stays as it was.
        file.cancelWriting();
        setLastError(saveFailedText(path));
        return false;
    }
    if (!file.commit()) {
        setLastError(saveFailedText(path));
        return false;
    }
    // The new file is in place; a power cut must not take its name back. A folder that
    // cannot be synced (some network file systems) leaves the saved file as it is.
    SyncFolderOf(path);
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

void Document::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    notify();
}

void Document::SetPathName(const QString& path)
{
    const QString full = path.isEmpty() || QDir::isAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath();
    const QString title = QFileInfo(full).fileName();
    if (full == m_path && title == m_title)
        return;
    m_path = full;
    m_title = title;
    notify();
}

void Document::ClearPathName()
{
    if (m_path.isEmpty())
        return;
    m_path.clear();
    notify();
}

void Document::SetTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    notify();
}

void Document::notify()
{
    if (m_listener)
        m_listener();
}
