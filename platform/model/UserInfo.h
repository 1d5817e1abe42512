#pragma once

#include <QString>

#include <optional>

// The names the system gives the user and the machine.
namespace UserInfo {

// The login name of the user running the program; nothing when it cannot be found.
std::optional<QString> userName();

// The host name of this machine; nothing when it cannot be found.
std::optional<QString> computerName();

}  // namespace UserInfo
