/*
 * Checks that SyncFolderOf returns true for a file inside an existing temporary folder and false
 * when the file's folder is missing.
 */
#include "platform/model/FolderSync.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(FolderSyncTest, SyncsTheFolderOfAFileAndTellsWhenThereIsNone)
{
    const QString dir = TestEnvironment::makeTempDir();
    EXPECT_TRUE(SyncFolderOf(dir + QStringLiteral("/neu.aef")));  // the file need not exist yet
    EXPECT_FALSE(SyncFolderOf(dir + QStringLiteral("/fehlt/neu.aef")));
}
