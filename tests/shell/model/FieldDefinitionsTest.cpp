/*
 * Tests the built-in field-definition tables, which hold one byte per field and variant with four
 * variants per field, and how the app resets, loads and saves its live copies. The fixture empties
 * the registry, initialises the app's registry helper and fails a test if any message box was
 * shown. Loading reads a size mark for each table from the profile. With no marks, or a mark that
 * differs from the table size, it writes the defaults and the marks and removes the older named
 * values under Settings. With matching marks it reads the stored tables, and one shorter than its
 * table overlays only its leading bytes.
 */
#include "forms/model/FieldDefinitionDefaults.h"
#include "shell/model/CTarvolaZadadeApp.h"

#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Variants = std::array<uint8_t, 4>;
// The struck-out flag value, written as X in the expected variant rows.
constexpr uint8_t X = FieldDef::FieldStruckOut;

// The tables are read here straight from the registry, while the size marks are read and written
// through Profile in section kSection.
const QString kTablesKey = QStringLiteral("Software\\KWB\\Tarvola-Dozave\\EHForm_Defaults");
const QString kOldKey = QStringLiteral("Software\\KWB\\Tarvola-Dozave\\Settings");
const QString kSection = QStringLiteral("EHForm_Defaults");

template <typename Table>
Variants variantsOf(const Table& table, int field)
{
    return {table.entry(field, 0), table.entry(field, 1), table.entry(field, 2), table.entry(field, 3)};
}

template <typename Table>
QByteArray bytesOf(const Table& table)
{
    // The table's bytes in memory order, the form in which it is stored as a binary value.
    return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
}

TEST(FieldDefinitionDefaultsTest, HoldTheBuiltInEntries)
{
    const std::pair<int, Variants> eh1[] = {
        {0, {0, 0, 0, 0}},   {2, {X, 0, X, X}},   {3, {X, X, X, X}},   {8, {X, X, X, X}},   {9, {0, 0, X, 0}},
        {11, {0, 0, 0, 0}},  {26, {0, X, 0, 0}},  {28, {0, X, X, X}},  {30, {0, X, X, 0}},  {79, {X, 0, X, X}},
        {95, {X, X, X, X}},  {103, {0, 0, 0, X}}, {105, {X, X, X, 0}}, {113, {2, 2, 2, 2}}, {114, {2, 2, 2, 2}},
        {116, {0, 0, 0, 0}}, {150, {0, 0, X, 0}}, {153, {0, 0, 0, 0}},
    };
    for (const auto& [field, expected] : eh1)
        EXPECT_EQ(variantsOf(DefaultFieldDef_EH1, field), expected) << "EH1 field " << field;

    const std::pair<int, Variants> eh2[] = {
        {0, {X, X, X, X}},   {6, {X, X, X, X}},   {7, {0, 0, X, 0}},   {9, {0, 0, 0, 0}},
        {72, {X, X, X, X}},  {84, {0, 0, 0, 0}},  {186, {0, 0, X, 0}}, {187, {0, 0, 0, 0}},
        {207, {0, 0, X, 0}}, {208, {0, 0, 0, 0}}, {213, {0, 0, 0, 0}},
    };
    for (const auto& [field, expected] : eh2)
        EXPECT_EQ(variantsOf(DefaultFieldDef_EH2, field), expected) << "EH2 field " << field;

    // 616 bytes are 154 fields of 4 variants, and 856 are 214 fields of 4.
    EXPECT_EQ(DefaultFieldDef_EH1.size(), 616u);
    EXPECT_EQ(DefaultFieldDef_EH2.size(), 856u);
    // Field 3, variant 2 sits at byte 3 * 4 + 2 = 14.
    EXPECT_EQ(DefaultFieldDef_EH1.data()[3 * 4 + 2], X);  // byte index field * 4 + variant
}

TEST(FieldDefinitionTableTest, TreatsEntriesOutsideTheTableAsPlainFields)
{
    FieldDefinitionsEH1 table;
    // Field 154 lies one past the last EH1 field (616 / 4), and variant 5 past the four variants.
    // Both writes are ignored, so the table still equals a newly built one.
    table.setEntry(154, 0, X);
    table.setEntry(0, 5, X);
    EXPECT_EQ(table, FieldDefinitionsEH1());
    EXPECT_EQ(DefaultFieldDef_EH1.entry(3, 5), 0);  // an export file's variant 5
    // Field 113's entry holds several flags: hasFlag tests one flag in the entry, and
    // FieldNotEditable is among those set while FieldNotPrinted is not.
    EXPECT_TRUE(DefaultFieldDef_EH1.hasFlag(113, 1, FieldDef::FieldNotEditable));
    EXPECT_FALSE(DefaultFieldDef_EH1.hasFlag(113, 1, FieldDef::FieldNotPrinted));
}

class FieldDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        m_app.RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                                  QStringLiteral("Apr  9 2021"), 0x030B08);
    }
    void TearDown() override
    {
        // Any message box shown during the test fails it, with the box texts joined by '|'.
        EXPECT_TRUE(m_messages.shown.empty()) << m_messages.texts().join(QLatin1Char('|')).toStdString();
    }

    static RegistryStore& reg() { return RegistryStore::instance(); }
    static QByteArray stored(const char* name)
    {
        const auto v = reg().value(RegRoot::CurrentUser, kTablesKey, QString::fromLatin1(name));
        // A missing value gives an empty array.
        return v ? v->data : QByteArray();
    }
    static int mark(const char* name)
    {
        // -1 means no mark has been written.
        return Profile::instance().GetProfileInt(kSection, QString::fromLatin1(name), -1);
    }
    static void storeTable(const char* name, const QByteArray& bytes)
    {
        reg().setValue(RegRoot::CurrentUser, kTablesKey, QString::fromLatin1(name), RegValue::fromBinary(bytes));
    }
    // Marks equal to the table sizes, so the load uses the stored tables instead of replacing
    // them.
    static void writeMarks()
    {
        Profile::instance().WriteProfileInt(kSection, QStringLiteral("FieldSize_EH1"), 616);
        Profile::instance().WriteProfileInt(kSection, QStringLiteral("FieldSize_EH2"), 856);
    }

    CTarvolaZadadeApp m_app;
    MessageBoxScript m_messages;
};

TEST_F(FieldDefinitionsTest, LiveTablesStartAsTheDefaults)
{
    EXPECT_EQ(m_app.FieldDef_EH1, DefaultFieldDef_EH1);
    EXPECT_EQ(m_app.FieldDef_EH2, DefaultFieldDef_EH2);
    m_app.FieldDef_EH1.setEntry(3, 0, 0);
    m_app.FieldDef_EH2.setEntry(1, 0, 0);
    // Resetting restores the defaults in memory and writes nothing to the registry.
    m_app.ResetFieldDefinitions();
    EXPECT_EQ(m_app.FieldDef_EH1, DefaultFieldDef_EH1);
    EXPECT_EQ(m_app.FieldDef_EH2, DefaultFieldDef_EH2);
    EXPECT_FALSE(reg().keyExists(RegRoot::CurrentUser, kTablesKey));
}

TEST_F(FieldDefinitionsTest, FirstStartWritesDefaultsAndMarksAndRemovesTheOldValues)
{
    // Four old table values and one unrelated value; only the unrelated one may survive the first
    // load.
    for (const char* name : {"FieldDef_EH1", "FieldSize_EH1", "FieldDef_EH2", "FieldSize_EH2", "Andere"})
        reg().setValue(RegRoot::CurrentUser, kOldKey, QString::fromLatin1(name), RegValue::fromDWord(1));

    // There are no marks, so the load is handled as a first start.
    EXPECT_EQ(m_app.LoadFieldDefinitions(), RegStatus::Success);

    EXPECT_EQ(stored("FieldDef_EH1"), bytesOf(DefaultFieldDef_EH1));
    EXPECT_EQ(stored("FieldDef_EH2"), bytesOf(DefaultFieldDef_EH2));
    EXPECT_EQ(mark("FieldSize_EH1"), 616);
    EXPECT_EQ(mark("FieldSize_EH2"), 856);
    EXPECT_EQ(reg().valueNames(RegRoot::CurrentUser, kOldKey), QStringList{QStringLiteral("Andere")});
    EXPECT_EQ(m_app.FieldDef_EH1, DefaultFieldDef_EH1);
    EXPECT_EQ(m_app.FieldDef_EH2, DefaultFieldDef_EH2);
}

TEST_F(FieldDefinitionsTest, MissingStoredTablesLeaveTheDefaults)
{
    writeMarks();
    m_app.FieldDef_EH1.setEntry(3, 0, 0);  // an edit that the load must not keep
    // The marks match but no tables are stored: the load reports FileNotFound, drops the in-memory
    // edit for the defaults and writes nothing.
    EXPECT_EQ(m_app.LoadFieldDefinitions(), RegStatus::FileNotFound);
    EXPECT_EQ(m_app.FieldDef_EH1, DefaultFieldDef_EH1);
    EXPECT_EQ(m_app.FieldDef_EH2, DefaultFieldDef_EH2);
    EXPECT_FALSE(reg().keyExists(RegRoot::CurrentUser, kTablesKey));
}

