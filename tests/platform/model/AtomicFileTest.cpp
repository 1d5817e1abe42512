#include "platform/model/AtomicFile.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Run in a child process: writes under a file-size limit of 1 KB, SIGXFSZ ignored so that
// the cut write fails with EFBIG; ends with the result's number.
[[noreturn]] void writeUnderFileSizeLimit(const QString& path, const QByteArray& bytes)
{
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    std::_Exit(int(AtomicFile::write(path, bytes)));
}

}  // namespace

// Every file the program writes goes through here: the new bytes all, or the old ones.
TEST(AtomicFileTest, ReplacesAFileWhollyOrNotAtAll)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/Unterstützung.txt");
    EXPECT_EQ(AtomicFile::write(path, "alt"), AtomicFile::Result::Written);
    EXPECT_EQ(contents(path), "alt");
    EXPECT_EQ(AtomicFile::write(path, QByteArray(900, 'n')), AtomicFile::Result::Written);
    EXPECT_EQ(contents(path), QByteArray(900, 'n'));
    EXPECT_EQ(AtomicFile::write(dir + QStringLiteral("/fehlt/x.txt"), "x"), AtomicFile::Result::CannotCreate);

    // Beyond the limit in one piece and just beyond it: the old bytes stay, no temporary file.
    for (const qsizetype size : {4096, 1025}) {
        SCOPED_TRACE(size);
        EXPECT_EXIT(writeUnderFileSizeLimit(path, QByteArray(size, 'g')),
                    ::testing::ExitedWithCode(int(AtomicFile::Result::WriteFailed)), "");
        EXPECT_EQ(contents(path), QByteArray(900, 'n'));
        EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("Unterstützung.txt")});
    }
    EXPECT_EXIT(writeUnderFileSizeLimit(path, QByteArray(1024, 'k')),
                ::testing::ExitedWithCode(int(AtomicFile::Result::Written)), "");
    EXPECT_EQ(contents(path), QByteArray(1024, 'k'));
}
