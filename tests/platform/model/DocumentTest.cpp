#include "platform/model/Document.h"
#include "platform/model/PlatformMessages.h"

#include "platform/model/Archive.h"
#include "platform/model/AtomicFile.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint16_t kSignature = 0x1206;

// A signature word and a list of texts.
class TextDocument : public Document {
public:
    enum class Fault { None, WriteFailsMidway, ConvertsOnLoad };

    void DeleteContents() override
    {
        texts.clear();
        ++resets;
    }

    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring()) {
            ar.writeUInt16(kSignature);
            if (fault == Fault::WriteFailsMidway)
                throw ArchiveException(ArchiveException::WriteFailed, "Datenträger voll");
            ar.writeStringArray(texts);
            return;
        }
        if (ar.readUInt16() != kSignature)
            throw ArchiveException(ArchiveException::BadFormat, "Unbekannte Kennung");
        texts = ar.readStringArray();
        if (fault == Fault::ConvertsOnLoad)
            SetModifiedFlag();
    }

    QStringList texts;
    int resets = 0;
    Fault fault = Fault::None;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Run in a child process: saves under a file-size limit of 1 KB and ends with 0 when the save
// failed with the message and left the document modified.
[[noreturn]] void saveUnderFileSizeLimit(Document& doc, const QString& file, const QString& message)
{
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    const bool saved = doc.OnSaveDocument(file);
    std::_Exit(saved ? 1 : !doc.IsModified() ? 2 : doc.lastError() != message ? 3 : 0);
}

class DocumentTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

private:
    QString m_dir = TestEnvironment::makeTempDir();
};

}  // namespace

TEST_F(DocumentTest, SaveAndOpenRoundTrip)
{
    const QString file = path(QStringLiteral("Anmeldung.aef"));
    TextDocument doc;
    doc.texts = {QStringLiteral("Zollamt"), QString(), QStringLiteral("€ 12,50")};
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.lastError().toStdString();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), file);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Anmeldung.aef"));
    EXPECT_EQ(contents(file), QByteArray::fromHex("0612 0300"
                                                  "FFFEFF07 5A006F006C006C0061006D007400"
                                                  "FFFEFF00"
                                                  "FFFEFF07 AC20200031003200 2C0035003000"));

    TextDocument loaded;
    loaded.SetModifiedFlag();
    ASSERT_TRUE(loaded.OnOpenDocument(file)) << loaded.lastError().toStdString();
    EXPECT_EQ(loaded.texts, doc.texts);
    EXPECT_EQ(loaded.resets, 1);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetPathName(), file);
    EXPECT_EQ(loaded.GetTitle(), QStringLiteral("Anmeldung.aef"));
    EXPECT_TRUE(loaded.lastError().isEmpty());
}

TEST_F(DocumentTest, FailedSaveLeavesTheOldFileByteIdentical)
{
    const QString file = path(QStringLiteral("alt.aef"));
    TextDocument doc;
    doc.texts = {QStringLiteral("erste Fassung")};
    ASSERT_TRUE(doc.OnSaveDocument(file));
    const QByteArray before = contents(file);

    doc.texts = {QStringLiteral("zweite Fassung, länger als die erste")};
    doc.SetModifiedFlag();
    doc.fault = TextDocument::Fault::WriteFailsMidway;
    EXPECT_FALSE(doc.OnSaveDocument(file));
    EXPECT_EQ(contents(file), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.lastError().contains(QStringLiteral("„%1“").arg(file))) << doc.lastError().toStdString();
    // No temporary file is left behind.
    EXPECT_EQ(QDir(file.section(u'/', 0, -2)).entryList(QDir::Files), QStringList{QStringLiteral("alt.aef")});
}

