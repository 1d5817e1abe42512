#pragma once

#include "forms/model/FormsEnvironment.h"

class CTarvolaZadadeApp;

// The forms' view of the application object: its help context, the kind of document made
// last, its live field-definition tables and its settings profile.
class TarvolaFormsEnvironment : public FormsEnvironment {
public:
    explicit TarvolaFormsEnvironment(CTarvolaZadadeApp& app);

    int helpContext() const override;
    void setHelpContext(int contextId) override;
    int lastNewDocumentKind() const override;
    void setLastNewDocumentKind(int kind) override;
    FieldDefinitionsEH1& firstSheetDefinitions() override;
    FieldDefinitionsEH2& sheetDefinitions() override;
    int profileInt(const QString& section, const QString& entry, int defaultValue) const override;
    QString profileString(const QString& section, const QString& entry, const QString& defaultValue) const override;
    bool writeProfileInt(const QString& section, const QString& entry, int value) override;
    bool writeProfileString(const QString& section, const QString& entry, const QString& value) override;
    std::unique_ptr<RegistryStore::Batch> settingsBatch() override;
    EhEntryDialogs* entryDialogs() const override { return m_entryDialogs; }
    // The program's input dialogs; they outlive every view.
    void setEntryDialogs(EhEntryDialogs* dialogs) { m_entryDialogs = dialogs; }

private:
    CTarvolaZadadeApp& m_app;
    EhEntryDialogs* m_entryDialogs = nullptr;
};

// The environment over the one application object of the process, handed to every view.
TarvolaFormsEnvironment& theFormsEnvironment();
