#pragma once

#include "forms/model/FieldDefinitionDefaults.h"
#include "forms/model/FormsEnvironment.h"

#include <QHash>
#include <QString>
#include <QVariant>

// The program around the forms, for tests: the built-in field definitions, a help context
// and a last kind of document to look at, and settings held in memory.
class FakeFormsEnvironment : public FormsEnvironment {
public:
    int helpContext() const override { return HelpContextId; }
    void setHelpContext(int contextId) override { HelpContextId = contextId; }
    int lastNewDocumentKind() const override { return LastNewDocumentKind; }
    void setLastNewDocumentKind(int kind) override { LastNewDocumentKind = kind; }
    FieldDefinitionsEH1& firstSheetDefinitions() override { return FieldDef_EH1; }
    FieldDefinitionsEH2& sheetDefinitions() override { return FieldDef_EH2; }

    int profileInt(const QString& section, const QString& entry, int defaultValue) const override
    {
        const QVariant value = settings.value(section + QLatin1Char('\\') + entry);
        return value.isValid() ? value.toInt() : defaultValue;
    }
    QString profileString(const QString& section, const QString& entry, const QString& defaultValue) const override
    {
        const QVariant value = settings.value(section + QLatin1Char('\\') + entry);
        return value.isValid() ? value.toString() : defaultValue;
    }

    bool writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        settings.insert(section + QLatin1Char('\\') + entry, value);
        return true;
    }
    bool writeProfileString(const QString& section, const QString& entry, const QString& value) override
    {
        settings.insert(section + QLatin1Char('\\') + entry, value);
        return true;
    }

    EhEntryDialogs* entryDialogs() const override { return EntryDialogs; }

    // A value of the view's section "EHForm_Defaults".
    void set(const char* entry, const QVariant& value)
    {
        settings.insert(QStringLiteral("EHForm_Defaults\\") + QLatin1String(entry), value);
    }

    // Both stamp boxes in use, as the presets dialog leaves their settings and definitions.
    void useStamps()
    {
        set("Stamp_A", 1);
        set("Stamp_C", 1);
        for (int field = 3; field <= 8; ++field)
            FieldDef_EH1.setEntry(field, 0, 0);
        for (int field = 80; field <= 85; ++field)
            FieldDef_EH1.setEntry(field, 0, 0);
        for (int field = 1; field <= 6; ++field)
            FieldDef_EH2.setEntry(field, 0, 0);
    }

    int HelpContextId = 100;
    int LastNewDocumentKind = 0;
    FieldDefinitionsEH1 FieldDef_EH1 = DefaultFieldDef_EH1;
    FieldDefinitionsEH2 FieldDef_EH2 = DefaultFieldDef_EH2;
    QHash<QString, QVariant> settings;
    EhEntryDialogs* EntryDialogs = nullptr;
};

// For documents and stores whose test sets nothing: every setting reads as its default.
inline const FormsEnvironment& noSettings()
{
    static const FakeFormsEnvironment none;
    return none;
}
