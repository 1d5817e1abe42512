/*
 * Runs the installation helper: InitInstance parses the switches, then either hands over to the
 * framework check or runs SearchProducts. For each table row, FindProgramDir looks for a Path
 * under the company key, in the machine hive first and then the user hive, or else falls back to
 * the document type's open command. The version of the file found is read, and the folder is
 * written back when the file is the product's own. All registry access goes through a lazily made
 * AnsiRegistry, and the results stay in the per-row arrays for the result dialog.
 */
#include "swcheck/model/CKWB_SW_CheckApp.h"

#include "platform/model/RegularFile.h"
#include "platform/model/VersionBlock.h"
#include "swcheck/model/AnsiRegistry.h"
#include "swcheck/model/DotNetCheck.h"
#include "swcheck/model/SwCheckMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kExe = QStringLiteral(".exe");
const QString kPath = QStringLiteral("Path");
// The byte limits of the single-byte reads, terminating NUL included.
constexpr int kMaxValueBytes = 512;
constexpr int kMaxCommandBytes = 80;

bool isSwitch(const QString& argument)
{
    return argument == QLatin1String("-net") || argument == QLatin1String("-show");
}

}  // namespace

CKWB_SW_CheckApp::Switches CKWB_SW_CheckApp::ParseCommandLine(const QStringList& arguments)
{
    Switches switches;
    // A later -init overrides an earlier one. "-init" followed by "-show" leaves the key unset,
    // and -show is still seen on the next pass, while "-initABC" sets ABC.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-net")) {
            switches.net = true;
        } else if (argument == QLatin1String("-show")) {
            switches.show = true;
        } else if (argument.startsWith(QLatin1String("-init"))) {
            QString key = argument.mid(5);
            // "-init KEY": the key is the next argument, unless that is a switch itself.
            if (key.isEmpty() && i + 1 < arguments.size() && !isSwitch(arguments[i + 1]))
                key = arguments[++i];
            // An empty key would name no key at all; the family's own stays.
            if (!key.isEmpty())
                switches.companyKey = key;
        }
    }
    return switches;
}

CKWB_SW_CheckApp::CKWB_SW_CheckApp(RegistryStore* store) : m_store(store)
{
    // ProgramFolder is set only when a Qt application object already exists; main creates one
    // before its first call to theApp.
    if (QCoreApplication::instance())
        ProgramFolder = QCoreApplication::applicationDirPath();
}

CKWB_SW_CheckApp::~CKWB_SW_CheckApp() = default;

AnsiRegistry& CKWB_SW_CheckApp::registry() const
{
    // Made on first use, so the store given to the constructor, or else the process store, is only
    // used once the registry is needed.
    if (!m_registry)
        m_registry = std::make_unique<AnsiRegistry>(m_store ? *m_store : RegistryStore::instance());
    return *m_registry;
}

bool CKWB_SW_CheckApp::InitInstance(const QStringList& arguments, const ResultDialog& showResults)
{
    const Switches switches = ParseCommandLine(arguments);
    // -net wins over every other switch: no search runs and -init is ignored.
    if (switches.net) {
        DotNetCheck(Info, ProgramFolder).Run();
        return false;
    }
    if (switches.companyKey)
        CompanyKey = AnsiRegistry::narrow(*switches.companyKey);
    SearchProducts();
    if (switches.show && showResults)
        showResults(*this);
    return false;
}

void CKWB_SW_CheckApp::SearchProducts()
{
    // One file replace per hive for all the keys the search creates and writes.
    RegistryStore::Batch batch(registry().store());
    // Each row starts from the not-found text and an empty version, so a product that is not found
    // still shows a defined row.
    for (int i = 0; i < ProductTable::Count; ++i) {
        const ProductRow& row = ProductTable::rows()[std::size_t(i)];
        RegistryName[i] = QString::fromLatin1(row.RegistryName);
        ProductDir[i].clear();
        DirText[i] = SwCheckMessages::notFound();
        VersionText[i].clear();
        if (!FindProgramDir(RegistryName[i], QString::fromLatin1(row.DocExtension), ProductDir[i]))
            continue;
        DirText[i] = JoinPath(ProductDir[i], RegistryName[i]);
        GetFileVersion(DirText[i], VersionText[i]);
        // A file type may name another program; its folder is not this product's.
        if (IsOwnProgram(RegistryName[i], QString::fromLatin1(row.RegistryName)))
            WritePath(RegistryName[i], ProductDir[i]);
    }
}

