// The command line and what the installer run ("-init") does after the registration.
#include "shell/model/CTarvolaZadadeApp.h"

#include "platform/model/Profile.h"
#include "platform/model/ShellFolders.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(CommandLineTest, TheArgumentsAreOneDocumentPathWithoutEnclosingQuotes)
{
    // CommandLineOf joins the arguments after the program name with blanks. It then strips one
    // pair of quotes, and only when the joined line both starts and ends with one. A lone quote
    // stays as it is, and the empty list after "prog" gives the empty line.
    const std::pair<QStringList, const char*> cases[] = {
        {{"prog"}, ""},
        {{"prog", "/akten/a.aef"}, "/akten/a.aef"},
        {{"prog", "\"/akten/mit blank.aef\""}, "/akten/mit blank.aef"},
        // Only one pair goes, and only an enclosing one.
        {{"prog", "\"\"/a.aef\"\""}, "\"/a.aef\""},
        {{"prog", "\"/a.aef"}, "\"/a.aef"},
        {{"prog", "\""}, "\""},
        // A path with blanks that came unquoted, as separate arguments, arrives whole.
        {{"prog", "/akten/mit", "blank.aef"}, "/akten/mit blank.aef"},
    };
    // The arguments go into the failure message with '|' between them, so a failing case shows
    // where each argument ended.
    for (const auto& [arguments, line] : cases)
        EXPECT_EQ(CTarvolaZadadeApp::CommandLineOf(arguments), QString::fromUtf8(line))
            << arguments.join('|').toStdString();
}

// Names that together name no file are told as a list short enough for any screen: the first
// ten, then how many more.
TEST(CommandLineTest, NamesThatNameNoFileAreListedUpToTenAndCounted)
{
    // Builds count distinct paths /akten/d1.aef, /akten/d2.aef and so on, so listed names can be
    // counted by their common prefix.
    const auto names = [](int count) {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list << QStringLiteral("/akten/d%1.aef").arg(i);
        return list;
    };
    // Up to ten names, the last line is the last name in „“ quotes. From eleven on, the last line
    // counts the rest: 11 names leave 11 − 10 = 1, and 2000 names leave 1990.
    const struct {
        int count;
        int listed;
        const char* more;  // the last line
    } cases[] = {
        {2, 2, "„/akten/d2.aef“"},
        {10, 10, "„/akten/d10.aef“"},
        {11, 10, "… und 1 weitere"},
        {2000, 10, "… und 1990 weitere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const QString text = CTarvolaZadadeApp::FilesNotOpenedText(names(c.count));
        // The heading always gives the full count, 2000 in the largest case, even though at most
        // ten names follow.
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Die %1 Dateien der Befehlszeile können nicht geöffnet werden: ").arg(c.count)))
            << text.toStdString();
        const QStringList lines = text.split(u'\n');
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.more));
        // Counting the lines that hold the quoted prefix proves that no more than ten names are
        // spelled out, however many were given.
        EXPECT_EQ(lines.filter(QStringLiteral("„/akten/d")).size(), c.listed);
        // 14 lines hold the heading, ten names and the remainder line, so the text stops growing
        // with the count.
        EXPECT_LE(lines.size(), 14);
    }
}

TEST(CommandLineTest, OnlyACommandLineBeginningWithInitIsTheInstallerRun)
{
    // IsInstallerRun looks for "-init" at the very first position and is case-sensitive. A longer
    // word such as "-initialise" still counts. A leading blank, capitals, the shorter "-ini" or
    // "-init" after a path do not.
    const std::pair<const char*, bool> cases[] = {
        {"-init", true},
        {"-initialise", true},
        {"-init /akten/a.aef", true},
        {"/akten/a.aef -init", false},
        {"-INIT", false},
        {"-ini", false},
        {"", false},
        {" -init", false},
    };
    for (const auto& [line, installer] : cases)
        EXPECT_EQ(CTarvolaZadadeApp::IsInstallerRun(QString::fromUtf8(line)), installer) << line;
}

