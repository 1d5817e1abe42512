#include "platform/widgets/DialogHost.h"
#include "platform/widgets/GuardedApplication.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/AppDialogHost.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"

#include <QStringList>

namespace {

// The whole command line after the program name is one document path, blanks included, as
// the desktop's open command passes it.
QString commandLineOf(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv)
{
    // Every event goes through the exception boundary: a failing command or handler ends
    // that action, not the program with its documents.
    GuardedApplication qtApp(argc, argv);
    QApplication::setApplicationName(StringTable::load(57344));
    theApp();
    // The dialogs reach the application's help context, language and help through it.
    AppDialogHost dialogHost(theApp());
    DialogHost::install(&dialogHost);

    TarvolaApplication app;
    FileCommands fileCommands(theApp(), app.docManager());
    fileCommands.install(app);
    app.InitProfile();
    app.InstallTranslations();
    app.ReportDamagedRegistry();
    app.RegisterInstallation();
    app.RegisterTemplates();
    if (!app.CreateMainFrame())
        return 1;
    theApp().LoadFieldDefinitions();
    app.OpenInitialDocument(commandLineOf(QApplication::arguments()));
    app.ShowMainWindow();
    return QApplication::exec();
}
