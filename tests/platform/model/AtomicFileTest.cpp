#include "platform/model/AtomicFile.h"
#include "platform/model/SaveJournal.h"

#include "tests/support/TestEnvironment.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Unterstützung.txt")});
    }
    EXPECT_EXIT(writeUnderFileSizeLimit(path, QByteArray(1024, 'k')),
                ::testing::ExitedWithCode(int(AtomicFile::Result::Written)), "");
    EXPECT_EQ(contents(path), QByteArray(1024, 'k'));
}

namespace {

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The access list of a file in its short text form; empty when it cannot be read.
QByteArray accessList(const QString& path)
{
    acl_t acl = ::acl_get_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS);
    if (!acl)
        return {};
    char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
    const QByteArray result(text ? text : "");
    ::acl_free(text);
    ::acl_free(acl);
    return result;
}

bool setAccessList(const QString& path, const char* text, acl_type_t type = ACL_TYPE_ACCESS)
{
    acl_t acl = ::acl_from_text(text);
    const bool set = acl && ::acl_set_file(QFile::encodeName(path).constData(), type, acl) == 0;
    ::acl_free(acl);
    return set;
}

// A group the test user may give its files besides its own: one of its supplementary
// groups, or for root any group.
std::optional<gid_t> otherGroup()
{
    std::vector<gid_t> groups(size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    for (gid_t gid : groups) {
        if (gid != ::getegid())
            return gid;
    }
    if (::geteuid() == 0)
        return gid_t(65534);
    return std::nullopt;
}

}  // namespace

// A file shared by a group of clerks stays theirs: its group and permission bits survive
// the save, and the file is still replaced in one step.
TEST(AtomicFileTest, KeepsTheGroupOfASharedFile)
{
    const std::optional<gid_t> group = otherGroup();
    if (!group)
        GTEST_SKIP() << "the test user belongs to no group besides its own";
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/gruppe.aef");
    ASSERT_EQ(AtomicFile::write(path, "alt"), AtomicFile::Result::Written);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid_t(-1), *group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0660), 0);
    const ino_t before = statOf(path).st_ino;

    AtomicFile::Report report;
    EXPECT_EQ(AtomicFile::write(path, "neu", &report), AtomicFile::Result::Written);
    EXPECT_EQ(contents(path), "neu");
    const struct stat after = statOf(path);
    EXPECT_EQ(after.st_gid, *group);
    EXPECT_EQ(after.st_uid, ::geteuid());
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_NE(after.st_ino, before);
    EXPECT_FALSE(report.inPlace);
}

