/*
 * Checks that CEinheitspapierDoc opens the older file layouts and moves each old text into its
 * current box. These are the flat-list 1.10 layout and the 1.20 family (1.20, 1.41, 1.50, 1.51).
 * Builder functions assemble the bytes with ArchiveBytes, the fixture writes them to one temporary
 * file, and OnOpenDocument loads it. expectBoxes compares texts by field and row: row 1 is the
 * first sheet, and rows 2 onward are the continuation sheets, so the row count is SheetCount + 1.
 * Further tests check that refused files leave the document as it was. Over-long counts and
 * oversized files are measured with CountingFile so that they are refused before their texts are
 * read. A converted file is saved with the current signature.
 */
#include "forms/model/EhOldFormats.h"

#include "forms/model/CEinheitspapierDoc.h"
#include "platform/model/Archive.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CountingFile.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace {

// n entries named prefix + index ("f0", "f1", ...).
std::vector<QByteArray> named(const char* prefix, int n)
{
    // Each text names its own index, so a box showing "f37" proves which old entry landed there.
    std::vector<QByteArray> list;
    for (int i = 0; i < n; ++i)
        list.push_back(QByteArray(prefix) + QByteArray::number(i));
    return list;
}

// Joins the lines with CRLF, the separator of the converted multi-line boxes: {"a", "b"} gives
// "a\r\nb".
QString joined(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromLatin1(line);
    return list.join(QStringLiteral("\r\n"));
}

// Where a converted text must land: box (field, row) and the old entry it comes from.
struct Expect {
    int field;
    int row;
    const char* text;
};

class EhOldFormatsTest : public ::testing::Test {
protected:
    // Each test starts from a reset registry and its own temporary directory.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        m_dir = TestEnvironment::makeTempDir();
    }

    // The name is always alt.aef and the file is opened with Truncate, so each call replaces the
    // file written before. Tests that resize the file afterwards build the same path themselves.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir + QStringLiteral("/alt.aef");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }

    // Field and row are streamed beside each mismatch, so a failing entry of a long table can be
    // found.
    void expectBoxes(const CEinheitspapierDoc& doc, const std::vector<Expect>& table)
    {
        for (const Expect& e : table)
            EXPECT_EQ(doc.FieldStore().GetFieldText(e.field, e.row), QString::fromLatin1(e.text))
                << "field " << e.field << " row " << e.row;
    }

    QString m_dir;
};

// The 1.20 family: header values, then the first-sheet and sheet lists.
QByteArray family120(const char* signature, uint16_t sheets, uint8_t inputTax, std::optional<uint32_t> formCode,
                     const std::vector<QByteArray>& first, const std::vector<QByteArray>& sheetTexts,
                     const QByteArray& currencies = {})
{
    // Field order: ASCII signature, a u16, the u16 sheet count, the u8 input-tax flag and a u8.
    // Only 1.51 then has a byte count with that many currency codes. The u32 form code follows
    // when given, then the first-sheet list and the sheet list. Callers pass a form code only for
    // 1.50 and 1.51, matching bodyStart.
    ArchiveBytes f;
    f.ascii(signature);
    f.u16(0x1234).u16(sheets).u8(inputTax).u8(0x77);
    if (QByteArray(signature).endsWith("1.51"))
        f.u8(uint8_t(currencies.size())).raw(currencies);
    if (formCode)
        f.u32(*formCode);
    return f.narrowStrings(first).narrowStrings(sheetTexts).data();
}

// Fields of the first sheet and of a continuation sheet after conversion, named by the old
// entry they come from (f = first-sheet list, t = sheet list).
const std::vector<Expect> FirstSheetTable = {
    {0, 1, "f0"},   {2, 1, "f2"},    {3, 1, ""},       {9, 1, "f3"},     {18, 1, "f12"},
    {21, 1, "f13"}, {24, 1, "f14"},  {27, 1, "f17"},   {29, 1, "f18"},   {47, 1, "f36"},
    {50, 1, "f37"}, {68, 1, "f55"},  {72, 1, "f57"},   {79, 1, "f64"},   {86, 1, "f65"},
    {97, 1, "f76"}, {98, 1, "f121"}, {102, 1, "f125"}, {103, 1, "f119"}, {104, 1, "f120"},
    {105, 1, ""},   {106, 1, ""},    {110, 1, ""},     {115, 1, "f82"},  {150, 1, "f117"},
};
// Row 2 takes the first 193 sheet texts, except field 10, which comes from first-sheet entry f6.
// Fields 1, 74 and 208 stay empty.
const std::vector<Expect> FirstContinuationTable = {
    {0, 2, "t0"},   {9, 2, "t1"},   {10, 2, "f6"},    {11, 2, "t2"},  {28, 2, "t19"},
    {31, 2, "t20"}, {49, 2, "t38"}, {52, 2, "t39"},   {70, 2, "t57"}, {73, 2, "t58"},
    {74, 2, ""},    {78, 2, "t63"}, {207, 2, "t192"}, {208, 2, ""},   {1, 2, ""},
};

