/*
 * Tests the registry store against the text format Wine uses for user.reg and system.reg, through
 * its public calls only. Each test gets an empty registry folder from the fixture. It makes values
 * through `RegistryStore`, then checks the exact bytes on disk, or opens a fresh store and reads
 * them back. Damaged, oversized and non-regular files must be reported and left untouched.
 * Concurrency is tested with several stores in one process and with helper writer processes that
 * share the lock file, and batches and commands are checked by counting file replacements, lock
 * waits and write failures.
 */
#include "platform/model/RegistryStore.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/FileLock.h"
#include "platform/model/RegistryFile.h"
#include "platform/model/RegistryHive.h"
#include "platform/model/SaveJournal.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Key path used by most tests; it has one backslash per level because the store takes unescaped
// paths, while the file doubles each backslash.
const QString Key = QStringLiteral("Software\\Test");
// Exact first line a registry file must start with; damaged-file cases below alter it to provoke a
// first-line error.
const QByteArray Signature = "WINE REGISTRY Version 2\n";
// Lines 1-6 of a user.reg as Wine writes it; a value line after it is line 7.
const QByteArray Head = Signature + ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n"
                                    "[Software\\\\K] 1700000000\n";

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare the same.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this void helper only, not from the calling test, so a failed open ends
// just this write.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Builds a value with any type number and raw data, bypassing the typed factories; used for type
// and data pairs the factories would not make.
RegValue typed(uint32_t type, const QByteArray& data)
{
    return RegValue{type, data};
}

// Lowercase two-digit hex bytes joined by commas, inclusive at both ends: hexRun(0, 2) gives
// "00,01,02".
QByteArray hexRun(int from, int to)
{
    QByteArrayList bytes;
    for (int i = from; i <= to; ++i)
        bytes.append(QByteArray::number(i, 16).rightJustified(2, '0'));
    return bytes.join(',');
}

// The writer helper's path comes from a compile-time macro that expands to a string literal.
QString writerProgram()
{
    return QStringLiteral(KWB_REGISTRY_WRITER);
}

// SetUp empties the shared registry folder before each test, so no test sees files left by
// another.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        m_dir = TestEnvironment::registryDir();
    }

    // user.reg holds the CurrentUser hive; system.reg holds LocalMachine and, under
    // Software\Classes, ClassesRoot.
    QString userFile() const { return m_dir + QStringLiteral("/user.reg"); }
    QString systemFile() const { return m_dir + QStringLiteral("/system.reg"); }

    QString m_dir;
};

// One value, the value to store under `name`, and the single line it must appear as in the written
// file.
struct TypedCase {
    QString name;
    RegValue value;
    QByteArray line;  // as Wine writes it
};

// Cases the writer must escape or fall back on: quotes and backslashes in names and data,
// characters outside ASCII, control characters, empty names and data, and types whose data does
// not match their usual form.
std::vector<TypedCase> typedCases()
{
    // Eighty bytes 0x00 to 0x4f, long enough to force the hex list to wrap.
    QByteArray bin80;
    for (int i = 0; i < 80; ++i)
        bin80 += char(i);
    // Short escapes are padded when the next character would extend them. "ä€" gives \xe4\x20ac,
    // but "äb" gives \x00e4b, because b is a hex digit. \x01 before d is \1, but \x02 before 7 is
    // \002. The emoji is written as its two UTF-16 halves. Data that does not fit its type falls
    // back to hex(n), for example one byte of String or three bytes of DWord. Bin80 wraps after
    // 22, 25 and 25 bytes, with 8 on the last line, 80 in all. The empty name is written as @.
    return {
        {"Plain", RegValue::fromString("Text"), "\"Plain\"=\"Text\""},
        {"Escapes", RegValue::fromString("a\"b\\c]d[e"), "\"Escapes\"=\"a\\\"b\\\\c]d[e\""},
        {"Umlaut", RegValue::fromString(QString::fromUtf8("ä€")), "\"Umlaut\"=\"\\xe4\\x20ac\""},
        {"HexNext", RegValue::fromString(QString::fromUtf8("äb")), "\"HexNext\"=\"\\x00e4b\""},
        {"Emoji", RegValue::fromString(QString::fromUtf8("\xF0\x9F\x98\x80")), "\"Emoji\"=\"\\xd83d\\xde00\""},
        {"Controls",
         RegValue::fromString(QString::fromLatin1("a\tb\nc\x01"
                                                  "d\x02"
                                                  "7")),
         "\"Controls\"=\"a\\tb\\nc\\1d\\0027\""},
        {"Empty", RegValue::fromString(QString()), "\"Empty\"=\"\""},
        {"Expand", typed(RegType::ExpandString, RegValue::fromString("%TEMP%\\x").data),
         "\"Expand\"=str(2):\"%TEMP%\\\\x\""},
        {"Multi", typed(RegType::MultiString, QByteArray("a\0\0\0b\0\0\0\0\0", 10)), "\"Multi\"=str(7):\"a\\0b\\0\""},
        {"Number", RegValue::fromDWord(0x12ab), "\"Number\"=dword:000012ab"},
        {"Bin0", RegValue::fromBinary(QByteArray()), "\"Bin0\"=hex:"},
        {"Bin80", RegValue::fromBinary(bin80),
         "\"Bin80\"=hex:" + hexRun(0, 0x15) + ",\\\n  " + hexRun(0x16, 0x2e) + ",\\\n  " + hexRun(0x2f, 0x47) +
             ",\\\n  " + hexRun(0x48, 0x4f)},
        {"OddString", typed(RegType::String, "a"), "\"OddString\"=hex(1):61"},
        {"ShortDword", typed(RegType::DWord, "\x01\x02\x03"), "\"ShortDword\"=hex(4):01,02,03"},
        {"Other", typed(0x20, "\x01\x02"), "\"Other\"=hex(20):01,02"},
        {"na\"me", RegValue::fromString("x"), "\"na\\\"me\"=\"x\""},
        {"", RegValue::fromString("default"), "@=\"default\""},
    };
}

