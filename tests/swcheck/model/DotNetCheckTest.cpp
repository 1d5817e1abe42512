/*
 * Tests the .NET check against a throwaway Windows folder. Each test points WINDIR at a fresh
 * temporary directory, builds Microsoft.NET/Framework entries in it and reads the version through
 * CKWB_Info. DotNetCheck then runs with a scripted message box whose queued answers replace the
 * user's clicks. The recorded boxes, the returned outcome and the marker files written by a small
 * shell script acting as setup show which path the check took. The tests that start a setup
 * therefore need a POSIX shell.
 */
#include "swcheck/model/DotNetCheck.h"

#include "swcheck/model/CKWB_Info.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A Windows folder of its own for each test, named by WINDIR.
class DotNetCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new folder per test keeps one test's framework entries out of the next.
        m_windows = TestEnvironment::makeTempDir();
        qputenv("WINDIR", m_windows.toUtf8());
        // SystemRoot is cleared so that only WINDIR names the folder;
        // TheWindowsFolderComesFromTheEnvironment shows SystemRoot is still read once WINDIR is
        // gone.
        qunsetenv("SystemRoot");
        // The program folder holds the setup file and, after a run, the started and finished
        // markers the script leaves beside itself.
        m_programFolder = TestEnvironment::makeTempDir();
    }
    // Only WINDIR is cleared here; the one test that sets SystemRoot unsets it itself.
    void TearDown() override { qunsetenv("WINDIR"); }

    // Entries below Microsoft.NET/Framework; a name ending in '!' is a file, not a folder.
    void makeFrameworks(const QStringList& names, const QString& base = QStringLiteral("Microsoft.NET/Framework"))
    {
        const QString folder = m_windows + QLatin1Char('/') + base;
        QDir().mkpath(folder);
        // The name is taken by value so that chop can strip the marker without touching the
        // caller's list.
        for (QString name : names) {
            if (name.endsWith(QLatin1Char('!'))) {
                name.chop(1);
                QFile file(folder + QLatin1Char('/') + name);
                // Opening for writing creates an empty file; ASSERT in this void helper returns
                // only from the helper, not from the test.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            } else {
                QDir().mkpath(folder + QLatin1Char('/') + name);
            }
        }
    }

    // A setup program that notes its start, takes a moment and notes its end.
    QString writeSetup(const QString& name, bool executable = true)
    {
        const QString path = m_programFolder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its argument count ($#) to started, sleeps 0.3 s and only then touches
        // finished, so finished existing right after Run shows that Run waited for the end.
        file.write("#!/bin/sh\n"
                   "echo \"$#\" > \"$(dirname \"$0\")/started\"\n"
                   "sleep 0.3\n"
                   "touch \"$(dirname \"$0\")/finished\"\n");
        file.close();
        // Leaving out ExeOwner makes the start fail, which ASetupThatCannotStartIsReported relies
        // on.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            permissions |= QFileDevice::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }

    QString m_windows;
    QString m_programFolder;
    CKWB_Info m_info;
};

}  // namespace

TEST_F(DotNetCheckTest, TheHighestFrameworkFolderGivesTheVersion)
{
    struct Case {
        QStringList entries;
        float version;
    };
    // The highest folder wins whatever the order, e.g. v4.0.30319 beats v2.0.50727 listed after
    // it. A file named like a folder gives 0. V3.0 counts despite its capital letter, while x4.0
    // does not.
    const Case cases[] = {
        {{"v1.1.4322", "v2.0.50727", "v3.5"}, 3.5f},
        {{"v2.0.50727"}, 2.0f},
        {{"v4.0.30319", "v2.0.50727"}, 4.0f},
        {{"v4.0!"}, 0.0f},  // a file counts for nothing
        {{"vX"}, 0.0f},
        {{"V3.0", "x4.0"}, 3.0f},
        {{}, 0.0f},
    };
    for (const Case& c : cases) {
        // Clearing and recreating the Windows folder lets each case see only its own entries.
        QDir(m_windows).removeRecursively();
        QDir().mkpath(m_windows);
        makeFrameworks(c.entries);
        // The entries are attached to a failure so the failing case can be told apart.
        EXPECT_FLOAT_EQ(m_info.GetDotNetVersion(), c.version) << c.entries.join(' ').toStdString();
    }
}

