/*
 * Keeps the program's registration in the registry: install keys below the company key, the App
 * Paths entry, file types with icons, open commands and "New" templates, and per-user binary
 * values. Init, reached through InitFromApp or RegisterAtStartup, must run first. It sets AppName,
 * ExePath, HelpPath, BuildDate and the packed version from which the key paths and values are
 * built, and marks the object initialised. Without that mark the checked methods show a message
 * and give up. All registry access goes through store(): the injected RegistryStore, or
 * RegistryStore::instance() when none was given.
 */
#include "shell/model/CRegeditManagment.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/MessageBox.h"
#include "platform/model/RegistryStore.h"
#include "platform/model/ShellFolders.h"
#include "platform/model/UserInfo.h"
#include "shell/model/ShellMessages.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>

namespace {

// RegisterAppPath appends "<AppName>.EXE" to this key under LocalMachine.
const QString kAppPathsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths");
// Name of the DWORD mark below an extension's key that CheckFileTypeVersion compares and
// SetFileTypeVersion writes.
const QString kFileVersion = QStringLiteral("FileVersion");
// A version text longer than this is cut before it is parsed.
constexpr int kMaxVersionText = 195;

// Both slash kinds count, so a folder ending in either gets no second separator in
// GetDataFolderWithSlash.
bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The value of the decimal digits at the start of text; 0 when there are none.
uint32_t leadingNumber(QStringView text)
{
    uint32_t value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Example: "12ab" gives 12. The sum has no bound check, so a long enough run of digits
        // wraps modulo 2^32.
        value = value * 10 + uint32_t(c.unicode() - '0');
    }
    return value;
}

}  // namespace

// Built once on the first call; these are the only type trees CheckFileTypeVersion deletes,
// matched ignoring case.
const QStringList& CRegeditManagment::OwnFileTypeIds()
{
    static const QStringList ids{QStringLiteral("Einheitspapier"), QStringLiteral("DV1-Dokument")};
    return ids;
}

// A null store makes store() use RegistryStore::instance(); a given store is only pointed to, and
// the default destructor never deletes it.
CRegeditManagment::CRegeditManagment(RegistryStore* store) : CompanyKey(QStringLiteral("KWB")), m_store(store)
{
    // There is no Windows folder: the "New" templates go to a folder of our own.
    SystemRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/KWB");
}

CRegeditManagment::~CRegeditManagment() = default;

RegistryStore& CRegeditManagment::store() const
{
    return m_store ? *m_store : RegistryStore::instance();
}

// The message box appears on every call made before Init, once per call.
bool CRegeditManagment::checkInitialised() const
{
    if (!Initialised)
        MessageBox::show(QString::fromLatin1(UninitialisedMessage), MessageBox::Ok);
    return Initialised;
}

QString CRegeditManagment::programFolder() const
{
    return ShellFolders::folderOf(ExePath);
}

// Builds "<spelling>\<CompanyKey>\<AppName>"; the first part is used exactly as the caller spells
// it.
QString CRegeditManagment::companyKeyPath(const char* softwareSpelling) const
{
    return QString::fromLatin1(softwareSpelling) + QLatin1Char('\\') + CompanyKey + QLatin1Char('\\') + AppName;
}

// InitFromApp must come first: it marks the object initialised, which CheckFileTypeVersion needs,
// and sets the ExePath and AppName that every key below uses. One Batch spans both steps.
void CRegeditManagment::RegisterAtStartup(const QString& programName, const QString& programPath,
                                          const QString& productVersion, const QString& buildDate,
                                          const std::vector<DocTemplateInfo>& templates)
{
    RegistryStore::Batch batch(store());
    InitFromApp(programName, programPath, productVersion, buildDate);
    RegisterInstallationAndFileTypes(templates);
}

// The version marks are checked before RegisterAll, so stale type trees are deleted before icons,
// the template and the open commands are written again.
void CRegeditManagment::RegisterInstallationAndFileTypes(const std::vector<DocTemplateInfo>& templates)
{
    RegistryStore::Batch batch(store());
    CheckFileTypeVersion(QStringLiteral(".aef"), GetPackedVersion());
    CheckFileTypeVersion(QStringLiteral(".fdv"), GetPackedVersion());
    RegisterAll(templates, 1, std::nullopt);
    WriteInstallKeys();
    RegisterShellFileTypes(templates);
    RegisterShellOpenCommands(templates);
}