// Writes every typed case under one key, then checks the exact lines in user.reg and that a second
// store reads back equal values.
TEST_F(RegistryStoreTest, EveryTypeIsWrittenAsWineWritesItAndReadBack)
{
    // Brackets in the key name test escaping in the [key] header line.
    const QString key = QStringLiteral("Software\\We[ir]d");
    {
        // The store is scoped so it is gone before the file is read and before a second store
        // opens it.
        RegistryStore store(m_dir);
        for (const TypedCase& c : typedCases())
            ASSERT_EQ(store.setValue(RegRoot::CurrentUser, key, c.name, c.value), RegStatus::Success) << c.line.data();
    }
    // A fresh user.reg gets the header with the user prefix and #arch line before any key.
    const QByteArray text = readAll(userFile());
    EXPECT_TRUE(
        text.startsWith(Signature + ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n"));
    // Escaped key header: backslashes doubled and brackets preceded by a backslash, then a decimal
    // number after the bracket and a #time line in lowercase hex.
    EXPECT_TRUE(QString::fromLatin1(text).contains(
        QRegularExpression(QStringLiteral("\n\\[Software\\\\\\\\We\\\\\\[ir\\\\\\]d\\] \\d+\n#time=[0-9a-f]+\n"))))
        << text.data();
    // Each expected line is matched with a newline on both sides, so a line that only starts or
    // ends the same way does not pass.
    for (const TypedCase& c : typedCases())
        EXPECT_TRUE(text.contains("\n" + c.line + "\n")) << c.line.data() << "\n" << text.data();

    // A fresh store must read the whole file without error and give back every value equal to what
    // was stored.
    RegistryStore reread(m_dir);
    EXPECT_EQ(reread.loadError(), QString());
    for (const TypedCase& c : typedCases())
        EXPECT_EQ(reread.value(RegRoot::CurrentUser, key, c.name), c.value) << c.line.data();
    // The multi-string data "a\0b\0" read as a plain string gives only "a", the text up to the
    // first NUL.
    EXPECT_EQ(reread.value(RegRoot::CurrentUser, key, "Multi")->toString(), QString("a"));
}

// Parses text in the exact layout Wine writes, with an empty header to fill in, and serialises it
// again. Any difference in order, spacing, #time, #class or #link lines would show.
TEST_F(RegistryStoreTest, WineFileIsRewrittenByteForByte)
{
    const QByteArray canonical = Signature + ";; All keys relative to \\\\User\\\\S-1-5-21-1-2-3-1001\n"
                                             "\n#arch=win64\n"
                                             "\n[Software\\\\Alpha] 1700000000\n"
                                             "#time=1da1747c67fd687\n"
                                             "@=\"default\"\n"
                                             "\"a1\"=\"x\"\n"
                                             "\"B\"=dword:00000001\n"
                                             "\"_x\"=hex:\n"
                                             "\n[Software\\\\Alpha\\\\sub] 1700000001\n"
                                             "#time=1da1747c77a6231\n"
                                             "#class=\"Klasse\"\n"
                                             "\n[Software\\\\Beta] 1700000002\n"
                                             "#time=1da1747c812f8b1\n"
                                             "#link\n"
                                             "\"SymbolicLinkValue\"=hex(6):41,00\n";
    // Nothing is taken from a default header; the text's own header must come back.
    const RegistryFile::ParseResult parsed = RegistryFile::parse(canonical, RegistryFile::Header(), 0);
    ASSERT_TRUE(parsed.root) << parsed.errorReason.toStdString();
    EXPECT_EQ(RegistryFile::serialize(*parsed.root, parsed.header), canonical);
}

// Value names come back sorted without regard to case, and key and value names are matched without
// regard to case.
TEST_F(RegistryStoreTest, NamesAreSortedAndComparedWithoutCase)
{
    RegistryStore store(m_dir);
    for (const char* name : {"b", "_x", "A", "B2", "a1"})
        store.setValue(RegRoot::CurrentUser, Key, name, RegValue::fromDWord(1));
    // Wine compares upper-cased names, so "_" (0x5F) sorts after the letters.
    EXPECT_EQ(store.valueNames(RegRoot::CurrentUser, Key), QStringList({"A", "a1", "b", "B2", "_x"}));

    // Both calls address the same key and value under different case, so the second only replaces
    // the data.
    store.setValue(RegRoot::CurrentUser, "SOFTWARE\\test", "VALUE", RegValue::fromString("one"));
    store.setValue(RegRoot::CurrentUser, "software\\TEST", "value", RegValue::fromString("two"));
    EXPECT_EQ(store.value(RegRoot::CurrentUser, "Software\\Test", "Value")->toString(), QString("two"));
    EXPECT_TRUE(store.valueNames(RegRoot::CurrentUser, Key).contains("VALUE"));  // the first spelling stays
    // The key keeps "Test", the spelling from the loop's first setValue; the later spellings
    // SOFTWARE\test and software\TEST do not rename it.
    EXPECT_EQ(store.subKeyNames(RegRoot::CurrentUser, "software"), QStringList({"Test"}));
    EXPECT_TRUE(store.keyExists(RegRoot::CurrentUser, "SOFTWARE\\TEST"));
    EXPECT_FALSE(store.keyExists(RegRoot::CurrentUser, "Software\\Other"));
}

// Deletes address keys and names in any case, report FileNotFound for anything absent, and the
// result is on disk for a new store.
TEST_F(RegistryStoreTest, DeleteValueAndDeleteTree)
{
    RegistryStore store(m_dir);
    store.setValue(RegRoot::CurrentUser, "Software\\A\\B\\C", "v", RegValue::fromDWord(1));
    store.setValue(RegRoot::CurrentUser, "Software\\A\\Keep", "v", RegValue::fromDWord(2));
    store.setValue(RegRoot::CurrentUser, "Software\\A", "own", RegValue::fromDWord(3));

    // A missing value and a missing key both report FileNotFound.
    EXPECT_EQ(store.deleteValue(RegRoot::CurrentUser, "Software\\A", "missing"), RegStatus::FileNotFound);
    EXPECT_EQ(store.deleteValue(RegRoot::CurrentUser, "Software\\Nowhere", "v"), RegStatus::FileNotFound);
    EXPECT_EQ(store.deleteValue(RegRoot::CurrentUser, "software\\a", "OWN"), RegStatus::Success);
    EXPECT_FALSE(store.value(RegRoot::CurrentUser, "Software\\A", "own"));

    // Deleting Software\A\B removes its subkey C too, while sibling Keep and parent A stay.
    EXPECT_EQ(store.deleteTree(RegRoot::CurrentUser, "SOFTWARE\\a\\b"), RegStatus::Success);
    // A second delete of the same tree finds nothing and reports FileNotFound.
    EXPECT_EQ(store.deleteTree(RegRoot::CurrentUser, "Software\\A\\B"), RegStatus::FileNotFound);
    EXPECT_FALSE(store.keyExists(RegRoot::CurrentUser, "Software\\A\\B\\C"));
    EXPECT_EQ(store.subKeyNames(RegRoot::CurrentUser, "Software\\A"), QStringList({"Keep"}));

    RegistryStore reread(m_dir);
    EXPECT_EQ(reread.value(RegRoot::CurrentUser, "Software\\A\\Keep", "v"), RegValue::fromDWord(2));
    EXPECT_FALSE(reread.keyExists(RegRoot::CurrentUser, "Software\\A\\B"));
}

// A ClassesRoot write appears in LocalMachine under Software\Classes and goes only into
// system.reg.
TEST_F(RegistryStoreTest, ClassesRootLivesInSystemRegBelowSoftwareClasses)
{
    RegistryStore store(m_dir);
    ASSERT_EQ(store.setValue(RegRoot::ClassesRoot, ".aef", "FileVersion", RegValue::fromDWord(7)), RegStatus::Success);
    EXPECT_EQ(store.value(RegRoot::LocalMachine, "Software\\Classes\\.aef", "FileVersion"), RegValue::fromDWord(7));
    const QByteArray text = readAll(systemFile());
    EXPECT_TRUE(text.startsWith(Signature + ";; All keys relative to \\\\Machine\n")) << text.data();
    EXPECT_TRUE(text.contains("\n[Software\\\\Classes\\\\.aef] ")) << text.data();
    // A write to a machine hive only must not create user.reg.
    EXPECT_FALSE(QFile::exists(userFile()));
}

// The reader accepts CRLF line ends, unknown #options and comments, and blank lines of spaces. It
// also takes str: values, raw UTF-8 and Latin-1 bytes in strings, wrapped hex lists, and
// indentation and spaces around the equals sign.
TEST_F(RegistryStoreTest, ReadsCrlfFilesWithCommentsOptionsAndContinuations)
{
    // The file is written directly, bypassing the store, so the store parses it on open.
    writeAll(userFile(), "WINE REGISTRY Version 2\r\n"
                         ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\r\n"
                         "\r\n#arch=win32\r\n#future=option\r\n; a comment\r\n   \r\n"
                         "[Software\\\\Crlf] 1700000000\r\n"
                         "#time=1da1747c67fd687\r\n"
                         "#unknown\r\n"
                         "\"Text\"=\"Zeile\"\r\n"
                         "\"Str\"=str:\"alt\"\r\n"
                         "\"Utf8\"=\"\xC3\xA4\xE2\x82\xAC\"\r\n"
                         "\"Latin1\"=\"\xE4\"\r\n"
                         "\"Wrapped\"=hex:01,02,\\\r\n"
                         "  03,04\r\n"
                         "   \"Indented\" = dword:0000002A\r\n");
    RegistryStore store(m_dir);
    const QString key = QStringLiteral("Software\\Crlf");
    EXPECT_EQ(store.loadError(), QString());
    EXPECT_EQ(store.value(RegRoot::CurrentUser, key, "Text"), RegValue::fromString("Zeile"));
    EXPECT_EQ(store.value(RegRoot::CurrentUser, key, "Str"), RegValue::fromString("alt"));
    EXPECT_EQ(store.value(RegRoot::CurrentUser, key, "Utf8"), RegValue::fromString(QString::fromUtf8("ä€")));
    // The lone byte 0xE4 is not valid UTF-8; the expected value shows it is read as Latin-1,
    // giving ä.
    EXPECT_EQ(store.value(RegRoot::CurrentUser, key, "Latin1"), RegValue::fromString(QString::fromUtf8("ä")));
    EXPECT_EQ(store.value(RegRoot::CurrentUser, key, "Wrapped"), RegValue::fromBinary("\x01\x02\x03\x04"));
    EXPECT_EQ(store.value(RegRoot::CurrentUser, key, "Indented"), RegValue::fromDWord(42));

    // One write rewrites the whole hive in the store's own format, which the checks below inspect.
    ASSERT_EQ(store.setValue(RegRoot::CurrentUser, key, "New", RegValue::fromDWord(1)), RegStatus::Success);
    const QByteArray text = readAll(userFile());
    // The rewrite drops every carriage return.
    EXPECT_FALSE(text.contains('\r'));
    // Raw UTF-8 read in comes out as \x escapes.
    EXPECT_TRUE(text.contains("\n\"Utf8\"=\"\\xe4\\x20ac\"\n"));
    // Four bytes fit on one line, so the wrapped list is joined.
    EXPECT_TRUE(text.contains("\n\"Wrapped\"=hex:01,02,03,04\n"));
}

// `line` is the 1-based line of the file that the load error must name.
struct DamagedCase {
    const char* what;
    QByteArray content;
    int line;
};

// Each case breaks the format in one way. Head has six lines, so a value appended after it sits on
// the seventh and a continuation line on the eighth.
std::vector<DamagedCase> damagedCases()
{
    // Head plus the start of a value line; each case appends only the part after the equals sign.
    const QByteArray value = Head + "\"a\"=";
    // Limits tested here include 600 nested key levels, a dword of nine hex digits, a hex byte of
    // three digits, and 200000 bytes before a bad one. Files cut off mid-string, mid-list or
    // mid-line, and a one-digit last hex byte, must be errors too.
    return {
        {"bad first line", "WINE REGISTRY Version 1\n[Software] 1\n", 1},
        {"byte order mark", "\xEF\xBB\xBFWINE REGISTRY Version 2\n", 1},
        {"binary bytes", QByteArray("\x00\x01\x02\xff\n", 5), 1},
        {"value without key", Signature + "\"a\"=\"b\"\n", 2},
        {"unknown input", Head + "garbage\n", 7},
        {"unterminated key", Signature + "[Software\n", 2},
        {"text after key", Signature + "[Software] 12 junk\n", 2},
        {"unknown arch", Signature + "#arch=win16\n", 2},
        {"nested too deep", Signature + "[" + QByteArray("a\\\\").repeated(600) + "] 1\n", 2},
        {"unterminated name", Head + "\"a=\"b\"\n", 7},
        {"unterminated string", value + "\"abc\n", 7},
        {"backslash at line end", value + "\"abc\\\n", 7},
        {"text after string", value + "\"b\" c\n", 7},
        {"unknown type", value + "foo:1\n", 7},
        {"bad hex type", value + "hex(zz):01\n", 7},
        {"bad dword", value + "dword:xyz\n", 7},
        {"dword too long", value + "dword:123456789\n", 7},
        {"hex byte too large", value + "hex:100\n", 7},
        {"garbage in hex", value + "hex:01,zz\n", 7},
        {"continuation at end of file", value + "hex:01,\\\n", 7},
        {"long hex line with garbage", value + "hex:" + QByteArray("ff,").repeated(200000) + "zz\n", 7},
        {"file cut in a string", value + "\"half", 7},
        {"file cut in a hex list", value + "hex:0b,0b,0b,", 7},
        {"file cut after a hex digit", value + "hex:0b,0b,0", 7},
        {"one-digit last hex byte", value + "hex:0b,0b,0\n", 7},
        {"one-digit last hex byte on a continuation line", value + "hex:0b,\\\n  0b,b\n", 8},
        {"last line without its line end", value + "dword:00000001", 7},
        {"signature without line end", "WINE REGISTRY Version 2", 1},
        // The two keys of Head count too, so the limit is passed on line 5 + MaxEntries.
        {"too many entries", Head + QByteArray("\"v\"=dword:0\n").repeated(RegistryFile::MaxEntries),
         5 + RegistryFile::MaxEntries},
    };
}

// For every damaged file, the load error names the file and the line. The hive reads as empty, and
// every change to it fails, alone or in a batch. The other hive can still be written, and the
// file's bytes stay the same.
TEST_F(RegistryStoreTest, DamagedFilesLeaveTheHiveEmptyAndAreNeverOverwritten)
{
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.what);
        // The fixture's reset runs only before the test, so each case clears the folder itself.
        TestEnvironment::resetRegistry();
        writeAll(userFile(), c.content);
        {
            RegistryStore store(m_dir);
            const QString error = store.loadError();
            // The message quotes the path in German typographic quotes and says the file is
            // damaged at the given line.
            EXPECT_TRUE(error.contains(QString::fromUtf8("„%1“").arg(userFile()))) << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromUtf8("beschädigt (Zeile %1:").arg(c.line))) << error.toStdString();
            EXPECT_TRUE(store.subKeyNames(RegRoot::CurrentUser, QString()).isEmpty());
            // InvalidData, not Success: a write here would replace the damaged file with an empty
            // hive and lose its contents.
            EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(1)), RegStatus::InvalidData);
            EXPECT_EQ(store.deleteTree(RegRoot::CurrentUser, "Software"), RegStatus::InvalidData);
            {
                // The batch swallows the status of the change; the byte check after the store
                // closes shows the batch wrote nothing either.
                RegistryStore::Batch batch(store);
                store.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(1));
            }
            // The other hive is unaffected.
            EXPECT_EQ(store.setValue(RegRoot::LocalMachine, Key, "v", RegValue::fromDWord(1)), RegStatus::Success);
        }
        // Read after the store is gone, so any write at close would show up here too.
        EXPECT_EQ(readAll(userFile()), c.content);
    }
}

