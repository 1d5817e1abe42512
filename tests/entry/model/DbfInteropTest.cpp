// Tables shared with dBASE code that nobody here wrote: Debian's python3-dbf writes tables
// the program reads, python3-dbfread and dbview read the tables the program writes.
#include "entry/model/AddressTable.h"
#include "entry/model/CTarvolaStammDaten.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<QStringList>;

// Runs the helper script; its standard output, or nothing after a failure (reported).
QByteArray runScript(const QStringList& arguments)
{
    // The interpreter and the helper script come from the KWB_SYSTEM_PYTHON3 and
    // KWB_DBF_INTEROP_SCRIPT macros; the arguments after the script name pick its command
    // (write-goods, write-address or read) and the file it works on.
    QProcess process;
    process.start(QStringLiteral(KWB_SYSTEM_PYTHON3), QStringList{QStringLiteral(KWB_DBF_INTEROP_SCRIPT)} + arguments);
    // A run counts as failed when it outlasts 60 seconds, crashes or exits non-zero. ADD_FAILURE
    // records the failure with the script's error output but lets the test go on, so callers must
    // check the result themselves.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "dbf_interop.py " << arguments.join(u' ').toStdString()
                      << " failed: " << process.errorString().toStdString() << "\n"
                      << process.readAllStandardError().toStdString();
        // A default QByteArray is null, which is what the callers' isNull checks look for.
        return {};
    }
    return process.readAllStandardOutput();
}

// The records as one reader saw them.
Rows readBy(const QString& path, const char* reader)
{
    // The read command answers with one JSON object keyed by reader name, each value an array of
    // records of field strings. After a failed run the empty output parses to an empty object, so
    // the result has no rows.
    const QJsonObject result = QJsonDocument::fromJson(runScript({QStringLiteral("read"), path})).object();
    Rows rows;
    for (const QJsonValue& record : result.value(QLatin1String(reader)).toArray()) {
        QStringList row;
        for (const QJsonValue& field : record.toArray())
            row.append(field.toString());
        rows.push_back(row);
    }
    return rows;
}

// Copies the store's texts for one record into a QStringList so they compare directly with a row
// from readBy.
QStringList goodsRow(const CTarvolaStammDaten& store, int index)
{
    QStringList row;
    for (const QString& text : store.RecordTexts(index))
        row.append(text);
    return row;
}

class DbfInteropTest : public ::testing::Test {
protected:
    QString folder = TestEnvironment::makeTempDir();
    MessageBoxScript messages;
};

}  // namespace

TEST_F(DbfInteropTest, GoodsTableWrittenByPythonDbfOpensWithItsTexts)
{
    // The script writes ARTIKEL1.DBF but the store is asked for Artikel1.dbf; the two records
    // checked below can only come from the script's file.
    ASSERT_FALSE(runScript({QStringLiteral("write-goods"), folder + QStringLiteral("/ARTIKEL1.DBF")}).isNull());
    CTarvolaStammDaten store;
    ASSERT_EQ(store.SelectFile(folder, QStringLiteral("Artikel1.dbf"), 3), 0);
    ASSERT_EQ(store.Load(), 0);
    ASSERT_EQ(store.RecordCount(), 2);
    EXPECT_EQ(goodsRow(store, 0),
              (QStringList{QStringLiteral("Äpfel, frisch\r\nKiste à 10 kg"), QStringLiteral("08081080"),
                           QStringLiteral("00"), QString(), QString(), QString(), QStringLiteral("IT"), QString()}));
    EXPECT_EQ(goodsRow(store, 1)[0], QStringLiteral("Preis 5 € je Stück"));

    // A record added here sits where the other program expects it.
    store.AppendRecord({QStringLiteral("Neu: Größe XL"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("DE"), QStringLiteral("05")});
    // Saving and then reading back with dbfread checks that the record appended here and the one
    // before it sit at the same positions, with the same texts, for the other reader.
    ASSERT_EQ(store.Save(), 0);
    const Rows rows = readBy(store.TablePath, "dbfread");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], goodsRow(store, 1));
    EXPECT_EQ(rows[2], goodsRow(store, 2));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DbfInteropTest, AddressTableWrittenByPythonDbfOpensWithItsTexts)
{
    const QString path = folder + QStringLiteral("/Adress1.dbf");
    ASSERT_FALSE(runScript({QStringLiteral("write-address"), path}).isNull());
    AddressTable table;
    // Open and Create report success as 1, and entries are numbered from 1, so the script's two
    // entries are 1 and 2.
    ASSERT_EQ(table.Open(path), 1);
    ASSERT_EQ(table.EntryCount(), 2u);
    const AddressTable::Entry first = table.ReadEntry(1);
    EXPECT_EQ(first.addressText, QStringLiteral("Müller & Söhne GmbH\r\nHauptstraße 5\r\n50667 Köln\r\nDeutschland"));
    EXPECT_EQ(first.customsNumber, QStringLiteral("DE1234567"));
    EXPECT_EQ(table.FirstLine(2), QStringLiteral("Œuvre – Société"));
}

TEST_F(DbfInteropTest, TablesWeWriteReadBackInDbfreadAndDbview)
{
    CTarvolaStammDaten store;
    ASSERT_EQ(store.SelectFile(folder, QStringLiteral("ARTIKEL1.DBF"), 3), 0);
    ASSERT_EQ(store.Load(), 0);
    store.AppendRecord({QStringLiteral("Schraubendreher\r\nmit Griff aus Holz"), QStringLiteral("82054000"),
                        QStringLiteral("00"), QString(), QString(), QString(), QStringLiteral("TW"), QString()});
    store.AppendRecord({QStringLiteral("Bürsten für Öfen"), QStringLiteral("96039091"), QStringLiteral("10"),
                        QStringLiteral("1"), QString(), QString(), QStringLiteral("AT"), QStringLiteral("09")});
    ASSERT_EQ(store.Save(), 0);

    AddressTable addresses;
    const QString addressPath = folder + QStringLiteral("/Adress1.dbf");
    // Create leaves entry 1 as "Erster Eintrag", as the expected rows below show, so storing entry
    // 2 appends a second record.
    ASSERT_EQ(addresses.Create(addressPath), 1);
    ASSERT_EQ(
        addresses.StoreEntry(2, QStringLiteral("Jürgen Weiß\r\nGänseweg 3\r\n80331 München"), QStringLiteral("DE 99")),
        AddressTable::StoreResult::Stored);
    addresses.Close();

    const Rows goods{goodsRow(store, 0), goodsRow(store, 1)};
    // Both readers give an address record as five texts: the four address lines, empty where the
    // stored text has fewer, then the customs number.
    const Rows entries{{QStringLiteral("Erster Eintrag"), QString(), QString(), QString(), QString()},
                       {QStringLiteral("Jürgen Weiß"), QStringLiteral("Gänseweg 3"), QStringLiteral("80331 München"),
                        QString(), QStringLiteral("DE 99")}};
    // SCOPED_TRACE puts the reader's name on any failure inside the loop.
    for (const char* reader : {"dbfread", "dbview"}) {
        SCOPED_TRACE(reader);
        EXPECT_EQ(readBy(store.TablePath, reader), goods);
        EXPECT_EQ(readBy(addressPath, reader), entries);
    }
}
