/*
 * Tests CdBaseDocument as a reader and writer of DBF table files, checking both the results of its
 * calls and the exact bytes it leaves on disk. Each test puts a file in a fresh temporary folder,
 * either through AddField declarations and CreateTable or by writing bytes built with the DbfBytes
 * helpers. It then opens the file with OnOpenDocument and calls ReadRecord, SetString, NewRecord
 * and WriteRecord in the order a caller would. The fixture's MessageBoxScript collects the
 * messages the table shows, so refusals are checked by their text. Offsets follow the file layout:
 * a 32-byte header, 32 bytes per field descriptor, a terminator byte, then fixed-length records
 * that each start with a flag byte.
 */
#include "entry/model/CdBaseDocument.h"

#include "tests/entry/model/DbfBytes.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UnprivilegedUser.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

using DbfBytes::Field;
using DbfBytes::Layout;

namespace {

// Two character fields, of 10 and 3 bytes. With the flag byte a record is 1 + 10 + 3 = 14 bytes,
// and the header is 32 + 2 * 32 + 1 = 97 bytes; most tests use these two numbers as offsets.
Layout twoFields()
{
    Layout layout;
    layout.fields = {{"NAME", 'C', 10}, {"CODE", 'C', 3}};
    return layout;
}

QString tempTable(const QString& name = QStringLiteral("t.dbf"))
{
    return TestEnvironment::makeTempDir() + u'/' + name;
}

// Clears any earlier declaration before adding fields. The names go in mixed case, while the
// created file and GetFieldNames show them in capitals.
void declareTwoFields(CdBaseDocument& table)
{
    table.DeleteContents();
    table.AddField(QStringLiteral("name"), 'C', 10, 0);
    table.AddField(QStringLiteral("Code"), 'C', 3, 0);
}

// Gives the text of a field of the current record and discards GetString's result code.
QString fieldText(CdBaseDocument& table, int position)
{
    QString text;
    table.GetString(position, text);
    return text;
}

class CdBaseDocumentTest : public ::testing::Test {
protected:
    // Collects every message the table would show, so tests can check both how many were shown and
    // their text.
    MessageBoxScript messages;
};

}  // namespace

TEST_F(CdBaseDocumentTest, CreatedTableHasHeaderDescriptorsAndTerminatorOnly)
{
    const QString path = tempTable();
    CdBaseDocument table;
    declareTwoFields(table);
    // Returns 1 on success and leaves the table open, which is why it is closed before the file is
    // read back.
    ASSERT_EQ(table.CreateTable(path, 0), 1);
    table.CloseTable();

    const QByteArray bytes = DbfBytes::readFile(path);
    // For two descriptors the file is 32 + 2 * 32 + 1 = 97 bytes: header, descriptors and
    // terminator, with no record and no end mark.
    ASSERT_EQ(bytes.size(), 32 * 2 + 33);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(uint8_t(bytes[0]), 3);
    // The date bytes hold today's year minus 1900, then the month and the day.
    EXPECT_EQ(uint8_t(bytes[1]), today.year() - 1900);
    EXPECT_EQ(uint8_t(bytes[2]), today.month());
    EXPECT_EQ(uint8_t(bytes[3]), today.day());
    // The record count at offset 4 is zero, header length 97 is at offset 8 and record length 14
    // at offset 10.
    EXPECT_EQ(DbfBytes::get32(bytes, 4), 0u);
    EXPECT_EQ(DbfBytes::get16(bytes, 8), 97);
    EXPECT_EQ(DbfBytes::get16(bytes, 10), 14);
    // Each name is padded with zero bytes to 11 and stored in capitals, with the type letter at
    // offset 11 and the length at offset 16 of its descriptor.
    EXPECT_EQ(bytes.mid(32, 11), QByteArray("NAME\0\0\0\0\0\0\0", 11));
    EXPECT_EQ(bytes[32 + 11], 'C');
    EXPECT_EQ(uint8_t(bytes[32 + 16]), 10);
    EXPECT_EQ(bytes.mid(64, 5), QByteArray("CODE\0", 5));
    EXPECT_EQ(bytes.back(), char(0x0D));
    // There is no end-of-file mark yet; 0x1A is written only once a record is appended.
    EXPECT_FALSE(bytes.contains(char(0x1A)));

    // Reopening the file just written gives back the upper-case names and no records.
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    EXPECT_EQ(table.GetFieldNames(), (QStringList{QStringLiteral("NAME"), QStringLiteral("CODE")}));
    EXPECT_EQ(table.GetRecordCount(), 0u);
}

