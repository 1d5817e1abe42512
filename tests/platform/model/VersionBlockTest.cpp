/*
 * Checks that VersionBlock builds a fixed-size block holding four version numbers and their text,
 * and that decode, find and readFile give a version only for an intact block. Blocks are made with
 * make<N> and turned into QByteArray by the helpers, then damaged, cut, enlarged or hidden in
 * other bytes before being read back.
 */
#include "platform/model/VersionBlock.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Copies any container with data() and size(), such as the block make returns, byte for byte into
// a QByteArray.
QByteArray bytesOf(const auto& block)
{
    return QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
}

QByteArray aBlock()
{
    return bytesOf(VersionBlock::make<64>(3, 11, 8, 0));
}

}  // namespace

TEST(VersionBlockTest, ABlockReadsBackItsNumbersAndText)
{
    const std::optional<VersionBlock::Version> version = VersionBlock::decode(aBlock());
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, (VersionBlock::Version{3, 11, 8, 0, QStringLiteral("3.11.8.0")}));
    EXPECT_TRUE(aBlock().startsWith("KWB-VersionBlock"));
}

TEST(VersionBlockTest, DamagedOrCutBlocksAreNoVersion)
{
    QByteArray changed = aBlock();
    changed[30] = '9';  // the text, behind the checksum's back
    QByteArray wrongSize = aBlock();
    wrongSize[18] = char(200);  // claims more bytes than there are
    QByteArray tooSmall = aBlock();
    // Byte 18 holds the size the block states; one below MinimumSize is refused just like one
    // larger than the bytes present.
    tooSmall[18] = char(VersionBlock::MinimumSize - 1);
    // A block cut by one byte and an empty array are refused as well.
    for (const QByteArray& bytes : {changed, wrongSize, tooSmall, aBlock().left(63), QByteArray()})
        EXPECT_FALSE(VersionBlock::decode(bytes)) << bytes.toHex().toStdString();
}

TEST(VersionBlockTest, ALargerBlockIsReadAtTheSizeItStates)
{
    const QByteArray large = bytesOf(VersionBlock::make<300>(12345, 2, 65535, 7));
    // The four bytes after the stated 300 are ignored, and numbers up to 65535 come back in the
    // text.
    const std::optional<VersionBlock::Version> version = VersionBlock::decode(large + QByteArray("tail"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->fileVersion, QStringLiteral("12345.2.65535.7"));
}

TEST(VersionBlockTest, FindsTheIntactBlockBehindALoneSignature)
{
    // A lone signature (as the reader's own code may hold it) comes first and is passed over.
    const QByteArray file = QByteArray(1000, 'x') + VersionBlock::signature() + QByteArray(80, '\0') +
                            bytesOf(VersionBlock::make<64>(2, 0, 1, 5)) + QByteArray(50, 'y');
    const std::optional<VersionBlock::Version> version = VersionBlock::find(file);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->fileVersion, QStringLiteral("2.0.1.5"));
    // A signature with nothing after it yields no version.
    EXPECT_FALSE(VersionBlock::find(QByteArray(1000, 'x') + VersionBlock::signature()));
}

TEST(VersionBlockTest, ReadsAFileAndGivesNothingForOneWithout)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString with = dir + QStringLiteral("/with");
    const QString without = dir + QStringLiteral("/without");
    QFile a(with), b(without);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    a.write(QByteArray(4096, '\x7f') + aBlock());
    b.write(QByteArray(4096, '\x7f'));
    a.close();
    b.close();
    EXPECT_EQ(VersionBlock::readFile(with).value_or(VersionBlock::Version{}).fileVersion, QStringLiteral("3.11.8.0"));
    EXPECT_FALSE(VersionBlock::readFile(without));
    EXPECT_FALSE(VersionBlock::readFile(dir + QStringLiteral("/missing")));
    // A directory, like a missing file or one without a block, gives nothing.
    EXPECT_FALSE(VersionBlock::readFile(dir));
}

TEST(VersionBlockTest, TheProgramCarriesTheBuildsVersion)
{
    const VersionBlock::Version own = VersionBlock::own();
    EXPECT_TRUE(own.fileVersion.startsWith(QStringLiteral("%1.%2.").arg(own.major).arg(own.minor)));
    EXPECT_GT(own.major, 0);
    EXPECT_TRUE(VersionBlock::find(VersionBlock::embedded()));
}