TEST_F(DotNetCheckTest, TheWindowsFolderComesFromTheEnvironment)
{
    // The path is spelled in other letter case, yet 3.5 is expected, so the lookup must not depend
    // on the case of these folder names.
    makeFrameworks({"v3.5"}, QStringLiteral("microsoft.net/FRAMEWORK"));
    EXPECT_FLOAT_EQ(m_info.GetDotNetVersion(), 3.5f);
    // With WINDIR gone and SystemRoot cleared in SetUp, no Windows folder is known and the version
    // is 0.
    qunsetenv("WINDIR");
    EXPECT_FLOAT_EQ(m_info.GetDotNetVersion(), 0.0f);
    qputenv("SystemRoot", m_windows.toUtf8());
    EXPECT_FLOAT_EQ(m_info.GetDotNetVersion(), 3.5f);
    qunsetenv("SystemRoot");
    // A WINDIR naming a folder that does not exist gives 0 rather than an error.
    qputenv("WINDIR", m_windows.toUtf8() + "/fehlt");
    EXPECT_FLOAT_EQ(m_info.GetDotNetVersion(), 0.0f);
}

TEST_F(DotNetCheckTest, FolderNamesReadAsClassicNumbers)
{
    // Digits with at most one point are read up to the first other character. For example,
    // 2.0.50727 stops at the second point and gives 2.0, and .5x gives 0.5. Text with no digits
    // ("", "X", ".") gives 0.
    const std::pair<const char*, double> cases[] = {{"4.0.30319", 4.0}, {"3.5", 3.5}, {"2.0.50727", 2.0}, {"X", 0.0},
                                                    {"", 0.0},          {"12", 12.0}, {".5x", 0.5},       {".", 0.0}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(CKWB_Info::LeadingNumber(QString::fromLatin1(text)), value) << text;
}

TEST_F(DotNetCheckTest, TheQuestionNamesTheVersionWithADecimalPoint)
{
    // Both 0 and 0.5 get the "none found" text instead of naming a version.
    EXPECT_TRUE(
        DotNetCheck::QuestionFor(0.0f).contains(QStringLiteral("\nEs ist keine .NET Version gefunden worden.\n")));
    EXPECT_TRUE(DotNetCheck::QuestionFor(0.5f).contains(QStringLiteral("keine .NET Version")));
    const QString old = DotNetCheck::QuestionFor(2.0f);
    // The found version is printed with two decimals (2.0 as 2.00) against a required version of
    // 3.
    EXPECT_EQ(old, QStringLiteral("Das Programm benötigt mindestens Windows.NET in der Version 3\n"
                                  "Installiert ist nur die Version 2.00\n"
                                  "Programm kann ohne .NET leider nicht ausgeführt werden.\n\n"
                                  "Möchten Sie Windows.NET Version 3 jetzt von Microsoft laden und installieren?"));
}

TEST_F(DotNetCheckTest, ASufficientFrameworkAsksNothing)
{
    makeFrameworks({"v1.1.4322", "v2.0.50727", "v3.5"});
    MessageBoxScript messages;
    // 3.5 meets the requirement, so no box is shown at all.
    EXPECT_EQ(DotNetCheck(m_info, m_programFolder).Run(), DotNetCheck::Outcome::Present);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DotNetCheckTest, AnsweringNoEndsTheRun)
{
    makeFrameworks({"v2.0.50727"});
    writeSetup(QStringLiteral("dotnetfx3setup"));
    MessageBoxScript messages;
    messages.answers = {MessageBox::IdNo};
    EXPECT_EQ(DotNetCheck(m_info, m_programFolder).Run(), DotNetCheck::Outcome::Declined);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, unsigned(MessageBox::YesNo));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Installiert ist nur die Version 2.00")));
    // No started marker means the setup never ran after No.
    EXPECT_FALSE(QFileInfo::exists(m_programFolder + QStringLiteral("/started")));
}