TEST_F(CdBaseDocumentTest, CreateLeavesAnExistingFileUnlessToldToReplaceIt)
{
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, "not a table"));
    CdBaseDocument table;
    declareTwoFields(table);
    // With replace flag 0 an existing file is left as it was and 0 is returned. With 1 it is
    // replaced by a fresh 97-byte table, and neither case shows a message.
    EXPECT_EQ(table.CreateTable(path, 0), 0);
    EXPECT_EQ(DbfBytes::readFile(path), QByteArray("not a table"));
    EXPECT_EQ(table.CreateTable(path, 1), 1);
    EXPECT_EQ(DbfBytes::readFile(path).size(), 97);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CdBaseDocumentTest, AppendOnEmptyTableWritesBlankRecordEndMarkAndCount)
{
    const QString path = tempTable();
    CdBaseDocument table;
    declareTwoFields(table);
    ASSERT_EQ(table.CreateTable(path, 0), 1);
    // An empty table has no record 1 to read. A write may only touch an existing record or append
    // the one right after the last, so 3 is refused while 1 appends.
    EXPECT_EQ(table.ReadRecord(1), -1);
    EXPECT_EQ(table.WriteRecord(3), -1);
    EXPECT_EQ(table.WriteRecord(1), 1);
    EXPECT_EQ(table.GetRecordCount(), 1u);
    // After one append the next free number is 2, so 3 is still refused.
    EXPECT_EQ(table.WriteRecord(3), -1);

    const QByteArray bytes = DbfBytes::readFile(path);
    // The file holds 97 header bytes, one record of 14, then the 0x1A end mark, and the count at
    // offset 4 becomes 1.
    ASSERT_EQ(bytes.size(), 97 + 14 + 1);
    EXPECT_EQ(DbfBytes::get32(bytes, 4), 1u);
    // Never NUL bytes: a new record is all blanks.
    EXPECT_EQ(bytes.mid(97, 14), QByteArray(14, ' '));
    EXPECT_EQ(bytes.back(), char(0x1A));
}

TEST_F(CdBaseDocumentTest, NewRecordStartsBlankAndAppendsAfterTheLast)
{
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(twoFields(), {{"Erster", "AB"}})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    ASSERT_EQ(table.ReadRecord(1), 1);
    // NewRecord returns the number after the last record and blanks the buffer, so field 0 reads
    // empty.
    EXPECT_EQ(table.NewRecord(), 2);
    EXPECT_EQ(fieldText(table, 0), QString());
    ASSERT_EQ(table.SetString(1, QStringLiteral("XY")), 0);
    EXPECT_EQ(table.WriteRecord(2), 2);
    table.CloseTable();
    const QByteArray bytes = DbfBytes::readFile(path);
    // Record 2 is a blank flag, ten blanks for the untouched NAME, then XY padded to three; record
    // 1 is left as it was.
    EXPECT_EQ(bytes.mid(97 + 14, 14), QByteArray("           XY "));
    EXPECT_EQ(bytes.mid(97, 14), QByteArray(" Erster    AB "));
}

TEST_F(CdBaseDocumentTest, FieldValuesKeepLeadingBlanksAndRefuseOverlongTexts)
{
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(twoFields(), {{"alt", "A"}})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    ASSERT_EQ(table.ReadRecord(1), 1);

    EXPECT_EQ(table.SetString(1, QStringLiteral("ABC")), 0);
    EXPECT_EQ(table.GetStringBytes(1), QByteArray("ABC"));
    // CODE holds 3 bytes, so 4 are refused and the field keeps its former value.
    EXPECT_EQ(table.SetString(1, QStringLiteral("ABCD")), CdBaseDocument::ResultTooLong);
    EXPECT_EQ(table.GetStringBytes(1), QByteArray("ABC"));
    // Beyond any buffer the conversion has: still too long, never stored empty.
    EXPECT_EQ(table.SetString(0, QString(20000, u'x')), CdBaseDocument::ResultTooLong);
    EXPECT_EQ(fieldText(table, 0), QStringLiteral("alt"));

    // On reading, trailing blanks are dropped while the two leading ones stay.
    EXPECT_EQ(table.SetString(0, QStringLiteral("  zwei  ")), 0);
    ASSERT_EQ(table.WriteRecord(1), 1);
    ASSERT_EQ(table.ReadRecord(1), 1);
    EXPECT_EQ(fieldText(table, 0), QStringLiteral("  zwei"));
    EXPECT_EQ(fieldText(table, 1), QStringLiteral("ABC"));
}

