// Tables shared by several programs and clerks: appends from two processes at once, two
// stores on one file, tables beyond 65,535 records, and tables that may only be read.
#include "entry/model/AddressTable.h"
#include "entry/model/CTarvolaStammDaten.h"
#include "entry/model/CdBaseDocument.h"

#include "tests/entry/model/DbfBytes.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/stat.h>

using DbfBytes::Layout;

namespace {

using Texts = std::array<QString, CTarvolaStammDaten::ColumnCount>;

Texts goods(const QString& description)
{
    return {description,
            QStringLiteral("84713000"),
            QStringLiteral("00"),
            QStringLiteral("1234"),
            QStringLiteral("5678"),
            QStringLiteral("9"),
            QStringLiteral("CN"),
            QStringLiteral("09")};
}

Layout goodsLayout()
{
    Layout layout;
    for (const CTarvolaStammDaten::FieldSpec& field : CTarvolaStammDaten::CurrentLayout)
        layout.fields.push_back({field.name, 'C', uint8_t(field.width)});
    return layout;
}

Layout addressLayout()
{
    Layout layout;
    layout.fields = {
        {"ADRESS1", 'C', 80}, {"ADRESS2", 'C', 80}, {"ADRESS3", 'C', 80}, {"ADRESS4", 'C', 80}, {"ZOLLNR", 'C', 25}};
    return layout;
}

// A table of count records whose first field is "Satz <n>".
QByteArray numberedTable(const Layout& layout, uint32_t count)
{
    Layout counted = layout;
    counted.count = count;
    QByteArray bytes = DbfBytes::header(counted);
    bytes.reserve(bytes.size() + qsizetype(count) * DbfBytes::recordLengthOf(layout) + 1);
    for (uint32_t n = 1; n <= count; ++n)
        bytes += DbfBytes::record(layout, {QByteArray("Satz ") + QByteArray::number(n)});
    bytes += char(0x1A);
    return bytes;
}

QByteArray recordOf(const QByteArray& bytes, uint32_t n)
{
    const int header = DbfBytes::get16(bytes, 8);
    const int length = DbfBytes::get16(bytes, 10);
    return bytes.mid(header + qsizetype(n - 1) * length, length);
}

QStringList descriptionsOf(const CTarvolaStammDaten& store)
{
    return QStringList(store.Columns[0].begin(), store.Columns[0].end());
}

class SharedTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        folder = TestEnvironment::makeTempDir();
    }

    void load(CTarvolaStammDaten& store)
    {
        ASSERT_EQ(store.SelectFile(folder, QStringLiteral("ARTIKEL1.DBF"), CTarvolaStammDaten::KindCurrent), 0);
        ASSERT_EQ(store.Load(), 0);
    }

    QStringList descriptionsOnDisk()
    {
        CTarvolaStammDaten reader;
        load(reader);
        return descriptionsOf(reader);
    }

    QString folder;
    MessageBoxScript messages;
};

}  // namespace

TEST_F(SharedTableTest, TwoProgramsAppendingAtOnceKeepEveryRecord)
{
    const QString path = folder + QStringLiteral("/t.dbf");
    Layout layout;
    layout.fields = {{"TEXT", 'C', 20}};
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {})));

    constexpr int kEach = 2000;
    const QString start = folder + QStringLiteral("/start");
    std::array<QProcess, 2> writers;
    for (int i = 0; i < 2; ++i) {
        writers[size_t(i)].start(QStringLiteral(KWB_DBF_APPENDER),
                                 {path, QStringLiteral("P%1").arg(i), QString::number(kEach), start});
        ASSERT_TRUE(writers[size_t(i)].waitForStarted());
    }
    // Both begin together.
    ASSERT_TRUE(DbfBytes::writeFile(start, QByteArray()));
    for (QProcess& writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(120000));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }

    const QByteArray bytes = DbfBytes::readFile(path);
    ASSERT_EQ(DbfBytes::get32(bytes, 4), uint32_t(2 * kEach));
    const int header = DbfBytes::get16(bytes, 8);
    EXPECT_EQ(bytes.size(), header + 2 * kEach * 21 + 1);
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    QSet<QString> seen;
    for (uint32_t n = 1; n <= 2 * kEach; ++n) {
        ASSERT_EQ(table.ReadRecord(n), n);
        QString text;
        table.GetString(0, text);
        seen.insert(text);
    }
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < kEach; ++k)
            EXPECT_TRUE(seen.contains(QStringLiteral("P%1 %2").arg(i).arg(k))) << i << ' ' << k;
}

