/*
 * Runs the shared application object. It answers the two help commands by passing HelpFolder() and
 * a context id to an opener that is installed from outside. At start it sets the settings root and
 * then reads the language index. All settings go through Profile::instance(). The help location
 * comes from RegistryHelper once its HelpPath is set, else from the running program's path, and
 * GrantFileAccess widens the permissions of one file in RegistryHelper's data folder.
 */
#include "shell/model/CKWBWinAppEx.h"

#include "platform/model/Profile.h"
#include "platform/model/ShellFolders.h"
#include "resources/StringTable.h"
#include "shell/model/ShellMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// StringTable id of the text that ProfileName returns, the last part of the settings root.
constexpr int kTitleStringId = 57344;
// Section that ResetWorkspaceSettings deletes from the profile.
const char* const kWorkspaceSection = "Workspace";

// Read and write for the owner, the group and everybody else: what full control for the
// local users and for everyone gave the tables.
constexpr QFile::Permissions kSharedTablePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

// A null error pointer is skipped, so callers may omit the reason.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
}  // namespace

CKWBWinAppEx::CKWBWinAppEx() = default;

CKWBWinAppEx::~CKWBWinAppEx() = default;

// Does nothing until SetHelpOpener has installed an opener; the opener gets HelpFolder(), not
// HelpFilePath().
void CKWBWinAppEx::ShowHelpTopic(int contextId)
{
    if (m_helpOpener)
        m_helpOpener(HelpFolder(), contextId);
}

void CKWBWinAppEx::OnHelpGeneral()
{
    ShowHelpTopic(HelpContextId);
}

void CKWBWinAppEx::OnHelpContents()
{
    ShowHelpTopic(HelpContentsContext);
}

bool CKWBWinAppEx::OnCommand(int id)
{
    switch (id) {
    case IdHelpGeneral: OnHelpGeneral(); return true;
    case IdHelpContents: OnHelpContents(); return true;
    default: return false;
    }
}

// Enables just the two help ids, always; any other id returns false and leaves ui untouched.
bool CKWBWinAppEx::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id != IdHelpGeneral && ui.id != IdHelpContents)
        return false;
    ui.SetEnabled(true);
    return true;
}

// The swap hands back the previous opener; passing an empty function removes the current one.
CKWBWinAppEx::HelpOpener CKWBWinAppEx::SetHelpOpener(HelpOpener opener)
{
    std::swap(opener, m_helpOpener);
    return opener;
}

// RegistryHelper.HelpPath is filled by its Init. Before that, the path is derived from
// applicationFilePath(), which needs a Qt application object, hence the empty result without one.
QString CKWBWinAppEx::HelpFilePath() const
{
    if (!RegistryHelper.HelpPath.isEmpty())
        return RegistryHelper.HelpPath;
    if (!QCoreApplication::instance())
        return QString();
    return CRegeditManagment::HelpPathFor(QCoreApplication::applicationFilePath());
}

// An empty help file path gives an empty folder, not the bare subfolder name relative to the
// working directory.
QString CKWBWinAppEx::HelpFolder() const
{
    const QString program = HelpFilePath();
    if (program.isEmpty())
        return QString();
    return QDir::cleanPath(ShellFolders::folderOf(program) + QStringLiteral("/" KWB_HELP_FOLDER));
}

// Example: company "X" and profile name "T" give the root Software\X\T.
void CKWBWinAppEx::SetRegistryKey(const QString& company)
{
    GetProfile().setRootKey(QStringLiteral("Software\\") + company + QLatin1Char('\\') + ProfileName());
}

QString CKWBWinAppEx::ProfileName()
{
    return StringTable::load(kTitleStringId);
}

void CKWBWinAppEx::ReadLanguageIndex()
{
    LanguageIndex = GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Language"), 0);
}

// The root key must be set first: ReadLanguageIndex reads through the profile below it, and a
// missing value gives 0.
bool CKWBWinAppEx::InitInstance()
{
    SetRegistryKey(QString::fromLatin1(CompanyName));
    ReadLanguageIndex();
    return true;
}

// Setting SkipSaveOnExit keeps this run from writing the deleted section back.
void CKWBWinAppEx::ResetWorkspaceSettings()
{
    GetProfile().DeleteSection(QString::fromLatin1(kWorkspaceSection));
    SkipSaveOnExit = true;
}

bool CKWBWinAppEx::GrantFileAccess(const QString& fileName, QString* error)
{
    // GetDataFolder shows its own message when there is no documents folder and returns empty;
    // here that empty result becomes a failure.
    const QString folder = RegistryHelper.GetDataFolder();
    if (folder.isEmpty()) {
        setError(error, ShellMessages::noWriteRightsNoDataFolder().arg(fileName));
        return false;
    }
    // The file name is matched ignoring case inside the data folder.
    const QString path = ShellFolders::findFileIgnoringCase(folder, fileName);
    const QFileInfo info(path);
    // A missing file counts as done. A dangling link is still a link, so it falls through to the
    // refusal below.
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link could hand the rights to any file it points at.
    if (info.isSymLink() || !info.isFile()) {
        setError(error, ShellMessages::noWriteRightsNotRegular().arg(path));
        return false;
    }
    // Only adds bits: whatever the file already allows is kept.
    const QFile::Permissions wanted = info.permissions() | kSharedTablePermissions;
    // Reads the permissions back and requires every wanted bit, so a call that reports success but
    // leaves a bit unset still fails.
    if (!QFile::setPermissions(path, wanted) || (QFile::permissions(path) & wanted) != wanted) {
        setError(error, ShellMessages::writeRightsNotGranted().arg(path));
        return false;
    }
    return true;
}

// Every profile accessor below forwards to Profile::instance(), so all objects of this class read
// and write the same profile.
Profile& CKWBWinAppEx::GetProfile() const
{
    return Profile::instance();
}

int CKWBWinAppEx::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    return GetProfile().GetProfileInt(section, entry, defaultValue);
}

QString CKWBWinAppEx::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) const
{
    return GetProfile().GetProfileString(section, entry, defaultValue);
}

bool CKWBWinAppEx::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    return GetProfile().WriteProfileInt(section, entry, value);
}

bool CKWBWinAppEx::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    return GetProfile().WriteProfileString(section, entry, value);
}
