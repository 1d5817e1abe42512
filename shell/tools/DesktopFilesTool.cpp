// Writes the desktop entry and MIME types of an installation, with the same code a copy that
// is not installed uses at its start for the user's own data folder:
//
//     kwb_desktop_files <installed program path> <folder>
//
// The files go to <folder>/applications and <folder>/mime/packages; cmake --install puts them
// below <prefix>/share and refreshes the desktop's databases there.
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/DesktopIntegration.h"
#include "shell/model/DocTemplateInfo.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Aufruf: kwb_desktop_files <Programmpfad> <Ordner>\n");
        return 2;
    }
    // The folder is a staging folder: there is no database to refresh in it.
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
