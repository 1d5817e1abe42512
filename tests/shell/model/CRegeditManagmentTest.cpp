/*
 * Tests of a registry helper run against the RegistryStore singleton, which is reset before each
 * test. They cover version parsing and packing, the install keys, the app path, and the file-type
 * registrations: icons, open commands, the new-file template and version marks. They also cover
 * binary values stored below the program's key, the message shown for each call made before Init,
 * the data folder, and user and computer names. The last test runs the whole start-up registration
 * three times on its own store and counts how often each hive's file is replaced.
 */
#include "shell/model/CRegeditManagment.h"

#include "platform/model/RegistryStore.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const QString kApp = QStringLiteral("Tarvola-Dozave");
const QString kFolder = QStringLiteral("/opt/KWB Programme");
const QString kExe = kFolder + QStringLiteral("/Tarvola-Dozave");
const QString kDate = QStringLiteral("Apr  9 2021");
// Major, minor and build each take one byte: 3*65536 + 11*256 + 8 = 199432. The top byte stays
// free.
constexpr uint32_t kVersion = 3 * 65536 + 11 * 256 + 8;
const QString kInstallKey = QStringLiteral("SOFTWARE\\KWB\\Tarvola-Dozave");

class CRegeditManagmentTest : public ::testing::Test {
protected:
    // Each test starts from an empty singleton registry.
    void SetUp() override { TestEnvironment::resetRegistry(); }

    static RegistryStore& reg() { return RegistryStore::instance(); }

    // Two marker strings keep a missing value apart from a value that is not a string.
    static QString stringAt(RegRoot root, const QString& key, const QString& name = QString())
    {
        const auto v = reg().value(root, key, name);
        return v ? v->toString().value_or(QStringLiteral("<not a string>")) : QStringLiteral("<missing>");
    }
    // Gives nullopt both for a missing value and for one that has no DWORD.
    static std::optional<uint32_t> dwordAt(RegRoot root, const QString& key, const QString& name)
    {
        const auto v = reg().value(root, key, name);
        return v ? v->toDWord() : std::nullopt;
    }

    // Most helper calls need this first; RefusesCheckingOperationsBeforeInit shows what happens
    // without it.
    void init() { m_helper.Init(kApp, kExe, kDate, kVersion); }

    CRegeditManagment m_helper;
    // Records the message boxes shown while the fixture lives; several tests expect none.
    MessageBoxScript m_messages;
};

TEST_F(CRegeditManagmentTest, ParsesTheProductVersion)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"3.11.8.0", kVersion},
        {"3.11.08.0", kVersion},
        {"3.11.123.0", 3 * 65536 + 11 * 256 + 12},  // only two characters of the build count
        {"3.11", 3 * 65536 + 11 * 256},
        {"3", 3 * 65536},
        {"", 0},
        {"a.b.c", 0},
        {"3.300.1.0", 3 * 65536 + 300 * 256 + 1},  // plain addition carries
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CRegeditManagment::ParseProductVersion(QString::fromLatin1(text)), expected) << text;
}

TEST_F(CRegeditManagmentTest, SplitsThePackedVersionAndFormatsItsText)
{
    // Splits into top byte 1 and 3, 11, 8. The text leaves out the top byte and pads the build to
    // two digits, so packed 1 reads "0.0.01".
    m_helper.SetPackedVersion(0x01000000u | kVersion);
    EXPECT_EQ(m_helper.VersionTop, 1);
    EXPECT_EQ(m_helper.VersionMajor, 3);
    EXPECT_EQ(m_helper.VersionMinor, 11);
    EXPECT_EQ(m_helper.VersionBuild, 8);
    EXPECT_EQ(m_helper.GetVersionText(), QStringLiteral("3.11.08"));
    m_helper.SetPackedVersion(1);
    EXPECT_EQ(m_helper.GetVersionText(), QStringLiteral("0.0.01"));
}

