/*
 * Tests for CTarvolaStammDaten, a goods master table kept in a dBase file. Each store picks a file
 * with SelectFile or SelectConfiguredFile, reads it with Load, collects edits through AppendRecord
 * and ReplaceRecord, and writes them with Save. The fixture resets the settings registry and the
 * default data folder before each test, and records every message box the store shows. The tests
 * build tables byte by byte with DbfBytes and check the written bytes directly. That covers
 * creating the current layout, reading an older layout, refusing a foreign table, rejecting
 * overlong values, and saving on a full disk. The full-disk case runs in a child process.
 */
#include "entry/model/CTarvolaStammDaten.h"
#include "entry/model/EntryMessages.h"

#include "platform/model/Profile.h"
#include "tests/entry/model/DbfBytes.h"
#include "tests/entry/model/FakeEntryEnvironment.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

using DbfBytes::Layout;

namespace {

using Texts = std::array<QString, CTarvolaStammDaten::ColumnCount>;

const QString kSettings = QStringLiteral("Settings");

// A valid record in the current column order. Only the description and, when overridden, the first
// number change between tests. The default number has exactly the 8 characters the column holds.
Texts goods(const QString& description, const QString& code1 = QStringLiteral("84713000"))
{
    return {description,
            code1,
            QStringLiteral("00"),
            QStringLiteral("1234"),
            QStringLiteral("5678"),
            QStringLiteral("9"),
            QStringLiteral("CN"),
            QStringLiteral("09")};
}

// The default folder the store is expected to use when the settings name no file, under the
// documents directory taken from XDG_DOCUMENTS_DIR.
QString dataFolder()
{
    return qEnvironmentVariable("XDG_DOCUMENTS_DIR") + QStringLiteral("/Tarvola-Dozave");
}

// The older layout: seven description lines and the seven other columns.
Layout olderLayout()
{
    // Every field is a character field: seven 40-wide description lines, then five numbers, a
    // country and a region of width 8 each.
    Layout layout;
    for (int i = 1; i <= 7; ++i)
        layout.fields.push_back({QByteArray("TEXT") + QByteArray::number(i), 'C', 40});
    for (const char* name : {"NR1", "NR2", "NR3", "NR4", "NR5", "LAND", "REGION"})
        layout.fields.push_back({name, 'C', 8});
    return layout;
}

// Run in a child process: a clerk adds a record and saves, four times, on a disk that has
// room for half a record (a file-size limit, with SIGXFSZ ignored so that the cut write fails
// with EFBIG as on a full disk), and then once more with room again. Ends with the number of
// things that were not as they should be, each said on stderr.
[[noreturn]] void saveOnAFullDisk(const QString& folder)
{
    // Assertions cannot report from the child across EXPECT_EXIT, so each fault is printed and
    // counted, and the count becomes the exit code.
    int faults = 0;
    auto expect = [&faults](bool holds, const QString& what) {
        if (!holds) {
            std::fprintf(stderr, "%s\n", what.toUtf8().constData());
            ++faults;
        }
    };
    MessageBoxScript messages;
    CTarvolaStammDaten store;
    store.SelectFile(folder, QStringLiteral("ARTIKEL1.DBF"), CTarvolaStammDaten::KindCurrent);
    store.Load();
    const QByteArray before = DbfBytes::readFile(store.TablePath);
    // The file may grow by 140 bytes, half of one 280-byte record. Each appended record's write is
    // therefore cut short.
    rlimit limit{rlim_t(before.size() + 140), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    const QString failed = QStringLiteral("Nicht alle Warendaten konnten in %1 gespeichert werden:")
                               .arg(QDir::toNativeSeparators(store.TablePath));
    for (int i = 0; i < 4; ++i) {
        messages.shown.clear();
        store.AppendRecord(goods(QStringLiteral("B %1").arg(i)));
        expect(store.Save() == -1, QStringLiteral("save %1 did not fail").arg(i));
        // Two records were saved before the child ran, so the first record added here is number 3.
        // Each save names only the newly added record.
        QStringList expected = {failed, QStringLiteral("Datensatz %1 (B %2): Er konnte nicht in die Datei geschrieben "
                                                       "werden.")
                                            .arg(3 + i)
                                            .arg(i)};
        // From the second save on, the message also says how many records from earlier failed
        // saves are still unsaved: the single form for one, the counted form for more.
        if (i == 1)
            expected << EntryMessages::oneReportedRecordStillUnsaved();
        if (i > 1)
            expected << EntryMessages::reportedRecordsStillUnsaved().arg(i);
        expect(messages.texts() == QStringList{expected.join(u'\n')},
               QStringLiteral("save %1 said: %2").arg(i).arg(messages.texts().join(QStringLiteral("\n---\n"))));
        // Nothing of the record that did not fit stays past the count.
        expect(DbfBytes::readFile(store.TablePath) == before, QStringLiteral("save %1 left bytes").arg(i));
    }
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    messages.shown.clear();
    // With the limit lifted, the same store writes all four pending records in one save, without
    // any message.
    expect(store.Save() == 0, QStringLiteral("the save with room failed"));
    expect(messages.shown.empty(), messages.texts().join(u'\n'));
    // _Exit skips static destructors and atexit handlers in the forked child, so only the fault
    // count reaches the parent.
    std::_Exit(faults);
}

class CTarvolaStammDatenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the settings and the default data folder are cleared, so a test that uses the
        // configured file starts with no file present.
        TestEnvironment::resetRegistry();
        QDir(dataFolder()).removeRecursively();
    }

