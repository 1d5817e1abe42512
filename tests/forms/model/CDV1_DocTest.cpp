/*
 * Tests of CDV1_Doc. It creates, saves, opens and edits D.V.1 declarations through their public
 * calls, and the bytes it writes are compared with files built here by ArchiveBytes. Block,
 * header300 and file300 build the current 3.00 layout: a 32-byte header, two writer names, the
 * field store block, 14 answer bytes and the end mark. Older 1.00, 1.01 and 1.10 layouts are
 * written by hand to check their conversion. ExpectEmpty states what a new or refused document
 * must hold. Each test starts with a reset registry and its own temporary directory, and
 * MessageBoxScript records any message box shown.
 */
#include "forms/model/CDV1_Doc.h"

#include "platform/model/Archive.h"
#include "resources/StringTable.h"
#include "tests/forms/model/DocumentFileHelpers.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CountingFile.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

using DocumentFileHelpers::readAll;
using DocumentFileHelpers::writeAll;

// Flag words of a box as the store reports them. Text is used on the 12 front fields and on the
// text columns, and Amount on every other column, as IsTextField decides.
constexpr int Text = 0x0003;  // font code 3, left
constexpr int Amount = 0x0203;  // font code 3, right
// True for the 12 of the 61 page columns that hold text. Block, the conversion checks and AddPage
// all expect these columns to carry Text and the rest Amount.
bool IsTextField(int j)
{
    for (int t : {0, 3, 5, 16, 18, 20, 22, 28, 49, 50, 51, 52})
        if (t == j)
            return true;
    return false;
}

// A field store block of a declaration: 12 front fields, 61 columns, `pages` pages, the
// formats of a new declaration.
struct Block {
    // Front texts and flags, one each for the 12 fields of page 1.
    QStringList fieldTexts;
    std::vector<uint16_t> fieldFlags;
    // Written as 0x2000 plus the page count, so 0x2002 is the two pages of a new declaration.
    // Tests that overwrite it build blocks the reader must refuse.
    uint16_t modeWord = 0x2002;
    // Column count as written into the block; it is set to 60 to build a block the reader must
    // refuse.
    uint16_t columns = 61;
    // Texts and flags of pages 2 onwards, 61 per page, stored page after page.
    QStringList cellTexts;
    std::vector<uint16_t> cellFlags;

    explicit Block(int pages = 2)
    {
        for (int i = 0; i < 12; ++i)
            fieldTexts << QString();
        fieldFlags.assign(12, Text);
        modeWord = uint16_t(0x2000 + pages);
        // Page 1 is the front, so cells exist only for pages 2 up to pages. Block(2) gives 61
        // cells and Block(5) gives 244.
        for (int p = 2; p <= pages; ++p)
            for (int j = 0; j < 61; ++j) {
                cellTexts << QString();
                cellFlags.push_back(IsTextField(j) ? Text : Amount);
            }
    }
    // Page 2 starts at index 0. For example, cell(60, 5) is index 3 * 61 + 60 = 243, the last cell
    // of a five-page block.
    QString& cell(int field, int page) { return cellTexts[(page - 2) * 61 + field]; }
    // Serialised in the order the reader expects: the signature word 0x1206 and the word 2, front
    // texts and flags, mode word, column count, then cell texts and cell flags.
    QByteArray data() const
    {
        return ArchiveBytes()
            .u16(0x1206)
            .u16(2)
            .strings(fieldTexts)
            .words(fieldFlags)
            .u16(modeWord)
            .u16(columns)
            .strings(cellTexts)
            .words(cellFlags)
            .data();
    }
};

// 16 signature bytes, the version word, a 32-bit zero and ten 0xFF bytes make 32 bytes. This is
// why tests compare and cut files at offset 32.
QByteArray header300(uint16_t version = 300)
{
    return ArchiveBytes().ascii("KWB-DV1Form@3.00").u16(version).u32(0).raw(QByteArray(10, char(0xFF))).data();
}

// A whole 3.00 file as the document writes it: header, the writer names that named() installs, the
// block, 14 answer bytes (all zero by default) and the end mark '@'.
QByteArray file300(const Block& block, const QByteArray& answers = QByteArray(14, '\0'))
{
    return ArchiveBytes()
        .raw(header300())
        .strings({QStringLiteral("RECHNER"), QStringLiteral("clerk")})
        .raw(block.data())
        .bytes(answers)
        .u8('@')
        .data();
}