TEST_F(CdBaseDocumentTest, UmlautsAndEuroGoThroughCodePage1252)
{
    const QString path = tempTable();
    Layout layout = twoFields();
    // "Köln €" as another program writes it: ö = F6, € = 80.
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {{"K\xF6ln \x80", ""}})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    ASSERT_EQ(table.ReadRecord(1), 1);
    // Reading converts the stored bytes from code page 1252.
    EXPECT_EQ(fieldText(table, 0), QStringLiteral("Köln €"));

    ASSERT_EQ(table.SetString(0, QStringLiteral("Müßig – 5€")), 0);
    // The converter writes dashes and the euro sign as plain letters.
    EXPECT_EQ(table.GetStringBytes(0), QByteArray("M\xFC\xDFig - 5E"));
    ASSERT_EQ(table.WriteRecord(1), 1);
    ASSERT_EQ(table.ReadRecord(1), 1);
    // What is read back is the converted text, not the text that was set.
    EXPECT_EQ(fieldText(table, 0), QStringLiteral("Müßig - 5E"));
}

TEST_F(CdBaseDocumentTest, PositionsAndRecordStateAreChecked)
{
    // NAME is a character field of 4 and MENGE a numeric field of 5, so records are 10 bytes.
    const Layout layout{.fields = {{"NAME", 'C', 4}, {"MENGE", 'N', 5}}};
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {{"abc", "   12"}})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    QString text;
    // Before any ReadRecord there is no record buffer to read or set.
    EXPECT_EQ(table.GetString(0, text), CdBaseDocument::ResultNoRecord);
    EXPECT_EQ(table.SetString(0, QStringLiteral("x")), CdBaseDocument::ResultNoRecord);
    ASSERT_EQ(table.ReadRecord(1), 1);
    // Field 1 is numeric, so both text accessors refuse it with ResultNotCharacter rather than
    // throwing.
    EXPECT_EQ(table.GetString(1, text), CdBaseDocument::ResultNotCharacter);
    EXPECT_EQ(table.SetString(1, QStringLiteral("1")), CdBaseDocument::ResultNotCharacter);
    // Positions outside 0 and 1 are a caller error and throw invalid_argument.
    EXPECT_THROW(table.GetString(2, text), std::invalid_argument);
    EXPECT_THROW(table.SetString(-1, text), std::invalid_argument);
}

TEST_F(CdBaseDocumentTest, DeletedRecordReadsAndWritesBackActive)
{
    const QString path = tempTable();
    Layout layout = twoFields();
    layout.count = 1;
    // One record carrying the deletion flag '*', followed by the end mark.
    QByteArray bytes = DbfBytes::header(layout) + DbfBytes::record(layout, {"weg", "X"}, '*') + char(0x1A);
    ASSERT_TRUE(DbfBytes::writeFile(path, bytes));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    // A deleted record reads like any other. Writing it back sets its flag byte at offset 97 to
    // blank, which makes it active.
    ASSERT_EQ(table.ReadRecord(1), 1);
    EXPECT_EQ(fieldText(table, 0), QStringLiteral("weg"));
    ASSERT_EQ(table.WriteRecord(1), 1);
    EXPECT_EQ(DbfBytes::readFile(path)[97], ' ');
}

TEST_F(CdBaseDocumentTest, ReadingAnotherRecordWritesBackOnlyAModifiedOne)
{
    const QString path = tempTable();
    const Layout layout = twoFields();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {{"eins", "1"}, {"zwei", "2"}})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    ASSERT_EQ(table.ReadRecord(1), 1);
    // Another program changes record 1; an unmodified buffer must not overwrite that.
    {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        other.seek(97 + 1);
        other.write("fremd");
    }
    // Record 1 was not modified, so moving to record 2 does not write it back, and the other
    // program's bytes survive.
    ASSERT_EQ(table.ReadRecord(2), 2);
    EXPECT_EQ(DbfBytes::readFile(path).mid(98, 5), QByteArray("fremd"));

    ASSERT_EQ(table.SetString(0, QStringLiteral("ZWEI")), 0);
    // This time the buffer of record 2 was modified, so reading record 1 first writes it back at
    // 97 + 14: flag, ZWEI padded to ten, 2 padded to three.
    ASSERT_EQ(table.ReadRecord(1), 1);
    EXPECT_EQ(DbfBytes::readFile(path).mid(97 + 14, 14), QByteArray(" ZWEI      2  "));
}

