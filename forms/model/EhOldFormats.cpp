#include "forms/model/EhOldFormats.h"

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "platform/model/Archive.h"
#include "platform/model/PlatformMessages.h"

#include <algorithm>

namespace {

// A run of entries copied one by one: dest[to + i] = source[from + i] for i < count.
// A run marked Joined fills the one entry dest[to] with source[from] ... source[from + 4]
// joined by CR LF (the five lines of an old box 44).
struct Run {
    int to;
    int from;
    int count;
    bool joined = false;
};

constexpr int JoinedLines = 5;

Run joined(int to, int from)
{
    return {to, from, 1, true};
}

// The first sheet of a 1.10 flat list. Entries not named (9, 56, 58, 118-126) stay empty.
const Run FirstSheetOf110[] = {
    {0, 4, 2},    {2, 109, 1},  {3, 82, 1},   {4, 3, 1},   {5, 6, 2},    {7, 110, 1},   {8, 8, 1},    {10, 9, 1},
    {11, 321, 1}, {12, 10, 2},  {14, 83, 1},  {15, 12, 1}, {16, 115, 1}, {17, 13, 2},   {19, 171, 1}, {20, 15, 11},
    {31, 170, 1}, {32, 26, 4},  {36, 80, 1},  {37, 30, 1}, {38, 161, 1}, {39, 31, 3},   {42, 162, 4}, {46, 34, 3},
    {49, 166, 1}, {50, 37, 3},  {53, 167, 2}, {55, 40, 1}, {57, 41, 1},  {59, 169, 1},  {60, 81, 1},  {61, 90, 4},
    {65, 116, 6}, {71, 320, 1}, {72, 122, 3}, {75, 1, 2},  {77, 84, 5},  {82, 125, 36},
};

// The first continuation sheet of a 1.10 flat list. Entries 59-62 stay empty.
const Run FirstContinuationOf110[] = {
    {0, 79, 1},   {1, 42, 4},     {5, 286, 4},    {9, 46, 3},   {12, 280, 1},   {13, 49, 3}, {16, 283, 1},
    {17, 112, 1}, {18, 52, 1},    joined(19, 94), {20, 54, 4},  {24, 290, 4},   {28, 58, 3}, {31, 281, 1},
    {32, 61, 3},  {35, 284, 1},   {36, 113, 1},   {37, 64, 1},  joined(38, 99), {39, 66, 4}, {43, 294, 4},
    {47, 70, 3},  {50, 282, 1},   {51, 73, 3},    {54, 285, 1}, {55, 114, 1},   {56, 76, 1}, joined(57, 104),
    {58, 78, 1},  {63, 172, 108}, {171, 298, 22},
};

// Continuation sheets 2 to 6 of a 1.10 flat list, relative to the sheet's block of 203
// flat entries (entries 0 and 1 come from fixed flat entries, see below). Block entries 0,
// 11, 23 and 35 are not used; sheet entries 59-62 stay empty.
const Run LaterContinuationOf110[] = {
    {2, 1, 3},   {5, 46, 4},  {9, 4, 3},       {12, 40, 1}, {13, 7, 3},    {16, 43, 1},
    {17, 37, 1}, {18, 10, 1}, joined(19, 188), {20, 12, 4}, {24, 50, 4},   {28, 16, 3},
    {31, 41, 1}, {32, 19, 3}, {35, 44, 1},     {36, 38, 1}, {37, 22, 1},   joined(38, 193),
    {39, 24, 4}, {43, 54, 4}, {47, 28, 3},     {50, 42, 1}, {51, 31, 3},   {54, 45, 1},
    {55, 39, 1}, {56, 34, 1}, joined(57, 198), {58, 36, 1}, {63, 58, 130},
};

constexpr int FirstBlock = 322;
constexpr int BlockEntries = 203;
// Flat entries every later sheet takes for its entries 0 and 1.
constexpr int SharedEntry0 = 79;
constexpr int SharedEntry1 = 42;
// Goods descriptions of the three items: flat entries of the first continuation sheet,
// and block entries of the later ones.
constexpr int FirstSheetGoods[] = {43, 55, 67};
constexpr int BlockGoods[] = {1, 13, 25};

QString joinLines(const QStringList& source, int from)
{
    QStringList lines;
    for (int i = 0; i < JoinedLines; ++i)
        lines.append(source.at(from + i));
    return lines.join(QStringLiteral("\r\n"));
}

template <size_t N>
void applyRuns(const Run (&runs)[N], const QStringList& source, int sourceBase, QStringList& dest, int destBase)
{
    for (const Run& run : runs) {
        if (run.joined) {
            dest[destBase + run.to] = joinLines(source, sourceBase + run.from);
            continue;
        }
        for (int i = 0; i < run.count; ++i)
            dest[destBase + run.to + i] = source.at(sourceBase + run.from + i);
    }
}

// --- moving the old lists into the field store ------------------------------------------

// Field runs of the first sheet: field[to + i] = f[from + i].
struct FieldRun {
    int field;
    int from;
    int count;
};

const FieldRun FirstSheetFields[] = {
    {0, 0, 3}, {9, 3, 10}, {21, 13, 1}, {24, 14, 4}, {29, 18, 19}, {50, 37, 20}, {106, 77, 5},
};
const FieldRun FirstSheetFieldsAfterBox44[] = {
    {72, 57, 8}, {86, 65, 12}, {115, 82, 36}, {103, 119, 2}, {98, 121, 5},
};

// Continuation-sheet runs: field[to + i] = t[o + from + i].
const FieldRun SheetFields[] = {
    {0, 0, 1}, {9, 1, 1}, {11, 2, 18}, {31, 20, 19}, {52, 39, 19}, {73, 58, 1}, {78, 63, 130},
};

constexpr int Box44Field = 69;
constexpr int OldBox44First = 106;  // fields 106-110 take the five old box 44 lines
constexpr int SheetFieldCount = 214;
constexpr int SheetFont = 2;
constexpr int SheetSmallFont = 1;
constexpr int SheetSmallFontFields[] = {7, 8, 28, 49, 70};
constexpr int CurrencyFields[] = {29, 50, 71};  // items 1 to 3

const QString DefaultsSection = QStringLiteral("EHForm_Defaults");

QString currencyText(const FormsEnvironment& settings, const QVector<int>& codes, int index)
{
    if (index >= codes.size())
        return {};
    switch (codes.at(index)) {
    case 1: return settings.profileString(DefaultsSection, QStringLiteral("WSymbol0"), QStringLiteral("EUR"));
    case 2: return settings.profileString(DefaultsSection, QStringLiteral("WSymbol1"), QStringLiteral("DEM"));
    default: return {};
    }
}

[[noreturn]] void damaged(const char* why)
{
    throw ArchiveException(ArchiveException::BadFormat, why);
}

uint16_t checkedSheetCount(uint16_t sheets)
{
    if (sheets < 1 || sheets > CEinheitspapierDoc::MaxSheetCount)
        damaged(FormsMessages::sheetCountInvalid());
    return sheets;
}

static_assert(EhOldFormats::MostSheetTexts == uint32_t(EhOldFormats::SheetEntries) * CEinheitspapierDoc::MaxSheetCount);
static_assert(EhOldFormats::MostListTexts ==
              CEinheitspapierDoc::FirstSheetFields +
                  uint32_t(CEinheitspapierDoc::MaxSheetCount) * CEinheitspapierDoc::SheetFields);

// A string list whose count is checked against the layout's limit and the bytes left before
// anything is read for it, and of which only the first `keep` texts are kept: an empty text
// is one byte in the file and many in memory, so neither an unchecked count nor a surplus
// that nothing uses may cost more than the file itself.
QStringList readTexts(Archive& ar, uint32_t most, uint32_t keep, const char* tooMany)
{
    const uint32_t count = ar.readCount();
    if (count > most)
        damaged(tooMany);
    if (count > ar.bytesLeft())  // every text takes at least its one length byte
        throw ArchiveException(ArchiveException::EndOfFile, PlatformMessages::unexpectedEndOfData());
    const uint32_t kept = std::min(count, keep);
    QStringList texts;
    texts.reserve(kept);
    for (uint32_t i = 0; i < kept; ++i)
        texts.append(ar.readString(CKqEditWindow::MaxTextLength, FormsMessages::textTooLong()));
    for (uint32_t i = kept; i < count; ++i)
        ar.readString(CKqEditWindow::MaxTextLength, FormsMessages::textTooLong());  // read over: not used
    return texts;
}

// The largest files. A text is taken at 32,767 characters, the most a Windows edit box takes
// by default; stored wide with its longest prefix (the marker FF FE FF, then FF and a 16-bit
// length) it is 6 + 2 × 32,767 bytes, and a list count is at most 6 bytes:
//   1.10: two 16-bit values, the flat list of 1337 texts;
//   1.20 to 1.51: at most 2 + 2 + 1 + 1 values, the currency count and 127 codes, the form
//   code 4, the first-sheet list of 127 texts and the sheet list of 254 × 193 texts.
// The bound is for the whole file, so one text may be longer as long as the others are not,
// and a surplus of empty texts fits as well. The margin of 1 MiB takes in whatever lies behind
// the lists (the reader never looks there; copying and mail programs sometimes pad files).
constexpr qint64 LongestText = 32767;
constexpr qint64 TextBytes = 6 + 2 * LongestText;
constexpr qint64 CountBytes = 6;
constexpr qint64 FileMargin = 1024 * 1024;
constexpr qint64 SignatureBytes = 15;
constexpr qint64 Frame110 = SignatureBytes + 2 + 2 + CountBytes;
constexpr qint64 Frame120 = SignatureBytes + 2 + 2 + 1 + 1 + 1 + 127 + 4 + 2 * CountBytes;

}  // namespace

