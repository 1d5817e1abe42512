/*
 * Tests DesktopIntegration, which builds a desktop entry and a shared-mime-info package for the
 * program, writes them below a data folder and then starts the desktop's database tools. The
 * fixture swaps the process starter for a recorder, so a test sees which tools would start and can
 * make them report failure, and each test gets a fresh data folder. The tests cover the entry
 * text, Exec line quoting and reading it back, the MIME XML, rewriting only what changed, telling
 * an installation from a local copy, and tidying what a copy left behind. Three tests run the real
 * tools (update-mime-database, desktop-file-validate, gio) and skip when these are not found.
 */
#include "shell/model/DesktopIntegration.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/DocTemplateInfo.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <utility>

namespace {

// An unreadable or missing file gives an empty array, so it fails any comparison with written
// content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the integration as the program itself would, from its app user model id, its name and its
// document templates; the kind is an installation unless the caller asks for a local copy.
DesktopIntegration programIntegration(const QString& programPath,
                                      DesktopIntegration::Kind kind = DesktopIntegration::Kind::Installation)
{
    return DesktopIntegration(QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId), QStringLiteral("Tarvola-Dozave"),
                              programPath, DocTemplateInfo::programTemplates(), kind);
}

// An executable program file at path, as a build folder or an installation holds one.
void makeProgram(const QString& path)
{
    // ASSERT_* in a void helper only leaves the helper on failure; the calling test carries on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The owner execute bit makes the file a runnable program; tests that later delete its folder
    // rely on it having existed first.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Records the tools the integration starts instead of starting them.
class DesktopIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setProcessStarter hands back the starter it replaces, and TearDown puts that back so
        // later tests start real processes again. Each start is recorded as "program arg1 arg2",
        // and the returned toolsInstalled tells the integration whether the tool could be started.
        previous = DesktopIntegration::setProcessStarter([this](const QString& program, const QStringList& args) {
            started.append(program + u' ' + args.join(u' '));
            return toolsInstalled;
        });
        // A fresh temporary folder for each test serves as the user's data home, so no files from
        // earlier tests are there.
        dataHome = TestEnvironment::makeTempDir();
    }
    void TearDown() override { DesktopIntegration::setProcessStarter(std::move(previous)); }

    DesktopIntegration::ProcessStarter previous;
    QStringList started;
    // Set to false, every recorded start reports that the tool could not be started.
    bool toolsInstalled = true;
    QString dataHome;
};

TEST_F(DesktopIntegrationTest, TheDesktopEntryStartsTheProgramWithOneFileForBothTypes)
{
    const QString entry = QString::fromUtf8(programIntegration("/opt/KWB/Tarvola-Dozave").desktopEntry());
    // The file name does not depend on the program path: "/x" gives the same name, the app user
    // model id followed by ".desktop".
    EXPECT_EQ(programIntegration("/x").desktopFileName(), "KWB.TarvolaZadade.1285.3.desktop");
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
    // Each expected line is searched with a newline on both sides, so it must be a whole line:
    // "\nName=Tarvola-Dozave\n" cannot be matched by the Name[de]= line or by a longer value.
    for (const char* line :
         {"\nType=Application\n", "\nName=Tarvola-Dozave\n", "\nName[de]=Tarvola-Dozave\n",
          "\nComment=Fill in and print German customs forms: Einheitspapier and customs value declaration D.V.1\n",
          "\nComment[de]=Zollformulare ausfüllen und drucken: Einheitspapier und Zollwertanmeldung D.V.1\n",
          "\nIcon=KWB.TarvolaZadade.1285.3\n", "\nExec=/opt/KWB/Tarvola-Dozave %f\n",
          "\nMimeType=application/x-kwb-einheitspapier;application/x-kwb-dv1-dokument;\n",
          "\nGenericName=Customs forms\n", "\nGenericName[de]=Zollformulare\n",
          "\nKeywords=customs;declaration;form;Einheitspapier;Zollwertanmeldung;D.V.1;\n",
          "\nKeywords[de]=Zoll;Zollanmeldung;Formular;Einheitspapier;Zollwertanmeldung;D.V.1;\n",
          // The window's WM_CLASS: the program's application name.
          "\nStartupWMClass=Tarvola-Dozave\n"})
        EXPECT_TRUE(entry.contains(QString::fromUtf8(line))) << line << "\n" << entry.toStdString();
}

