#pragma once

#include "platform/model/RegistryStore.h"
#include "swcheck/model/CKWB_Info.h"
#include "swcheck/model/ProductTable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AnsiRegistry;

// The installation helper "KWB_SW_Check": finds the installed products of the family in
// the registry (program folder and file version of each), records the folder found under
// the company key, and on request shows the result; with "-net" it checks the .NET
// Framework instead. All work happens in InitInstance; the program then ends.
class CKWB_SW_CheckApp {
public:
    // The switches of a command line, each a separate argument (case-sensitive): "-net",
    // "-show", and "-init" with the company key as its own suffix or as the next argument.
    struct Switches {
        bool net = false;
        bool show = false;
        std::optional<QString> companyKey;
    };
    static Switches ParseCommandLine(const QStringList& arguments);

    // store: the registry to work on; nullptr means the process store.
    explicit CKWB_SW_CheckApp(RegistryStore* store = nullptr);
    virtual ~CKWB_SW_CheckApp();
    CKWB_SW_CheckApp(const CKWB_SW_CheckApp&) = delete;
    CKWB_SW_CheckApp& operator=(const CKWB_SW_CheckApp&) = delete;

    // Shows the result dialog modally, filled from DirText and VersionText.
    using ResultDialog = std::function<void(CKWB_SW_CheckApp& app)>;

    // arguments: the command line without the program name. Always false: the program
    // ends afterwards.
    bool InitInstance(const QStringList& arguments, const ResultDialog& showResults);

    // The product search with write-back, for every row of the table in order.
    void SearchProducts();

    // registryName in: the product's key name; out: the program file's name. programDir
    // out: the folder, or "nicht gefunden".
    virtual bool FindProgramDir(QString& registryName, const QString& docExtension, QString& programDir);
    // The file can be opened for reading.
    virtual bool FileExists(const QString& path);
    // The file version of a program file from its version block; false (text unchanged)
    // when it has none.
    virtual bool GetFileVersion(const QString& path, QString& versionText);
    // Writes "Path" under HKLM SOFTWARE\<company key>\<name> (an ending ".exe" is removed
    // from name first); failures are silent.
    virtual bool WritePath(QString& registryName, const QString& programDir);

    // "<folder>/<name>", or the name alone for no folder.
    static QString JoinPath(const QString& folder, const QString& name);
    // The program part of an open command: the quoted text, or everything before the
    // argument marker without trailing blanks.
    static QString ProgramOfCommand(const QString& command, qsizetype markerAt);
    // Whether a program file found for a product is the product's own (its name, with or
    // without ".exe"); only then is its folder written back under the product's name.
    static bool IsOwnProgram(const QString& foundName, const QString& productName);

    QString CompanyKey = QStringLiteral("KWB");
    std::array<QString, ProductTable::Count> ProductDir;
    std::array<QString, ProductTable::Count> RegistryName;
    // What the result dialog shows per row of the table.
    std::array<QString, ProductTable::Count> DirText;
    std::array<QString, ProductTable::Count> VersionText;
    // The folder of this program's file, where the .NET setup program lies.
    QString ProgramFolder;
    CKWB_Info Info;

private:
    AnsiRegistry& registry() const;
    // Looks for "<folder>/<name>", then "<folder>/<name>.exe"; name gets the one found.
    bool findProgramFile(const QString& folder, QString& name);

    RegistryStore* m_store = nullptr;
    mutable std::unique_ptr<AnsiRegistry> m_registry;
};