// An empty declaration of two pages in the store, nothing ticked.
void ExpectEmpty(const CDV1_Doc& doc)
{
    // Row 1 is the front, so a row count of 2 means the front plus one page of 61 columns.
    const CKqEditWindow& s = doc.FieldStore();
    EXPECT_EQ(s.GetRowCount(), 2);
    EXPECT_EQ(s.GetFieldCount(), 12);
    EXPECT_EQ(s.GetColumnCount(), 61);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(s.GetFieldText(i, 1).isEmpty()) << i;
    for (int j = 0; j < 61; ++j)
        EXPECT_TRUE(s.GetFieldText(j, 2).isEmpty()) << j;
    EXPECT_EQ(doc.QuestionAnswers, QByteArray(14, '\0'));
}

// SetUp gives each test a fresh registry and a temporary directory. m_messages lets tests check
// that no message box was shown.
class CDV1_DocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        m_dir = TestEnvironment::makeTempDir();
    }

    QString path(const char* name) const { return m_dir + QLatin1Char('/') + QLatin1String(name); }
    // Fixes the writer names so that a saved file matches file300 byte for byte.
    static void named(CDV1_Doc& doc)
    {
        doc.setWriterNames([] { return CDV1_Doc::WriterNames{QStringLiteral("RECHNER"), QStringLiteral("clerk")}; });
    }

    QString m_dir;
    MessageBoxScript m_messages;
};

}  // namespace

TEST_F(CDV1_DocTest, NewDeclarationIsWrittenByteForByte)
{
    CDV1_Doc doc{noSettings()};
    named(doc);
    // A new document has two pages and, once saved, equals file300(Block()) exactly.
    ASSERT_TRUE(doc.OnNewDocument());
    ExpectEmpty(doc);
    EXPECT_EQ(doc.PageCount, 2);
    ASSERT_TRUE(doc.OnSaveDocument(path("neu.fdv")));
    const QByteArray bytes = readAll(path("neu.fdv"));
    // The version word 300 is stored low byte first as 0x2C 0x01, followed by four zero bytes and
    // ten 0xFF bytes.
    EXPECT_EQ(bytes.left(32), QByteArray("KWB-DV1Form@3.00\x2c\x01\0\0\0\0", 22) + QByteArray(10, char(0xFF)));
    EXPECT_EQ(bytes, file300(Block()));
    EXPECT_EQ(doc.DocumentErrorId, 0);
}