TEST_F(CdBaseDocumentTest, FailedAppendNeverLandsInTheRecordReadBefore)
{
    const QString path = tempTable();
    const Layout layout = twoFields();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {{"eins", "1"}})));
    const QByteArray before = DbfBytes::readFile(path);
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    ASSERT_EQ(table.ReadRecord(1), 1);
    // The texts of a new entry set into the buffer of record 1, then a write that fails.
    ASSERT_EQ(table.SetString(0, QStringLiteral("neu")), 0);
    // With one record present, a write to 3 fails. Afterwards no record is current and the changed
    // buffer is dropped, so record 1 still reads eins and the file stays byte for byte the same.
    EXPECT_EQ(table.WriteRecord(3), -1);
    EXPECT_EQ(table.GetCurrentRecord(), 0u);
    EXPECT_EQ(table.ReadRecord(1), 1);
    EXPECT_EQ(fieldText(table, 0), QStringLiteral("eins"));
    table.CloseTable();
    EXPECT_EQ(DbfBytes::readFile(path), before);
}

TEST_F(CdBaseDocumentTest, ForeignHeaderKeepsItsLengthsVersionAndBytesOnAppend)
{
    // A padded header as other programs write it: 7 zero bytes after the terminator,
    // counted in the header length, a record two bytes longer than its fields, version
    // 0x83 and a language driver byte.
    Layout layout = twoFields();
    // The header length becomes 32 + 2 * 32 + 1 + 7 = 104, and each record carries two bytes
    // beyond the 14 its fields use.
    layout.version = 0x83;
    layout.padding = 7;
    layout.recordLength = 16;
    layout.languageDriver = 0x57;
    layout.count = 1;
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {{"eins", "1"}})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    EXPECT_EQ(table.GetFieldCount(), 2);
    // Header and record lengths are taken from the file, not derived from the field descriptors.
    EXPECT_EQ(table.GetHeaderLength(), 97 + 7);
    EXPECT_EQ(table.GetRecordLength(), 16);
    ASSERT_EQ(table.ReadRecord(1), 1);
    EXPECT_EQ(fieldText(table, 1), QStringLiteral("1"));
    ASSERT_EQ(table.NewRecord(), 2);
    ASSERT_EQ(table.SetString(0, QStringLiteral("zwei")), 0);
    ASSERT_EQ(table.WriteRecord(2), 2);
    table.CloseTable();

    const QByteArray bytes = DbfBytes::readFile(path);
    const QByteArray original = DbfBytes::header(layout);
    // The file is 104 header bytes, two 16-byte records and the end mark: 137 bytes.
    ASSERT_EQ(bytes.size(), 104 + 2 * 16 + 1);
    EXPECT_EQ(uint8_t(bytes[0]), 0x83);
    // Of the header only the first 8 bytes may change: version, date and count. Bytes 8 to 103
    // must match the original: the lengths, reserved bytes, language driver, descriptors and
    // padding.
    EXPECT_EQ(DbfBytes::get32(bytes, 4), 2u);
    EXPECT_EQ(bytes.mid(8, 104 - 8), original.mid(8));
    // The appended record is blanks across all 16 bytes: the flag, zwei padded to ten, three
    // blanks for CODE and the two extra bytes.
    EXPECT_EQ(bytes.mid(104 + 16, 16), QByteArray(" zwei          ") + ' ');
    EXPECT_EQ(bytes.back(), char(0x1A));
}

