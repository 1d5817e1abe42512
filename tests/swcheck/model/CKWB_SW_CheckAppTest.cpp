/*
 * Tests the program that looks for the installed products. It covers how the command line splits
 * into switches, and which registry value or file-type open command gives a product's folder and
 * version. It also covers what is written back under HKLM and how the built helper behaves without
 * a display. The fixture empties the registry and makes a short program folder, with a space in
 * its name, under /tmp; the table test clears both again for each row. Results are read from the
 * application's per-product arrays DirText, VersionText and ProductDir.
 */
#include "swcheck/model/CKWB_SW_CheckApp.h"
#include "swcheck/model/SwCheckMessages.h"

#include "platform/model/RegistryStore.h"
#include "platform/model/VersionBlock.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDozave = QStringLiteral("Tarvola-Dozave");
const QString kDozaveKey = QStringLiteral("SOFTWARE\\KWB\\Tarvola-Dozave");
// Indexes into the application's per-product arrays for the two products these tests arrange.
constexpr int kDozaveRow = 1;
constexpr int kCorvandRow = 2;

RegistryStore& reg()
{
    return RegistryStore::instance();
}

void setString(RegRoot root, const QString& key, const QString& name, const QString& text)
{
    // An ASSERT in a void helper returns only from the helper: a failed createKey skips the
    // setValue, and the calling test carries on.
    ASSERT_EQ(reg().createKey(root, key), RegStatus::Success);
    ASSERT_EQ(reg().setValue(root, key, name, RegValue::fromString(text)), RegStatus::Success);
}

// Gives nullopt when the value does not exist; otherwise it gives whatever RegValue::toString
// returns.
std::optional<QString> stringAt(RegRoot root, const QString& key, const QString& name = QStringLiteral("Path"))
{
    const std::optional<RegValue> value = reg().value(root, key, name);
    return value ? value->toString() : std::nullopt;
}

// A program file of some size with a version block inside, or none.
void writeProgram(const QString& path, std::optional<uint16_t> major = 5)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The padding before and after puts the version block in the middle of the file, neither at
    // its start nor at its end.
    file.write(QByteArray(3000, '\x90'));
    if (major) {
        const auto block = VersionBlock::make<64>(*major, 1, 2, 0);
        file.write(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
    }
    file.write(QByteArray(500, '\0'));
}

// The registry state of Tarvola-Dozave in one case, and what the search then finds.
struct SearchCase {
    const char* name;
    std::function<void(const QString& folder)> arrange;
    // A trailing '!' asks for a file without a version block; the loop strips the '!' from the
    // name.
    const char* programFile;  // made in the folder ("" = none)
    bool found;
    const char* shownName;  // the program file's name as shown
    // Empty when no version is expected to be shown.
    const char* versionShown;
    bool pathWritten;  // HKLM "Path" := the folder afterwards
};

class CKWB_SW_CheckAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        // A file type's open command is read with a limit of 80 bytes: the program folder lies
        // where its path is short, however long TMPDIR is.
        m_base = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/kwb-XXXXXX"));
        ASSERT_TRUE(m_base->isValid()) << m_base->errorString().toStdString();
        // The folder name holds a space, so every path and command built from it in the cases
        // carries one.
        m_folder = m_base->path() + QStringLiteral("/Prog mit Blank");
        QDir().mkpath(m_folder);
    }
    // Gives system.reg its write bits back after the test that makes it read-only. When the file
    // is absent, chmod just fails.
    void TearDown() override { ::chmod(systemFile().toLocal8Bit().constData(), 0644); }

    static QString systemFile() { return TestEnvironment::registryDir() + QStringLiteral("/system.reg"); }

    // Runs the helper program without any display; its exit code, -1 when it crashed.
    static int runWithoutDisplay(const QStringList& arguments, const QString& windows = {})
    {
        QProcess helper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Clearing the display variables makes the helper fail rather than draw on a display the
        // test happens to have. Clearing WINDIR and SystemRoot means only the windows argument can
        // supply a Windows folder.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WINDIR", "SystemRoot"})
            environment.remove(QString::fromLatin1(name));
        if (!windows.isEmpty())
            environment.insert(QStringLiteral("WINDIR"), windows);
        helper.setProcessEnvironment(environment);
        // KWB_SWCHECK_PROGRAM is a build definition holding the helper's path.
        helper.start(QString::fromUtf8(KWB_SWCHECK_PROGRAM), arguments);
        EXPECT_TRUE(helper.waitForFinished(30000));
        EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit) << helper.readAllStandardError().toStdString();
        // A crash gives -1, so a caller comparing against 0 fails instead of reading an undefined
        // exit code.
        return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
    }

    std::unique_ptr<QTemporaryDir> m_base;
    QString m_folder;
};

}  // namespace