class InstallerRunTest : public ::testing::Test {
protected:
    // Each test starts from an empty registry and an empty data folder under the documents folder,
    // so tables and settings from another test cannot change its result.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        app.RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                QStringLiteral("Apr  9 2021"), 0x030B08);
        app.SetRegistryKey(QString::fromLatin1(CKWBWinAppEx::CompanyName));
        dataFolder = *ShellFolders::documentsFolder() + QStringLiteral("/Tarvola-Dozave");
        // Removing the folder before mkpath clears tables from earlier runs. The ASSERT stops the
        // test when the folder cannot be made, since no table could be written then.
        QDir(dataFolder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dataFolder));
    }

    // Writes a five-byte table and gives it owner-only rights by default, so any group or other
    // bits found later were added by the installer run.
    QString makeTable(const QString& name, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString path = dataFolder + u'/' + name;
        QFile file(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value; a failed write still fails the test.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("table");
        file.close();
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
        return path;
    }

    // True only when read and write are set for owner, group and others; execute bits are masked
    // out and play no part.
    static bool sharedForWriting(const QString& path)
    {
        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                       QFile::ReadOther | QFile::WriteOther;
        return (QFile::permissions(path) & all) == all;
    }

    CTarvolaZadadeApp app;
    QString dataFolder;
};

TEST_F(InstallerRunTest, BothTablesBecomeWritableForEveryLocalUser)
{
    // The goods table as older versions spelled it: found whatever its case.
    const QString goods = makeTable("ARTIKEL1.DBF");
    // The owner execute bit is a marker: it must survive, showing that the run only adds rights.
    const QString addresses = makeTable("Adress1.dbf", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList errors;
    // The list collects one message per table that could not be handled; true with an empty list
    // means both tables were done.
    EXPECT_TRUE(app.RunInstallerTasks(&errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(sharedForWriting(goods));
    EXPECT_TRUE(sharedForWriting(addresses));
    // What the file had stays; nothing else is added.
    EXPECT_TRUE(QFile::permissions(addresses) & QFile::ExeOwner);
    EXPECT_FALSE(QFile::permissions(goods) & (QFile::ExeGroup | QFile::ExeOther));
    // The sorted listing proves that the upper-case table was neither renamed nor joined by a
    // second goods table under another spelling.
    QStringList files = QDir(dataFolder).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"ARTIKEL1.DBF", "Adress1.dbf"}));
}

TEST_F(InstallerRunTest, TablesThatDoNotExistAreNotCreated)
{
    const QString addresses = makeTable("Adress1.dbf");
    // Called without an error list. A missing goods table is not an error, so the run still
    // succeeds and creates nothing.
    EXPECT_TRUE(app.RunInstallerTasks());
    EXPECT_TRUE(sharedForWriting(addresses));
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::Files), QStringList({"Adress1.dbf"}));

    // With the whole data folder gone, granting access to one table still reports success and must
    // not recreate the folder.
    QDir(dataFolder).removeRecursively();
    EXPECT_TRUE(app.GrantFileAccess("Artikel1.dbf"));
    EXPECT_FALSE(QFileInfo::exists(dataFolder));
}

// A link in place of a table would hand the rights to whatever it points at: refused, and
// the other table is still done.
TEST_F(InstallerRunTest, ALinkInPlaceOfATableIsRefusedWithAGermanReason)
{
    // The link target lies outside the data folder and is owner-only, so any rights passed on
    // through the link would show in its group and other bits.
    const QString elsewhere = TestEnvironment::makeTempDir() + "/fremd.txt";
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner));
    // On Unix QFile::link makes a symbolic link, which is what the installer run must refuse.
    ASSERT_TRUE(QFile::link(elsewhere, dataFolder + "/Artikel1.dbf"));
    const QString addresses = makeTable("Adress1.dbf");

    QStringList errors;
    EXPECT_FALSE(app.RunInstallerTasks(&errors));
    // Exactly one error, for the link; the addresses table adds none.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Artikel1.dbf") && errors[0].contains("keine gewöhnliche Datei"))
        << errors[0].toStdString();
    // The target gained no group or other write bit, so the link was not followed.
    EXPECT_EQ(QFile::permissions(elsewhere) & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    EXPECT_TRUE(sharedForWriting(addresses));
}

TEST_F(InstallerRunTest, TheWorkspaceResetLeavesTheOtherSettingsAndSkipsTheSaveOnExit)
{
    // Two settings in separate sections: the Workspace value must go, the Settings value must
    // stay.
    Profile& profile = Profile::instance();
    ASSERT_TRUE(profile.WriteProfileString("Workspace", "HiddenToolbarButtons", "57603"));
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "SplashScreen", 0));
    EXPECT_TRUE(app.RunInstallerTasks());
    // Getting the default "weg" back shows that the Workspace value no longer exists.
    EXPECT_EQ(profile.GetProfileString("Workspace", "HiddenToolbarButtons", "weg"), "weg");
    EXPECT_EQ(profile.GetProfileInt("Settings", "SplashScreen", 1), 0);
    // SkipSaveOnExit must be set as well, so the exit of this run does not save the workspace
    // settings that were just removed.
    EXPECT_TRUE(app.SkipSaveOnExit);
}

}  // namespace