// Files that are empty, hold only comments, contain a one-digit byte inside a hex list, carry
// unknown options or a very long hex line must load and stay writable.
TEST_F(RegistryStoreTest, ToleratedFilesReadWithoutError)
{
    // A one-digit byte is tolerated inside a list but, per the damaged cases, not as the last
    // byte.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty file", QByteArray()},
        {"blank lines and comments only", Signature + "\n\n; comment\n  \t\n"},
        {"one-digit byte inside a hex list", Head + "\"b\"=hex:1,02\n"},
        {"unknown options", Signature + "#future=1\n[Software] 1700000000\n#other=x\n\"v\"=dword:1\n"},
        {"long valid hex line", Head + "\"a\"=hex:" + QByteArray("ff,").repeated(100000) + "ff\n"},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        TestEnvironment::resetRegistry();
        writeAll(userFile(), content);
        RegistryStore store(m_dir);
        EXPECT_EQ(store.loadError(), QString());
        // A new value must be added to the file without losing what it held; a fresh store reads
        // it back.
        EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "added", RegValue::fromDWord(5)), RegStatus::Success);
        EXPECT_EQ(RegistryStore(m_dir).value(RegRoot::CurrentUser, Key, "added"), RegValue::fromDWord(5));
    }
    // After the loop the folder still holds the last case's file: 100000 "ff," bytes plus the
    // final ff gives 100001 bytes.
    EXPECT_EQ(RegistryStore(m_dir).value(RegRoot::CurrentUser, "Software\\K", "a")->data.size(), 100001);
}