TEST_F(CRegeditManagmentTest, InitFromAppWritesTheInstallKeys)
{
    EXPECT_FALSE(m_helper.Initialised);
    // Parses the version text and takes the help path from the program's folder. It writes date,
    // version and folder under LocalMachine, and only version and folder under CurrentUser.
    m_helper.InitFromApp(kApp, kExe, QStringLiteral("3.11.8.0"), kDate);
    EXPECT_TRUE(m_helper.Initialised);
    EXPECT_EQ(m_helper.GetPackedVersion(), kVersion);
    EXPECT_EQ(m_helper.AppName, kApp);
    EXPECT_EQ(m_helper.ExePath, kExe);
    EXPECT_EQ(m_helper.HelpPath, kFolder + QStringLiteral("/Tarvola-Dozave.help"));
    EXPECT_EQ(m_helper.BuildDate, kDate);

    EXPECT_EQ(stringAt(RegRoot::LocalMachine, kInstallKey, QStringLiteral("CreationDate")), kDate);
    EXPECT_EQ(dwordAt(RegRoot::LocalMachine, kInstallKey, QStringLiteral("Version")), kVersion);
    EXPECT_EQ(stringAt(RegRoot::LocalMachine, kInstallKey, QStringLiteral("Path")), kFolder);
    EXPECT_EQ(dwordAt(RegRoot::CurrentUser, kInstallKey, QStringLiteral("Version")), kVersion);
    EXPECT_EQ(stringAt(RegRoot::CurrentUser, kInstallKey, QStringLiteral("Path")), kFolder);
    EXPECT_FALSE(reg().value(RegRoot::CurrentUser, kInstallKey, QStringLiteral("CreationDate")));
}

TEST_F(CRegeditManagmentTest, RegistersTheAppPath)
{
    init();
    // The key's default value is the program path; its Path value is the folder followed by ";".
    m_helper.RegisterAppPath();
    const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tarvola-Dozave.EXE");
    EXPECT_EQ(stringAt(RegRoot::LocalMachine, key), kExe);
    EXPECT_EQ(stringAt(RegRoot::LocalMachine, key, QStringLiteral("Path")), kFolder + QStringLiteral(";"));
}

TEST_F(CRegeditManagmentTest, NumbersDefaultIconsOfTemplatesWithATypeId)
{
    init();
    std::vector<DocTemplateInfo> templates = DocTemplateInfo::programTemplates();
    // A template without a type id is inserted after the first one. The next template with a type
    // id still gets 6, so templates without a type id take no icon number.
    templates.insert(templates.begin() + 1, DocTemplateInfo{QStringLiteral("Other"), QStringLiteral(".oth"), {}, {}});
    m_helper.RegisterDefaultIcons(templates, 5);
    EXPECT_EQ(stringAt(RegRoot::ClassesRoot, QStringLiteral("Einheitspapier\\DefaultIcon")),
              kExe + QStringLiteral(",5"));
    EXPECT_EQ(stringAt(RegRoot::ClassesRoot, QStringLiteral("DV1-Dokument\\DefaultIcon")), kExe + QStringLiteral(",6"));
}

TEST_F(CRegeditManagmentTest, WritesOpenCommandsWithoutQuotesAndRemovesDde)
{
    init();
    const QString ddeKey = QStringLiteral("Einheitspapier\\shell\\open\\ddeexec");
    // An old DDE key with a subkey and a value. Registration must remove all of it while keeping
    // shell\open.
    reg().createKey(RegRoot::ClassesRoot, ddeKey + QStringLiteral("\\application"));
    reg().setValue(RegRoot::ClassesRoot, ddeKey, QString(), RegValue::fromString(QStringLiteral("[open(\"%1\")]")));

    m_helper.RegisterShellOpenCommands(DocTemplateInfo::programTemplates());
    // The program path, which contains a space, is written without quotes and followed by " %1".
    EXPECT_EQ(stringAt(RegRoot::ClassesRoot, QStringLiteral("Einheitspapier\\shell\\open\\command")),
              QStringLiteral("/opt/KWB Programme/Tarvola-Dozave %1"));
    EXPECT_EQ(stringAt(RegRoot::ClassesRoot, QStringLiteral("DV1-Dokument\\shell\\open\\command")),
              kExe + QStringLiteral(" %1"));
    EXPECT_FALSE(reg().keyExists(RegRoot::ClassesRoot, ddeKey));
    EXPECT_TRUE(reg().keyExists(RegRoot::ClassesRoot, QStringLiteral("Einheitspapier\\shell\\open")));
}

TEST_F(CRegeditManagmentTest, CreatesTheShellNewTemplateInOurDataFolder)
{
    init();
    // Writes a four-byte all-zero file under the generic data location. FileName names that file;
    // no NullFile value is written.
    m_helper.RegisterShellNew(DocTemplateInfo::programTemplates(), std::nullopt);
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/KWB/ShellNew/EhForm.aef");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray(4, '\0'));
    EXPECT_EQ(stringAt(RegRoot::ClassesRoot, QStringLiteral(".aef\\ShellNew"), QStringLiteral("FileName")), file);
    EXPECT_FALSE(reg().value(RegRoot::ClassesRoot, QStringLiteral(".aef\\ShellNew"), QStringLiteral("NullFile")));
}

