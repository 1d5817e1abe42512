/*
 * Keeps the application object's two field-definition tables in step with the registry, and adds
 * small helpers for the start-up command line and the installer run. loadTable, saveTable and
 * tableStored share one scheme: each table is a binary value under FieldDefSection, with a profile
 * integer beside it (the size mark) that holds Table::ByteSize. Loading rewrites the defaults
 * whenever the mark differs, then reads the stored value over a copy of the defaults.
 * LoadFieldDefinitions and SaveFieldDefinitions each wrap both tables in one RegistryStore::Batch,
 * and theApp hands out the single function-local instance.
 */
#include "shell/model/CTarvolaZadadeApp.h"

#include "forms/model/FieldDefinitionDefaults.h"
#include "platform/model/PlatformMessages.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "shell/model/ShellMessages.h"

#include <QByteArray>
#include <QDir>

CTarvolaZadadeApp::CTarvolaZadadeApp() : FieldDef_EH1(DefaultFieldDef_EH1), FieldDef_EH2(DefaultFieldDef_EH2) {}

CTarvolaZadadeApp::~CTarvolaZadadeApp() = default;

void CTarvolaZadadeApp::ResetFieldDefinitions()
{
    FieldDef_EH1 = DefaultFieldDef_EH1;
    FieldDef_EH2 = DefaultFieldDef_EH2;
}

namespace {

template <typename Table>
QByteArray bytesOf(const Table& table)
{
    // Copies table.size() bytes starting at table.data(); size() is used as a byte count here and
    // as the buffer size in the reads below.
    return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
}

}  // namespace

template <typename Table>
long CTarvolaZadadeApp::loadTable(Table& live, const Table& defaults, const char* valueName, const char* markName)
{
    const QString section = QString::fromLatin1(FieldDefSection);
    const QString value = QString::fromLatin1(valueName);
    const QString mark = QString::fromLatin1(markName);
    // The size mark is the version mark: a table of another size, or none, is replaced by
    // the defaults. The older tables under "Settings" are not read, only removed.
    if (GetProfileInt(section, mark, 0) != Table::ByteSize) {
        RegistryHelper.WriteBinaryValue(section, value, bytesOf(defaults));
        WriteProfileInt(section, mark, Table::ByteSize);
        const QString oldSection = QString::fromLatin1(OldFieldDefSection);
        // Both deletion results are ignored, so an old value that is absent or cannot be removed
        // does not stop the load.
        RegistryHelper.DeleteValue(oldSection, value);
        RegistryHelper.DeleteValue(oldSection, mark);
    }
    // What was read lies over the defaults, so a missing or short value never leaves the
    // rest of the boxes printable and editable in every variant.
    live = defaults;
    // The status is passed through unchanged; live started as the defaults, so whatever the read
    // copies is the only change made to them.
    return RegistryHelper.ReadBinaryValue(section, value, live.data(), live.size());
}

template <typename Table>
void CTarvolaZadadeApp::saveTable(const Table& live, const char* valueName, const char* markName)
{
    const QString section = QString::fromLatin1(FieldDefSection);
    RegistryHelper.WriteBinaryValue(section, QString::fromLatin1(valueName), bytesOf(live));
    // The mark is written together with the value, so the next loadTable keeps the saved table
    // instead of replacing it with the defaults.
    WriteProfileInt(section, QString::fromLatin1(markName), Table::ByteSize);
}

template <typename Table>
bool CTarvolaZadadeApp::tableStored(const Table& live, const char* valueName, const char* markName)
{
    const QString section = QString::fromLatin1(FieldDefSection);
    Table stored;
    size_t bytesRead = 0;
    // bytesRead, not the buffer contents, shows whether the stored value filled the whole table.
    const long status = RegistryHelper.ReadBinaryValue(section, QString::fromLatin1(valueName), stored.data(),
                                                       stored.size(), &bytesRead);
    // All four must hold: the read succeeded, exactly live.size() bytes were copied (a shorter
    // stored value fails even when its leading bytes match), the contents are equal, and the mark
    // equals ByteSize.
    return status == 0 && bytesRead == live.size() && stored == live &&
           GetProfileInt(section, QString::fromLatin1(markName), 0) == Table::ByteSize;
}