// Templates without a type id are skipped; if a command key cannot be created, only that template
// is left out.
void CRegeditManagment::RegisterShellOpenCommands(const std::vector<DocTemplateInfo>& templates)
{
    RegistryStore& reg = store();
    for (const DocTemplateInfo& t : templates) {
        if (t.regFileTypeId.isEmpty())
            continue;
        const QString openKey = t.regFileTypeId + QStringLiteral("\\shell\\open");
        const QString commandKey = openKey + QStringLiteral("\\command");
        if (reg.createKey(RegRoot::ClassesRoot, commandKey) != RegStatus::Success)
            continue;
        // No quotes: the program opens its whole command line as one path.
        reg.setValue(RegRoot::ClassesRoot, commandKey, QString(),
                     RegValue::fromString(ExePath + QStringLiteral(" %1")));
        // There is no DDE: every open starts a new process.
        reg.deleteTree(RegRoot::ClassesRoot, openKey + QStringLiteral("\\ddeexec"));
    }
}

void CRegeditManagment::InitFromApp(const QString& programName, const QString& programPath,
                                    const QString& productVersion, const QString& buildDate)
{
    Init(programName, programPath, buildDate, ParseProductVersion(productVersion));
}

uint32_t CRegeditManagment::ParseProductVersion(const QString& productVersion)
{
    const QStringView text = QStringView(productVersion).left(kMaxVersionText);
    const qsizetype firstDot = text.indexOf(QLatin1Char('.'));
    const uint32_t major = leadingNumber(firstDot < 0 ? text : text.left(firstDot));
    uint32_t minor = 0;
    uint32_t build = 0;
    if (firstDot >= 0) {
        const QStringView rest = text.mid(firstDot + 1);
        const qsizetype secondDot = rest.indexOf(QLatin1Char('.'));
        minor = leadingNumber(secondDot < 0 ? rest : rest.left(secondDot));
        // Only two characters count: 3.11.123.0 gives build 12.
        if (secondDot >= 0)
            build = leadingNumber(rest.mid(secondDot + 1, 2));
    }
    // Plain addition: a minor or build above 255 carries into the next byte.
    return major * 65536u + minor * 256u + build;
}

// HelpPath is derived from the program path. WriteInstallKeys runs before Initialised is set; it
// does not check the mark, so the order does not stop it.
void CRegeditManagment::Init(const QString& programName, const QString& programPath, const QString& buildDate,
                             uint32_t packedVersion)
{
    AppName = programName;
    ExePath = programPath;
    HelpPath = HelpPathFor(programPath);
    BuildDate = buildDate;
    SetPackedVersion(packedVersion);
    WriteInstallKeys();
    Initialised = true;
}

// Splits the packed value one byte per part: 199436 gives top 0, major 3, minor 11 and build 12.
void CRegeditManagment::SetPackedVersion(uint32_t packedVersion)
{
    PackedVersion = packedVersion;
    VersionTop = int16_t((packedVersion >> 24) & 0xFF);
    VersionMajor = int16_t((packedVersion >> 16) & 0xFF);
    VersionMinor = int16_t((packedVersion >> 8) & 0xFF);
    VersionBuild = int16_t(packedVersion & 0xFF);
}

uint32_t CRegeditManagment::GetPackedVersion() const
{
    return PackedVersion;
}

// The build is padded to two digits: major 1, minor 2, build 5 gives "1.2.05".
QString CRegeditManagment::GetVersionText() const
{
    return QString::asprintf("%d.%01d.%02d", VersionMajor, VersionMinor, VersionBuild);
}

