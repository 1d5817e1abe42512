#pragma once

#include "shell/model/CKWBWinAppEx.h"
#include "forms/model/FieldDefinitionTable.h"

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

    CTarvolaZadadeApp();
    ~CTarvolaZadadeApp() override;

    // Copies the built-in defaults over the live tables; writes nothing.
    virtual void ResetFieldDefinitions();
    // Loads the live tables from the registry, writing the defaults first when a version
    // mark is missing or different. Returns the status of the last registry read (0 = read).
    virtual long LoadFieldDefinitions();
    // Stores both live tables and their version marks.
    virtual void SaveFieldDefinitions();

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
};

// The one application object of the process.
CTarvolaZadadeApp& theApp();