TEST_F(CDV1_DocTest, FilledDeclarationIsWrittenByteForByteAndReadBack)
{
    CDV1_Doc doc{noSettings()};
    named(doc);
    ASSERT_TRUE(doc.OnNewDocument());
    // Each AddPage adds one page to the two of a new document, so three calls give five.
    ASSERT_TRUE(doc.AddPage());
    ASSERT_TRUE(doc.AddPage());
    ASSERT_TRUE(doc.AddPage());  // five pages
    CKqEditWindow& s = doc.FieldStore();
    s.SetFieldText(0, QStringLiteral("Müller GmbH\r\nHauptstraße 1"), 1);
    s.SetFieldText(11, QStringLiteral("Hamburg, 1.2.2024"), 1);
    s.SetFieldText(2, QStringLiteral("1.000,00"), 2);
    s.SetFieldText(60, QStringLiteral("5,00"), 5);
    // In the expected block, bold on front field 3 shows as Text | 0x10. Centring column 2 of page
    // 4 gives 0x0103 at index (4 - 2) * 61 + 2.
    s.SetBoldAt(3, 1);
    s.AlignCenterAt(2, 4);
    doc.QuestionAnswers[1] = 1;
    doc.QuestionAnswers[13] = 1;
    ASSERT_TRUE(doc.OnSaveDocument(path("voll.fdv")));

    Block block(5);
    block.fieldTexts[0] = QStringLiteral("Müller GmbH\r\nHauptstraße 1");
    block.fieldTexts[11] = QStringLiteral("Hamburg, 1.2.2024");
    block.fieldFlags[3] = Text | 0x10;
    block.cell(2, 2) = QStringLiteral("1.000,00");
    block.cell(60, 5) = QStringLiteral("5,00");
    block.cellFlags[2 * 61 + 2] = 0x0103;
    QByteArray answers(14, '\0');
    answers[1] = 1;
    answers[13] = 1;
    EXPECT_EQ(readAll(path("voll.fdv")), file300(block, answers));

    CDV1_Doc back{noSettings()};
    // The reading document has other writer names; they appear only in the file it saves
    // afterwards.
    back.setWriterNames([] { return CDV1_Doc::WriterNames{QStringLiteral("ANDERER"), QStringLiteral("x")}; });
    ASSERT_TRUE(back.OnOpenDocument(path("voll.fdv")));
    EXPECT_EQ(back.DocumentErrorId, 0);
    EXPECT_EQ(back.GetPathName(), path("voll.fdv"));
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.GetPageCount(), 5);
    EXPECT_EQ(back.QuestionAnswers, answers);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(back.FieldStore().GetFieldText(i, 1), s.GetFieldText(i, 1));
        EXPECT_EQ(back.FieldStore().GetFieldFlags(i, 1), s.GetFieldFlags(i, 1));
    }
    for (int p = 2; p <= 5; ++p)
        for (int j = 0; j < 61; ++j) {
            EXPECT_EQ(back.FieldStore().GetFieldText(j, p), s.GetFieldText(j, p));
            EXPECT_EQ(back.FieldStore().GetFieldFlags(j, p), s.GetFieldFlags(j, p));
        }
    // Saved again by another writer, only the names differ.
    ASSERT_TRUE(back.OnSaveDocument(path("wieder.fdv")));
    const QByteArray again = readAll(path("wieder.fdv"));
    const QByteArray names = ArchiveBytes().strings({QStringLiteral("ANDERER"), QStringLiteral("x")}).data();
    // The names start at offset 32. After them, the rest must match the first save, compared past
    // each file's own names because the two lists differ in length.
    EXPECT_EQ(again.mid(32, names.size()), names);
    const QByteArray oldNames = ArchiveBytes().strings({QStringLiteral("RECHNER"), QStringLiteral("clerk")}).data();
    EXPECT_EQ(again.mid(32 + names.size()), readAll(path("voll.fdv")).mid(32 + oldNames.size()));
}

