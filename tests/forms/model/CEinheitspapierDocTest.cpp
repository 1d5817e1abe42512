/*
 * Tests how the document reads and writes its saved form file and how its header values, presets
 * and commands behave. Each expected file is assembled from raw bytes: a 15-byte signature, the
 * rest of the header, one field store block and a closing '@' byte. Written files are compared
 * byte for byte against that layout. Files of other versions, older layouts and damaged bytes are
 * opened, and the tests check the error id, the path, the untouched file on disk and the empty,
 * still usable document that results. A FakeFormsEnvironment supplies the settings, and
 * MessageBoxScript records every message box, so the tests can check that the document itself
 * shows none.
 */
#include "forms/model/CEinheitspapierDoc.h"

#include "forms/model/FieldEditor.h"
#include "platform/model/Archive.h"
#include "resources/StringTable.h"
#include "tests/forms/model/DocumentFileHelpers.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

using DocumentFileHelpers::expectSameBoxes;
using DocumentFileHelpers::readAll;
using DocumentFileHelpers::writeAll;

// The contents of one field store block.
struct Block {
    QStringList fieldTexts;
    std::vector<uint16_t> fieldFlags;
    // The default 0x1000 is the plain mode with no continuation rows; table blocks set 0x2000 plus
    // the total row count, first sheet included.
    uint16_t modeWord = 0x1000;
    uint16_t columns = 0;
    QStringList cellTexts;
    std::vector<uint16_t> cellFlags;
};

// Writes the block in stored order: signature 0x1206, version 2, the field texts and their flag
// words, the mode word and column count, then the cell texts and flags. Per the hex check further
// down, words are little-endian.
QByteArray blockBytes(const Block& b)
{
    return ArchiveBytes()
        .u16(0x1206)
        .u16(2)
        .strings(b.fieldTexts)
        .words(b.fieldFlags)
        .u16(b.modeWord)
        .u16(b.columns)
        .strings(b.cellTexts)
        .words(b.cellFlags)
        .data();
}

// A block of the current layout: 154 fields and 214 columns, all empty, flag word 1,
// with the given number of continuation rows.
Block currentBlock(int sheets)
{
    Block b;
    for (int i = 0; i < 154; ++i)
        b.fieldTexts << QString();
    b.fieldFlags.assign(154, 1);
    // The low part of the mode counts every row, so two continuation sheets give 0x2003, which is
    // three rows.
    b.modeWord = uint16_t(0x2001 + sheets);
    b.columns = 214;
    // Cells are stored row by row, so the cell at column c of row r sits at index (r - 2) * 214 +
    // c.
    for (int i = 0; i < 214 * sheets; ++i)
        b.cellTexts << QString();
    b.cellFlags.assign(size_t(214 * sheets), 1);
    return b;
}

// Header of a 2.x file after its 15-byte signature.
QByteArray headerRest(uint16_t sheets, uint32_t reserved, uint8_t inputTax, uint32_t formCode)
{
    // Sixteen 0xFF bytes, then the sheet count, the reserved word, the input-tax byte and the form
    // code: 16 + 2 + 4 + 1 + 4 = 27 bytes. With the signature this gives a 42-byte header. The
    // sheet count starts at offset 31 and the form code at offset 38.
    return ArchiveBytes().raw(QByteArray(16, char(0xFF))).u16(sheets).u32(reserved).u8(inputTax).u32(formCode).data();
}

// A complete 2.10 file with reserved 0 and input tax 0. Later tests either change a single
// argument or cut the bytes short.
QByteArray file210(const Block& block, uint16_t sheets = 1, uint32_t formCode = 7)
{
    return ArchiveBytes()
        .ascii("KWB-EHForm@2.10")
        .raw(headerRest(sheets, 0, 0, formCode))
        .raw(blockBytes(block))
        .u8('@')
        .data();
}

// Each test gets a registry reset in SetUp and a fresh temporary directory for the files it
// writes.
class CEinheitspapierDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        m_dir = TestEnvironment::makeTempDir();
    }

    QString path(const char* name) const { return m_dir + QLatin1Char('/') + QLatin1String(name); }

    void setPreset(const char* entry, int value) { m_settings.set(entry, value); }
    void setPreset(const char* entry, const char* value) { m_settings.set(entry, QString::fromUtf8(value)); }

    FakeFormsEnvironment m_settings;
    QString m_dir;
    // Records the message boxes shown during a test; several tests require it to stay empty,
    // because errors are reported through ids or lastError.
    MessageBoxScript m_messages;
};

