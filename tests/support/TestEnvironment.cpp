#include "tests/support/TestEnvironment.h"

#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTemporaryDir>>& tempDirs()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}

QString g_registryDir;

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, QDir::toNativeSeparators(value).toLocal8Bit().constData(), 1);
}

}  // namespace

void TestEnvironment::setUp(int&, char**)
{
    const QString home = makeTempDir();
    QDir(home).mkpath(QStringLiteral("Documents"));
    QDir(home).mkpath(QStringLiteral(".config"));
    setEnv("HOME", home);
    setEnv("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    setEnv("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    setEnv("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    setEnv("XDG_DOCUMENTS_DIR", home + QStringLiteral("/Documents"));
    g_registryDir = makeTempDir();
    setEnv("KWB_REGISTRY_DIR", g_registryDir);
}

QString TestEnvironment::registryDir()
{
    return g_registryDir;
}

void TestEnvironment::resetRegistry()
{
    Profile::resetInstance();
    RegistryStore::resetInstance();
    QDir dir(g_registryDir);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

QString TestEnvironment::makeTempDir()
{
    auto dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->path();
    tempDirs().push_back(std::move(dir));
    return path;
}
