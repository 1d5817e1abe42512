/*
 * Checks how EhFormPresets maps onto the "EHForm_Defaults" profile section: the defaults when
 * nothing is stored, check boxes kept as bits of stored integers, the entry each value is written
 * to, how address lines are joined and cut, federal state codes against list positions, and how
 * the stamp settings rewrite the field definitions. Read builds a presets value from the profile
 * and Write stores it back. The tests run against the process-wide Profile, which SetUp resets
 * before each test.
 */
#include "entry/model/EhFormPresets.h"

#include "forms/model/FieldDefinitionDefaults.h"
#include "platform/model/Profile.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("EHForm_Defaults");

class EhFormPresetsTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }

    Profile& profile() { return Profile::instance(); }
    // -99 as the default tells a missing entry apart from a stored 0.
    int storedInt(const char* entry) { return profile().GetProfileInt(kSection, QString::fromLatin1(entry), -99); }
    QString storedText(const char* entry) { return profile().GetProfileString(kSection, QString::fromLatin1(entry)); }
};

TEST_F(EhFormPresetsTest, NothingStoredGivesTheDefaults)
{
    const EhFormPresets presets = EhFormPresets::Read(profile());
    EXPECT_EQ(presets.Anmelder, 0);
    EXPECT_EQ(presets.Box8Preset, 0);
    EXPECT_EQ(presets.Box17bPreset, 1);
    EXPECT_EQ(presets.Box34bPreset, 1);
    EXPECT_EQ(presets.AutoFillPositions, 1);
    EXPECT_EQ(presets.ThreeLineInStamp, 1);
    EXPECT_EQ(presets.EH_ShowXX, 1);
    EXPECT_EQ(presets.Stamp_A, 0);
    EXPECT_EQ(presets.Bundesland1, QStringLiteral("01"));
    EXPECT_EQ(presets.AddressText(), QString());
}

// Each check stands for its bit of the stored value and is stored as the whole value.
TEST_F(EhFormPresetsTest, ChecksReadTheirBitAndStoreTheWholeValue)
{
    struct Case {
        const char* entry;
        // A pointer to member lets one loop check a different int field of the presets in each
        // case.
        int EhFormPresets::*member;
        int stored;  // as another program left it
        int check;  // what the dialog shows
        int written;  // what OK stores for the check set
    };
    // Worked: Feld2 stored as 0x07 shows checked and 0x03 unchecked, so that check follows bit
    // 0x04, and setting it writes 4. Feld2S2 follows bit 0x01 (0x05 gives 1 and writes 1).
    // Clearing a check writes 0 in every case, so the other bits of the stored value are not kept.
    const Case cases[] = {
        {"Feld2", &EhFormPresets::Box8Preset, 0x07, 1, 4},        {"Feld2", &EhFormPresets::Box8Preset, 0x03, 0, 4},
        {"Feld2S2", &EhFormPresets::Box8NotOnSheets, 0x05, 1, 1}, {"Feld14", &EhFormPresets::Box14Preset, 0x0C, 1, 4},
        {"Feld17", &EhFormPresets::Box17bPreset, 0x00, 0, 4},     {"Feld34", &EhFormPresets::Box34bPreset, 0x04, 1, 4},
    };
    for (const Case& c : cases) {
        // The cases share one test, so SetUp is called by hand to start each case from a reset
        // registry.
        SetUp();
        profile().WriteProfileInt(kSection, QString::fromLatin1(c.entry), c.stored);
        EhFormPresets presets = EhFormPresets::Read(profile());
        EXPECT_EQ(presets.*c.member, c.check) << c.entry << " " << c.stored;
        presets.*c.member = 1;
        ASSERT_TRUE(presets.Write(profile()));
        EXPECT_EQ(storedInt(c.entry), c.written) << c.entry;
        presets.*c.member = 0;
        ASSERT_TRUE(presets.Write(profile()));
        EXPECT_EQ(storedInt(c.entry), 0) << c.entry;
    }
}

