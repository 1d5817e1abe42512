/*
 * Gives a test process its own temporary HOME and registry folders, points the environment at
 * them, and clears them between cases. setUp must run first, because it fills the two folder
 * globals that emptyHome, startCase, resetRegistry and registryDir read. startCase empties HOME,
 * empties the registry and then runs the registered resets in the order they were added.
 */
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
    // The QTemporaryDir objects are owned here so that each folder lives until static destruction
    // at process exit, when each one deletes its folder.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}

std::vector<std::function<void()>>& caseResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

QString g_home;
QString g_registryDir;

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, QDir::toNativeSeparators(value).toLocal8Bit().constData(), 1);
}

}  // namespace

void TestEnvironment::setUp(int&, char**)
{
    g_home = makeTempDir();
    g_registryDir = makeTempDir();
    setEnv("KWB_REGISTRY_DIR", g_registryDir);
    emptyHome();
}

void TestEnvironment::emptyHome()
{
    // The same folder each time: what the process keeps of the home's paths stays valid.
    QDir home(g_home);
    // removeRecursively also deletes the folder itself, so the mkpath calls recreate it with
    // Documents and .config inside.
    home.removeRecursively();
    home.mkpath(QStringLiteral("Documents"));
    home.mkpath(QStringLiteral(".config"));
    setEnv("HOME", g_home);
    setEnv("XDG_CONFIG_HOME", g_home + QStringLiteral("/.config"));
    setEnv("XDG_DATA_HOME", g_home + QStringLiteral("/.local/share"));
    setEnv("XDG_CACHE_HOME", g_home + QStringLiteral("/.cache"));
    setEnv("XDG_DOCUMENTS_DIR", g_home + QStringLiteral("/Documents"));
}

void TestEnvironment::startCase()
{
    emptyHome();
    resetRegistry();
    for (const std::function<void()>& reset : caseResets())
        reset();
}

bool TestEnvironment::resetBeforeEachCase(std::function<void()> reset)
{
    caseResets().push_back(std::move(reset));
    return true;
}

QString TestEnvironment::registryDir()
{
    return g_registryDir;
}

void TestEnvironment::resetRegistry()
{
    // The cached instances are dropped before the files go, so no cached content outlasts the
    // emptied folder.
    Profile::resetInstance();
    RegistryStore::resetInstance();
    QDir dir(g_registryDir);
    // Hidden is included so that dot files are removed too; subfolders are not in the Files filter
    // and stay.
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
