/*
 * Adapts the application object to the EntryEnvironment interface. Each override forwards to the
 * same CTarvolaZadadeApp, held by reference, so the app must outlive this object. Every call sees
 * the app's current field-definition tables and profile.
 */
#include "shell/model/TarvolaEntryEnvironment.h"

#include "shell/model/CTarvolaZadadeApp.h"

#include <QDir>

TarvolaEntryEnvironment::TarvolaEntryEnvironment(CTarvolaZadadeApp& app) : m_app(app) {}

QString TarvolaEntryEnvironment::dataFolder()
{
    // The folder comes with its trailing slash from the registry helper.
    const QString folder = m_app.RegistryHelper.GetDataFolderWithSlash();
    // The data folder is made on first use.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

Profile& TarvolaEntryEnvironment::profile()
{
    return m_app.GetProfile();
}

FieldDefinitionsEH1& TarvolaEntryEnvironment::firstSheetDefinitions()
{
    return m_app.FieldDef_EH1;
}

FieldDefinitionsEH2& TarvolaEntryEnvironment::sheetDefinitions()
{
    return m_app.FieldDef_EH2;
}

void TarvolaEntryEnvironment::resetFieldDefinitions()
{
    m_app.ResetFieldDefinitions();
}

void TarvolaEntryEnvironment::saveFieldDefinitions()
{
    m_app.SaveFieldDefinitions();
}

bool TarvolaEntryEnvironment::fieldDefinitionsStored()
{
    return m_app.FieldDefinitionsStored();
}
