// The field store block: byte layout, reading of older versions, and damaged blocks.
#include "forms/model/CKqEditWindow.h"

#include "platform/model/Archive.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

// A block written item by item, so a test can get any item wrong.
struct BlockSpec {
    // The defaults make a block the store accepts; each test changes one member to get exactly one
    // item wrong while the rest stays consistent.
    uint16_t signature = CKqEditWindow::BlockSignature;
    uint16_t version = CKqEditWindow::BlockVersion;
    QStringList texts;
    QVector<uint16_t> flags;
    uint16_t mode = CKqEditWindow::ModePlain;
    uint16_t columns = 0;
    QStringList cells;
    QVector<uint16_t> cellFlags;

    QByteArray bytes() const
    {
        // Items are written in the order the store reads them. The mode, column count, cells and
        // cell flags follow only for version 2 and above, so version 1 yields texts and flags
        // alone, while version 3 still yields a full table block carrying a version number the
        // store refuses.
        return storedBytes([this](Archive& ar) {
            ar.writeUInt16(signature);
            ar.writeUInt16(version);
            ar.writeStringArray(texts);
            ar.writeWordArray(flags);
            if (version >= 2) {
                ar.writeUInt16(mode);
                ar.writeUInt16(columns);
                ar.writeStringArray(cells);
                ar.writeWordArray(cellFlags);
            }
        });
    }
};

// Two fields and three columns on two continuation pages.
BlockSpec tableSpec()
{
    // Mode 0x2003 reads back as row count 3 (see the table test), so with 3 columns the six cells
    // fill (3 - 1) x 3 continuation boxes, and the six cell flags pair with them one to one; the
    // damaged-block cases break exactly one of these balances.
    BlockSpec spec;
    spec.texts = {QStringLiteral("Absender"), QStringLiteral("Empfänger")};
    spec.flags = {0x0013, 0x0201};
    spec.mode = 0x2003;
    spec.columns = 3;
    spec.cells = {"a", "b", "c", "d", "e", "f"};
    spec.cellFlags = {1, 2, 3, 4, 5, 0x41};
    return spec;
}

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// Everything a load could change, for checking that a refused block changed nothing.
struct Snapshot {
    // A block holds texts, flags, mode, columns, cells and cell flags but no rectangles, so the
    // rectangle edges and counts are read through their getters as well, to catch a load that
    // touched them.
    QByteArray block;
    uint16_t fields, columns, mode;
    int left, columnLeft;

    explicit Snapshot(CKqEditWindow& store)
        : block(storedBytes(store)), fields(store.GetFieldCount()), columns(store.GetColumnCount()),
          mode(store.GetModeWord()), left(store.GetFieldLeft(1)), columnLeft(store.GetColumnLeft(1))
    {}
    // The defaulted comparison checks every member, so any single change made by a refused load
    // fails the snapshot check.
    bool operator==(const Snapshot&) const = default;
};

// A store as a view leaves it: sized, with rectangles and texts.
void prepare(CKqEditWindow& store)
{
    // Three fields and two columns, with SetRowCount giving rows 1 ... 3. The texts in row 1 and
    // in row 3 let a snapshot notice a load that rewrote field texts or cells.
    store.DefineFields(3, 2, true);
    store.SetRowCount(2, 1);
    store.SetFieldRect(1, 5, 6, 7, 8);
    store.SetColumnRect(1, 9, 10, 11, 12);
    store.SetFieldText(1, QStringLiteral("vorher"), 1);
    store.SetFieldText(1, QStringLiteral("Zelle"), 3);
}

}  // namespace