// Order: App Paths entry, install keys, icons, the "New" template of the first template, then the
// open commands.
void CRegeditManagment::RegisterAll(const std::vector<DocTemplateInfo>& templates, int firstIconNumber,
                                    const std::optional<QByteArray>& templateBytes)
{
    RegisterAppPath();
    WriteInstallKeys();
    RegisterDefaultIcons(templates, firstIconNumber);
    RegisterShellNew(templates, templateBytes);
    RegisterShellOpenCommands(templates);
}

// Numbers count only templates that have a type id and a created icon key: ids A, none, B with
// firstIconNumber 1 give "<ExePath>,1" and "<ExePath>,2".
void CRegeditManagment::RegisterDefaultIcons(const std::vector<DocTemplateInfo>& templates, int firstIconNumber)
{
    RegistryStore& reg = store();
    int number = firstIconNumber;
    for (const DocTemplateInfo& t : templates) {
        if (t.regFileTypeId.isEmpty())
            continue;
        const QString key = t.regFileTypeId + QStringLiteral("\\DefaultIcon");
        if (reg.createKey(RegRoot::ClassesRoot, key) != RegStatus::Success)
            continue;
        reg.setValue(RegRoot::ClassesRoot, key, QString(),
                     RegValue::fromString(ExePath + QStringLiteral(",%1").arg(number)));
        ++number;
    }
}

// Example: "Doc.aef" gives the key ".aef\ShellNew" and the file "<SystemRoot>/ShellNew/Doc.aef". A
// name without a dot registers nothing.
void CRegeditManagment::CreateShellNewTemplate(const QString& fileName, const QByteArray& bytes)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    const QString key = fileName.mid(dot) + QStringLiteral("\\ShellNew");
    const QString folder = SystemRoot + QStringLiteral("/ShellNew");
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!QDir().mkpath(folder))
        return;
    // Every start renews the template: one that already holds the bytes is left as it is,
    // so a start does not wait for the disk to take the same four bytes again.
    QFile existing(path);
    // A file that cannot be opened, or whose size differs, counts as different and is written
    // again.
    const bool same =
        existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes;
    existing.close();
    // A failed write returns before the registry is touched, so no key points at a missing file.
    if (!same && AtomicFile::write(path, bytes) != AtomicFile::Result::Written)
        return;
    RegistryStore& reg = store();
    if (reg.createKey(RegRoot::ClassesRoot, key) != RegStatus::Success)
        return;
    reg.setValue(RegRoot::ClassesRoot, key, QStringLiteral("FileName"), RegValue::fromString(path));
    // Any NullFile value is removed, which leaves FileName as the template entry of the key.
    reg.deleteValue(RegRoot::ClassesRoot, key, QStringLiteral("NullFile"));
}

// Only the first template gets a "New" file; with no template bytes given it holds four zero
// bytes.
void CRegeditManagment::RegisterShellNew(const std::vector<DocTemplateInfo>& templates,
                                         const std::optional<QByteArray>& templateBytes)
{
    if (templates.empty())
        return;
    const DocTemplateInfo& first = templates.front();
    CreateShellNewTemplate(first.documentName + first.filterExtension, templateBytes.value_or(QByteArray(4, '\0')));
}

// The key is HKCU "Software\<CompanyKey>\<AppName>\<section>"; failures return without a report.
void CRegeditManagment::WriteBinaryValue(const QString& section, const QString& valueName, const QByteArray& bytes)
{
    if (!checkInitialised())
        return;
    RegistryStore& reg = store();
    const QString key = companyKeyPath("Software") + QLatin1Char('\\') + section;
    if (reg.createKey(RegRoot::CurrentUser, key) != RegStatus::Success)
        return;
    reg.setValue(RegRoot::CurrentUser, key, valueName, RegValue::fromBinary(bytes));
}

