#pragma once

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

// The test's registry folder made read-only while this lives (as a clerk's settings folder
// may be), with the files it holds left as they are. The store honours the permission
// bits even for root, so the tests behave alike for root and for a normal user.
class ReadOnlyRegistry {
public:
    ReadOnlyRegistry() : m_folder(TestEnvironment::registryDir())
    {
        QDir().mkpath(m_folder);
        m_made = ::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0;
    }
    ~ReadOnlyRegistry() { ::chmod(QFile::encodeName(m_folder).constData(), 0755); }
    ReadOnlyRegistry(const ReadOnlyRegistry&) = delete;
    ReadOnlyRegistry& operator=(const ReadOnlyRegistry&) = delete;

    bool isReadOnly() const { return m_made; }
    QString userFile() const { return m_folder + QStringLiteral("/user.reg"); }

private:
    QString m_folder;
    bool m_made = false;
};