qint64 EhOldFormats::MaxFileSize(Layout layout)
{
    if (layout == Layout::Format110)
        return Frame110 + Format110Entries * TextBytes + FileMargin;
    return Frame120 + (FirstSheetEntries + qint64(MostSheetTexts)) * TextBytes + FileMargin;
}

void EhOldFormats::Read(CEinheitspapierDoc& doc, Layout layout, Archive& ar)
{
    EhOldFormats old;
    int sheets = 0;
    bool inputTax = false;
    bool hasFormCode = false;
    int32_t formCode = 0;

    if (layout == Layout::Format110) {
        inputTax = ar.readUInt16() != 0;
        ar.readUInt16();
        old.Format110Texts = readTexts(ar, MostListTexts, Format110Entries, FormsMessages::tooManyTexts());
        sheets = old.ConvertFormat110();
        old.Format110Texts.clear();
    } else {
        ar.readUInt16();
        sheets = checkedSheetCount(ar.readUInt16());
        inputTax = ar.readUInt8() != 0;
        ar.readUInt8();
        if (layout == Layout::Format151) {
            const int8_t count = static_cast<int8_t>(ar.readUInt8());
            if (count < 0)
                damaged(FormsMessages::currencyCountInvalid());
            const QByteArray codes = ar.readBytes(count);
            for (char code : codes)
                old.OldItemCurrencyCodes.append(static_cast<int8_t>(code));
        }
        if (layout == Layout::Format150 || layout == Layout::Format151) {
            formCode = ar.readInt32();
            hasFormCode = true;
        }
        old.OldFirstSheetTexts =
            readTexts(ar, MostListTexts, FirstSheetEntries, FormsMessages::tooManyFirstSheetTexts());
        // The texts of sheets beyond the sheet count are not used.
        old.OldSheetTexts =
            readTexts(ar, MostSheetTexts, uint32_t(SheetEntries) * sheets, FormsMessages::tooManySheetTexts());
    }
    // Checked before any box is written: a damaged file changes nothing.
    if (old.OldSheetTexts.size() < qsizetype(SheetEntries) * sheets)
        damaged(FormsMessages::sheetTextsIncomplete());

    doc.SheetCount = static_cast<uint16_t>(sheets);
    doc.InputTaxDeductible = inputTax ? 1 : 0;
    if (hasFormCode)
        doc.FormType = CEinheitspapierDoc::FormTypeOf(formCode);
    doc.DocumentErrorId = CEinheitspapierDoc::ErrorNone;
    old.ConvertOldArrays(doc);
}

