/*
 * Tests of the address table on disk: the configured path and its default, creating a table with
 * one starting entry, storing and reading entries, refusing overlong texts without touching the
 * file, and refusing files of another layout or a FIFO with a single message.
 */
#include "entry/model/AddressTable.h"

#include "platform/model/Profile.h"
#include "tests/entry/model/DbfBytes.h"
#include "tests/entry/model/FakeEntryEnvironment.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kPathEntry = QStringLiteral("AdressdatenDatei");

class AddressTableTest : public ::testing::Test {
protected:
    // Each test starts from an empty registry and a fresh folder, so no table or path entry of an
    // earlier test is found.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        path = TestEnvironment::makeTempDir() + QStringLiteral("/Adress1.dbf");
    }

    QString path;
    // Collects the message boxes the code under test shows, for the tests to read back.
    MessageBoxScript messages;
    FakeEntryEnvironment environment;
};

}  // namespace

TEST_F(AddressTableTest, ConfiguredPathDefaultsToTheDataFolderAndIsWrittenBack)
{
    const QString expected = qEnvironmentVariable("XDG_DOCUMENTS_DIR") + QStringLiteral("/Tarvola-Dozave/Adress1.dbf");
    // An empty entry and "@" both fall back to the default under the documents folder, which is
    // written back to the profile and whose folder is created.
    for (const QString& stored : {QString(), QStringLiteral("@")}) {
        Profile::instance().WriteProfileString(kSettings, kPathEntry, stored);
        EXPECT_EQ(AddressTable::ConfiguredPath(environment), expected);
        EXPECT_EQ(Profile::instance().GetProfileString(kSettings, kPathEntry), expected);
        EXPECT_TRUE(QDir(qEnvironmentVariable("XDG_DOCUMENTS_DIR") + QStringLiteral("/Tarvola-Dozave")).exists());
    }
    Profile::instance().WriteProfileString(kSettings, kPathEntry, QStringLiteral("/srv/adr.dbf"));
    EXPECT_EQ(AddressTable::ConfiguredPath(environment), QStringLiteral("/srv/adr.dbf"));
}

TEST_F(AddressTableTest, CreatedTableHoldsTheFirstEntry)
{
    AddressTable table;
    ASSERT_EQ(table.Create(path), 1);
    EXPECT_EQ(table.table().GetRecordLength(), 346);
    EXPECT_EQ(table.table().GetHeaderLength(), 193);
    ASSERT_EQ(table.EntryCount(), 1u);
    const AddressTable::Entry entry = table.ReadEntry(1);
    EXPECT_EQ(entry.addressText, QStringLiteral("Erster Eintrag\r\n\r\n\r\n"));
    EXPECT_EQ(entry.customsNumber, QString());
    table.Close();
    const QByteArray bytes = DbfBytes::readFile(path);
    // The header of 193 bytes, one record of 346, and one more byte after the records.
    EXPECT_EQ(bytes.size(), 193 + 346 + 1);
    // One blank byte comes before the text, which is padded with blanks to the record length.
    EXPECT_EQ(bytes.mid(193, 346), (QByteArray(" Erster Eintrag")).leftJustified(346));

    // An existing table is neither replaced nor given a second first entry.
    AddressTable again;
    ASSERT_EQ(again.Create(path), 1);
    EXPECT_EQ(again.EntryCount(), 1u);
}

TEST_F(AddressTableTest, StoringKeepsFourLinesWithoutLeadingBlanks)
{
    AddressTable table;
    ASSERT_EQ(table.Create(path), 1);
    // Of these six lines only four are kept, each without its leading blanks or tab.
    const QString sixLines =
        QStringLiteral("  Müller GmbH\r\n\tHauptstraße 1\r\n 50667 Köln\r\nDeutschland\r\nfünf\r\nsechs");
    ASSERT_EQ(table.StoreEntry(2, sixLines, QStringLiteral("DE 123")), AddressTable::StoreResult::Stored);
    EXPECT_EQ(table.CurrentEntry(), 2u);
    table.Close();
    ASSERT_EQ(table.Open(path), 1);
    const AddressTable::Entry entry = table.ReadEntry(2);
    EXPECT_EQ(entry.addressText, QStringLiteral("Müller GmbH\r\nHauptstraße 1\r\n50667 Köln\r\nDeutschland"));
    EXPECT_EQ(entry.customsNumber, QStringLiteral("DE 123"));
    // Storing entry 2 leaves entry 1 as it was created.
    EXPECT_EQ(table.FirstLine(1), QStringLiteral("Erster Eintrag"));
}

TEST_F(AddressTableTest, OverlongTextsAreRefusedAndChangeNoRecord)
{
    AddressTable table;
    ASSERT_EQ(table.Create(path), 1);
    const QByteArray before = DbfBytes::readFile(path);
    int line = 0;
    // 81 characters are too long for a line; the line number, counted from 1, names the second
    // line.
    EXPECT_EQ(table.StoreEntry(2, QStringLiteral("kurz\r\n") + QString(81, u'x'), QString(), &line),
              AddressTable::StoreResult::LineTooLong);
    EXPECT_EQ(line, 2);
    // 26 characters are too long for the customs number.
    EXPECT_EQ(table.StoreEntry(1, QStringLiteral("kurz"), QString(26, u'1')),
              AddressTable::StoreResult::CustomsNumberTooLong);
    // The next read must not write anything either.
    table.ReadEntry(1);
    table.Close();
    // Byte for byte equal: neither refused store nor the read wrote anything.
    EXPECT_EQ(DbfBytes::readFile(path), before);
}

TEST_F(AddressTableTest, TableOfAnotherLayoutIsRefused)
{
    DbfBytes::Layout layout;
    layout.fields = {{"WBESCH1", 'C', 254}};
    ASSERT_TRUE(DbfBytes::writeFile(path, DbfBytes::table(layout, {})));
    AddressTable table;
    // A table with a single other field: Open returns 0 with one message, and Create refuses it
    // too rather than replacing it.
    EXPECT_EQ(table.Open(path), 0);
    EXPECT_FALSE(table.IsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("enthält keine Adressdaten")));
    EXPECT_EQ(table.Create(path), 0);
}

// The address dialog opens its table before any window: a FIFO there, marked read-only so that
// it is opened for reading only, is refused at once with the table's message.
TEST_F(AddressTableTest, FifoMarkedReadOnlyIsRefusedAtOnce)
{
    ASSERT_TRUE(makeFifo(path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    AddressTable table;
    int opened = -1;
    // Opening a FIFO for reading blocks until a writer appears, so Open must return before that.
    EXPECT_TRUE(endsWithoutWaitingOnFifo(path, [&] { opened = table.Open(path); }));
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(table.IsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, path + QStringLiteral(" hat ein unerwartetes Dateiformat."));
}
