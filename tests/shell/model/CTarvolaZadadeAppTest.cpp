/*
 * Checks the application object's starting state, its help commands and its profile-backed
 * language setting, each against a registry emptied before the test. In the help test a recorder
 * stands in for the help viewer, so each handled command or topic becomes one (folder, context)
 * pair in call order. The language test sets the registry key before any profile read or write, so
 * values land below the settings root that the test checks.
 */
#include "shell/model/CTarvolaZadadeApp.h"

#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CTarvolaZadadeAppTest : public ::testing::Test {
protected:
    // Emptying the registry before each test keeps a language or profile value written by one test
    // from changing the results of the next.
    void SetUp() override { TestEnvironment::resetRegistry(); }
};

TEST_F(CTarvolaZadadeAppTest, StartsWithTheGivenState)
{
    CTarvolaZadadeApp app;
    EXPECT_EQ(app.HelpContextId, 100);
    EXPECT_FALSE(app.SkipSaveOnExit);
    EXPECT_EQ(app.LanguageIndex, 0);
    EXPECT_TRUE(app.UseHighColorToolbar);
    EXPECT_EQ(app.LastNewDocumentKind, 0);
    EXPECT_FALSE(app.RegistryHelper.Initialised);
    // theApp() hands back one object on every call.
    EXPECT_EQ(&theApp(), &theApp());
}

TEST_F(CTarvolaZadadeAppTest, HelpCommandsOpenTheHelpAtTheirContext)
{
    CTarvolaZadadeApp app;
    app.RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                            QStringLiteral("Apr  9 2021"), 0x030B08);
    std::vector<std::pair<QString, int>> opened;
    // The lambda captures the vector by reference and records each request in place of opening a
    // viewer.
    app.SetHelpOpener([&](const QString& path, int id) { opened.emplace_back(path, id); });

    app.HelpContextId = 132;
    EXPECT_TRUE(app.OnCommand(CKWBWinAppEx::IdHelpGeneral));
    EXPECT_TRUE(app.OnCommand(CKWBWinAppEx::IdHelpContents));
    app.ShowHelpTopic(126);
    // 57665 is not handled here: OnCommand returns false and nothing is recorded, so only three
    // pairs are expected.
    EXPECT_FALSE(app.OnCommand(57665));

    // The help pages lie in the data folder of the installation the program belongs to.
    const QString help = app.HelpFolder();
    EXPECT_TRUE(help.startsWith(QStringLiteral("/opt/")) && help.endsWith(QStringLiteral("/Tarvola-Dozave/help")))
        << help.toStdString();
    EXPECT_EQ(opened, (std::vector<std::pair<QString, int>>{{help, 132}, {help, 100}, {help, 126}}));

    CommandUI ui;
    ui.id = CKWBWinAppEx::IdHelpGeneral;
    ui.enabled = false;
    // The handled help command is reported as handled and enabled, although ui.enabled was false
    // before the call.
    EXPECT_TRUE(app.OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);
    ui.id = 57665;
    EXPECT_FALSE(app.OnUpdateCommand(ui));
}

TEST_F(CTarvolaZadadeAppTest, ReadsTheLanguageBelowTheSettingsRoot)
{
    CTarvolaZadadeApp app;
    app.SetRegistryKey(QString::fromLatin1(CKWBWinAppEx::CompanyName));
    EXPECT_EQ(Profile::instance().rootKey(), QStringLiteral("Software\\JVNO\\Tarvola-Dozave"));
    // The value is missing, so the index stays 0, and the read creates no key below the company
    // part of the root.
    app.ReadLanguageIndex();
    EXPECT_EQ(app.LanguageIndex, 0);
    EXPECT_FALSE(RegistryStore::instance().keyExists(RegRoot::CurrentUser, QStringLiteral("Software\\JVNO")));

    app.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Language"), 1);
    app.ReadLanguageIndex();
    EXPECT_EQ(app.LanguageIndex, 1);
    // A missing entry returns the given default string.
    EXPECT_EQ(app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Fehlt"), QStringLiteral("vorgabe")),
              QStringLiteral("vorgabe"));
}

}  // namespace
