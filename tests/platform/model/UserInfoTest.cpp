/*
 * Compares UserInfo's names with the system's: the passwd name of the effective user, or USER if
 * there is none, and Qt's host name.
 */
#include "platform/model/UserInfo.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

TEST(UserInfoTest, NamesComeFromTheSystem)
{
    const struct passwd* entry = ::getpwuid(::geteuid());
    const QString expectedUser = entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
    EXPECT_EQ(UserInfo::userName(), expectedUser);
    EXPECT_EQ(UserInfo::computerName(), QSysInfo::machineHostName());
}

}  // namespace