long CTarvolaZadadeApp::LoadFieldDefinitions()
{
    // The batch groups the registry work of both tables for the lifetime of this scope.
    RegistryStore::Batch batch(RegistryStore::instance());
    loadTable(FieldDef_EH1, DefaultFieldDef_EH1, "FieldDef_EH1", "FieldSize_EH1");
    // The status of the EH1 read is dropped; the caller sees only the status of the EH2 read.
    return loadTable(FieldDef_EH2, DefaultFieldDef_EH2, "FieldDef_EH2", "FieldSize_EH2");
}

void CTarvolaZadadeApp::SaveFieldDefinitions()
{
    RegistryStore::Batch batch(RegistryStore::instance());
    saveTable(FieldDef_EH1, "FieldDef_EH1", "FieldSize_EH1");
    saveTable(FieldDef_EH2, "FieldDef_EH2", "FieldSize_EH2");
}

bool CTarvolaZadadeApp::FieldDefinitionsStored()
{
    // Short-circuits, so the EH2 table is not read when EH1 already differs.
    return tableStored(FieldDef_EH1, "FieldDef_EH1", "FieldSize_EH1") &&
           tableStored(FieldDef_EH2, "FieldDef_EH2", "FieldSize_EH2");
}

QString CTarvolaZadadeApp::CommandLineOf(const QStringList& arguments)
{
    // Example: arguments {prog, "\"/a", "b.aef\""} join to "\"/a b.aef\"", and the outer quotes
    // are stripped to "/a b.aef"; a lone quote (size 1) is kept; {prog} alone gives an empty line.
    QString line = arguments.mid(1).join(QLatin1Char(' '));
    if (line.size() >= 2 && line.front() == QLatin1Char('"') && line.back() == QLatin1Char('"'))
        line = line.mid(1, line.size() - 2);
    return line;
}

QString CTarvolaZadadeApp::FilesNotOpenedText(const QStringList& names)
{
    QStringList lines;
    // Example: 13 names give 10 quoted lines plus a moreFiles line with 3, and
    // filesNotOpenedAtStart receives 13 and the joined lines.
    for (const QString& name : names.mid(0, ListedFileNames))
        lines.append(PlatformMessages::quotedName().arg(QDir::toNativeSeparators(name)));
    if (names.size() > ListedFileNames)
        lines.append(ShellMessages::moreFiles().arg(names.size() - ListedFileNames));
    return ShellMessages::filesNotOpenedAtStart().arg(names.size()).arg(lines.join(QLatin1Char('\n')));
}

bool CTarvolaZadadeApp::IsInstallerRun(const QString& commandLine)
{
    // startsWith, so "-initial" counts as an installer run but "-INIT" does not.
    return commandLine.startsWith(QLatin1String(InstallerSwitch), Qt::CaseSensitive);
}

bool CTarvolaZadadeApp::RunInstallerTasks(QStringList* errors)
{
    // The reset runs first and unconditionally; both tables are then tried even when the first
    // grant fails.
    ResetWorkspaceSettings();
    bool granted = true;
    for (const char* table : {GoodsTableName, AddressTableName}) {
        QString error;
        if (!GrantFileAccess(QString::fromLatin1(table), &error)) {
            granted = false;
            if (errors)
                errors->append(error);
        }
    }
    return granted;
}

CTarvolaZadadeApp& theApp()
{
    // Constructed on the first call and shared by every later caller; C++ makes this
    // initialisation run once even with concurrent first calls.
    static CTarvolaZadadeApp app;
    return app;
}