TEST_F(DotNetCheckTest, YesWithoutSetupFileSaysSo)
{
    // With no framework entries and no setup file, Yes leads to a second, error box naming
    // dotnetfx3setup.exe.
    MessageBoxScript messages;
    messages.answers = {MessageBox::IdYes};
    EXPECT_EQ(DotNetCheck(m_info, m_programFolder).Run(), DotNetCheck::Outcome::SetupMissing);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("keine .NET Version")));
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("Problem mit der Datei dotnetfx3setup.exe.\nDatei nicht vorhanden?"));
    EXPECT_EQ(messages.shown[1].style, unsigned(MessageBox::Ok | MessageBox::IconError));
}

TEST_F(DotNetCheckTest, YesStartsTheSetupWithoutArgumentsAndWaitsForItsEnd)
{
    // The setup is found both with and without the .exe ending, and SetupPath returns whichever
    // file is present.
    for (const QString& name : {QStringLiteral("dotnetfx3setup"), QStringLiteral("dotnetfx3setup.exe")}) {
        SCOPED_TRACE(name.toStdString());
        QDir(m_programFolder).removeRecursively();
        QDir().mkpath(m_programFolder);
        const QString setup = writeSetup(name);
        MessageBoxScript messages;
        messages.answers = {MessageBox::IdYes};
        const DotNetCheck check(m_info, m_programFolder);
        EXPECT_EQ(check.SetupPath(), setup);
        EXPECT_EQ(check.Run(), DotNetCheck::Outcome::SetupFinished);
        EXPECT_EQ(messages.shown.size(), 1u);
        // Finished exists right after Run returns, although the script sleeps 0.3 s before writing
        // it.
        EXPECT_TRUE(QFileInfo::exists(m_programFolder + QStringLiteral("/finished")));
        QFile started(m_programFolder + QStringLiteral("/started"));
        ASSERT_TRUE(started.open(QIODevice::ReadOnly));
        // A count of 0 shows the setup was started with no arguments.
        EXPECT_EQ(started.readAll().trimmed(), QByteArray("0"));
    }
}

TEST_F(DotNetCheckTest, ASetupThatCannotStartIsReported)
{
    // The file exists but lacks execute permission, so Yes reaches the start and fails there.
    writeSetup(QStringLiteral("dotnetfx3setup"), false);
    MessageBoxScript messages;
    messages.answers = {MessageBox::IdYes};
    EXPECT_EQ(DotNetCheck(m_info, m_programFolder).Run(), DotNetCheck::Outcome::SetupNotStarted);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("dotnetfx3setup.exe konnte nicht gestartet werden"));
    EXPECT_EQ(messages.shown[1].style, unsigned(MessageBox::Ok | MessageBox::IconError));
}

TEST(CKWB_InfoTest, NamesTheWindowsVersionAndTranslatesCodes)
{
    EXPECT_EQ(CKWB_Info::OSNameFor(std::pair{6, 2}), QStringLiteral("Windows 8"));
    EXPECT_EQ(CKWB_Info::OSNameFor(std::pair{6, 1}), QStringLiteral("Windows 7"));
    EXPECT_EQ(CKWB_Info::OSNameFor(std::pair{6, 0}), QStringLiteral("Windows Vista"));
    EXPECT_EQ(CKWB_Info::OSNameFor(std::pair{5, 1}), QStringLiteral("Windows 10"));
    // Version 5.1 and no version at all both fall back to "Windows 10"; only 6.0 to 6.2 get their
    // own names.
    EXPECT_EQ(CKWB_Info::OSNameFor(std::nullopt), QStringLiteral("Windows 10"));
    const CKWB_Info info;
    EXPECT_EQ(info.TranslateCode(10), 0);
    EXPECT_EQ(info.TranslateCode(22), 39);
    EXPECT_EQ(info.TranslateCode(7), 35);
}
