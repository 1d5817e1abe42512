#include "platform/model/RecoveryCopies.h"

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A note as another run of the program would have left it.
QByteArray noteOf(qint64 pid, const QString& program, const QString& document)
{
    QJsonObject note;
    note.insert(QStringLiteral("document"), document);
    note.insert(QStringLiteral("title"), QFileInfo(document).fileName());
    note.insert(QStringLiteral("kind"), QStringLiteral(".aef"));
    note.insert(QStringLiteral("written"), QStringLiteral("2026-12-17T08:30:00.000+01:00"));
    note.insert(QStringLiteral("pid"), pid);
    note.insert(QStringLiteral("program"), program);
    return QJsonDocument(note).toJson();
}

QString programNameOf(pid_t pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll().trimmed()) : QString();
}

// The copies of two documents are written privately (folder 0700, files 0600) into the
// folder, named with their documents, their kind and their time, not offered while the run
// that wrote them goes on, and listed oldest first by a later run; a copy written again
// replaces its earlier bytes; removed, nothing of them stays.
TEST(RecoveryCopiesTest, WrittenListedAndRemoved)
{
    const QString folder = TestEnvironment::makeTempDir() + QStringLiteral("/Tarvola-Dozave/recovery");
    RecoveryCopies writer(folder);
    const QString first = writer.newName();
    const QString second = writer.newName();
    ASSERT_NE(first, second);
    const QDateTime morning(QDate(2026, 12, 17), QTime(8, 15));
    const QDateTime later(QDate(2026, 12, 17), QTime(9, 40));
    ASSERT_TRUE(writer.write(second, "neu", QString(), QStringLiteral("DV1form2"), QStringLiteral(".fdv"), later));
    ASSERT_TRUE(writer.write(first, "alt", QStringLiteral("/akten/Einfuhr 4711.aef"),
                             QStringLiteral("Einfuhr 4711.aef"), QStringLiteral(".aef"), morning));
    ASSERT_TRUE(writer.write(first, "alt und getippt", QStringLiteral("/akten/Einfuhr 4711.aef"),
                             QStringLiteral("Einfuhr 4711.aef"), QStringLiteral(".aef"), morning));
    EXPECT_FALSE(writer.write(writer.newName(), "x", QString(), QStringLiteral("t"), QStringLiteral("/../x")));
    EXPECT_TRUE(writer.list().empty());

    EXPECT_EQ(modeOf(folder), 0700u);
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(modeOf(folder + QLatin1Char('/') + file), 0600u) << file.toStdString();

    // The next start, under the same process number as the writer had.
    const std::vector<RecoveryCopies::Copy> copies = RecoveryCopies(folder).list();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].documentPath, QStringLiteral("/akten/Einfuhr 4711.aef"));
    EXPECT_EQ(copies[0].title, QStringLiteral("Einfuhr 4711.aef"));
    EXPECT_EQ(copies[0].kind, QStringLiteral(".aef"));
    EXPECT_EQ(copies[0].written, morning);
    EXPECT_EQ(contentsOf(copies[0].copyPath), QByteArray("alt und getippt"));
    EXPECT_EQ(copies[1].documentPath, QString());
    EXPECT_EQ(copies[1].title, QStringLiteral("DV1form2"));
    EXPECT_EQ(copies[1].kind, QStringLiteral(".fdv"));
    EXPECT_EQ(contentsOf(copies[1].copyPath), QByteArray("neu"));

    EXPECT_TRUE(RecoveryCopies::remove(copies[0]));
    writer.remove(second);
    EXPECT_TRUE(RecoveryCopies(folder).list().empty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The note keeps what the document's file held, checksum included, and gives it back whole;
// a stamp that is damaged, or missing in a note of an earlier version, reads as none.
TEST(RecoveryCopiesTest, NoteKeepsTheDocumentsFileStamp)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString document = dir + QStringLiteral("/Einfuhr 4711.aef");
    writeFile(document, "alt");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const FileStamp stamp = FileStamp::ofDescriptor(file.handle()).withChecksum(FileStamp::checksumOf("alt"));
    file.close();
    ASSERT_TRUE(stamp.isValid());
    EXPECT_EQ(FileStamp::fromText(stamp.toText()).toText(), stamp.toText());

    const QString folder = dir + QStringLiteral("/recovery");
    RecoveryCopies writer(folder);
    const QString name = writer.newName();
    ASSERT_TRUE(writer.write(name, "alt und getippt", document, QStringLiteral("Einfuhr 4711.aef"),
                             QStringLiteral(".aef"), QDateTime::currentDateTime(), stamp));
    std::vector<RecoveryCopies::Copy> copies = RecoveryCopies(folder).list();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].stamp.toText(), stamp.toText());
    EXPECT_FALSE(copies[0].stamp.changedAt(document));
    writeFile(document, "neu");
    EXPECT_TRUE(copies[0].stamp.changedAt(document));

    const QString notePath = folder + QLatin1Char('/') + name + QStringLiteral(".note");
    QJsonObject note = QJsonDocument::fromJson(contentsOf(notePath)).object();
    const QString damaged[] = {QStringLiteral("3 17.5 1 2"), QStringLiteral("x 1.0 1 2 -"),
                               QStringLiteral("3 17.1000000000 1 2 -"), QStringLiteral("3 17.5 1 2 zz")};
    for (const QString& text : damaged) {
        SCOPED_TRACE(text.toStdString());
        note.insert(QStringLiteral("stamp"), text);
        writeFile(notePath, QJsonDocument(note).toJson());
        copies = RecoveryCopies(folder).list();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_FALSE(copies[0].stamp.isValid());
    }
    EXPECT_TRUE(FileStamp::fromText(QStringLiteral("3 17.5 1 2 -")).isValid());
}

