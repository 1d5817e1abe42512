/*
 * Stands in for the program around the entry dialogs: a data folder, the process-wide Profile, and
 * two pairs of field definitions. The dialogs edit the working pair. saveFieldDefinitions copies
 * it into the stored pair, and fieldDefinitionsStored compares the two, so a test sees whether
 * edits were saved. resetFieldDefinitions restores only the working pair to the defaults.
 */
#pragma once

#include "entry/model/EntryEnvironment.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "platform/model/Profile.h"

#include <QDir>

// The program around the entry dialogs, for tests: the data folder below the test's
// documents folder, the test process's profile and field definitions "stored" in memory.
class FakeEntryEnvironment : public EntryEnvironment {
public:
    QString dataFolder() override
    {
        // An empty DataFolder is returned without creating anything.
        if (!DataFolder.isEmpty())
            QDir().mkpath(DataFolder);
        return DataFolder;
    }
    Profile& profile() override { return Profile::instance(); }
    FieldDefinitionsEH1& firstSheetDefinitions() override { return FieldDef_EH1; }
    FieldDefinitionsEH2& sheetDefinitions() override { return FieldDef_EH2; }
    void resetFieldDefinitions() override
    {
        FieldDef_EH1 = DefaultFieldDef_EH1;
        FieldDef_EH2 = DefaultFieldDef_EH2;
    }
    void saveFieldDefinitions() override
    {
        StoredEH1 = FieldDef_EH1;
        StoredEH2 = FieldDef_EH2;
    }
    bool fieldDefinitionsStored() override { return StoredEH1 == FieldDef_EH1 && StoredEH2 == FieldDef_EH2; }

    QString DataFolder = qEnvironmentVariable("XDG_DOCUMENTS_DIR") + QStringLiteral("/Tarvola-Dozave/");
    FieldDefinitionsEH1 FieldDef_EH1 = DefaultFieldDef_EH1;
    FieldDefinitionsEH2 FieldDef_EH2 = DefaultFieldDef_EH2;
    FieldDefinitionsEH1 StoredEH1 = DefaultFieldDef_EH1;
    FieldDefinitionsEH2 StoredEH2 = DefaultFieldDef_EH2;
};