// A folder or a FIFO where user.reg belongs is told at once (a FIFO is never waited on) and
// stays what it is.
TEST_F(RegistryStoreTest, OtherThanARegularFileIsReportedAndKept)
{
    // Each case makes something that is not a regular file at the user.reg path, and gives a check
    // that it is still the same kind afterwards.
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        std::function<bool(const QFileInfo&)> stays;
    } cases[] = {
        {"folder", [](const QString& path) { return QDir().mkdir(path); },
         [](const QFileInfo& info) { return info.isDir(); }},
        {"FIFO", makeFifo, [](const QFileInfo& info) { return !info.isFile() && !info.isDir() && info.exists(); }},
    };
    // Opening a FIFO for reading blocks until a writer opens it, so the store's work runs inside a
    // guard that must come back true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnvironment::resetRegistry();
        ASSERT_TRUE(c.make(userFile()));
        QString error;
        long status = RegStatus::Success;
        EXPECT_TRUE(endsWithoutWaitingOnFifo(userFile(), [&] {
            RegistryStore store(m_dir);
            error = store.loadError();
            status = store.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(1));
        }));
        // The German message says the path is not an ordinary file.
        EXPECT_TRUE(error.contains(QString::fromUtf8("keine gewöhnliche Datei"))) << error.toStdString();
        EXPECT_EQ(status, RegStatus::InvalidData);
        EXPECT_TRUE(c.stays(QFileInfo(userFile())));
        // Only one of the two removals applies to each case; both run so the next case starts from
        // an empty path.
        QDir(userFile()).removeRecursively();
        QFile::remove(userFile());
    }
}

// A user.reg of MaxFileSize + 1 bytes is refused with a "too big" message and is neither read nor
// rewritten.
TEST_F(RegistryStoreTest, OversizedFileIsReportedAndKept)
{
    {
        QFile file(userFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Signature);
        ASSERT_TRUE(file.resize(RegistryHive::MaxFileSize + 1));  // sparse: no disk space used
    }
    RegistryStore store(m_dir);
    EXPECT_TRUE(store.loadError().contains(QString::fromUtf8("ist zu groß"))) << store.loadError().toStdString();
    EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(1)), RegStatus::InvalidData);
    // The size is unchanged, so the store did not truncate or replace the file.
    EXPECT_EQ(QFileInfo(userFile()).size(), RegistryHive::MaxFileSize + 1);
}

// One store reads what another store in the same process wrote. It does not keep serving values
// from its own earlier read.
TEST_F(RegistryStoreTest, ReadsSeeWhatOtherWritersStored)
{
    RegistryStore reader(m_dir);
    RegistryStore writer(m_dir);
    // The reader has now read once, with the value absent, before the writer changes the file.
    EXPECT_FALSE(reader.value(RegRoot::CurrentUser, Key, "v"));
    writer.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(1));
    EXPECT_EQ(reader.value(RegRoot::CurrentUser, Key, "v"), RegValue::fromDWord(1));
    writer.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(2));
    EXPECT_EQ(reader.value(RegRoot::CurrentUser, Key, "v"), RegValue::fromDWord(2));

    // A change by another writer since our last read is kept when we write.
    writer.setValue(RegRoot::CurrentUser, Key, "fromWriter", RegValue::fromDWord(3));
    // The reader's write must start from the file as it is now, or "fromWriter" would be lost.
    reader.setValue(RegRoot::CurrentUser, Key, "fromReader", RegValue::fromDWord(4));
    RegistryStore check(m_dir);
    EXPECT_EQ(check.value(RegRoot::CurrentUser, Key, "fromWriter"), RegValue::fromDWord(3));
    EXPECT_EQ(check.value(RegRoot::CurrentUser, Key, "fromReader"), RegValue::fromDWord(4));
}