// A copy that is not installed registers under a name of its own, says so, and names the
// icon beside it by its path (the theme name when there is none).
TEST_F(DesktopIntegrationTest, ACopyThatIsNotInstalledNeverTakesTheInstallationsName)
{
    const QString folder = TestEnvironment::makeTempDir();
    const QString program = folder + "/Tarvola-Dozave";
    const DesktopIntegration local = programIntegration(program, DesktopIntegration::Kind::LocalCopy);
    // The local copy adds ".Arbeitskopie" before ".desktop", so its file never replaces the
    // installation's entry.
    EXPECT_EQ(local.desktopFileName(), "KWB.TarvolaZadade.1285.3.Arbeitskopie.desktop");
    QString entry = QString::fromUtf8(local.desktopEntry());
    EXPECT_TRUE(entry.contains("\nName[de]=Tarvola-Dozave (nicht installiert)\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nIcon=KWB.TarvolaZadade.1285.3\n")) << entry.toStdString();
    // desktopEntry looks for the icon each time it is called, so the entry built after this file
    // exists names the icon by its absolute path.
    const QString svg = folder + "/icons/hicolor/scalable/apps/KWB.TarvolaZadade.1285.3.svg";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(svg).path()));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    entry = QString::fromUtf8(local.desktopEntry());
    EXPECT_TRUE(entry.contains("\nIcon=" + svg + "\n")) << entry.toStdString();

    // Write puts the copy's entry and MIME package below the data home under the copy's own name,
    // and leaves no file under the installation's name.
    ASSERT_TRUE(local.Write(dataHome));
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/applications/KWB.TarvolaZadade.1285.3.Arbeitskopie.desktop"));
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/mime/packages/KWB.TarvolaZadade.1285.3.Arbeitskopie.xml"));
    EXPECT_FALSE(QFileInfo::exists(dataHome + "/applications/KWB.TarvolaZadade.1285.3.desktop"));
}

// Installed: <prefix>/bin/<program> with the entry of the installation below <prefix>/share.
TEST_F(DesktopIntegrationTest, AProgramIsInstalledWhenItsPrefixHoldsTheInstallationsEntry)
{
    const QString prefix = TestEnvironment::makeTempDir();
    const QString appId = QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId);
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    // The bin folder exists, but with no entry yet below prefix/share the program does not count
    // as installed.
    EXPECT_FALSE(DesktopIntegration::isInstalled(appId, prefix + "/bin/Tarvola-Dozave"));
    // Writing the installation's entry into prefix/share is what later makes
    // prefix/bin/Tarvola-Dozave count as installed.
    ASSERT_TRUE(programIntegration(prefix + "/bin/Tarvola-Dozave").Write(prefix + "/share"));
    EXPECT_TRUE(DesktopIntegration::isInstalled(appId, prefix + "/bin/Tarvola-Dozave"));
    // The same entry does not make a build folder's copy, beside share/, an installed one.
    EXPECT_FALSE(DesktopIntegration::isInstalled(appId, prefix + "/Tarvola-Dozave"));
}