// A saved document must equal the hand-built layout exactly, including the flag words the form
// sets by default.
TEST_F(CEinheitspapierDocTest, WritesLayout210ByteForByte)
{
    CEinheitspapierDoc doc{m_settings};
    ASSERT_TRUE(doc.OnNewDocument());
    doc.FormType = 1;  // form 0747/0748
    ASSERT_TRUE(doc.SetSheetCount(2));
    doc.InputTaxDeductible = 1;
    doc.FieldStore().SetFieldText(0, QStringLiteral("Erste Seite"), 1);
    doc.FieldStore().SetFieldText(3, QStringLiteral("Blatt 2"), 3);
    ASSERT_TRUE(doc.OnSaveDocument(path("klein.aef")));

    // The flag words are the form's default formats; the added sheet's boxes carry 2.
    const CKqEditWindow& s = doc.FieldStore();
    // The field flags are copied from the store itself, so only the file layout is under test and
    // not the form's default formats.
    Block block = currentBlock(2);
    block.fieldTexts[0] = QStringLiteral("Erste Seite");
    block.cellTexts[214 + 3] = QStringLiteral("Blatt 2");
    for (int i = 0; i < 154; ++i)
        block.fieldFlags[size_t(i)] = s.GetFieldFlags(i, 1);
    for (int j = 0; j < 214; ++j) {
        block.cellFlags[size_t(j)] = s.GetFieldFlags(j, 2);
        EXPECT_EQ(s.GetFieldFlags(j, 3), 2) << j;
    }
    // Row 3 is the sheet added by SetSheetCount(2). The loop above checked that its boxes all
    // carry flag 2, so its 214 cell flags are overwritten after the first continuation row's.
    std::fill(block.cellFlags.begin() + 214, block.cellFlags.end(), uint16_t(2));
    const QByteArray expected = ArchiveBytes()
                                    .ascii("KWB-EHForm@2.10")
                                    .raw(QByteArray(16, char(0xFF)))
                                    .u16(2)  // SheetCount
                                    .u32(0)  // Reserved
                                    .u8(1)  // input-tax tick
                                    .u32(7)  // form code of 0747/0748
                                    .raw(blockBytes(block))
                                    .u8('@')
                                    .data();
    const QByteArray bytes = readAll(path("klein.aef"));
    // The header, block start and end mark are compared first, so that a mismatch points to the
    // part that differs before the full comparison runs.
    EXPECT_EQ(bytes.left(42), expected.left(42));
    EXPECT_EQ(bytes.mid(42, 6), QByteArray::fromHex("061202009a00"));  // block: signature, version, 154 texts
    EXPECT_EQ(bytes.right(1), QByteArray("@"));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(doc.DocumentErrorId, 0);
}