TEST_F(CDV1_DocTest, OlderLayoutsAreConverted)
{
    // 1.01: three pages of 56 old texts each; text k of page p is "p.k".
    QStringList front;
    for (int i = 0; i < 12; ++i)
        front << QStringLiteral("F%1").arg(i);
    QStringList old56;
    // The page-count word of 3 means two continuation pages, each with 56 texts of the old layout.
    for (int p = 2; p <= 3; ++p)
        for (int k = 0; k < 56; ++k)
            old56 << QStringLiteral("%1.%2").arg(p).arg(k);
    QByteArray answers(14, '\0');
    answers[4] = 1;
    writeAll(path("alt101.fdv"),
             ArchiveBytes().ascii("KWB-DV1Form@1.01").u16(3).strings(front).strings(old56).bytes(answers).data());

    CDV1_Doc doc{noSettings()};
    ASSERT_TRUE(doc.OnOpenDocument(path("alt101.fdv")));
    const CKqEditWindow& s = doc.FieldStore();
    EXPECT_EQ(doc.DocumentErrorId, 0);
    EXPECT_EQ(doc.GetPathName(), path("alt101.fdv"));
    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.PageCount, 3);
    EXPECT_EQ(doc.QuestionAnswers, answers);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(s.GetFieldText(i, 1), front[i]);
        EXPECT_EQ(s.GetFieldFlags(i, 1), Text);
    }
    // Old text k of a 1.01 page moves to column newOf[k]. The new columns 1, 16, 18, 20 and 22 get
    // no old text and stay empty, and all flags follow IsTextField as on a new page.
    const int newOf[56] = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 19, 21, 23,
                           24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                           43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
    for (int p = 2; p <= 3; ++p) {
        for (int k = 0; k < 56; ++k)
            EXPECT_EQ(s.GetFieldText(newOf[k], p), QStringLiteral("%1.%2").arg(p).arg(k));
        for (int empty : {1, 16, 18, 20, 22})
            EXPECT_TRUE(s.GetFieldText(empty, p).isEmpty()) << empty;
        for (int j = 0; j < 61; ++j)
            EXPECT_EQ(s.GetFieldFlags(j, p), IsTextField(j) ? Text : Amount) << j;
    }
    // After conversion, the front list of old texts is empty and the page list holds one empty
    // text.
    EXPECT_TRUE(doc.OldFrontTexts.isEmpty());
    EXPECT_EQ(doc.OldPageTexts, QStringList{QString()});

    // 1.10: already 61 texts per page, taken as they are.
    QStringList page61;
    for (int j = 0; j < 61; ++j)
        page61 << QStringLiteral("T%1").arg(j);
    writeAll(path("alt110.fdv"),
             ArchiveBytes().ascii("KWB-DV1Form@1.10").u16(2).strings(front).strings(page61).bytes(answers).data());
    CDV1_Doc doc110{noSettings()};
    ASSERT_TRUE(doc110.OnOpenDocument(path("alt110.fdv")));
    EXPECT_EQ(doc110.GetPageCount(), 2);
    for (int j = 0; j < 61; ++j)
        EXPECT_EQ(doc110.FieldStore().GetFieldText(j, 2), page61[j]);

    // 1.00: one page of 56 texts, raw answer bytes, shorter lists padded.
    QStringList old100;
    for (int k = 0; k < 20; ++k)
        old100 << QStringLiteral("A%1").arg(k);
    QByteArray raw(14, '\0');
    raw[0] = 1;
    raw[7] = 1;
    // Version 1.00 has no page-count word and stores the 14 answers raw, without the length prefix
    // that bytes() writes. Only 5 front texts and 20 page texts are given here.
    writeAll(path("alt100.fdv"),
             ArchiveBytes().ascii("KWB-DV1Form@1.00").strings(front.mid(0, 5)).strings(old100).raw(raw).data());
    CDV1_Doc doc100{noSettings()};
    ASSERT_TRUE(doc100.OnOpenDocument(path("alt100.fdv")));
    EXPECT_EQ(doc100.DocumentErrorId, 0);
    EXPECT_EQ(doc100.GetPageCount(), 2);
    EXPECT_EQ(doc100.QuestionAnswers, raw);
    // Missing texts are padded with empty ones, so front field 5 is empty. The 20 page texts use
    // the newOf mapping, so A1 lands in column 2, A15 in column 17 and A18 in column 23.
    EXPECT_EQ(doc100.FieldStore().GetFieldText(4, 1), QStringLiteral("F4"));
    EXPECT_TRUE(doc100.FieldStore().GetFieldText(5, 1).isEmpty());
    EXPECT_EQ(doc100.FieldStore().GetFieldText(2, 2), QStringLiteral("A1"));
    EXPECT_EQ(doc100.FieldStore().GetFieldText(17, 2), QStringLiteral("A15"));
    EXPECT_EQ(doc100.FieldStore().GetFieldText(23, 2), QStringLiteral("A18"));

    // A converted file is saved in the current layout.
    named(doc);
    // Saving the converted 1.01 document over its own file writes the 3.00 signature, and no
    // message box appears at any step.
    ASSERT_TRUE(doc.OnSaveDocument(path("alt101.fdv")));
    EXPECT_TRUE(readAll(path("alt101.fdv")).startsWith("KWB-DV1Form@3.00"));
    EXPECT_TRUE(m_messages.shown.empty());
}

// Files of other versions open as an empty form without a path, so that Save never
// overwrites them (short files and files of another kind: FormDocumentTest).
TEST_F(CDV1_DocTest, OlderAndNewerFilesOpenEmptyWithoutPath)
{
    Block block;
    block.fieldTexts[0] = QStringLiteral("darf nicht erscheinen");
    // rest is everything of a valid 3.00 file after the 16 signature bytes: version word, header
    // tail, an empty name list, a block with text in field 0, 14 answers set to 1, and the end
    // mark. body drops the version word so another one can be put in its place.
    const QByteArray rest = header300().mid(16) + ArchiveBytes().strings({}).data() + block.data() +
                            ArchiveBytes().bytes(QByteArray(14, '\1')).u8('@').data();
    const QByteArray body = rest.mid(2);  // after the version word
    struct Case {
        const char* what;
        QByteArray bytes;
        int error;
    };
    // Signature 3.01 and version word 301 give id 20. Signatures 0.00, 1.05 and 4.00, and version
    // word 299, give id 19. In every case the text and the set answers must not show.
    const Case cases[] = {
        {"version 0.00", QByteArray("KWB-DV1Form@0.00") + rest, 19},
        {"version 1.05", QByteArray("KWB-DV1Form@1.05") + rest, 19},
        {"version 4.00", QByteArray("KWB-DV1Form@4.00") + rest, 19},
        {"version 3.01", QByteArray("KWB-DV1Form@3.01") + rest, 20},
        {"version word 299", QByteArray("KWB-DV1Form@3.00") + ArchiveBytes().u16(299).raw(body).data(), 19},
        {"version word 301", QByteArray("KWB-DV1Form@3.00") + ArchiveBytes().u16(301).raw(body).data(), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path("fremd.fdv"), c.bytes);
        CDV1_Doc doc{noSettings()};
        ASSERT_TRUE(doc.OnOpenDocument(path("fremd.fdv")));
        EXPECT_EQ(doc.DocumentErrorId, c.error);
        // The path stays empty while the title still names the file. The document is not modified,
        // and the file keeps the bytes written above.
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("fremd.fdv"));
        // lastError stays empty; the refusal is carried by DocumentErrorId alone.
        EXPECT_TRUE(doc.lastError().isEmpty());
        EXPECT_FALSE(doc.IsModified());
        ExpectEmpty(doc);
        EXPECT_EQ(readAll(path("fremd.fdv")), c.bytes);
    }
    EXPECT_TRUE(m_messages.shown.empty());  // the view reports the id, not the document
}