int EhOldFormats::ConvertFormat110()
{
    QStringList& x = Format110Texts;
    while (x.size() < Format110Entries)
        x.append(QString());
    x.erase(x.begin() + Format110Entries, x.end());

    OldFirstSheetTexts = QStringList(FirstSheetEntries, QString());
    OldSheetTexts = QStringList(Format110Sheets * SheetEntries, QString());
    applyRuns(FirstSheetOf110, x, 0, OldFirstSheetTexts, 0);
    applyRuns(FirstContinuationOf110, x, 0, OldSheetTexts, 0);
    for (int s = 1; s < Format110Sheets; ++s) {
        const int block = FirstBlock + BlockEntries * (s - 1);
        const int base = SheetEntries * s;
        OldSheetTexts[base + 0] = x.at(SharedEntry0);
        OldSheetTexts[base + 1] = x.at(SharedEntry1);
        applyRuns(LaterContinuationOf110, x, block, OldSheetTexts, base);
    }

    // A sheet is in use when every sheet before it is full (all three goods described).
    auto full = [&](int sheet) {
        for (int i = 0; i < 3; ++i) {
            const int entry = sheet == 1 ? FirstSheetGoods[i] : FirstBlock + BlockEntries * (sheet - 2) + BlockGoods[i];
            if (x.at(entry).isEmpty())
                return false;
        }
        return true;
    };
    int sheets = 1;
    while (sheets < Format110Sheets && full(sheets))
        ++sheets;

    OldSheetTexts.erase(OldSheetTexts.begin() + sheets * SheetEntries, OldSheetTexts.end());
    OldItemCurrencyCodes = QVector<int>(3 * sheets + 1, 0);
    return sheets;
}