// Saving and reopening must give back every header value and every box's text, flag word, font and
// alignment, the path, and an unmodified state.
TEST_F(CEinheitspapierDocTest, RoundTripKeepsTextsFontsAndAlignments)
{
    CEinheitspapierDoc doc{m_settings};
    ASSERT_TRUE(doc.OnNewDocument());
    doc.FormType = 1;
    ASSERT_TRUE(doc.SetSheetCount(2));
    doc.InputTaxDeductible = 1;
    doc.Reserved = 0x12345678;
    CKqEditWindow& s = doc.FieldStore();
    // A CR LF pair, umlauts and the euro sign below check that multi-line and non-Latin-1 texts
    // survive the file. Field 153 and column 213 are the last boxes of their rows.
    s.SetFieldText(0, QStringLiteral("Müller GmbH\r\nHauptstraße 1"), 1);
    s.SetFieldText(153, QStringLiteral("letztes Feld"), 1);
    s.SetFieldText(73, QStringLiteral("Ware € 1"), 2);
    s.SetFieldText(213, QStringLiteral("Ende"), 3);
    s.SetFieldFlags(5, 1, 0x0013);  // size 3, bold
    s.SetFieldFont(6, 1, 65);  // small font 8
    s.AlignRightAt(7, 1);
    s.AlignCenterAt(10, 3);
    s.SetFieldFlags(20, 2, 0x0214);  // size 4, bold, right
    ASSERT_TRUE(doc.OnSaveDocument(path("rund.aef")));

    CEinheitspapierDoc back{m_settings};
    ASSERT_TRUE(back.OnOpenDocument(path("rund.aef")));
    EXPECT_EQ(back.DocumentErrorId, 0);
    EXPECT_EQ(back.FormType, 1);
    EXPECT_EQ(back.SheetCount, 2);
    EXPECT_EQ(back.InputTaxDeductible, 1);
    EXPECT_EQ(back.Reserved, 0x12345678u);
    EXPECT_EQ(back.GetPathName(), path("rund.aef"));
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.FieldStore().GetFieldText(0, 1), QStringLiteral("Müller GmbH\r\nHauptstraße 1"));
    EXPECT_EQ(back.FieldStore().GetFontIndex(6, 1), 65);
    // Centring box 10 of row 3 reads back as alignment 0x100.
    EXPECT_EQ(back.FieldStore().GetAlignment(10, 3), 0x100);
    // Compares every box of the two stores, covering the flags and fonts set above that are not
    // checked one by one.
    expectSameBoxes(s, back.FieldStore());
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(CEinheitspapierDocTest, FormVariantsAndTheirCodes)
{
    struct Case {
        int formType;
        uint32_t code;
        int readBack;
    };
    // Variants 0 to 3 save codes 3, 7, 10 and 11 and read back as themselves. Types -1, 4 and 5
    // all save code 5, which reads back as type 5.
    const Case cases[] = {{0, 3, 0}, {1, 7, 1}, {2, 10, 2}, {3, 11, 3}, {-1, 5, 5}, {5, 5, 5}, {4, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formType);
        CEinheitspapierDoc doc{m_settings};
        ASSERT_TRUE(doc.OnNewDocument());
        doc.FormType = c.formType;
        ASSERT_TRUE(doc.OnSaveDocument(path("variante.aef")));
        // Offset 38 is the form code: 15 signature bytes + 16 0xFF bytes + 2 + 4 + 1.
        EXPECT_EQ(readAll(path("variante.aef")).mid(38, 4), ArchiveBytes().u32(c.code).data());
        CEinheitspapierDoc back{m_settings};
        ASSERT_TRUE(back.OnOpenDocument(path("variante.aef")));
        EXPECT_EQ(back.FormType, c.readBack);
    }
    // Codes that no variant has read as an export file.
    for (uint32_t code : {0u, 5u, 8u, 0xFFFFFFFFu}) {
        // Codes 0, 8 and 0xFFFFFFFF have no variant, and code 5 is the export code; all four open
        // as FormType 5.
        writeAll(path("code.aef"), file210(currentBlock(1), 1, code));
        CEinheitspapierDoc doc{m_settings};
        ASSERT_TRUE(doc.OnOpenDocument(path("code.aef")));
        EXPECT_EQ(doc.FormType, 5) << code;
    }
}

// A later or older file leaves an empty form that must not replace the file on Save (files of
// the other kind or of none: FormDocumentTest).
TEST_F(CEinheitspapierDocTest, LaterAndOlderFormatsOpenEmptyWithoutPath)
{
    Block block = currentBlock(1);
    block.fieldTexts[0] = QStringLiteral("darf nicht erscheinen");
    // The header claims one sheet, input tax and code 7, so any of these values leaking into the
    // document would show up below.
    const QByteArray rest = headerRest(1, 0, 1, 7) + blockBytes(block) + '@';
    struct Case {
        QByteArray bytes;
        int error;
    };
    // Later 2.x versions give error 18 and the refused 1.00 signature gives error 19. Neither case
    // loads any of the bytes that follow the signature.
    const Case cases[] = {
        {QByteArray("KWB-EHForm@2.11") + rest, 18},  // a later 2.x version
        {QByteArray("KWB-EHForm@2.20") + rest, 18},
        {QByteArray("KWB-AEForm@1.00") + rest, 19},  // refused older version
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.left(15).toStdString());
        writeAll(path("fremd.aef"), c.bytes);
        CEinheitspapierDoc doc{m_settings};
        ASSERT_TRUE(doc.OnOpenDocument(path("fremd.aef")));
        EXPECT_EQ(doc.DocumentErrorId, c.error);
        // With no path, Save cannot overwrite the unread file, yet the title still shows its name.
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("fremd.aef"));
        EXPECT_TRUE(doc.lastError().isEmpty());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.FormType, -1);
        EXPECT_EQ(doc.SheetCount, 1);
        EXPECT_EQ(doc.InputTaxDeductible, 0);
        EXPECT_EQ(doc.FieldStore().GetRowCount(), 2);
        EXPECT_TRUE(doc.FieldStore().GetFieldText(0, 1).isEmpty());
        // Opening must leave the file on disk unchanged.
        EXPECT_EQ(readAll(path("fremd.aef")), c.bytes);
    }
    EXPECT_TRUE(m_messages.shown.empty());  // the view reports the id, not the document
}

