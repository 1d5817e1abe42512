// Opens arbitrary bytes as a dBASE table. A table that opens must read each record its
// count promises, give field texts no longer than their fields, and take one appended
// record after its last one (after the whole records past its count too, which the append
// takes into the count) without changing a byte of the records before; anything else must
// be refused, never a crash, a hang or a huge allocation.
#include "entry/model/CdBaseDocument.h"
#include "platform/model/MessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString tablePath()
{
    static QTemporaryDir folder;
    return folder.path() + QStringLiteral("/fuzz.dbf");
}

// Reading every record of a huge count is slow, not wrong: a few hundred show the faults.
constexpr uint32_t kRecordsRead = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        MessageBox::setHandler([](const QString&, const QString&, unsigned) { return int(MessageBox::IdOk); });
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = tablePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    CdBaseDocument table;
    if (table.OnOpenDocument(path) != 1)
        return 0;
    const uint32_t count = table.GetRecordCount();
    const qint64 recordsEnd = qint64(table.GetHeaderLength()) + qint64(count) * table.GetRecordLength();
    if (recordsEnd > bytes.size())
        std::abort();
    for (uint32_t n = 1; n <= count && n <= kRecordsRead; ++n) {
        if (table.ReadRecord(n) != n)
            std::abort();
        for (int k = 0; k < table.GetFieldCount(); ++k) {
            QString text;
            const int result = table.GetString(k, text);
            if (result == 0 && text.size() > table.GetFieldLength(k))
                std::abort();
        }
    }

    // An append goes after the last record, counted or whole past the count, and leaves
    // everything before it alone.
    table.NewRecord();
    for (int k = 0; k < table.GetFieldCount(); ++k)
        table.SetString(k, QStringLiteral("x"));
    const int64_t appended = table.WriteRecord(table.GetCurrentRecord());
    if (appended < int64_t(count) + 1)
        std::abort();
    const qint64 keptEnd = qint64(table.GetHeaderLength()) + (appended - 1) * table.GetRecordLength();
    if (keptEnd > bytes.size())
        std::abort();
    table.CloseTable();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray after = file.readAll();
    if (after.mid(32, keptEnd - 32) != bytes.mid(32, keptEnd - 32))
        std::abort();
    CdBaseDocument again;
    if (again.OnOpenDocument(path) != 1 || int64_t(again.GetRecordCount()) != appended)
        std::abort();
    return 0;
}