// A full disk or a file-size limit cuts the write short. The limit is set in a child process
// (the test process keeps none), with SIGXFSZ ignored so that the write fails with EFBIG
// instead of ending the process; the new contents are larger than the limit but smaller
// than a write buffer, so only the last flush meets the limit.
TEST_F(DocumentTest, SaveCutShortByAFileSizeLimitKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("grenze.aef"));
    TextDocument doc;
    doc.texts = {QStringLiteral("erste Fassung")};
    ASSERT_TRUE(doc.OnSaveDocument(file));
    const QByteArray before = contents(file);
    doc.texts = {QString(1200, u'x')};  // 2.4 KB
    doc.SetModifiedFlag();
    const QString failed = PlatformMessages::fileNotSavedOldKept().arg(file);
    EXPECT_EXIT(saveUnderFileSizeLimit(doc, file, failed), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("grenze.aef")});
}

TEST_F(DocumentTest, SaveIntoMissingFolderFails)
{
    const QString file = path(QStringLiteral("fehlt/neu.aef"));
    TextDocument doc;
    EXPECT_FALSE(doc.OnSaveDocument(file));
    EXPECT_EQ(doc.lastError(), PlatformMessages::fileCannotBeOpenedForWriting().arg(file));
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DocumentTest, MissingFileIsReportedAndKeepsTheContents)
{
    const QString file = path(QStringLiteral("gibtsnicht.aef"));
    TextDocument doc;
    doc.texts = {QStringLiteral("bleibt")};
    EXPECT_FALSE(doc.OnOpenDocument(file));
    EXPECT_EQ(doc.lastError(), PlatformMessages::fileCannotBeOpened().arg(file));
    EXPECT_EQ(doc.texts, QStringList{QStringLiteral("bleibt")});
    EXPECT_EQ(doc.resets, 0);
    EXPECT_FALSE(doc.OnOpenDocument(path(QString())));  // a folder is no document
}

// Damaged files: the load fails with a message naming the file and the contents are reset.
TEST_F(DocumentTest, DamagedFilesFailWithMessage)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"kurz.aef", QByteArray::fromHex("0612 0200 FFFEFF03 41004200"), PlatformMessages::fileDamaged()},
        {"leer.aef", QByteArray(), PlatformMessages::fileDamaged()},
        {"riesig.aef", QByteArray::fromHex("0612 FFFF FFFFFFFF 00"), PlatformMessages::fileDamaged()},
        {"fremd.aef", QByteArray::fromHex("0000 0000"),
         PlatformMessages::fileHasNoValidFormat() + QStringLiteral("\nUnbekannte Kennung")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        writeFile(file, c.bytes);
        TextDocument doc;
        doc.texts = {QStringLiteral("alt")};
        EXPECT_FALSE(doc.OnOpenDocument(file));
        EXPECT_EQ(doc.lastError(), c.message.arg(file));
        EXPECT_TRUE(doc.texts.isEmpty());
        EXPECT_EQ(doc.resets, 2);
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(DocumentTest, ReaderMayMarkTheDocumentModified)
{
    const QString file = path(QStringLiteral("alt.aef"));
    TextDocument doc;
    doc.texts = {QStringLiteral("x")};
    ASSERT_TRUE(doc.OnSaveDocument(file));
    TextDocument converted;
    converted.fault = TextDocument::Fault::ConvertsOnLoad;
    ASSERT_TRUE(converted.OnOpenDocument(file));
    EXPECT_TRUE(converted.IsModified());
}

TEST_F(DocumentTest, NewDocumentResetsContentsPathAndFlag)
{
    TextDocument doc;
    doc.SetPathName(path(QStringLiteral("a.aef")));
    doc.SetTitle(QStringLiteral("Einheitspapier1"));
    doc.texts = {QStringLiteral("x")};
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.texts.isEmpty());
    EXPECT_EQ(doc.resets, 1);
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Einheitspapier1"));
}

TEST_F(DocumentTest, ListenerHearsActualChangesOnly)
{
    TextDocument doc;
    int calls = 0;
    doc.setChangeListener([&] { ++calls; });
    doc.SetModifiedFlag();
    doc.SetModifiedFlag();
    EXPECT_EQ(calls, 1);
    doc.SetModifiedFlag(false);
    EXPECT_EQ(calls, 2);
    doc.SetTitle(QStringLiteral("T"));
    doc.SetTitle(QStringLiteral("T"));
    EXPECT_EQ(calls, 3);
    doc.SetPathName(QStringLiteral("/tmp/x/Zollwert.fdv"));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Zollwert.fdv"));
    doc.SetPathName(QStringLiteral("/tmp/x/Zollwert.fdv"));
    EXPECT_EQ(calls, 4);
    doc.ClearPathName();
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Zollwert.fdv"));
}

