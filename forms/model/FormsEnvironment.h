#pragma once

#include "forms/model/EhEntryDialogs.h"
#include "forms/model/FieldDefinitionTable.h"
#include "platform/model/RegistryStore.h"

#include <QString>

#include <memory>

// What the forms need of the program they run in: the help context, the kind of document
// made or worked on last, the live field definitions and the settings profile, which
// is read and written through here. The program
// fills it in and hands it to each view it makes; tests hand in one of their own.
class FormsEnvironment {
public:
    virtual ~FormsEnvironment() = default;

    // The help context that F1 and every dialog's "Hilfe" open.
    virtual int helpContext() const = 0;
    virtual void setHelpContext(int contextId) = 0;

    // Kind chosen last in File New or shown last: 0..3 an Einheitspapier variant, other
    // values other kinds of document.
    virtual int lastNewDocumentKind() const = 0;
    virtual void setLastNewDocumentKind(int kind) = 0;

    // The live field definitions of the process: the views mark struck-out boxes in them,
    // and a later save of the definitions stores those marks.
    virtual FieldDefinitionsEH1& firstSheetDefinitions() = 0;
    virtual FieldDefinitionsEH2& sheetDefinitions() = 0;

    // The settings profile; a missing value reads as the default of the call.
    virtual int profileInt(const QString& section, const QString& entry, int defaultValue) const = 0;
    virtual QString profileString(const QString& section, const QString& entry,
                                  const QString& defaultValue = QString()) const = 0;
    // Store a value into the profile; false when it could not be stored.
    virtual bool writeProfileInt(const QString& section, const QString& entry, int value) = 0;
    virtual bool writeProfileString(const QString& section, const QString& entry, const QString& value) = 0;
    // While the batch lives, the values written are held and then stored together, under one
    // wait for the settings' lock: a command that stores several values takes one. Null
    // where the profile needs no lock.
    virtual std::unique_ptr<RegistryStore::Batch> settingsBatch() { return nullptr; }

    // The input dialogs of the boxes; without them no box has an entry dialog or a preset.
    virtual EhEntryDialogs* entryDialogs() const { return nullptr; }
};
