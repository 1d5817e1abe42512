#pragma once

#include "forms/model/FieldDefinitionTable.h"
#include "shell/model/CKWBWinAppEx.h"

#include <QStringList>

// The application object of Tarvola-Dozave: the family base plus this program's state
// and its field-definition tables.
class CTarvolaZadadeApp : public CKWBWinAppEx {
public:
    // Where the field definitions are kept: binary values below the company key and the
    // size marks, which work as version marks, in the settings profile.
    static constexpr const char* FieldDefSection = "EHForm_Defaults";
    static constexpr const char* OldFieldDefSection = "Settings";
    // LastNewDocumentKind of the D.V.1; 0..3 are the Einheitspapier variants.
    static constexpr int KindDV1 = 99;
    // The application user-model id; on Linux the name of the program's desktop entry.
    static constexpr const char* AppUserModelId = "KWB.TarvolaZadade.1285.3";
    // The installer starts the program with a command line beginning with this.
    static constexpr const char* InstallerSwitch = "-init";
    // The master-data tables the installer run opens to every local user.
    static constexpr const char* GoodsTableName = "Artikel1.dbf";
    static constexpr const char* AddressTableName = "Adress1.dbf";

    // The command line after the program name: the arguments joined by blanks, so that a
    // path with blanks passed unquoted still arrives whole, without one pair of enclosing
    // quotes.
    static QString CommandLineOf(const QStringList& arguments);
    // The message for more names on the command line than ListedFileNames that together name
    // no file: the first ListedFileNames of them, and how many more, so that it fits on any
    // screen.
    static constexpr int ListedFileNames = 10;
    static QString FilesNotOpenedText(const QStringList& names);
    // The command line begins with "-init" (five characters, case-sensitive).
    static bool IsInstallerRun(const QString& commandLine);

    // The installer run after the registration: the silent workspace reset, then write
    // access to the goods and the address table, one after the other. False when a grant
    // failed; *errors then holds one German line per failure.
    bool RunInstallerTasks(QStringList* errors = nullptr);

    CTarvolaZadadeApp();
    ~CTarvolaZadadeApp() override;

    // Copies the built-in defaults over the live tables; writes nothing.
    virtual void ResetFieldDefinitions();
    // Loads the live tables from the registry, writing the defaults first when a version
    // mark is missing or different. Returns the status of the last registry read (0 = read).
    virtual long LoadFieldDefinitions();
    // Stores both live tables and their version marks.
    virtual void SaveFieldDefinitions();
    // Whether the registry holds the live tables as they stand, with their version marks.
    bool FieldDefinitionsStored();

    // The main frame loads the high-colour toolbar.
    bool UseHighColorToolbar = true;
    // Kind chosen last in File New: 0..3 Einheitspapier variant, 99 D.V.1.
    int LastNewDocumentKind = 0;
    // The live tables; they start as the built-in defaults.
    FieldDefinitionsEH1 FieldDef_EH1;
    FieldDefinitionsEH2 FieldDef_EH2;

private:
    template <typename Table>
    long loadTable(Table& live, const Table& defaults, const char* valueName, const char* markName);
    template <typename Table>
    void saveTable(const Table& live, const char* valueName, const char* markName);
    template <typename Table>
    bool tableStored(const Table& live, const char* valueName, const char* markName);
};

// The one application object of the process.
CTarvolaZadadeApp& theApp();
