#pragma once

#include "shell/model/DocTemplateInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class RegistryStore;

// The one place where the program writes its installation data and its desktop
// integration into the registry, and where other parts get the program version, the data
// folder, the user and computer name and binary values under the company key.
//
// The application holds exactly one instance (CKWBWinAppEx::RegistryHelper). Every
// operation opens the registry afresh; nothing is cached apart from the members.
class CRegeditManagment {
public:
    // The message shown when a checking operation is used before Init.
    static constexpr const char* UninitialisedMessage = "CRegeditManagment-Error";
    // Status of ReadBinaryValue before Init (nothing was read).
    static constexpr long NotInitialisedStatus = 6;
    // The file type ids this program owns; only these trees are ever deleted.
    static const QStringList& OwnFileTypeIds();

    // store: the registry to work on; nullptr means the process store (RegistryStore::instance()).
    explicit CRegeditManagment(RegistryStore* store = nullptr);
    virtual ~CRegeditManagment();

    // Replaces, for the document types, what the desktop had registered before and writes
    // it afresh, inside one registry batch (one file replace per hive): InitFromApp, the
    // file-type version checks of ".aef" and ".fdv", RegisterAll (first icon 1, no template
    // bytes), WriteInstallKeys, the document manager's file-type registration and the
    // final open commands.
    void RegisterAtStartup(const QString& programName, const QString& programPath, const QString& productVersion,
                           const QString& buildDate, const std::vector<DocTemplateInfo>& templates);
    // What RegisterAtStartup does after InitFromApp, in its order: the start-up runs it beside
    // the shown window, on another thread, once the members are set on the window's thread
    // (it only reads them).
    void RegisterInstallationAndFileTypes(const std::vector<DocTemplateInfo>& templates);

    virtual void RegisterShellOpenCommands(const std::vector<DocTemplateInfo>& templates);
    // productVersion: the compiled-in product version ("3.11.8.0"); buildDate "Mmm dd yyyy".
    virtual void InitFromApp(const QString& programName, const QString& programPath, const QString& productVersion,
                             const QString& buildDate);
    virtual void Init(const QString& programName, const QString& programPath, const QString& buildDate,
                      uint32_t packedVersion);
    virtual void SetPackedVersion(uint32_t packedVersion);
    virtual uint32_t GetPackedVersion() const;
    // "%d.%01d.%02d" of major, minor and build: 3.11.08.
    virtual QString GetVersionText() const;
    // templateBytes: the contents of the "New" template file; nothing means four zero bytes.
    virtual void RegisterAll(const std::vector<DocTemplateInfo>& templates, int firstIconNumber,
                             const std::optional<QByteArray>& templateBytes);
    virtual void RegisterDefaultIcons(const std::vector<DocTemplateInfo>& templates, int firstIconNumber);
    virtual void CreateShellNewTemplate(const QString& fileName, const QByteArray& bytes);
    virtual void RegisterShellNew(const std::vector<DocTemplateInfo>& templates,
                                  const std::optional<QByteArray>& templateBytes);
    virtual void WriteBinaryValue(const QString& section, const QString& valueName, const QByteArray& bytes);
    // Copies the stored bytes into buffer, at most bufferSize of them (a shorter value fills
    // only its leading bytes), and returns a RegStatus code (0 = read). bytesRead, when
    // given, receives the number of bytes copied.
    virtual long ReadBinaryValue(const QString& section, const QString& valueName, void* buffer, size_t bufferSize,
                                 size_t* bytesRead = nullptr);
    virtual void SetFileTypeVersion(const QString& extension, uint32_t version);
    virtual void CheckFileTypeVersion(const QString& extension, uint32_t version);
    virtual void WriteInstallKeys();
    virtual bool DeleteValue(const QString& section, const QString& valueName);
    virtual void RegisterAppPath();
    virtual bool GetUserName(QString& name) const;
    virtual bool GetComputerName(QString& name) const;
    // "<documents folder>/<AppName>", not created here; empty (after a message) when there
    // is no documents folder.
    virtual QString GetDataFolder() const;
    // GetDataFolder with a trailing "/"; empty when GetDataFolder is empty.
    virtual QString GetDataFolderWithSlash() const;

    // What the desktop's document manager registers for each document type: the file type
    // key with its name and icon, and the extension pointing at it with an empty "New" file.
    void RegisterShellFileTypes(const std::vector<DocTemplateInfo>& templates);

    // The help folder that belongs to a program file: the program path with ".help" in
    // place of its extension.
    static QString HelpPathFor(const QString& programPath);
    // Parses a product version text ("3.11.8.0") into major * 65536 + minor * 256 + build.
    static uint32_t ParseProductVersion(const QString& productVersion);

    QString BuildDate;
    bool Initialised = false;
    int16_t VersionTop = 0;
    int16_t VersionMajor = 0;
    int16_t VersionMinor = 0;
    int16_t VersionBuild = 0;
    uint32_t PackedVersion = 0;
    QString CompanyKey;
    // Our folder that holds the "ShellNew" template folder (there is no Windows folder).
    QString SystemRoot;
    QString AppName;
    QString ExePath;
    QString HelpPath;

private:
    RegistryStore& store() const;
    bool checkInitialised() const;
    QString programFolder() const;
    QString companyKeyPath(const char* softwareSpelling) const;

    RegistryStore* m_store = nullptr;
};
