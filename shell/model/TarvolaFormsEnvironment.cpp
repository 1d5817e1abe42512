/*
 * Adapts the application object to the FormsEnvironment interface. The getters and setters read
 * and write the app's fields directly, so the help context and the last document kind are shared
 * by every user of the environment. Settings calls pass through to the app's profile functions.
 * theFormsEnvironment builds a single instance on its first call and returns it from then on.
 */
#include "shell/model/TarvolaFormsEnvironment.h"

#include "platform/model/Profile.h"
#include "shell/model/CTarvolaZadadeApp.h"

TarvolaFormsEnvironment::TarvolaFormsEnvironment(CTarvolaZadadeApp& app) : m_app(app) {}

int TarvolaFormsEnvironment::helpContext() const
{
    return m_app.HelpContextId;
}

void TarvolaFormsEnvironment::setHelpContext(int contextId)
{
    // Writes straight into the app, so the new id is seen by every other holder of the
    // environment.
    m_app.HelpContextId = contextId;
}

int TarvolaFormsEnvironment::lastNewDocumentKind() const
{
    return m_app.LastNewDocumentKind;
}

void TarvolaFormsEnvironment::setLastNewDocumentKind(int kind)
{
    m_app.LastNewDocumentKind = kind;
}

FieldDefinitionsEH1& TarvolaFormsEnvironment::firstSheetDefinitions()
{
    return m_app.FieldDef_EH1;
}

FieldDefinitionsEH2& TarvolaFormsEnvironment::sheetDefinitions()
{
    return m_app.FieldDef_EH2;
}

int TarvolaFormsEnvironment::profileInt(const QString& section, const QString& entry, int defaultValue) const
{
    return m_app.GetProfileInt(section, entry, defaultValue);
}

QString TarvolaFormsEnvironment::profileString(const QString& section, const QString& entry,
                                               const QString& defaultValue) const
{
    return m_app.GetProfileString(section, entry, defaultValue);
}

bool TarvolaFormsEnvironment::writeProfileInt(const QString& section, const QString& entry, int value)
{
    return m_app.WriteProfileInt(section, entry, value);
}

bool TarvolaFormsEnvironment::writeProfileString(const QString& section, const QString& entry, const QString& value)
{
    return m_app.WriteProfileString(section, entry, value);
}

TarvolaFormsEnvironment& theFormsEnvironment()
{
    // A function-local static: it is built over theApp() on the first call only and then reused.
    static TarvolaFormsEnvironment environment(theApp());
    return environment;
}

std::unique_ptr<RegistryStore::Batch> TarvolaFormsEnvironment::settingsBatch()
{
    // Each call makes a new batch over the profile's store; the caller owns it through the
    // unique_ptr.
    return std::make_unique<RegistryStore::Batch>(m_app.GetProfile().store());
}
