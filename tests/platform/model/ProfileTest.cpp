/*
 * Tests Profile, which keeps named entries in sections under a root key of the current user's
 * registry held by RegistryStore. SetUp resets the test registry so each test starts empty, and
 * the store() and profile() helpers reach the process-wide singletons. The tests cover defaults
 * for missing entries, the registry types written, how values of other types are read, that reads
 * go to the store every time, section deletion and root keys.
 */
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The full key of section "Settings" under the default root; Profile appends each section name to
// its root key.
const QString Settings = QStringLiteral("Software\\JVNO\\Tarvola-Dozave\\Settings");

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }

    RegistryStore& store() { return RegistryStore::instance(); }
    Profile& profile() { return Profile::instance(); }
};

TEST_F(ProfileTest, MissingValuesGiveTheCallersDefaultAndWriteNothing)
{
    // Two different defaults show that the result comes from the caller, not from a stored value.
    EXPECT_EQ(profile().GetProfileInt("Settings", "Language", 7), 7);
    EXPECT_EQ(profile().GetProfileInt("Settings", "Language", -1), -1);
    EXPECT_EQ(profile().GetProfileString("Settings", "Name", "Vorgabe"), QString("Vorgabe"));
    // Prefilled so the test shows that a failed binary read leaves the output untouched.
    QByteArray bytes = "unchanged";
    EXPECT_FALSE(profile().GetProfileBinary("Settings", "Blob", bytes));
    EXPECT_EQ(bytes, QByteArray("unchanged"));
    // A read of a missing entry must not create the key, replace any value or write the user file.
    EXPECT_FALSE(store().keyExists(RegRoot::CurrentUser, Settings));
    EXPECT_EQ(store().replaceCount(), 0);
    EXPECT_FALSE(QFile::exists(TestEnvironment::registryDir() + "/user.reg"));
}

TEST_F(ProfileTest, ValuesAreStoredWithTheirRegistryTypes)
{
    ASSERT_TRUE(profile().WriteProfileInt("Settings", "PrnFactorV", -5));
    ASSERT_TRUE(profile().WriteProfileString("Settings", "Name", QString::fromUtf8("Zollamt Köln €")));
    ASSERT_TRUE(profile().WriteProfileBinary("EHForm_Defaults", "FieldDef_EH1", QByteArray("\x00\x01\xff", 3)));

    // An int is stored as a DWORD holding its two's-complement bits, so -5 becomes 0xFFFFFFFB.
    EXPECT_EQ(store().value(RegRoot::CurrentUser, Settings, "PrnFactorV"), RegValue::fromDWord(0xFFFFFFFBu));
    EXPECT_EQ(store().value(RegRoot::CurrentUser, Settings, "Name"),
              RegValue::fromString(QString::fromUtf8("Zollamt Köln €")));
    EXPECT_EQ(store().value(RegRoot::CurrentUser, "Software\\JVNO\\Tarvola-Dozave\\EHForm_Defaults", "FieldDef_EH1"),
              RegValue::fromBinary(QByteArray("\x00\x01\xff", 3)));

    EXPECT_EQ(profile().GetProfileInt("Settings", "PrnFactorV", 1000), -5);
    // Section and entry names match regardless of case.
    EXPECT_EQ(profile().GetProfileString("settings", "NAME"), QString::fromUtf8("Zollamt Köln €"));
    QByteArray bytes;
    EXPECT_TRUE(profile().GetProfileBinary("EHForm_Defaults", "FieldDef_EH1", bytes));
    EXPECT_EQ(bytes, QByteArray("\x00\x01\xff", 3));
}

TEST_F(ProfileTest, ValuesOfOtherTypesAreReadAsTheWindowsProfileFunctionsDo)
{
    struct Case {
        const char* what;
        RegValue stored;
        int expectedInt;
        QString expectedString;
        bool isBinary;
    };
    // Each value is stored directly in the store and read three ways. Strings give their leading
    // integer as atoi would, so " -7 mm" gives -7 and "abc" falls back to 99. A binary value gives
    // both defaults and is the only one GetProfileBinary accepts. A DWORD is read as its number,
    // but as a string it falls back to the default.
    const Case cases[] = {
        {"digits in a string", RegValue::fromString("42"), 42, "42", false},
        {"signed number with text after it", RegValue::fromString(" -7 mm"), -7, " -7 mm", false},
        {"string without digits", RegValue::fromString("abc"), 99, "abc", false},
        {"empty string", RegValue::fromString(""), 99, "", false},
        {"binary", RegValue::fromBinary("\x01\x00\x00\x00"), 99, "default", true},
        {"DWORD", RegValue::fromDWord(3), 3, "default", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(store().setValue(RegRoot::CurrentUser, Settings, "Entry", c.stored), RegStatus::Success);
        // Taken after the write, so the checks below show that reading changes neither the value
        // nor the replace count.
        const int replaces = store().replaceCount();
        EXPECT_EQ(profile().GetProfileInt("Settings", "Entry", 99), c.expectedInt);
        EXPECT_EQ(profile().GetProfileString("Settings", "Entry", "default"), c.expectedString);
        QByteArray bytes;
        EXPECT_EQ(profile().GetProfileBinary("Settings", "Entry", bytes), c.isBinary);
        EXPECT_EQ(store().value(RegRoot::CurrentUser, Settings, "Entry"), c.stored);
        EXPECT_EQ(store().replaceCount(), replaces);
    }
}

TEST_F(ProfileTest, NothingIsCachedAndSectionsCanBeRemoved)
{
    profile().WriteProfileInt("Settings", "Language", 1);
    profile().WriteProfileInt("Font", "Size", 12);
    // Another process changes the value; the next read sees it.
    RegistryStore other(TestEnvironment::registryDir());
    // A second store on the same registry folder changes the value. The next read sees 0, so
    // Profile keeps no cached copy.
    other.setValue(RegRoot::CurrentUser, Settings, "Language", RegValue::fromDWord(0));
    EXPECT_EQ(profile().GetProfileInt("Settings", "Language", 5), 0);

    // Deleting removes the whole section, and deleting it again still succeeds; the Font section
    // is left as it was.
    EXPECT_TRUE(profile().DeleteSection("Settings"));
    EXPECT_TRUE(profile().DeleteSection("Settings"));  // already gone
    EXPECT_EQ(profile().GetProfileInt("Settings", "Language", 5), 5);
    EXPECT_EQ(profile().GetProfileInt("Font", "Size", 0), 12);
}

TEST_F(ProfileTest, RootKeyAndProcessInstance)
{
    // A Profile with its own root on the shared store writes under that root instead of the
    // default.
    Profile own(store(), "Software\\KWB\\Other");
    EXPECT_EQ(own.rootKey(), QString("Software\\KWB\\Other"));
    own.WriteProfileString("Sec", "v", "x");
    EXPECT_EQ(store().value(RegRoot::CurrentUser, "Software\\KWB\\Other\\Sec", "v"), RegValue::fromString("x"));
    EXPECT_EQ(profile().rootKey(), QString(Profile::DefaultRoot));

    profile().WriteProfileInt("Settings", "Language", 1);
    // After the reset, the singleton reads the caller's default, so it holds no values of its own.
    TestEnvironment::resetRegistry();
    EXPECT_EQ(profile().GetProfileInt("Settings", "Language", 0), 0);
    EXPECT_EQ(&Profile::instance(), &profile());
}

}  // namespace