TEST_F(CdBaseDocumentTest, RecordsAppendedByAnotherTableObjectBecomeVisible)
{
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(twoFields(), {{"eins", "1"}})));
    CdBaseDocument first;
    CdBaseDocument second;
    ASSERT_EQ(first.OnOpenDocument(path), 1);
    ASSERT_EQ(second.OnOpenDocument(path), 1);
    second.NewRecord();
    second.SetString(0, QStringLiteral("zwei"));
    ASSERT_EQ(second.WriteRecord(2), 2);
    // The first object sees the record the second one appended without reopening the file.
    EXPECT_EQ(first.GetRecordCount(), 2u);
    ASSERT_EQ(first.ReadRecord(2), 2);
    EXPECT_EQ(fieldText(first, 0), QStringLiteral("zwei"));
}

namespace {

// One damaged or unusual file, together with what opening it must give.
struct HeaderCase {
    const char* what;
    QByteArray bytes;
    // -1: refused as a damaged table; otherwise the readable record count.
    int records;
};

// Each case changes one thing about a valid two-field table. The lambda copies the good layout and
// applies that change.
std::vector<HeaderCase> headerCases()
{
    const Layout good = twoFields();
    const QByteArray oneRecord = DbfBytes::record(good, {"eins", "1"});
    auto with = [&](auto change) {
        Layout layout = good;
        change(layout);
        return layout;
    };
    std::vector<HeaderCase> cases;
    cases.push_back({"empty file", QByteArray(), -1});
    cases.push_back({"shorter than a header", DbfBytes::header(good).left(31), -1});
    cases.push_back({"version 2", DbfBytes::table(with([](Layout& l) { l.version = 2; }), {}), -1});
    cases.push_back({"version 0x30", DbfBytes::table(with([](Layout& l) { l.version = 0x30; }), {}), -1});
    // A header length of 64 leaves no room for the 32-byte header, one descriptor and the
    // terminator, which together need 65.
    cases.push_back(
        {"header length below one field", DbfBytes::table(with([](Layout& l) { l.headerLength = 64; }), {}), -1});
    cases.push_back(
        {"header length past the end", DbfBytes::header(with([](Layout& l) { l.headerLength = 500; })), -1});
    cases.push_back(
        {"record length 0xFFFF", DbfBytes::table(with([](Layout& l) { l.recordLength = 0xFFFF; }), {}), -1});
    cases.push_back(
        {"record length above the buffer", DbfBytes::table(with([](Layout& l) { l.recordLength = 4001; }), {}), -1});
    // The fields need 1 + 10 + 3 = 14 bytes, one more than 13.
    cases.push_back(
        {"fields past the record length", DbfBytes::table(with([](Layout& l) { l.recordLength = 13; }), {}), -1});
    // With no descriptors, 32 padding bytes stand where a descriptor would be, so no field
    // precedes the terminator.
    cases.push_back({"no field before the terminator",
                     DbfBytes::table(with([](Layout& l) {
                                         l.fields.clear();
                                         l.padding = 32;
                                     }),
                                     {}),
                     -1});
    // The count is cut down to the whole records the file holds: 8733 claimed, 2 present.
    cases.push_back({"count larger than the records present",
                     DbfBytes::header(with([](Layout& l) { l.count = 8733; })) + oneRecord + oneRecord + char(0x1A),
                     2});
    // Count 2 but only 5 bytes of the second record, so one record is readable.
    cases.push_back({"truncated last record",
                     DbfBytes::header(with([](Layout& l) { l.count = 2; })) + oneRecord + oneRecord.left(5), 1});
    cases.push_back({"end mark missing", DbfBytes::header(with([](Layout& l) { l.count = 1; })) + oneRecord, 1});
    cases.push_back({"padding after the terminator",
                     DbfBytes::header(with([](Layout& l) {
                         l.count = 1;
                         l.padding = 40;
                     })) +
                         oneRecord + char(0x1A),
                     1});
    // On opening, records beyond the header count are not counted.
    cases.push_back({"count smaller than the records present",
                     DbfBytes::header(with([](Layout& l) { l.count = 1; })) + oneRecord + oneRecord + char(0x1A), 1});
    // The layout's 0 means "computed", so the zero goes in by hand.
    Layout zero = good;
    QByteArray zeroLength = DbfBytes::table(zero, {});
    // Offset 10 holds the record length.
    DbfBytes::put16(zeroLength, 10, 0);
    cases.push_back({"record length exactly 0", zeroLength, -1});
    return cases;
}

}  // namespace

