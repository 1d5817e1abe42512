// A second program appending to a dBASE table, for the tests of several writers on one file:
// kwb_dbf_appender <table> <tag> <count> <start file> waits for the start file, so that
// several of them begin together, then appends count records whose first field is
// "<tag> <i>", each after reading the count afresh as a clerk's save does, and fails when
// one of them is refused.
#include "entry/model/CdBaseDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: kwb_dbf_appender <table> <tag> <count> <start file>\n");
        return 2;
    }
    while (!QFileInfo::exists(arguments[4]))
        QThread::usleep(200);
    CdBaseDocument table;
    if (table.OnOpenDocument(arguments[1]) != 1)
        return 1;
    const int count = arguments[3].toInt();
    for (int i = 0; i < count; ++i) {
        table.GetRecordCount();
        table.NewRecord();
        table.SetString(0, QStringLiteral("%1 %2").arg(arguments[2]).arg(i));
        if (table.WriteRecord(table.GetCurrentRecord()) < 0) {
            std::fprintf(stderr, "append %d refused\n", i);
            return 1;
        }
    }
    return 0;
}
