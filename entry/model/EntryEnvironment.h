#pragma once

#include "forms/model/FieldDefinitionTable.h"

#include <QString>

class Profile;

// What the entry dialogs and the master-data tables need of the program they run in: the
// data folder, the settings profile and the live field definitions with their storage.
// The program fills it in and hands it to each dialog it opens; tests hand in one of their
// own.
class EntryEnvironment {
public:
    virtual ~EntryEnvironment() = default;

    // The program's data folder with a trailing slash, made when it is missing; empty when
    // the program has none (already reported to the clerk).
    virtual QString dataFolder() = 0;

    // The settings profile.
    virtual Profile& profile() = 0;

    // The live field definitions of the process, which the open views show.
    virtual FieldDefinitionsEH1& firstSheetDefinitions() = 0;
    virtual FieldDefinitionsEH2& sheetDefinitions() = 0;
    // Copies the built-in definitions over the live ones; stores nothing.
    virtual void resetFieldDefinitions() = 0;
    // Stores both live tables and their version marks.
    virtual void saveFieldDefinitions() = 0;
    // Both live tables and their version marks are stored as they stand.
    virtual bool fieldDefinitionsStored() = 0;
};
