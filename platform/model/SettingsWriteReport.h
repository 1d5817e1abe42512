#pragma once

#include "platform/model/RegistryStore.h"

#include <QString>

#include <memory>

// Tells the clerk that settings could not be written, at the command whose write failed:
// where a command or event enters the program a report is opened; the outermost one tells,
// when it closes, of the last settings write of its own thread that failed while it was
// open, naming the registry file, and the reports inside it stay silent. A file that keeps
// failing is told once, until a write to it succeeds again. A dialog that checks what it
// stored asks failed() whether the report already covers it. The outermost report is also the
// command for the settings' lock (RegistryStore::Command): it waits for another program's
// lock once at most.
class SettingsWriteReport {
public:
    SettingsWriteReport();
    ~SettingsWriteReport();
    SettingsWriteReport(const SettingsWriteReport&) = delete;
    SettingsWriteReport& operator=(const SettingsWriteReport&) = delete;

    // Whether a settings write failed since this report was opened.
    bool failed() const;
    // Tells now what failed since this report was opened, when no other report told it,
    // for a place after which the program may end (closing the main window).
    void tellNow();

    // The message for a failed write.
    static QString messageText(const RegistryStore::WriteFailure& failure);

private:
    int m_failuresBefore;
    bool m_outermost;
    std::unique_ptr<RegistryStore::Command> m_command;
};
