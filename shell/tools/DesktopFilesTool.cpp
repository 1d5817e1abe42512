// Writes the program's desktop entry and MIME types for an installation, with the same code
// the program uses at every start for the user's own data folder:
//
//     kwb_desktop_files <installed program path> <data folder> [--no-refresh]
//
// --no-refresh leaves the desktop's databases alone (a staged install into DESTDIR, whose
// package refreshes them when it is unpacked).
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/DesktopIntegration.h"
#include "shell/model/DocTemplateInfo.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool refresh = !arguments.removeAll(QStringLiteral("--no-refresh"));
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Aufruf: kwb_desktop_files <Programmpfad> <Datenordner> [--no-refresh]\n");
        return 2;
    }
    if (!refresh)
        DesktopIntegration::setProcessStarter([](const QString&, const QStringList&) { return true; });
    const DesktopIntegration desktop(QString::fromLatin1(CTarvolaZadadeApp::AppUserModelId),
                                     CKWBWinAppEx::ProfileName(), arguments[0], DocTemplateInfo::programTemplates());
    if (!desktop.Write(arguments[1])) {
        std::fprintf(stderr, "Die Desktop-Dateien konnten nicht nach %s geschrieben werden.\n",
                     arguments[1].toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
