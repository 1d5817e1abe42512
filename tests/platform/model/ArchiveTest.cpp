/*
 * Tests the binary Archive format: little-endian integers, counts held in a word with FF FF
 * leading to a double word, strings with a single-byte or wide form and their length prefixes,
 * arrays, and the errors raised for cut or hostile input. Bytes are made with storedBytes and read
 * back through loadBytes, which the helpers below wrap. The later tests run an Archive over a
 * QBuffer or a byte array to check the memory form, reading ahead, what is left on the device and
 * seek.
 */
#include "platform/model/Archive.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <functional>

namespace {

QByteArray hex(const char* text)
{
    // Spaces are dropped before decoding so the vectors can be grouped by field, e.g. "AB 3412"
    // gives the three bytes AB 34 12.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Runs a read over the bytes and returns how many bytes it left unread.
qint64 loaded(const QByteArray& bytes, const std::function<void(Archive&)>& read)
{
    // Subtracting from the input size turns loadBytes' result into the unread remainder, so
    // callers can demand 0 to show a read took every byte.
    return bytes.size() - loadBytes(bytes, read);
}

QString loadString(const QByteArray& bytes)
{
    QString s;
    // A string that reads cleanly but leaves bytes behind still fails the test here.
    EXPECT_EQ(loaded(bytes, [&](Archive& ar) { s = ar.readString(); }), 0);
    return s;
}

ArchiveException::Cause causeOfFailedRead(const QByteArray& bytes, const std::function<void(Archive&)>& read)
{
    try {
        loaded(bytes, read);
    } catch (const ArchiveException& e) {
        return e.cause();
    }
    // Reached only when the read did not throw; the test is already marked failed, and BadFormat
    // is returned just so the function has a value.
    ADD_FAILURE() << "no exception for " << bytes.toHex(' ').constData();
    return ArchiveException::BadFormat;
}

}  // namespace

TEST(ArchiveTest, IntegersAreLittleEndian)
{
    const QByteArray bytes = storedBytes([](Archive& ar) {
        ar.writeUInt8(0xAB);
        ar.writeUInt16(0x1234);
        ar.writeUInt32(0x12345678);
        ar.writeInt32(-2);
    });
    // Each value comes back least significant byte first: 0x1234 becomes 34 12, and -2 as a signed
    // 32-bit value becomes FE FF FF FF.
    EXPECT_EQ(bytes, hex("AB 3412 78563412 FEFFFFFF"));
    loaded(bytes, [](Archive& ar) {
        EXPECT_EQ(ar.readUInt8(), 0xAB);
        EXPECT_EQ(ar.readUInt16(), 0x1234);
        EXPECT_EQ(ar.readUInt32(), 0x12345678u);
        EXPECT_EQ(ar.readInt32(), -2);
    });
}

TEST(ArchiveTest, KnownByteVectors)
{
    // Writing always uses the wide form: FF FE FF, then the length in UTF-16 units (here 0), then
    // two bytes per unit.
    EXPECT_EQ(storedBytes([](Archive& ar) { ar.writeString(QString()); }), hex("FF FE FF 00"));
    EXPECT_EQ(storedBytes([](Archive& ar) { ar.writeString(QStringLiteral("name")); }),
              hex("FF FE FF 04 6E 00 61 00 6D 00 65 00"));
    EXPECT_EQ(storedBytes([](Archive& ar) { ar.writeCount(3); }), hex("03 00"));
    EXPECT_EQ(storedBytes([](Archive& ar) { ar.writeCount(0xFFFE); }), hex("FE FF"));
    // 0xFFFF cannot go in a word because FF FF means a double word follows, so it takes six bytes:
    // FF FF, then 0xFFFF as a double word.
    EXPECT_EQ(storedBytes([](Archive& ar) { ar.writeCount(0xFFFF); }), hex("FF FF FF FF 00 00"));
    // Without the FF FE FF marker, the one length byte 04 is followed by four single-byte
    // characters.
    EXPECT_EQ(loadString(hex("04 6E 61 6D 65")), QStringLiteral("name"));
}

// The length prefix changes form at each of these lengths; 0xFFFE must not be written as
// a word, where it would read as the wide marker.
TEST(ArchiveTest, WideStringLengthBoundaries)
{
    const struct {
        qsizetype length;
        const char* prefix;
    } cases[] = {
        {0, "FF FE FF 00"},
        {254, "FF FE FF FE"},
        {255, "FF FE FF FF FF 00"},
        {0xFFFD, "FF FE FF FF FD FF"},
        {0xFFFE, "FF FE FF FF FF FF FE FF 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The letters cycle A to Z so that a misplaced unit shows up when the text is read back.
        QString text(c.length, Qt::Uninitialized);
        for (qsizetype i = 0; i < c.length; ++i)
            text[i] = QChar(static_cast<char16_t>(u'A' + i % 26));
        const QByteArray prefix = hex(c.prefix);
        const QByteArray bytes = storedBytes([&](Archive& ar) { ar.writeString(text); });
        // Two bytes per UTF-16 unit follow the prefix; asserting the size first keeps the prefix
        // comparison meaningful.
        ASSERT_EQ(bytes.size(), prefix.size() + 2 * c.length);
        EXPECT_EQ(bytes.left(prefix.size()), prefix);
        EXPECT_EQ(loadString(bytes), text);
    }
}

TEST(ArchiveTest, CountBoundaries)
{
    const struct {
        qsizetype count;
        const char* prefix;
    } cases[] = {{0xFFFE, "FE FF"}, {0xFFFF, "FF FF FF FF 00 00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Each byte is i * 7 cut to a char, so neighbouring bytes differ and a shift would be
        // noticed.
        QByteArray payload(c.count, '\0');
        for (qsizetype i = 0; i < c.count; ++i)
            payload[i] = static_cast<char>(i * 7);
        const QByteArray prefix = hex(c.prefix);
        const QByteArray bytes = storedBytes([&](Archive& ar) { ar.writeByteArray(payload); });
        ASSERT_EQ(bytes.size(), prefix.size() + c.count);
        EXPECT_EQ(bytes.left(prefix.size()), prefix);
        loaded(bytes, [&](Archive& ar) { EXPECT_EQ(ar.readByteArray(), payload); });

        const QVector<uint16_t> words(c.count, 0xBEEF);
        const QByteArray wordBytes = storedBytes([&](Archive& ar) { ar.writeWordArray(words); });
        // Word arrays use the same count prefix as byte arrays, though each item takes two bytes.
        EXPECT_EQ(wordBytes.left(prefix.size()), prefix);
        EXPECT_EQ(loaded(wordBytes, [&](Archive& ar) { EXPECT_EQ(ar.readWordArray(), words); }), 0);
    }
}

TEST(ArchiveTest, NonBmpCharacterTakesTwoUnits)
{
    const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600");
    ASSERT_EQ(text.size(), 3);
    const QByteArray bytes = storedBytes([&](Archive& ar) { ar.writeString(text); });
    // U+1F600 is stored as the surrogate pair D83D DE00, each unit little-endian, so the length
    // counts 3 units and not 2 characters.
    EXPECT_EQ(bytes, hex("FF FE FF 03 61 00 3D D8 00 DE"));
    EXPECT_EQ(loadString(bytes), text);
}

TEST(ArchiveTest, ReadsSingleByteStringsAsCodePage1252)
{
    EXPECT_EQ(loadString(hex("00")), QString());
    // Single-byte strings are decoded as code page 1252, so 80, E4, 9F and 96 become four
    // characters that Latin-1 would not give.
    EXPECT_EQ(loadString(hex("04 80 E4 9F 96")), QStringLiteral("€äŸ–"));

    // Long single-byte strings: FF + word, and FF FFFF + double word.
    const QByteArray text(300, 'x');
    // FF, then the word 2C 01 = 300, then 300 bytes.
    EXPECT_EQ(loadString(hex("FF 2C 01") + text), QString::fromLatin1(text));
    // FF FF FF as the escape to a double word, then 03 00 00 00 = 3.
    EXPECT_EQ(loadString(hex("FF FF FF 03 00 00 00") + "abc"), QStringLiteral("abc"));
}

TEST(ArchiveTest, AcceptsEveryLengthFormAfterTheWideMarker)
{
    // After the wide marker the length may itself use the FF + word form, which writeString uses
    // only from 255 on.
    EXPECT_EQ(loadString(hex("FF FE FF FF 02 00 6F 00 6B 00")), QStringLiteral("ok"));
    EXPECT_EQ(loadString(hex("FF FE FF FF FF FF 02 00 00 00 6F 00 6B 00")), QStringLiteral("ok"));
}

TEST(ArchiveTest, ArraysRoundTrip)
{
    const QStringList strings = {QStringLiteral("Zollamt"), QString(), QStringLiteral("Straße €")};
    const QVector<uint32_t> dwords = {0, 1, 0xFFFFFFFF, 0x12345678};
    const QByteArray bytes = storedBytes([&](Archive& ar) {
        ar.writeStringArray(strings);
        ar.writeDWordArray(dwords);
        ar.writeByteArray(QByteArray());
    });
    // The string array starts with its count, 3, as a word.
    EXPECT_EQ(bytes.left(2), hex("03 00"));
    const qint64 left = loaded(bytes, [&](Archive& ar) {
        EXPECT_EQ(ar.readStringArray(), strings);
        EXPECT_EQ(ar.readDWordArray(), dwords);
        EXPECT_TRUE(ar.readByteArray().isEmpty());
    });
    EXPECT_EQ(left, 0);
}

TEST(ArchiveTest, TruncatedDataRaisesEndOfFile)
{
    const struct {
        const char* bytes;
        std::function<void(Archive&)> read;
    } cases[] = {
        {"", [](Archive& ar) { ar.readUInt8(); }},
        {"01", [](Archive& ar) { ar.readUInt16(); }},
        {"01 02 03", [](Archive& ar) { ar.readUInt32(); }},
        {"FF FF 01 00", [](Archive& ar) { ar.readCount(); }},
        {"05 61 62", [](Archive& ar) { ar.readString(); }},
        {"FF FE", [](Archive& ar) { ar.readString(); }},
        {"FF FE FF", [](Archive& ar) { ar.readString(); }},
        {"FF FE FF 04 6E 00 61 00 6D", [](Archive& ar) { ar.readString(); }},
        {"02 00 01 61", [](Archive& ar) { ar.readStringArray(); }},
        {"03 00 01 00 02 00", [](Archive& ar) { ar.readWordArray(); }},
        {"05 00 01 02", [](Archive& ar) { ar.readByteArray(); }},
        {"02 00 01 00 00 00 02", [](Archive& ar) { ar.readDWordArray(); }},
        {"01 02", [](Archive& ar) { ar.readBytes(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Every input ends inside the field being read, including a marker cut after FF FE and a
        // wide string one byte short of its last unit.
        EXPECT_EQ(causeOfFailedRead(hex(c.bytes), c.read), ArchiveException::EndOfFile);
    }
}

// Counts and lengths near 2^32 in a few bytes: refused before anything is read or allocated,
// so the payload after the prefix stays unread.
TEST(ArchiveTest, HostileCountsAreRefusedBeforeReading)
{
    // FF FF then FF FF FF FF gives a count of 0xFFFFFFFF with only three bytes behind it.
    const QByteArray hugeCount = hex("FF FF FF FF FF FF 61 62 63");
    const std::function<void(Archive&)> reads[] = {
        [](Archive& ar) { ar.readStringArray(); },
        [](Archive& ar) { ar.readWordArray(); },
        [](Archive& ar) { ar.readByteArray(); },
        [](Archive& ar) { ar.readDWordArray(); },
    };
    for (const auto& read : reads)
        EXPECT_EQ(causeOfFailedRead(hugeCount, read), ArchiveException::EndOfFile);

    // Wide marker, FF FF escape, double word FF FF FF FF; ten bytes of prefix leave 61 00.
    const QByteArray wide = hex("FF FE FF FF FF FF FF FF FF FF 61 00");
    // FF, then FF FF leading to the double word 0x7FFFFFFF; seven bytes of prefix leave 61 62.
    const QByteArray narrow = hex("FF FF FF FF FF FF 7F 61 62");
    for (const QByteArray& bytes : {wide, narrow}) {
        EXPECT_EQ(causeOfFailedRead(bytes, [](Archive& ar) { ar.readString(); }), ArchiveException::EndOfFile);
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive ar(&buffer, Archive::Load);
        EXPECT_THROW(ar.readString(), ArchiveException);
        // Only the prefix was taken: the two payload bytes are still unread after the throw.
        EXPECT_EQ(ar.bytesLeft(), 2);
    }
}

TEST(ArchiveTest, ReadUpToTakesWhatThereIs)
{
    loaded(hex("01 02 03"), [](Archive& ar) {
        char buffer[8] = {};
        // Unlike readBytes, readUpTo returns the short count instead of throwing, and returns 0
        // once the data is used up.
        EXPECT_EQ(ar.readUpTo(buffer, 8), 3);
        EXPECT_EQ(buffer[2], 3);
        EXPECT_EQ(ar.readUpTo(buffer, 8), 0);
    });
}

TEST(ArchiveTest, FailedWriteRaisesWriteFailed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer is open for reading only, so storing into it fails and must raise WriteFailed.
    buffer.open(QIODevice::ReadOnly);
    Archive ar(&buffer, Archive::Store);
    try {
        ar.writeString(QStringLiteral("x"));
        FAIL() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::WriteFailed);
    }
}

// The memory form stores the very bytes the device form does, behind what the array held.
TEST(ArchiveTest, MemoryFormStoresTheSameBytes)
{
    const auto write = [](Archive& ar) {
        ar.writeUInt8(7);
        ar.writeString(QString(300, QLatin1Char('a')));
        ar.writeStringArray({QStringLiteral("x"), QString(), QString(70000, QChar(0x20AC))});
        ar.writeWordArray({1, 0xFFFF});
        ar.writeCount(0x10000);
    };
    // The archive adds its bytes after what the array already holds.
    QByteArray bytes("vorher");
    {
        Archive ar(&bytes);
        write(ar);
    }
    // The block around the archive ends it before the array is compared.
    EXPECT_EQ(bytes, QByteArray("vorher") + storedBytes(write));
}

// Items read across the pieces the archive reads ahead, one of them larger than a piece;
// when the archive goes, the device stands right behind the last item taken.
TEST(ArchiveTest, ReadingAheadKeepsItemsAndGivesBackWhatWasNotTaken)
{
    QStringList texts;
    for (int i = 0; i < 5000; ++i)
        texts << QStringLiteral("Text %1").arg(i);
    // One string of 100000 characters is larger than a piece the archive reads ahead.
    texts[2500] = QString(100000, QLatin1Char('z'));
    QByteArray bytes = storedBytes([&](Archive& ar) {
        ar.writeStringArray(texts);
        ar.writeUInt32(0xDEADBEEF);
    });
    // The trailing four bytes are the UInt32 written after the array.
    const qsizetype arrayEnd = bytes.size() - 4;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    {
        Archive ar(&buffer, Archive::Load);
        EXPECT_EQ(ar.readStringArray(), texts);
        EXPECT_EQ(ar.position(), arrayEnd);
        EXPECT_EQ(ar.bytesLeft(), 4);
    }
    // After the archive is gone, the device sits just past the array even though the archive may
    // have read ahead further, so a new Archive can read on from there.
    EXPECT_EQ(buffer.pos(), arrayEnd);
    Archive rest(&buffer, Archive::Load);
    EXPECT_EQ(rest.readUInt32(), 0xDEADBEEFu);
}

// A second reading of the same items from the device, back and forth across the pieces read
// ahead; a device that cannot go back, or a position before the start, is an error.
TEST(ArchiveTest, SeekReadsAgainFromTheDevice)
{
    QStringList texts;
    for (int i = 0; i < 20000; ++i)
        texts << QStringLiteral("Text %1").arg(i);
    QByteArray bytes = storedBytes([&](Archive& ar) {
        ar.writeUInt16(7);
        ar.writeStringArray(texts);
        ar.writeUInt32(0xDEADBEEF);
    });
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    {
        Archive ar(&buffer, Archive::Load);
        EXPECT_EQ(ar.readUInt16(), 7);
        // The array starts right after the two-byte UInt16, at position 2.
        const qint64 arrayStart = ar.position();
        EXPECT_EQ(ar.readStringArray(), texts);
        const qint64 arrayEnd = ar.position();
        ar.seek(arrayStart);
        EXPECT_EQ(ar.position(), arrayStart);
        EXPECT_EQ(ar.bytesLeft(), bytes.size() - arrayStart);
        EXPECT_EQ(ar.readStringArray(), texts);
        EXPECT_EQ(ar.position(), arrayEnd);
        ar.seek(0);
        EXPECT_EQ(ar.readUInt16(), 7);
        ar.seek(arrayEnd);
        EXPECT_EQ(ar.readUInt32(), 0xDEADBEEFu);
        EXPECT_EQ(ar.bytesLeft(), 0);
        // A negative position throws; the archive stays usable, and the next seek works.
        EXPECT_THROW(ar.seek(-1), ArchiveException);
        ar.seek(2);
    }
    // The device is left where the last seek put the archive.
    EXPECT_EQ(buffer.pos(), 2);

    QByteArray stored;
    Archive store(&stored);
    // An archive storing into a byte array has no device to go back on, so seek throws.
    EXPECT_THROW(store.seek(0), ArchiveException);
}