// Returns NotInitialisedStatus before Init, FileNotFound when the key or the value is missing,
// else Success.
long CRegeditManagment::ReadBinaryValue(const QString& section, const QString& valueName, void* buffer,
                                        size_t bufferSize, size_t* bytesRead)
{
    // Set to 0 first, so every failing return also reports no bytes read.
    if (bytesRead)
        *bytesRead = 0;
    if (!checkInitialised())
        return NotInitialisedStatus;
    const RegistryStore& reg = store();
    const QString key = companyKeyPath("Software") + QLatin1Char('\\') + section;
    if (!reg.keyExists(RegRoot::CurrentUser, key))
        return RegStatus::FileNotFound;
    const std::optional<RegValue> value = reg.value(RegRoot::CurrentUser, key, valueName);
    if (!value)
        return RegStatus::FileNotFound;
    // At most the buffer's size: a longer value gives its leading bytes, a table stored by
    // a later version with more boxes still gives the boxes this one knows.
    const size_t size = std::min(size_t(value->data.size()), bufferSize);
    // The size guard keeps memcpy from being called when nothing is to be copied, as with an empty
    // value or a buffer size of 0.
    if (size > 0)
        std::memcpy(buffer, value->data.constData(), size);
    if (bytesRead)
        *bytesRead = size;
    return RegStatus::Success;
}

// Writes the mark as a DWORD below the extension key, creating that key if needed.
void CRegeditManagment::SetFileTypeVersion(const QString& extension, uint32_t version)
{
    RegistryStore& reg = store();
    if (reg.createKey(RegRoot::ClassesRoot, extension) != RegStatus::Success)
        return;
    reg.setValue(RegRoot::ClassesRoot, extension, kFileVersion, RegValue::fromDWord(version));
}

// Extensions shorter than four characters, such as ".ae", are ignored.
void CRegeditManagment::CheckFileTypeVersion(const QString& extension, uint32_t version)
{
    if (!checkInitialised() || extension.size() < 4)
        return;
    RegistryStore& reg = store();
    // A type the desktop does not know yet gets its mark at the next start, after the
    // document manager has created it.
    if (!reg.keyExists(RegRoot::ClassesRoot, extension))
        return;
    // Both values are read before any tree is deleted, because the deletion removes them.
    const std::optional<RegValue> typeValue = reg.value(RegRoot::ClassesRoot, extension, QString());
    const std::optional<RegValue> markValue = reg.value(RegRoot::ClassesRoot, extension, kFileVersion);
    const std::optional<uint32_t> mark = markValue ? markValue->toDWord() : std::nullopt;
    // A mark of the same or a newer program stays: an older program must not undo it.
    if (mark && *mark >= version)
        return;
    // An old or missing mark clears the whole extension key, then the mark is written again with
    // the current version.
    reg.deleteTree(RegRoot::ClassesRoot, extension);
    // The extension may point at another program's type: only our own trees go.
    const QString typeId = typeValue ? typeValue->toString().value_or(QString()) : QString();
    if (OwnFileTypeIds().contains(typeId, Qt::CaseInsensitive))
        reg.deleteTree(RegRoot::ClassesRoot, typeId);
    SetFileTypeVersion(extension, version);
}

// Writes Version under LocalMachine and CurrentUser, plus CreationDate and Path. A key that cannot
// be created skips only the values of that block.
void CRegeditManagment::WriteInstallKeys()
{
    RegistryStore& reg = store();
    const QString key = companyKeyPath("SOFTWARE");
    const RegValue version = RegValue::fromDWord(PackedVersion);
    const RegValue path = RegValue::fromString(programFolder());
    if (reg.createKey(RegRoot::LocalMachine, key) == RegStatus::Success) {
        reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("CreationDate"), RegValue::fromString(BuildDate));
        reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Version"), version);
    }
    if (reg.createKey(RegRoot::CurrentUser, key) == RegStatus::Success) {
        reg.setValue(RegRoot::CurrentUser, key, QStringLiteral("Version"), version);
        reg.setValue(RegRoot::CurrentUser, key, QStringLiteral("Path"), path);
    }
    if (reg.createKey(RegRoot::LocalMachine, key) == RegStatus::Success) {
        reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Version"), version);
        reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Path"), path);
    }
}

// True only when the store reports Success for the deletion below CurrentUser.
bool CRegeditManagment::DeleteValue(const QString& section, const QString& valueName)
{
    if (!checkInitialised())
        return false;
    const QString key = companyKeyPath("SOFTWARE") + QLatin1Char('\\') + section;
    return store().deleteValue(RegRoot::CurrentUser, key, valueName) == RegStatus::Success;
}