// The access list comes along as it was; a file without one gets none from its folder's
// default list, and its group bits are never widened to a list's mask.
TEST(AtomicFileTest, KeepsTheAccessListAndNeverWidensTheBits)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString listed = dir + QStringLiteral("/liste.aef");
    ASSERT_EQ(AtomicFile::write(listed, "alt"), AtomicFile::Result::Written);
    ASSERT_EQ(::chmod(QFile::encodeName(listed).constData(), 0640), 0);
    if (!setAccessList(listed, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---"))
        GTEST_SKIP() << "the file system of the test folders keeps no access lists";
    const QByteArray list = accessList(listed);
    ASSERT_EQ(list, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");

    EXPECT_EQ(AtomicFile::write(listed, "neu"), AtomicFile::Result::Written);
    EXPECT_EQ(contents(listed), "neu");
    EXPECT_EQ(accessList(listed), list);
    EXPECT_EQ(statOf(listed).st_mode & 07777, 0660u);  // the group bits show the mask, as before

    // A folder whose default list grants a colleague: a file that had no such entry gets none.
    const QString plain = dir + QStringLiteral("/ohne.aef");
    ASSERT_EQ(AtomicFile::write(plain, "alt"), AtomicFile::Result::Written);
    ASSERT_EQ(::chmod(QFile::encodeName(plain).constData(), 0600), 0);
    ASSERT_TRUE(setAccessList(dir, "u::rwx,u:65534:rwx,g::r-x,m::rwx,o::r-x", ACL_TYPE_DEFAULT));
    EXPECT_EQ(AtomicFile::write(plain, "neu"), AtomicFile::Result::Written);
    EXPECT_EQ(contents(plain), "neu");
    EXPECT_EQ(::acl_extended_file(QFile::encodeName(plain).constData()), 0) << accessList(plain).constData();
    EXPECT_EQ(statOf(plain).st_mode & 07777, 0600u);
}

// A hard-linked file is written in place: every name sees the new bytes.
TEST(AtomicFileTest, KeepsHardLinks)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/akte.aef");
    const QString other = dir + QStringLiteral("/verweis.aef");
    ASSERT_EQ(AtomicFile::write(path, QByteArray(900, 'a')), AtomicFile::Result::Written);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t inode = statOf(path).st_ino;
    for (const QByteArray& bytes : {QByteArray(2000, 'l'), QByteArray("kurz")}) {
        SCOPED_TRACE(bytes.size());
        AtomicFile::Report report;
        EXPECT_EQ(AtomicFile::write(path, bytes, &report), AtomicFile::Result::Written);
        EXPECT_TRUE(report.inPlace);
        EXPECT_EQ(contents(other), bytes);
        EXPECT_EQ(statOf(path).st_ino, inode);
        EXPECT_EQ(statOf(path).st_nlink, 2u);
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A writable file in a folder where no file can be made is written in place; a file that
// is not writable either is refused as before.
TEST(AtomicFileTest, WritesAFileInAFolderWithoutWritePermission)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QByteArray result = UnprivilegedUser::run(dir, [&dir] {
        const QString path = dir + QStringLiteral("/akte.aef");
        const QString locked = dir + QStringLiteral("/gesperrt.aef");
        // The copy of the old bytes cannot lie beside the file: it goes to the user's data folder.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        QDir(dir).mkdir(QStringLiteral("daten"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir + QStringLiteral("/daten")));
        QByteArray out;
        out += char('0' + int(AtomicFile::write(path, "alt")));
        out += char('0' + int(AtomicFile::write(locked, "alt")));
        ::chmod(QFile::encodeName(locked).constData(), 0444);
        ::chmod(QFile::encodeName(dir).constData(), 0555);
        out += char('0' + int(AtomicFile::write(path, "neu und länger")));
        out += char('0' + int(AtomicFile::write(locked, "neu")));
        out += char('0' + int(AtomicFile::write(dir + QStringLiteral("/neu.aef"), "neu")));
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        const bool journalGone =
            QDir(SaveJournal::dataFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        qputenv("XDG_DATA_HOME", dataHome);
        return out + ' ' + contents(path) + ' ' + contents(locked) + (journalGone ? "" : " Kopie geblieben");
    });
    const auto code = [](AtomicFile::Result r) { return char('0' + int(r)); };
    const QByteArray expected = QByteArray() + code(AtomicFile::Result::Written) + code(AtomicFile::Result::Written) +
                                code(AtomicFile::Result::Written) + code(AtomicFile::Result::CannotCreate) +
                                code(AtomicFile::Result::CannotCreate) + " neu und länger alt";
    EXPECT_EQ(result, expected);
}

namespace {

// Run in a child process: writes a hard-linked file (so in place) under a file-size limit
// of 1 KB, SIGXFSZ ignored; ends with the result's number.
[[noreturn]] void writeInPlaceUnderFileSizeLimit(const QString& path, const QByteArray& bytes)
{
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    AtomicFile::Report report;
    const AtomicFile::Result result = AtomicFile::write(path, bytes, &report);
    std::_Exit(report.inPlace ? int(result) : 9);
}

}  // namespace

// The room is taken before the first old byte is overwritten: a write in place that does not
// fit leaves the old bytes whole.
TEST(AtomicFileTest, AWriteInPlaceThatDoesNotFitLeavesTheOldBytes)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/voll.aef");
    // Small enough that the copy of its old bytes fits under the limit too.
    ASSERT_EQ(AtomicFile::write(path, QByteArray(600, 'n')), AtomicFile::Result::Written);
    ASSERT_EQ(
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(dir + QStringLiteral("/zweit.aef")).constData()),
        0);
    for (const qsizetype size : {4096, 1025}) {
        SCOPED_TRACE(size);
        EXPECT_EXIT(writeInPlaceUnderFileSizeLimit(path, QByteArray(size, 'g')),
                    ::testing::ExitedWithCode(int(AtomicFile::Result::WriteFailed)), "");
        EXPECT_EQ(contents(path), QByteArray(600, 'n'));
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
    EXPECT_EXIT(writeInPlaceUnderFileSizeLimit(path, QByteArray(1000, 'k')),
                ::testing::ExitedWithCode(int(AtomicFile::Result::Written)), "");
    EXPECT_EQ(contents(path), QByteArray(1000, 'k'));
}

// A link stays a link: its target gets the new bytes, written beside it.
TEST(AtomicFileTest, WritesTheTargetOfALink)
{
    const QString dir = TestEnvironment::makeTempDir();
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("ziel")));
    const QString target = dir + QStringLiteral("/ziel/akte.aef");
    const QString link = dir + QStringLiteral("/akte.aef");
    ASSERT_EQ(AtomicFile::write(target, "alt"), AtomicFile::Result::Written);
    ASSERT_EQ(::symlink("ziel/akte.aef", QFile::encodeName(link).constData()), 0);
    EXPECT_EQ(AtomicFile::write(link, "neu"), AtomicFile::Result::Written);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(target), "neu");
    EXPECT_EQ(QDir(dir + QStringLiteral("/ziel")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("akte.aef")});
}