// Inside a batch, changes are seen at once but written at the end, once per changed file. Nested
// batches join the outer one. Another store's write during the batch is kept, and a batch that
// changes nothing writes nothing.
TEST_F(RegistryStoreTest, BatchWritesEachHiveOnceAndReplaysOntoOtherWriters)
{
    RegistryStore store(m_dir);
    RegistryStore other(m_dir);
    store.setValue(RegRoot::CurrentUser, Key, "old", RegValue::fromDWord(0));
    // replaceCount counts file replacements this store made; it is compared, not taken as an
    // absolute.
    const int before = store.replaceCount();
    {
        RegistryStore::Batch batch(store);
        for (int i = 0; i < 30; ++i) {
            store.setValue(RegRoot::CurrentUser, Key, QString("u%1").arg(i), RegValue::fromDWord(uint32_t(i)));
            store.setValue(RegRoot::LocalMachine, Key, QString("m%1").arg(i), RegValue::fromDWord(uint32_t(i)));
        }
        {
            RegistryStore::Batch inner(store);
            store.setValue(RegRoot::ClassesRoot, ".aef", "FileVersion", RegValue::fromDWord(1));
            store.deleteValue(RegRoot::CurrentUser, Key, "old");
        }
        // No file has been replaced while the batch, inner batch included, is open.
        EXPECT_EQ(store.replaceCount(), before);
        EXPECT_EQ(store.value(RegRoot::CurrentUser, Key, "u29"), RegValue::fromDWord(29));
        EXPECT_FALSE(store.value(RegRoot::CurrentUser, Key, "old"));
        // A fresh store reading from disk does not see the batched values yet.
        EXPECT_FALSE(RegistryStore(m_dir).value(RegRoot::CurrentUser, Key, "u0"));
        // Another writer changes the file while the batch is open.
        other.setValue(RegRoot::CurrentUser, Key, "other", RegValue::fromDWord(9));
        // The batching store sees the other writer's change from disk, on top of its own pending
        // changes.
        EXPECT_EQ(store.value(RegRoot::CurrentUser, Key, "other"), RegValue::fromDWord(9));
        other.setValue(RegRoot::LocalMachine, Key, "other", RegValue::fromDWord(9));
    }
    // Two replacements: user.reg, and system.reg, which also holds ClassesRoot. The ClassesRoot
    // change does not add a third.
    EXPECT_EQ(store.replaceCount(), before + 2);
    RegistryStore check(m_dir);
    // 30 batched values plus "other"; "old" was deleted. The same count holds for the machine
    // hive.
    EXPECT_EQ(check.valueNames(RegRoot::CurrentUser, Key).size(), 31);
    EXPECT_EQ(check.valueNames(RegRoot::LocalMachine, Key).size(), 31);
    EXPECT_EQ(check.value(RegRoot::ClassesRoot, ".aef", "FileVersion"), RegValue::fromDWord(1));

    // A batch that changes nothing writes nothing.
    {
        // Storing a value equal to the one on disk is no change.
        RegistryStore::Batch batch(store);
        store.setValue(RegRoot::CurrentUser, Key, "u1", RegValue::fromDWord(1));
    }
    EXPECT_EQ(store.replaceCount(), before + 2);
}

// Each start registers the same keys again, some after deleting them: a batch that ends
// with the content the file holds replaces nothing, and the keys keep their times.
TEST_F(RegistryStoreTest, BatchThatEndsWithTheFilesContentLeavesTheFileAlone)
{
    // Replays an earlier batch step by step, with deletions and re-creations in between. If the
    // batch ends with system.reg's content unchanged, that file must not be touched at all.
    const QString open = QStringLiteral("Typ\\shell\\open");
    RegistryStore store(m_dir);
    RegistryStore other(m_dir);
    {
        RegistryStore::Batch batch(store);
        store.setValue(RegRoot::ClassesRoot, open + "\\command", "", RegValue::fromString("prog %1"));
        store.setValue(RegRoot::ClassesRoot, ".aef\\ShellNew", "FileName", RegValue::fromString("/t/EhForm.aef"));
        store.setValue(RegRoot::CurrentUser, Key, "Version", RegValue::fromDWord(7));
    }
    const QByteArray systemBefore = readAll(systemFile());
    const QByteArray userBefore = readAll(userFile());
    // Inode and modification time are compared below to prove system.reg was not replaced, not
    // just that it has equal bytes.
    struct stat before;
    ASSERT_EQ(::stat(systemFile().toLocal8Bit().constData(), &before), 0);
    const int replaces = store.replaceCount();
    ::usleep(20000);  // a new key made now would carry another time

    {
        RegistryStore::Batch batch(store);
        // The extra ddeexec key is removed again with the whole open tree on the next step, so the
        // end state matches the file.
        store.setValue(RegRoot::ClassesRoot, open + "\\ddeexec", "", RegValue::fromString("[open]"));
        store.deleteTree(RegRoot::ClassesRoot, open);
        store.setValue(RegRoot::ClassesRoot, open + "\\command", "", RegValue::fromString("prog %1"));
        store.deleteValue(RegRoot::ClassesRoot, ".aef\\ShellNew", "FileName");
        store.setValue(RegRoot::ClassesRoot, ".aef\\ShellNew", "FileName", RegValue::fromString("/t/EhForm.aef"));
        store.setValue(RegRoot::CurrentUser, Key, "Version", RegValue::fromDWord(7));
        // Another writer's change comes in while the batch is open; it is on disk already.
        other.setValue(RegRoot::CurrentUser, Key, "Other", RegValue::fromDWord(1));
    }
    // No replacement: system.reg ends as it was, and user.reg only got the other store's write.
    EXPECT_EQ(store.replaceCount(), replaces);
    EXPECT_EQ(readAll(systemFile()), systemBefore);
    struct stat after;
    ASSERT_EQ(::stat(systemFile().toLocal8Bit().constData(), &after), 0);
    // Same inode and same nanoseconds of mtime mean the file was neither replaced nor rewritten in
    // place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // user.reg differs only through the other store's "Other" value.
    EXPECT_NE(readAll(userFile()), userBefore);
    EXPECT_EQ(store.value(RegRoot::CurrentUser, Key, "Other"), RegValue::fromDWord(1));
    // No temporary file is left in the folder.
    EXPECT_TRUE(QDir(m_dir).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());

    // The same values under a name of another case are a change.
    {
        // A tree recreated under "Open" instead of "open" ends with different text, so system.reg
        // is replaced once.
        RegistryStore::Batch batch(store);
        store.deleteTree(RegRoot::ClassesRoot, open);
        store.setValue(RegRoot::ClassesRoot, "Typ\\shell\\Open\\command", "", RegValue::fromString("prog %1"));
    }
    EXPECT_EQ(store.replaceCount(), replaces + 1);
    EXPECT_TRUE(readAll(systemFile()).contains("[Software\\\\Classes\\\\Typ\\\\shell\\\\Open\\\\command]"));
}