// Two documents on one file, as two windows or two program instances: each knows when the
// other has written the file since it last read or wrote it, also by a rewrite of the same
// size within the same clock tick.
TEST_F(DocumentTest, TwoDocumentsOnOneFileSeeEachOthersSaves)
{
    const QString file = path(QStringLiteral("akte.aef"));
    TextDocument first;
    first.texts = {QStringLiteral("eins")};
    ASSERT_TRUE(first.OnSaveDocument(file));
    EXPECT_FALSE(first.FileChangedSince(file));
    TextDocument second;
    ASSERT_TRUE(second.OnOpenDocument(file));
    EXPECT_FALSE(second.FileChangedSince(file));

    second.texts = {QStringLiteral("zwei")};
    ASSERT_TRUE(second.OnSaveDocument(file));
    EXPECT_TRUE(first.FileChangedSince(file));
    EXPECT_FALSE(first.FileChangedSince(path(QStringLiteral("anderer.aef"))));
    EXPECT_FALSE(second.FileChangedSince(file));

    ASSERT_TRUE(first.OnSaveDocument(file));
    EXPECT_FALSE(first.FileChangedSince(file));
    EXPECT_TRUE(second.FileChangedSince(file));

    // A file that is gone loses nothing by being written; a new document knows no file.
    QFile::remove(file);
    EXPECT_FALSE(second.FileChangedSince(file));
    second.OnNewDocument();
    writeFile(file, "neu");
    EXPECT_FALSE(second.FileChangedSince(file));
}

// What is no regular file is refused at once with the message for a file that cannot be
// opened: a FIFO would otherwise wait for a writer before any window appears.
TEST_F(DocumentTest, OnlyRegularFilesAreOpenedAndNothingWaits)
{
    const QString fifo = path(QStringLiteral("warteschlange.aef"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& file : {fifo, QStringLiteral("/dev/null"), path(QString())}) {
        SCOPED_TRACE(file.toStdString());
        TextDocument doc;
        doc.texts = {QStringLiteral("bleibt")};
        auto opened = std::async(std::launch::async, [&] { return doc.OnOpenDocument(file); });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A writer that comes and goes lets the waiting open go on, so the test ends.
            ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
            opened.wait();
            FAIL() << "the open waited";
        }
        EXPECT_FALSE(opened.get());
        EXPECT_EQ(doc.lastError(), PlatformMessages::fileCannotBeOpened().arg(file));
        EXPECT_EQ(doc.texts, QStringList{QStringLiteral("bleibt")});
    }
}

// The program's own save or open of a document larger than any typed one is no change by
// someone else.
TEST_F(DocumentTest, ALargeDocumentIsNotTakenForChangedAfterItsOwnSave)
{
    const QString file = path(QStringLiteral("gross.aef"));
    TextDocument doc;
    doc.texts = QStringList(1100, QString(32000, u'g'));  // 70 MB
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.lastError().toStdString();
    ASSERT_GT(QFileInfo(file).size(), 64 * 1024 * 1024);
    EXPECT_FALSE(doc.FileChangedSince(file));
    TextDocument reader;
    ASSERT_TRUE(reader.OnOpenDocument(file)) << reader.lastError().toStdString();
    EXPECT_FALSE(reader.FileChangedSince(file));
}

// A rewrite in place of the same size, with the file's time set back to what it was, leaves
// only the bytes to tell: they do.
TEST_F(DocumentTest, AChangeThatKeepsSizeAndTimeIsToldByTheBytes)
{
    const QString file = path(QStringLiteral("gleich.aef"));
    TextDocument doc;
    doc.texts = {QStringLiteral("Zollamt Nord")};
    ASSERT_TRUE(doc.OnSaveDocument(file));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    const QByteArray saved = contents(file);

    const auto rewrite = [&](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    };
    QByteArray changed = saved;
    changed[changed.size() - 2] = 't';  // one letter of the text
    rewrite(changed);
    EXPECT_TRUE(doc.FileChangedSince(file));
    rewrite(saved);
    EXPECT_FALSE(doc.FileChangedSince(file));
}

