#include "platform/model/TerminalOptions.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/GuardedApplication.h"
#include "resources/StringTable.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/DesktopIntegration.h"
#include "shell/widgets/AppDialogHost.h"
#include "shell/widgets/FileCommands.h"
#include "shell/widgets/TarvolaApplication.h"
#include "shell/widgets/TarvolaProgramIcon.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// What --help prints; the manual page says the same at more length.
const char16_t* const HelpText =
    u"Aufruf: Tarvola-Dozave [DOKUMENT]\n"
    u"        Tarvola-Dozave -init\n"
    u"        Tarvola-Dozave --help | --version\n"
    u"\n"
    u"Zollformulare am Bildschirm ausfüllen und in die Vordrucke drucken: das Einheitspapier\n"
    u"(*.aef) und die Zollwertanmeldung D.V.1 (*.fdv).\n"
    u"\n"
    u"  DOKUMENT    öffnet das Dokument; die ganze Befehlszeile gilt als ein Pfad.\n"
    u"              Ohne Dokument fragt das Programm nach dem Formular, das es neu anlegt.\n"
    u"  -init       Lauf des Installationsprogramms: setzt die Einstellungen des\n"
    u"              Arbeitsbereichs zurück, gibt die Stammdatentabellen frei und endet\n"
    u"              ohne Fenster.\n"
    u"  --help      zeigt diese Hilfe und endet.\n"
    u"  --version   zeigt die Version und endet.\n"
    u"--help und --version gelten nur als einziges Argument.\n"
    u"\n"
    u"Die Einstellungen liegen in $XDG_CONFIG_HOME/KWB/registry/ oder in dem Ordner, den\n"
    u"KWB_REGISTRY_DIR nennt. Mehr in der Handbuchseite: man Tarvola-Dozave\n";

}  // namespace

int main(int argc, char** argv)
{
    if (const auto answer = TerminalOptions::answer(TerminalOptions::argumentsOf(argc, argv),
                                                    QStringLiteral("Tarvola-Dozave"), QString::fromUtf16(HelpText))) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    // A write beyond a file-size limit then fails and is reported like a full disk, instead
    // of ending the program with its unsaved documents.
    std::signal(SIGXFSZ, SIG_IGN);
    // Every event goes through the exception boundary: a failing command or handler ends
    // that action, not the program with its documents.
    GuardedApplication qtApp(argc, argv);
    // Reading the system's font list takes as long as building the whole main window, and
    // the window's first text waits for it: it is read beside the building. The first text
    // measured then waits only for what is left of it.
    std::thread fontList([] { QFontDatabase::families(); });
    QApplication::setApplicationName(StringTable::load(57344));
    // The desktop finds the program's entry, icon and file types by this name: the
    // installation's, or the one a copy that is not installed registers for itself.
    const QString appId = QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId);
    const bool installed = DesktopIntegration::isInstalled(appId, QCoreApplication::applicationFilePath());
    QGuiApplication::setDesktopFileName(
        DesktopIntegration(appId, QString(), QString(), {},
                           installed ? DesktopIntegration::Kind::Installation : DesktopIntegration::Kind::LocalCopy)
            .entryId());
    QApplication::setWindowIcon(TarvolaProgramIcon::icon());
    theApp();
    // The dialogs reach the application's help context, language and help through it.
    AppDialogHost dialogHost(theApp());
    DialogHost::install(&dialogHost);

    TarvolaApplication app;
    FileCommands fileCommands(theApp(), app.docManager());
    fileCommands.install(app);
    const QStringList arguments = QApplication::arguments();
    const bool started = app.InitInstance(arguments);
    fontList.join();
    if (!started) {
        // The installer run ends here without a window; what it could not do goes to the
        // installer's log, and its exit code says whether everything was done.
        const QStringList errors = app.installerErrors();
        for (const QString& error : errors)
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        const bool installerRun = CTarvolaZadadeApp::IsInstallerRun(CTarvolaZadadeApp::CommandLineOf(arguments));
        return installerRun && errors.isEmpty() ? 0 : 1;
    }
    return QApplication::exec();
}
