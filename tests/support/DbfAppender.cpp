// A second program appending to a dBASE table, for the tests of several writers on one file:
// kwb_dbf_appender <table> <tag> <count> appends count records whose first field is
// "<tag> <i>", each through its own open table as a clerk's save would, and fails when one
// of them is refused.
#include "entry/model/CdBaseDocument.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: kwb_dbf_appender <table> <tag> <count>\n");
        return 2;
    }
    CdBaseDocument table;
    if (table.OnOpenDocument(arguments[1]) != 1)
        return 1;
    const int count = arguments[3].toInt();
    for (int i = 0; i < count; ++i) {
        table.NewRecord();
        table.SetString(0, QStringLiteral("%1 %2").arg(arguments[2]).arg(i));
        if (table.WriteRecord(table.GetCurrentRecord()) < 0) {
            std::fprintf(stderr, "append %d refused\n", i);
            return 1;
        }
    }
    return 0;
}