namespace {

// Texts that make a file of some megabytes, different in every block for each letter.
QStringList versionTexts(char16_t letter, int count, int length)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(QString::number(i) + QString(length, QChar(letter)));
    return texts;
}

struct FaultGuard {
    ~FaultGuard() { AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, -1); }
};

// A document in a hard-linked file, so that every save writes it in place.
class InPlaceDocumentTest : public DocumentTest {
protected:
    void SetUp() override
    {
        file = path(QStringLiteral("geteilt.aef"));
        doc.texts = versionTexts(u'a', 300, 60);
        ASSERT_TRUE(doc.OnSaveDocument(file));
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("verweis.aef")).constData()), 0);
        before = contents(file);
    }

    // Saves the b version with the file's writes failing from the middle on, for good: the
    // file is left cut, with its journal.
    QString cutSave()
    {
        FaultGuard guard;
        AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, before.size() / 2, true);
        doc.texts = versionTexts(u'b', 300, 60);
        doc.SetModifiedFlag();
        EXPECT_FALSE(doc.OnSaveDocument(file));
        return doc.lastError();
    }

    QString journal() const { return path(QStringLiteral(".geteilt.aef.save-journal")); }

    QString file;
    QByteArray before;
    TextDocument doc;
};

}  // namespace

// A save in place that fails after old bytes were overwritten says "unchanged" only once they
// are back; where they cannot be put back, it says the file is incomplete and where the whole
// old version lies. Either way the document stays modified, to be saved elsewhere.
TEST_F(InPlaceDocumentTest, AFailedSaveInPlaceTellsTheTruthAndKeepsTheDocumentModified)
{
    {
        FaultGuard guard;
        AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, before.size() / 2, false);
        doc.texts = versionTexts(u'b', 300, 60);
        doc.SetModifiedFlag();
        EXPECT_FALSE(doc.OnSaveDocument(file));
    }
    EXPECT_EQ(doc.lastError(), PlatformMessages::fileNotSavedOldKept().arg(file));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(contents(file), before);
    EXPECT_FALSE(QFile::exists(journal()));
    // Its own failed save is no change made elsewhere: the next save asks nothing.
    EXPECT_FALSE(doc.FileChangedSince(file));

    EXPECT_EQ(cutSave(), PlatformMessages::fileSaveLeftIncomplete().arg(file, journal()));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(contents(file), before);
    EXPECT_TRUE(QFile::exists(journal()));
    // Saved elsewhere, the work is whole.
    const QString elsewhere = path(QStringLiteral("anderswo.aef"));
    ASSERT_TRUE(doc.OnSaveDocument(elsewhere));
    TextDocument copy;
    ASSERT_TRUE(copy.OnOpenDocument(elsewhere));
    EXPECT_EQ(copy.texts, versionTexts(u'b', 300, 60));
}

