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

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DesktopIntegration programIntegration(const QString& programPath,
                                      DesktopIntegration::Kind kind = DesktopIntegration::Kind::Installation)
{
    return DesktopIntegration(QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId), QStringLiteral("Tarvola-Dozave"),
                              programPath, DocTemplateInfo::programTemplates(), kind);
}

// Records the tools the integration starts instead of starting them.
class DesktopIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = DesktopIntegration::setProcessStarter([this](const QString& program, const QStringList& args) {
            started.append(program + u' ' + args.join(u' '));
            return toolsInstalled;
        });
        dataHome = TestEnvironment::makeTempDir();
    }
    void TearDown() override { DesktopIntegration::setProcessStarter(std::move(previous)); }

    DesktopIntegration::ProcessStarter previous;
    QStringList started;
    bool toolsInstalled = true;
    QString dataHome;
};

TEST_F(DesktopIntegrationTest, TheDesktopEntryStartsTheProgramWithOneFileForBothTypes)
{
    const QString entry = QString::fromUtf8(programIntegration("/opt/KWB/Tarvola-Dozave").desktopEntry());
    EXPECT_EQ(programIntegration("/x").desktopFileName(), "KWB.TarvolaZadade.1285.3.desktop");
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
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
    EXPECT_EQ(local.desktopFileName(), "KWB.TarvolaZadade.1285.3.Arbeitskopie.desktop");
    QString entry = QString::fromUtf8(local.desktopEntry());
    EXPECT_TRUE(entry.contains("\nName[de]=Tarvola-Dozave (nicht installiert)\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nIcon=KWB.TarvolaZadade.1285.3\n")) << entry.toStdString();
    const QString svg = folder + "/icons/hicolor/scalable/apps/KWB.TarvolaZadade.1285.3.svg";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(svg).path()));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    entry = QString::fromUtf8(local.desktopEntry());
    EXPECT_TRUE(entry.contains("\nIcon=" + svg + "\n")) << entry.toStdString();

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
    EXPECT_FALSE(DesktopIntegration::isInstalled(appId, prefix + "/bin/Tarvola-Dozave"));
    ASSERT_TRUE(programIntegration(prefix + "/bin/Tarvola-Dozave").Write(prefix + "/share"));
    EXPECT_TRUE(DesktopIntegration::isInstalled(appId, prefix + "/bin/Tarvola-Dozave"));
    // The same entry does not make a build folder's copy, beside share/, an installed one.
    EXPECT_FALSE(DesktopIntegration::isInstalled(appId, prefix + "/Tarvola-Dozave"));
}

// Quoted only where the format reserves a character (xdg-open 1.1.3 keeps quotes), then the
// escaping of a string value: every path arrives whole.
TEST_F(DesktopIntegrationTest, OnlyProgramPathsWithReservedCharactersAreQuotedInTheExecLine)
{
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
        EXPECT_TRUE(entry.contains(QString::fromUtf8(line) + u'\n')) << path << "\n" << entry.toStdString();
    }
}

// Its name in English and, as the file type name, in German; a generic icon; its glob; and
// the signatures its files begin with, the older ones the readers take included.
TEST_F(DesktopIntegrationTest, EachDocumentTypeHasItsNamesItsGlobAndItsSignatures)
{
    const QString xml = QString::fromUtf8(programIntegration("/x").mimePackage());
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
    ASSERT_TRUE(integration.Write(dataHome));
    const QString entryPath = dataHome + "/applications/KWB.TarvolaZadade.1285.3.desktop";
    const QString mimePath = dataHome + "/mime/packages/KWB.TarvolaZadade.1285.3.xml";
    EXPECT_EQ(readAll(entryPath), integration.desktopEntry());
    EXPECT_EQ(readAll(mimePath), integration.mimePackage());
    EXPECT_EQ(started, QStringList({"update-desktop-database " + dataHome + "/applications",
                                    "update-mime-database " + dataHome + "/mime"}));

    // A later start of the same program changes nothing and starts nothing.
    started.clear();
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
    EXPECT_TRUE(programIntegration("/x").Write(dataHome));
    EXPECT_EQ(started.size(), 2);

    QFile blocker(dataHome + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    started.clear();
    EXPECT_FALSE(programIntegration("/x").Write(dataHome + "/blocked"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(programIntegration("/x").Write(QString()));
}

// The desktop's own database tool reads the package: the two globs map to their types.
TEST_F(DesktopIntegrationTest, TheMimeDatabaseToolAcceptsThePackage)
{
    const QString tool = QStandardPaths::findExecutable(DesktopIntegration::UpdateMimeDatabase);
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed (package shared-mime-info)";
    ASSERT_TRUE(programIntegration("/x").Write(dataHome));
    QProcess process;
    process.start(tool, {dataHome + "/mime"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString globs = QString::fromUtf8(readAll(dataHome + "/mime/globs2"));
    EXPECT_TRUE(globs.contains("application/x-kwb-einheitspapier:*.aef")) << globs.toStdString();
    EXPECT_TRUE(globs.contains("application/x-kwb-dv1-dokument:*.fdv")) << globs.toStdString();
}

// The desktop's own checker accepts both entries as they are written, without a warning.
TEST_F(DesktopIntegrationTest, DesktopFileValidateAcceptsTheInstallationsAndTheLocalEntry)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    for (const auto kind : {DesktopIntegration::Kind::Installation, DesktopIntegration::Kind::LocalCopy}) {
        const DesktopIntegration integration = programIntegration("/opt/zoll amt/Tarvola-Dozave", kind);
        ASSERT_TRUE(integration.Write(dataHome));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, {dataHome + "/applications/" + integration.desktopFileName()});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString output = QString::fromUtf8(process.readAll());
        EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    }
}

}  // namespace