struct FileTypeCase {
    const char* name;
    // nullopt means the extension key starts without a FileVersion mark.
    std::optional<uint32_t> mark;
    const char* typeId;
    bool reRegistered;  // extension tree (and our type tree) deleted, new mark written
    // The FileVersion expected afterwards.
    uint32_t markAfter;
};

TEST_F(CRegeditManagmentTest, CheckFileTypeVersionRenewsOnlyOlderRegistrationsOfOurs)
{
    // An equal or higher mark is left alone. A lower or missing mark deletes the extension key and
    // the program's own type key, then writes kVersion. A foreign type id with a lower mark is
    // renewed too, but its foreign type key stays.
    const FileTypeCase cases[] = {
        {"equal", kVersion, "Einheitspapier", false, kVersion},
        {"higher", kVersion + 1, "Einheitspapier", false, kVersion + 1},
        {"lower", kVersion - 1, "Einheitspapier", true, kVersion},
        {"missing", std::nullopt, "Einheitspapier", true, kVersion},
        {"foreign", kVersion - 1, "Fremd.Dokument", true, kVersion},
    };
    for (const FileTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds ".aef" from scratch, so the registry is reset for each one.
        TestEnvironment::resetRegistry();
        const QString typeId = QString::fromLatin1(c.typeId);
        reg().setValue(RegRoot::ClassesRoot, QStringLiteral(".aef"), QString(), RegValue::fromString(typeId));
        if (c.mark)
            reg().setValue(RegRoot::ClassesRoot, QStringLiteral(".aef"), QStringLiteral("FileVersion"),
                           RegValue::fromDWord(*c.mark));
        reg().setValue(RegRoot::ClassesRoot, QStringLiteral(".aef\\ShellNew"), QStringLiteral("NullFile"),
                       RegValue::fromString(QString()));
        reg().setValue(RegRoot::ClassesRoot, typeId + QStringLiteral("\\shell\\open\\command"), QString(),
                       RegValue::fromString(QStringLiteral("alt %1")));
        init();

        // Requires the init() just above; before it, the call is refused with a message.
        m_helper.CheckFileTypeVersion(QStringLiteral(".aef"), kVersion);

        EXPECT_EQ(dwordAt(RegRoot::ClassesRoot, QStringLiteral(".aef"), QStringLiteral("FileVersion")), c.markAfter);
        EXPECT_EQ(reg().keyExists(RegRoot::ClassesRoot, QStringLiteral(".aef\\ShellNew")), !c.reRegistered);
        // The type id as the default value is gone after renewal: only the new mark is written
        // back.
        EXPECT_EQ(reg().value(RegRoot::ClassesRoot, QStringLiteral(".aef"), QString()).has_value(), !c.reRegistered);
        const bool ours = typeId == QStringLiteral("Einheitspapier");
        EXPECT_EQ(reg().keyExists(RegRoot::ClassesRoot, typeId), !(c.reRegistered && ours));
    }
    // No case shows a message box.
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(CRegeditManagmentTest, CheckFileTypeVersionWritesNothingForAnUnknownExtension)
{
    init();
    // Neither extension has a key beforehand, the program's own ".fdv" included, and neither gets
    // one.
    m_helper.CheckFileTypeVersion(QStringLiteral(".fdv"), kVersion);
    m_helper.CheckFileTypeVersion(QStringLiteral(".a"), kVersion);
    EXPECT_FALSE(reg().keyExists(RegRoot::ClassesRoot, QStringLiteral(".fdv")));
    EXPECT_FALSE(reg().keyExists(RegRoot::ClassesRoot, QStringLiteral(".a")));
}

TEST_F(CRegeditManagmentTest, StoresBinaryValuesBelowTheCompanyKey)
{
    init();
    // The zero byte checks that the value is stored whole, not as a C string.
    const QByteArray bytes("\x01\x00\x0B\xFF", 4);
    m_helper.WriteBinaryValue(QStringLiteral("EHForm_Defaults"), QStringLiteral("FieldDef_EH1"), bytes);
    const auto stored =
        reg().value(RegRoot::CurrentUser, QStringLiteral("Software\\KWB\\Tarvola-Dozave\\EHForm_Defaults"),
                    QStringLiteral("FieldDef_EH1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, RegType::Binary);
    EXPECT_EQ(stored->data, bytes);

    char buffer[6] = {'#', '#', '#', '#', '#', '#'};
    // Preset to 99 so the check shows the count was written.
    size_t read = 99;
    EXPECT_EQ(m_helper.ReadBinaryValue(QStringLiteral("EHForm_Defaults"), QStringLiteral("FieldDef_EH1"), buffer,
                                       sizeof buffer, &read),
              RegStatus::Success);
    EXPECT_EQ(read, 4u);
    // Four bytes are copied; the last two bytes of the six-byte buffer keep their "#".
    EXPECT_EQ(QByteArray(buffer, 6), bytes + QByteArray("##"));

    // A value longer than the buffer gives as many of its leading bytes as fit.
    char small[3] = {'#', '#', '#'};
    // The value does not fit: the first two bytes are copied, the third buffer byte is untouched,
    // and the call still reports Success.
    EXPECT_EQ(
        m_helper.ReadBinaryValue(QStringLiteral("EHForm_Defaults"), QStringLiteral("FieldDef_EH1"), small, 2, &read),
        RegStatus::Success);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(QByteArray(small, 3), QByteArray("\x01\x00#", 3));
    // A missing value and a missing subkey both give FileNotFound; here the count pointer is left
    // out.
    EXPECT_EQ(
        m_helper.ReadBinaryValue(QStringLiteral("EHForm_Defaults"), QStringLiteral("Fehlt"), buffer, sizeof buffer),
        RegStatus::FileNotFound);
    EXPECT_EQ(m_helper.ReadBinaryValue(QStringLiteral("Fehlt"), QStringLiteral("FieldDef_EH1"), buffer, sizeof buffer),
              RegStatus::FileNotFound);

    EXPECT_TRUE(m_helper.DeleteValue(QStringLiteral("EHForm_Defaults"), QStringLiteral("FieldDef_EH1")));
    // The second delete finds nothing and returns false.
    EXPECT_FALSE(m_helper.DeleteValue(QStringLiteral("EHForm_Defaults"), QStringLiteral("FieldDef_EH1")));
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(CRegeditManagmentTest, RefusesCheckingOperationsBeforeInit)
{
    // These existing values show that nothing is read, written or changed before Init.
    reg().setValue(RegRoot::CurrentUser, QStringLiteral("Software\\KWB\\Settings"), QStringLiteral("Alt"),
                   RegValue::fromDWord(1));
    reg().setValue(RegRoot::ClassesRoot, QStringLiteral(".aef"), QStringLiteral("FileVersion"), RegValue::fromDWord(1));

    m_helper.WriteBinaryValue(QStringLiteral("Settings"), QStringLiteral("Neu"), QByteArray("ab"));
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(m_helper.ReadBinaryValue(QStringLiteral("Settings"), QStringLiteral("Alt"), buffer, sizeof buffer),
              CRegeditManagment::NotInitialisedStatus);
    EXPECT_FALSE(m_helper.DeleteValue(QStringLiteral("Settings"), QStringLiteral("Alt")));
    m_helper.CheckFileTypeVersion(QStringLiteral(".aef"), kVersion);

    // Four calls, each refused with one message.
    EXPECT_EQ(m_messages.texts(), QStringList(4, QStringLiteral("CRegeditManagment-Error")));
    // The refused read copied nothing.
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("####"));
    EXPECT_TRUE(reg().value(RegRoot::CurrentUser, QStringLiteral("Software\\KWB\\Settings"), QStringLiteral("Alt")));
    EXPECT_FALSE(reg().value(RegRoot::CurrentUser, QStringLiteral("Software\\KWB\\Settings"), QStringLiteral("Neu")));
    EXPECT_EQ(dwordAt(RegRoot::ClassesRoot, QStringLiteral(".aef"), QStringLiteral("FileVersion")), 1u);
}

TEST_F(CRegeditManagmentTest, GivesTheDataFolderInTheDocumentsFolder)
{
    init();
    // The data folder is the cleaned documents folder plus the application name; it is given but
    // not created.
    const QString documents = QDir::cleanPath(qEnvironmentVariable("XDG_DOCUMENTS_DIR"));
    EXPECT_EQ(m_helper.GetDataFolder(), documents + QStringLiteral("/Tarvola-Dozave"));
    EXPECT_EQ(m_helper.GetDataFolderWithSlash(), documents + QStringLiteral("/Tarvola-Dozave/"));
    EXPECT_FALSE(QDir(documents + QStringLiteral("/Tarvola-Dozave")).exists());
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(CRegeditManagmentTest, ReportsAMissingDocumentsFolderAndGivesNoPath)
{
    init();
    const QByteArray saved = qgetenv("XDG_DOCUMENTS_DIR");
    // Points the documents folder at a directory that does not exist. The variable is restored
    // before any check runs.
    qputenv("XDG_DOCUMENTS_DIR", TestEnvironment::makeTempDir().toLocal8Bit() + "/fehlt");
    const QString folder = m_helper.GetDataFolder();
    const QString withSlash = m_helper.GetDataFolderWithSlash();
    qputenv("XDG_DOCUMENTS_DIR", saved);

    EXPECT_TRUE(folder.isEmpty());
    EXPECT_TRUE(withSlash.isEmpty());
    // Each of the two calls shows one message and returns an empty path.
    EXPECT_EQ(m_messages.texts(), QStringList(2, QStringLiteral("Fehler, keine Datenpfad")));
}

TEST_F(CRegeditManagmentTest, GivesTheUserAndComputerName)
{
    // Preset so the checks show both values were overwritten.
    QString user = QStringLiteral("alt");
    QString computer = QStringLiteral("alt");
    EXPECT_TRUE(m_helper.GetUserName(user));
    EXPECT_TRUE(m_helper.GetComputerName(computer));
    EXPECT_FALSE(user.isEmpty());
    EXPECT_NE(user, QStringLiteral("alt"));
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_NE(computer, QStringLiteral("alt"));
}

TEST_F(CRegeditManagmentTest, RegistersEverythingAtStartUpInOneReplacePerHive)
{
    // A separate store in its own temp directory, so that its file replacements can be counted.
    RegistryStore store(TestEnvironment::makeTempDir());
    const auto templates = DocTemplateInfo::programTemplates();
    // The second start adds the file types' version marks to system.reg; from the third on
    // the same values are written again and both files are left alone.
    const int replacesOfStart[] = {2, 1, 0};
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        // A new helper on the same store for each pass stands in for a fresh program start.
        CRegeditManagment helper(&store);
        const int before = store.replaceCount();
        helper.RegisterAtStartup(kApp, kExe, QStringLiteral("3.11.8.0"), kDate, templates);
        // Counts the hive-file replacements made during this start only.
        EXPECT_EQ(store.replaceCount() - before, replacesOfStart[start - 1]);
    }
    const auto string = [&](const QString& key, const QString& name = QString()) {
        const auto v = store.value(RegRoot::ClassesRoot, key, name);
        return v ? v->toString().value_or(QString()) : QStringLiteral("<missing>");
    };
    EXPECT_EQ(string(QStringLiteral(".aef")), QStringLiteral("Einheitspapier"));
    EXPECT_EQ(string(QStringLiteral(".fdv")), QStringLiteral("DV1-Dokument"));
    EXPECT_EQ(store.value(RegRoot::ClassesRoot, QStringLiteral(".aef"), QStringLiteral("FileVersion")),
              RegValue::fromDWord(kVersion));
    EXPECT_EQ(string(QStringLiteral("Einheitspapier")), QStringLiteral("Einheitspapier"));
    // Icons are numbered from 1 at start-up, in template order.
    EXPECT_EQ(string(QStringLiteral("Einheitspapier\\DefaultIcon")), kExe + QStringLiteral(",1"));
    EXPECT_EQ(string(QStringLiteral("DV1-Dokument\\DefaultIcon")), kExe + QStringLiteral(",2"));
    EXPECT_EQ(string(QStringLiteral("DV1-Dokument\\shell\\open\\command")), kExe + QStringLiteral(" %1"));
    EXPECT_FALSE(store.keyExists(RegRoot::ClassesRoot, QStringLiteral("Einheitspapier\\shell\\open\\ddeexec")));
    EXPECT_TRUE(string(QStringLiteral(".aef\\ShellNew"), QStringLiteral("FileName"))
                    .endsWith(QStringLiteral("/KWB/ShellNew/EhForm.aef")));
    // After start-up the ShellNew key holds both FileName and an empty NullFile.
    EXPECT_EQ(string(QStringLiteral(".aef\\ShellNew"), QStringLiteral("NullFile")), QString());
    EXPECT_EQ(store.value(RegRoot::LocalMachine, kInstallKey, QStringLiteral("Version")),
              RegValue::fromDWord(kVersion));
    EXPECT_EQ(store.value(RegRoot::CurrentUser, kInstallKey, QStringLiteral("Path")), RegValue::fromString(kFolder));
}

}  // namespace
