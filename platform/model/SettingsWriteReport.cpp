#include "platform/model/SettingsWriteReport.h"

#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace {

// Reports are opened and closed on the UI thread only.
int g_openReports = 0;
// The failure count up to which the clerk has been told.
int g_toldUpTo = 0;
// The files the clerk was told of, each with how often it had been written then: a folder
// that stays read-only is told at the first command that could not write there, not at
// every command after it, until a write there succeeds again.
QHash<QString, int> g_toldFiles;

void tell(int failures)
{
    g_toldUpTo = failures;
    const RegistryStore::WriteFailure failure = RegistryStore::lastWriteFailure();
    const int writes = RegistryStore::writeCount(failure.file);
    const auto told = g_toldFiles.constFind(failure.file);
    if (told != g_toldFiles.cend() && *told == writes)
        return;
    g_toldFiles.insert(failure.file, writes);
    try {
        MessageBox::show(SettingsWriteReport::messageText(failure), MessageBox::Ok | MessageBox::IconError);
    } catch (...) {
        // A message that cannot be shown must not end the program from a destructor.
    }
}

}  // namespace

SettingsWriteReport::SettingsWriteReport()
    : m_failuresBefore(RegistryStore::writeFailureCount()), m_outermost(g_openReports == 0)
{
    ++g_openReports;
    if (m_outermost)
        m_command = std::make_unique<RegistryStore::Command>();
}

SettingsWriteReport::~SettingsWriteReport()
{
    // Still counted as open while the message shows, so that the events of the message box
    // do not report again.
    if (m_outermost)
        tellNow();
    --g_openReports;
}

void SettingsWriteReport::tellNow()
{
    const int failures = RegistryStore::writeFailureCount();
    if (failures > std::max(m_failuresBefore, g_toldUpTo))
        tell(failures);
}

bool SettingsWriteReport::failed() const
{
    return RegistryStore::writeFailureCount() != m_failuresBefore;
}

QString SettingsWriteReport::messageText(const RegistryStore::WriteFailure& failure)
{
    const QString file = QDir::toNativeSeparators(failure.file);
    const QString cause = failure.status == RegStatus::AccessDenied ? PlatformMessages::settingsFileWriteProtected()
                          : failure.lockKept                        ? PlatformMessages::settingsFileLockKept()
                                                                    : PlatformMessages::settingsFileWriteError();
    return PlatformMessages::settingsNotSaved().arg(file, cause);
}