// The literal's length is asserted before the byte comparison, so a slip in the hex fails here
// instead of showing up as a mismatch of the store's output.
TEST(CKqEditWindowBlock, APlainOneFieldStoreIsThe26ByteBlock)
{
    CKqEditWindow store;
    store.DefineFields(1, 0, true);
    store.SetFieldText(0, QStringLiteral("AB"), 1);
    const QByteArray expected = fromHex("06120200"
                                        "0100"
                                        "fffeff02"
                                        "41004200"
                                        "0100"
                                        "0100"
                                        "0010"
                                        "0000"
                                        "0000"
                                        "0000");
    ASSERT_EQ(expected.size(), 26);
    EXPECT_EQ(storedBytes(store), expected);

    CKqEditWindow loaded;
    // loadBytes returns the bytes consumed; 26 means the whole block was taken and nothing after
    // it.
    EXPECT_EQ(loadBytes(loaded, expected), 26);
    EXPECT_EQ(loaded.GetFieldCount(), 1);
    EXPECT_EQ(loaded.GetFieldText(0, 1), QStringLiteral("AB"));
    EXPECT_EQ(loaded.GetFieldFlags(0, 1), 1);
    // A version 2 block from a plain store carries mode 0x1000, and loading it keeps the store
    // plain.
    EXPECT_EQ(loaded.GetModeWord(), 0x1000);
}

TEST(CKqEditWindowBlock, ATableReadsBackIntoAStoreOfTheSameSize)
{
    CKqEditWindow store;
    // The store is sized to the block's 2 fields and 3 columns beforehand, so saving it again
    // reproduces the same bytes.
    store.DefineFields(2, 3, true);
    const QByteArray bytes = tableSpec().bytes();
    EXPECT_EQ(loadBytes(store, bytes), bytes.size());
    EXPECT_EQ(store.GetModeWord(), 0x2003);
    EXPECT_EQ(store.GetRowCount(), 3);
    EXPECT_EQ(store.GetFieldText(1, 1), QStringLiteral("Empfänger"));
    EXPECT_EQ(store.GetFieldFlags(0, 1), 0x0013);
    // Continuation boxes are addressed by column and row: row 2 holds cells a, b, c and row 3
    // holds d, e, f, so column 2 of row 3 is the sixth cell.
    EXPECT_EQ(store.GetFieldText(2, 3), QStringLiteral("f"));
    EXPECT_EQ(store.GetFieldFlags(2, 3), 0x41);
    EXPECT_EQ(storedBytes(store), bytes);
}

TEST(CKqEditWindowBlock, TheFieldCountIsReconciledWithTheTextsRead)
{
    BlockSpec spec;
    spec.texts = {"x", "y", "z"};
    spec.flags = {7, 8, 9};

    // Fields the store did not have get the new-box flag word.
    CKqEditWindow smaller;
    // Trace: the store had 1 field, so field 0 takes flag 7. Fields 1 and 2 are added by the load
    // and take flag word 1, not 8 and 9, yet they still take their texts.
    smaller.DefineFields(1, 0, true);
    loadBytes(smaller, spec.bytes());
    EXPECT_EQ(smaller.GetFieldCount(), 3);
    EXPECT_EQ(smaller.GetFieldFlags(0, 1), 7);
    EXPECT_EQ(smaller.GetFieldFlags(2, 1), 1);
    EXPECT_EQ(smaller.GetFieldText(2, 1), QStringLiteral("z"));

    // A larger store keeps its size; its further fields are empty with flag word 0.
    CKqEditWindow larger;
    // Five fields stay: fields 0 ... 2 take the block's texts and flags, and fields 3 and 4 are
    // emptied with flag word 0. The block's plain mode and zero columns replace the store's four
    // columns.
    larger.DefineFields(5, 4, true);
    larger.SetFieldText(4, QStringLiteral("alt"), 1);
    loadBytes(larger, spec.bytes());
    EXPECT_EQ(larger.GetFieldCount(), 5);
    EXPECT_EQ(larger.GetFieldFlags(2, 1), 9);
    EXPECT_EQ(larger.GetFieldText(4, 1), QString());
    EXPECT_EQ(larger.GetFieldFlags(4, 1), 0);
    EXPECT_EQ(larger.GetModeWord(), 0x1000);
    EXPECT_EQ(larger.GetColumnCount(), 0);
}