void EhOldFormats::ConvertOldArrays(CEinheitspapierDoc& doc)
{
    CKqEditWindow& fields = doc.FieldStore();
    QStringList& f = OldFirstSheetTexts;
    while (f.size() < FirstSheetEntries)
        f.append(QString());
    f.erase(f.begin() + FirstSheetEntries, f.end());
    const QStringList& t = OldSheetTexts;

    auto writeRuns = [&](const FieldRun* runs, size_t n, const QStringList& source, int base, int row) {
        for (size_t r = 0; r < n; ++r)
            for (int i = 0; i < runs[r].count; ++i)
                fields.SetFieldText(runs[r].field + i, source.at(base + runs[r].from + i), row);
    };

    writeRuns(FirstSheetFields, std::size(FirstSheetFields), f, 0, 1);
    // Box 44 is one multi-line box now; the old form had five separate lines.
    QStringList box44;
    for (int i = 0; i < JoinedLines; ++i)
        box44.append(fields.GetFieldText(OldBox44First + i, 1));
    fields.SetFieldText(Box44Field, box44.join(QStringLiteral("\r\n")), 1);
    for (int i = 0; i < JoinedLines; ++i)
        fields.SetFieldText(OldBox44First + i, QString(), 1);
    writeRuns(FirstSheetFieldsAfterBox44, std::size(FirstSheetFieldsAfterBox44), f, 0, 1);

    const uint16_t sheets = doc.SheetCount;
    doc.SetSheetCount(sheets);
    const bool knownForm = doc.FormType >= 0 && doc.FormType <= 3;
    for (int k = 0; k < sheets; ++k) {
        const int row = k + 2;
        const int o = SheetEntries * k;
        for (int field = 0; field < SheetFieldCount; ++field)
            fields.SetFieldFont(field, row, SheetFont);
        for (int field : SheetSmallFontFields)
            fields.SetFieldFont(field, row, SheetSmallFont);
        writeRuns(SheetFields, std::size(SheetFields), t, o, row);
        // Box 2 of the continuation sheet repeats the first sheet's box 2.
        fields.SetFieldText(7, knownForm ? f.at(11) : f.at(3), row);
        fields.SetFieldText(8, knownForm ? f.at(12) : f.at(4), row);
        fields.SetFieldText(10, f.at(6), row);
        for (int item = 0; item < 3; ++item)
            fields.SetFieldText(CurrencyFields[item],
                                currencyText(doc.Environment(), OldItemCurrencyCodes, 3 * k + item + 1), row);
    }

    OldFirstSheetTexts.clear();
    OldSheetTexts.clear();
    doc.SetModifiedFlag(true);
}
