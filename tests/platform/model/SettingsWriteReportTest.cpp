#include "platform/model/SettingsWriteReport.h"

#include "platform/model/FileLock.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/ReadOnlyRegistry.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SettingsWriteReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        ASSERT_TRUE(profile().WriteProfileInt("Settings", "Left_Margin_EH", 5));
    }

    Profile& profile() { return Profile::instance(); }
};

}  // namespace

TEST_F(SettingsWriteReportTest, AReadOnlyFolderRefusesChangesAndKeepsItsFile)
{
    ReadOnlyRegistry readOnly;
    ASSERT_TRUE(readOnly.isReadOnly());
    const QByteArray before = readAll(readOnly.userFile());
    const int failures = RegistryStore::writeFailureCount();

    EXPECT_FALSE(profile().WriteProfileInt("Settings", "Left_Margin_EH", 15));
    EXPECT_FALSE(profile().WriteProfileString("Font", "Name", QStringLiteral("Arial")));
    {
        RegistryStore::Batch batch(RegistryStore::instance());
        profile().WriteProfileInt("EHForm_Defaults", "FieldSize_EH1", 616);
    }
    // A value set to what it holds changes no file and is no failure.
    EXPECT_TRUE(profile().WriteProfileInt("Settings", "Left_Margin_EH", 5));

    EXPECT_EQ(RegistryStore::writeFailureCount(), failures + 3);
    EXPECT_EQ(RegistryStore::lastWriteFailure().status, RegStatus::AccessDenied);
    EXPECT_EQ(RegistryStore::lastWriteFailure().file, readOnly.userFile());
    EXPECT_EQ(readAll(readOnly.userFile()), before);
    EXPECT_EQ(profile().GetProfileInt("Settings", "Left_Margin_EH", 0), 5);
    EXPECT_EQ(profile().GetProfileInt("EHForm_Defaults", "FieldSize_EH1", 0), 0);
    EXPECT_TRUE(QDir(TestEnvironment::registryDir()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

TEST_F(SettingsWriteReportTest, FailedWritesAreToldOncePerCommandNamingTheFile)
{
    MessageBoxScript messages;
    ReadOnlyRegistry readOnly;
    {
        SettingsWriteReport command;
        {
            // A dialog inside the command checks its own writes but leaves the telling.
            SettingsWriteReport dialog;
            EXPECT_FALSE(dialog.failed());
            profile().WriteProfileInt("Settings", "Left_Margin_EH", 15);
            profile().WriteProfileInt("Settings", "Top_Margin_EH", 10);
            EXPECT_TRUE(dialog.failed());
        }
        EXPECT_TRUE(messages.shown.empty());
        profile().WriteProfileInt("Settings", "Left_Margin2_EH", 1);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString& text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(readOnly.userFile()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("nicht beschreibbar"))) << text.toStdString();
    EXPECT_NE(messages.shown[0].style & MessageBox::IconError, 0u);

    // The next command that cannot write there is not told again, nor one that writes
    // nothing.
    {
        SettingsWriteReport command;
        profile().WriteProfileInt("Settings", "Left_Margin_EH", 16);
    }
    {
        SettingsWriteReport command;
        profile().GetProfileInt("Settings", "Left_Margin_EH", 0);
    }
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(SettingsWriteReportTest, AFileThatWasWrittenAgainIsToldAgainWhenItFails)
{
    MessageBoxScript messages;
    auto readOnly = std::make_unique<ReadOnlyRegistry>();
    {
        SettingsWriteReport command;
        profile().WriteProfileInt("Settings", "Left_Margin_EH", 15);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    readOnly.reset();
    {
        SettingsWriteReport command;
        EXPECT_TRUE(profile().WriteProfileInt("Settings", "Left_Margin_EH", 16));
    }
    readOnly = std::make_unique<ReadOnlyRegistry>();
    {
        SettingsWriteReport command;
        profile().WriteProfileInt("Settings", "Left_Margin_EH", 17);
    }
    EXPECT_EQ(messages.shown.size(), 2u);
}

// What a task on another thread fails to write (the registration at start-up) is not told
// at the clerk's command that runs meanwhile; that command's own failure is, with its file.
TEST_F(SettingsWriteReportTest, ACommandIsToldOfItsOwnFailureNotOfAnotherThreads)
{
    MessageBoxScript messages;
    ReadOnlyRegistry readOnly;
    const QString systemFile = TestEnvironment::registryDir() + QStringLiteral("/system.reg");
    {
        SettingsWriteReport command;
        std::thread registration([&systemFile] {
            RegistryStore::instance().setValue(RegRoot::LocalMachine, QStringLiteral("Software\\KWB"),
                                               QStringLiteral("Version"), RegValue::fromString(QStringLiteral("1")));
            EXPECT_EQ(RegistryStore::lastWriteFailure().file, systemFile);
        });
        registration.join();
        EXPECT_FALSE(command.failed());
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(" | ").toStdString();
    {
        SettingsWriteReport command;
        profile().WriteProfileInt("Settings", "Left_Margin_EH", 15);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(readOnly.userFile())))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("system.reg")));
}

// The outermost report is the command: another program keeping the settings' lock holds it up
// for one wait, whatever it stores in how many steps, and it is told once.
TEST_F(SettingsWriteReportTest, ACommandWaitsOnceForALockKeptByAnotherProgram)
{
    MessageBoxScript messages;
    RegistryStore::instance().setLockWaitLimit(std::chrono::milliseconds(50));
    const QByteArray before = readAll(TestEnvironment::registryDir() + QStringLiteral("/user.reg"));
    const int waits = RegistryStore::lockWaitCount();
    {
        const FileLock other(RegistryStore::instance().lockFilePath());
        ASSERT_TRUE(other.isLocked());
        SettingsWriteReport command;
        {
            SettingsWriteReport dialog;
            const RegistryStore::Batch batch(RegistryStore::instance());
            for (int i = 0; i < 5; ++i)
                profile().WriteProfileInt("Settings", QStringLiteral("Value%1").arg(i), i);
        }
        profile().WriteProfileInt("Settings", "Left_Margin_EH", 15);
        profile().WriteProfileString("Settings", "Printer", QStringLiteral("PDF"));
        EXPECT_TRUE(command.failed());
    }
    EXPECT_EQ(RegistryStore::lockWaitCount() - waits, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The cause told is the lock, not a full disk.
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("ein anderes Programm hielt sie zu lange gesperrt")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(readAll(TestEnvironment::registryDir() + QStringLiteral("/user.reg")), before);
    EXPECT_EQ(profile().GetProfileInt("Settings", "Left_Margin_EH", 0), 5);
    RegistryStore::instance().setLockWaitLimit(std::chrono::seconds(10));
}

// While a batch the program opened outside any command is still open (the start-up's, which
// ends on the registration's thread), a clerk's command stores its own settings under its own
// wait for the lock: it is told on its own thread when they cannot be stored, and they are in
// the file once it says nothing. The batch's own values wait for the batch.
TEST_F(SettingsWriteReportTest, ACommandBesideAnOpenBatchStoresItsSettingsItselfOrIsTold)
{
    const QString userFile = TestEnvironment::registryDir() + QStringLiteral("/user.reg");
    struct Case {
        const char* name;
        bool lockKept;
    };
    for (const Case& c : {Case{"lock kept", true}, Case{"lock free", false}}) {
        SCOPED_TRACE(c.name);
        TestEnvironment::resetRegistry();
        RegistryStore& store = RegistryStore::instance();
        store.setLockWaitLimit(std::chrono::milliseconds(50));
        MessageBoxScript messages;
        auto start = std::make_unique<RegistryStore::Batch>(store);
        ASSERT_TRUE(profile().WriteProfileInt("Start", "Value", 1));
        auto other = c.lockKept ? std::make_unique<FileLock>(store.lockFilePath()) : nullptr;
        const int waits = RegistryStore::lockWaitCount();
        bool failed = false;
        {
            SettingsWriteReport command;
            {
                const RegistryStore::Batch sheet(store);
                profile().WriteProfileInt("Settings", "Left_Margin_EH", 15);
                profile().WriteProfileInt("Settings", "Top_Margin_EH", 10);
            }
            profile().WriteProfileInt("Settings", "Left_Margin2_EH", 1);
            failed = command.failed();
        }
        other.reset();
        const QByteArray stored = readAll(userFile);
        if (c.lockKept) {
            EXPECT_TRUE(failed);
            EXPECT_EQ(RegistryStore::lockWaitCount() - waits, 1);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(userFile)))
                << messages.shown[0].text.toStdString();
            EXPECT_FALSE(stored.contains("Left_Margin_EH"));
            EXPECT_EQ(profile().GetProfileInt("Settings", "Left_Margin_EH", 0), 0);
        } else {
            EXPECT_FALSE(failed);
            EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(" | ").toStdString();
            for (const char* name : {"Left_Margin_EH", "Top_Margin_EH", "Left_Margin2_EH"})
                EXPECT_TRUE(stored.contains(QByteArray("\"") + name + "\"=dword:")) << name;
        }
        // The batch's value is stored when the batch ends, in either case, and quietly.
        start.reset();
        EXPECT_TRUE(readAll(userFile).contains("\"Value\"=dword:00000001"));
        EXPECT_EQ(messages.shown.size(), c.lockKept ? 1u : 0u);
        store.setLockWaitLimit(std::chrono::seconds(10));
    }
}

// A change the batch outside the command collects after the command's own (the registration
// beside the window) stays the batch's: the command's write leaves it out, and the later of
// two changes to one value stays the later.
TEST_F(SettingsWriteReportTest, ACommandsWriteLeavesOutWhatAnOpenBatchCollectedAfterIt)
{
    const QString userFile = TestEnvironment::registryDir() + QStringLiteral("/user.reg");
    RegistryStore& store = RegistryStore::instance();
    auto start = std::make_unique<RegistryStore::Batch>(store);
    profile().WriteProfileInt("Settings", "Shared", 1);
    {
        SettingsWriteReport command;
        const RegistryStore::Batch sheet(store);
        profile().WriteProfileInt("Settings", "Shared", 2);
        std::thread registration([this] { profile().WriteProfileString("Start", "Path", QStringLiteral("/opt")); });
        registration.join();
        // The command's batch is one store's: another store writes at once.
        RegistryStore elsewhere(TestEnvironment::makeTempDir());
        EXPECT_EQ(elsewhere.setValue(RegRoot::CurrentUser, QStringLiteral("Software\\KWB"), QStringLiteral("Value"),
                                     RegValue::fromDWord(3)),
                  RegStatus::Success);
        EXPECT_TRUE(readAll(elsewhere.folder() + QStringLiteral("/user.reg")).contains("\"Value\"=dword:00000003"));
    }
    QByteArray stored = readAll(userFile);
    EXPECT_TRUE(stored.contains("\"Shared\"=dword:00000002"));
    EXPECT_FALSE(stored.contains("\"Path\""));
    EXPECT_EQ(profile().GetProfileString("Start", "Path"), QStringLiteral("/opt"));
    start.reset();
    stored = readAll(userFile);
    EXPECT_TRUE(stored.contains("\"Shared\"=dword:00000002"));
    EXPECT_TRUE(stored.contains("\"Path\"=\"/opt\""));
}