TEST(CKWB_SW_CheckAppSwitches, AreSeparateArguments)
{
    struct Case {
        QStringList arguments;
        bool net, show;
        std::optional<QString> key;
    };
    // Rows show how -init takes its key. "-initABC" takes the text glued to it. "-init ABC" takes
    // the next argument, even "my-net", and a "-net" inside a key is no switch. The next argument
    // is not taken when it is itself a switch such as "-show". Matching is case-sensitive and on
    // whole arguments only.
    const Case cases[] = {
        {{}, false, false, std::nullopt},
        {{"-initABC", "-show"}, false, true, QStringLiteral("ABC")},
        {{"-init", "ABC", "-show"}, false, true, QStringLiteral("ABC")},
        {{"-net", "-show"}, true, true, std::nullopt},
        {{"-init", "my-net"}, false, false, QStringLiteral("my-net")},
        {{"-initKey-net"}, false, false, QStringLiteral("Key-net")},
        {{"-init", "-show"}, false, true, std::nullopt},  // a switch is no key
        {{"-init"}, false, false, std::nullopt},
        {{"-SHOW", "-Net", "x-show"}, false, false, std::nullopt},  // case-sensitive, whole arguments
    };
    for (const Case& c : cases) {
        const CKWB_SW_CheckApp::Switches s = CKWB_SW_CheckApp::ParseCommandLine(c.arguments);
        EXPECT_EQ(s.net, c.net) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(s.show, c.show) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(s.companyKey, c.key) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(CKWB_SW_CheckAppTest, FindsFolderAndVersionByRegistryState)
{
    const QString typeKey = QStringLiteral("Einheitspapier\\shell\\open\\command");
    // Registers .aef as the type Einheitspapier and sets that type's open command to the given
    // text.
    auto fileType = [typeKey](const QString& command) {
        setString(RegRoot::ClassesRoot, QStringLiteral(".aef"), QString(), QStringLiteral("Einheitspapier"));
        setString(RegRoot::ClassesRoot, typeKey, QString(), command);
    };
    const SearchCase cases[] = {
        {"HKLM path", [](const QString& f) { setString(RegRoot::LocalMachine, kDozaveKey, "Path", f); },
         "Tarvola-Dozave", true, "Tarvola-Dozave", "5.1.2.0", true},
        {"HKLM path, program with .exe",
         [](const QString& f) { setString(RegRoot::LocalMachine, kDozaveKey, "Path", f); }, "Tarvola-Dozave.exe", true,
         "Tarvola-Dozave.exe", "5.1.2.0", true},
        {"HKCU path only", [](const QString& f) { setString(RegRoot::CurrentUser, kDozaveKey, "Path", f); },
         "Tarvola-Dozave", true, "Tarvola-Dozave", "5.1.2.0", true},
        {"HKLM path without program hides HKCU",
         [](const QString& f) {
             // HKLM points at an empty subfolder while HKCU points at the program. The product is
             // then not found, so an HKLM path, once present, is used instead of HKCU's.
             setString(RegRoot::LocalMachine, kDozaveKey, "Path", f + "/leer");
             setString(RegRoot::CurrentUser, kDozaveKey, "Path", f);
         },
         "Tarvola-Dozave", false, "", "", false},
        {"HKLM path of another type is passed over",
         [](const QString& f) {
             // A DWORD under Path is passed over as if absent. The HKCU path serves, and HKLM Path
             // is then written as the folder string.
             reg().createKey(RegRoot::LocalMachine, kDozaveKey);
             reg().setValue(RegRoot::LocalMachine, kDozaveKey, "Path", RegValue::fromDWord(7));
             setString(RegRoot::CurrentUser, kDozaveKey, "Path", f);
         },
         "Tarvola-Dozave", true, "Tarvola-Dozave", "5.1.2.0", true},
        {"file type, our own unquoted command", [&](const QString& f) { fileType(f + "/Tarvola-Dozave %1"); },
         "Tarvola-Dozave", true, "Tarvola-Dozave", "5.1.2.0", true},
        {"file type, quoted command", [&](const QString& f) { fileType("\"" + f + "/Tarvola-Dozave\" \"%1\""); },
         "Tarvola-Dozave", true, "Tarvola-Dozave", "5.1.2.0", true},
        {"file type, dde marker", [&](const QString& f) { fileType(f + "/Tarvola-Dozave /dde"); }, "Tarvola-Dozave",
         true, "Tarvola-Dozave", "5.1.2.0", true},
        {"file type, no marker", [&](const QString& f) { fileType(f + "/Tarvola-Dozave"); }, "Tarvola-Dozave", false,
         "", "", false},
        {"file type, command of 79 characters",
         [&](const QString& f) { fileType((f + "/Tarvola-Dozave %1").leftJustified(79)); }, "Tarvola-Dozave", true,
         "Tarvola-Dozave", "5.1.2.0", true},
        {"file type, command of 80 characters",
         [&](const QString& f) { fileType((f + "/Tarvola-Dozave %1").leftJustified(80)); }, "Tarvola-Dozave", false, "",
         "", false},
        {"file type, program without version block", [&](const QString& f) { fileType(f + "/Tarvola-Dozave %1"); },
         "Tarvola-Dozave!", true, "Tarvola-Dozave", "", true},
        {"nothing", [](const QString&) {}, "Tarvola-Dozave", false, "", "", false},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment::resetRegistry();
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        QString programFile = QString::fromLatin1(c.programFile);
        // A '!' suffix selects a program written without a version block, so the version text is
        // expected empty while the folder is still found.
        const bool withoutVersion = programFile.endsWith('!');
        if (withoutVersion)
            programFile.chop(1);
        writeProgram(m_folder + "/" + programFile, withoutVersion ? std::nullopt : std::optional<uint16_t>(5));
        c.arrange(m_folder);
        // Captured so that rows which write nothing can expect HKLM Path to be exactly as
        // arranged.
        const std::optional<QString> hklmBefore = stringAt(RegRoot::LocalMachine, kDozaveKey);

        CKWB_SW_CheckApp app;
        EXPECT_FALSE(app.InitInstance({}, nullptr));
        // A found product shows the folder joined with the program file's name; otherwise the row
        // shows the not-found text.
        const QString shown = c.found ? m_folder + "/" + QString::fromLatin1(c.shownName) : SwCheckMessages::notFound();
        EXPECT_EQ(app.DirText[kDozaveRow], shown);
        EXPECT_EQ(app.VersionText[kDozaveRow], QString::fromLatin1(c.versionShown));
        EXPECT_EQ(stringAt(RegRoot::LocalMachine, kDozaveKey), c.pathWritten ? std::optional(m_folder) : hklmBefore);
        // Every product searched gets its key, even when it is not installed.
        EXPECT_TRUE(reg().keyExists(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\KWB\\KWB_Ixo")));
        EXPECT_TRUE(reg().keyExists(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\KWB\\KWB_Ixo")));
        // No row arranges Corvand, so its row stays not found in every case.
        EXPECT_EQ(app.DirText[kCorvandRow], SwCheckMessages::notFound());
    }
}

TEST_F(CKWB_SW_CheckAppTest, AFileTypeOfAnotherProgramIsShownButNotWrittenBack)
{
    writeProgram(m_folder + "/Viewer");
    setString(RegRoot::ClassesRoot, QStringLiteral(".cvd"), QString(), QStringLiteral("Fremd.Dokument"));
    setString(RegRoot::ClassesRoot, QStringLiteral("Fremd.Dokument\\shell\\open\\command"), QString(),
              m_folder + "/Viewer \"%1\"");
    CKWB_SW_CheckApp app;
    app.InitInstance({}, nullptr);
    EXPECT_EQ(app.DirText[kCorvandRow], m_folder + "/Viewer");
    EXPECT_EQ(app.VersionText[kCorvandRow], QStringLiteral("5.1.2.0"));
    // The folder and version come from another program's file type. Yet neither a key under the
    // program's name nor a Corvand Path is written.
    EXPECT_FALSE(reg().keyExists(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\KWB\\Viewer")));
    EXPECT_FALSE(stringAt(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\KWB\\Corvand")));
}

TEST_F(CKWB_SW_CheckAppTest, AWindowsOpenCommandGivesFolderAndName)
{
    setString(RegRoot::ClassesRoot, QStringLiteral(".cvd"), QString(), QStringLiteral("Corvand.Dokument"));
    setString(RegRoot::ClassesRoot, QStringLiteral("Corvand.Dokument\\shell\\open\\command"), QString(),
              QStringLiteral("C:\\Prog\\App.exe \"%1\""));
    CKWB_SW_CheckApp app;
    QString name = QStringLiteral("Corvand");
    QString folder;
    // The command is split at its last backslash, so folder becomes "C:\Prog" and name becomes
    // "App.exe". The call returns false even though it fills both.
    EXPECT_FALSE(app.FindProgramDir(name, QStringLiteral(".cvd"), folder));
    EXPECT_EQ(folder, QStringLiteral("C:\\Prog"));
    EXPECT_EQ(name, QStringLiteral("App.exe"));
    EXPECT_TRUE(app.WritePath(name, folder));
    // WritePath removes the ".exe" from the name it was given.
    EXPECT_EQ(name, QStringLiteral("App"));
}

TEST_F(CKWB_SW_CheckAppTest, WithoutRightsUnderHklmTheUsersPathServesAndNothingIsWritten)
{
    writeProgram(m_folder + "/Tarvola-Dozave");
    setString(RegRoot::CurrentUser, kDozaveKey, QStringLiteral("Path"), m_folder);
    // Writing an unrelated HKLM value makes system.reg exist, so the chmod below has a file to
    // make read-only.
    setString(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\Andere"), QStringLiteral("x"), QStringLiteral("y"));
    // With system.reg read-only, writes under HKLM cannot succeed. The HKCU path must still be
    // shown, and the Dozave key must stay absent.
    ASSERT_EQ(::chmod(systemFile().toLocal8Bit().constData(), 0444), 0);
    CKWB_SW_CheckApp app;
    app.InitInstance({}, nullptr);
    EXPECT_EQ(app.DirText[kDozaveRow], m_folder + "/Tarvola-Dozave");
    EXPECT_FALSE(reg().keyExists(RegRoot::LocalMachine, kDozaveKey));
}

TEST_F(CKWB_SW_CheckAppTest, TheCompanyKeyOfTheCommandLineIsSearchedAndWritten)
{
    writeProgram(m_folder + "/Tarvola-Dozave");
    setString(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\Firma\\Tarvola-Dozave"), QStringLiteral("Path"),
              m_folder);
    // Under -init Firma the search uses SOFTWARE\Firma instead of SOFTWARE\KWB, so this pointless
    // HKLM path is never consulted. The found folder goes to Firma's HKLM key.
    setString(RegRoot::LocalMachine, kDozaveKey, QStringLiteral("Path"), QStringLiteral("/nirgends"));
    CKWB_SW_CheckApp app;
    app.InitInstance({QStringLiteral("-init"), QStringLiteral("Firma")}, nullptr);
    EXPECT_EQ(app.CompanyKey, QStringLiteral("Firma"));
    EXPECT_EQ(app.DirText[kDozaveRow], m_folder + "/Tarvola-Dozave");
    EXPECT_EQ(stringAt(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\Firma\\Tarvola-Dozave")), m_folder);
    EXPECT_FALSE(reg().keyExists(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\KWB\\Corvand")));
}

TEST_F(CKWB_SW_CheckAppTest, PathsPassThroughTheSingleByteCodePage)
{
    // "ü" and "€" exist in code page 1252, "Ł" does not: that folder arrives as "?".
    const QString good = m_folder + QStringLiteral("/Zollbüro €");
    const QString bad = m_folder + QStringLiteral("/Łódź");
    writeProgram(good + "/Tarvola-Dozave");
    writeProgram(bad + "/Corvand");
    setString(RegRoot::LocalMachine, kDozaveKey, QStringLiteral("Path"), good);
    setString(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\KWB\\Corvand"), QStringLiteral("Path"), bad);
    CKWB_SW_CheckApp app;
    app.InitInstance({}, nullptr);
    EXPECT_EQ(app.DirText[kDozaveRow], good + "/Tarvola-Dozave");
    EXPECT_EQ(app.DirText[kCorvandRow], SwCheckMessages::notFound());
    // ProductDir keeps the path after the round trip through code page 1252: "Łódź" becomes
    // "?ód?", since ó exists there and Ł and ź do not.
    EXPECT_EQ(app.ProductDir[kCorvandRow], m_folder + QStringLiteral("/?\u00f3d?"));
}

TEST_F(CKWB_SW_CheckAppTest, TheShowSwitchHandsTheResultsToTheDialog)
{
    int shown = 0;
    CKWB_SW_CheckApp app;
    // The callback gets the application itself and runs only with -show.
    app.InitInstance({QStringLiteral("-show")}, [&](CKWB_SW_CheckApp& a) {
        ++shown;
        EXPECT_EQ(a.DirText[0], SwCheckMessages::notFound());
    });
    EXPECT_EQ(shown, 1);
    // Without -show the callback is never called, so the count stays at 1.
    app.InitInstance({}, [&](CKWB_SW_CheckApp&) { ++shown; });
    EXPECT_EQ(shown, 1);
}

TEST_F(CKWB_SW_CheckAppTest, TheNetSwitchRunsOnlyTheFrameworkCheck)
{
    MessageBoxScript messages;
    // Both variables are unset so the framework check has no Windows folder to look in. The one
    // message it shows is answered No.
    messages.answers = {MessageBox::IdNo};
    qunsetenv("WINDIR");
    qunsetenv("SystemRoot");
    CKWB_SW_CheckApp app;
    int shown = 0;
    app.InitInstance({QStringLiteral("-net"), QStringLiteral("-show")}, [&](CKWB_SW_CheckApp&) { ++shown; });
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // With -net the products are not searched: no show callback runs and no product key is
    // created.
    EXPECT_FALSE(reg().keyExists(RegRoot::LocalMachine, kDozaveKey));
}

TEST_F(CKWB_SW_CheckAppTest, ReadsTheVersionOfOurRealProgramFiles)
{
    // The expected text is the project version with a fourth part ".0" appended.
    const QString expected = QStringLiteral(KWB_PROJECT_VERSION ".0");
    for (const char* program : {KWB_TARVOLA_PROGRAM, KWB_SWCHECK_PROGRAM}) {
        CKWB_SW_CheckApp app;
        QString text;
        EXPECT_TRUE(app.GetFileVersion(QString::fromUtf8(program), text)) << program;
        EXPECT_EQ(text, expected) << program;
    }
    EXPECT_EQ(VersionBlock::own().fileVersion, expected);
}

TEST_F(CKWB_SW_CheckAppTest, TheProgramFindsTarvolaDozaveAndWritesItsFolderBack)
{
    // As Tarvola-Dozave leaves it for a user without rights under HKLM: its own path in HKCU.
    const QString dozave = QString::fromUtf8(KWB_TARVOLA_PROGRAM);
    const QString folder = QFileInfo(dozave).absolutePath();
    setString(RegRoot::CurrentUser, kDozaveKey, QStringLiteral("Path"), folder);
    // The silent run needs no display.
    EXPECT_EQ(runWithoutDisplay({}), 0);
    // The helper inherits KWB_REGISTRY_DIR through the system environment, so it writes into this
    // process's registry folder, where HKCU's path is now also under HKLM.
    EXPECT_EQ(stringAt(RegRoot::LocalMachine, kDozaveKey), folder);
    // The helper creates the keys of products it does not find too.
    EXPECT_TRUE(reg().keyExists(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\KWB\\Ardelo")));
}

TEST_F(CKWB_SW_CheckAppTest, TheNetCheckNeedsNoDisplayWhenTheFrameworkIsThere)
{
    const QString windows = TestEnvironment::makeTempDir();
    // A v3.5 folder under the WINDIR given to the helper is enough for it to end with 0 and show
    // nothing.
    ASSERT_TRUE(QDir().mkpath(windows + QStringLiteral("/Microsoft.NET/Framework/v3.5")));
    EXPECT_EQ(runWithoutDisplay({QStringLiteral("-net")}, windows), 0);
}

TEST_F(CKWB_SW_CheckAppTest, AFifoWhereTheProgramFileShouldBeIsNotWaitedOn)
{
    const QString fifo = m_folder + QStringLiteral("/Tarvola-Dozave");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    setString(RegRoot::LocalMachine, kDozaveKey, QStringLiteral("Path"), m_folder);
    CKWB_SW_CheckApp app;
    QString version;
    bool versionRead = true;
    // Running the search on another thread lets a blocked open on the FIFO show up as a timeout
    // instead of hanging the test.
    std::future<void> search = std::async(std::launch::async, [&] {
        app.InitInstance({}, nullptr);
        versionRead = app.GetFileVersion(fifo, version);
    });
    if (search.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the search waits on the FIFO";
        // A writer that comes and goes lets a blocked reader on, to the end of its file.
        while (search.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            // A non-blocking write-only open fails while no reader is waiting, so the loop keeps
            // trying until the blocked reader is there to be released.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    }
    // A FIFO in place of the program file counts as no program: the row stays not found and no
    // version is read.
    EXPECT_EQ(app.DirText[kDozaveRow], SwCheckMessages::notFound());
    EXPECT_FALSE(versionRead);
}