// Path gets the program folder with a trailing ';'.
void CRegeditManagment::RegisterAppPath()
{
    RegistryStore& reg = store();
    const QString key = kAppPathsKey + QLatin1Char('\\') + AppName + QStringLiteral(".EXE");
    if (reg.createKey(RegRoot::LocalMachine, key) != RegStatus::Success)
        return;
    reg.setValue(RegRoot::LocalMachine, key, QString(), RegValue::fromString(ExePath));
    reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Path"),
                 RegValue::fromString(programFolder() + QLatin1Char(';')));
}

// An unknown name leaves an empty string and returns false.
bool CRegeditManagment::GetUserName(QString& name) const
{
    const std::optional<QString> found = UserInfo::userName();
    name = found.value_or(QString());
    return found.has_value();
}

// An unknown computer name leaves an empty string and returns false.
bool CRegeditManagment::GetComputerName(QString& name) const
{
    const std::optional<QString> found = UserInfo::computerName();
    name = found.value_or(QString());
    return found.has_value();
}

// Example: documents folder D gives "D/<AppName>". With no documents folder, a message is shown
// and the result is empty.
QString CRegeditManagment::GetDataFolder() const
{
    const std::optional<QString> documents = ShellFolders::documentsFolderMadeOnFirstUse();
    if (!documents || documents->isEmpty()) {
        MessageBox::show(ShellMessages::noDataFolder(), MessageBox::Ok);
        return QString();
    }
    return *documents + QLatin1Char('/') + AppName;
}

// A folder already ending in either slash is returned unchanged.
QString CRegeditManagment::GetDataFolderWithSlash() const
{
    const QString folder = GetDataFolder();
    // No folder stays no folder: a bare "/" would point at the root of the file system.
    if (folder.isEmpty() || isSeparator(folder.back()))
        return folder;
    return folder + QLatin1Char('/');
}

// Icon numbers start at 1 and rise for each template whose type key was created, even if its icon
// key failed. Each extension's default value names the type id, and its ShellNew key gets an empty
// NullFile value.
void CRegeditManagment::RegisterShellFileTypes(const std::vector<DocTemplateInfo>& templates)
{
    RegistryStore& reg = store();
    int iconNumber = 1;
    for (const DocTemplateInfo& t : templates) {
        if (t.regFileTypeId.isEmpty())
            continue;
        if (reg.createKey(RegRoot::ClassesRoot, t.regFileTypeId) != RegStatus::Success)
            continue;
        reg.setValue(RegRoot::ClassesRoot, t.regFileTypeId, QString(), RegValue::fromString(t.regFileTypeName));
        const QString iconKey = t.regFileTypeId + QStringLiteral("\\DefaultIcon");
        if (reg.createKey(RegRoot::ClassesRoot, iconKey) == RegStatus::Success)
            reg.setValue(RegRoot::ClassesRoot, iconKey, QString(),
                         RegValue::fromString(ExePath + QStringLiteral(",%1").arg(iconNumber)));
        ++iconNumber;
        if (t.filterExtension.isEmpty())
            continue;
        if (reg.createKey(RegRoot::ClassesRoot, t.filterExtension) != RegStatus::Success)
            continue;
        reg.setValue(RegRoot::ClassesRoot, t.filterExtension, QString(), RegValue::fromString(t.regFileTypeId));
        const QString newKey = t.filterExtension + QStringLiteral("\\ShellNew");
        if (reg.createKey(RegRoot::ClassesRoot, newKey) == RegStatus::Success)
            reg.setValue(RegRoot::ClassesRoot, newKey, QStringLiteral("NullFile"), RegValue::fromString(QString()));
    }
}

// For a program path with folder F and file name App.exe the result is "F/App.help". With no
// folder it is "App.help". A dot at the start of the name is kept, so ".x" gives ".x.help".
QString CRegeditManagment::HelpPathFor(const QString& programPath)
{
    const QString folder = ShellFolders::folderOf(programPath);
    QString base = ShellFolders::fileNameOf(programPath);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.truncate(dot);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + base + QStringLiteral(".help");
}
