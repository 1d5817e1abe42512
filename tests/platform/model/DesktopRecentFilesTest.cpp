/*
 * Tests DesktopRecentFiles, which records a file in the desktop's recently-used list, by reading
 * the list back through GLib's bookmark-file functions. Each test gets its own XDG_DATA_HOME, so
 * listFile resolves into a fresh temporary folder; the fixture restores the previous value
 * afterwards. The tests check where the list lies and what an added entry holds. They also check
 * that other programs' entries stay, and that a list that cannot be parsed is left unchanged while
 * add returns false.
 */
#include "platform/model/DesktopRecentFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Deleter so that a GBookmarkFile is released with g_bookmark_file_free when the owning unique_ptr
// goes.
struct BookmarksFree {
    void operator()(GBookmarkFile* bookmarks) const { g_bookmark_file_free(bookmarks); }
};
using Bookmarks = std::unique_ptr<GBookmarkFile, BookmarksFree>;

// The list as the desktop's programs read it.
Bookmarks readList(const QString& file)
{
    Bookmarks bookmarks(g_bookmark_file_new());
    // A load failure, such as a file that does not parse, yields null; no GError is requested.
    if (!g_bookmark_file_load_from_file(bookmarks.get(), QFile::encodeName(file).constData(), nullptr))
        return nullptr;
    return bookmarks;
}

QByteArray uriOf(const QString& path)
{
    // Percent-encodes the path as a file URI, the form by which the list's items are looked up.
    return QUrl::fromLocalFile(path).toEncoded();
}

// A data folder of its own for each test, as $XDG_DATA_HOME.
class DesktopRecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = qgetenv("XDG_DATA_HOME");
        // The subfolder is not created here; tests that write the list first create it with
        // mkpath.
        dataHome = TestEnvironment::makeTempDir() + QStringLiteral("/daten");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        dir = TestEnvironment::makeTempDir();
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previous); }

    QString makeFile(const QString& name)
    {
        QFile file(dir + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("EINHEITSPAPIER");
        return file.fileName();
    }

    QByteArray previous;
    QString dataHome;
    QString dir;
};

}  // namespace

TEST_F(DesktopRecentFilesTest, TheListIsInTheDataFolderTheEnvironmentNames)
{
    EXPECT_EQ(DesktopRecentFiles::listFile(), dataHome + QStringLiteral("/recently-used.xbel"));
    // Unset or relative: the convention's default below the home folder.
    for (const char* value : {"", "relativ/daten"}) {
        // An empty value counts as unset, and a relative one is ignored.
        qputenv("XDG_DATA_HOME", value);
        EXPECT_EQ(DesktopRecentFiles::listFile(), QDir::homePath() + QStringLiteral("/.local/share/recently-used.xbel"))
            << value;
    }
}

// The file goes in with its path as a URI, its type and this program as the one that used
// it, in a list only its owner reads; a second use counts, the other programs' entries stay.
TEST_F(DesktopRecentFilesTest, AFileGoesInWithItsProgramAndTheOtherEntriesStay)
{
    const QString list = dataHome + QStringLiteral("/recently-used.xbel");
    ASSERT_TRUE(QDir().mkpath(dataHome));
    {
        Bookmarks other(g_bookmark_file_new());
        // Another program's entry, written before the add, shows that add keeps what it did not
        // write.
        g_bookmark_file_add_application(other.get(), "file:///tmp/brief.odt", "LibreOffice", "soffice %u");
        g_bookmark_file_set_mime_type(other.get(), "file:///tmp/brief.odt", "application/vnd.oasis.opendocument.text");
        ASSERT_TRUE(g_bookmark_file_to_file(other.get(), QFile::encodeName(list).constData(), nullptr));
    }
    const QString path = makeFile(QStringLiteral("Mit Leerzeichen & Umlaut ä.aef"));
    ASSERT_TRUE(DesktopRecentFiles::add(path));
    ASSERT_TRUE(DesktopRecentFiles::add(path));
    const Bookmarks bookmarks = readList(list);
    ASSERT_NE(bookmarks, nullptr);
    const QByteArray uri = uriOf(path);
    EXPECT_TRUE(g_bookmark_file_has_item(bookmarks.get(), "file:///tmp/brief.odt"));
    ASSERT_TRUE(g_bookmark_file_has_item(bookmarks.get(), uri.constData()));
    const QByteArray program = QCoreApplication::applicationName().toUtf8();
    EXPECT_TRUE(g_bookmark_file_has_application(bookmarks.get(), uri.constData(), program.constData(), nullptr));
    gchar* exec = nullptr;
    guint count = 0;
    ASSERT_TRUE(g_bookmark_file_get_application_info(bookmarks.get(), uri.constData(), program.constData(), &exec,
                                                     &count, nullptr, nullptr));
    // Two adds of the same path give a count of 2 for this program.
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(QByteArray(exec).contains(QFile::encodeName(QCoreApplication::applicationFilePath()))) << exec;
    g_free(exec);
    gchar* mimeType = g_bookmark_file_get_mime_type(bookmarks.get(), uri.constData(), nullptr);
    EXPECT_NE(mimeType, nullptr);
    g_free(mimeType);
    // Neither group nor others may have a read bit on the list.
    EXPECT_EQ(QFileInfo(list).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// A list that is not understood keeps the other programs' entries: it is not replaced.
TEST_F(DesktopRecentFilesTest, AListThatIsNotUnderstoodIsLeftAsItIs)
{
    ASSERT_TRUE(QDir().mkpath(dataHome));
    const QString list = dataHome + QStringLiteral("/recently-used.xbel");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><xbel version=\"1.0\"><bookmark href=");
    file.close();
    // The list holds truncated XML, so add must fail and leave its bytes as they were.
    EXPECT_FALSE(DesktopRecentFiles::add(makeFile(QStringLiteral("a.aef"))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<?xml version=\"1.0\"?><xbel version=\"1.0\"><bookmark href="));
}
