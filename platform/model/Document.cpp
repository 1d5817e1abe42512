#include "platform/model/Document.h"

#include "platform/model/Archive.h"
#include "platform/model/AtomicFile.h"
#include "platform/model/ChecksummingReader.h"
#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"
#include "platform/model/RegularFile.h"
#include "platform/model/SaveJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

QString cannotOpenText(const QString& path)
{
    return PlatformMessages::fileCannotBeOpened().arg(QDir::toNativeSeparators(path));
}

QString damagedText(const QString& path)
{
    return PlatformMessages::fileDamaged().arg(QDir::toNativeSeparators(path));
}

QString badFormatText(const QString& path, const char* reason)
{
    QString text = PlatformMessages::fileHasNoValidFormat().arg(QDir::toNativeSeparators(path));
    const QString why = QString::fromUtf8(reason).trimmed();
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}

QString cannotCreateText(const QString& path)
{
    return PlatformMessages::fileCannotBeOpenedForWriting().arg(QDir::toNativeSeparators(path));
}

QString saveFailedText(const QString& path)
{
    return PlatformMessages::fileNotSavedOldKept().arg(QDir::toNativeSeparators(path));
}

// Whether two paths, both given, name the same place.
bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString saveIncompleteText(const QString& path, const QString& copy)
{
    return PlatformMessages::fileSaveLeftIncomplete().arg(QDir::toNativeSeparators(path),
                                                          QDir::toNativeSeparators(copy));
}

// A save of the file that was cut off is mended before it is read; the clerk is told which
// version the file now holds. False, with the message, when no whole version could be had.
bool mendInterruptedSave(const QString& path, QString& error)
{
    const SaveJournal::Recovery recovery = SaveJournal::recover(path);
    switch (recovery.outcome) {
    case SaveJournal::Outcome::None: return true;
    case SaveJournal::Outcome::KeptOld:
    case SaveJournal::Outcome::KeptNew:
        MessageBox::show(SaveJournal::message(recovery), MessageBox::IconWarning);
        return true;
    case SaveJournal::Outcome::Incomplete:
    case SaveJournal::Outcome::Busy: break;
    }
    error = SaveJournal::message(recovery);
    return false;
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
    m_stampPath.clear();
    m_stamp = FileStamp();
    SetModifiedFlag(false);
    if (hadPath)
        notify();
    return true;
}

bool Document::OnOpenDocument(const QString& path)
{
    m_lastError.clear();
    // Only a regular file, and opened without waiting: a FIFO or a device named as a
    // document would otherwise hold the program until some writer comes.
    QFile file;
    if (!RegularFile::OpenForReading(file, path)) {
        setLastError(cannotOpenText(path));
        return false;
    }
    // Read while no save in place of the file is at work; one that was cut off is mended
    // first.
    if (!SaveJournal::lock(file.handle(), false, SaveJournal::LockWait)) {
        setLastError(PlatformMessages::fileBeingSavedElsewhere().arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (SaveJournal::pending(path)) {
        file.close();
        QString error;
        if (!mendInterruptedSave(path, error)) {
            setLastError(error);
            return false;
        }
        if (!RegularFile::OpenForReading(file, path) ||
            !SaveJournal::lock(file.handle(), false, SaveJournal::LockWait)) {
            setLastError(cannotOpenText(path));
            return false;
        }
    }
    // The attributes before the first byte is read: a write by someone else while we read
    // then shows as a change at the next save.
    const FileStamp opened = FileStamp::ofDescriptor(file.handle());
    DeleteContents();
    // Cleared before reading: a reader that converts an older format marks the result modified.
    SetModifiedFlag(false);
    std::optional<uint64_t> checksum;
    try {
        ChecksummingReader reader(file);
        {
            Archive ar(&reader, Archive::Load);
            Serialize(ar);
        }
        checksum = reader.finish();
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
    file.close();
    m_stampPath = path;
    m_stamp = checksum && opened.isValid() ? opened.withChecksum(*checksum) : opened;
    SetPathName(path);
    return true;
}

bool Document::OnSaveDocument(const QString& path)
{
    m_lastError.clear();
    // Built in memory first: the file is then written, checked and replaced in one step.
    QByteArray bytes;
    try {
        // Room for as much as the file held (up to a bound, whatever lies at the path): a
        // large form is then built without moving its bytes to ever larger buffers.
        bytes.reserve(qsizetype(std::clamp<qint64>(QFileInfo(path).size(), 0, 256 * 1024 * 1024)));
        Archive ar(&bytes);
        Serialize(ar);
    } catch (const std::exception&) {
        setLastError(saveFailedText(path));
        return false;
    }
    AtomicFile::Report report;
    switch (AtomicFile::write(path, bytes, &report)) {
    case AtomicFile::Result::CannotCreate: setLastError(cannotCreateText(path)); return false;
    case AtomicFile::Result::WriteFailed:
        // Written in place and put back: the file holds what it held, only its time is new.
        if (report.stamp.isValid() && samePath(path, m_stampPath) && m_stamp.sameContents(report.stamp))
            m_stamp = report.stamp;
        setLastError(saveFailedText(path));
        return false;
    // The document stays modified: the clerk can save it under another name.
    case AtomicFile::Result::Incomplete: setLastError(saveIncompleteText(path, report.copyPath)); return false;
    case AtomicFile::Result::Written: break;
    }
    m_stampPath = path;
    m_stamp = report.stamp;
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool Document::FileChangedSince(const QString& path) const
{
    return samePath(path, m_stampPath) && m_stamp.changedAt(path);
}

FileStamp Document::fileStamp() const
{
    return samePath(m_path, m_stampPath) ? m_stamp : FileStamp();
}

void Document::adoptFileStamp(const QString& path, const FileStamp& stamp)
{
    m_stampPath = path;
    m_stamp = stamp;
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