// A file of an old layout larger than any D.V.1 is refused unread like one of the current
// layout (FormDocumentTest), and a large file of another version is not read on either.
TEST_F(CDV1_DocTest, OldFilesLargerThanAnyDeclarationAreRefusedUnread)
{
    QStringList front;
    for (int i = 0; i < 12; ++i)
        front << QString();
    front[0] = QStringLiteral("Text");
    // A valid 1.10 file of two pages with text in front field 0. Each case later pads it with
    // zeros to the size under test.
    const QByteArray valid110 = ArchiveBytes()
                                    .ascii("KWB-DV1Form@1.10")
                                    .u16(2)
                                    .strings(front)
                                    .strings(QStringList(61, QString()))
                                    .bytes(QByteArray(14, '\0'))
                                    .data();
    // The bound must exceed 15,506 fields (12 front fields plus 254 pages of 61) at 65,542 bytes
    // each, yet stay less than 2 MiB above that product.
    const qint64 bound = CDV1_Doc::MaxFileSize;
    // 255 pages with every field at 32,767 characters, and room behind the end mark.
    ASSERT_GT(bound, qint64(12 + 254 * 61) * 65542);
    ASSERT_LT(bound, qint64(12 + 254 * 61) * 65542 + 2 * 1024 * 1024);
    // The message for a file that is too large names D.V.1.
    EXPECT_TRUE(StringTable::load(CDV1_Doc::ErrorTooLarge).contains(QStringLiteral("D.V.1")));

    struct Case {
        const char* what;
        QByteArray start;
        qint64 size;
        int error;
    };
    // A file one byte over the bound is refused with ErrorTooLarge. A file exactly at the bound
    // still opens with its front text. A 4.00 file three times the bound is refused for its
    // version rather than its size.
    const Case cases[] = {
        {"1.10, one byte beyond", valid110, bound + 1, CDV1_Doc::ErrorTooLarge},
        {"1.10, as large as the largest", valid110, bound, CDV1_Doc::ErrorNone},
        {"gigabytes of version 4.00", QByteArray("KWB-DV1Form@4.00"), 3 * bound, CDV1_Doc::ErrorOlderVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool opens = c.error == CDV1_Doc::ErrorNone;
        const QString name = path("gross.fdv");
        writeAll(name, c.start);
        {
            QFile grow(name);  // sparse: the zeros take no room on the disk
            ASSERT_TRUE(grow.resize(c.size));
        }
        CDV1_Doc doc{noSettings()};
        ASSERT_TRUE(doc.OnOpenDocument(name));
        EXPECT_EQ(doc.DocumentErrorId, c.error);
        EXPECT_EQ(doc.GetPathName().isEmpty(), !opens);
        if (opens)
            EXPECT_EQ(doc.FieldStore().GetFieldText(0, 1), QStringLiteral("Text"));
        else
            ExpectEmpty(doc);
        EXPECT_EQ(QFileInfo(name).size(), c.size);

        // Serialize is also called directly on a CountingFile to measure the bytes the document
        // reads. Every case, including the one that opens, must read at most 128 KiB of a far
        // larger file.
        CountingFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        CDV1_Doc direct{noSettings()};
        {
            Archive ar(&file, Archive::Load);
            direct.Serialize(ar);
        }
        EXPECT_EQ(direct.DocumentErrorId, c.error);
        EXPECT_LE(file.taken, 2 * 64 * 1024);  // the start of the file, read twice at most
        QFile::remove(name);
    }
    EXPECT_TRUE(m_messages.shown.empty());
}

// Damaged files are not opened: a German message, the file untouched, the document empty.
TEST_F(CDV1_DocTest, DamagedFilesAreRefused)
{
    // good is the valid reference. narrow, fewFields and plain each break one count of the block.
    Block good;
    good.fieldTexts[0] = QStringLiteral("Text");
    const QByteArray valid = file300(good);
    Block narrow;
    narrow.columns = 60;
    narrow.cellTexts = narrow.cellTexts.mid(0, 60);
    narrow.cellFlags.resize(60);
    Block fewFields;
    fewFields.fieldTexts = fewFields.fieldTexts.mid(0, 11);
    fewFields.fieldFlags.resize(11);
    Block plain;
    plain.modeWord = 0x1000;
    plain.columns = 0;
    plain.cellTexts.clear();
    plain.cellFlags.clear();
    QStringList front;
    for (int i = 0; i < 12; ++i)
        front << QString();
    const QByteArray answers(14, '\0');
    // Builds a 1.01 or 1.10 file: signature, page-count word, front texts, page texts, and 14
    // answers with a length prefix.
    auto old = [&](const char* signature, uint16_t pages, const QStringList& texts,
                   const QStringList& pageTexts = QStringList()) {
        return ArchiveBytes().ascii(signature).u16(pages).strings(texts).strings(pageTexts).bytes(answers).data();
    };
    // More texts than 254 continuation pages hold, each an empty text of one byte.
    const QStringList tooManyPageTexts(254 * 61 + 1, QString());
    // 65,536 names of the writer, each an empty text of one byte.
    const QByteArray manyNames = ArchiveBytes()
                                     .raw(header300())
                                     .u16(0xFFFF)
                                     .u32(0x10000)
                                     .raw(QByteArray(0x10000, '\0'))
                                     .raw(good.data())
                                     .bytes(answers)
                                     .u8('@')
                                     .data();
    // Texts longer than any box holds.
    const QString tooLong(CKqEditWindow::MaxTextLength + 1, u'x');
    Block longBox;
    longBox.cell(60, 2) = tooLong;
    QStringList longFront = front;
    longFront[11] = tooLong;
    const QByteArray longName = ArchiveBytes()
                                    .raw(header300())
                                    .strings({tooLong, QStringLiteral("clerk")})
                                    .raw(good.data())
                                    .bytes(answers)
                                    .u8('@')
                                    .data();
    // Each case breaks one rule: the file ends early in some part, a text is longer than
    // MaxTextLength, or the block signature is wrong. The signature word 0x1206 and the word 2 are
    // written low byte first as 06 12 02 00. Other cases give a column, field or answer count
    // other than 61, 12 or 14, a page count of 0 or over 255, or too many page texts.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"ends in the header", valid.left(25)},
        {"box text longer than a box holds", file300(longBox)},
        {"writer's name longer than a box holds", longName},
        {"1.10 front text longer than a box holds", old("KWB-DV1Form@1.10", 2, longFront)},
        {"ends in the names", valid.left(40)},
        {"ends in the block", valid.left(valid.size() - 200)},
        {"ends in the answers", valid.left(valid.size() - 5)},
        {"block signature 0x1207",
         file300(good).replace(QByteArray::fromHex("06120200"), QByteArray::fromHex("07120200"))},
        {"60 columns", file300(narrow)},
        {"11 fields", file300(fewFields)},
        {"block without pages", file300(plain)},
        {"13 answers", file300(good, QByteArray(13, '\0'))},
        {"15 answers", file300(good, QByteArray(15, '\0'))},
        {"1.01 without pages", old("KWB-DV1Form@1.01", 0, front)},
        {"1.10 with 256 pages", old("KWB-DV1Form@1.10", 256, front)},
        {"1.10 with 11 front texts", old("KWB-DV1Form@1.10", 2, front.mid(0, 11))},
        {"1.10 with 15,495 page texts", old("KWB-DV1Form@1.10", 255, front, tooManyPageTexts)},
        {"1.00 with 15,495 page texts",
         ArchiveBytes().ascii("KWB-DV1Form@1.00").strings(front).strings(tooManyPageTexts).raw(answers).data()},
        {"65,536 names of the writer", manyNames},
        {"1.01 with 12 answers",
         ArchiveBytes().ascii("KWB-DV1Form@1.01").u16(2).strings(front).strings({}).bytes(QByteArray(12, '\0')).data()},
        {"1.00 ends in the answers",
         ArchiveBytes().ascii("KWB-DV1Form@1.00").strings(front).strings({}).raw("\1\1").data()},
    };
    // Every refusal returns false with a message that names the file. The path stays empty, the
    // store meets ExpectEmpty, and the file is left unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path("kaputt.fdv"), c.bytes);
        CDV1_Doc doc{noSettings()};
        EXPECT_FALSE(doc.OnOpenDocument(path("kaputt.fdv")));
        EXPECT_FALSE(doc.lastError().isEmpty());
        EXPECT_TRUE(doc.lastError().contains(QStringLiteral("kaputt.fdv")));
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        ExpectEmpty(doc);
        EXPECT_EQ(readAll(path("kaputt.fdv")), c.bytes);
    }
    // The borders of what is valid still open.
    writeAll(path("grenze.fdv"), old("KWB-DV1Form@1.10", 1, front));
    CDV1_Doc one{noSettings()};
    EXPECT_TRUE(one.OnOpenDocument(path("grenze.fdv")));
    EXPECT_EQ(one.GetPageCount(), 1);
    QStringList allPageTexts(254 * 61, QString());
    allPageTexts.back() = QStringLiteral("letztes Feld");
    writeAll(path("grenze.fdv"), old("KWB-DV1Form@1.10", 255, front, allPageTexts));
    CDV1_Doc most{noSettings()};
    EXPECT_TRUE(most.OnOpenDocument(path("grenze.fdv")));
    EXPECT_EQ(most.GetPageCount(), 255);
    EXPECT_EQ(most.FieldStore().GetFieldText(60, 255), QStringLiteral("letztes Feld"));
    EXPECT_FALSE(most.CanAddPage());
}

