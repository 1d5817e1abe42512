/*
 * Forwards each DialogHost call to the matching member or handler of the wrapped application
 * object.
 */
#include "shell/widgets/AppDialogHost.h"

#include "shell/model/CKWBWinAppEx.h"

int& AppDialogHost::helpContextId()
{
    return m_app.HelpContextId;
}

int AppDialogHost::languageIndex() const
{
    return m_app.LanguageIndex;
}

void AppDialogHost::showGeneralHelp()
{
    m_app.OnHelpGeneral();
}
