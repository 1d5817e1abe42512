#include "shell/model/CKWBWinAppEx.h"

#include "platform/model/Profile.h"
#include "resources/StringTable.h"

#include <QCoreApplication>

namespace {
constexpr int kTitleStringId = 57344;
}

CKWBWinAppEx::CKWBWinAppEx() = default;

CKWBWinAppEx::~CKWBWinAppEx() = default;

void CKWBWinAppEx::ShowHelpTopic(int contextId)
{
    if (m_helpOpener)
        m_helpOpener(HelpFilePath(), contextId);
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
    case IdHelpGeneral:
        OnHelpGeneral();
        return true;
    case IdHelpContents:
        OnHelpContents();
        return true;
    default:
        return false;
    }
}

bool CKWBWinAppEx::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id != IdHelpGeneral && ui.id != IdHelpContents)
        return false;
    ui.SetEnabled(true);
    return true;
}

CKWBWinAppEx::HelpOpener CKWBWinAppEx::SetHelpOpener(HelpOpener opener)
{
    std::swap(opener, m_helpOpener);
    return opener;
}

QString CKWBWinAppEx::HelpFilePath() const
{
    if (!RegistryHelper.HelpPath.isEmpty())
        return RegistryHelper.HelpPath;
    if (!QCoreApplication::instance())
        return QString();
    return CRegeditManagment::HelpPathFor(QCoreApplication::applicationFilePath());
}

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

Profile& CKWBWinAppEx::GetProfile() const
{
    return Profile::instance();
}

int CKWBWinAppEx::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    return GetProfile().GetProfileInt(section, entry, defaultValue);
}

QString CKWBWinAppEx::GetProfileString(const QString& section, const QString& entry,
                                       const QString& defaultValue) const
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