// The older layouts each reach their own reader; a reader that converts the body makes
// an ordinary document that keeps its path.
TEST_F(CEinheitspapierDocTest, OlderLayoutsReachTheirReader)
{
    // Overrides ReadOldLayout to record the layout number it is handed and report success without
    // reading anything. A file holding only the signature is therefore enough to reach it.
    class ConvertingDoc : public CEinheitspapierDoc {
    public:
        ConvertingDoc() : CEinheitspapierDoc(noSettings()) {}
        std::vector<int> layouts;

    protected:
        bool ReadOldLayout(OldLayout layout, Archive&) override
        {
            layouts.push_back(int(layout));
            return true;
        }
    };
    const char* signatures[] = {"KWB-AEForm@1.10", "KWB-AEForm@1.20", "KWB-AEForm@1.41",
                                "KWB-AEForm@1.50", "KWB-AEForm@1.51", "KWB-AEForm@1.00"};
    ConvertingDoc doc;
    for (const char* signature : signatures) {
        // One document opens every file in turn, so the recorded layouts build up across the loop.
        writeAll(path("alt.aef"), QByteArray(signature));
        ASSERT_TRUE(doc.OnOpenDocument(path("alt.aef")));
        const bool refused = QByteArray(signature).endsWith("1.00");
        EXPECT_EQ(doc.DocumentErrorId, refused ? 19 : 0) << signature;
        EXPECT_EQ(doc.GetPathName().isEmpty(), refused) << signature;
    }
    // 1.10 maps to layout 0, both 1.20 and 1.41 map to 1, 1.50 to 2 and 1.51 to 3. The refused
    // 1.00 signature never reaches the reader.
    EXPECT_EQ(doc.layouts, (std::vector<int>{0, 1, 1, 2, 3}));
}

// A 2.00 block of 150 fields and 200 columns must grow to 154 and 214 while keeping every text and
// flag word at its place.
TEST_F(CEinheitspapierDocTest, Format200GrowsToTheCurrentLayout)
{
    // A 2.00 file: 150 fields, 200 columns, three continuation rows; a few texts and
    // flag words at the edges of the old layout.
    Block b;
    for (int i = 0; i < 150; ++i)
        b.fieldTexts << QString();
    b.fieldTexts[0] = QStringLiteral("Feld 0");
    b.fieldTexts[149] = QStringLiteral("Feld 149");
    b.fieldFlags.assign(150, 1);
    // Flag words that are not 1 at the edges show that the flags are carried over, not reset to
    // defaults.
    b.fieldFlags[149] = 0x0203;
    b.modeWord = 0x2004;
    b.columns = 200;
    for (int i = 0; i < 600; ++i)
        b.cellTexts << QString();
    b.cellTexts[0] = QStringLiteral("A");  // column 0, row 2
    // Index 2 * 200 + 199 is column 199 of the third continuation row, which is store row 4.
    b.cellTexts[2 * 200 + 199] = QStringLiteral("B");  // column 199, row 4
    b.cellFlags.assign(600, 1);
    b.cellFlags[2 * 200 + 199] = 0x0112;
    writeAll(path("alt200.aef"),
             ArchiveBytes().ascii("KWB-EHForm@2.00").raw(headerRest(3, 9, 0, 3)).raw(blockBytes(b)).u8('@').data());

    CEinheitspapierDoc doc{m_settings};
    ASSERT_TRUE(doc.OnOpenDocument(path("alt200.aef")));
    const CKqEditWindow& s = doc.FieldStore();
    EXPECT_EQ(doc.DocumentErrorId, 0);
    // Form code 3 maps to variant 0, as in the code table above. The header's reserved value 9 is
    // kept as well.
    EXPECT_EQ(doc.FormType, 0);
    EXPECT_EQ(doc.Reserved, 9u);
    EXPECT_EQ(s.GetFieldCount(), 154);
    EXPECT_EQ(s.GetColumnCount(), 214);
    EXPECT_EQ(s.GetRowCount(), 4);
    EXPECT_EQ(doc.SheetCount, 3);
    EXPECT_EQ(s.GetFieldText(0, 1), QStringLiteral("Feld 0"));
    EXPECT_EQ(s.GetFieldText(149, 1), QStringLiteral("Feld 149"));
    EXPECT_EQ(s.GetFieldFlags(149, 1), 0x0203);
    EXPECT_EQ(s.GetFieldText(0, 2), QStringLiteral("A"));
    EXPECT_EQ(s.GetFieldText(199, 4), QStringLiteral("B"));
    EXPECT_EQ(s.GetFieldFlags(199, 4), 0x0112);
    EXPECT_EQ(s.GetFieldFlags(0, 3), 1);
    // The boxes added by the growth start empty with flag 0, unlike the flag 2 of sheets added by
    // the document.
    for (int i = 150; i < 154; ++i)
        EXPECT_EQ(s.GetFieldFlags(i, 1), 0) << i;
    for (int row = 2; row <= 4; ++row)
        for (int j = 200; j < 214; ++j) {
            EXPECT_TRUE(s.GetFieldText(j, row).isEmpty());
            EXPECT_EQ(s.GetFieldFlags(j, row), 0);
        }
}