    // A store on a file in a folder of its own.
    void selectTemp(CTarvolaStammDaten& store, const QString& name = QStringLiteral("ARTIKEL1.DBF"), int kind = 3)
    {
        folder = TestEnvironment::makeTempDir();
        ASSERT_EQ(store.SelectFile(folder, name, kind), 0);
    }

    QString folder;
    MessageBoxScript messages;
    FakeEntryEnvironment environment;
};

}  // namespace

TEST_F(CTarvolaStammDatenTest, FirstLoadCreatesTheCurrentTableInTheDataFolder)
{
    CTarvolaStammDaten store;
    store.SelectConfiguredFile(environment);
    EXPECT_EQ(store.TablePath, dataFolder() + QStringLiteral("/ARTIKEL1.DBF"));
    ASSERT_EQ(store.Load(), 0);
    EXPECT_EQ(store.RecordCount(), 0);
    EXPECT_EQ(store.Kind, CTarvolaStammDaten::KindCurrent);
    const QByteArray bytes = DbfBytes::readFile(store.TablePath);
    // A 32-byte header, eight 32-byte field descriptors and one terminator byte make 32 * 8 + 33.
    // The new table holds no records.
    ASSERT_EQ(bytes.size(), 32 * 8 + 33);
    // The record length at offset 10 is 1 for the deletion flag plus the eight current field
    // widths, 280 in all.
    EXPECT_EQ(DbfBytes::get16(bytes, 10), 1 + 254 + 8 + 2 + 4 + 4 + 1 + 3 + 3);
    // The first field descriptor starts at offset 32 and names the description column.
    EXPECT_EQ(bytes.mid(32, 7), QByteArray("WBESCH1"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CTarvolaStammDatenTest, OlderLayoutWithoutFileGetsTheCurrentLayoutUnderItsName)
{
    // Setting 2 selects the older layout's file name and kind. Because no such file exists, Load
    // creates it in the current layout and switches the kind.
    Profile::instance().WriteProfileInt(kSettings, QStringLiteral("Stammdaten"), 2);
    CTarvolaStammDaten store;
    store.SelectConfiguredFile(environment);
    EXPECT_EQ(store.TablePath, dataFolder() + QStringLiteral("/ARTIKEL.DBF"));
    EXPECT_EQ(store.Kind, CTarvolaStammDaten::KindOlder);
    ASSERT_EQ(store.Load(), 0);
    EXPECT_EQ(store.Kind, CTarvolaStammDaten::KindCurrent);
    store.AppendRecord(goods(QStringLiteral("Rechner")));
    ASSERT_EQ(store.Save(), 0);

    // A second store reading through the same settings finds the record written under the older
    // name.
    CTarvolaStammDaten again;
    again.SelectConfiguredFile(environment);
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.RecordCount(), 1);
    EXPECT_EQ(again.RecordTexts(0), goods(QStringLiteral("Rechner")));
}

TEST_F(CTarvolaStammDatenTest, ConfiguredPathIsSplitAndFoundWhateverItsCase)
{
    folder = TestEnvironment::makeTempDir();
    const QString actual = folder + QStringLiteral("/artikel1.dbf");
    {
        CTarvolaStammDaten maker;
        ASSERT_EQ(maker.SelectFile(folder, QStringLiteral("artikel1.dbf"), 3), 0);
        // The first store creates the lower-case file. The settings then name it in another case,
        // and selection must resolve to the existing file instead of creating a second one.
        ASSERT_EQ(maker.CreateTable(), 1);
    }
    Profile::instance().WriteProfileString(kSettings, QStringLiteral("StammdatenDatei"),
                                           folder + QStringLiteral("/Artikel1.DBF"));
    CTarvolaStammDaten store;
    store.SelectConfiguredFile(environment);
    EXPECT_EQ(store.TablePath, actual);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(CTarvolaStammDatenTest, ConfiguredFileInAFolderThatDoesNotExistIsReportedOnce)
{
    folder = TestEnvironment::makeTempDir();
    const QString missing = folder + QStringLiteral("/fehlt/ARTIKEL1.DBF");
    Profile::instance().WriteProfileString(kSettings, QStringLiteral("StammdatenDatei"), missing);
    CTarvolaStammDaten store;
    store.SelectConfiguredFile(environment);
    // The missing folder makes Load fail after one message and leaves it uncreated.
    EXPECT_EQ(store.Load(), -1);
    EXPECT_EQ(store.RecordCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QDir::toNativeSeparators(missing) + QStringLiteral(" wurde nicht gefunden."));
    EXPECT_FALSE(QDir(folder + QStringLiteral("/fehlt")).exists());
}

TEST_F(CTarvolaStammDatenTest, NewRecordsChangedRecordsAndDescriptionsRoundTrip)
{
    CTarvolaStammDaten store;
    selectTemp(store);
    ASSERT_EQ(store.Load(), 0);
    const QString threeLines = QStringLiteral("Tablet-Rechner\r\n  mit Hülle\r\n5 Stück à 20 €");
    store.AppendRecord(goods(QStringLiteral("Erster")));
    store.AppendRecord(goods(threeLines));
    store.AppendRecord(goods(QStringLiteral("Dritter")));
    ASSERT_EQ(store.Save(), 0);
    // A successful save clears every change flag.
    EXPECT_EQ(store.ChangeFlags, (std::vector<uint8_t>{0, 0, 0}));

    const QByteArray before = DbfBytes::readFile(store.TablePath);
    ASSERT_TRUE(store.ReplaceRecord(1, goods(QStringLiteral("Zweiter, neu"), QStringLiteral("12345678"))));
    ASSERT_EQ(store.Save(), 0);
    const QByteArray after = DbfBytes::readFile(store.TablePath);
    ASSERT_EQ(after.size(), before.size());
    // Offset 8 holds the header length and offset 10 the record length. Only the replaced second
    // record's bytes may differ, so the first record and everything after the second must match.
    const int header = DbfBytes::get16(before, 8);
    const int length = DbfBytes::get16(before, 10);
    EXPECT_EQ(after.mid(header, length), before.mid(header, length));
    EXPECT_EQ(after.mid(header + 2 * length), before.mid(header + 2 * length));
    EXPECT_NE(after.mid(header + length, length), before.mid(header + length, length));

    CTarvolaStammDaten again;
    ASSERT_EQ(again.SelectFile(folder, QStringLiteral("ARTIKEL1.DBF"), 3), 0);
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.RecordCount(), 3);
    EXPECT_EQ(again.RecordTexts(0)[0], QStringLiteral("Erster"));
    EXPECT_EQ(again.RecordTexts(1), goods(QStringLiteral("Zweiter, neu"), QStringLiteral("12345678")));

    // The euro sign is written as "E" by the code page conversion.
    store.ReplaceRecord(2, goods(threeLines));
    ASSERT_EQ(store.Save(), 0);
    ASSERT_EQ(again.Load(), 0);
    // Multi-line descriptions and umlauts survive a save and a reload by a second store. Only the
    // euro sign changes.
    EXPECT_EQ(again.RecordTexts(2)[0], QStringLiteral("Tablet-Rechner\r\n  mit Hülle\r\n5 Stück à 20 E"));
}

TEST_F(CTarvolaStammDatenTest, SaveWithoutChangesWritesNothing)
{
    CTarvolaStammDaten store;
    selectTemp(store);
    ASSERT_EQ(store.Load(), 0);
    // Saving with no changes must leave the file byte for byte as it was, both when empty and
    // after a reload.
    const QByteArray empty = DbfBytes::readFile(store.TablePath);
    ASSERT_EQ(store.Save(), 0);
    EXPECT_EQ(DbfBytes::readFile(store.TablePath), empty);

    store.AppendRecord(goods(QStringLiteral("Eins")));
    ASSERT_EQ(store.Save(), 0);
    const QByteArray one = DbfBytes::readFile(store.TablePath);
    ASSERT_EQ(store.Load(), 0);
    ASSERT_EQ(store.Save(), 0);
    EXPECT_EQ(DbfBytes::readFile(store.TablePath), one);
}

TEST_F(CTarvolaStammDatenTest, OverlongValueIsReportedAndNeitherStoredNorCopiedFromAnotherRecord)
{
    CTarvolaStammDaten store;
    selectTemp(store);
    ASSERT_EQ(store.Load(), 0);
    store.AppendRecord(goods(QStringLiteral("Gut")));
    ASSERT_EQ(store.Save(), 0);
    const QByteArray before = DbfBytes::readFile(store.TablePath);

    // A 9-character and a 10-character value exceed the 8-wide column. The whole save is refused
    // with one message, so the valid first record's old bytes stay as well.
    store.AppendRecord(goods(QStringLiteral("Zu lang"), QStringLiteral("123456789")));
    ASSERT_TRUE(store.ReplaceRecord(0, goods(QStringLiteral("Gut, geändert"), QStringLiteral("1234567890"))));
    EXPECT_EQ(store.Save(), -1);
    // Both records keep their change flags, so a later save retries them.
    EXPECT_EQ(store.ChangeFlags, (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(DbfBytes::readFile(store.TablePath), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("WNR1 ist länger als 8 Zeichen")))
        << messages.shown[0].text.toStdString();

    // Once mended, both are written.
    store.ReplaceRecord(0, goods(QStringLiteral("Gut, geändert")));
    store.ReplaceRecord(1, goods(QStringLiteral("Jetzt passend")));
    EXPECT_EQ(store.Save(), 0);
    CTarvolaStammDaten again;
    again.SelectFile(folder, QStringLiteral("ARTIKEL1.DBF"), 3);
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.RecordCount(), 2);
    EXPECT_EQ(again.RecordTexts(1)[0], QStringLiteral("Jetzt passend"));
}

TEST_F(CTarvolaStammDatenTest, OlderLayoutIsChosenFromTheFileAndSpreadsTheDescription)
{
    folder = TestEnvironment::makeTempDir();
    const QString path = folder + QStringLiteral("/ARTIKEL.DBF");
    Layout layout = olderLayout();
    // The header promises one record, matching the single record passed to DbfBytes::table.
    layout.count = 1;
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {{"Zeile 1", "Zeile 2", "", "", "", "", "", "8471",
                                                                    "00", "1", "2", "3", "DE", "05"}})));

    // The setting still names the current layout.
    CTarvolaStammDaten store;
    ASSERT_EQ(store.SelectFile(folder, QStringLiteral("ARTIKEL.DBF"), 3), 0);
    ASSERT_EQ(store.Load(), 0);
    EXPECT_EQ(store.Kind, CTarvolaStammDaten::KindOlder);
    ASSERT_EQ(store.RecordCount(), 1);
    // The seven description fields are joined with CRLF, so two filled lines and five empty ones
    // leave six separators.
    EXPECT_EQ(store.Columns[0][0], QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(store.Columns[1][0], QStringLiteral("8471"));
    EXPECT_EQ(store.Columns[7][0], QStringLiteral("05"));
    // The number columns of the older layout are 8 wide, the same as in the current layout.
    EXPECT_EQ(store.ColumnLimit(1), 8);

    store.AppendRecord({QStringLiteral("A\r\nB\r\nC"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("AT"), QStringLiteral("")});
    ASSERT_EQ(store.Save(), 0);
    const QByteArray bytes = DbfBytes::readFile(path);
    // The header length plus one record length is the offset of the second record.
    const int record2 = DbfBytes::get16(bytes, 8) + DbfBytes::get16(bytes, 10);
    // After the blank deletion flag, each description line fills its own 40-wide field, padded
    // with blanks.
    EXPECT_EQ(bytes.mid(record2, 1 + 3 * 40), QByteArray(" ") + QByteArray("A").leftJustified(40) +
                                                  QByteArray("B").leftJustified(40) +
                                                  QByteArray("C").leftJustified(40));
    // The country field follows the seven 40-wide lines and the five 8-wide numbers.
    EXPECT_EQ(bytes.mid(record2 + 1 + 7 * 40 + 5 * 8, 8), QByteArray("AT      "));
    // The record count at offset 4 now reads 2.
    EXPECT_EQ(DbfBytes::get32(bytes, 4), 2u);

    // More than seven lines do not fit the older layout.
    store.AppendRecord(goods(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"), QStringLiteral("1")));
    EXPECT_EQ(store.Save(), -1);
    // The refused record stays marked as changed.
    EXPECT_EQ(store.ChangeFlags.back(), 1);
}

TEST_F(CTarvolaStammDatenTest, TableOfAnotherLayoutIsRefusedAndNeverWritten)
{
    folder = TestEnvironment::makeTempDir();
    const QString path = folder + QStringLiteral("/ARTIKEL1.DBF");
    Layout layout;
    layout.fields = {{"ADRESS1", 'C', 80}, {"ZOLLNR", 'C', 25}};
    const QByteArray bytes = DbfBytes::table(layout, {{"Fremd", "1"}});
    ASSERT_TRUE(DbfBytes::writeFile(path, bytes));

    CTarvolaStammDaten store;
    ASSERT_EQ(store.SelectFile(folder, QStringLiteral("ARTIKEL1.DBF"), 3), 0);
    // A table with other fields is refused on load. Save then fails too, and the file bytes stay
    // as they were.
    EXPECT_EQ(store.Load(), -1);
    EXPECT_EQ(store.RecordCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("enthält keine Warenstammdaten")));

    store.AppendRecord(goods(QStringLiteral("Neu")));
    EXPECT_EQ(store.Save(), -1);
    EXPECT_EQ(store.ChangeFlags.back(), 1);
    EXPECT_EQ(DbfBytes::readFile(path), bytes);
}

TEST_F(CTarvolaStammDatenTest, SelectFileRefusesOtherKindsAndReplaceRefusesIndexOutside)
{
    CTarvolaStammDaten store;
    // Kind 1 is refused and leaves the store with no kind and no path. Load on such a store then
    // returns 0 with no records, so ReplaceRecord has no index to accept.
    EXPECT_EQ(store.SelectFile(QString(), QStringLiteral("X.DBF"), 1), -1);
    EXPECT_EQ(store.Kind, CTarvolaStammDaten::KindNone);
    EXPECT_TRUE(store.TablePath.isEmpty());
    EXPECT_EQ(store.Load(), 0);
    EXPECT_FALSE(store.ReplaceRecord(-1, goods(QStringLiteral("x"))));
    EXPECT_FALSE(store.ReplaceRecord(0, goods(QStringLiteral("x"))));
}

TEST_F(CTarvolaStammDatenTest, LoadReadsEveryRecordOfALargeTableUpToWhereTheFileEnds)
{
    folder = TestEnvironment::makeTempDir();
    const QString path = folder + QStringLiteral("/ARTIKEL1.DBF");
    Layout layout;
    for (const CTarvolaStammDaten::FieldSpec& field : CTarvolaStammDaten::CurrentLayout)
        layout.fields.push_back({field.name, 'C', uint8_t(field.width)});
    // Far more records than one read takes; the header promises one more than the file holds.
    constexpr int kRecords = 3000;
    // The header claims 3001 records, but the last one is cut to 100 bytes. Load must stop at the
    // last whole record.
    layout.count = kRecords + 1;
    QByteArray bytes = DbfBytes::header(layout);
    for (int i = 0; i < kRecords; ++i)
        bytes += DbfBytes::record(layout, {"Ware " + QByteArray::number(i) + "\r\n\xC4pfel", QByteArray::number(i),
                                           "00", "", "", "", "CN", ""});
    bytes += DbfBytes::record(layout, {"abgeschnitten"}).left(100);
    ASSERT_TRUE(DbfBytes::writeFile(path, bytes));

    CTarvolaStammDaten store;
    ASSERT_EQ(store.SelectFile(folder, QStringLiteral("ARTIKEL1.DBF"), 3), 0);
    ASSERT_EQ(store.Load(), 0);
    ASSERT_EQ(store.RecordCount(), kRecords);
    for (int i = 0; i < kRecords; ++i) {
        ASSERT_EQ(store.Columns[0][i], QStringLiteral("Ware %1\r\nÄpfel").arg(i)) << i;
        ASSERT_EQ(store.Columns[1][i], QString::number(i)) << i;
        // Fields written empty read back as null QStrings.
        ASSERT_EQ(store.Columns[3][i], QString()) << i;
    }
    EXPECT_EQ(store.Columns[6][kRecords - 1], QStringLiteral("CN"));
    EXPECT_EQ(store.ChangeFlags, std::vector<uint8_t>(kRecords, 0));
}

TEST_F(CTarvolaStammDatenTest, FullDiskNamesEachRecordOnceAndLeavesNothingPastTheCount)
{
    CTarvolaStammDaten store;
    selectTemp(store);
    ASSERT_EQ(store.Load(), 0);
    store.AppendRecord(goods(QStringLiteral("Satz 1")));
    store.AppendRecord(goods(QStringLiteral("Satz 2")));
    ASSERT_EQ(store.Save(), 0);

    // The child runs against the same folder. Exit code 0 means no fault was counted.
    EXPECT_EXIT(saveOnAFullDisk(folder), ::testing::ExitedWithCode(0), "");
    ASSERT_EQ(store.Load(), 0);
    // The parent reloads what the child left: the two first records and the four written by the
    // final save.
    EXPECT_EQ(store.Columns[0], (QStringList{"Satz 1", "Satz 2", "B 0", "B 1", "B 2", "B 3"}));
    const QByteArray bytes = DbfBytes::readFile(store.TablePath);
    // The file holds the header, six 280-byte records and the end-of-file byte 0x1A, with nothing
    // left over from the cut writes.
    EXPECT_EQ(bytes.size(), 32 * 8 + 33 + 6 * 280 + 1);
    EXPECT_EQ(bytes.back(), char(0x1A));
}