TEST_F(CDV1_DocTest, SaveOnlyWhileModifiedSaveAsAlways)
{
    CDV1_Doc doc{noSettings()};
    named(doc);
    ASSERT_TRUE(doc.OnNewDocument());
    // Asks the document to update one command's state. The document must claim the command, and
    // the lambda returns whether it is enabled.
    auto enabled = [&doc](int id) {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        return ui.enabled;
    };
    // 57603 is enabled only while the document is modified, and saving turns it off again. 57604
    // is enabled in either state.
    EXPECT_FALSE(enabled(57603));
    EXPECT_TRUE(enabled(57604));
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(enabled(57603));
    ASSERT_TRUE(doc.OnSaveDocument(path("s.fdv")));
    EXPECT_FALSE(enabled(57603));
    EXPECT_TRUE(enabled(57604));
    // An id the document does not handle is not claimed, so OnUpdateCommand returns false.
    CommandUI other;
    other.id = 32775;
    EXPECT_FALSE(doc.OnUpdateCommand(other));
}

TEST_F(CDV1_DocTest, PagesAreAddedUpTo255)
{
    CDV1_Doc doc{noSettings()};
    ASSERT_TRUE(doc.OnNewDocument());
    // A new page marks the document modified and gets the default flags: Text on IsTextField
    // columns and Amount elsewhere.
    ASSERT_TRUE(doc.AddPage());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPageCount(), 3);
    for (int j = 0; j < 61; ++j) {
        EXPECT_EQ(doc.FieldStore().GetFieldFlags(j, 3), IsTextField(j) ? Text : Amount) << j;
        EXPECT_TRUE(doc.FieldStore().GetFieldText(j, 3).isEmpty());
    }
    // Pages are added until CanAddPage turns false at 255. A further AddPage fails and keeps the
    // text on the last page.
    while (doc.CanAddPage())
        ASSERT_TRUE(doc.AddPage());
    EXPECT_EQ(doc.GetPageCount(), 255);
    doc.FieldStore().SetFieldText(60, QStringLiteral("letzte"), 255);
    EXPECT_FALSE(doc.AddPage());
    EXPECT_EQ(doc.GetPageCount(), 255);
    EXPECT_EQ(doc.FieldStore().GetFieldText(60, 255), QStringLiteral("letzte"));
    // A new document starts again with two pages.
    ASSERT_TRUE(doc.OnNewDocument());
    ExpectEmpty(doc);
}