// Settings entries decide which first-sheet boxes a new document fills in. With no presets, boxes
// 24, 25, 30 and 60 are emptied, while boxes 6 and 83 keep their earlier text.
TEST_F(CEinheitspapierDocTest, NewDocumentPresets)
{
    struct Preset {
        const char* entry;
        int number;
        const char* text;
    };
    struct Case {
        std::vector<Preset> presets;
        const char* field24;
        const char* field25;
        const char* field30;
        const char* field60;
        const char* field6;
        const char* field83;
    };
    // "alt" is what a box held before: the presets leave boxes they do not name alone.
    const Case cases[] = {
        {{}, "", "", "", "", "alt", "alt"},
        {{{"Anmelder", 3, nullptr}, {"ZollNummer2", 0, "DE4711"}}, "DE4711", "Einführer - 00500", "", "", "alt", "alt"},
        {{{"Anmelder", 1, nullptr}}, "", "Ausführer - 00400", "", "", "alt", "alt"},
        {{{"Anmelder", 2, nullptr}}, "", "Versender - 00300", "", "", "alt", "alt"},
        {{{"Anmelder", 4, nullptr}}, "", "Subunternehmer gem. Artikel 789 Zollkodex-DVO", "", "", "alt", "alt"},
        {{{"Anmelder", 5, nullptr}}, "", "", "", "", "alt", "alt"},
        {{{"Feld14", 0, nullptr}, {"Anmelder", 3, nullptr}, {"ZollNummer2", 0, "DE4711"}},
         "alt",
         "alt",
         "",
         "",
         "alt",
         "alt"},
        {{{"Feld17", 4, nullptr}, {"Bundesland2", 0, "Bayern"}, {"Feld34", 6, nullptr}, {"Bundesland1", 0, "Hessen"}},
         "",
         "",
         "Bayern",
         "Hessen",
         "alt",
         "alt"},
        {{{"Feld17", 3, nullptr}, {"Bundesland2", 0, "Bayern"}, {"Feld34", 0, nullptr}},
         "",
         "",
         "alt",
         "alt",
         "alt",
         "alt"},
        {{{"AutoDateInStamp", 1, nullptr}, {"Stamp_A", 1, nullptr}, {"Stamp_C", 0, nullptr}},
         "",
         "",
         "",
         "",
         "5.3.2021",
         "alt"},
        {{{"AutoDateInStamp", 1, nullptr}, {"Stamp_C", 1, nullptr}}, "", "", "", "", "alt", "5.3.2021"},
        {{{"AutoDateInStamp", 2, nullptr}, {"Stamp_A", 1, nullptr}, {"Stamp_C", 1, nullptr}},
         "",
         "",
         "",
         "",
         "alt",
         "alt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        // The settings are replaced before each document is built, so presets from one case cannot
        // carry into the next.
        m_settings = FakeFormsEnvironment();
        for (const Preset& p : c.presets) {
            if (p.text)
                setPreset(p.entry, p.text);
            else
                setPreset(p.entry, p.number);
        }
        CEinheitspapierDoc doc{m_settings};
        // Injects a fixed day so the date written into a stamp box can be compared exactly.
        doc.setToday([] { return QDate(2021, 3, 5); });
        // The boxes are filled before OnNewDocument, so a box expected to hold "alt" afterwards
        // shows that the presets left it alone.
        for (int field : {24, 25, 30, 60, 6, 83})
            doc.FieldStore().SetFieldText(field, QStringLiteral("alt"), 1);
        ASSERT_TRUE(doc.OnNewDocument());
        const CKqEditWindow& s = doc.FieldStore();
        EXPECT_EQ(s.GetFieldText(24, 1), QString::fromUtf8(c.field24));
        EXPECT_EQ(s.GetFieldText(25, 1), QString::fromUtf8(c.field25));
        EXPECT_EQ(s.GetFieldText(30, 1), QString::fromUtf8(c.field30));
        EXPECT_EQ(s.GetFieldText(60, 1), QString::fromUtf8(c.field60));
        EXPECT_EQ(s.GetFieldText(6, 1), QString::fromUtf8(c.field6));
        EXPECT_EQ(s.GetFieldText(83, 1), QString::fromUtf8(c.field83));
        EXPECT_EQ(doc.SheetCount, 1);
        EXPECT_EQ(doc.InputTaxDeductible, 0);
        EXPECT_EQ(doc.Reserved, 0u);
        EXPECT_FALSE(doc.IsModified());
    }
}

// Command 57604 is enabled only while the document is modified. Saving clears that state, and so
// does reopening, even over pending changes.
TEST_F(CEinheitspapierDocTest, SaveAsOnlyWhileModified)
{
    CEinheitspapierDoc doc{m_settings};
    ASSERT_TRUE(doc.OnNewDocument());
    auto saveAsEnabled = [&doc] {
        CommandUI ui;
        ui.id = 57604;
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        EXPECT_TRUE(ui.handled);
        return ui.enabled;
    };
    EXPECT_FALSE(saveAsEnabled());
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(saveAsEnabled());
    ASSERT_TRUE(doc.OnSaveDocument(path("gespeichert.aef")));
    EXPECT_FALSE(saveAsEnabled());
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnOpenDocument(path("gespeichert.aef")));
    EXPECT_FALSE(saveAsEnabled());

    CommandUI save;
    // An id the document does not handle returns false and leaves handled unset.
    save.id = 57603;  // Save has no handling of its own here
    EXPECT_FALSE(doc.OnUpdateCommand(save));
    EXPECT_FALSE(save.handled);
}