namespace {

// Bytes of the given length that differ from any other call's at every block.
QByteArray version(char letter, qsizetype size)
{
    QByteArray bytes(size, letter);
    for (qsizetype i = 0; i < size; i += 97)
        bytes[i] = char('0' + (i / 97) % 10);
    return bytes;
}

QStringList hiddenAndPlain(const QString& dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// The injected fault is cleared whatever the test's end.
struct FaultGuard {
    ~FaultGuard() { AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, -1); }
};

}  // namespace

// A write that fails on the way: replacing, the old file is untouched; in place, its old bytes
// are put back from the copy before "unchanged" is told, and where they cannot be (the drive
// went away), the result says the file is incomplete and names the copy, which the next look
// puts back.
TEST(AtomicFileTest, AWriteThatFailsOnTheWayLeavesTheOldBytesOrSaysWhereTheyAre)
{
    using Result = AtomicFile::Result;
    using FaultIn = AtomicFile::FaultIn;
    const struct {
        const char* name;
        bool linked;  // hard-linked, so written in place
        FaultIn where;
        qint64 afterBytes;
        bool lasting;
        Result expected;
    } cases[] = {
        {"replacing, at once", false, FaultIn::File, 0, false, Result::WriteFailed},
        {"replacing, midway", false, FaultIn::File, 9000, true, Result::WriteFailed},
        {"in place, no copy can be written", true, FaultIn::Journal, 700, true, Result::WriteFailed},
        {"in place, at once", true, FaultIn::File, 0, false, Result::WriteFailed},
        {"in place, midway", true, FaultIn::File, 9000, false, Result::WriteFailed},
        {"in place, midway, drive gone", true, FaultIn::File, 9000, true, Result::Incomplete},
    };
    const QByteArray old = version('a', 20000);
    const QByteArray next = version('b', 30000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = TestEnvironment::makeTempDir();
        const QString path = dir + QStringLiteral("/akte.aef");
        ASSERT_EQ(AtomicFile::write(path, old), Result::Written);
        if (c.linked) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir + "/zweit.aef").constData()),
                      0);
        }
        const QStringList before = hiddenAndPlain(dir);
        AtomicFile::Report report;
        {
            FaultGuard guard;
            AtomicFile::injectWriteFault(c.where, c.afterBytes, c.lasting);
            EXPECT_EQ(AtomicFile::write(path, next, &report), c.expected);
        }
        EXPECT_EQ(report.inPlace, c.linked);
        EXPECT_NE(report.error, 0);
        if (c.expected == Result::WriteFailed) {
            EXPECT_EQ(contents(path), old);
            EXPECT_TRUE(report.copyPath.isEmpty());
            EXPECT_EQ(hiddenAndPlain(dir), before);
            continue;
        }
        EXPECT_NE(contents(path), old);
        ASSERT_FALSE(report.copyPath.isEmpty());
        EXPECT_TRUE(QFile::exists(report.copyPath));
        const SaveJournal::Recovery mended = SaveJournal::recover(path);
        EXPECT_EQ(mended.outcome, SaveJournal::Outcome::KeptOld);
        EXPECT_EQ(contents(path), old);
        EXPECT_EQ(hiddenAndPlain(dir), before);
    }
}

// A save in place changes only the blocks that differ and copies only their old bytes; the
// copy goes once the file is written, and the file keeps inode, links and mode.
TEST(AtomicFileTest, AWriteInPlaceLeavesNoCopyAndKeepsTheFile)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/akte.aef");
    ASSERT_EQ(AtomicFile::write(path, version('a', 50000)), AtomicFile::Result::Written);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir + "/zweit.aef").constData()), 0);
    const ino_t inode = statOf(path).st_ino;
    QByteArray changed = version('a', 50000);
    changed[30000] = 'X';
    for (const QByteArray& bytes : {changed, version('c', 70000), version('d', 10), QByteArray()}) {
        SCOPED_TRACE(bytes.size());
        AtomicFile::Report report;
        EXPECT_EQ(AtomicFile::write(path, bytes, &report), AtomicFile::Result::Written);
        EXPECT_TRUE(report.inPlace);
        EXPECT_EQ(contents(dir + "/zweit.aef"), bytes);
        EXPECT_EQ(statOf(path).st_ino, inode);
        EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
        EXPECT_EQ(hiddenAndPlain(dir), (QStringList{QStringLiteral("akte.aef"), QStringLiteral("zweit.aef")}));
        EXPECT_FALSE(SaveJournal::pending(path));
    }
}

