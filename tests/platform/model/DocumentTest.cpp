#include "platform/model/Document.h"
#include "platform/model/PlatformMessages.h"

#include "platform/model/Archive.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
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
