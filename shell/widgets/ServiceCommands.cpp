/*
 * Handles and Run cover the same four command ids. Run opens each command's modal dialog, owned by
 * owner, and returns true; any other id gives false.
 */
#include "shell/widgets/ServiceCommands.h"

#include "resources/CommandIds.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/MakerInfo.h"
#include "shell/widgets/CAboutDlg.h"
#include "shell/widgets/CDlgProgramOptions.h"
#include "shell/widgets/Common_DlgInternalInfo.h"
#include "shell/widgets/Common_DlgWebUpdateD.h"

bool ServiceCommands::Handles(int id)
{
    return id == Cmd::AppAbout || id == Cmd::InternalInfo || id == Cmd::WebUpdate || id == Cmd::ProgramOptions;
}

bool ServiceCommands::Run(int id, QWidget* owner, const std::function<void(int)>& route)
{
    switch (id) {
    case Cmd::AppAbout: {
        CAboutDlg about(owner);
        // route is captured by copy. A null route makes the home-page button do nothing.
        about.HomePageCommand = [route] {
            if (route)
                route(Cmd::CallWebPage);
        };
        about.DoModal();
        return true;
    }
    case Cmd::InternalInfo: {
        Common_DlgInternalInfo info(owner);
        info.DoModal();
        return true;
    }
    case Cmd::WebUpdate: {
        Common_DlgWebUpdateD update(owner);
        update.ProductName = QStringLiteral("Tarvola-Dozave");
        // The installed version and the server address come from the application's registry helper
        // and profile.
        update.SetInstalledVersion(theApp().RegistryHelper.GetVersionText());
        update.ServerAddress = MakerInfo::WebServerAddress(theApp().GetProfile());
        update.DoModal();
        return true;
    }
    case Cmd::ProgramOptions: {
        CDlgProgramOptions options(owner);
        options.DoModal();
        return true;
    }
    default: return false;
    }
}