TEST_F(CdBaseDocumentTest, DamagedHeadersAreRefusedAndCountsNeverReachPastTheFile)
{
    for (const HeaderCase& c : headerCases()) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh file and table object, and the message list is cleared, so every
        // refusal must show exactly one message naming the path.
        messages.shown.clear();
        const QString path = tempTable();
        ASSERT_TRUE(DbfBytes::writeFile(path, c.bytes));
        CdBaseDocument table;
        if (c.records < 0) {
            EXPECT_EQ(table.OnOpenDocument(path), 0);
            EXPECT_FALSE(table.IsOpen());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, path + QStringLiteral(" hat ein unerwartetes Dateiformat."));
            continue;
        }
        ASSERT_EQ(table.OnOpenDocument(path), 1);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(table.GetFieldCount(), 2);
        EXPECT_EQ(table.GetRecordCount(), uint32_t(c.records));
        for (int n = 1; n <= c.records; ++n) {
            ASSERT_EQ(table.ReadRecord(uint32_t(n)), n);
            EXPECT_EQ(fieldText(table, 0), QStringLiteral("eins"));
        }
        // Reading one past the count fails, so no case yields a record beyond the file.
        EXPECT_EQ(table.ReadRecord(uint32_t(c.records) + 1), -1);
    }
}

TEST_F(CdBaseDocumentTest, HeaderDateYearCountsFrom1900)
{
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(twoFields(), {})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    // The helper writes a fixed header date, and the year byte comes back raw, counted from 1900.
    EXPECT_EQ(table.GetHeaderDate().yearSince1900, 124);
    EXPECT_EQ(table.GetHeaderDate().month, 5);
    EXPECT_EQ(table.GetHeaderDate().day, 17);
}

TEST_F(CdBaseDocumentTest, MissingOrForbiddenFileIsReportedWithItsPath)
{
    const QString folder = TestEnvironment::makeTempDir();
    CdBaseDocument table;
    // A missing file returns 0, and the message names its path.
    EXPECT_EQ(table.OnOpenDocument(folder + QStringLiteral("/fehlt.dbf")), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, folder + QStringLiteral("/fehlt.dbf wurde nicht gefunden."));

    const QString locked = folder + QStringLiteral("/gesperrt.dbf");
    ASSERT_TRUE(DbfBytes::writeFile(locked, DbfBytes::table(twoFields(), {})));
    // A table that may not even be read is refused. Root reads it anyway, so the refusal is
    // tried as an ordinary user; the child reports the result and the messages shown.
    const QByteArray outcome = UnprivilegedUser::run(folder, [&] {
        if (!QFile::setPermissions(locked, QFile::Permissions()))
            return QByteArray("the permissions could not be taken away");
        if (QFile(locked).open(QIODevice::ReadOnly))
            return QByteArray("readable despite its permissions");
        QByteArray report = QByteArray::number(table.OnOpenDocument(locked));
        for (std::size_t i = 1; i < messages.shown.size(); ++i)
            report += '\n' + messages.shown[i].text.toUtf8();
        return report;
    });
    // If even an unreadable file opens, permissions are not enforced and the refusal cannot be
    // tested.
    if (outcome == "readable despite its permissions")
        GTEST_SKIP() << "running with rights that ignore file permissions";
    // Expected: result 0 and exactly one access-denied message naming the path.
    EXPECT_EQ(outcome.toStdString(),
              "0\n" + QStringLiteral("Zugriff auf %1 wurde verweigert.").arg(locked).toStdString());
}

// A FIFO where a table belongs is refused at once, never waited on, writable or marked
// read-only (which is opened for reading only), and the message names it.
TEST_F(CdBaseDocumentTest, FifoInPlaceOfATableIsRefusedAtOnceWithItsName)
{
    // The FIFO is tried once writable and once with read bits only, so both open modes are
    // covered.
    for (const QFile::Permissions permissions :
         {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup,
          QFile::ReadOwner | QFile::ReadGroup}) {
        SCOPED_TRACE(permissions & QFile::WriteOwner ? "writable" : "marked read-only");
        messages.shown.clear();
        const QString path = tempTable();
        ASSERT_TRUE(makeFifo(path));
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
        CdBaseDocument table;
        // Starting at -1 tells a call that never finished apart from a refusal, which returns 0.
        int opened = -1;
        EXPECT_TRUE(endsWithoutWaitingOnFifo(path, [&] { opened = table.OnOpenDocument(path); }));
        EXPECT_EQ(opened, 0);
        EXPECT_FALSE(table.IsOpen());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, path + QStringLiteral(" hat ein unerwartetes Dateiformat."));
        // The FIFO is still there and was not replaced by a regular file.
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
}