// The form code decides FormType and which first-sheet entries fill box 2 (fields 7 and 8) of
// every continuation sheet. No code, or code 99, gives f3/f4; codes 7 and 10 give f11/f12.
TEST_F(EhOldFormatsTest, Family120ReachesTheCurrentBoxes)
{
    struct Case {
        const char* signature;
        std::optional<uint32_t> formCode;
        int formType;  // after the load
        const char* box2a;  // continuation sheet's box 2 comes from the first sheet's
        const char* box2b;
    };
    const Case cases[] = {
        {"KWB-AEForm@1.20", std::nullopt, -1, "f3", "f4"}, {"KWB-AEForm@1.41", std::nullopt, -1, "f3", "f4"},
        {"KWB-AEForm@1.50", 7u, 1, "f11", "f12"},          {"KWB-AEForm@1.50", 10u, 2, "f11", "f12"},
        {"KWB-AEForm@1.50", 99u, 5, "f3", "f4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signature) + " " + std::to_string(c.formType));
        CEinheitspapierDoc doc{noSettings()};
        // Two sheets, tax flag 5, 127 first-sheet texts and 386 = 2 × 193 sheet texts, one block
        // of 193 per continuation sheet.
        ASSERT_TRUE(
            doc.OnOpenDocument(write(family120(c.signature, 2, 5, c.formCode, named("f", 127), named("t", 386)))))
            << doc.lastError().toStdString();
        EXPECT_EQ(doc.DocumentErrorId, 0);
        EXPECT_EQ(doc.FormType, c.formType);
        EXPECT_EQ(doc.SheetCount, 2);
        EXPECT_EQ(doc.FieldStore().GetRowCount(), 3);
        EXPECT_EQ(doc.InputTaxDeductible, 1) << "any non-zero flag is a tick";
        // A converted document counts as modified straight after the load.
        EXPECT_TRUE(doc.IsModified());
        expectBoxes(doc, FirstSheetTable);
        expectBoxes(doc, FirstContinuationTable);
        // Row 3 starts at sheet text 193: t193 lands in field 0 and t385 = 193 + 192 in field 207.
        // Field 69 of row 1 joins f77 to f81 into five lines.
        expectBoxes(doc, {{69, 1, "f77\r\nf78\r\nf79\r\nf80\r\nf81"},
                          {7, 2, c.box2a},
                          {8, 2, c.box2b},
                          {7, 3, c.box2a},
                          {0, 3, "t193"},
                          {9, 3, "t194"},
                          {207, 3, "t385"},
                          {29, 2, ""},
                          {50, 2, ""},
                          {71, 3, ""}});
        // The flags are compared only in their low byte.
        for (int row : {2, 3})
            for (int field : {0, 6, 9, 29, 213})
                EXPECT_EQ(doc.FieldStore().GetFieldFlags(field, row) & 0xFF, 2) << field;
        for (int field : {7, 8, 28, 49, 70})
            EXPECT_EQ(doc.FieldStore().GetFieldFlags(field, 2) & 0xFF, 1) << field;
    }
}

// With 1.51, the currency codes after entry 0 fill fields 29, 50 and 71 of one sheet after
// another. Code 1 gives "EUR", code 2 the WSymbol1 setting ("CHF" here), and any other code leaves
// the box empty. Tracing bytes 00 01 02 09 01: row 2 gets EUR, CHF and empty, and row 3 field 29
// gets EUR.
TEST_F(EhOldFormatsTest, Format151CarriesCurrenciesAndAFormCode)
{
    FakeFormsEnvironment settings;
    settings.set("WSymbol1", QStringLiteral("CHF"));
    struct Case {
        QByteArray codes;
        std::vector<Expect> currencies;
    };
    const Case cases[] = {
        {QByteArray(), {{29, 2, ""}, {50, 2, ""}, {71, 2, ""}, {29, 3, ""}}},
        // Entry 0 is not used; 9 is no currency; entry 5 and later are missing.
        {QByteArray("\x00\x01\x02\x09\x01", 5),
         {{29, 2, "EUR"}, {50, 2, "CHF"}, {71, 2, ""}, {29, 3, "EUR"}, {50, 3, ""}, {71, 3, ""}}},
        {QByteArray("\x00\xFE\x02\x01", 4), {{29, 2, ""}, {50, 2, "CHF"}, {71, 2, "EUR"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.toHex().toStdString());
        // The settings carry WSymbol1, the text that code 2 turns into.
        CEinheitspapierDoc doc{settings};
        ASSERT_TRUE(doc.OnOpenDocument(
            write(family120("KWB-AEForm@1.51", 2, 0, 11u, named("f", 127), named("t", 386), c.codes))))
            << doc.lastError().toStdString();
        // Form code 11 gives FormType 3, and tax flag 0 stays 0.
        EXPECT_EQ(doc.FormType, 3);
        EXPECT_EQ(doc.InputTaxDeductible, 0);
        expectBoxes(doc, c.currencies);
        expectBoxes(doc, {{7, 2, "f11"}, {0, 3, "t193"}, {98, 1, "f121"}});
    }
}

// Single-byte texts are read as code page 1252, where bytes such as 0x80 and 0x84 map to
// characters that Latin-1 lacks, as the expected string shows.
TEST_F(EhOldFormatsTest, SingleByteTextsAreCodePage1252)
{
    std::vector<QByteArray> first = named("f", 127);
    first[0] = QByteArray("Gr\xFC\xDF"
                          "e \x80 \x84zitiert\x93");
    first[3] = QByteArray(300, '\xE4');  // a long string with the 16-bit length
    CEinheitspapierDoc doc{noSettings()};
    ASSERT_TRUE(doc.OnOpenDocument(write(family120("KWB-AEForm@1.20", 1, 0, std::nullopt, first, named("t", 193)))));
    EXPECT_EQ(doc.FieldStore().GetFieldText(0, 1), QStringLiteral("Grüße € „zitiert“"));
    // First-sheet entry f3 lands in field 9, so the 300 characters must arrive there whole.
    EXPECT_EQ(doc.FieldStore().GetFieldText(9, 1), QString(300, QChar(0xE4)));
}

// A missing first-sheet entry is empty; the list may also be longer than 127.
TEST_F(EhOldFormatsTest, FirstSheetListIsBroughtTo127Entries)
{
    // With 20 entries, f3 exists but f77 to f81 and f121 do not. Field 98 is then empty, and field
    // 69 is five empty lines, that is four CRLFs.
    for (int entries : {0, 20, 140}) {
        SCOPED_TRACE(entries);
        CEinheitspapierDoc doc{noSettings()};
        ASSERT_TRUE(doc.OnOpenDocument(
            write(family120("KWB-AEForm@1.41", 1, 0, std::nullopt, named("f", entries), named("t", 193)))));
        EXPECT_EQ(doc.FieldStore().GetFieldText(9, 1), entries > 3 ? QStringLiteral("f3") : QString());
        EXPECT_EQ(doc.FieldStore().GetFieldText(98, 1), entries > 121 ? QStringLiteral("f121") : QString());
        EXPECT_EQ(doc.FieldStore().GetFieldText(69, 1),
                  entries > 81 ? joined({"f77", "f78", "f79", "f80", "f81"}) : QStringLiteral("\r\n\r\n\r\n\r\n"));
    }
}

// The flat list of 1.10, x[i] = "x<i>".
QByteArray file110(const std::vector<QByteArray>& flat, uint16_t inputTax = 0)
{
    // 1.10 has a u16 input-tax word and a second u16 after the signature, then one flat list of
    // texts.
    return ArchiveBytes().ascii("KWB-AEForm@1.10").u16(inputTax).u16(0xBEEF).narrowStrings(flat).data();
}

TEST_F(EhOldFormatsTest, Format110FlatListReachesTheCurrentBoxes)
{
    std::vector<QByteArray> flat = named("x", 1337);
    // A non-empty input-tax word such as 0x0100 reads as 1, and 1337 entries fill all six
    // continuation sheets.
    flat[86] = "";  // an empty line in the middle of box 44 stays a line
    CEinheitspapierDoc doc{noSettings()};
    ASSERT_TRUE(doc.OnOpenDocument(write(file110(flat, 0x0100)))) << doc.lastError().toStdString();
    EXPECT_EQ(doc.FormType, -1);
    EXPECT_EQ(doc.InputTaxDeductible, 1);
    EXPECT_EQ(doc.SheetCount, 6) << "every sheet full";
    EXPECT_TRUE(doc.IsModified());
    // From the second continuation sheet on, each sheet takes a block of 203 flat entries starting
    // at 322: 322, 525, and so on up to 1134 = 322 + 4 × 203. Field 11 sits at offset 1 and field
    // 207 at offset 187. Fields 0 and 9 repeat the first continuation sheet's x79 and x42.
    expectBoxes(doc, {
                         // first sheet: field <- first-sheet entry <- flat entry
                         {0, 1, "x4"},  // f0  <- x4
                         {2, 1, "x109"},  // f2  <- x109
                         {9, 1, "x82"},  // f3  <- x82
                         {10, 1, "x3"},  // f4  <- x3
                         {15, 1, ""},  // f9  empty
                         {16, 1, "x9"},  // f10 <- x9
                         {17, 1, "x321"},  // f11 <- x321
                         {25, 1, "x12"},  // f15 <- x12
                         {29, 1, "x14"},  // f18 <- x14
                         {30, 1, "x171"},  // f19 <- x171
                         {42, 1, "x170"},  // f31 <- x170
                         {67, 1, "x168"},  // f54 <- x168
                         {68, 1, "x40"},  // f55 <- x40
                         {72, 1, "x41"},  // f57 <- x41
                         {74, 1, "x169"},  // f59 <- x169
                         {86, 1, "x116"},  // f65 <- x116
                         {92, 1, "x320"},  // f71 <- x320
                         {96, 1, "x1"},  // f75 <- x1
                         {115, 1, "x125"},  // f82 <- x125
                         {150, 1, "x160"},  // f117 <- x160
                         {98, 1, ""},  // f121 empty
                                       // first continuation sheet: field <- t <- flat entry
                         {0, 2, "x79"},
                         {9, 2, "x42"},
                         {11, 2, "x43"},
                         {14, 2, "x286"},
                         {21, 2, "x280"},
                         {25, 2, "x283"},
                         {26, 2, "x112"},
                         {27, 2, "x52"},
                         {32, 2, "x55"},
                         {53, 2, "x67"},
                         {68, 2, "x114"},
                         {69, 2, "x76"},
                         {73, 2, "x78"},
                         {78, 2, "x172"},
                         {185, 2, "x279"},
                         {186, 2, "x298"},
                         {207, 2, "x319"},
                         // second continuation sheet: block 322
                         {0, 3, "x79"},
                         {9, 3, "x42"},
                         {11, 3, "x323"},
                         {14, 3, "x368"},
                         {21, 3, "x362"},
                         {26, 3, "x359"},
                         {27, 3, "x332"},
                         {78, 3, "x380"},
                         {207, 3, "x509"},
                         // sixth continuation sheet: block 1134
                         {11, 7, "x1135"},
                         {207, 7, "x1321"},
                     });
    EXPECT_EQ(doc.FieldStore().GetFieldText(69, 1), joined({"x84", "x85", "", "x87", "x88"}));
    // Within a block, multi-line boxes take five consecutive entries: field 28 of row 3 takes
    // offsets 188 to 192 of block 322 (x510 to x514), and field 70 of row 7 takes offsets 198 to
    // 202 of block 1134.
    EXPECT_EQ(doc.FieldStore().GetFieldText(28, 2), joined({"x94", "x95", "x96", "x97", "x98"}));
    EXPECT_EQ(doc.FieldStore().GetFieldText(49, 2), joined({"x99", "x100", "x101", "x102", "x103"}));
    EXPECT_EQ(doc.FieldStore().GetFieldText(70, 2), joined({"x104", "x105", "x106", "x107", "x108"}));
    EXPECT_EQ(doc.FieldStore().GetFieldText(28, 3), joined({"x510", "x511", "x512", "x513", "x514"}));
    EXPECT_EQ(doc.FieldStore().GetFieldText(70, 7), joined({"x1332", "x1333", "x1334", "x1335", "x1336"}));
}

// An empty goods description keeps its own sheet and drops every later one. For example, entry 944
// = 1134 − 203 + 13 lies in the fifth sheet's block, which starts at 931, so five sheets remain.
TEST_F(EhOldFormatsTest, Format110KeepsTheSheetsUpToTheFirstThatIsNotFull)
{
    struct Case {
        int emptyEntry;  // a goods description left empty, -1 none
        int entries;  // entries in the flat list
        int sheets;
    };
    const Case cases[] = {
        {55, 1337, 1},  // first sheet, item 2
        {67, 1337, 1},  // first sheet, item 3
        {323, 1337, 2},  // second sheet (block 322), item 1
        {347, 1337, 2},  // second sheet, item 3
        {1134 - 203 + 13, 1337, 5},  // fifth sheet, item 2
        {1135, 1337, 6},  // the sixth sheet is never looked at
        {-1, 400, 3},  // a short list: the missing entries are empty (sheet 3 starts at 526)
        {-1, 2000, 6},  // surplus entries are dropped
        {-1, 154 + 254 * 214, 6},  // the most texts a list may announce
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptyEntry);
        std::vector<QByteArray> flat = named("x", c.entries);
        if (c.emptyEntry >= 0)
            flat[size_t(c.emptyEntry)] = "";
        CEinheitspapierDoc doc{noSettings()};
        ASSERT_TRUE(doc.OnOpenDocument(write(file110(flat))));
        EXPECT_EQ(doc.SheetCount, c.sheets);
        // The row count is always one more than SheetCount, whatever was dropped.
        EXPECT_EQ(doc.FieldStore().GetRowCount(), c.sheets + 1);
        EXPECT_TRUE(doc.FieldStore().GetFieldText(29, 2).isEmpty()) << "1.10 has no currencies";
    }
}

// Opening a 1.51 file and saving it writes the current format. The reopened copy is unmodified and
// keeps form type 0 (from code 3), the tax flag and the boxes, and its first 15 bytes are the
// current signature.
TEST_F(EhOldFormatsTest, ConvertedFileIsSavedAsCurrentFormat)
{
    CEinheitspapierDoc doc{noSettings()};
    ASSERT_TRUE(doc.OnOpenDocument(write(family120("KWB-AEForm@1.51", 1, 1, 3u, named("f", 127), named("t", 193)))));
    const QString saved = m_dir + QStringLiteral("/neu.aef");
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    CEinheitspapierDoc back{noSettings()};
    ASSERT_TRUE(back.OnOpenDocument(saved));
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.FormType, 0);
    EXPECT_EQ(back.InputTaxDeductible, 1);
    expectBoxes(back, FirstSheetTable);
    expectBoxes(back, FirstContinuationTable);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(15), QByteArray("KWB-EHForm@2.10"));
}