// Quoted only where the format reserves a character (xdg-open 1.1.3 keeps quotes), then the
// escaping of a string value: every path arrives whole.
TEST_F(DesktopIntegrationTest, OnlyProgramPathsWithReservedCharactersAreQuotedInTheExecLine)
{
    // Pairs of program path and expected Exec line. Plus, comma, equals, underscore and non-ASCII
    // letters stay unquoted, and a percent sign is always doubled. A space, semicolon, tilde or
    // apostrophe quotes the whole path. Inside quotes, a double quote, dollar sign or backtick
    // gets a backslash, and the string escaping then doubles every backslash. So a"b in the path
    // is written as a\\"b in the file, and one backslash in the path becomes four.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/Tarvola-Dozave", "Exec=/usr/bin/Tarvola-Dozave %f"},
        {"/opt/kwb_3.11+x,y=z/Tarvola-Dozave", "Exec=/opt/kwb_3.11+x,y=z/Tarvola-Dozave %f"},
        {"/home/zöllner/Tarvola-Dozave", "Exec=/home/zöllner/Tarvola-Dozave %f"},
        {"/opt/100%/Tarvola-Dozave", "Exec=/opt/100%%/Tarvola-Dozave %f"},
        {"/home/zoll amt/Tarvola-Dozave", "Exec=\"/home/zoll amt/Tarvola-Dozave\" %f"},
        {"/opt/a;b/T", "Exec=\"/opt/a;b/T\" %f"},
        {"/opt/~x/T", "Exec=\"/opt/~x/T\" %f"},
        {"/opt/it's/T", "Exec=\"/opt/it's/T\" %f"},
        {"/opt/50% (neu)/T", "Exec=\"/opt/50%% (neu)/T\" %f"},
        {"/opt/a\"b$c`d/T", "Exec=\"/opt/a\\\\\"b\\\\$c\\\\`d/T\" %f"},
        {"/opt/back\\slash/T", "Exec=\"/opt/back\\\\\\\\slash/T\" %f"},
    };
    for (const auto& [path, line] : cases) {
        const QString entry = QString::fromUtf8(programIntegration(QString::fromUtf8(path)).desktopEntry());
        // The appended newline makes the expected text the whole Exec line, not just its start.
        EXPECT_TRUE(entry.contains(QString::fromUtf8(line) + u'\n')) << path << "\n" << entry.toStdString();
    }
}

// Its name in English and, as the file type name, in German; a generic icon; its glob; and
// the signatures its files begin with, the older ones the readers take included.
TEST_F(DesktopIntegrationTest, EachDocumentTypeHasItsNamesItsGlobAndItsSignatures)
{
    // The package does not depend on the program path, so "/x" is enough.
    const QString xml = QString::fromUtf8(programIntegration("/x").mimePackage());
    // The whole mime-type block is compared as text, so indentation and order count: both
    // comments, the generic icon, the magic with its signatures, then the glob.
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-kwb-einheitspapier\">\n"
                             "    <comment>Single administrative document (Einheitspapier)</comment>\n"
                             "    <comment xml:lang=\"de\">Einheitspapier</comment>\n"
                             "    <generic-icon name=\"x-office-document\"/>\n"
                             "    <magic priority=\"50\">\n"
                             "      <match type=\"string\" offset=\"0\" value=\"KWB-EHForm@\"/>\n"
                             "      <match type=\"string\" offset=\"0\" value=\"KWB-AEForm@\"/>\n"
                             "    </magic>\n"
                             "    <glob pattern=\"*.aef\"/>\n"
                             "  </mime-type>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-kwb-dv1-dokument\">\n"
                             "    <comment>Customs value declaration D.V.1</comment>\n"
                             "    <comment xml:lang=\"de\">DV1-Dokument</comment>\n"
                             "    <generic-icon name=\"x-office-document\"/>\n"
                             "    <magic priority=\"50\">\n"
                             "      <match type=\"string\" offset=\"0\" value=\"KWB-DV1Form@\"/>\n"
                             "    </magic>\n"
                             "    <glob pattern=\"*.fdv\"/>\n"
                             "  </mime-type>"))
        << xml.toStdString();
}