TEST_F(FieldDefinitionsTest, AShortStoredTableOverlaysItsLeadingBytes)
{
    writeMarks();
    // 8 bytes cover fields 0 and 1; fields 2 and on keep their defaults.
    storeTable("FieldDef_EH1", QByteArray(8, '\x01'));
    storeTable("FieldDef_EH2", bytesOf(DefaultFieldDef_EH2));
    EXPECT_EQ(m_app.LoadFieldDefinitions(), RegStatus::Success);
    EXPECT_EQ(variantsOf(m_app.FieldDef_EH1, 0), (Variants{1, 1, 1, 1}));
    EXPECT_EQ(variantsOf(m_app.FieldDef_EH1, 1), (Variants{1, 1, 1, 1}));
    EXPECT_EQ(variantsOf(m_app.FieldDef_EH1, 2), (Variants{X, 0, X, X}));
    EXPECT_EQ(variantsOf(m_app.FieldDef_EH1, 113), (Variants{2, 2, 2, 2}));
}

TEST_F(FieldDefinitionsTest, SaveAndLoadRoundTrip)
{
    m_app.LoadFieldDefinitions();
    m_app.FieldDef_EH1.setEntry(3, 1, 0);
    m_app.FieldDef_EH1.setEntry(153, 3, FieldDef::FieldHidden);
    m_app.FieldDef_EH2.setEntry(1, 0, 0);
    m_app.FieldDef_EH2.setEntry(213, 2, FieldDef::FieldNotPrinted);
    m_app.SaveFieldDefinitions();
    EXPECT_EQ(stored("FieldDef_EH1"), bytesOf(m_app.FieldDef_EH1));
    EXPECT_EQ(stored("FieldDef_EH2"), bytesOf(m_app.FieldDef_EH2));

    // A new app object with the same helper setup loads exactly what the first one saved.
    CTarvolaZadadeApp next;
    next.RegistryHelper.Init(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                             QStringLiteral("Apr  9 2021"), 0x030B08);
    EXPECT_EQ(next.LoadFieldDefinitions(), RegStatus::Success);
    EXPECT_EQ(next.FieldDef_EH1, m_app.FieldDef_EH1);
    EXPECT_EQ(next.FieldDef_EH2, m_app.FieldDef_EH2);
    EXPECT_EQ(mark("FieldSize_EH1"), 616);
    EXPECT_EQ(mark("FieldSize_EH2"), 856);
}

TEST_F(FieldDefinitionsTest, ADeletedProfileBringsBackTheDefaults)
{
    m_app.LoadFieldDefinitions();
    m_app.FieldDef_EH1.setEntry(3, 1, 0);
    m_app.SaveFieldDefinitions();
    // Deleting the profile root takes the marks with it, so the next load counts as a first start,
    // even though the tables are still stored.
    reg().deleteTree(RegRoot::CurrentUser, QStringLiteral("Software\\JVNO\\Tarvola-Dozave"));

    m_app.LoadFieldDefinitions();
    EXPECT_EQ(m_app.FieldDef_EH1, DefaultFieldDef_EH1);
    EXPECT_EQ(stored("FieldDef_EH1"), bytesOf(DefaultFieldDef_EH1));
    EXPECT_EQ(mark("FieldSize_EH1"), 616);
}

TEST_F(FieldDefinitionsTest, AnOtherSizeMarkReplacesTheStoredTable)
{
    // EH1's mark of 600 differs from its size of 616, so its stored zeros are replaced by the
    // defaults. EH2's mark matches, so its 856 stored zeros are loaded as they are and equal a
    // newly built table.
    Profile::instance().WriteProfileInt(kSection, QStringLiteral("FieldSize_EH1"), 600);
    Profile::instance().WriteProfileInt(kSection, QStringLiteral("FieldSize_EH2"), 856);
    storeTable("FieldDef_EH1", QByteArray(616, '\0'));
    storeTable("FieldDef_EH2", QByteArray(856, '\0'));
    m_app.LoadFieldDefinitions();
    EXPECT_EQ(m_app.FieldDef_EH1, DefaultFieldDef_EH1);
    EXPECT_EQ(m_app.FieldDef_EH2, FieldDefinitionsEH2());
    EXPECT_EQ(mark("FieldSize_EH1"), 616);
}

}  // namespace