TEST(CKqEditWindowBlock, AVersionOneBlockHoldsTextsAndFlagsOnly)
{
    BlockSpec spec;
    spec.version = 1;
    spec.texts = {"eins", "zwei"};
    spec.flags = {0x11, 0x202};
    const QByteArray block = spec.bytes();

    CKqEditWindow store;
    // The prepared store is a table with cells. A version 1 block still turns it plain with no
    // columns or cells, yet it keeps its 3 fields because only 2 texts were read.
    prepare(store);
    // What follows the block belongs to the document and stays unread.
    EXPECT_EQ(loadBytes(store, block + QByteArray("\x40\x41", 2)), block.size());
    EXPECT_EQ(store.GetModeWord(), 0x1000);
    EXPECT_EQ(store.GetColumnCount(), 0);
    EXPECT_EQ(store.CellCount(), 0);
    EXPECT_EQ(store.GetFieldCount(), 3);
    EXPECT_EQ(store.GetFieldText(1, 1), QStringLiteral("zwei"));
    EXPECT_EQ(store.GetFieldFlags(1, 1), 0x202);
    // Field 2 is not in the block, so its earlier text is cleared rather than kept.
    EXPECT_EQ(store.GetFieldText(2, 1), QString());
}

TEST(CKqEditWindowBlock, TrailingWhiteSpaceGoesOnSavingInTheStoreItself)
{
    CKqEditWindow store;
    // The trailing characters include CR LF, tab, vertical tab, form feed, no-break space and em
    // space; leading spaces and inner ones stay.
    store.DefineFields(2, 2, true);
    store.SetFieldText(0, QStringLiteral("Hamburg  \r\n"), 1);
    store.SetFieldText(1, QStringLiteral("  innen bleibt\t\x0b\x0c"), 1);
    store.SetFieldText(1, QStringLiteral("Zelle \r\n\r\n"), 2);
    store.SetFieldText(0, QStringLiteral("geschützt\u00a0\u2003"), 2);
    const QByteArray bytes = storedBytes(store);
    EXPECT_EQ(store.GetFieldText(0, 1), QStringLiteral("Hamburg"));
    EXPECT_EQ(store.GetFieldText(1, 1), QStringLiteral("  innen bleibt"));
    EXPECT_EQ(store.GetFieldText(1, 2), QStringLiteral("Zelle"));
    EXPECT_EQ(store.GetFieldText(0, 2), QStringLiteral("geschützt"));
    // Saving trimmed the texts inside the store, so a second save writes the same bytes as the
    // first.
    EXPECT_EQ(storedBytes(store), bytes);

    // Reading trims the field texts, not the cell texts.
    BlockSpec spec = tableSpec();
    spec.texts = {"A \r\n", "B\t"};
    spec.cells[4] = QStringLiteral("e  ");
    CKqEditWindow loaded;
    loaded.DefineFields(2, 3, true);
    loadBytes(loaded, spec.bytes());
    EXPECT_EQ(loaded.GetFieldText(0, 1), QStringLiteral("A"));
    EXPECT_EQ(loaded.GetFieldText(1, 1), QStringLiteral("B"));
    EXPECT_EQ(loaded.GetFieldText(1, 3), QStringLiteral("e  "));
}

