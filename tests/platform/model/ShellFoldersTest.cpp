/*
 * Exercises the lookup of the user's documents folder and the paths built from it, changing
 * environment variables per test and reading the results back from the file system. The lookup is
 * checked for the variable, $HOME expansion, a missing folder and the user-dirs.dirs fallback,
 * alongside folder creation, case-blind file lookup and path splitting.
 */
#include "platform/model/ShellFolders.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each test may change where the documents folder is; the variables are put back afterwards.
class ShellFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = qgetenv("XDG_DOCUMENTS_DIR");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        qputenv("XDG_DOCUMENTS_DIR", m_saved);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    // XDG_DOCUMENTS_DIR as found in SetUp; m_savedConfig holds XDG_CONFIG_HOME the same way, and
    // TearDown writes both back.
    QByteArray m_saved;
    QByteArray m_savedConfig;
};

TEST_F(ShellFoldersTest, DocumentsFolderFollowsTheXdgSettings)
{
    const QString folder = TestEnvironment::makeTempDir();
    qputenv("XDG_DOCUMENTS_DIR", folder.toLocal8Bit());
    EXPECT_EQ(ShellFolders::documentsFolder(), folder);

    // The literal $HOME in the value is expanded to QDir::homePath() rather than returned as text.
    qputenv("XDG_DOCUMENTS_DIR", "$HOME/Documents");
    EXPECT_EQ(ShellFolders::documentsFolder(), QDir::homePath() + "/Documents");

    // A named folder that does not exist gives no folder at all, not the path as written.
    qputenv("XDG_DOCUMENTS_DIR", (folder + "/missing").toLocal8Bit());
    EXPECT_EQ(ShellFolders::documentsFolder(), std::nullopt);

    // Without the variable, the user's user-dirs.dirs names the folder.
    const QString config = TestEnvironment::makeTempDir();
    // The folder is made first since, as the missing case shows, a named folder must exist to be
    // returned.
    QDir(QDir::homePath()).mkpath("Dokumente");
    QFile dirs(config + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    // The variable is removed and XDG_CONFIG_HOME pointed at the temp folder, so only the file
    // written there can name the folder.
    qunsetenv("XDG_DOCUMENTS_DIR");
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    EXPECT_EQ(ShellFolders::documentsFolder(), QDir::homePath() + "/Dokumente");
}

TEST_F(ShellFoldersTest, DataFolderIsMadeOnFirstUse)
{
    const QString documents = TestEnvironment::makeTempDir();
    qputenv("XDG_DOCUMENTS_DIR", documents.toLocal8Bit());
    EXPECT_FALSE(QFileInfo::exists(documents + "/Tarvola-Dozave"));
    EXPECT_EQ(ShellFolders::dataFolder("Tarvola-Dozave"), documents + "/Tarvola-Dozave");
    EXPECT_TRUE(QFileInfo(documents + "/Tarvola-Dozave").isDir());
    EXPECT_EQ(ShellFolders::dataFolder("Tarvola-Dozave"), documents + "/Tarvola-Dozave");

    // With the documents folder missing, no data folder is made.
    qputenv("XDG_DOCUMENTS_DIR", (documents + "/missing").toLocal8Bit());
    EXPECT_EQ(ShellFolders::dataFolder("Tarvola-Dozave"), std::nullopt);
}

TEST_F(ShellFoldersTest, DefaultDocumentsFolderOfAFreshAccountIsMadeOnFirstUse)
{
    // HOME is not among the fixture's saved variables, so it is saved here and put back only after
    // every result has been gathered.
    const QByteArray savedHome = qgetenv("HOME");
    const QString home = TestEnvironment::makeTempDir();
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", TestEnvironment::makeTempDir().toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    // Nothing names a folder and Documents does not exist yet, so the plain lookup gives none and
    // makes nothing.
    const std::optional<QString> before = ShellFolders::documentsFolder();
    const std::optional<QString> made = ShellFolders::documentsFolderMadeOnFirstUse();
    const bool isDir = QFileInfo(home + "/Documents").isDir();
    const std::optional<QString> data = ShellFolders::dataFolder("Tarvola-Dozave");
    // A folder the user named is not made in place of one that is missing.
    qputenv("XDG_DOCUMENTS_DIR", (home + "/Netzlaufwerk").toLocal8Bit());
    const std::optional<QString> named = ShellFolders::documentsFolderMadeOnFirstUse();
    qputenv("HOME", savedHome);

    EXPECT_EQ(before, std::nullopt);
    EXPECT_EQ(made, home + "/Documents");
    EXPECT_TRUE(isDir);
    EXPECT_EQ(data, home + "/Documents/Tarvola-Dozave");
    EXPECT_EQ(named, std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(home + "/Netzlaufwerk"));
}

TEST_F(ShellFoldersTest, FilesAreFoundWhateverTheCaseOfTheirNames)
{
    const QString folder = TestEnvironment::makeTempDir();
    for (const char* name : {"ARTIKEL1.DBF", "Adressen.dbf"}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Each pair is the name asked for and the name expected: an existing file in any letter case
    // comes back as stored.
    const std::pair<const char*, const char*> cases[] = {
        {"Artikel1.dbf", "ARTIKEL1.DBF"},
        {"ARTIKEL1.DBF", "ARTIKEL1.DBF"},
        {"ADRESSEN.DBF", "Adressen.dbf"},
        {"Neu.dbf", "Neu.dbf"},  // not there: the name as given, for a new file
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(ShellFolders::findFileIgnoringCase(folder, asked), folder + "/" + found) << asked;
    EXPECT_EQ(ShellFolders::findFileIgnoringCase(folder + "/", "artikel1.dbf"), folder + "/ARTIKEL1.DBF");
}

TEST_F(ShellFoldersTest, PathsSplitAtEitherSeparator)
{
    // Each case is path, folder, name: the split is at the last slash or backslash, a path without
    // one has an empty folder, and a trailing separator leaves an empty name.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/home/u/Dokumente/Tarvola-Dozave/Artikel1.dbf", "/home/u/Dokumente/Tarvola-Dozave", "Artikel1.dbf"},
        {"D:\\Programme\\Tarvola-Dozave.CHM", "D:\\Programme", "Tarvola-Dozave.CHM"},
        {"/opt/kwb\\mixed/name.aef", "/opt/kwb\\mixed", "name.aef"},
        {"name.aef", "", "name.aef"},
        {"/folder/", "/folder", ""},
    };
    for (const auto& [path, folder, name] : cases) {
        EXPECT_EQ(ShellFolders::folderOf(path), QString(folder)) << path;
        EXPECT_EQ(ShellFolders::fileNameOf(path), QString(name)) << path;
    }
}

}  // namespace
