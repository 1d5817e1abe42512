/*
 * Looks up the login and host names, trying the system call first and then an environment
 * fallback.
 */
#include "platform/model/UserInfo.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace UserInfo {

std::optional<QString> userName()
{
    // An entry longer than this buffer makes getpwuid_r fail, and the environment is used instead.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // The effective user id is looked up, and an empty name counts as not found.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    // Containers often run with a user id that has no passwd entry.
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

std::optional<QString> computerName()
{
    char buffer[256] = {};
    // The buffer is zeroed and one byte is held back, so a truncated name still ends in NUL.
    if (::gethostname(buffer, sizeof buffer - 1) == 0 && buffer[0])
        return QString::fromLocal8Bit(buffer);
    const QString name = QSysInfo::machineHostName();
    if (!name.isEmpty())
        return name;
    return std::nullopt;
}

}  // namespace UserInfo
