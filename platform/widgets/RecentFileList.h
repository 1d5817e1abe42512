#pragma once

#include <QString>
#include <QStringList>

// The list of the last opened or saved files, most recent first, kept in the profile
// section "Recent File List" as "File1" ... "File8". Read once when the list is made,
// written after each change.
class RecentFileList {
public:
    static constexpr int MaxEntries = 8;
    static constexpr const char* Section = "Recent File List";

    RecentFileList();

    // Re-reads the entries from the profile (the profile root may have changed).
    void ReadList();
    void WriteList() const;

    // Puts the path at the front; an entry with the same path moves there.
    void Add(const QString& path);
    void Remove(int index);

    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QString at(int index) const { return index >= 0 && index < size() ? m_entries.at(index) : QString(); }
    const QStringList& entries() const { return m_entries; }

    // The menu text of an entry: "&1 " and the path, shortened to about 30 characters
    // by leaving out folders in the middle; "&" in the path doubled.
    QString displayName(int index) const;

private:
    QStringList m_entries;
};