TEST_F(CdBaseDocumentTest, FieldsThatDoNotFitARecordAreNotCreated)
{
    const QString path = tempTable();
    CdBaseDocument table;
    // Sixteen fields of 255 need 1 + 16 * 255 = 4081 bytes per record, more than the record length
    // of 4001 that opening already refuses.
    for (int i = 0; i < 16; ++i)
        table.AddField(QStringLiteral("F%1").arg(i), 'C', 255, 0);
    // Creation fails before any file is written, and one message is shown.
    EXPECT_EQ(table.CreateTable(path, 0), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(CdBaseDocumentTest, BlockReadsGiveTheTextsOfRecordReads)
{
    const QString path = tempTable();
    Layout layout;
    // Records are 1 + 10 + 4 + 3 = 18 bytes.
    layout.fields = {{"NAME", 'C', 10}, {"MENGE", 'N', 4}, {"CODE", 'C', 3}};
    // Trailing white space of every kind, a zero byte ending a value early, leading
    // blanks, code page 1252 letters, a deleted record; the last record is cut short.
    const std::vector<std::vector<QByteArray>> values = {{"K\xF6ln \x80\t", "12", "DE"},
                                                         {"  eins\r\n", "x", "\x9F"},
                                                         {QByteArray("ab\0cd", 5), "", "A\0B"},
                                                         {"", "", ""},
                                                         {"zehn zeich", "9999", "xyz"}};
    // The header counts six records while only five are whole, so the table opens with five.
    QByteArray bytes = DbfBytes::header([&] {
        Layout counted = layout;
        counted.count = uint32_t(values.size()) + 1;
        return counted;
    }());
    for (size_t r = 0; r < values.size(); ++r)
        bytes += DbfBytes::record(layout, values[r], r == 1 ? '*' : ' ');
    // The sixth record is cut to its first 7 bytes.
    bytes += DbfBytes::record(layout, {"halb"}).left(7);
    ASSERT_TRUE(DbfBytes::writeFile(path, bytes));

    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    const uint32_t count = table.GetRecordCount();
    ASSERT_EQ(count, values.size());
    // Reference texts come from ReadRecord. The slot for the numeric field stays empty, which is
    // what FieldText must give for it.
    std::vector<std::array<QString, 3>> expected;
    for (uint32_t n = 1; n <= count; ++n) {
        ASSERT_EQ(table.ReadRecord(n), n);
        expected.push_back({fieldText(table, 0), QString(), fieldText(table, 2)});
    }
    // Blocks of every size, from every start: the same texts, and never past the end.
    for (uint32_t first = 1; first <= count; ++first) {
        for (uint32_t size = 1; size <= count + 1; ++size) {
            QByteArray block;
            const int64_t read = table.ReadRecords(first, size, block);
            // Each block stops at the last record; for example, starting at 4 and asking for 6
            // gives min(6, 5 - 4 + 1) = 2.
            ASSERT_EQ(read, std::min<int64_t>(size, count - first + 1)) << first << ' ' << size;
            ASSERT_EQ(block.size(), read * table.GetRecordLength());
            for (int64_t r = 0; r < read; ++r) {
                const char* record = block.constData() + r * table.GetRecordLength();
                for (int position : {0, 1, 2})
                    EXPECT_EQ(table.FieldText(record, position), expected[size_t(first - 1 + r)][size_t(position)])
                        << "record " << first + r << " field " << position;
            }
        }
    }
    QByteArray block;
    // Record 0, and any start past the count, fail with -1 and leave the block empty.
    EXPECT_EQ(table.ReadRecords(0, 1, block), -1);
    EXPECT_EQ(table.ReadRecords(count + 1, 1, block), -1);
    EXPECT_TRUE(block.isEmpty());
    // Position 3 lies past the three fields.
    EXPECT_THROW(table.FieldText(bytes.constData(), 3), std::invalid_argument);
}

TEST_F(CdBaseDocumentTest, BlockReadSeesTheModifiedRecordOfTheBuffer)
{
    const QString path = tempTable();
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(twoFields(), {{"eins", "1"}, {"zwei", "2"}})));
    CdBaseDocument table;
    ASSERT_EQ(table.OnOpenDocument(path), 1);
    ASSERT_EQ(table.ReadRecord(2), 2);
    ASSERT_EQ(table.SetString(0, QStringLiteral("neu")), 0);
    QByteArray block;
    // The block holds the unsaved text of current record 2. Afterwards the table no longer counts
    // as modified, and record 2 stays current.
    ASSERT_EQ(table.ReadRecords(1, 2, block), 2);
    EXPECT_EQ(table.FieldText(block.constData() + table.GetRecordLength(), 0), QStringLiteral("neu"));
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(table.GetCurrentRecord(), 2u);
}