// Store A and store B load the same table of one record; then each makes its change and
// saves, B first. Nothing may be lost without the clerk's word.
TEST_F(SharedTableTest, TwoStoresOnOneTableLoseNothingSilently)
{
    struct Case {
        const char* name;
        bool bEdits;  // else B appends "B neu"
        bool aEdits;  // else A appends "A neu"
        int answer;  // to the question about B's change, when A edits what B edited
        QStringList onDisk;
        QStringList inA;  // A's store after its save
    };
    const QString first = QStringLiteral("Erster");
    const std::vector<Case> cases = {
        {"append/append", false, false, 0, {first, "B neu", "A neu"}, {first, "A neu", "B neu"}},
        {"append/edit", false, true, 0, {"A geändert", "B neu"}, {"A geändert", "B neu"}},
        {"edit/append", true, false, 0, {"B geändert", "A neu"}, {first, "A neu"}},
        {"edit/edit, A overwrites", true, true, MessageBox::IdYes, {"A geändert"}, {"A geändert"}},
        {"edit/edit, A reloads", true, true, MessageBox::IdNo, {"B geändert"}, {"B geändert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder + QStringLiteral("/ARTIKEL1.DBF"));
        messages.shown.clear();
        {
            CTarvolaStammDaten maker;
            load(maker);
            maker.AppendRecord(goods(first));
            ASSERT_EQ(maker.Save(), 0);
        }
        CTarvolaStammDaten a;
        CTarvolaStammDaten b;
        load(a);
        load(b);
        if (c.bEdits)
            b.ReplaceRecord(0, goods(QStringLiteral("B geändert")));
        else
            b.AppendRecord(goods(QStringLiteral("B neu")));
        ASSERT_EQ(b.Save(), 0);
        if (c.aEdits)
            a.ReplaceRecord(0, goods(QStringLiteral("A geändert")));
        else
            a.AppendRecord(goods(QStringLiteral("A neu")));
        if (c.answer)
            messages.answers = {c.answer};
        ASSERT_EQ(a.Save(), 0);

        EXPECT_EQ(descriptionsOnDisk(), c.onDisk);
        EXPECT_EQ(descriptionsOf(a), c.inA);
        EXPECT_EQ(a.ChangeFlags, std::vector<uint8_t>(size_t(c.inA.size()), 0));
        if (c.bEdits && c.aEdits) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].text.startsWith(
                QStringLiteral("Der Datensatz „B geändert“ wurde inzwischen an einem anderen Arbeitsplatz geändert.")))
                << messages.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST_F(SharedTableTest, EditedAddressIsNotStoredOverAColleaguesChange)
{
    const QString path = folder + QStringLiteral("/Adress1.dbf");
    AddressTable a;
    ASSERT_EQ(a.Create(path), 1);
    const AddressTable::Entry shown = a.ReadEntry(1);
    AddressTable b;
    ASSERT_EQ(b.Open(path), 1);
    ASSERT_EQ(b.StoreEntry(1, QStringLiteral("Kollege"), QStringLiteral("K 1")), AddressTable::StoreResult::Stored);

    EXPECT_EQ(a.StoreEntry(1, QStringLiteral("Ich"), QString(), nullptr, &shown),
              AddressTable::StoreResult::ChangedElsewhere);
    EXPECT_EQ(b.ReadEntry(1).addressText, QStringLiteral("Kollege\r\n\r\n\r\n"));
    // An append of each goes after the other's.
    ASSERT_EQ(b.StoreEntry(2, QStringLiteral("Von B"), QString()), AddressTable::StoreResult::Stored);
    ASSERT_EQ(a.StoreEntry(2, QStringLiteral("Von A"), QString()), AddressTable::StoreResult::Stored);
    EXPECT_EQ(a.CurrentEntry(), 3u);
    ASSERT_EQ(b.EntryCount(), 3u);
    EXPECT_EQ(b.FirstLine(2), QStringLiteral("Von B"));
    EXPECT_EQ(b.FirstLine(3), QStringLiteral("Von A"));
}

TEST_F(SharedTableTest, TablesBeyond65535RecordsAreLoadedWholeAndAppendedAtTheirEnd)
{
    constexpr uint32_t kCount = 65540;
    const QString goodsPath = folder + QStringLiteral("/ARTIKEL1.DBF");
    ASSERT_TRUE(DbfBytes::writeFile(goodsPath, numberedTable(goodsLayout(), kCount)));
    CTarvolaStammDaten store;
    load(store);
    ASSERT_EQ(store.RecordCount(), int(kCount));
    EXPECT_EQ(store.Columns[0].last(), QStringLiteral("Satz 65540"));
    const QByteArray record65536 = recordOf(DbfBytes::readFile(goodsPath), 65536);
    store.AppendRecord(goods(QStringLiteral("Neu")));
    ASSERT_EQ(store.Save(), 0);
    const QByteArray goodsBytes = DbfBytes::readFile(goodsPath);
    EXPECT_EQ(DbfBytes::get32(goodsBytes, 4), kCount + 1);
    EXPECT_EQ(recordOf(goodsBytes, 65536), record65536);
    EXPECT_TRUE(recordOf(goodsBytes, kCount + 1).startsWith(" Neu "));

    const QString addressPath = folder + QStringLiteral("/Adress1.dbf");
    ASSERT_TRUE(DbfBytes::writeFile(addressPath, numberedTable(addressLayout(), kCount)));
    AddressTable addresses;
    ASSERT_EQ(addresses.Open(addressPath), 1);
    ASSERT_EQ(addresses.EntryCount(), kCount);
    EXPECT_EQ(addresses.FirstLine(kCount), QStringLiteral("Satz 65540"));
    ASSERT_EQ(addresses.StoreEntry(kCount + 1, QStringLiteral("Neu"), QString()), AddressTable::StoreResult::Stored);
    EXPECT_EQ(addresses.CurrentEntry(), kCount + 1);
    EXPECT_EQ(addresses.FirstLine(65536), QStringLiteral("Satz 65536"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SharedTableTest, ReadOnlyTablesAreReadAndStoringSaysTheyAreWriteProtected)
{
    const QString goodsPath = folder + QStringLiteral("/ARTIKEL1.DBF");
    const QString addressPath = folder + QStringLiteral("/Adress1.dbf");
    ASSERT_TRUE(DbfBytes::writeFile(goodsPath, numberedTable(goodsLayout(), 2)));
    ASSERT_TRUE(DbfBytes::writeFile(addressPath, numberedTable(addressLayout(), 2)));
    for (const QString& path : {goodsPath, addressPath})
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0444), 0);
    const QByteArray goodsBefore = DbfBytes::readFile(goodsPath);
    const QByteArray addressBefore = DbfBytes::readFile(addressPath);

    CTarvolaStammDaten store;
    load(store);
    EXPECT_EQ(descriptionsOf(store), (QStringList{"Satz 1", "Satz 2"}));
    EXPECT_TRUE(messages.shown.empty());
    store.ReplaceRecord(0, goods(QStringLiteral("geändert")));
    EXPECT_EQ(store.Save(), -1);
    EXPECT_EQ(store.ChangeFlags[0], 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Die Warenstammdaten in %1 sind schreibgeschützt. Ihre "
                                                     "Änderungen können nicht gespeichert werden.")
                                          .arg(goodsPath));

    AddressTable addresses;
    ASSERT_EQ(addresses.Open(addressPath), 1);
    EXPECT_EQ(addresses.FirstLine(2), QStringLiteral("Satz 2"));
    EXPECT_EQ(addresses.StoreEntry(3, QStringLiteral("Neu"), QString()), AddressTable::StoreResult::WriteProtected);

    EXPECT_EQ(DbfBytes::readFile(goodsPath), goodsBefore);
    EXPECT_EQ(DbfBytes::readFile(addressPath), addressBefore);
    for (const QString& path : {goodsPath, addressPath})
        ::chmod(path.toLocal8Bit().constData(), 0644);
}