TEST_F(CEinheitspapierDocTest, SetSheetCountRefusesZeroAndMoreThan254)
{
    struct Case {
        int sheets;
        bool accepted;
    };
    // Zero and anything above 254 are refused, including the 16-bit maximum.
    const Case cases[] = {{0, false}, {255, false}, {65535, false}, {1, true}, {3, true}, {254, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheets);
        CEinheitspapierDoc doc{m_settings};
        ASSERT_TRUE(doc.SetSheetCount(2));
        // A refused count must keep both the sheet count and the row texts; "bleibt" in row 3
        // checks the latter.
        doc.FieldStore().SetFieldText(1, QStringLiteral("bleibt"), 3);
        EXPECT_EQ(doc.SetSheetCount(uint16_t(c.sheets)), c.accepted);
        const int sheets = c.accepted ? c.sheets : 2;
        EXPECT_EQ(doc.SheetCount, sheets);
        EXPECT_EQ(doc.FieldStore().GetRowCount(), sheets + 1);
        if (!c.accepted) {
            EXPECT_EQ(doc.FieldStore().GetFieldText(1, 3), QStringLiteral("bleibt"));
        }
    }
}

TEST_F(CEinheitspapierDocTest, ResetLeavesOneSheetInTheStoreToo)
{
    CEinheitspapierDoc doc{m_settings};
    ASSERT_TRUE(doc.SetSheetCount(3));
    doc.InputTaxDeductible = 1;
    doc.Reserved = 7;
    // OnNewDocument must shrink the store back to two rows, not only reset the header's sheet
    // count.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.SheetCount, 1);
    EXPECT_EQ(doc.FieldStore().GetRowCount(), 2);
    EXPECT_EQ(doc.InputTaxDeductible, 0);
    EXPECT_EQ(doc.Reserved, 0u);
}

