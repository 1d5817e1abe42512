/*
 * Checks how SupportDataFile builds the German or English support text from its own fields and the
 * values in the shared Profile, which file name it picks, and how Write stores the text. Each test
 * resets the registry and writes only the profile values it needs, so absent entries take the "not
 * defined" path. german() fills the fields Text needs with fixed values, and tests change
 * LanguageIndex or NotDefinedText on a copy. The .NET block depends on the SystemRoot and WINDIR
 * environment variables, which that test clears again at its end.
 */
#include "shell/model/SupportDataFile.h"

#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class SupportDataFileTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }

    Profile& profile() { return Profile::instance(); }

    // A fixed date, version line and system text make the whole output predictable. LanguageIndex
    // keeps its default, which the first test shows gives German.
    SupportDataFile german()
    {
        SupportDataFile data;
        data.AppTitle = QStringLiteral("Tarvola-Dozave");
        data.Today = QDate(2021, 3, 5);
        data.VersionLine = QStringLiteral("Tarvola-Dozave für Windows - Version 3.11.08 - (Apr  9 2021)");
        data.SystemText = QStringLiteral("Bildschirmauflösung: 1920 x 1080\r\nProgrammverzeichnis: /opt/kwb");
        data.NotDefinedText = QStringLiteral("Nicht definiert");
        return data;
    }
};

TEST_F(SupportDataFileTest, TextCollectsVersionSettingsAndRecentFiles)
{
    profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("PrnFactorV"), 1000);
    profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("WinFormScaledFactorOv"), -2);
    profile().WriteProfileInt(QStringLiteral("Font"), QStringLiteral("EFont0"), 90);
    profile().WriteProfileInt(QStringLiteral("Font"), QStringLiteral("DFont3B"), 80);
    // A font entry holding MissingValueMark counts as absent: PFont1 appears nowhere in the
    // expected text.
    profile().WriteProfileInt(QStringLiteral("Font"), QStringLiteral("PFont1"), SupportDataFile::MissingValueMark);
    profile().WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1"),
                                 QStringLiteral("/a/Eins.aef"));
    // The "%1" must come out literally, so the stored path is never used as a format string.
    profile().WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File3"),
                                 QStringLiteral("/a/%1 Drei.fdv"));
    // Every block ends with a rule of 55 dashes and CR LF, and the text uses CR LF throughout,
    // inside SystemText as well.
    const QString rule = QString(55, u'-') + QStringLiteral("\r\n");
    // The Settings block always lists its four names, with "Nicht definiert" for those never
    // written, while the font block lists only fonts that exist. Names are padded to 23 columns.
    // Values show as eight hex digits plus decimal: 1000 is 0x000003e8, and −2 is its 32-bit form
    // 0xfffffffe. Recent files keep the number of their key, so File3 stays "3:" although File2 is
    // missing.
    const QString expected = QStringLiteral("Umgebungs- und Programmparameter zu Tarvola-Dozave\r\n"
                                            "Version KWB\r\n"
                                            "Erstellt: 05.03.2021\r\n"
                                            "Tarvola-Dozave für Windows - Version 3.11.08 - (Apr  9 2021)\r\n"
                                            "Bildschirmauflösung: 1920 x 1080\r\nProgrammverzeichnis: /opt/kwb\r\n"
                                            "\r\n") +
                             rule + rule +
                             QStringLiteral("\r\nRegistry-Details:\r\n"
                                            "PrnFactorV             0x000003e8 (1000)\r\n"
                                            "PrnFactorH             Nicht definiert\r\n"
                                            "WinFormScaledFactor    Nicht definiert\r\n"
                                            "WinFormScaledFactorOv  0xfffffffe (-2)\r\n") +
                             rule +
                             QStringLiteral("EFont0                 0x0000005a (90)\r\n"
                                            "DFont3B                0x00000050 (80)\r\n") +
                             rule +
                             QStringLiteral("\r\nZuletzt benutzte Dateien:\r\n"
                                            "1: /a/Eins.aef\r\n"
                                            "3: /a/%1 Drei.fdv\r\n") +
                             rule;
    EXPECT_EQ(german().Text(profile()), expected);
}