// A system.reg without write permission refuses every machine-hive change, ClassesRoot included.
// Run as root, the mode bits alone would not stop a write, so the refusal is the store's.
// User-hive changes in the same batch still succeed.
TEST_F(RegistryStoreTest, ReadOnlySystemRegRefusesMachineChangesEvenForRoot)
{
    RegistryStore store(m_dir);
    ASSERT_EQ(store.setValue(RegRoot::LocalMachine, Key, "v", RegValue::fromDWord(1)), RegStatus::Success);
    const QByteArray before = readAll(systemFile());
    // chmod is restored at the end so the next test's reset can clear the folder.
    ASSERT_EQ(::chmod(systemFile().toLocal8Bit().constData(), 0444), 0);

    EXPECT_EQ(store.setValue(RegRoot::LocalMachine, Key, "v", RegValue::fromDWord(2)), RegStatus::AccessDenied);
    EXPECT_EQ(store.deleteTree(RegRoot::LocalMachine, "Software"), RegStatus::AccessDenied);
    EXPECT_EQ(store.createKey(RegRoot::ClassesRoot, ".fdv"), RegStatus::AccessDenied);
    {
        // One refused hive does not fail the rest of the batch.
        RegistryStore::Batch batch(store);
        EXPECT_EQ(store.setValue(RegRoot::ClassesRoot, ".aef", "x", RegValue::fromDWord(1)), RegStatus::AccessDenied);
        EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(1)), RegStatus::Success);
    }
    // The refused write left system.reg unchanged, and the value read back is still the first one.
    EXPECT_EQ(readAll(systemFile()), before);
    EXPECT_EQ(store.value(RegRoot::LocalMachine, Key, "v"), RegValue::fromDWord(1));
    EXPECT_EQ(RegistryStore(m_dir).value(RegRoot::CurrentUser, Key, "v"), RegValue::fromDWord(1));
    ::chmod(systemFile().toLocal8Bit().constData(), 0644);
}

// When the folder above the registry folder is not writable, a machine write reports AccessDenied
// and leaves no system.reg behind.
TEST_F(RegistryStoreTest, ReadOnlyFolderWithoutSystemRegRefusesMachineChanges)
{
    const QString folder = TestEnvironment::makeTempDir();
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0555), 0);
    RegistryStore store(folder + "/registry");  // made on first write, below the read-only folder
    EXPECT_EQ(store.setValue(RegRoot::LocalMachine, Key, "v", RegValue::fromDWord(1)), RegStatus::AccessDenied);
    // chmod 0755 afterwards lets the temporary folder be removed.
    EXPECT_FALSE(QFile::exists(folder + "/registry/system.reg"));
    ::chmod(folder.toLocal8Bit().constData(), 0755);
}

// ---- several processes ----

class WriterProcess {
public:
    // Starts the writer helper with the given arguments; output is read line by line through the
    // QProcess.
    explicit WriterProcess(const QStringList& arguments)
    {
        m_process.setProgram(writerProgram());
        m_process.setArguments(arguments);
        m_process.start();
    }
    // Kills a writer still running when the object goes away, so a failed test does not leave a
    // process holding the lock.
    ~WriterProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits up to five minutes; true only for a normal exit with code 0.
    bool finishedWell()
    {
        return m_process.waitForFinished(300000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

    // Waits until the writer printed at least `count` lines; returns the last line printed.
    QByteArray waitForLines(int count)
    {
        // A wait longer than a minute with no output stops the loop, and the last line seen so
        // far, possibly empty, is returned.
        for (int seen = 0; seen < count;) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(60000))
                break;
            while (m_process.canReadLine()) {
                m_last = m_process.readLine().trimmed();
                ++seen;
            }
        }
        return m_last;
    }

    // Reads whatever the killed process had printed and keeps its last non-empty line, overwriting
    // the one from waitForLines.
    QByteArray killAndCollect()
    {
        m_process.kill();
        m_process.waitForFinished();
        for (const QByteArray& line : m_process.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                m_last = line.trimmed();
        }
        return m_last;
    }

private:
    QProcess m_process;
    QByteArray m_last;
};

// Two writer processes each store 120 values into the same hive at once. Afterwards all 240 must
// be there, whether each change is written alone or in batches.
TEST_F(RegistryStoreTest, TwoWriterProcessesLoseNothing)
{
    // The last argument is the batch size: 1 writes each change alone, 7 groups them.
    const std::vector<std::pair<const char*, QString>> modes = {{"single changes", "1"}, {"batches", "7"}};
    for (const auto& [what, batchSize] : modes) {
        SCOPED_TRACE(what);
        TestEnvironment::resetRegistry();
        {
            WriterProcess first({m_dir, "write", "first", "120", batchSize});
            WriterProcess second({m_dir, "write", "second", "120", batchSize});
            ASSERT_TRUE(first.finishedWell());
            ASSERT_TRUE(second.finishedWell());
        }
        RegistryStore store(m_dir);
        EXPECT_EQ(store.loadError(), QString());
        // 120 "first" plus 120 "second" names; any value lost to an overwrite would lower the
        // count.
        EXPECT_EQ(store.valueNames(RegRoot::CurrentUser, Key).size(), 240);
        for (int i = 0; i < 120; ++i) {
            EXPECT_EQ(store.value(RegRoot::CurrentUser, Key, QString("first%1").arg(i)), RegValue::fromDWord(i));
            EXPECT_EQ(store.value(RegRoot::CurrentUser, Key, QString("second%1").arg(i)), RegValue::fromDWord(i));
        }
    }
}