TEST(CKqEditWindowBlock, DamagedBlocksFailAndLeaveTheStoreAsItWas)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        ArchiveException::Cause cause;
    };
    // Each case starts from the valid table spec and applies one change, so the refusal can only
    // come from that change.
    auto spec = [](auto change) {
        BlockSpec s = tableSpec();
        change(s);
        return s.bytes();
    };
    // MaxTextLength + 1 is the shortest text a box may not hold.
    const QString tooLong(CKqEditWindow::MaxTextLength + 1, u'x');
    const Case cases[] = {
        {"signature", spec([](BlockSpec& s) { s.signature = 0x1207; }), ArchiveException::BadFormat},
        // Texts longer than any box holds, all of their bytes present.
        {"box text one beyond the longest", spec([&](BlockSpec& s) { s.texts[1] = tooLong; }),
         ArchiveException::BadFormat},
        {"box text of a million characters", spec([](BlockSpec& s) { s.texts[0] = QString(1000000, u'x'); }),
         ArchiveException::BadFormat},
        {"continuation text one beyond the longest", spec([&](BlockSpec& s) { s.cells[5] = tooLong; }),
         ArchiveException::BadFormat},
        {"single-byte box text one beyond the longest",
         fromHex("06120200"
                 "0100"
                 "ff0140") +
             QByteArray(CKqEditWindow::MaxTextLength + 1, 'x') + fromHex("010001000010000000000000"),
         ArchiveException::BadFormat},
        {"version 3", spec([](BlockSpec& s) { s.version = 3; }), ArchiveException::BadFormat},
        {"mode 0x3000", spec([](BlockSpec& s) { s.mode = 0x3003; }), ArchiveException::BadFormat},
        {"mode 0", spec([](BlockSpec& s) { s.mode = 0x0003; }), ArchiveException::BadFormat},
        {"no rows", spec([](BlockSpec& s) {
             // Row count 0 in table mode is refused even though no cells are present to disagree
             // with it.
             s.mode = 0x2000;
             s.cells.clear();
             s.cellFlags.clear();
         }),
         ArchiveException::BadFormat},
        {"too few cells", spec([](BlockSpec& s) { s.mode = 0x2004; }), ArchiveException::BadFormat},
        {"too many cells", spec([](BlockSpec& s) { s.mode = 0x2002; }), ArchiveException::BadFormat},
        {"plain with columns", spec([](BlockSpec& s) {
             // Plain mode with the 3 columns left in place.
             s.mode = 0x1000;
             s.cells.clear();
             s.cellFlags.clear();
         }),
         ArchiveException::BadFormat},
        {"plain with cells", spec([](BlockSpec& s) {
             // Plain mode with no columns while the six cells remain.
             s.mode = 0x1000;
             s.columns = 0;
         }),
         ArchiveException::BadFormat},
        {"field flags", spec([](BlockSpec& s) { s.flags.removeLast(); }), ArchiveException::BadFormat},
        {"cell flags", spec([](BlockSpec& s) { s.cellFlags.append(1); }), ArchiveException::BadFormat},
        {"version 1 flags", spec([](BlockSpec& s) {
             // Three flag words for two texts: in version 1 as well, the flag count must equal the
             // text count.
             s.version = 1;
             s.flags.append(1);
         }),
         ArchiveException::BadFormat},
        // 70000 empty single-byte texts: more fields than a 16-bit count holds.
        {"70000 fields", fromHex("06120200ffff70110100") + QByteArray(70000, '\0'), ArchiveException::BadFormat},
        // Counts are refused by their limit as soon as they are read, then by the bytes
        // left: each text takes at least its length byte and its flag word.
        {"huge text count", fromHex("06120200ffffffffffff"), ArchiveException::BadFormat},
        {"texts beyond the bytes",
         fromHex("06120200"
                 "e803") +
             QByteArray(2000, '\0'),
         ArchiveException::EndOfFile},
        {"huge wide text",
         fromHex("06120200"
                 "0100"
                 "fffeff"
                 "ff"
                 "ffff"
                 "ffffff7f"
                 "41"),
         ArchiveException::EndOfFile},
        {"huge flag count", fromHex("061202000000ffffffffff7f"), ArchiveException::EndOfFile},
        {"huge cell count",
         fromHex("06120200"
                 "0000"
                 "0000"
                 "0220"
                 "0100"
                 "ffffffffff0f"),
         ArchiveException::BadFormat},
        {"cells beyond the bytes",
         fromHex("06120200"
                 "0000"
                 "0000"
                 "0320"
                 "0100"
                 "0200"
                 "00"
                 "0200"
                 "0100"),
         ArchiveException::EndOfFile},
        {"huge cell flags",
         fromHex("06120200"
                 "0000"
                 "0000"
                 "0220"
                 "0100"
                 "0100"
                 "00"
                 "fffe"),
         ArchiveException::EndOfFile},
    };
    // Each case gets a fresh prepared store. The snapshot taken before the load must equal the one
    // after the throw, which proves a refused block is all or nothing.
    for (const Case& c : cases) {
        CKqEditWindow store;
        prepare(store);
        const Snapshot before(store);
        try {
            loadBytes(store, c.bytes);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.name << ": " << e.what();
            // Only the overlong-text cases, picked by their names, also pin the message shown to
            // the user.
            if (QByteArray(c.name).contains("beyond the longest") || QByteArray(c.name).contains("million")) {
                EXPECT_STREQ(e.what(), "Feldspeicher beschädigt: ein Feldtext ist länger, als ein Feld fassen kann.");
            }
        }
        EXPECT_TRUE(Snapshot(store) == before) << c.name;
    }
}

