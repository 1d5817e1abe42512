// Writes the pages of the help from the program's own tables, at build time:
//
//     kwb_help_pages <start page> <help folder>
//
// The start page is the contents page as shipped; the links to every topic are added to it.
#include "shell/widgets/HelpPages.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Aufruf: kwb_help_pages <Startseite> <Hilfeordner>\n");
        return 2;
    }
    QFile start(arguments[0]);
    if (!start.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Die Startseite %s kann nicht gelesen werden: %s\n", qPrintable(arguments[0]),
                     qPrintable(start.errorString()));
        return 1;
    }
    QString error;
    if (!HelpPages::write(arguments[1], QString::fromUtf8(start.readAll()), &error)) {
        std::fprintf(stderr, "Die Hilfeseiten können nicht geschrieben werden: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