// What other runs left: a copy whose writer still runs is not offered (nor touched); one
// whose writer has ended is; a note without its copy, a note that is none and a copy
// without a note of an ended run go.
TEST(RecoveryCopiesTest, LeftByOtherRuns)
{
    const QString folder = TestEnvironment::makeTempDir();
    const pid_t running = ::getppid();
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const QString file = folder + QLatin1Char('/');
    writeFile(file + QStringLiteral("%1-1.aef").arg(running), "läuft");
    writeFile(file + QStringLiteral("%1-1.note").arg(running),
              noteOf(running, programNameOf(running), QStringLiteral("/akten/a.aef")));
    writeFile(file + QStringLiteral("%1-1.aef").arg(ended), "beendet");
    writeFile(file + QStringLiteral("%1-1.note").arg(ended),
              noteOf(ended, QStringLiteral("Tarvola-Dozave"), QStringLiteral("/akten/b.aef")));
    writeFile(file + QStringLiteral("%1-2.note").arg(ended),
              noteOf(ended, QStringLiteral("Tarvola-Dozave"), QStringLiteral("/akten/c.aef")));
    writeFile(file + QStringLiteral("%1-3.note").arg(ended), "{kein JSON");
    writeFile(file + QStringLiteral("%1-4.aef").arg(ended), "ohne Notiz");

    const std::vector<RecoveryCopies::Copy> copies = RecoveryCopies(folder).list();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].documentPath, QStringLiteral("/akten/b.aef"));
    EXPECT_EQ(copies[0].written, QDateTime::fromString(QStringLiteral("2026-12-17T08:30:00+01:00"), Qt::ISODate));
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected{QStringLiteral("%1-1.aef").arg(running), QStringLiteral("%1-1.note").arg(running),
                         QStringLiteral("%1-1.aef").arg(ended), QStringLiteral("%1-1.note").arg(ended)};
    expected.sort();
    EXPECT_EQ(left, expected);
}

// A writer that was killed but not yet collected by its parent is a zombie: it still answers
// kill(pid, 0) and keeps its name, yet it writes nothing more. Its copy is offered.
TEST(RecoveryCopiesTest, AWriterThatEndedButIsNotYetCollectedCountsAsEnded)
{
    const QString folder = TestEnvironment::makeTempDir();
    const pid_t zombie = ::fork();
    if (zombie == 0)
        ::_exit(0);
    ASSERT_GT(zombie, 0);
    // Until the child has ended; it stays a zombie, since nobody waits for it yet.
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, id_t(zombie), &info, WEXITED | WNOWAIT), 0);
    const QString file = folder + QLatin1Char('/');
    writeFile(file + QStringLiteral("%1-1.aef").arg(zombie), "getippt");
    writeFile(file + QStringLiteral("%1-1.note").arg(zombie),
              noteOf(zombie, programNameOf(zombie), QStringLiteral("/akten/z.aef")));

    const std::vector<RecoveryCopies::Copy> copies = RecoveryCopies(folder).list();
    ::waitpid(zombie, nullptr, 0);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].documentPath, QStringLiteral("/akten/z.aef"));
}

}  // namespace
