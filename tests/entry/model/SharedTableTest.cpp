// Tables shared by several programs and clerks: appends from two processes at once, two
// stores on one file, tables beyond 65,535 records, tables that may only be read, tables
// other programs replace or leave with records past their count, and first use on two
// workstations at once.
#include "entry/model/AddressTable.h"
#include "entry/model/CTarvolaStammDaten.h"
#include "entry/model/CdBaseDocument.h"
#include "entry/model/EntryMessages.h"

#include "tests/entry/model/DbfBytes.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

using DbfBytes::Layout;

namespace {

using Texts = std::array<QString, CTarvolaStammDaten::ColumnCount>;

// Eight texts for one goods record. Only the description varies, so tests can tell records apart
// by the first column.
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

// Builds the byte layout from the store's CurrentLayout, all as character fields, so hand-made
// tables have the shape the store reads.
Layout goodsLayout()
{
    Layout layout;
    for (const CTarvolaStammDaten::FieldSpec& field : CTarvolaStammDaten::CurrentLayout)
        layout.fields.push_back({field.name, 'C', uint8_t(field.width)});
    return layout;
}

// Worked: a record is 1 + 4 × 80 + 25 = 346 bytes and the header is 32 × 5 + 33 = 193 bytes.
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
    // The count is set here even when it is 0, unlike DbfBytes::table, which would replace 0 with
    // the number of records.
    Layout counted = layout;
    counted.count = count;
    QByteArray bytes = DbfBytes::header(counted);
    // Reserves the whole size up front, end mark included, since tables of 65,540 records are
    // built this way.
    bytes.reserve(bytes.size() + qsizetype(count) * DbfBytes::recordLengthOf(layout) + 1);
    // Only the first field is given; record pads the rest with blanks.
    for (uint32_t n = 1; n <= count; ++n)
        bytes += DbfBytes::record(layout, {QByteArray("Satz ") + QByteArray::number(n)});
    bytes += char(0x1A);
    return bytes;
}