TEST_F(DesktopIntegrationTest, WritesOnceAndRefreshesOnlyWhatChanged)
{
    const DesktopIntegration integration = programIntegration("/opt/KWB/Tarvola-Dozave");
    // The first write creates both files and starts both tools, each on its own folder, the
    // desktop database first.
    ASSERT_TRUE(integration.Write(dataHome));
    const QString entryPath = dataHome + "/applications/KWB.TarvolaZadade.1285.3.desktop";
    const QString mimePath = dataHome + "/mime/packages/KWB.TarvolaZadade.1285.3.xml";
    EXPECT_EQ(readAll(entryPath), integration.desktopEntry());
    EXPECT_EQ(readAll(mimePath), integration.mimePackage());
    EXPECT_EQ(started, QStringList({"update-desktop-database " + dataHome + "/applications",
                                    "update-mime-database " + dataHome + "/mime"}));

    // A later start of the same program changes nothing and starts nothing.
    started.clear();
    // The modification time shows that the second write leaves the unchanged file untouched.
    const QDateTime written = QFileInfo(entryPath).lastModified();
    ASSERT_TRUE(integration.Write(dataHome));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(QFileInfo(entryPath).lastModified(), written);

    // The program moved: only the desktop entry is new.
    ASSERT_TRUE(programIntegration("/usr/local/bin/Tarvola-Dozave").Write(dataHome));
    EXPECT_EQ(started, QStringList({"update-desktop-database " + dataHome + "/applications"}));
    EXPECT_TRUE(QString::fromUtf8(readAll(entryPath)).contains("Exec=/usr/local/bin/Tarvola-Dozave %f"));
}

