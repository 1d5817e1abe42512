/*
 * Keeps the recent-file list in memory and mirrors it into the profile section. `ReadList` loads
 * it; `Add` and `Remove` change it and write it back at once through `WriteList`. `displayName`
 * turns an entry into numbered menu text.
 */
#include "platform/widgets/RecentFileList.h"

#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kShortLength = 30;

QString section()
{
    return QString::fromLatin1(RecentFileList::Section);
}

QString entryName(int index)
{
    // Entries are numbered from 1, so index 0 is stored as "File1".
    return QStringLiteral("File%1").arg(index + 1);
}

QString normalised(const QString& path)
{
    // Relative paths and "." or ".." parts resolve to one form, so the same file reached two ways
    // becomes one entry.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// "/home/anna/Zoll/2021/Maerz/Einfuhr.aef" -> "/home/.../Einfuhr.aef": the first folder
// and the file name, else the file name alone.
QString shortened(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() <= kShortLength)
        return native;
    const QString sep = QDir::separator();
    const QString name = QFileInfo(path).fileName();
    const QStringList parts = native.split(sep);
    // With two parts or fewer there is no folder in the middle to leave out.
    if (parts.size() > 2) {
        // A path starting with the separator splits into an empty first part, so the head becomes
        // the separator plus the first folder; otherwise the first part itself, such as a drive on
        // Windows, is the head.
        const QString head = parts.at(0).isEmpty() ? sep + parts.at(1) : parts.at(0);
        const QString candidate = head + sep + QStringLiteral("...") + sep + name;
        // When even the shortened form is too long, because the file name itself is long, the name
        // alone is shown.
        if (candidate.size() <= kShortLength)
            return candidate;
    }
    return name;
}

}  // namespace

RecentFileList::RecentFileList() = default;

void RecentFileList::ReadList()
{
    m_entries.clear();
    const Profile& profile = Profile::instance();
    for (int i = 0; i < MaxEntries; ++i) {
        const QString path = profile.GetProfileString(section(), entryName(i));
        // Empty and repeated entries are skipped, so a gap in the numbering leaves no hole in the
        // list.
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries.append(path);
    }
}

void RecentFileList::WriteList() const
{
    Profile& profile = Profile::instance();
    // The section is rewritten whole, so entries that left the list do not come back; in one
    // write of the file, under one wait for the settings' lock.
    const RegistryStore::Batch batch(profile.store());
    profile.DeleteSection(section());
    for (int i = 0; i < size(); ++i)
        profile.WriteProfileString(section(), entryName(i), m_entries.at(i));
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString full = normalised(path);
    m_entries.removeAll(full);
    m_entries.prepend(full);
    // Only the oldest entries fall off, which keeps at most `MaxEntries`.
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
    WriteList();
}

void RecentFileList::Remove(int index)
{
    // An index outside the list is ignored, and nothing is written.
    if (index < 0 || index >= size())
        return;
    m_entries.removeAt(index);
    WriteList();
}

QString RecentFileList::displayName(int index) const
{
    if (index < 0 || index >= size())
        return {};
    QString shown = shortened(m_entries.at(index));
    // A lone "&" would mark a mnemonic; doubled, it shows as itself, while the leading "&1" makes
    // the digit the mnemonic.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}