// A text as long as a file may hold is read and saved again; a longer one in the store (which
// no box editor lets in) fails the save instead of writing a file that would not open again.
TEST(CKqEditWindowBlock, TheLongestBoxTextRoundTripsAndALongerOneIsNotSaved)
{
    const QString longest(CKqEditWindow::MaxTextLength, u'x');
    BlockSpec spec = tableSpec();
    spec.texts[0] = longest;
    spec.cells[0] = longest;
    CKqEditWindow store;
    // The store starts with no fields and takes its size from the block.
    loadBytes(store, spec.bytes());
    EXPECT_EQ(store.GetFieldText(0, 1), longest);
    EXPECT_EQ(store.GetFieldText(0, 2), longest);
    CKqEditWindow again;
    // Saving and reloading keeps the longest text intact, both in a box and in a cell.
    loadBytes(again, storedBytes(store));
    EXPECT_EQ(again.GetFieldText(0, 1), longest);
    EXPECT_EQ(again.GetFieldText(0, 2), longest);

    // SetFieldText lets in a text one character over the limit; field 1 of row 3 is the table's
    // last cell.
    store.SetFieldText(1, longest + u'x', 3);
    try {
        storedBytes(store);
        ADD_FAILURE() << "saved";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::WriteFailed);
    }
}

TEST(CKqEditWindowBlock, ABlockCutShortAnywhereFailsAndChangesNothing)
{
    // Two blocks: the table spec and the same 26 bytes as the plain one-field test.
    for (const QByteArray& block : {tableSpec().bytes(), fromHex("061202000100fffeff02410042000100010000100000"
                                                                 "00000000")}) {
        // Every prefix from empty up to one byte short must throw and must leave the snapshot
        // unchanged.
        for (qsizetype length = 0; length < block.size(); ++length) {
            CKqEditWindow store;
            prepare(store);
            const Snapshot before(store);
            EXPECT_THROW(loadBytes(store, block.left(length)), ArchiveException) << length;
            EXPECT_TRUE(Snapshot(store) == before) << length;
        }
    }
}

TEST(CKqEditWindowBlock, BareTextAndFlagArraysResizeThePlainStore)
{
    CKqEditWindow store;
    prepare(store);
    // Four texts followed by a single flag word; the other store's serialize calls add nothing to
    // these bytes.
    const QByteArray bytes = storedBytes([](Archive& out) {
        out.writeStringArray({"a", "b", "c", "d"});
        out.writeWordArray({5});
        CKqEditWindow other;
        other.SerializeFieldTexts(out);  // storing writes nothing
        other.SerializeFieldFlags(out);
    });
    const qint64 taken = loadBytes(bytes, [&store](Archive& in) {
        // On a loading archive SerializeFieldTexts alone resizes the prepared three-field table
        // store to 4 fields and makes it plain.
        store.SerializeFieldTexts(in);
        EXPECT_EQ(store.GetFieldCount(), 4);
        EXPECT_EQ(store.GetFieldText(3, 1), QStringLiteral("d"));
        EXPECT_EQ(store.GetModeWord(), 0x1000);
        EXPECT_EQ(store.CellCount(), 0);
        // One flag word for four fields: field 0 takes 5, fields 1 ... 3 get 0, and the field
        // count stays 4.
        store.SerializeFieldFlags(in);
        EXPECT_EQ(store.GetFieldCount(), 4);
        EXPECT_EQ(store.GetFieldFlags(0, 1), 5);
        EXPECT_EQ(store.GetFieldFlags(3, 1), 0);
    });
    // All bytes were consumed, which confirms the other store's storing calls wrote nothing.
    EXPECT_EQ(taken, bytes.size());
}
