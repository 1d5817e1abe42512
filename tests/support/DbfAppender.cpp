// A second program on a dBASE table, for the tests of several programs on one file.
//
// kwb_dbf_appender <table> <tag> <count> <start file> waits for the start file, so that
// several of them begin together, then appends count records whose first field is
// "<tag> <i>", each after reading the count afresh as a clerk's save does, and fails when
// one of them is refused.
//
// kwb_dbf_appender --create address|goods <table> <start file> waits for the start file and
// then makes the missing table as the address dialog or the goods store does on first use;
// it fails unless the table ends up open without a message.
#include "entry/model/AddressTable.h"
#include "entry/model/CTarvolaStammDaten.h"
#include "entry/model/CdBaseDocument.h"
#include "platform/model/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cstdio>

namespace {

void waitFor(const QString& start)
{
    while (!QFileInfo::exists(start))
        QThread::usleep(200);
}

int create(const QString& kind, const QString& path)
{
    bool told = false;
    MessageBox::setHandler([&told](const QString& text, const QString&, unsigned) {
        std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
        told = true;
        return int(MessageBox::IdOk);
    });
    bool open = false;
    if (kind == QLatin1String("address")) {
        AddressTable table;
        open = table.Create(path) == 1 && table.IsOpen();
    } else {
        CTarvolaStammDaten store;
        const QFileInfo info(path);
        open = store.SelectFile(info.absolutePath(), info.fileName(), CTarvolaStammDaten::KindCurrent) == 0 &&
               store.Load() == 0 && store.Table.IsOpen();
    }
    if (!open)
        std::fprintf(stderr, "%s table not open\n", kind.toLocal8Bit().constData());
    return open && !told ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--create")) {
        waitFor(arguments[4]);
        return create(arguments[2], arguments[3]);
    }
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: kwb_dbf_appender <table> <tag> <count> <start file>\n"
                             "       kwb_dbf_appender --create address|goods <table> <start file>\n");
        return 2;
    }
    waitFor(arguments[4]);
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