TEST_F(EhFormPresetsTest, EveryValueGoesToItsProfileEntry)
{
    EhFormPresets presets;
    // Five lines are given, the fourth 60 characters long. The expectations below show that line
    // cut to 49 characters and the fifth line not kept.
    presets.SetAddressLines({QStringLiteral("Spedition Nord"), QStringLiteral("Kaistraße 4"),
                             QStringLiteral("20457 Hamburg"), QString(60, QLatin1Char('x')),
                             QStringLiteral("zu viel")});
    presets.ZollNummer1 = QStringLiteral("1234567");
    presets.ZollNummer2 = QStringLiteral("7654321");
    presets.Anmelder = 3;
    presets.AutoFillPositions = 0;
    presets.Stamp_A = 1;
    presets.Stamp_C = 1;
    presets.AutoDateInStamp = 1;
    presets.ThreeLineInStamp = 0;
    presets.EH_ShowXX = 0;
    presets.Bundesland1 = QStringLiteral("09");
    presets.Bundesland2 = QStringLiteral("16");
    ASSERT_TRUE(presets.Write(profile()));

    EXPECT_EQ(storedText("Firma1"), QStringLiteral("Spedition Nord"));
    EXPECT_EQ(storedText("Firma3"), QStringLiteral("20457 Hamburg"));
    EXPECT_EQ(storedText("Firma4"), QString(49, QLatin1Char('x')));
    EXPECT_EQ(storedText("ZollNummer1"), QStringLiteral("1234567"));
    EXPECT_EQ(storedText("ZollNummer2"), QStringLiteral("7654321"));
    EXPECT_EQ(storedInt("Anmelder"), 3);
    EXPECT_EQ(storedInt("AutoFillPositions"), 0);
    EXPECT_EQ(storedInt("Stamp_A"), 1);
    EXPECT_EQ(storedInt("Stamp_C"), 1);
    EXPECT_EQ(storedInt("AutoDateInStamp"), 1);
    // The entry name differs from the member name ThreeLineInStamp.
    EXPECT_EQ(storedInt("3LineInStamp"), 0);
    EXPECT_EQ(storedInt("EH_ShowXX"), 0);
    EXPECT_EQ(storedText("Bundesland1"), QStringLiteral("09"));
    EXPECT_EQ(storedText("Bundesland2"), QStringLiteral("16"));

    const EhFormPresets read = EhFormPresets::Read(profile());
    // Read joins the stored lines with CR LF.
    EXPECT_EQ(read.AddressText(),
              QStringLiteral("Spedition Nord\r\nKaistraße 4\r\n20457 Hamburg\r\n") + QString(49, QLatin1Char('x')));
    EXPECT_EQ(read.Anmelder, 3);
}

TEST_F(EhFormPresetsTest, AddressTextLosesOnlyTrailingWhiteSpace)
{
    EhFormPresets presets;
    presets.Firma = {QStringLiteral("A"), QString(), QStringLiteral("  C"), QString()};
    // Worked: the empty fourth line is dropped, while the empty second line and the leading blanks
    // of the third stay.
    EXPECT_EQ(presets.AddressText(), QStringLiteral("A\r\n\r\n  C"));
}

TEST_F(EhFormPresetsTest, FederalStatesMapToListItems)
{
    struct Case {
        const char* stored;
        int index;
    };
    // Codes "01" to "16" map to list positions 0 to 15. Any other text, including "00", "17", an
    // empty string and non-digits, gives -1.
    const Case cases[] = {{"01", 0}, {"09", 8}, {"16", 15}, {"00", -1}, {"99", -1}, {"17", -1}, {"", -1}, {"ab", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(EhFormPresets::FederalStateIndex(QString::fromLatin1(c.stored)), c.index) << c.stored;
    EXPECT_EQ(EhFormPresets::FederalStateText(0), QStringLiteral("01"));
    EXPECT_EQ(EhFormPresets::FederalStateText(15), QStringLiteral("16"));
}

TEST_F(EhFormPresetsTest, StampsSwitchTheirBoxesInEveryVariant)
{
    FieldDefinitionsEH1 first = DefaultFieldDef_EH1;
    FieldDefinitionsEH2 sheet = DefaultFieldDef_EH2;
    EhFormPresets presets;
    presets.Stamp_A = 1;
    presets.Stamp_C = 0;
    presets.ApplyStamps(first, sheet);
    // With Stamp_A set, in each of the four variants the EH1 fields 3 to 8 and the EH2 fields 1 to
    // 6 become 0x00, and the EH1 fields 80 to 85 become 0x0B.
    for (int variant = 0; variant < 4; ++variant) {
        for (int field = 3; field <= 8; ++field)
            EXPECT_EQ(first.entry(field, variant), 0x00);
        for (int field = 1; field <= 6; ++field)
            EXPECT_EQ(sheet.entry(field, variant), 0x00);
        for (int field = 80; field <= 85; ++field)
            EXPECT_EQ(first.entry(field, variant), 0x0B);
        // The neighbours 9, 0 and 7 keep their defaults, which pins the edges of each range.
        EXPECT_EQ(first.entry(9, variant), DefaultFieldDef_EH1.entry(9, variant));
        EXPECT_EQ(sheet.entry(0, variant), DefaultFieldDef_EH2.entry(0, variant));
        EXPECT_EQ(sheet.entry(7, variant), DefaultFieldDef_EH2.entry(7, variant));
    }
    // Swapping the stamps swaps the values, checked at one variant per range.
    presets.Stamp_A = 0;
    presets.Stamp_C = 1;
    presets.ApplyStamps(first, sheet);
    EXPECT_EQ(first.entry(3, 2), 0x0B);
    EXPECT_EQ(sheet.entry(6, 1), 0x0B);
    EXPECT_EQ(first.entry(85, 3), 0x00);
}

}  // namespace
