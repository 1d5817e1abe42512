#pragma once

#include "entry/model/EntryEnvironment.h"

class CTarvolaZadadeApp;

// The entry dialogs' view of the application object: its data folder, its settings profile
// and its live field-definition tables.
class TarvolaEntryEnvironment : public EntryEnvironment {
public:
    explicit TarvolaEntryEnvironment(CTarvolaZadadeApp& app);

    QString dataFolder() override;
    Profile& profile() override;
    FieldDefinitionsEH1& firstSheetDefinitions() override;
    FieldDefinitionsEH2& sheetDefinitions() override;
    void resetFieldDefinitions() override;
    void saveFieldDefinitions() override;
    bool fieldDefinitionsStored() override;

private:
    CTarvolaZadadeApp& m_app;
};