QByteArray recordOf(const QByteArray& bytes, uint32_t n)
{
    // Uses the header and record lengths stored in the bytes, and n counts from 1. Worked for the
    // address layout: record 2 starts at 193 + 346 = 539.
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
        // Each test gets a reset registry and its own temporary folder.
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
        // A fresh store shows what is on disk, not what the store under test holds.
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
    // One 20-character field, so each record is 21 bytes.
    const QString path = folder + QStringLiteral("/t.dbf");
    Layout layout;
    layout.fields = {{"TEXT", 'C', 20}};
    // The table starts with no records and a count of 0.
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {})));

    constexpr int kEach = 2000;
    const QString start = folder + QStringLiteral("/start");
    std::array<QProcess, 2> writers;
    for (int i = 0; i < 2; ++i) {
        // Each helper is given the table, its prefix, kEach and the start file. The checks below
        // expect its records to read "P<i> <k>" for k from 0 to kEach - 1.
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
    // The header count must cover both writers' records: 4,000 with kEach at 2,000.
    ASSERT_EQ(DbfBytes::get32(bytes, 4), uint32_t(2 * kEach));
    const int header = DbfBytes::get16(bytes, 8);
    // The file length must be exactly the header, 4,000 records of 21 bytes and one end mark, so
    // no record was written twice, torn or left past the count.
    EXPECT_EQ(bytes.size(), header + 2 * kEach * 21 + 1);
    // CdBaseDocument reads the file record by record, numbered from 1.
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    QSet<QString> seen;
    for (uint32_t n = 1; n <= 2 * kEach; ++n) {
        // ReadRecord answers with the number of the record it read.
        ASSERT_EQ(table.ReadRecord(n), n);
        QString text;
        table.GetString(0, text);
        seen.insert(text);
    }
    // The two writers' records may interleave in any order; only their presence is checked.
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
    // Worked: after append/append the disk holds B's record before A's, while A's store lists its
    // own first. After edit/append, A's store still shows "Erster" for the record B edited. In
    // edit/edit, the answer Yes keeps A's text and No takes B's.
    const std::vector<Case> cases = {
        {"append/append", false, false, 0, {first, "B neu", "A neu"}, {first, "A neu", "B neu"}},
        {"append/edit", false, true, 0, {"A geändert", "B neu"}, {"A geändert", "B neu"}},
        {"edit/append", true, false, 0, {"B geändert", "A neu"}, {first, "A neu"}},
        {"edit/edit, A overwrites", true, true, MessageBox::IdYes, {"A geändert"}, {"A geändert"}},
        {"edit/edit, A reloads", true, true, MessageBox::IdNo, {"B geändert"}, {"B geändert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new one-record table, made by a store that is gone before a and
        // b load it.
        QFile::remove(folder + QStringLiteral("/ARTIKEL1.DBF"));
        messages.shown.clear();
        {
            CTarvolaStammDaten maker;
            load(maker);
            maker.AppendRecord(goods(first));
            ASSERT_EQ(maker.Save(), 0);
        }
        CTarvolaStammDaten a;
        // a and b both load the same one-record table before either changes it.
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
        // An answer is queued only for the cases that are expected to ask.
        if (c.answer)
            messages.answers = {c.answer};
        ASSERT_EQ(a.Save(), 0);

        EXPECT_EQ(descriptionsOnDisk(), c.onDisk);
        EXPECT_EQ(descriptionsOf(a), c.inA);
        // After its save A has one change flag per record it shows, all cleared.
        EXPECT_EQ(a.ChangeFlags, std::vector<uint8_t>(size_t(c.inA.size()), 0));
        if (c.bEdits && c.aEdits) {
            ASSERT_EQ(messages.shown.size(), 1u);
            // The question names B's text, the record as it now stands in the file.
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
    // The entry as A saw it before B's store. Given to StoreEntry below as the version A edited,
    // it leads to ChangedElsewhere.
    const AddressTable::Entry shown = a.ReadEntry(1);
    AddressTable b;
    ASSERT_EQ(b.Open(path), 1);
    // B stores entry 1 first, so A's copy is out of date.
    ASSERT_EQ(b.StoreEntry(1, QStringLiteral("Kollege"), QStringLiteral("K 1")), AddressTable::StoreResult::Stored);

    EXPECT_EQ(a.StoreEntry(1, QStringLiteral("Ich"), QString(), nullptr, &shown),
              AddressTable::StoreResult::ChangedElsewhere);
    // B's text stays, with the three empty address lines still marked by their separators.
    EXPECT_EQ(b.ReadEntry(1).addressText, QStringLiteral("Kollege\r\n\r\n\r\n"));
    // An append of each goes after the other's.
    ASSERT_EQ(b.StoreEntry(2, QStringLiteral("Von B"), QString()), AddressTable::StoreResult::Stored);
    ASSERT_EQ(a.StoreEntry(2, QStringLiteral("Von A"), QString()), AddressTable::StoreResult::Stored);
    // A asked for entry 2 as well, but its record went to 3.
    EXPECT_EQ(a.CurrentEntry(), 3u);
    ASSERT_EQ(b.EntryCount(), 3u);
    EXPECT_EQ(b.FirstLine(2), QStringLiteral("Von B"));
    EXPECT_EQ(b.FirstLine(3), QStringLiteral("Von A"));
}

TEST_F(SharedTableTest, TablesBeyond65535RecordsAreLoadedWholeAndAppendedAtTheirEnd)
{
    // 65,540 needs more than 16 bits, so the count also uses header bytes 6 and 7.
    constexpr uint32_t kCount = 65540;
    const QString goodsPath = folder + QStringLiteral("/ARTIKEL1.DBF");
    ASSERT_TRUE(DbfBytes::writeFile(goodsPath, numberedTable(goodsLayout(), kCount)));
    CTarvolaStammDaten store;
    load(store);
    ASSERT_EQ(store.RecordCount(), int(kCount));
    EXPECT_EQ(store.Columns[0].last(), QStringLiteral("Satz 65540"));
    // Kept before the save to show that the save leaves record 65,536 as it was.
    const QByteArray record65536 = recordOf(DbfBytes::readFile(goodsPath), 65536);
    store.AppendRecord(goods(QStringLiteral("Neu")));
    ASSERT_EQ(store.Save(), 0);
    const QByteArray goodsBytes = DbfBytes::readFile(goodsPath);
    EXPECT_EQ(DbfBytes::get32(goodsBytes, 4), kCount + 1);
    EXPECT_EQ(recordOf(goodsBytes, 65536), record65536);
    // The new record starts with the blank delete mark, then "Neu" padded with blanks.
    EXPECT_TRUE(recordOf(goodsBytes, kCount + 1).startsWith(" Neu "));

    const QString addressPath = folder + QStringLiteral("/Adress1.dbf");
    ASSERT_TRUE(DbfBytes::writeFile(addressPath, numberedTable(addressLayout(), kCount)));
    AddressTable addresses;
    ASSERT_EQ(addresses.Open(addressPath), 1);
    ASSERT_EQ(addresses.EntryCount(), kCount);
    EXPECT_EQ(addresses.FirstLine(kCount), QStringLiteral("Satz 65540"));
    ASSERT_EQ(addresses.StoreEntry(kCount + 1, QStringLiteral("Neu"), QString()), AddressTable::StoreResult::Stored);
    // The appended entry's number is past 65,535, and record 65,536 still reads as before.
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
    // Mode 0444 makes both files read-only for owner, group and others.
    for (const QString& path : {goodsPath, addressPath})
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0444), 0);
    const QByteArray goodsBefore = DbfBytes::readFile(goodsPath);
    const QByteArray addressBefore = DbfBytes::readFile(addressPath);

    CTarvolaStammDaten store;
    load(store);
    EXPECT_EQ(descriptionsOf(store), (QStringList{"Satz 1", "Satz 2"}));
    EXPECT_TRUE(messages.shown.empty());
    store.ReplaceRecord(0, goods(QStringLiteral("geändert")));
    // The save fails with -1 and keeps the change flag at 1, so the edit is not lost. The message
    // names the file.
    EXPECT_EQ(store.Save(), -1);
    EXPECT_EQ(store.ChangeFlags[0], 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, EntryMessages::goodsDataWriteProtected().arg(goodsPath));

    AddressTable addresses;
    ASSERT_EQ(addresses.Open(addressPath), 1);
    EXPECT_EQ(addresses.FirstLine(2), QStringLiteral("Satz 2"));
    EXPECT_EQ(addresses.StoreEntry(3, QStringLiteral("Neu"), QString()), AddressTable::StoreResult::WriteProtected);

    // Neither file changed by a single byte.
    EXPECT_EQ(DbfBytes::readFile(goodsPath), goodsBefore);
    EXPECT_EQ(DbfBytes::readFile(addressPath), addressBefore);
    for (const QString& path : {goodsPath, addressPath})
        ::chmod(path.toLocal8Bit().constData(), 0644);
}

namespace {

// Puts bytes at path the way sync clients and restores do: written beside it, then renamed
// over it.
bool renameOver(const QString& path, const QByteArray& bytes)
{
    // The rename puts a different file at the path; the file that stood there before keeps its old
    // bytes.
    const QString beside = path + QStringLiteral(".ersatz");
    return DbfBytes::writeFile(beside, bytes) &&
           ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0;
}

}  // namespace

// Between load and save another program puts a file at the table's path. The save goes into
// that file: an append after its last record, an edit only with the clerk's word where the
// record there differs. A table that has gone is reported, and nothing is written anywhere.
TEST_F(SharedTableTest, TableReplacedBetweenLoadAndSaveIsSavedIntoTheFileAtItsPath)
{
    struct Case {
        const char* name;
        QByteArray replacement;  // empty: the table is renamed away
        bool edits;  // else appends "Neu"
        QStringList onDisk;  // the file at the path afterwards
        QString message;  // the start of the one message shown, if any
    };
    const Layout layout = goodsLayout();
    // copy equals the loaded table, restored adds a third record, and changed differs only in the
    // first.
    const QByteArray copy = numberedTable(layout, 2);
    const QByteArray restored = DbfBytes::table(layout, {{"Satz 1"}, {"Satz 2"}, {"Satz 3 aus der Sicherung"}});
    const QByteArray changed = DbfBytes::table(layout, {{"Satz 1 anderswo"}, {"Satz 2"}});
    const std::vector<Case> cases = {
        {"same records, append", copy, false, {"Satz 1", "Satz 2", "Neu"}, {}},
        {"one record more, append", restored, false, {"Satz 1", "Satz 2", "Satz 3 aus der Sicherung", "Neu"}, {}},
        {"same records, edit", copy, true, {"geändert", "Satz 2"}, {}},
        {"edited record differs there, overwritten as answered",
         changed,
         true,
         {"geändert", "Satz 2"},
         QStringLiteral("Der Datensatz „Satz 1 anderswo“ wurde inzwischen an einem anderen Arbeitsplatz geändert.")},
        {"renamed away", {}, false, {}, QStringLiteral("Nicht alle Warendaten konnten in %1 gespeichert werden:")},
    };
    const QString path = folder + QStringLiteral("/ARTIKEL1.DBF");
    const QString away = folder + QStringLiteral("/weg.dbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        ASSERT_TRUE(DbfBytes::writeFile(path, copy));
        CTarvolaStammDaten store;
        load(store);
        // An empty replacement means the table is moved to weg.dbf and no file is left at the
        // path.
        if (c.replacement.isEmpty())
            ASSERT_EQ(::rename(QFile::encodeName(path).constData(), QFile::encodeName(away).constData()), 0);
        else
            ASSERT_TRUE(renameOver(path, c.replacement));
        if (c.edits)
            store.ReplaceRecord(0, goods(QStringLiteral("geändert")));
        else
            store.AppendRecord(goods(QStringLiteral("Neu")));
        // Save fails only when no table is left at the path.
        EXPECT_EQ(store.Save(), c.replacement.isEmpty() ? -1 : 0);

        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            // Only the vanished-table message carries a %1, filled with the path.
            const QString start = c.message.contains(u'%') ? c.message.arg(path) : c.message;
            EXPECT_TRUE(messages.shown[0].text.startsWith(start)) << messages.shown[0].text.toStdString();
        }
        if (c.replacement.isEmpty()) {
            EXPECT_FALSE(QFile::exists(path));
            // Nothing was written anywhere: the moved file still equals copy, and the appended
            // record keeps its change flag.
            EXPECT_EQ(DbfBytes::readFile(away), copy);
            EXPECT_TRUE(messages.shown[0].text.contains(EntryMessages::tableVanished().arg(path)))
                << messages.shown[0].text.toStdString();
            EXPECT_EQ(store.ChangeFlags.back(), 1);
            QFile::remove(away);
            continue;
        }
        // A fresh reader gives the file's order. The store is compared as a set below, since its
        // order can differ, as the append test further down shows.
        EXPECT_EQ(descriptionsOnDisk(), c.onDisk);
        // The store shows the table as it is now.
        EXPECT_EQ(QSet<QString>(store.Columns[0].begin(), store.Columns[0].end()),
                  QSet<QString>(c.onDisk.begin(), c.onDisk.end()));
    }
}

TEST_F(SharedTableTest, AddressStoredAfterTheTableWasReplacedLandsInTheFileAtItsPath)
{
    const QString path = folder + QStringLiteral("/Adress1.dbf");
    const QByteArray before = numberedTable(addressLayout(), 2);
    ASSERT_TRUE(DbfBytes::writeFile(path, before));
    AddressTable table;
    ASSERT_EQ(table.Open(path), 1);
    const AddressTable::Entry shown = table.ReadEntry(1);
    // The file at the path now differs in entry 1 from what shown holds.
    ASSERT_TRUE(renameOver(path, DbfBytes::table(addressLayout(), {{"Satz 1 anderswo"}, {"Satz 2"}})));

    EXPECT_EQ(table.StoreEntry(1, QStringLiteral("Ich"), QString(), nullptr, &shown),
              AddressTable::StoreResult::ChangedElsewhere);
    // Entry 3 is appended to the replacing file, after its two entries.
    ASSERT_EQ(table.StoreEntry(3, QStringLiteral("Neu"), QString()), AddressTable::StoreResult::Stored);
    AddressTable reader;
    ASSERT_EQ(reader.Open(path), 1);
    EXPECT_EQ(reader.FirstLines(), (std::vector<QString>{"Satz 1 anderswo", "Satz 2", "Neu"}));

    // With the file removed, the store writes nothing, keeps the reason in GetWriteProblem and
    // shows no message.
    ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(table.StoreEntry(4, QStringLiteral("Verloren"), QString()), AddressTable::StoreResult::NotWritten);
    EXPECT_EQ(table.table().GetWriteProblem(), EntryMessages::tableVanished().arg(path));
    EXPECT_TRUE(messages.shown.empty());
}

// Another program left three whole records that its header does not count.
TEST_F(SharedTableTest, RecordsPastTheHeaderCountAreKeptByAnAppend)
{
    const QString path = folder + QStringLiteral("/ARTIKEL1.DBF");
    Layout layout = goodsLayout();
    QByteArray bytes = numberedTable(layout, 3);
    // Zeroing the low count bytes leaves three whole records that the header does not count.
    DbfBytes::put16(bytes, 4, 0);
    ASSERT_TRUE(DbfBytes::writeFile(path, bytes));
    CTarvolaStammDaten store;
    load(store);
    // The store goes by the header count and loads no records.
    EXPECT_EQ(store.RecordCount(), 0);
    store.AppendRecord(goods(QStringLiteral("Neu")));
    ASSERT_EQ(store.Save(), 0);

    const QByteArray after = DbfBytes::readFile(path);
    // The three uncounted records stay byte for byte and the new one becomes record 4. The count
    // reads 4, and the file grows by exactly one record before the end mark.
    for (uint32_t n = 1; n <= 3; ++n)
        EXPECT_EQ(recordOf(after, n), recordOf(bytes, n)) << n;
    EXPECT_EQ(DbfBytes::get32(after, 4), 4u);
    EXPECT_TRUE(recordOf(after, 4).startsWith(" Neu "));
    EXPECT_EQ(after.size(), bytes.size() + DbfBytes::recordLengthOf(layout));
    EXPECT_EQ(after.back(), char(0x1A));
    // After the save the store shows the three kept records too, after its own.
    EXPECT_EQ(descriptionsOf(store), (QStringList{"Neu", "Satz 1", "Satz 2", "Satz 3"}));
    EXPECT_TRUE(messages.shown.empty());
}

// First use on two workstations at the same moment: both go on with the one table made.
TEST_F(SharedTableTest, TwoProgramsMakingTheMissingTableAtOnceBothOpenIt)
{
    // Fifty rounds per kind give the two creators many chances to collide.
    constexpr int kRounds = 50;
    const QString start = folder + QStringLiteral("/start");
    for (const char* kind : {"address", "goods"}) {
        SCOPED_TRACE(kind);
        // kind is a plain char pointer, so the comparison goes through std::string_view to compare
        // text, not addresses.
        const QString path = folder + (kind == std::string_view("address") ? QStringLiteral("/Adress1.dbf")
                                                                           : QStringLiteral("/Artikel1.dbf"));
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            QFile::remove(path);
            QFile::remove(start);
            std::array<QProcess, 2> programs;
            for (QProcess& program : programs) {
                // Each helper is given --create, the kind, the table path and the start file that
                // releases both at once.
                program.start(QStringLiteral(KWB_DBF_APPENDER),
                              {QStringLiteral("--create"), QString::fromLatin1(kind), path, start});
                ASSERT_TRUE(program.waitForStarted());
            }
            ASSERT_TRUE(DbfBytes::writeFile(start, QByteArray()));
            for (QProcess& program : programs) {
                ASSERT_TRUE(program.waitForFinished(30000));
                EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
                ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
            }
            const QByteArray bytes = DbfBytes::readFile(path);
            if (kind == std::string_view("address")) {
                AddressTable table;
                ASSERT_EQ(table.Open(path), 1);
                // A single "Erster Eintrag" entry shows that one table was made, not two merged or
                // one made twice.
                ASSERT_EQ(table.FirstLines(), std::vector<QString>{QStringLiteral("Erster Eintrag")});
            } else {
                // Worked: eight field descriptors give 32 × 8 + 33 = 289 bytes. The goods table is
                // therefore a header alone, with no records and no end mark, and its count is 0.
                ASSERT_EQ(bytes.size(), 32 * 8 + 33);
                ASSERT_EQ(DbfBytes::get32(bytes, 4), 0u);
            }
            // Nothing is left beside the table.
            ASSERT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{QFileInfo(path).fileName(), QStringLiteral("start")}));
        }
        QFile::remove(path);
    }
    EXPECT_TRUE(messages.shown.empty());
}