// Whoever opens the file next finds the save that was cut off and makes the file one whole
// version again, and the clerk is told which.
TEST_F(InPlaceDocumentTest, AnInterruptedSaveIsMendedWhenTheFileIsOpened)
{
    const QString oldText = PlatformMessages::saveInterruptedOldKept().arg(file);
    const QString newText = PlatformMessages::saveInterruptedNewKept().arg(file);
    const struct {
        const char* name;
        std::function<void(const QString& journal)> leave;  // the state a killed save left
        QStringList texts;
        QString message;
    } cases[] = {
        {"file cut, journal whole", [](const QString&) {}, versionTexts(u'a', 300, 60), oldText},
        {"file written whole, journal left",
         [this](const QString&) {
             TextDocument written;
             written.texts = versionTexts(u'b', 300, 60);
             QByteArray bytes;
             {
                 Archive ar(&bytes);
                 written.Serialize(ar);
             }
             QFile out(file);
             ASSERT_TRUE(out.open(QIODevice::ReadWrite));
             ASSERT_EQ(out.write(bytes), bytes.size());
             ASSERT_TRUE(out.resize(bytes.size()));
         },
         versionTexts(u'b', 300, 60), newText},
        {"journal cut while it was written, file untouched",
         [this](const QString& journal) {
             writeFile(path(QStringLiteral("verweis.aef")), before);
             ASSERT_TRUE(QFile::resize(journal, QFileInfo(journal).size() / 2));
         },
         versionTexts(u'a', 300, 60), oldText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(QStringLiteral("verweis.aef")), before);
        ASSERT_FALSE(cutSave().isEmpty());
        ASSERT_TRUE(QFile::exists(journal()));
        c.leave(journal());
        MessageBoxScript boxes;
        TextDocument opened;
        ASSERT_TRUE(opened.OnOpenDocument(file)) << opened.lastError().toStdString();
        EXPECT_EQ(opened.texts, c.texts);
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(journal()));
        EXPECT_EQ(contents(path(QStringLiteral("verweis.aef"))), contents(file));
        TextDocument again;
        ASSERT_TRUE(again.OnOpenDocument(file));
        EXPECT_EQ(boxes.texts().size(), 1);
    }
}

// Saves in place killed inside their write, again and again: after each, the next open finds
// one whole version, old or new, and says so when the kill hit a save.
TEST_F(DocumentTest, SavesInPlaceKilledInTheirWriteLeaveAWholeVersion)
{
    const QString file = path(QStringLiteral("getötet.aef"));
    const QString journal = path(QStringLiteral(".getötet.aef.save-journal"));
    const QStringList versions[2] = {versionTexts(u'a', 2000, 1000), versionTexts(u'b', 1500, 1000)};
    TextDocument first;
    first.texts = versions[0];
    ASSERT_TRUE(first.OnSaveDocument(file));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("zweit.aef")).constData()), 0);
    int told = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            TextDocument doc;
            for (int i = 0;; ++i) {
                doc.texts = versions[(i + 1) % 2];
                doc.OnSaveDocument(file);
            }
        }
        // Killed while its journal is there, so inside its write, a little later each round.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!QFile::exists(journal) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(700 * (round % 6)));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);

        MessageBoxScript boxes;
        TextDocument opened;
        ASSERT_TRUE(opened.OnOpenDocument(file)) << opened.lastError().toStdString();
        EXPECT_TRUE(opened.texts == versions[0] || opened.texts == versions[1]);
        EXPECT_FALSE(QFile::exists(journal));
        for (const QString& text : boxes.texts()) {
            EXPECT_TRUE(text == PlatformMessages::saveInterruptedOldKept().arg(file) ||
                        text == PlatformMessages::saveInterruptedNewKept().arg(file))
                << text.toStdString();
        }
        told += int(boxes.texts().size());
    }
    EXPECT_GT(told, 0);
}

// Two programs saving one hard-linked file at the same time take turns: every save is written
// whole, and the file ends as one of them.
TEST_F(DocumentTest, TwoSavesInPlaceOfOneFileAtOnceTakeTurns)
{
    const QString file = path(QStringLiteral("zwei.aef"));
    const QStringList versions[2] = {versionTexts(u'a', 600, 1000), versionTexts(u'b', 900, 1000)};
    TextDocument first;
    first.texts = versions[0];
    ASSERT_TRUE(first.OnSaveDocument(file));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("zweit.aef")).constData()), 0);
    pid_t savers[2] = {};
    for (int which = 0; which < 2; ++which) {
        savers[which] = ::fork();
        ASSERT_GE(savers[which], 0);
        if (savers[which] == 0) {
            TextDocument doc;
            doc.texts = versions[which];
            int failed = 0;
            for (int i = 0; i < 15; ++i) {
                doc.SetModifiedFlag();
                failed += doc.OnSaveDocument(file) ? 0 : 1;
            }
            std::_Exit(failed);
        }
    }
    for (const pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    TextDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(file));
    EXPECT_TRUE(opened.texts == versions[0] || opened.texts == versions[1]);
}