TEST_F(SupportDataFileTest, EnglishTextAndNoRecentBlockWithoutFile1)
{
    profile().WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File2"),
                                 QStringLiteral("/a/Zwei.aef"));
    SupportDataFile data = german();
    // Index 1 switches the headings and the date to English, so 5 March 2021 becomes 03/05/2021
    // instead of 05.03.2021. The not-defined text is a field of its own and must be changed
    // separately.
    data.LanguageIndex = 1;
    data.NotDefinedText = QStringLiteral("Not defined");
    const QString text = data.Text(profile());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Environment and program parameter for Tarvola-Dozave\r\n"
                                               "Version KWB\r\nCreated: 03/05/2021\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("PrnFactorV             Not defined\r\n")));
    // Without a File1 entry there is no recent-files block at all, even though File2 exists.
    EXPECT_FALSE(text.contains(QStringLiteral("Zwei")));
    EXPECT_FALSE(text.contains(QStringLiteral("Files recently used")));
    // The file name is the given folder, the AppTitle and a language-dependent ending: "_Data.txt"
    // or "_Daten.txt".
    EXPECT_EQ(data.FileName(QStringLiteral("/home/x/Dokumente")),
              QStringLiteral("/home/x/Dokumente/Tarvola-Dozave_Data.txt"));
    EXPECT_EQ(german().FileName(QStringLiteral("/d")), QStringLiteral("/d/Tarvola-Dozave_Daten.txt"));
}

TEST_F(SupportDataFileTest, TheDotNetBlockListsTheFrameworkFoldersOfTheWindowsFolder)
{
    const QString windows = TestEnvironment::makeTempDir();
    const QString frameworks = windows + QStringLiteral("/Microsoft.NET/Framework");
    const QString start = QStringLiteral("Programmverzeichnis: /opt/kwb\r\n");
    const QString end = QStringLiteral("\r\n") + QString(55, u'-');
    // Cuts out what stands between the system text and the CR LF before the first dash rule;
    // without a .NET block this is empty.
    auto block = [&](int language) {
        SupportDataFile data = german();
        data.LanguageIndex = language;
        const QString text = data.Text(profile());
        const qsizetype from = text.indexOf(start) + start.size();
        return text.mid(from, text.indexOf(end, from) - from);
    };
    // Both variables are cleared because either can name the Windows folder; with neither set, no
    // block is written.
    qunsetenv("SystemRoot");
    qunsetenv("WINDIR");
    EXPECT_EQ(block(0), QString()) << "no Windows folder, no block";
    qputenv("WINDIR", windows.toUtf8());
    // The Windows folder exists but holds no Microsoft.NET/Framework folder, so the block only
    // says that .NET is missing.
    EXPECT_EQ(block(0), QStringLiteral(".NET nicht installiert.\r\n"));
    EXPECT_EQ(block(1), QStringLiteral(".NET not installed.\r\n"));
    // Folders in name order; a name without the point as its third character, and a file,
    // are not listed.
    for (const char* folder : {"v4.0.30319", "v2.0.50727", "v10.1", "v1.1.4322"})
        ASSERT_TRUE(QDir().mkpath(frameworks + u'/' + QLatin1String(folder)));
    // A plain file named like a version folder must be skipped; opening it for writing creates it
    // empty.
    QFile file(frameworks + QStringLiteral("/v3.5"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Listed in name order, v1 before v2 before v4, each indented three blanks. "v10.1" is left
    // out because its third character is '0', not '.'.
    EXPECT_EQ(block(0), QStringLiteral("Installierte .NET Versionen:\r\n   v1.1.4322\r\n   v2.0.50727\r\n"
                                       "   v4.0.30319\r\n"));
    EXPECT_TRUE(block(1).startsWith(QStringLiteral(".NET Versions installed:\r\n   v1.1.4322\r\n")));
    // Removes the variable again so later tests see no Windows folder.
    qunsetenv("WINDIR");
}

TEST_F(SupportDataFileTest, FileIsUtf16WithByteOrderMark)
{
    const QString path = TestEnvironment::makeTempDir() + QStringLiteral("/daten.txt");
    {
        // The old file is longer than the new content, so only a truncating Write leaves exactly
        // the expected bytes.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100, 'x'));
    }
    ASSERT_TRUE(SupportDataFile::Write(path, QStringLiteral("Aü€\r\n")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Expected bytes: the UTF-16LE byte order mark FF FE, then each character as two little-endian
    // bytes. These are A, ü, € (U+20AC as AC 20), CR and LF, giving 2 + 5 × 2 = 12 bytes. The
    // explicit length keeps the zero bytes inside the QByteArray.
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFE"
                                      "A\0\xFC\0\xAC\x20\r\0\n\0",
                                      12));
}

TEST_F(SupportDataFileTest, FailedWritesAreReported)
{
    const QString dir = TestEnvironment::makeTempDir();
    // A missing parent folder is not created; Write reports false instead.
    EXPECT_FALSE(SupportDataFile::Write(dir + QStringLiteral("/fehlt/daten.txt"), QStringLiteral("x")));
    EXPECT_FALSE(SupportDataFile::Write(dir, QStringLiteral("x"))) << "a folder is no file";
}

}  // namespace