// The sheet count always follows the rows of the block, whatever the header says.
TEST_F(CEinheitspapierDocTest, SheetCountFollowsTheRowsOfTheBlock)
{
    // Flag words of 3 differ from both the padding default 1 and the new-sheet default 2, so field
    // 2's text is the only carry-over checked here.
    Block plain;  // a block without continuation rows (mode 0x1000)
    for (int i = 0; i < 154; ++i)
        plain.fieldTexts << QString();
    plain.fieldTexts[2] = QStringLiteral("nur Seite 1");
    plain.fieldFlags.assign(154, 3);
    // Mode 0x2001 means table mode with a single row, so there are no continuation cells.
    Block noRows = currentBlock(0);  // table mode, no continuation row (mode 0x2001)
    Block oldPlain = plain;  // plain and only 100 fields
    oldPlain.fieldTexts = plain.fieldTexts.mid(0, 100);
    oldPlain.fieldFlags.resize(100);

    struct Case {
        const char* what;
        Block block;
        uint16_t headerSheets;
        int sheets;
        uint16_t newSheetFlags;
    };
    // Table blocks keep their rows, whatever the header claims. A plain block, even one with 100
    // fields, and a table without rows both open as one sheet. Their row 2 is created like an
    // added sheet, with flag 2.
    const Case cases[] = {
        {"header 5, block 2", currentBlock(2), 5, 2, 1},       {"header 0, block 1", currentBlock(1), 0, 1, 1},
        {"header 1, block 254", currentBlock(254), 1, 254, 1}, {"plain block", plain, 1, 1, 2},
        {"plain block, 100 fields", oldPlain, 1, 1, 2},        {"table without rows", noRows, 3, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path("zeilen.aef"), file210(c.block, c.headerSheets));
        CEinheitspapierDoc doc{m_settings};
        ASSERT_TRUE(doc.OnOpenDocument(path("zeilen.aef")));
        const CKqEditWindow& s = doc.FieldStore();
        EXPECT_EQ(doc.SheetCount, c.sheets);
        EXPECT_EQ(s.GetRowCount(), c.sheets + 1);
        EXPECT_EQ(s.GetMode(), CKqEditWindow::ModeTable);
        EXPECT_EQ(s.GetFieldCount(), 154);
        EXPECT_EQ(s.GetColumnCount(), 214);
        // Column 213 of row 2 shows how the first continuation row came about: 1 from the file, or
        // 2 when the document created it.
        EXPECT_EQ(s.GetFieldFlags(213, 2), c.newSheetFlags);
        EXPECT_EQ(s.GetFieldText(2, 1), c.block.fieldTexts.value(2));

        // Saved again, header and block agree.
        ASSERT_TRUE(doc.OnSaveDocument(path("wieder.aef")));
        // Offset 31 holds the header's sheet count, which must now match the rows.
        EXPECT_EQ(readAll(path("wieder.aef")).mid(31, 2), ArchiveBytes().u16(uint16_t(c.sheets)).data());
    }
}

// The largest file is reckoned from the largest form (how such files are refused:
// FormDocumentTest).
TEST_F(CEinheitspapierDocTest, LargestFileHoldsTheLargestForm)
{
    const qint64 bound = CEinheitspapierDoc::MaxFileSize;
    // 254 sheets with every box at 32,767 characters, and room behind the end mark.
    ASSERT_GT(bound, qint64(54510) * 65540);
    // 54510 is 154 first-sheet boxes plus 254 × 214 continuation boxes. 65540 is two bytes for
    // each of 32,767 characters plus six. The bound must exceed their product by less than 2 MiB.
    ASSERT_LT(bound, qint64(54510) * 65540 + 2 * 1024 * 1024);
    // The too-large error needs a message text in the string table.
    EXPECT_FALSE(StringTable::load(CEinheitspapierDoc::ErrorTooLarge).isEmpty());
}