bool CKWB_SW_CheckApp::FindProgramDir(QString& registryName, const QString& docExtension, QString& programDir)
{
    AnsiRegistry& reg = registry();
    programDir.clear();
    const QString key = QStringLiteral("SOFTWARE\\") + CompanyKey + QLatin1Char('\\') + registryName;
    // Where the key cannot be made (no rights under HKLM) the user's own is asked. A "Path"
    // found ends the search, even when the program is not there.
    for (const RegRoot root : {RegRoot::LocalMachine, RegRoot::CurrentUser}) {
        // A root whose key cannot be created, or which holds no Path string that fits 512 bytes,
        // passes the search on to the next root.
        if (reg.createKey(root, key) != RegStatus::Success)
            continue;
        const std::optional<QString> path = reg.readString(root, key, kPath, kMaxValueBytes);
        if (!path)
            continue;
        programDir = *path;
        return findProgramFile(programDir, registryName);
    }
    const std::optional<QString> typeId = reg.readString(RegRoot::ClassesRoot, docExtension, QString(), kMaxValueBytes);
    if (typeId && !typeId->isEmpty()) {
        const std::optional<QString> command = reg.readString(
            RegRoot::ClassesRoot, *typeId + QStringLiteral("\\shell\\open\\command"), QString(), kMaxCommandBytes);
        if (command) {
            // The argument marker is searched from index 2 on, trying "%1" in quotes, then a bare
            // %1, then /dde; a command with none of them yields no program.
            qsizetype markerAt = command->indexOf(QLatin1String("\"%1\""), 2);
            if (markerAt < 0)
                markerAt = command->indexOf(QLatin1String("%1"), 2);
            if (markerAt < 0)
                markerAt = command->indexOf(QLatin1String("/dde"), 2);
            const QString program = markerAt < 0 ? QString() : ProgramOfCommand(*command, markerAt);
            if (!program.isEmpty()) {
                // Either separator ends the folder: "C:\Prog\app.exe" gives the folder "C:\Prog"
                // and the name "app.exe", and a bare name gets an empty folder.
                const qsizetype cut =
                    std::max(program.lastIndexOf(QLatin1Char('/')), program.lastIndexOf(QLatin1Char('\\')));
                programDir = cut < 0 ? QString() : program.left(cut);
                // registryName now holds the program file's name, which SearchProducts compares
                // with the product's name before it writes anything back.
                registryName = program.mid(cut + 1);
                return findProgramFile(programDir, registryName);
            }
        }
    }
    programDir = SwCheckMessages::notFound();
    return false;
}

bool CKWB_SW_CheckApp::findProgramFile(const QString& folder, QString& name)
{
    if (FileExists(JoinPath(folder, name)))
        return true;
    // The .exe check is case-sensitive, so a name ending in ".EXE" still gets ".exe" appended on
    // the second try.
    if (!name.endsWith(kExe) && FileExists(JoinPath(folder, name + kExe))) {
        name += kExe;
        return true;
    }
    return false;
}

bool CKWB_SW_CheckApp::FileExists(const QString& path)
{
    // Only a regular file counts; a FIFO named there must not hold up the installation.
    QFile file;
    return RegularFile::OpenForReading(file, path);
}

bool CKWB_SW_CheckApp::GetFileVersion(const QString& path, QString& versionText)
{
    const std::optional<VersionBlock::Version> version = VersionBlock::readFile(path);
    if (!version || version->fileVersion.isEmpty())
        return false;
    versionText = version->fileVersion;
    return true;
}

bool CKWB_SW_CheckApp::WritePath(QString& registryName, const QString& programDir)
{
    // The key uses the name without ".exe", so "app.exe" writes under ...\app, and the caller's
    // name is changed too.
    if (registryName.endsWith(kExe))
        registryName.chop(kExe.size());
    AnsiRegistry& reg = registry();
    const QString key = QStringLiteral("SOFTWARE\\") + CompanyKey + QLatin1Char('\\') + registryName;
    // Only the machine hive is written, and a failed create or set still returns true.
    if (reg.createKey(RegRoot::LocalMachine, key) == RegStatus::Success)
        reg.setString(RegRoot::LocalMachine, key, kPath, programDir);
    return true;
}

QString CKWB_SW_CheckApp::JoinPath(const QString& folder, const QString& name)
{
    // An empty folder gives the name alone, which then resolves against the working folder.
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QString CKWB_SW_CheckApp::ProgramOfCommand(const QString& command, qsizetype markerAt)
{
    // A leading quote takes the text up to the next quote, and without a closing quote the
    // unquoted rule below applies. Example: for the command "C:\Prog\app.exe" "%1" the result is
    // C:\Prog\app.exe.
    if (command.startsWith(QLatin1Char('"'))) {
        const qsizetype close = command.indexOf(QLatin1Char('"'), 1);
        if (close > 0)
            return command.mid(1, close - 1);
    }
    // Unquoted, as our own programs register it: the path may hold blanks.
    return command.left(markerAt).trimmed();
}

bool CKWB_SW_CheckApp::IsOwnProgram(const QString& foundName, const QString& productName)
{
    // The comparison ignores case after dropping one ".exe": a found "App.exe" matches the product
    // "app", while "APP.EXE" keeps its ending and does not match.
    const QString stem = foundName.endsWith(kExe) ? foundName.chopped(kExe.size()) : foundName;
    return stem.compare(productName, Qt::CaseInsensitive) == 0;
}
