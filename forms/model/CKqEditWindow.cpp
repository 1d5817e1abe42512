/*
 * Keeps the texts and 16-bit flag words of a form's boxes and steers one edit control over the box
 * being edited. Row 1 holds the first page's fields, and rows 2 and up hold continuation cells,
 * stored row after row in one array at (row - 2) * column count + column. The mode word's high
 * nibble selects plain or table mode, and its low byte holds the row count. Every edit, flag
 * change or row change goes through changed(), which tells a listener or marks the document unless
 * quiet. Fonts come in three twelve-slot sets chosen by a flag word's font code and bold bit, and
 * a file block is read and checked completely before the store takes it over.
 */
#include "forms/model/CKqEditWindow.h"

#include "forms/model/FieldEditor.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/model/FormsMessages.h"
#include "platform/model/Archive.h"
#include "platform/model/Document.h"
#include "platform/model/MessageBox.h"
#include "resources/StringTable.h"

#include <cstdint>
#include <utility>

namespace {

// Default heights of the fonts made by the constructor, sizes 0-4.
constexpr int kNormalHeights[5] = {30, 38, 42, 46, 52};
// Differs from the normal heights only at size 0; these heights stand until CreateScreenFonts or
// DefineFont replaces a slot.
constexpr int kBoldHeights[5] = {28, 38, 42, 46, 52};

constexpr int kWeightNormal = 400;
constexpr int kWeightBold = 700;

// Slot layout of a font set: 0-4 normal sizes, 5 and 6 the small fonts, 7-11 bold sizes.
constexpr int kSmallSlot8 = 5;
// Slot 5 serves font code FontSmall8 and slot 6 serves FontSmall9 (see slotOf); bold does not
// apply to either.
constexpr int kSmallSlot9 = 6;
// Bold size n sits in slot 7 + n, so sizes 0-4 fill slots 7-11; isBoldSlot relies on every slot
// from here on being bold.
constexpr int kBoldSlot0 = 7;

// One setting of the "Font" section per slot, in slot order, with its default.
struct FontSetting {
    // Appended to a prefix to form the key: "DFont" for screen fonts, "EFont" for editor fonts and
    // "PFont" for print fonts, so slot 10 reads "DFont3B".
    const char* suffix;
    // Default for both "DFont" and "EFont" keys; they share it even though they are scaled
    // differently.
    int screenDefault;
    int printDefault;
};
// Indexed by slot, so the order must match the slot layout above: entry 5 is suffix "8" (small
// font 8) and entry 7 is "0B" (bold size 0).
constexpr FontSetting kFontSettings[12] = {
    {"0", 30, 22}, {"1", 38, 32},  {"2", 42, 36},  {"3", 46, 42},  {"4", 52, 46},  {"8", 26, 24},
    {"9", 22, 19}, {"0B", 28, 22}, {"1B", 38, 32}, {"2B", 42, 38}, {"3B", 46, 42}, {"4B", 52, 46},
};

// The define codes of DefineFont, in slot order, for the editor and the print set.
constexpr int kEditorDefineCodes[12] = {0, 1, 2, 3, 4, 65, 66, 16, 17, 18, 19, 20};
// DefineFont looks a code up in both tables; a code found in neither changes nothing. Each normal
// code plus 16 gives the same size in bold, for example 2 -> 18 and 10 -> 26, and SetFont relies
// on that.
constexpr int kPrintDefineCodes[12] = {8, 9, 10, 11, 12, 67, 68, 24, 25, 26, 27, 28};

// Flag word given to a newly made field or cell when its flags are initialised (DefineFields,
// AddRow, InsertField).
constexpr uint16_t kNewBoxFlags = 1;
// A context menu item with this bit keeps only its flags: no command id and no text are loaded.
constexpr unsigned kSeparatorFlag = 0x800;
// Largest field count; m_fieldCount is 16 bits wide, so a count above this would wrap.
constexpr int kMaxFields = 0xFFFF;

// Hundredths of a millimetre per inch, for converting editor font heights to pixels.
constexpr int64_t kHimetricPerInch = 2540;

// True for slots 7-11; it decides the weight of every font a slot makes.
bool isBoldSlot(int slot)
{
    return slot >= kBoldSlot0;
}

// Without settings the slot default is returned unread; otherwise the key is read from the "Font"
// section, for example "PFont" + "9" gives "PFont9".
int fontSetting(const FormsEnvironment* settings, const char* prefix, int slot, int defaultValue)
{
    if (!settings)
        return defaultValue;
    const QString key = QLatin1String(prefix) + QLatin1String(kFontSettings[slot].suffix);
    return settings->profileInt(QStringLiteral("Font"), key, defaultValue);
}

LogFont arialFont(int height, int weight)
{
    LogFont font;
    font.height = height;
    font.weight = weight;
    return font;
}

// The screen height is setting * zoom / 12, truncated: at zoom 12 slot 3 keeps 46, and at zoom 9
// it gives 414 / 12 = 34.
LogFont screenFontOfSlot(const FormsEnvironment* settings, int slot, int zoom)
{
    const int weight = isBoldSlot(slot) ? kWeightBold : kWeightNormal;
    const int setting = fontSetting(settings, "DFont", slot, kFontSettings[slot].screenDefault);
    // Unsigned arithmetic, as the heights were always computed.
    const uint32_t height = uint32_t(setting) * uint32_t(zoom) / 12u;
    return arialFont(int32_t(height), weight);
}

// The print height is percent * setting / 100, computed in 64 bits, so slot 0 at 150 % gives 150 *
// 22 / 100 = 33. The weight is always normal here; callers that need bold set it afterwards
// (DefineFont, PrintFontOfCode).
LogFont printFontOfSlot(const FormsEnvironment* settings, int slot, int percent)
{
    const int setting = fontSetting(settings, "PFont", slot, kFontSettings[slot].printDefault);
    return arialFont(int(int64_t(percent) * setting / 100), kWeightNormal);
}

// Trailing white space as the wide-character classification sees it, removed in place; a
// text without any is not touched (no copy, no write).
void trimRight(QString& text)
{
    // Read through constData so that a text with no trailing blanks is scanned without detaching
    // its shared data.
    const QChar* units = text.constData();
    qsizetype end = text.size();
    while (end > 0 && units[end - 1].isSpace())
        --end;
    if (end != text.size())
        text.truncate(end);
}

// Every structural fault of a block leaves through here as BadFormat; a short block is reported
// separately as EndOfFile.
[[noreturn]] void rejectBlock(const char* reason)
{
    throw ArchiveException(ArchiveException::BadFormat, reason);
}

// The contents of one field store block, read completely before the store takes it over.
struct ParsedBlock {
    uint16_t version = 0;
    QStringList fieldTexts;
    QVector<uint16_t> fieldFlags;
    // Stays plain for version 1 blocks, which end after the field flags and have no table part.
    uint16_t modeWord = CKqEditWindow::ModePlain;
    uint16_t columnCount = 0;
    QStringList cellTexts;
    QVector<uint16_t> cellFlags;
};

// A plain block must announce no columns, a table block must hold at least a row count of 1, and
// any other high nibble is refused. A table's column count is not limited here.
void checkModeAndColumns(uint16_t modeWord, uint16_t columnCount)
{
    const uint16_t mode = modeWord & 0xF000;
    if (mode == CKqEditWindow::ModePlain) {
        if (columnCount != 0)
            rejectBlock(FormsMessages::storeColumnsWithoutPages());
    } else if (mode == CKqEditWindow::ModeTable) {
        if ((modeWord & 0xFF) == 0)
            rejectBlock(FormsMessages::storePageCountZero());
    } else {
        rejectBlock(FormsMessages::storeUnknownMode());
    }
}

// The cells of every row after the first: a low byte of 3 with 10 columns gives (3 - 1) * 10 = 20
// cells, covering rows 2 and 3.
qsizetype expectedCells(uint16_t modeWord, uint16_t columnCount)
{
    if ((modeWord & 0xF000) == CKqEditWindow::ModePlain)
        return 0;
    return qsizetype((modeWord & 0xFF) - 1) * columnCount;
}

// An announced count of texts is checked at once against its limit and against the bytes
// left, before anything is read or reserved for it: every text takes at least its one length
// byte and its flag word two bytes, and the flag array's own count two more; `after` is
// what the block holds at least behind the flag array.
void checkTextCount(const Archive& ar, qint64 count, qint64 limit, qint64 after, const char* tooMany)
{
    // The byte check rejects an absurd count before reserve() is asked for it. For example 100
    // texts with after = 8 need at least 3 * 100 + 2 + 8 = 310 bytes left.
    if (count > limit)
        rejectBlock(tooMany);
    if (3 * count + 2 + after > ar.bytesLeft())
        throw ArchiveException(ArchiveException::EndOfFile, FormsMessages::storeIncomplete());
}

// Reads count texts in file order; a text longer than MaxTextLength makes readString fail with the
// text-too-long message.
QStringList readTexts(Archive& ar, qsizetype count)
{
    QStringList texts;
    texts.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        texts.append(ar.readString(CKqEditWindow::MaxTextLength, FormsMessages::storeTextTooLong()));
    return texts;
}

// Reads in file order: signature, version, field texts, their flag array (whose count must repeat
// the text count), then, for version 2 and later, the mode word, column count, cell texts and cell
// flags.
ParsedBlock parseBlock(Archive& ar)
{
    ParsedBlock block;
    if (ar.readUInt16() != CKqEditWindow::BlockSignature)
        rejectBlock(FormsMessages::storeUnknownSignature());
    block.version = ar.readUInt16();
    // Older versions are accepted; only a version above the one this code writes is refused.
    if (block.version > CKqEditWindow::BlockVersion)
        rejectBlock(FormsMessages::storeNewerVersion());

    // Mode word, column count and the counts of both (possibly empty) cell arrays.
    const qint64 tableItems = block.version >= 2 ? 8 : 0;
    const uint32_t textCount = ar.readCount();
    checkTextCount(ar, textCount, kMaxFields, tableItems, FormsMessages::storeTooManyFields());
    block.fieldTexts = readTexts(ar, textCount);
    // Field texts lose trailing blanks as they are read, whereas cell texts are kept as read.
    for (QString& text : block.fieldTexts)
        trimRight(text);
    if (ar.readCount() != textCount)
        rejectBlock(FormsMessages::storeFormatsDoNotFitTexts());
    block.fieldFlags = ar.readWords(textCount);
    if (block.version < 2)
        return block;

    block.modeWord = ar.readUInt16();
    block.columnCount = ar.readUInt16();
    checkModeAndColumns(block.modeWord, block.columnCount);
    const qsizetype cells = expectedCells(block.modeWord, block.columnCount);
    const uint32_t cellCount = ar.readCount();
    // The cell count must match exactly what the mode word and column count imply, so the limit
    // passed next can never be exceeded and only the byte check remains.
    if (cellCount != cells)
        rejectBlock(FormsMessages::storeCellCountWrong());
    checkTextCount(ar, cellCount, cells, 0, FormsMessages::storeTooManyCells());
    block.cellTexts = readTexts(ar, cellCount);
    if (ar.readCount() != cellCount)
        rejectBlock(FormsMessages::storeCellFormatsDoNotFitTexts());
    block.cellFlags = ar.readWords(cellCount);
    return block;
}

// Only the two exact alignment patterns select centre or right; any other combination of the
// alignment bits shows left.
FieldEditor::Alignment editorAlignment(uint16_t flags)
{
    switch (flags & CKqEditWindow::AlignmentMask) {
    case CKqEditWindow::AlignCenterBits: return FieldEditor::Center;
    case CKqEditWindow::AlignRightBits: return FieldEditor::Right;
    default: return FieldEditor::Left;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

CKqEditWindow::CKqEditWindow(const FormsEnvironment* settings) : m_settings(settings)
{
    // The small fonts appear only with CreateScreenFonts / CreatePrintFonts.
    for (FontSet* set : {&m_editorFonts, &m_screenFonts, &m_printFonts}) {
        // Only the ten size slots get default fonts here; slots 5 and 6 keep the set's default
        // until CreateScreenFonts, CreatePrintFonts or DefineFont fills them.
        for (int size = 0; size < 5; ++size) {
            (*set)[size] = {arialFont(kNormalHeights[size], kWeightNormal), true};
            (*set)[kBoldSlot0 + size] = {arialFont(kBoldHeights[size], kWeightBold), true};
        }
    }
    // Returned by PrintFontFor and PrintFontOfCode for code FontRotatedBold; no print factor or
    // setting alters it.
    m_rotatedFont = arialFont(60, kWeightBold);
    m_rotatedFont.escapement = -150;
}

CKqEditWindow::~CKqEditWindow() = default;

// ---------------------------------------------------------------------------------------
// Owner links and the editor window

bool CKqEditWindow::CreateFieldEdit(FieldEditor* editor, int controlId, Document* document, int menuId)
{
    // The links are stored even when the editor is null, so changed() can still reach the
    // document.
    m_editor = editor;
    m_document = document;
    m_controlId = controlId;
    // Menu id 0 keeps the context menu id set before.
    if (menuId != 0)
        m_contextMenuId = menuId;
    // An empty store gets one field with the new-box flag word, and that field becomes the current
    // box, so there is always a box to place the editor on.
    if (m_fieldCount == 0) {
        DefineFields(1, 0, true);
        m_currentField = 0;
        m_currentRow = 1;
    }
    // False only for a missing editor; the store has already been set up by then.
    if (!m_editor)
        return false;
    // Where the edit control stood until the first box is selected.
    m_editor->place(10, 10, 20, 20, FieldEditor::Left);
    return true;
}

bool CKqEditWindow::InitFieldEdit(FieldEditor* editor, int controlId, Document* document, int menuId,
                                  const DeviceMetrics& metrics, int zoom, uint32_t textColor, uint32_t backColor)
{
    SetColors(textColor, backColor);
    // Stays false when CreateFieldEdit fails; the colours are set either way.
    m_created = false;
    if (!CreateFieldEdit(editor, controlId, document, menuId))
        return false;
    CreateScreenFonts(metrics, zoom);
    m_created = true;
    return true;
}

// Afterwards placeEditor, refreshCurrent and ScrollIntoView do nothing, while texts and flags can
// still change and still mark the document.
void CKqEditWindow::DetachEditor()
{
    m_editor = nullptr;
}

// ---------------------------------------------------------------------------------------
// Sizes and rows

void CKqEditWindow::resizeFieldArrays(int n)
{
    m_fieldTexts.resize(n);
    m_fieldFlags.resize(n);
    for (QVector<uint16_t>* side : {&m_fieldLeft, &m_fieldRight, &m_fieldTop, &m_fieldBottom})
        side->resize(n);
    // Callers keep n at or below kMaxFields, since the count is stored in 16 bits.
    m_fieldCount = static_cast<uint16_t>(n);
}

void CKqEditWindow::resizeColumnArrays(int n)
{
    for (QVector<uint16_t>* side : {&m_columnLeft, &m_columnRight, &m_columnTop, &m_columnBottom})
        side->resize(n);
}

// Any existing rows beyond the first continuation row are dropped along with their cells. With
// columns the mode word becomes table with a row count of 2; without columns it becomes plain.
void CKqEditWindow::DefineFields(uint16_t fieldCount, uint16_t columnCount, bool initialiseFlags)
{
    const int oldFields = m_fieldCount;
    resizeFieldArrays(fieldCount);
    // Only fields added beyond the old count get kNewBoxFlags; existing flags are kept. Without
    // initialiseFlags the new entries keep the zero that resize gives them.
    if (initialiseFlags)
        for (int i = oldFields; i < fieldCount; ++i)
            m_fieldFlags[i] = kNewBoxFlags;

    // Exactly one continuation row remains; any further rows' cells go.
    const int oldColumns = m_columnCount;
    m_columnCount = columnCount;
    m_modeWord = columnCount > 0 ? uint16_t(ModeTable | 2) : ModePlain;
    resizeColumnArrays(columnCount);
    m_cellTexts.resize(columnCount);
    m_cellFlags.resize(columnCount);
    if (initialiseFlags)
        for (int j = oldColumns; j < columnCount; ++j)
            m_cellFlags[j] = kNewBoxFlags;
}

// Only grows, and returns false without any change when either count would shrink.
bool CKqEditWindow::GrowFields(uint16_t fieldCount, uint16_t columnCount)
{
    if (fieldCount < m_fieldCount || columnCount < m_columnCount)
        return false;
    const int rows = GetRowCount();
    const int oldColumns = m_columnCount;
    // Copies are needed because the cell stride changes: with 3 old and 5 new columns, the cell
    // (1, row 3) moves from element 3 + 1 = 4 to 5 + 1 = 6.
    const QStringList fieldTexts = m_fieldTexts;
    const QVector<uint16_t> fieldFlags = m_fieldFlags;
    const QStringList cellTexts = m_cellTexts;
    const QVector<uint16_t> cellFlags = m_cellFlags;

    // DefineFields cuts the table to one continuation row, and SetRowCount then brings back the
    // earlier row count. A store that was plain before (rows 1) ends with one continuation row of
    // empty cells.
    DefineFields(fieldCount, columnCount, false);
    if (rows >= 2)
        SetRowCount(rows - 1, 2);

    // Every box back at its (index, row) address; new fields and columns empty with flags 0.
    for (int i = 0; i < m_fieldCount; ++i) {
        m_fieldTexts[i] = i < fieldTexts.size() ? fieldTexts[i] : QString();
        m_fieldFlags[i] = i < fieldFlags.size() ? fieldFlags[i] : 0;
    }
    // Every cell is written here, so the flag value 2 given by SetRowCount is replaced: kept cells
    // take their old flags and new cells take 0.
    for (int row = 2; row <= GetRowCount(); ++row) {
        for (int j = 0; j < m_columnCount; ++j) {
            const qsizetype to = qsizetype(row - 2) * m_columnCount + j;
            const qsizetype from = qsizetype(row - 2) * oldColumns + j;
            const bool kept = j < oldColumns && row <= rows && from < cellTexts.size();
            m_cellTexts[to] = kept ? cellTexts[from] : QString();
            m_cellFlags[to] = kept ? cellFlags[from] : 0;
        }
    }
    return true;
}

// In plain mode the low byte of the mode word is not read, and the count is 1.
int CKqEditWindow::GetRowCount() const
{
    return GetMode() == ModeTable ? (m_modeWord & 0xFF) : 1;
}

bool CKqEditWindow::AddRow()
{
    // The first row added copies the first page's rectangles and flags as column layout, one
    // column per field; all cell texts start empty and no new-box flags are set.
    if (GetMode() != ModeTable) {
        // The first page's fields become the columns of the first continuation page.
        m_columnCount = m_fieldCount;
        m_columnLeft = m_fieldLeft;
        m_columnRight = m_fieldRight;
        m_columnTop = m_fieldTop;
        m_columnBottom = m_fieldBottom;
        m_cellFlags = m_fieldFlags;
        m_cellTexts = QStringList();
        m_cellTexts.resize(m_columnCount);
        m_modeWord = ModeTable | 2;
        changed();
        return true;
    }
    const int rows = GetRowCount();
    // At MaxRows no row is added and nothing changes.
    if (rows >= MaxRows)
        return false;  // the row count would spill into the mode bits
    const qsizetype oldSize = m_cellTexts.size();
    // rows still counts row 1, so rows * columns is the new cell total: 3 rows of 10 columns grow
    // from 20 to 30 cells. Incrementing the mode word then raises the low byte.
    const qsizetype newSize = qsizetype(rows) * m_columnCount;
    m_cellTexts.resize(newSize);
    m_cellFlags.resize(newSize);
    for (qsizetype e = oldSize; e < newSize; ++e)
        m_cellFlags[e] = kNewBoxFlags;
    ++m_modeWord;
    changed();
    return true;
}

// Returns -1 without any change in plain mode and for a row outside 1..row count.
int CKqEditWindow::DeleteRow(int row)
{
    if (GetMode() != ModeTable)
        return -1;
    const int rows = GetRowCount();
    if (row < 1 || row > rows)
        return -1;
    // Removing row 1 moves row 2's texts into the first page's fields, and this is refused unless
    // the field text count equals the whole cell array's size.
    if (row == 1 && m_fieldTexts.size() != m_cellTexts.size())
        return -1;
    // What was typed is in its box already and moves up with its row.
    if (row == rows && m_currentRow == rows)
        SelectField(0, rows - 1);

    // Only texts move up; the flag words stay where they are.
    for (int r = row; r < rows; ++r)
        for (int j = 0; j < m_columnCount; ++j)
            SetFieldText(j, GetFieldText(j, r + 1), r);

    // Removing one of the last two rows makes the store plain again; all cells and column
    // rectangles are dropped.
    if (rows <= 2) {
        m_modeWord = ModePlain;
        m_columnCount = 0;
        m_cellTexts.clear();
        m_cellFlags.clear();
        resizeColumnArrays(0);
    } else {
        --m_modeWord;
        // One continuation row fewer: rows 4 with 10 columns shrink from 30 to 20 cells.
        const qsizetype size = qsizetype(rows - 2) * m_columnCount;
        m_cellTexts.resize(size);
        m_cellFlags.resize(size);
    }
    // The rows behind the removed one moved up by one, the editor's with them; on the
    // removed row itself the editor shows what moved into it.
    if (m_currentRow >= row)
        settleEditor(m_currentField, m_currentRow > row ? m_currentRow - 1 : m_currentRow);
    changed();
    return 0;
}

// n counts continuation rows, so the row count becomes n + 1. The high byte of the mode word
// stays, and n = 0 keeps table mode with a row count of 1.
int CKqEditWindow::SetRowCount(int n, uint16_t flagValue)
{
    if (n < 0 || n > MaxRows - 1)
        return -1;  // the row count lives in the low byte of the mode word
    const int oldRows = GetRowCount();
    const uint16_t oldModeWord = m_modeWord;
    // Worked out before the resize, because afterwards the editor's old row can no longer be told
    // from a valid one.
    const bool editorRowGoes = m_currentRow > n + 1 && GetMode() == ModeTable;
    const qsizetype oldSize = m_cellTexts.size();
    const qsizetype newSize = qsizetype(n) * m_columnCount;
    m_cellTexts.resize(newSize);
    m_cellFlags.resize(newSize);
    m_modeWord = uint16_t((m_modeWord & 0xFF00) + 1 + n);
    // flagValue reaches only cells that are new to the array; cells kept by a shrink keep their
    // flags.
    if (n + 1 > oldRows)
        for (qsizetype e = oldSize; e < newSize; ++e)
            m_cellFlags[e] = flagValue;
    if (editorRowGoes)
        settleEditor(m_currentField, GetRowCount());
    // Only a real change of rows or size marks the document, so repeating the same count is
    // silent.
    if (m_modeWord != oldModeWord || newSize != oldSize)
        changed();
    return n;
}

// ---------------------------------------------------------------------------------------
// Rectangles

int CKqEditWindow::SetFieldRect(int index, int left, int top, int right, int bottom)
{
    // Returns -1 for an index outside the fields and changes nothing. Rectangles do not mark the
    // document.
    if (index < 0 || index >= m_fieldCount)
        return -1;
    // Coordinates are kept as 16-bit values, as the stored layout has them.
    m_fieldLeft[index] = static_cast<uint16_t>(left);
    m_fieldTop[index] = static_cast<uint16_t>(top);
    m_fieldRight[index] = static_cast<uint16_t>(right);
    m_fieldBottom[index] = static_cast<uint16_t>(bottom);
    return 0;
}

int CKqEditWindow::SetFieldRectFrom(int index, const FieldRect& rect)
{
    return SetFieldRect(index, rect.left, rect.top, rect.right, rect.bottom);
}

int CKqEditWindow::GetFieldRect(int index, FieldRect& rect) const
{
    if (index < 0 || index >= m_fieldCount)
        return -1;
    rect = {m_fieldLeft[index], m_fieldTop[index], m_fieldRight[index], m_fieldBottom[index]};
    return 0;
}

int CKqEditWindow::SetColumnRect(int column, int left, int top, int right, int bottom)
{
    if (column < 0 || column >= m_columnCount)
        return -1;
    m_columnLeft[column] = static_cast<uint16_t>(left);
    m_columnTop[column] = static_cast<uint16_t>(top);
    m_columnRight[column] = static_cast<uint16_t>(right);
    m_columnBottom[column] = static_cast<uint16_t>(bottom);
    return 0;
}

int CKqEditWindow::SetColumnRectFrom(int column, const FieldRect& rect)
{
    return SetColumnRect(column, rect.left, rect.top, rect.right, rect.bottom);
}

namespace {
int coordinateAt(const QVector<uint16_t>& side, int index)
{
    // An index outside the array reads as coordinate 0 instead of failing.
    return index >= 0 && index < side.size() ? side[index] : 0;
}
}  // namespace

int CKqEditWindow::GetFieldLeft(int index) const
{
    return coordinateAt(m_fieldLeft, index);
}
int CKqEditWindow::GetFieldTop(int index) const
{
    return coordinateAt(m_fieldTop, index);
}
int CKqEditWindow::GetFieldRight(int index) const
{
    return coordinateAt(m_fieldRight, index);
}
int CKqEditWindow::GetFieldBottom(int index) const
{
    return coordinateAt(m_fieldBottom, index);
}

int CKqEditWindow::GetColumnLeft(int column) const
{
    // In plain mode every column coordinate reads 0, even if old column rectangles are still held.
    return GetMode() == ModeTable ? coordinateAt(m_columnLeft, column) : 0;
}
int CKqEditWindow::GetColumnTop(int column) const
{
    return GetMode() == ModeTable ? coordinateAt(m_columnTop, column) : 0;
}
int CKqEditWindow::GetColumnRight(int column) const
{
    return GetMode() == ModeTable ? coordinateAt(m_columnRight, column) : 0;
}
int CKqEditWindow::GetColumnBottom(int column) const
{
    return GetMode() == ModeTable ? coordinateAt(m_columnBottom, column) : 0;
}

// Every continuation row shares one set of column rectangles, so a cell's rectangle depends only
// on its index.
FieldRect CKqEditWindow::BoxRect(int index, int row) const
{
    if (resolveRow(row) == 1)
        return {GetFieldLeft(index), GetFieldTop(index), GetFieldRight(index), GetFieldBottom(index)};
    return {GetColumnLeft(index), GetColumnTop(index), GetColumnRight(index), GetColumnBottom(index)};
}

// ---------------------------------------------------------------------------------------
// Addressing

int CKqEditWindow::cellIndex(int index, int row) const
{
    // Element of (index, row) in the cell arrays: with 10 columns, (4, row 3) gives 10 + 4 = 14;
    // -1 for row 1, a bad index or an element beyond the array.
    if (row < 2 || index < 0 || index >= m_columnCount)
        return -1;
    const qsizetype element = qsizetype(row - 2) * m_columnCount + index;
    return element < m_cellTexts.size() ? int(element) : -1;
}

bool CKqEditWindow::boxExists(int index, int row) const
{
    if (row == 1)
        return index >= 0 && index < m_fieldCount;
    return cellIndex(index, row) >= 0;
}

bool CKqEditWindow::isCurrent(int index, int row) const
{
    return index == m_currentField && resolveRow(row) == m_currentRow;
}

// Throws FieldAddressError for any address with no box; the flag setters and readers all pass
// through here, so none of them writes out of range.
const uint16_t& CKqEditWindow::flagsRef(int index, int row) const
{
    row = resolveRow(row);
    if (row == 1) {
        if (index >= 0 && index < m_fieldFlags.size())
            return m_fieldFlags[index];
    } else if (const int cell = cellIndex(index, row); cell >= 0) {
        return m_cellFlags[cell];
    }
    throw FieldAddressError(FormsMessages::fieldMissingInRow().arg(index).arg(row).toStdString());
}

uint16_t& CKqEditWindow::flagsRef(int index, int row)
{
    // The store is not const here, so neither are its flag words.
    return const_cast<uint16_t&>(std::as_const(*this).flagsRef(index, row));
}

uint16_t CKqEditWindow::flagsOf(int index, int row) const
{
    return flagsRef(index, row);
}

// Selecting the current box again re-places the editor, so a changed font or alignment shows at
// once.
void CKqEditWindow::refreshCurrent()
{
    if (m_editor)
        SelectField(m_currentField, 0);
}

// ---------------------------------------------------------------------------------------
// The box being edited

int CKqEditWindow::SelectField(int index, int row)
{
    // Returns -1 for a missing box and leaves the current box unchanged.
    row = resolveRow(row);
    if (!boxExists(index, row))
        return -1;
    // The box being left holds what was typed into it already: the editor reported every
    // change as it was made.
    m_currentField = static_cast<uint16_t>(index);
    m_currentRow = static_cast<uint16_t>(row);
    placeEditor();
    return 0;
}

int CKqEditWindow::EndTyping()
{
    return SelectField(m_currentField, 0);
}

void CKqEditWindow::EditorTextChanged(const QString& text)
{
    // While the editor is being placed it may still hold the text of the box it left.
    if (m_placingEditor || !boxExists(m_currentField, m_currentRow))
        return;
    if (GetFieldText(m_currentField, m_currentRow) != text)
        SetFieldText(m_currentField, text, m_currentRow);
    // The clerk edited the box, even where the text came out as it was.
    changed();
}

// While m_quietDepth is above 0 nothing is reported. A listener takes precedence over the
// document; with neither set, the change goes unreported.
void CKqEditWindow::changed()
{
    if (m_quietDepth > 0)
        return;
    if (m_changeListener)
        m_changeListener();
    else if (m_document)
        m_document->SetModifiedFlag(true);
}

// A flag write that leaves the word the same reports nothing.
void CKqEditWindow::setFlags(uint16_t& flags, uint16_t value)
{
    if (flags == value)
        return;
    flags = value;
    changed();
}

// Falls back to field 0 of the same row, then to row 1; if even (0, 1) does not exist, the indices
// are stored but the editor is not placed.
void CKqEditWindow::settleEditor(int index, int row)
{
    if (!boxExists(index, row))
        index = 0;
    if (!boxExists(index, row))
        row = 1;
    m_currentField = static_cast<uint16_t>(index);
    m_currentRow = static_cast<uint16_t>(row);
    if (boxExists(index, row))
        placeEditor();
}

// Rectangle, alignment and font are worked out before the guard is raised; the editor is activated
// only after the guard is lowered again, so the new box is shown in full first.
void CKqEditWindow::placeEditor()
{
    if (!m_editor)
        return;
    const int index = m_currentField;
    const int row = m_currentRow;
    const FieldRect rect = BoxRect(index, row);
    const FieldEditor::Alignment alignment = editorAlignment(flagsOf(index, row));
    const LogFont* font = EditorFontFor(index, row);
    m_placingEditor = true;
    m_editor->place(rect.left, rect.top, rect.right, rect.bottom, alignment);
    m_editor->setText(GetFieldText(index, row));
    // A font code with no slot, or a slot not made yet, leaves the editor's font as it was.
    if (font)
        m_editor->setEditorFont(*font);
    m_placingEditor = false;
    m_editor->activate();
}

void CKqEditWindow::ScrollIntoView()
{
    if (m_editor)
        m_editor->scrollIntoView();
}

// ---------------------------------------------------------------------------------------
// Texts

QString CKqEditWindow::GetCurrentText() const
{
    return GetFieldText(m_currentField, m_currentRow);
}

QString CKqEditWindow::GetFieldText(int index, int row) const
{
    row = resolveRow(row);
    if (row == 1)
        return index >= 0 && index < m_fieldTexts.size() ? m_fieldTexts[index] : QString();
    // An index outside the cells reads as an empty text, while a valid index in a row beyond the
    // table throws. For example, with 10 columns and 20 cells, (4, row 5) gives element 34 and
    // throws rowMissing.
    if (index < 0 || index >= m_cellTexts.size() || index >= m_columnCount)
        return QString();
    const int cell = cellIndex(index, row);
    if (cell < 0)
        throw FieldAddressError(FormsMessages::rowMissing().arg(row).toStdString());
    return m_cellTexts[cell];
}

void CKqEditWindow::SetCurrentText(const QString& text)
{
    SetFieldText(m_currentField, text, 0);
    if (m_editor)
        m_editor->setText(text);
}

// Addresses outside the store are ignored silently, and an unchanged text does not mark the
// document.
void CKqEditWindow::SetFieldText(int index, const QString& text, int row)
{
    row = resolveRow(row);
    QString* stored = nullptr;
    if (row == 1) {
        if (index >= 0 && index < m_fieldCount)
            stored = &m_fieldTexts[index];
    } else if (const int cell = cellIndex(index, row); cell >= 0) {
        // A row beyond the table is ignored like any other address outside the store.
        stored = &m_cellTexts[cell];
    }
    if (!stored || *stored == text)
        return;
    *stored = text;
    changed();
}

// Unlike GetFieldText, any missing box throws FieldAddressError, including a bad index.
int CKqEditWindow::GetFieldTextLength(int index, int row) const
{
    row = resolveRow(row);
    if (!boxExists(index, row))
        throw FieldAddressError(FormsMessages::fieldMissingInRow().arg(index).arg(row).toStdString());
    return int(row == 1 ? m_fieldTexts[index].size() : m_cellTexts[cellIndex(index, row)].size());
}

// ---------------------------------------------------------------------------------------
// Flags, fonts, alignment

void CKqEditWindow::SetFieldFlags(int index, int row, uint16_t flags)
{
    setFlags(flagsRef(index, row), flags);
}

uint16_t CKqEditWindow::GetFieldFlags(int index, int row) const
{
    return flagsOf(index, row);
}

// Only the low byte of the flag word is replaced, with the code's low byte; the bits of the high
// byte stay.
void CKqEditWindow::SetFieldFont(int index, int row, int fontCode)
{
    // Row 0 does not stand for the current row here.
    if (row == 0)
        throw FieldAddressError(FormsMessages::setFieldFontNeedsRow());
    uint16_t& flags = flagsRef(index, row);
    setFlags(flags, uint16_t((flags & 0xFF00) | (fontCode & 0xFF)));
}

// An index outside the row's boxes reads as FontRotatedBold. A flag word with SpecialFontBit gives
// FontRotatedBold plus its index bits, and those codes are what slotOf maps to the small fonts.
int CKqEditWindow::GetFontIndex(int index, int row) const
{
    row = resolveRow(row);
    const int count = row == 1 ? m_fieldCount : m_columnCount;
    if (index < 0 || index >= count)
        return FontRotatedBold;
    const uint16_t flags = flagsOf(index, row);
    if (flags & SpecialFontBit)
        return FontRotatedBold + (flags & FontIndexMask);
    return flags & FontIndexMask;
}

// Reselecting afterwards gives the editor the font of the new weight.
void CKqEditWindow::ToggleBold()
{
    uint16_t& flags = flagsRef(m_currentField, m_currentRow);
    setFlags(flags, uint16_t(flags ^ BoldBit));
    SelectField(m_currentField, 0);
}

void CKqEditWindow::ClearBoldAt(int index, int row)
{
    uint16_t& flags = flagsRef(index, row);
    setFlags(flags, uint16_t(flags & ~BoldBit));
}

void CKqEditWindow::ClearBold()
{
    ClearBoldAt(m_currentField, m_currentRow);
}

void CKqEditWindow::SetBoldAt(int index, int row)
{
    uint16_t& flags = flagsRef(index, row);
    setFlags(flags, uint16_t(flags | BoldBit));
}

void CKqEditWindow::SetBold()
{
    SetBoldAt(m_currentField, m_currentRow);
}

bool CKqEditWindow::IsBoldAt(int index, int row) const
{
    return flagsOf(index, row) & BoldBit;
}

bool CKqEditWindow::IsBold() const
{
    return IsBoldAt(m_currentField, m_currentRow);
}

// A box with a special font has no size steps: adding to its index bits would turn the
// small font 9 into a code no font exists for.
void CKqEditWindow::FontBigger()
{
    if (!CanFontBigger())
        return;
    uint16_t& flags = flagsRef(m_currentField, m_currentRow);
    // Adding 1 to the whole word only touches the index bits, because CanFontBigger allows indexes
    // up to 3 only: index 3 becomes 4, the largest size.
    setFlags(flags, uint16_t(flags + 1));
    SelectField(m_currentField, 0);
}

void CKqEditWindow::FontSmaller()
{
    if (!CanFontSmaller())
        return;
    uint16_t& flags = flagsRef(m_currentField, m_currentRow);
    setFlags(flags, uint16_t(flags - 1));
    SelectField(m_currentField, 0);
}

bool CKqEditWindow::CanFontBigger() const
{
    const uint16_t flags = flagsOf(m_currentField, m_currentRow);
    // Sizes 0-4 exist, so only 0-3 can grow and only 1-4 can shrink.
    return !(flags & SpecialFontBit) && (flags & FontIndexMask) <= 3;
}

bool CKqEditWindow::CanFontSmaller() const
{
    const uint16_t flags = flagsOf(m_currentField, m_currentRow);
    return !(flags & SpecialFontBit) && (flags & FontIndexMask) != 0;
}

// An index outside the row's boxes reads as 0, which is left alignment.
int CKqEditWindow::GetAlignment(int index, int row) const
{
    row = resolveRow(row);
    const int count = row == 1 ? m_fieldCount : m_columnCount;
    if (index < 0 || index >= count)
        return 0;
    return flagsOf(index, row) & AlignmentMask;
}

void CKqEditWindow::ClearAlignmentAt(int index, int row)
{
    uint16_t& flags = flagsRef(index, row);
    setFlags(flags, uint16_t(flags & ~AlignmentMask));
}

// Clears the old alignment bits before setting the new ones, so right and centre never mix.
void CKqEditWindow::alignAt(int index, int row, uint16_t alignment)
{
    uint16_t& flags = flagsRef(index, row);
    setFlags(flags, uint16_t((flags & ~AlignmentMask) | alignment));
    if (isCurrent(index, row))
        refreshCurrent();
}

void CKqEditWindow::AlignLeftAt(int index, int row)
{
    alignAt(index, row, 0);
}

void CKqEditWindow::AlignLeft()
{
    // Row 0 here goes through the same row resolution as every other address, so this aligns the
    // current box (see isCurrent).
    AlignLeftAt(m_currentField, 0);
}

void CKqEditWindow::AlignRightAt(int index, int row)
{
    alignAt(index, row, AlignRightBits);
}

void CKqEditWindow::AlignRight()
{
    AlignRightAt(m_currentField, 0);
}

void CKqEditWindow::AlignCenterAt(int index, int row)
{
    alignAt(index, row, AlignCenterBits);
}

void CKqEditWindow::AlignCenter()
{
    AlignCenterAt(m_currentField, 0);
}

bool CKqEditWindow::IsAlignedLeft() const
{
    return (flagsOf(m_currentField, m_currentRow) & AlignmentMask) == 0;
}

bool CKqEditWindow::IsAlignedRight() const
{
    return (flagsOf(m_currentField, m_currentRow) & AlignmentMask) == AlignRightBits;
}

bool CKqEditWindow::IsAlignedCenter() const
{
    return (flagsOf(m_currentField, m_currentRow) & AlignmentMask) == AlignCenterBits;
}

// ---------------------------------------------------------------------------------------
// Colours and context menu

void CKqEditWindow::SetColors(uint32_t text, uint32_t back)
{
    SetTextColor(text);
    SetBackColor(back);
}

// Returns 0 and adds nothing once MaxContextMenuItems items exist; otherwise it adds the item and
// returns 1.
int CKqEditWindow::AddContextMenuItem(unsigned flags, int commandId, int stringId)
{
    if (m_menuItems.size() >= MaxContextMenuItems)
        return 0;
    ContextMenuItem item;
    item.flags = flags;
    if (!(flags & kSeparatorFlag)) {
        item.commandId = commandId;
        item.text = StringTable::load(stringId);
    }
    m_menuItems.append(item);
    return 1;
}

// ---------------------------------------------------------------------------------------
// Fields inserted or removed in the middle

void CKqEditWindow::InsertField(int index, int kind)
{
    // Kind 2 only shows a notice, and kinds other than 1 and 2 do nothing.
    if (kind == 2) {
        MessageBox::show(FormsMessages::functionNotImplemented(), MessageBox::Ok);
        return;
    }
    if (kind != 1)
        return;
    // An index equal to the count appends the field. The new field has an empty text, the new-box
    // flag word and an all-zero rectangle, and cells and columns are not touched.
    if (index < 0 || index > m_fieldCount || m_fieldCount == kMaxFields)
        throw FieldAddressError(FormsMessages::fieldCannotBeInserted().arg(index).toStdString());
    m_fieldTexts.insert(index, QString());
    m_fieldFlags.insert(index, kNewBoxFlags);
    for (QVector<uint16_t>* side : {&m_fieldLeft, &m_fieldRight, &m_fieldTop, &m_fieldBottom})
        side->insert(index, 0);
    ++m_fieldCount;
    changed();
}

void CKqEditWindow::DeleteField(int index, int kind)
{
    if (kind == 2) {
        MessageBox::show(FormsMessages::functionNotImplemented(), MessageBox::Ok);
        return;
    }
    if (kind != 1)
        return;
    // Throws for an index outside the fields. The rectangles and flags of the fields after it move
    // down by one.
    if (index < 0 || index >= m_fieldCount)
        throw FieldAddressError(FormsMessages::fieldMissing().arg(index).toStdString());
    m_fieldTexts.removeAt(index);
    m_fieldFlags.removeAt(index);
    for (QVector<uint16_t>* side : {&m_fieldLeft, &m_fieldRight, &m_fieldTop, &m_fieldBottom})
        side->removeAt(index);
    --m_fieldCount;
    changed();
}

// ---------------------------------------------------------------------------------------
// Fonts

void CKqEditWindow::CreateScreenFonts(const DeviceMetrics& metrics, int zoom)
{
    // Screen fonts come from the "DFont" keys and are scaled by zoom / 12 in unsigned arithmetic.
    for (int slot = 0; slot < FontSetSize; ++slot)
        m_screenFonts[slot] = {screenFontOfSlot(m_settings, slot, zoom), true};
    for (int slot = 0; slot < FontSetSize; ++slot) {
        const int setting = fontSetting(m_settings, "EFont", slot, kFontSettings[slot].screenDefault);
        // Editor fonts read the "EFont" keys: the scaled value * 10 is treated as hundredths of a
        // millimetre and converted with the device's vertical resolution. For example 46 at zoom
        // 12 and 96 dpi gives 460 and 44160, so (44160 + 1270) / 2540 = 17 pixels.
        const int64_t himetric = (int64_t(setting) * zoom / 12) * 10;
        const int64_t scaled = himetric * metrics.dpiY;
        // Rounded to the nearest pixel.
        const int64_t half = scaled >= 0 ? kHimetricPerInch / 2 : -kHimetricPerInch / 2;
        const int64_t pixels = (scaled + half) / kHimetricPerInch;
        // DefineFont gives slots 7-11 their bold weight, which the normal weight passed here does
        // not.
        DefineFont(kEditorDefineCodes[slot], arialFont(int(pixels), kWeightNormal));
    }
}

void CKqEditWindow::CreatePrintFonts(int percent)
{
    for (int slot = 0; slot < FontSetSize; ++slot)
        DefineFont(kPrintDefineCodes[slot], printFontOfSlot(m_settings, slot, percent));
}

void CKqEditWindow::DefineFont(int defineCode, const LogFont& font)
{
    FontSet* set = nullptr;
    int slot = -1;
    // The loop does not stop early; since no code appears twice in the tables, at most one slot
    // matches.
    for (int i = 0; i < FontSetSize; ++i) {
        if (kEditorDefineCodes[i] == defineCode) {
            set = &m_editorFonts;
            slot = i;
        } else if (kPrintDefineCodes[i] == defineCode) {
            set = &m_printFonts;
            slot = i;
        }
    }
    if (!set)
        return;
    LogFont made = font;
    // The slot decides the weight, whatever weight the given font carries.
    made.weight = isBoldSlot(slot) ? kWeightBold : kWeightNormal;
    (*set)[slot] = {made, true};
}

void CKqEditWindow::SetFont(int defineCode, const LogFont& font)
{
    MessageBox::show(FormsMessages::oldSetFontFunction(), MessageBox::Ok);
    // Defines the code and the code + 16, so a normal size and its bold partner both change:
    // editor code 2 also sets 18, and print code 10 also sets 26.
    DefineFont(defineCode, font);
    DefineFont(defineCode + 16, font);
}

// Codes 0-4 map to slots 0-4, or 7-11 when bold; FontSmall8 and FontSmall9 map to 5 and 6; any
// other code gives -1.
int CKqEditWindow::slotOf(int fontCode, bool bold)
{
    if (fontCode >= 0 && fontCode <= 4)
        return bold ? kBoldSlot0 + fontCode : fontCode;
    if (fontCode == FontSmall8)
        return kSmallSlot8;
    if (fontCode == FontSmall9)
        return kSmallSlot9;
    return -1;
}

const LogFont* CKqEditWindow::fontFrom(const FontSet& set, int fontCode, bool bold) const
{
    const int slot = slotOf(fontCode, bold);
    // Null when the code has no slot or the slot has not been made yet; callers must allow for
    // that.
    if (slot < 0 || !set[slot].exists)
        return nullptr;
    return &set[slot].font;
}

const LogFont* CKqEditWindow::ScreenFont(int fontCode, bool bold) const
{
    return fontFrom(m_screenFonts, fontCode, bold);
}

// The rotated font is used by box printing only; by code alone, 64 selects nothing.
const LogFont* CKqEditWindow::PrintFont(int fontCode, bool bold) const
{
    return fontFrom(m_printFonts, fontCode, bold);
}

const LogFont* CKqEditWindow::EditorFont(int fontCode, bool bold) const
{
    return fontFrom(m_editorFonts, fontCode, bold);
}

namespace {
// The bold bit matters for the sizes 0-4 only; other codes do not read it.
bool boldMatters(int fontCode)
{
    return fontCode >= 0 && fontCode <= 4;
}
}  // namespace

const LogFont* CKqEditWindow::ScreenFontFor(int index, int row) const
{
    const int code = GetFontIndex(index, row);
    return ScreenFont(code, boldMatters(code) && IsBoldAt(index, row));
}

const LogFont* CKqEditWindow::PrintFontFor(int index, int row) const
{
    const int code = GetFontIndex(index, row);
    if (code == FontRotatedBold)
        return &m_rotatedFont;
    return PrintFont(code, boldMatters(code) && IsBoldAt(index, row));
}

// Builds the font afresh from the settings at the given zoom, without touching the cached screen
// set.
std::optional<LogFont> CKqEditWindow::ScreenFontAtZoom(int index, int row, int zoom) const
{
    const int code = GetFontIndex(index, row);
    const int slot = slotOf(code, boldMatters(code) && IsBoldAt(index, row));
    if (slot < 0)
        return std::nullopt;
    return screenFontOfSlot(m_settings, slot, zoom);
}

std::optional<LogFont> CKqEditWindow::PrintFontAtFactor(int index, int row, int percent) const
{
    const int code = GetFontIndex(index, row);
    // Passes the bold bit on unfiltered; PrintFontOfCode applies boldMatters itself.
    return PrintFontOfCode(code, IsBoldAt(index, row), percent);
}

std::optional<LogFont> CKqEditWindow::PrintFontOfCode(int code, bool bold, int percent) const
{
    // The rotated font is returned without the percentage applied.
    if (code == FontRotatedBold)
        return m_rotatedFont;
    const int slot = slotOf(code, boldMatters(code) && bold);
    if (slot < 0)
        return std::nullopt;
    LogFont font = printFontOfSlot(m_settings, slot, percent);
    // printFontOfSlot makes every font normal, so bold slots get their weight back here.
    font.weight = isBoldSlot(slot) ? kWeightBold : kWeightNormal;
    return font;
}

const LogFont* CKqEditWindow::EditorFontFor(int index, int row) const
{
    const int code = GetFontIndex(index, row);
    return EditorFont(code, boldMatters(code) && IsBoldAt(index, row));
}

// ---------------------------------------------------------------------------------------
// The field store block

void CKqEditWindow::Serialize(Archive& ar)
{
    if (ar.IsStoring())
        storeBlock(ar);
    else
        loadBlock(ar);
}

namespace {
// Each text is trimmed in the store and written in one go, so that the many texts of a
// large form are each visited once. A text longer than any file may hold fails the save, so
// that no document is written that could not be opened again.
void writeTrimmedTexts(Archive& ar, QStringList& texts)
{
    // The count is written before any text; a text that is too long then fails with part of the
    // block already written.
    ar.writeCount(uint32_t(texts.size()));
    for (QString& text : texts) {
        // The trim happens in the store itself, so a save also removes trailing blanks from the
        // texts being edited.
        trimRight(text);
        if (text.size() > CKqEditWindow::MaxTextLength)
            throw ArchiveException(ArchiveException::WriteFailed, FormsMessages::storeTextTooLong());
        ar.writeString(text);
    }
}
}  // namespace

void CKqEditWindow::storeBlock(Archive& ar)
{
    // The layout is the version 2 order that parseBlock reads, always under the current
    // BlockVersion; in plain mode the cell arrays are simply empty.
    ar.writeUInt16(BlockSignature);
    ar.writeUInt16(BlockVersion);
    writeTrimmedTexts(ar, m_fieldTexts);
    ar.writeWordArray(m_fieldFlags);
    ar.writeUInt16(m_modeWord);
    ar.writeUInt16(m_columnCount);
    writeTrimmedTexts(ar, m_cellTexts);
    ar.writeWordArray(m_cellFlags);
}

void CKqEditWindow::loadBlock(Archive& ar)
{
    // The whole block is read and checked before the store changes, so a damaged file
    // leaves the store as it was.
    ParsedBlock block = parseBlock(ar);
    // A file's fields become the store's own: when the file holds more, the store grows to its
    // count; when fewer, the store keeps its count.
    const int textCount = int(block.fieldTexts.size());

    m_fieldTexts = std::move(block.fieldTexts);
    m_fieldFlags = std::move(block.fieldFlags);
    // Fields beyond the store's own count are new to it and get the new-box flag word.
    if (m_fieldCount < textCount)
        DefineFields(uint16_t(textCount), 0, true);
    else if (m_fieldCount > textCount)
        DefineFields(m_fieldCount, 0, false);

    if (block.version < 2) {
        m_modeWord = ModePlain;
        m_columnCount = 0;
        m_cellTexts.clear();
        m_cellFlags.clear();
        return;
    }
    // The mode word is assigned after DefineFields, because DefineFields sets a table with one
    // continuation row and the file's row count must replace that.
    DefineFields(m_fieldCount, block.columnCount, false);
    m_modeWord = block.modeWord;
    m_cellTexts = std::move(block.cellTexts);
    m_cellFlags = std::move(block.cellFlags);
}

// Only loads, for the old layouts; storing writes nothing. The store becomes plain, and its cells
// are dropped.
void CKqEditWindow::SerializeFieldTexts(Archive& ar)
{
    if (!ar.IsLoading())
        return;
    const uint32_t count = ar.readCount();
    if (count > uint32_t(kMaxFields))
        rejectBlock(FormsMessages::fieldTextsTooMany());
    // Each text takes at least one byte, so a count above the bytes left cannot be complete.
    if (count > ar.bytesLeft())
        throw ArchiveException(ArchiveException::EndOfFile, FormsMessages::fieldTextsIncomplete());
    QStringList texts = readTexts(ar, count);
    // More texts than fields grow every field array to fit; fewer are padded with empty texts up
    // to the store's count.
    if (texts.size() > m_fieldCount)
        resizeFieldArrays(int(texts.size()));
    texts.resize(m_fieldCount);
    m_fieldTexts = std::move(texts);
    m_modeWord = ModePlain;
    m_columnCount = 0;
    m_cellTexts.clear();
    m_cellFlags.clear();
}

// Like SerializeFieldTexts, but for the flag words: missing words are padded with 0, and the mode
// and cells stay as they are.
void CKqEditWindow::SerializeFieldFlags(Archive& ar)
{
    if (!ar.IsLoading())
        return;
    const uint32_t count = ar.readCount();
    if (count > uint32_t(kMaxFields))
        rejectBlock(FormsMessages::fieldFormatsTooMany());
    QVector<uint16_t> flags = ar.readWords(count);
    if (flags.size() > m_fieldCount)
        resizeFieldArrays(int(flags.size()));
    flags.resize(m_fieldCount);
    m_fieldFlags = std::move(flags);
}

// Never throws, and judges a row by the row count and column count rather than by the cell array's
// size as boxExists does.
bool CKqEditWindow::HasBox(int index, int row) const
{
    row = resolveRow(row);
    if (index < 0)
        return false;
    if (row == 1)
        return index < m_fieldCount;
    return GetMode() == ModeTable && row >= 2 && row <= GetRowCount() && index < m_columnCount;
}
