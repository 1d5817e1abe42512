#include "platform/widgets/DialogHost.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/AppDialogHost.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"

#include <QApplication>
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
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(StringTable::load(57344));
    theApp();
    // The dialogs reach the application's help context, language and help through it.
    AppDialogHost dialogHost(theApp());
    DialogHost::install(&dialogHost);

    TarvolaApplication app;
    FileCommands fileCommands(theApp(), app.docManager());
    fileCommands.install(app);
    app.InitProfile();
    app.RegisterTemplates();
    if (!app.CreateMainFrame())
        return 1;
    app.OpenInitialDocument(commandLineOf(QApplication::arguments()));
    app.ShowMainWindow();
    return QApplication::exec();
}