TEST_F(DesktopIntegrationTest, MissingToolsAreNoErrorButAnUnwritableFolderIs)
{
    toolsInstalled = false;
    // Tools that cannot be started do not make Write fail, but both were tried.
    EXPECT_TRUE(programIntegration("/x").Write(dataHome));
    EXPECT_EQ(started.size(), 2);

    // A plain file named "blocked" stands where a folder would be needed, so no folder can be
    // created below it. Write then returns false before starting any tool.
    QFile blocker(dataHome + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    started.clear();
    EXPECT_FALSE(programIntegration("/x").Write(dataHome + "/blocked"));
    EXPECT_TRUE(started.isEmpty());
    // An empty data folder also makes Write fail.
    EXPECT_FALSE(programIntegration("/x").Write(QString()));
}

// The desktop's own database tool reads the package: the two globs map to their types.
TEST_F(DesktopIntegrationTest, TheMimeDatabaseToolAcceptsThePackage)
{
    // findExecutable returns an empty string when the tool is not on the search path.
    const QString tool = QStandardPaths::findExecutable(DesktopIntegration::UpdateMimeDatabase);
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed (package shared-mime-info)";
    ASSERT_TRUE(programIntegration("/x").Write(dataHome));
    QProcess process;
    // The real tool compiles the written package into files such as globs2 in the same mime
    // folder.
    process.start(tool, {dataHome + "/mime"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString globs = QString::fromUtf8(readAll(dataHome + "/mime/globs2"));
    // A substring check, so any fields the tool writes before the type on each line do not matter.
    EXPECT_TRUE(globs.contains("application/x-kwb-einheitspapier:*.aef")) << globs.toStdString();
    EXPECT_TRUE(globs.contains("application/x-kwb-dv1-dokument:*.fdv")) << globs.toStdString();
}

// The desktop's own checker accepts both entries as they are written, without a warning.
TEST_F(DesktopIntegrationTest, DesktopFileValidateAcceptsTheInstallationsAndTheLocalEntry)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    // Both kinds are written into the same data home under different file names. The path has a
    // space, so the quoted form of the Exec line is validated too.
    for (const auto kind : {DesktopIntegration::Kind::Installation, DesktopIntegration::Kind::LocalCopy}) {
        const DesktopIntegration integration = programIntegration("/opt/zoll amt/Tarvola-Dozave", kind);
        ASSERT_TRUE(integration.Write(dataHome));
        QProcess process;
        // With both streams merged, any warning ends up in output, and the test requires it to be
        // empty, not only the exit code to be 0.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, {dataHome + "/applications/" + integration.desktopFileName()});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString output = QString::fromUtf8(process.readAll());
        EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    }
}

// Every Exec line written reads back as the program it starts, quoting and escapes undone.
TEST_F(DesktopIntegrationTest, TheProgramOfAnEntryIsReadBackFromItsExecLine)
{
    for (const char* path :
         {"/usr/bin/Tarvola-Dozave", "/home/zöllner/Tarvola-Dozave", "/opt/100%/T", "/home/zoll amt/Tarvola-Dozave",
          "/opt/50% (neu)/T", "/opt/a\"b$c`d/T", "/opt/back\\slash/T", "/opt/it's/T"}) {
        // Each path from the quoting test, written and then read back, must come back unchanged,
        // percent signs, quotes and backslashes included.
        EXPECT_EQ(DesktopIntegration::programOfEntry(programIntegration(QString::fromUtf8(path)).desktopEntry()),
                  QString::fromUtf8(path));
    }
    // An entry with no Exec line gives an empty program.
    EXPECT_TRUE(DesktopIntegration::programOfEntry("[Desktop Entry]\nName=x\n").isEmpty());
}

// The installation's entry in any of the desktop's data folders counts, in no other place.
TEST_F(DesktopIntegrationTest, AnInstallationIsRegisteredWhereTheDesktopReadsEntries)
{
    const QString appId = QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId);
    const QString system = TestEnvironment::makeTempDir();
    // Neither folder holds an entry yet.
    EXPECT_FALSE(DesktopIntegration::installationRegistered(appId, {dataHome, system}));
    ASSERT_TRUE(programIntegration("/x", DesktopIntegration::Kind::LocalCopy).Write(dataHome));
    // A local copy's entry in the data home does not count as an installation.
    EXPECT_FALSE(DesktopIntegration::installationRegistered(appId, {dataHome, system}));
    ASSERT_TRUE(programIntegration("/usr/bin/Tarvola-Dozave").Write(system));
    // The installation's entry in the second folder is enough.
    EXPECT_TRUE(DesktopIntegration::installationRegistered(appId, {dataHome, system}));
    // The user's data home is the first of the folders searched.
    EXPECT_EQ(DesktopIntegration::desktopDataDirs().value(0), DesktopIntegration::userDataHome());
}

// What the desktop makes the default program for a document, asked as its programs ask
// (GLib's gio): an installed program stays it when a build folder's copy registers itself,
// whether the copy or the installed program starts first; without an installation the copy is it.
TEST_F(DesktopIntegrationTest, ACopyThatIsNotInstalledNeverTakesTheDefaultFromAnInstalledProgram)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    const QString tool = QStandardPaths::findExecutable(DesktopIntegration::UpdateDesktopDatabase);
    if (gio.isEmpty() || tool.isEmpty())
        GTEST_SKIP() << "gio or update-desktop-database is not installed (libglib2.0-bin, desktop-file-utils)";
    const QString appId = QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId);
    // For each folder, update-desktop-database rebuilds the cache that maps types to entries; its
    // result is ignored. gio then runs with the XDG data folders set to just these two and with
    // empty temporary config folders, so no mimeapps.list of the machine or user sways the answer.
    // LC_ALL=C fixes the wording of the output. The result is the text after the first colon of
    // the first line, trimmed: for example "...: KWB.TarvolaZadade.1285.3.desktop" gives the
    // entry's file name.
    const auto defaultProgram = [&](const QString& system) {
        for (const QString& dir : {dataHome, system})
            QProcess::execute(tool, {dir + "/applications"});
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dataHome);
        environment.insert("XDG_DATA_DIRS", system);
        environment.insert("XDG_CONFIG_HOME", TestEnvironment::makeTempDir());
        environment.insert("XDG_CONFIG_DIRS", TestEnvironment::makeTempDir());
        environment.insert("LC_ALL", "C");
        process.setProcessEnvironment(environment);
        process.start(gio, {"mime", "application/x-kwb-einheitspapier"});
        EXPECT_TRUE(process.waitForFinished(30000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        return output.section(u'\n', 0, 0).section(u':', 1).trimmed();
    };
    // The build copy and the installed program are both real executables; the installed one
    // follows the prefix/bin and prefix/share layout that counts as installed.
    const QString build = TestEnvironment::makeTempDir() + "/build/Tarvola-Dozave";
    makeProgram(build);
    const QString prefix = TestEnvironment::makeTempDir();
    makeProgram(prefix + "/bin/Tarvola-Dozave");
    const QString system = prefix + "/share";
    ASSERT_TRUE(QDir().mkpath(system + "/applications"));
    // Does what a starting local copy does: it asks whether an installation is registered, tidies
    // what the copy left before, then writes its own entry, claiming file types only when there is
    // no installation.
    const auto startLocalCopy = [&] {
        const bool installed = DesktopIntegration::installationRegistered(appId, {dataHome, system});
        ASSERT_TRUE(DesktopIntegration::TidyLocalCopy(appId, dataHome, installed));
        DesktopIntegration local = programIntegration(build, DesktopIntegration::Kind::LocalCopy);
        local.setClaimsFileTypes(!installed);
        ASSERT_TRUE(local.Write(dataHome));
    };

    startLocalCopy();
    // With no installation the copy's entry claims the type and becomes the default.
    EXPECT_EQ(defaultProgram(system), appId + ".Arbeitskopie.desktop");
    // Installed afterwards: its first start puts it first; a later start of the copy keeps it so.
    ASSERT_TRUE(programIntegration(prefix + "/bin/Tarvola-Dozave").Write(system));
    // Tidying with an installation present removes the types from the copy's entry, so the
    // installed entry becomes the default.
    ASSERT_TRUE(DesktopIntegration::TidyLocalCopy(appId, dataHome, true));
    EXPECT_EQ(defaultProgram(system), appId + ".desktop");
    // The copy starts again after the installation; it now writes its entry without types, so the
    // installed program stays the default.
    startLocalCopy();
    EXPECT_EQ(defaultProgram(system), appId + ".desktop");
    // The copy still has its menu entry.
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/applications/" + appId + ".Arbeitskopie.desktop"));
}