// The temporary file of a replacing write can be opened by nobody else from its first moment,
// and has a hidden name if any; those that killed writers left are removed by the next write.
TEST(AtomicFileTest, TheTemporaryFileIsPrivateAndLeftoversGo)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/akte.aef");
    ASSERT_EQ(AtomicFile::write(path, "alt"), AtomicFile::Result::Written);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    mode_t born = 0;
    QByteArray name;
    AtomicFile::setTemporaryHook([&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        born = st.st_mode & 07777;
        QByteArray link(4096, '\0');
        const ssize_t n = ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), link.data(), 4096);
        name = link.left(qMax<ssize_t>(n, 0));
    });
    EXPECT_EQ(AtomicFile::write(path, "neu"), AtomicFile::Result::Written);
    AtomicFile::setTemporaryHook(nullptr);
    EXPECT_EQ(born, 0600u);
    const QByteArray base = name.mid(name.lastIndexOf('/') + 1);
    EXPECT_TRUE(base.startsWith('.') || name.endsWith("(deleted)")) << name.constData();
    EXPECT_EQ(statOf(path).st_mode & 07777, 0644u);

    // Writers that no longer run: one that ended, and pid 1's number seen before it started.
    const pid_t ended = ::fork();
    if (ended == 0)
        std::_Exit(0);
    ::waitpid(ended, nullptr, 0);
    const QString endedPid = QString::number(ended);
    const QStringList left = {".akte.aef." + endedPid + "-1.tmp", "akte.aef." + endedPid + "-2.tmp"};
    QStringList kept = {
        ".akte.aef." + endedPid + "-4.tmp",  // just written: its writer may be on another computer
        ".andere.aef." + endedPid + "-5.tmp",  // of another file
    };
    // A writer that runs, written after it started: the first process, where it started long enough ago.
    struct stat init {};
    const bool initIsOld = ::stat("/proc/1", &init) == 0 && init.st_mtim.tv_sec < ::time(nullptr) - 120;
    if (initIsOld)
        kept.prepend(QStringLiteral(".akte.aef.1-3.tmp"));
    for (const QString& file : left + kept) {
        QFile out(dir + '/' + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("halb");
    }
    const timespec old[2] = {{::time(nullptr) - 90, 0}, {::time(nullptr) - 90, 0}};
    for (const QString& file : left + kept.mid(initIsOld ? 2 : 1) + kept.mid(0, initIsOld ? 1 : 0))
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir + '/' + file).constData(), old, 0), 0);
    EXPECT_EQ(AtomicFile::write(path, "wieder neu"), AtomicFile::Result::Written);
    QStringList expected = kept + QStringList{QStringLiteral("akte.aef")};
    expected.sort();
    EXPECT_EQ(hiddenAndPlain(dir), expected);
}

// A save in place just finishing elsewhere has given back the file's lock but not yet removed
// its journal: an open or a save at that moment waits for it to end and finds nothing to mend,
// instead of telling the clerk the file is being saved or was cut off.
TEST(AtomicFileTest, ASaveInPlaceEndingMeanwhileIsNoInterruptedSave)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/geteilt.aef");
    const QByteArray old(20000, 'a');
    const QByteArray written = QByteArray(12000, 'b') + QByteArray(9000, 'c');
    const QByteArray target = AtomicFile::finalTarget(QFile::encodeName(path));
    ASSERT_EQ(AtomicFile::write(path, old), AtomicFile::Result::Written);
    // A colleague's second name for it: saved in place.
    ASSERT_EQ(::link(target.constData(), QFile::encodeName(dir + QStringLiteral("/verweis.aef")).constData()), 0);
    const struct {
        const char* name;
        bool save;
    } cases[] = {{"open", false}, {"save", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(AtomicFile::write(path, old), AtomicFile::Result::Written);
        // The other writer: journal written and locked, file written whole, file closed.
        const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        SaveJournal::Changes changes;
        ASSERT_TRUE(SaveJournal::compare(fd, written, changes));
        SaveJournal::Open journal;
        ASSERT_TRUE(SaveJournal::create(target, st, changes, written, journal));
        ASSERT_EQ(::pwrite(fd, written.constData(), size_t(written.size()), 0), written.size());
        ASSERT_EQ(::fsync(fd), 0);
        ::close(fd);
        ASSERT_TRUE(SaveJournal::pending(path));
        std::thread ending([&journal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            SaveJournal::remove(journal);
        });
        if (c.save) {
            EXPECT_EQ(AtomicFile::write(path, old), AtomicFile::Result::Written);
        } else {
            const SaveJournal::Recovery recovery = SaveJournal::recover(path);
            EXPECT_EQ(recovery.outcome, SaveJournal::Outcome::None) << SaveJournal::message(recovery).toStdString();
        }
        ending.join();
        EXPECT_EQ(contents(path), c.save ? old : written);
        EXPECT_FALSE(SaveJournal::pending(path));
    }
}