// The writer helper takes the lock, prints "locked" and is killed while holding it. The kernel
// releases the lock with the process, so the next write succeeds with the file intact and no
// temporary file left.
TEST_F(RegistryStoreTest, WriterKilledWhileHoldingTheLockReleasesIt)
{
    RegistryStore store(m_dir);
    ASSERT_EQ(store.setValue(RegRoot::CurrentUser, Key, "before", RegValue::fromDWord(1)), RegStatus::Success);
    const QByteArray before = readAll(userFile());
    WriterProcess writer({m_dir, "hold-lock"});
    ASSERT_EQ(writer.waitForLines(1), QByteArray("locked"));
    {
        // The probe expects EWOULDBLOCK, the error of a lock held elsewhere and not waited for.
        FileLock probe(store.lockFilePath(), false);
        EXPECT_FALSE(probe.isLocked());
        EXPECT_EQ(probe.error(), EWOULDBLOCK);
    }
    writer.killAndCollect();

    // While holding the lock the writer did not change user.reg.
    EXPECT_EQ(readAll(userFile()), before);
    EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "after", RegValue::fromDWord(2)), RegStatus::Success);
    EXPECT_EQ(QDir(m_dir).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
    RegistryStore check(m_dir);
    EXPECT_EQ(check.loadError(), QString());
    EXPECT_EQ(check.value(RegRoot::CurrentUser, Key, "before"), RegValue::fromDWord(1));
    EXPECT_EQ(check.value(RegRoot::CurrentUser, Key, "after"), RegValue::fromDWord(2));
}

// A writer storing n0, n1, … is killed mid-run. The file must still parse, and hold every value it
// reported plus at most the one in progress.
TEST_F(RegistryStoreTest, WriterKilledAmidWritesLeavesAReadableFile)
{
    WriterProcess writer({m_dir, "loop", "n"});
    // An empty last line means the writer printed fewer than 40 lines before a wait timed out.
    ASSERT_FALSE(writer.waitForLines(40).isEmpty());
    // The writer's lines are taken as the index of the last value it finished; 40 lines means at
    // least n39.
    const int lastReported = writer.killAndCollect().toInt();
    ASSERT_GE(lastReported, 39);

    RegistryStore store(m_dir);
    EXPECT_EQ(store.loadError(), QString());
    // Every value the writer reported is there; at most the one it was writing follows.
    const int stored = int(store.valueNames(RegRoot::CurrentUser, Key).size());
    // With lastReported 41, n0 to n41 are 42 values, and n42 may also be there: 42 or 43.
    EXPECT_GE(stored, lastReported + 1);
    EXPECT_LE(stored, lastReported + 2);
    for (int i = 0; i < stored; ++i)
        EXPECT_EQ(store.value(RegRoot::CurrentUser, Key, QString("n%1").arg(i)), RegValue::fromDWord(i));
    EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "after", RegValue::fromDWord(1)), RegStatus::Success);
}

}  // namespace

// A user.reg that is a link to a file kept elsewhere stays a link, and its target gets the
// settings.
TEST_F(RegistryStoreTest, LinkedRegistryFileStaysALink)
{
    // user.reg is a symbolic link to a file in another folder. A write must go through the link to
    // its target and leave the link in place.
    const QString elsewhere = TestEnvironment::makeTempDir() + QStringLiteral("/user.reg");
    writeAll(elsewhere, Head);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(userFile()).constData()), 0);
    {
        RegistryStore store(m_dir);
        EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(7)), RegStatus::Success);
    }
    // Writing by replacing the path would have turned the link into a regular file.
    EXPECT_TRUE(QFileInfo(userFile()).isSymLink());
    EXPECT_EQ(QFileInfo(userFile()).symLinkTarget(), elsewhere);
    EXPECT_TRUE(readAll(elsewhere).contains("\"v\"=dword:00000007"));
    EXPECT_EQ(RegistryStore(m_dir).value(RegRoot::CurrentUser, Key, "v"), RegValue::fromDWord(7));
}

// The registry files are written as the documents are: a hard link and an access list
// survive a settings write.
TEST_F(RegistryStoreTest, RegistryFileKeepsItsHardLinksAndAccessList)
{
    // user.reg has a second hard link, and system.reg has an access list. Both must still be there
    // after the store writes each file.
    writeAll(userFile(), Head);
    const QString second = TestEnvironment::makeTempDir() + QStringLiteral("/kopie.reg");
    // Both names share one inode, so the second name only sees the new value if the file is
    // written in that inode.
    ASSERT_EQ(::link(QFile::encodeName(userFile()).constData(), QFile::encodeName(second).constData()), 0);
    writeAll(systemFile(), Signature);
    ASSERT_EQ(::chmod(QFile::encodeName(systemFile()).constData(), 0640), 0);
    acl_t acl = ::acl_from_text("u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");
    // Setting the list fails on file systems without ACL support; the check after the writes runs
    // only if it took.
    const bool listed = acl && ::acl_set_file(QFile::encodeName(systemFile()).constData(), ACL_TYPE_ACCESS, acl) == 0;
    ::acl_free(acl);
    {
        RegistryStore store(m_dir);
        EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "v", RegValue::fromDWord(7)), RegStatus::Success);
        EXPECT_EQ(store.setValue(RegRoot::LocalMachine, Key, "m", RegValue::fromDWord(8)), RegStatus::Success);
    }
    EXPECT_TRUE(readAll(second).contains("\"v\"=dword:00000007"));
    if (listed) {
        acl_t after = ::acl_get_file(QFile::encodeName(systemFile()).constData(), ACL_TYPE_ACCESS);
        // Abbreviated text with numeric ids matches the text the list was set from, so the strings
        // compare exactly.
        char* text = after ? ::acl_to_any_text(after, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS) : nullptr;
        EXPECT_STREQ(text, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");
        ::acl_free(text);
        ::acl_free(after);
    }
    EXPECT_TRUE(readAll(systemFile()).contains("\"m\"=dword:00000008"));
}

// A hard-linked user.reg is written in place; a write cut off in the middle (the drive went
// away) is put back from its copy when the file is read next, instead of being taken for
// damage that loses every setting.
TEST_F(RegistryStoreTest, AHardLinkedRegistryFileCutOffInItsWriteIsMendedWhenRead)
{
    // A hard-linked user.reg is written in place, so an interrupted write leaves it partly
    // overwritten. The next read must restore the previous contents from the save journal and then
    // clear it.
    writeAll(userFile(), Head);
    const QString second = TestEnvironment::makeTempDir() + QStringLiteral("/kopie.reg");
    ASSERT_EQ(::link(QFile::encodeName(userFile()).constData(), QFile::encodeName(second).constData()), 0);
    {
        RegistryStore store(m_dir);
        ASSERT_EQ(store.setValue(RegRoot::CurrentUser, Key, "alt", RegValue::fromString(QString(3000, u'a'))),
                  RegStatus::Success);
    }
    const QByteArray before = readAll(userFile());
    {
        RegistryStore store(m_dir);
        // The injected fault applies only to the setValue below, which must report WriteFault.
        AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, 5000, true);
        EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "neu", RegValue::fromString(QString(5000, u'n'))),
                  RegStatus::WriteFault);
        AtomicFile::injectWriteFault(AtomicFile::FaultIn::File, -1);
    }
    // The cut-off write left different bytes in the file.
    EXPECT_NE(readAll(userFile()), before);
    RegistryStore store(m_dir);
    EXPECT_EQ(store.loadError(), QString());
    EXPECT_EQ(store.value(RegRoot::CurrentUser, Key, "alt"), RegValue::fromString(QString(3000, u'a')));
    // The second name shares the inode, so it matching the earlier bytes shows the restore was
    // made in the same file.
    EXPECT_EQ(readAll(second), before);
    // After the restore no journal entry is left for user.reg.
    EXPECT_FALSE(SaveJournal::pending(userFile()));
}

