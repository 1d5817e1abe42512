// A second process for the registry's concurrency tests.
//
//   RegistryWriter <folder> write <prefix> <count> [batch size]
//       sets HKCU\Software\Test\<prefix><i> = i for i < count, one change (or one batch) at a time
//   RegistryWriter <folder> loop <prefix>
//       the same without end, printing each i once it is stored (the test kills it)
//   RegistryWriter <folder> hold-lock
//       takes the writers' lock, leaves a half-written temporary file, prints "locked" and
//       waits to be killed

#include "platform/model/FileLock.h"
#include "platform/model/RegistryStore.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

const QString TestKey = QStringLiteral("Software\\Test");

bool store(RegistryStore& registry, const QString& prefix, int i)
{
    return registry.setValue(RegRoot::CurrentUser, TestKey, prefix + QString::number(i),
                             RegValue::fromDWord(uint32_t(i))) == RegStatus::Success;
}

int write(RegistryStore& registry, const QString& prefix, int count, int batchSize)
{
    for (int i = 0; i < count;) {
        std::unique_ptr<RegistryStore::Batch> batch;
        if (batchSize > 1)
            batch = std::make_unique<RegistryStore::Batch>(registry);
        for (int n = 0; n < std::max(batchSize, 1) && i < count; ++n, ++i) {
            if (!store(registry, prefix, i))
                return 2;
        }
    }
    return 0;
}

int loop(RegistryStore& registry, const QString& prefix)
{
    for (int i = 0;; ++i) {
        if (!store(registry, prefix, i))
            return 2;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}

int holdLock(RegistryStore& registry)
{
    FileLock lock(registry.lockFilePath());
    if (!lock.isLocked())
        return 2;
    QFile temp(registry.folder() + QStringLiteral("/user.reg.%1-1.tmp").arg(::getpid()));
    if (!temp.open(QIODevice::WriteOnly))
        return 2;
    temp.write("WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n[Softw");
    temp.flush();
    std::printf("locked\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    RegistryStore registry(QString::fromLocal8Bit(argv[1]));
    const QByteArray mode = argv[2];
    if (mode == "write" && argc >= 5)
        return write(registry, QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]), argc > 5 ? std::atoi(argv[5]) : 1);
    if (mode == "loop" && argc >= 4)
        return loop(registry, QString::fromLocal8Bit(argv[3]));
    if (mode == "hold-lock")
        return holdLock(registry);
    return 1;
}