TEST_F(CDV1_DocTest, CalculationTakesTheTypedTextAndShowsItNormalised)
{
    FakeFormsEnvironment settings;
    CDV1_Doc doc{settings};
    ASSERT_TRUE(doc.OnNewDocument());
    // The calculation must take field 4 of page 2 from the text typed in the attached editor, and
    // it writes the normalised amount back to both the store and the editor.
    FakeFieldEditor editor;
    ASSERT_TRUE(doc.FieldStore().CreateFieldEdit(&editor, 149, &doc, 0));
    doc.FieldStore().SelectField(4, 2);
    editor.type(doc.FieldStore(), QStringLiteral("1234,5"));
    // Clearing the flag first shows that the calculation itself marks the document modified.
    doc.SetModifiedFlag(false);
    doc.CalculatePages();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.FieldStore().GetFieldText(4, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(editor.typed, QStringLiteral("1.234,50"));
    // Column 56 of the same page then shows the same amount, 1.234,50.
    EXPECT_EQ(doc.FieldStore().GetFieldText(56, 2), QStringLiteral("1.234,50"));

    // With Flag_DV1_11a = 1 the invoice-currency line counts.
    settings.writeProfileInt(QStringLiteral("DV1Form_Defaults"), QStringLiteral("Flag_DV1_11a"), 1);
    doc.FieldStore().SetFieldText(2, QStringLiteral("10"), 2);
    doc.CalculatePages();
    EXPECT_EQ(doc.FieldStore().GetFieldText(53, 2), QStringLiteral("10,00"));
    // The editor is detached before this local editor is destroyed.
    doc.FieldStore().DetachEditor();
}

TEST_F(CDV1_DocTest, CheckBoxClicksKeepEachQuestionConsistent)
{
    // Boxes 2k and 2k + 1 form a JA/NEIN pair, and a click ticks its box and clears the partner.
    // NEIN of 7 (a), box 1, also clears the four boxes of 7 (b) and 7 (c). The last case shows
    // that NEIN of 9 (a), box 11, clears box 10 but leaves 9 (b) ticked.
    const struct {
        const char* before;
        int click;
        const char* after;
    } cases[] = {
        // boxes 0 ... 13: JA / NEIN of 7 (a), (b), (c), 8 (a), (b), 9 (a), (b)
        {"00000000000000", 0, "10000000000000"},  {"01000000000000", 0, "10000000000000"},
        {"10000000000000", 0, "10000000000000"},  // ticked stays ticked
        {"10100100000000", 1, "01000000000000"},  // NEIN of 7 (a) clears 7 (b) and 7 (c)
        {"00011000000000", 1, "01000000000000"},  {"00000000000000", 2, "00100000000000"},
        {"00100000000000", 3, "00010000000000"},  {"00000100000000", 4, "00001000000000"},
        {"00000010000000", 7, "00000001000000"},  {"00000000100000", 9, "00000000010000"},
        {"00000000000001", 12, "00000000000010"}, {"00000000000010", 13, "00000000000001"},
        {"10101010101010", 11, "10101010100110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " click " + std::to_string(c.click));
        CDV1_Doc doc{noSettings()};
        // Each digit 0 or 1 of before becomes one answer byte.
        for (int k = 0; k < 14; ++k)
            doc.QuestionAnswers[k] = char(c.before[k] - '0');
        // The flag is cleared so the check shows that every click marks the document modified,
        // even when a ticked box stays ticked.
        doc.SetModifiedFlag(false);
        EXPECT_TRUE(doc.ClickCheckBox(c.click));
        QByteArray expected(14, '\0');
        for (int k = 0; k < 14; ++k)
            expected[k] = char(c.after[k] - '0');
        EXPECT_EQ(doc.QuestionAnswers, expected);
        EXPECT_TRUE(doc.IsModified());
    }
    // Box numbers outside 0 to 13 are refused and leave the document unmodified.
    CDV1_Doc doc{noSettings()};
    EXPECT_FALSE(doc.ClickCheckBox(14));
    EXPECT_FALSE(doc.ClickCheckBox(-1));
    EXPECT_FALSE(doc.IsModified());
}