// A damaged body is refused as a whole and leaves the form variant as it was.
TEST_F(EhOldFormatsTest, DamagedBodiesAreRefused)
{
    const auto first = named("f", 127);
    // The uncut base: 1.51 with currency bytes 0 and 1 and form code 7, which the two cut cases
    // trim.
    const QByteArray good = family120("KWB-AEForm@1.51", 1, 0, 7u, first, named("t", 193), QByteArray("\0\1", 2));
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    auto longText = [](std::vector<QByteArray> texts, std::size_t at) {
        // One character more than CKqEditWindow::MaxTextLength.
        texts[at] = QByteArray(CKqEditWindow::MaxTextLength + 1, 'x');
        return texts;
    };
    // 255 sheets is one more than the 254 that ListsAtTheirLimitsOpen opens. The byte 0x80
    // announces a negative currency count, 100 currencies and a 0xFFFE list count are followed by
    // only one byte, and 18 bytes ends one byte into the sheet count after the 15-byte signature
    // and the first u16.
    const Case cases[] = {
        {"no sheet", family120("KWB-AEForm@1.20", 0, 0, std::nullopt, first, named("t", 193))},
        {"first-sheet text longer than a box holds",
         family120("KWB-AEForm@1.41", 1, 0, std::nullopt, longText(first, 3), named("t", 193))},
        {"1.10 text longer than a box holds",
         ArchiveBytes().ascii("KWB-AEForm@1.10").u16(0).u16(0).narrowStrings(longText(named("x", 1337), 1336)).data()},
        {"255 sheets", family120("KWB-AEForm@1.41", 255, 0, std::nullopt, first, named("t", 255 * 193))},
        {"sheet list too short", family120("KWB-AEForm@1.50", 3, 0, 7u, first, named("t", 3 * 193 - 1))},
        {"negative currency count", ArchiveBytes().ascii("KWB-AEForm@1.51").u16(0).u16(1).u8(0).u8(0).u8(0x80).data()},
        {"currency count beyond the end",
         ArchiveBytes().ascii("KWB-AEForm@1.51").u16(0).u16(1).u8(0).u8(0).u8(100).u8(1).data()},
        {"list count beyond the end", ArchiveBytes().ascii("KWB-AEForm@1.10").u16(0).u16(0).u16(0xFFFE).u8(0).data()},
        {"cut inside a list", good.left(good.size() - 3)},
        {"cut inside the header", good.left(18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEinheitspapierDoc doc{noSettings()};
        // FormType is preset to 2 so that each refusal can be seen to leave it untouched.
        doc.FormType = 2;
        EXPECT_FALSE(doc.OnOpenDocument(write(c.bytes)));
        EXPECT_FALSE(doc.lastError().isEmpty());
        EXPECT_EQ(doc.FormType, 2);
        EXPECT_EQ(doc.SheetCount, 1);
        EXPECT_TRUE(doc.FieldStore().GetFieldText(0, 1).isEmpty());
        EXPECT_FALSE(doc.IsModified());
    }
    CEinheitspapierDoc doc{noSettings()};
    // The uncut file opens, so each cut case fails from its cut alone.
    EXPECT_TRUE(doc.OnOpenDocument(write(good))) << "the uncut file reads";
}

// The start of a 1.x body up to its first string list.
QByteArray bodyStart(const char* signature, uint16_t sheets)
{
    // The same field order as family120 with zero values. A 1.10 body stops after its two u16s,
    // 1.51 gets a currency count of zero, and 1.50 and 1.51 get form code 7.
    ArchiveBytes f;
    f.ascii(signature);
    if (QByteArray(signature).endsWith("1.10"))
        return f.u16(0).u16(0).data();
    f.u16(0).u16(sheets).u8(0).u8(0);
    if (QByteArray(signature).endsWith("1.51"))
        f.u8(0);
    if (QByteArray(signature).endsWith("1.50") || QByteArray(signature).endsWith("1.51"))
        f.u32(7);
    return f.data();
}

// A list count: the 16-bit form, or 0xFFFF and the 32-bit form.
QByteArray count(uint32_t n)
{
    // Because the test is n < 0xFFFF, 0xFFFF itself takes the 32-bit form. For example, 80'000'000
    // is written as FFFF followed by the u32.
    return n < 0xFFFF ? ArchiveBytes().u16(uint16_t(n)).data() : ArchiveBytes().u16(0xFFFF).u32(n).data();
}

// These must equal the loader's limits, which the first two checks below assert.
constexpr uint32_t MostListTexts = 154 + 254 * 214;
constexpr uint32_t MostSheetTexts = 254 * 193;

// A count is checked against what the layout holds and against the bytes left as soon as
// it is read: a file of empty texts (one byte each) or a sparse file of zeros behind a huge
// count is refused from its first bytes, not after reading millions of texts.
TEST_F(EhOldFormatsTest, ListCountsBeyondTheLayoutAreRefusedBeforeTheirTexts)
{
    EXPECT_EQ(EhOldFormats::MostListTexts, MostListTexts);
    EXPECT_EQ(EhOldFormats::MostSheetTexts, MostSheetTexts);
    const QByteArray first127 = ArchiveBytes().narrowStrings(named("f", 127)).data();
    const char* const tooMany = "zu viele Texte";
    const char* const cut = "beschädigt oder unvollständig";
    struct Case {
        std::string what;
        QByteArray bytes;
        qint64 sparseSize;  // the file grown with zeros (empty texts) to this size, 0 not grown
        const char* message;
    };
    // n zero bytes, each read as one empty text.
    auto emptyTexts = [](uint32_t n) { return QByteArray(qsizetype(n), '\0'); };
    // "One too many" carries all its texts and still gets the too-many message. "The most" is
    // accepted as a count, but its texts run out after 100 bytes, so it gets the damaged message.
    std::vector<Case> cases = {
        {"1.10, one text too many",
         bodyStart("KWB-AEForm@1.10", 0) + count(MostListTexts + 1) + emptyTexts(MostListTexts + 1), 0, tooMany},
        {"1.10, 80 million texts in 80 MiB", bodyStart("KWB-AEForm@1.10", 0) + count(80'000'000), 80 << 20, tooMany},
        {"1.10, the most texts with 100 bytes behind",
         bodyStart("KWB-AEForm@1.10", 0) + count(MostListTexts) + emptyTexts(100), 0, cut},
    };
    for (const char* signature : {"KWB-AEForm@1.20", "KWB-AEForm@1.41", "KWB-AEForm@1.50", "KWB-AEForm@1.51"}) {
        // A header announcing 254 sheets, the most that open, so that only the list counts decide.
        const QByteArray start = bodyStart(signature, 254);
        auto what = [&](const char* text) { return std::string(signature) + ", " + text; };
        cases.push_back({what("one first-sheet text too many"),
                         start + count(MostListTexts + 1) + emptyTexts(MostListTexts + 1), 0, tooMany});
        cases.push_back(
            {what("two billion first-sheet texts in a sparse GiB"), start + count(0x80000000u), 1 << 30, tooMany});
        cases.push_back({what("the most first-sheet texts with 100 bytes behind"),
                         start + count(MostListTexts) + emptyTexts(100), 0, cut});
        cases.push_back({what("one sheet text too many"),
                         start + first127 + count(MostSheetTexts + 1) + emptyTexts(MostSheetTexts + 1), 0, tooMany});
        cases.push_back(
            {what("two billion sheet texts in a sparse GiB"), start + first127 + count(0x80000000u), 1 << 30, tooMany});
        cases.push_back({what("the most sheet texts with 100 bytes behind"),
                         start + first127 + count(MostSheetTexts) + emptyTexts(100), 0, cut});
    }
    const QString name = m_dir + QStringLiteral("/alt.aef");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        // Growing the file appends zeros, each of which reads as an empty text.
        if (c.sparseSize > 0) {
            QFile grow(name);  // sparse: the zeros take no room on the disk
            ASSERT_TRUE(grow.resize(c.sparseSize));
        }
        CEinheitspapierDoc doc{noSettings()};
        doc.FormType = 2;
        // A refusal leaves form type, sheet count and the modified state as they were.
        EXPECT_FALSE(doc.OnOpenDocument(name));
        EXPECT_TRUE(doc.lastError().contains(QString::fromUtf8(c.message))) << doc.lastError().toStdString();
        EXPECT_EQ(doc.FormType, 2);
        EXPECT_EQ(doc.SheetCount, 1);
        EXPECT_FALSE(doc.IsModified());

        // The same bytes are read through Serialize directly, which must throw ArchiveException.
        // CountingFile records how many bytes were taken, allowing two 64 KiB read-aheads beyond
        // the written bytes.
        CountingFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        CEinheitspapierDoc direct{noSettings()};
        {
            Archive ar(&file, Archive::Load);
            EXPECT_THROW(direct.Serialize(ar), ArchiveException);
        }
        // What was written, and of the zeros no more than the archive reads ahead.
        EXPECT_LE(file.taken, c.bytes.size() + 2 * 64 * 1024);
    }
}

// A file larger than any document of its layout is refused unread with its own message; one
// as large opens (what lies behind the lists is never read).
TEST_F(EhOldFormatsTest, FilesLargerThanAnyOldDocumentAreRefusedUnread)
{
    // One text is taken as at most 6 + 2 × 32767 bytes. Each bound must hold the largest document
    // of its layout and exceed it by less than 2 MiB, and the 1.2x bounds must stay below the
    // document's general MaxFileSize.
    const qint64 text = 6 + 2 * 32767;
    const qint64 bound110 = EhOldFormats::MaxFileSize(EhOldFormats::Layout::Format110);
    EXPECT_GT(bound110, 1337 * text);
    EXPECT_LT(bound110, 1337 * text + 2 * 1024 * 1024);
    for (EhOldFormats::Layout layout :
         {EhOldFormats::Layout::Format120, EhOldFormats::Layout::Format150, EhOldFormats::Layout::Format151}) {
        const qint64 bound = EhOldFormats::MaxFileSize(layout);
        EXPECT_GT(bound, (127 + qint64(MostSheetTexts)) * text);
        EXPECT_LT(bound, (127 + qint64(MostSheetTexts)) * text + 2 * 1024 * 1024);
        EXPECT_LT(bound, CEinheitspapierDoc::MaxFileSize);
    }

    struct Case {
        const char* what;
        QByteArray valid;
        EhOldFormats::Layout layout;
        const char* field0;  // the text of box 0 once opened
    };
    const Case cases[] = {
        {"1.10", file110(named("x", 1337)), EhOldFormats::Layout::Format110, "x4"},
        {"1.20", family120("KWB-AEForm@1.20", 1, 0, std::nullopt, named("x", 127), named("t", 193)),
         EhOldFormats::Layout::Format120, "x0"},
        {"1.41", family120("KWB-AEForm@1.41", 1, 0, std::nullopt, named("x", 127), named("t", 193)),
         EhOldFormats::Layout::Format120, "x0"},
        {"1.50", family120("KWB-AEForm@1.50", 1, 0, 7u, named("x", 127), named("t", 193)),
         EhOldFormats::Layout::Format150, "x0"},
        {"1.51", family120("KWB-AEForm@1.51", 1, 0, 7u, named("x", 127), named("t", 193), QByteArray("\0\1", 2)),
         EhOldFormats::Layout::Format151, "x0"},
    };
    const QString name = m_dir + QStringLiteral("/alt.aef");
    for (const Case& c : cases) {
        const qint64 bound = EhOldFormats::MaxFileSize(c.layout);
        // One byte beyond the bound is refused, and the bound itself opens.
        for (const qint64 size : {bound + 1, bound}) {
            SCOPED_TRACE(std::string(c.what) + (size > bound ? " one byte beyond" : " at the bound"));
            const bool opens = size == bound;
            write(c.valid);
            {
                QFile grow(name);
                ASSERT_TRUE(grow.resize(size));
            }
            CEinheitspapierDoc doc{noSettings()};
            // A file that is too large still returns true. The refusal shows as ErrorTooLarge,
            // with no path name, no text and no modification.
            ASSERT_TRUE(doc.OnOpenDocument(name)) << doc.lastError().toStdString();
            EXPECT_EQ(doc.DocumentErrorId, opens ? CEinheitspapierDoc::ErrorNone : CEinheitspapierDoc::ErrorTooLarge);
            EXPECT_EQ(doc.GetPathName().isEmpty(), !opens);
            EXPECT_EQ(doc.FieldStore().GetFieldText(0, 1), opens ? QString::fromLatin1(c.field0) : QString());
            EXPECT_EQ(doc.IsModified(), opens);
            // Opening leaves the grown file at its size.
            EXPECT_EQ(QFileInfo(name).size(), size);

            CountingFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            CEinheitspapierDoc direct{noSettings()};
            {
                Archive ar(&file, Archive::Load);
                // Serialize on its own reaches the same error id. At the bound, it reads at most
                // the valid bytes plus 64 KiB, so the zeros behind the lists stay unread.
                direct.Serialize(ar);
            }
            EXPECT_EQ(direct.DocumentErrorId, doc.DocumentErrorId);
            EXPECT_LE(file.taken, c.valid.size() + 64 * 1024);
        }
    }
}

// The most texts the lists may announce open as before: the used ones reach their boxes.
TEST_F(EhOldFormatsTest, ListsAtTheirLimitsOpen)
{
    // 254 sheets with 254 × 193 = 49022 sheet texts. The last row, 255, starts at t48829 = 253 ×
    // 193, and its field 207 holds t49021 = 48829 + 192.
    std::vector<QByteArray> sheetTexts = named("t", int(MostSheetTexts));
    CEinheitspapierDoc doc{noSettings()};
    ASSERT_TRUE(doc.OnOpenDocument(
        write(family120("KWB-AEForm@1.41", 254, 0, std::nullopt, named("f", int(MostListTexts)), sheetTexts))))
        << doc.lastError().toStdString();
    EXPECT_EQ(doc.SheetCount, 254);
    expectBoxes(doc, {{0, 1, "f0"}, {150, 1, "f117"}, {0, 255, "t48829"}, {207, 255, "t49021"}});
}

}  // namespace
