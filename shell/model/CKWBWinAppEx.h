#pragma once

#include "platform/model/CommandTarget.h"
#include "shell/model/CRegeditManagment.h"

#include <QString>

#include <functional>

class Profile;

// What every program of the family shares in its application object: the help context,
// the language, the registry helper and the settings profile below the company key.
class CKWBWinAppEx : public CommandTarget {
public:
    // Command ids handled here.
    static constexpr int IdHelpGeneral = 57670;  // F1, "Hilfe allgemein", every dialog's "Hilfe"
    static constexpr int IdHelpContents = 57666;  // help at the contents page
    static constexpr int HelpContentsContext = 100;
    // Company part of the settings root HKCU\Software\<company>\<profile name>.
    static constexpr const char* CompanyName = "JVNO";

    // Opens the help at a context id; installed by the widget layer.
    using HelpOpener = std::function<void(const QString& helpPath, int contextId)>;

    CKWBWinAppEx();
    ~CKWBWinAppEx() override;
    CKWBWinAppEx(const CKWBWinAppEx&) = delete;
    CKWBWinAppEx& operator=(const CKWBWinAppEx&) = delete;

    // Opens the help file at that context.
    virtual void ShowHelpTopic(int contextId);

    void OnHelpGeneral();
    void OnHelpContents();
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

    // Installs the help opener and returns the one it replaces.
    HelpOpener SetHelpOpener(HelpOpener opener);
    // The help folder: the registry helper's once it is initialised, else the one next to
    // the running program.
    QString HelpFilePath() const;
    // The folder of the help pages: the data folder of the program's installation, found
    // from the program's own folder.
    QString HelpFolder() const;

    // The settings root becomes HKCU\Software\<company>\<profile name>.
    void SetRegistryKey(const QString& company);
    // The profile name: the application title (string 57344).
    static QString ProfileName();
    // Reads LanguageIndex from Settings\"Language" (default 0).
    void ReadLanguageIndex();
    // The family's start-up: the settings root below "JVNO", then the language.
    virtual bool InitInstance();

    // The silent workspace reset of the installer run: removes the saved window, toolbar
    // and menu state (HKCU\Software\JVNO\<profile name>\Workspace) and keeps this run from
    // saving it again on exit.
    virtual void ResetWorkspaceSettings();
    // Lets every local user read and write that file of the data folder (the master-data
    // tables are shared by all users of the machine). The name is looked up ignoring case;
    // a file that does not exist is not created and counts as done. False, with the reason
    // in *error, when the permissions could not be set or the name is no regular file.
    virtual bool GrantFileAccess(const QString& fileName, QString* error = nullptr);

    // The settings profile: a missing value reads as the default of the call and is not
    // written back.
    Profile& GetProfile() const;
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = QString()) const;
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);

    int HelpContextId = 100;
    bool SkipSaveOnExit = false;
    int LanguageIndex = 0;
    CRegeditManagment RegistryHelper;

private:
    HelpOpener m_helpOpener;
};