// At each start what a copy left behind is looked at: its program file gone, its entry and
// MIME package go; present beside an installation, its entry keeps no file types; else it stays.
TEST_F(DesktopIntegrationTest, WhatACopyWhoseProgramIsGoneRegisteredGoesAtTheNextStart)
{
    const QString appId = QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId);
    const QString entry = dataHome + "/applications/" + appId + ".Arbeitskopie.desktop";
    // The copy's entry and package live in the shared data home, so each case overwrites the files
    // of the case before it.
    const QString package = dataHome + "/mime/packages/" + appId + ".Arbeitskopie.xml";
    // clang-format off
    const struct { bool programThere, installation, entryStays, typesStay; int toolsStarted; } cases[] = {
        {true, false, true, true, 0},
        {true, true, true, false, 1},
        {false, false, false, false, 2},
        {false, true, false, false, 2},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.programThere << c.installation);
        // The folder name has a space, so the program path in the entry is written quoted.
        const QString folder = TestEnvironment::makeTempDir() + "/zoll amt";
        makeProgram(folder + "/Tarvola-Dozave");
        ASSERT_TRUE(
            programIntegration(folder + "/Tarvola-Dozave", DesktopIntegration::Kind::LocalCopy).Write(dataHome));
        if (!c.programThere) {
            // Removing the folder removes the program file that the written entry names.
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        // Cleared so that only tools started by TidyLocalCopy are counted, not those started by
        // the Write above.
        started.clear();
        EXPECT_TRUE(DesktopIntegration::TidyLocalCopy(appId, dataHome, c.installation));
        EXPECT_EQ(QFileInfo::exists(entry), c.entryStays);
        // The package follows the entry: both stay or both go.
        EXPECT_EQ(QFileInfo::exists(package), c.entryStays);
        EXPECT_EQ(readAll(entry).contains("\nMimeType="), c.typesStay);
        EXPECT_EQ(started.size(), c.toolsStarted) << started.join(u',').toStdString();
    }
    started.clear();
    EXPECT_TRUE(DesktopIntegration::TidyLocalCopy(appId, dataHome, false));  // nothing there: nothing done
    EXPECT_TRUE(started.isEmpty());
}

}  // namespace