// Another program that keeps the writers' lock holds a change up only so long; then the
// change fails as a write that could not be made, and the file stays as it was.
TEST_F(RegistryStoreTest, ALockKeptByAnotherProgramFailsTheWriteAfterTheWait)
{
    // Another lock holder keeps the lock throughout. A single change and a batch each wait the 200
    // ms limit, then fail with WriteFault, and the file stays unchanged.
    RegistryStore store(m_dir);
    ASSERT_EQ(store.setValue(RegRoot::CurrentUser, Key, "before", RegValue::fromDWord(1)), RegStatus::Success);
    const QByteArray before = readAll(userFile());
    // A short limit keeps the test fast; the timing checks below depend on it.
    store.setLockWaitLimit(std::chrono::milliseconds(200));
    const FileLock other(store.lockFilePath());
    ASSERT_TRUE(other.isLocked());

    const int failures = RegistryStore::writeFailureCount();
    const auto start = std::chrono::steady_clock::now();
    // A single change reports the failure itself.
    EXPECT_EQ(store.setValue(RegRoot::CurrentUser, Key, "single", RegValue::fromDWord(2)), RegStatus::WriteFault);
    {
        RegistryStore::Batch batch(store);
        // The batch's change is written at batch end, so its failure shows only in the failure
        // counter.
        store.setValue(RegRoot::CurrentUser, Key, "batched", RegValue::fromDWord(3));
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    // Two waits of 200 ms each: at least 400 ms. The five-second cap shows neither wait ran
    // unbounded.
    EXPECT_GE(waited, std::chrono::milliseconds(400));
    EXPECT_LT(waited, std::chrono::seconds(5));
    // writeFailureCount and lastWriteFailure are process-wide, so the test compares differences.
    EXPECT_EQ(RegistryStore::writeFailureCount(), failures + 2);
    EXPECT_EQ(RegistryStore::lastWriteFailure().status, RegStatus::WriteFault);
    EXPECT_EQ(RegistryStore::lastWriteFailure().file, userFile());
    EXPECT_EQ(readAll(userFile()), before);
}

// Another program keeping the lock holds a command up for one wait, however many values it
// stores: a batch takes the lock once, and in a command a wait that ran out is not made again.
// The waits are counted, not timed.
TEST_F(RegistryStoreTest, ACommandWaitsOnceForALockKeptByAnotherProgram)
{
    // With the lock kept elsewhere, a batch waits once for all its changes, and within a command
    // no wait is repeated after one runs out. Lock waits and failures are counted through
    // process-wide counters.
    RegistryStore store(m_dir);
    ASSERT_EQ(store.setValue(RegRoot::CurrentUser, Key, "before", RegValue::fromDWord(1)), RegStatus::Success);
    const QByteArray before = readAll(userFile());
    store.setLockWaitLimit(std::chrono::milliseconds(50));
    const FileLock other(store.lockFilePath());
    ASSERT_TRUE(other.isLocked());
    // Counts how many of five setValue calls return WriteFault; names get a prefix so each case
    // stores new names.
    const auto fiveValues = [&store](const char* prefix) {
        long refused = 0;
        for (int i = 0; i < 5; ++i) {
            if (store.setValue(RegRoot::CurrentUser, Key, prefix + QString::number(i),
                               RegValue::fromDWord(uint32_t(i))) == RegStatus::WriteFault)
                ++refused;
        }
        return refused;
    };
    // waits: lock waits added; failures: write failures added. Alone: five waits and failures. In
    // a batch: one wait at batch end, one failure, none reported by setValue. In a command: one
    // wait, then the other four fail at once, five failures. A batch in a command: one of each.
    const struct {
        const char* what;
        bool command;
        bool batch;
        int waits;
        int failures;
        long refusedAtOnce;  // changes that report the held lock themselves
    } cases[] = {
        {"five values on their own", false, false, 5, 5, 5},
        {"five values in a batch", false, true, 1, 1, 0},
        {"five values in a command", true, false, 1, 5, 5},
        {"five values in a batch in a command", true, true, 1, 1, 0},
    };
    // All cases run against the same store and the same held lock.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int waits = RegistryStore::lockWaitCount();
        const int failures = RegistryStore::writeFailureCount();
        long refused = 0;
        {
            // command is declared before batch, so batch is destroyed first and its write happens
            // while the command is still in effect.
            std::optional<RegistryStore::Command> command;
            if (c.command)
                command.emplace();
            std::optional<RegistryStore::Batch> batch;
            if (c.batch)
                batch.emplace(store);
            // The case's label is the prefix, so every case writes names not used before.
            refused = fiveValues(c.what);
        }
        EXPECT_EQ(RegistryStore::lockWaitCount() - waits, c.waits);
        EXPECT_EQ(RegistryStore::writeFailureCount() - failures, c.failures);
        EXPECT_EQ(refused, c.refusedAtOnce);
        EXPECT_EQ(RegistryStore::lastWriteFailure().status, RegStatus::WriteFault);
        // The failure is marked as coming from a lock kept by someone else.
        EXPECT_TRUE(RegistryStore::lastWriteFailure().lockKept);
        EXPECT_EQ(readAll(userFile()), before);
    }
    // Two batches of one command: the second does not wait again; the next command does.
    const int waits = RegistryStore::lockWaitCount();
    {
        // Both batches fall under one command, so the second fails without waiting again.
        const RegistryStore::Command command;
        for (int batches = 0; batches < 2; ++batches) {
            const RegistryStore::Batch batch(store);
            fiveValues("again");
        }
    }
    // One wait for the two batches together.
    EXPECT_EQ(RegistryStore::lockWaitCount() - waits, 1);
    {
        // A new command waits again, even though the lock was already found held.
        const RegistryStore::Command command;
        fiveValues("next");
    }
    EXPECT_EQ(RegistryStore::lockWaitCount() - waits, 2);
    EXPECT_EQ(readAll(userFile()), before);
}