// Damaged files: not opened, a German message, the file untouched, the document usable.
TEST_F(CEinheitspapierDocTest, DamagedFilesAreRefused)
{
    Block block = currentBlock(1);
    block.fieldTexts[0] = QStringLiteral("Text");
    const QByteArray valid = file210(block, 1, 7);
    // The 42-byte header of a valid file, reused by the cases that break the block.
    const QByteArray header = valid.left(42);
    // Dropping the 4 bytes of signature and version lets each case put a wrong one in front of an
    // otherwise valid body.
    const QByteArray tail = blockBytes(block).mid(4);  // the block after signature and version
    // Header plus a valid block signature and version; the cases append broken contents after it.
    const ArchiveBytes blockStart = ArchiveBytes().raw(header).u16(0x1206).u16(2);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Cut-off points fall at offset 20, inside the 0xFF run, and offset 40, inside the form code.
    // Other cases cut the block, give wrong signatures or versions, declare lengths or counts
    // beyond the data, oversize a text, mismatch the flag count, or give a mode word that
    // disagrees with its columns and cells.
    const Case cases[] = {
        {"ends in the sixteen 0xFF bytes", valid.left(20)},
        {"ends before the form code", valid.left(40)},
        {"header without a block", header},
        {"block cut in the cell texts", valid.left(valid.size() - 2000)},
        {"block cut in the last flag word", valid.left(valid.size() - 2)},
        {"block signature 0x1207", ArchiveBytes().raw(header).u16(0x1207).u16(2).raw(tail).data()},
        {"block version 3", ArchiveBytes().raw(header).u16(0x1206).u16(3).raw(tail).data()},
        {"string of 200 units with 10 bytes left",
         ArchiveBytes(blockStart).u16(1).u8(0xFF).u16(0xFFFE).u8(200).raw(QByteArray(10, 'a')).data()},
        {"string array of 0xFFFFFFFF entries",
         ArchiveBytes(blockStart).u16(0xFFFF).u32(0xFFFFFFFF).wide(QStringLiteral("x")).data()},
        {"wide string of 0xFFFFFFFF units",
         ArchiveBytes(blockStart).u16(1).u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFF).data()},
        {"box text of a million characters", ArchiveBytes(blockStart)
                                                 .strings({QString(1000000, u'x')})
                                                 .words({1})
                                                 .u16(0x1000)
                                                 .u16(0)
                                                 .strings({})
                                                 .words({})
                                                 .u8('@')
                                                 .data()},
        {"fewer flag words than texts", ArchiveBytes(blockStart)
                                            .strings({QStringLiteral("a"), QStringLiteral("b")})
                                            .words({1})
                                            .u16(0x1000)
                                            .u16(0)
                                            .strings({})
                                            .words({})
                                            .u8('@')
                                            .data()},
        {"mode word with 5 rows, cells for 1", ArchiveBytes(blockStart)
                                                   .strings({QStringLiteral("a")})
                                                   .words({1})
                                                   .u16(0x2005)
                                                   .u16(2)
                                                   .strings({QString(), QString()})
                                                   .words({1, 1})
                                                   .u8('@')
                                                   .data()},
        {"plain mode with columns", ArchiveBytes(blockStart)
                                        .strings({QStringLiteral("a")})
                                        .words({1})
                                        .u16(0x1000)
                                        .u16(2)
                                        .strings({})
                                        .words({})
                                        .u8('@')
                                        .data()},
        {"unknown mode 0x3002", ArchiveBytes(blockStart)
                                    .strings({QStringLiteral("a")})
                                    .words({1})
                                    .u16(0x3002)
                                    .u16(1)
                                    .strings({QString()})
                                    .words({1})
                                    .u8('@')
                                    .data()},
        {"table mode with row count 0", ArchiveBytes(blockStart)
                                            .strings({QStringLiteral("a")})
                                            .words({1})
                                            .u16(0x2000)
                                            .u16(1)
                                            .strings({})
                                            .words({})
                                            .u8('@')
                                            .data()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path("kaputt.aef"), c.bytes);
        CEinheitspapierDoc doc{m_settings};
        // Opening fails, and the message names the file and starts with the German "Die Datei".
        EXPECT_FALSE(doc.OnOpenDocument(path("kaputt.aef")));
        EXPECT_TRUE(doc.lastError().contains(QStringLiteral("kaputt.aef"))) << doc.lastError().toStdString();
        EXPECT_TRUE(doc.lastError().contains(QStringLiteral("Die Datei")));
        // The damaged file is only read, never rewritten.
        EXPECT_EQ(readAll(path("kaputt.aef")), c.bytes);
        // Nothing of the damaged file is taken over, not even its header.
        EXPECT_EQ(doc.FormType, -1);
        EXPECT_EQ(doc.SheetCount, 1);
        EXPECT_EQ(doc.FieldStore().GetRowCount(), 2);
        EXPECT_EQ(doc.FieldStore().GetFieldCount(), 154);
        EXPECT_TRUE(doc.FieldStore().GetFieldText(0, 1).isEmpty());
        EXPECT_TRUE(doc.GetPathName().isEmpty());

        // After the refusal, the document can still be edited, saved under another name and
        // reopened.
        doc.FieldStore().SetFieldText(1, QStringLiteral("neu"), 1);
        ASSERT_TRUE(doc.OnSaveDocument(path("anders.aef")));
        CEinheitspapierDoc back{m_settings};
        ASSERT_TRUE(back.OnOpenDocument(path("anders.aef")));
        EXPECT_EQ(back.FieldStore().GetFieldText(1, 1), QStringLiteral("neu"));
    }
    EXPECT_TRUE(m_messages.shown.empty());
}

}  // namespace