// What follows the counted records: whole records another program did not count are kept
// and counted; the rest of an append cut short, or what lies after the end mark, is
// written over.
TEST_F(CdBaseDocumentTest, AppendKeepsWholeRecordsPastTheCountAndReplacesTheRest)
{
    const Layout layout = twoFields();
    // Builds a header for the two-field layout with the given record count.
    auto counted = [&](uint32_t count) {
        Layout l = layout;
        l.count = count;
        return DbfBytes::header(l);
    };
    const QByteArray one = DbfBytes::record(layout, {"eins", "1"});
    // Record two carries the deletion flag, yet as a whole record it is still kept.
    const QByteArray two = DbfBytes::record(layout, {"zwei", "2"}, '*');
    const QByteArray three = DbfBytes::record(layout, {"drei", "3"});
    struct Case {
        const char* what;
        QByteArray bytes;
        uint32_t kept;  // records before the new one, unchanged
    };
    // A partial record after the count is written over. A whole record followed by a partial one
    // keeps the whole one. Anything after the end mark is written over, even a full record's
    // worth.
    const std::vector<Case> cases = {
        {"count 0, three whole records", counted(0) + one + two + three + char(0x1A), 3},
        {"count 0, three whole records, no end mark", counted(0) + one + two + three, 3},
        {"count 1, part of a record after it", counted(1) + one + two.left(6), 1},
        {"count 1, whole record and part of one", counted(1) + one + two + three.left(13), 2},
        {"count 1, end mark and a record's worth after it", counted(1) + one + char(0x1A) + QByteArray(14, ' '), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tempTable();
        ASSERT_TRUE(DbfBytes::writeFile(path, c.bytes));
        CdBaseDocument table;
        ASSERT_EQ(table.OnOpenDocument(path), 1);
        ASSERT_EQ(table.NewRecord(), table.GetRecordCount() + 1);
        table.SetString(0, QStringLiteral("neu"));
        // The return value is where the record landed, kept + 1; in the first case that is 4.
        EXPECT_EQ(table.WriteRecord(table.GetCurrentRecord()), c.kept + 1);
        table.CloseTable();

        const QByteArray after = DbfBytes::readFile(path);
        // Bytes from offset 8 up to the end of the kept records are unchanged. Bytes 0 to 7 are
        // left out because they hold the date and the count the append updates.
        EXPECT_EQ(after.left(97 + qsizetype(c.kept) * 14).mid(8), c.bytes.left(97 + qsizetype(c.kept) * 14).mid(8));
        EXPECT_EQ(DbfBytes::get32(after, 4), c.kept + 1);
        // Right after the kept records come the new record and the end mark, with nothing left
        // over.
        EXPECT_EQ(after.mid(97 + qsizetype(c.kept) * 14), QByteArray(" neu          ") + char(0x1A));
    }
}

// A new table appears at its path with its header whole; nothing else is left in the folder.
TEST_F(CdBaseDocumentTest, CreatedTableLeavesNoOtherFile)
{
    const QString path = tempTable();
    CdBaseDocument table;
    declareTwoFields(table);
    ASSERT_EQ(table.CreateTable(path, 0), 1);
    // Only t.dbf is in the folder, hidden files included, so creation leaves no side file behind.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.dbf"});
    EXPECT_EQ(QFileInfo(path).size(), 97);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOwner | QFile::WriteOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    // The created table stays open for writing: appending works at once and grows the file to 97 +
    // 14 + 1 = 112 bytes.
    ASSERT_EQ(table.WriteRecord(1), 1);
    EXPECT_EQ(QFileInfo(path).size(), 97 + 14 + 1);
}
