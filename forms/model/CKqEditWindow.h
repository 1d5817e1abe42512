#pragma once

#include "platform/model/LogFont.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

class Archive;
class Document;
class FieldEditor;
class FormsEnvironment;

// Raised for a flag, bold, font, alignment or length operation on a box that does not exist.
class FieldAddressError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A box rectangle in device pixels relative to the top-left corner of the whole document.
struct FieldRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FieldRect&) const = default;
};

// The screen resolution the editor fonts are converted with.
struct DeviceMetrics {
    int dpiX = 96;
    int dpiY = 96;
};

// The field store of one form document: text, flag word and rectangle of every box, for
// the first page (row 1, the fields) and any number of continuation pages (rows 2 ... R,
// the table, whose columns share one rectangle each), the box the editor stands on, the
// font set-up and the serialised field store block.
//
// Addresses are (index, row); row 0 means the current row wherever an operation takes a
// row, except SetFieldFont and DeleteRow. The row count R lives in the low byte of the mode
// word, so a store has at most 255 rows.
//
// Every change the store takes tells its document at once, so that no command can leave
// the clerk's work unsaved by forgetting to mark it: a text, a flag word (font, bold,
// alignment) or a row that really changes, and every edit the clerk makes in the editor.
// Reading a block does not, nor does writing one; sizing the store for a layout
// (DefineFields, GrowFields), rectangles, fonts, colours and the insert mode are no change
// of the document either.
class CKqEditWindow {
public:
    // Flag word bits.
    static constexpr uint16_t FontIndexMask = 0x000F;
    static constexpr uint16_t BoldBit = 0x0010;
    static constexpr uint16_t SpecialFontBit = 0x0040;
    static constexpr uint16_t AlignmentMask = 0x0F00;
    static constexpr uint16_t AlignCenterBits = 0x0100;
    static constexpr uint16_t AlignRightBits = 0x0200;

    // Mode word.
    static constexpr uint16_t ModePlain = 0x1000;
    static constexpr uint16_t ModeTable = 0x2000;
    static constexpr int MaxRows = 255;

    // Field store block.
    static constexpr uint16_t BlockSignature = 0x1206;
    static constexpr uint16_t BlockVersion = 2;
    // The longest box text a file may hold; a longer one is damage and the file is refused
    // unread. The largest boxes (31 and 44) hold some 4,000 characters even of the narrowest
    // letter in the smallest font, and the editor takes no more than fits; four times that
    // leaves room for texts from dialogs and other programs, while a text of millions of
    // characters, which no box can show, never costs the memory and the time to lay it out.
    static constexpr int MaxTextLength = 16384;

    // Font codes beyond the sizes 0-4.
    static constexpr int FontRotatedBold = 64;
    static constexpr int FontSmall8 = 65;
    static constexpr int FontSmall9 = 66;

    // The own context menu holds at most this many items.
    static constexpr int MaxContextMenuItems = 25;

    struct ContextMenuItem {
        unsigned flags = 0;  // 0x800 = separator
        int commandId = 0;
        QString text;
    };

    // The font sizes come from the settings (section "Font"); a store without settings
    // uses the built-in sizes.
    explicit CKqEditWindow(const FormsEnvironment* settings = nullptr);
    virtual ~CKqEditWindow();

    // --- owner links and the editor window -----------------------------------------
    // Remembers editor, document and control id; a non-zero menu id switches the context
    // menu to the application's menu resource. With no fields yet, defines one field.
    virtual bool CreateFieldEdit(FieldEditor* editor, int controlId, Document* document, int menuId);
    // SetColors, CreateFieldEdit, then CreateScreenFonts; sets the created flag on success.
    virtual bool InitFieldEdit(FieldEditor* editor, int controlId, Document* document, int menuId,
                               const DeviceMetrics& metrics, int zoom, uint32_t textColor, uint32_t backColor);
    FieldEditor* editor() const { return m_editor; }
    // Forgets the editor (its widget is going away); the store keeps every text.
    void DetachEditor();
    Document* document() const { return m_document; }

    // --- telling the document of changes ---------------------------------------------
    // Told of every change the store takes. The document that owns the store listens; a
    // store without a listener marks the document its editor was created for.
    void setChangeListener(std::function<void()> listener) { m_changeListener = std::move(listener); }
    // While one lives, the store tells nobody of its changes: reading a file, the presets a
    // document starts with and the formats the program gives a form are none of the clerk's.
    class QuietChanges {
    public:
        explicit QuietChanges(CKqEditWindow& store) : m_store(store) { ++m_store.m_quietDepth; }
        ~QuietChanges() { --m_store.m_quietDepth; }
        QuietChanges(const QuietChanges&) = delete;
        QuietChanges& operator=(const QuietChanges&) = delete;

    private:
        CKqEditWindow& m_store;
    };
    int controlId() const { return m_controlId; }
    int contextMenuId() const { return m_contextMenuId; }
    bool IsCreated() const { return m_created; }

    // --- sizes and rows --------------------------------------------------------------
    virtual void DefineFields(uint16_t fieldCount, uint16_t columnCount, bool initialiseFlags);
    virtual bool GrowFields(uint16_t fieldCount, uint16_t columnCount);
    virtual uint16_t GetFieldCount() const { return m_fieldCount; }
    virtual uint16_t GetColumnCount() const { return m_columnCount; }
    virtual int GetRowCount() const;
    virtual int GetMode() const { return m_modeWord & 0xF000; }
    uint16_t GetModeWord() const { return m_modeWord; }
    virtual int GetCurrentRow() const { return m_currentRow; }
    virtual int GetCurrentField() const { return m_currentField; }
    // Appends one table row; false (and no change) when the store already has 255 rows.
    virtual bool AddRow();
    // Removes row 1 ... R; -1 (and no change) in plain mode or for a row outside 1 ... R.
    virtual int DeleteRow(int row);
    // Sizes the table to n continuation rows; -1 (and no change) for n below 0 or above 254.
    virtual int SetRowCount(int n, uint16_t flagValue);

    // --- rectangles ------------------------------------------------------------------
    virtual int SetFieldRect(int index, int left, int top, int right, int bottom);
    virtual int SetFieldRectFrom(int index, const FieldRect& rect);
    virtual int GetFieldRect(int index, FieldRect& rect) const;
    virtual int SetColumnRect(int column, int left, int top, int right, int bottom);
    virtual int SetColumnRectFrom(int column, const FieldRect& rect);
    virtual int GetFieldLeft(int index) const;
    virtual int GetFieldTop(int index) const;
    virtual int GetFieldRight(int index) const;
    virtual int GetFieldBottom(int index) const;
    virtual int GetColumnLeft(int column) const;
    virtual int GetColumnTop(int column) const;
    virtual int GetColumnRight(int column) const;
    virtual int GetColumnBottom(int column) const;
    // The stored rectangle of a box: the field's for row 1, the column's for other rows.
    FieldRect BoxRect(int index, int row) const;
    // Whether the box exists: a field of row 1, or a cell of a table row 2 ... R (row 0 is
    // the current row).
    bool HasBox(int index, int row) const;

    // --- the box being edited --------------------------------------------------------
    // Moves the editor onto a box and shows what the store holds there.
    virtual int SelectField(int index, int row);
    // Ends the typing in the box being edited, as a save or a print does (the store has
    // the typed text already): the editor is selected on its own box again, so it shows
    // the stored text with the box's format and its undo starts afresh. -1 (and no change)
    // when that box does not exist.
    int EndTyping();
    // The editor's text after the clerk changed it (typing, deleting, pasting, undo), with
    // CR LF line breaks: it goes into the box being edited at once, and the document is
    // told, as of every edit of the clerk's, even one that gave the box its own text
    // again. So every command that reads a box finds what was typed; a text the store
    // shows is no edit and tells nothing.
    void EditorTextChanged(const QString& text);
    virtual void ScrollIntoView();

    // --- texts -----------------------------------------------------------------------
    virtual QString GetCurrentText() const;
    virtual QString GetFieldText(int index, int row) const;
    virtual void SetCurrentText(const QString& text);
    virtual void SetFieldText(int index, const QString& text, int row);
    virtual int GetFieldTextLength(int index, int row) const;

    // --- flags, fonts, alignment -------------------------------------------------------
    virtual void SetFieldFlags(int index, int row, uint16_t flags);
    virtual uint16_t GetFieldFlags(int index, int row) const;
    virtual void SetFieldFont(int index, int row, int fontCode);
    virtual int GetFontIndex(int index, int row) const;
    virtual void ToggleBold();
    virtual void ClearBoldAt(int index, int row);
    virtual void ClearBold();
    virtual void SetBoldAt(int index, int row);
    virtual void SetBold();
    virtual bool IsBoldAt(int index, int row) const;
    virtual bool IsBold() const;
    virtual void FontBigger();
    virtual void FontSmaller();
    virtual bool CanFontBigger() const;
    virtual bool CanFontSmaller() const;
    virtual int GetAlignment(int index, int row) const;
    virtual void AlignLeftAt(int index, int row);
    virtual void AlignLeft();
    virtual void ClearAlignmentAt(int index, int row);
    virtual void AlignRightAt(int index, int row);
    virtual void AlignRight();
    virtual void AlignCenterAt(int index, int row);
    virtual void AlignCenter();
    virtual bool IsAlignedLeft() const;
    virtual bool IsAlignedRight() const;
    virtual bool IsAlignedCenter() const;

    // --- insert mode, colours, context menu --------------------------------------------
    virtual void SetInsertMode(int mode) { m_insertMode = mode; }
    virtual int GetInsertMode() const { return m_insertMode; }
    virtual void SetTextColor(uint32_t color) { m_textColor = color; }
    virtual void SetBackColor(uint32_t color) { m_backColor = color; }
    virtual void SetColors(uint32_t text, uint32_t back);
    uint32_t textColor() const { return m_textColor; }
    uint32_t backColor() const { return m_backColor; }
    // Returns 1, or 0 when 25 items exist. A separator (flags 0x800) stores id 0 and no text.
    virtual int AddContextMenuItem(unsigned flags, int commandId, int stringId);
    const QVector<ContextMenuItem>& contextMenuItems() const { return m_menuItems; }

    // --- fields inserted or removed in the middle (kind 1; kind 2 is not implemented) ---
    virtual void InsertField(int index, int kind);
    virtual void DeleteField(int index, int kind);

    // --- fonts -----------------------------------------------------------------------
    // Screen and editor font sets for a zoom (in tenths) from the "Font" settings; editor
    // heights are converted from hundredths of a millimetre to pixels with the metrics.
    virtual void CreateScreenFonts(const DeviceMetrics& metrics, int zoom);
    // Print font set, heights scaled by percent.
    virtual void CreatePrintFonts(int percent);
    // Replaces one font of the editor or print set by its define code (see the table in
    // the source); other codes do nothing.
    virtual void DefineFont(int defineCode, const LogFont& font);
    // Obsolete; tells so and defines code and code + 16.
    virtual void SetFont(int defineCode, const LogFont& font);

    // The font a box is drawn with on screen, printed with, or edited with; nullptr where
    // the device's current font stays (codes outside 0-4, 64-66, or a small font that does
    // not exist yet).
    const LogFont* ScreenFontFor(int index, int row) const;
    const LogFont* PrintFontFor(int index, int row) const;
    const LogFont* EditorFontFor(int index, int row) const;
    // By font code and bold flag, as the text-output operations take them.
    const LogFont* ScreenFont(int fontCode, bool bold) const;
    const LogFont* PrintFont(int fontCode, bool bold) const;
    const LogFont* EditorFont(int fontCode, bool bold) const;
    // The font a box is drawn with at a zoom, and printed with at a printer font factor, as
    // CreateScreenFonts and CreatePrintFonts make them; none where the device's font stays.
    std::optional<LogFont> ScreenFontAtZoom(int index, int row, int zoom) const;
    std::optional<LogFont> PrintFontAtFactor(int index, int row, int percent) const;
    // The print font of a font code (bold as asked for the sizes 0-4) at a factor.
    std::optional<LogFont> PrintFontOfCode(int fontCode, bool bold, int percent) const;

    // --- the field store block ---------------------------------------------------------
    // Reads or writes the block. Loading raises ArchiveException for a block cut short, and
    // for one with a wrong signature, a version above 2, or counts that do not agree; the
    // store is then left as it was before the call.
    virtual void Serialize(Archive& ar);
    // Reads a bare string array / word array of field texts / flags (loading only).
    virtual void SerializeFieldTexts(Archive& ar);
    virtual void SerializeFieldFlags(Archive& ar);

    // Raw cell access for tests and the file readers.
    int CellCount() const { return m_cellTexts.size(); }

private:
    // Font sets: index 0-4 normal sizes, 5 and 6 the small fonts 8 and 9, 7-11 bold 0-4.
    static constexpr int FontSetSize = 12;
    struct FontSlot {
        LogFont font;
        bool exists = false;
    };
    using FontSet = std::array<FontSlot, FontSetSize>;
    static int slotOf(int fontCode, bool bold);  // -1 when the code has no slot
    const LogFont* fontFrom(const FontSet& set, int fontCode, bool bold) const;

    // Element of the flat cell arrays for a cell address, or -1.
    int cellIndex(int index, int row) const;
    // The flag word of an existing box; raises FieldAddressError otherwise.
    const uint16_t& flagsRef(int index, int row) const;
    uint16_t& flagsRef(int index, int row);
    uint16_t flagsOf(int index, int row) const;
    int resolveRow(int row) const { return row == 0 ? m_currentRow : row; }
    // Whether (index, row), row already resolved, names a box that exists.
    bool boxExists(int index, int row) const;
    bool isCurrent(int index, int row) const;
    void refreshCurrent();  // the editor selected on its box again, when it exists
    // Moves the editor onto the current box and shows its text.
    void placeEditor();
    // After rows went: the editor onto (index, row), or the nearest box that exists
    // (field 0 of that row, else of row 1), showing what the store holds there.
    void settleEditor(int index, int row);
    // Brings texts, flags and rectangles of the fields to n elements (new ones 0 / empty).
    void resizeFieldArrays(int n);
    void resizeColumnArrays(int n);
    void storeBlock(Archive& ar);
    void loadBlock(Archive& ar);
    // Tells the document that the store changed, unless changes are quiet now.
    void changed();
    // Replaces a flag word; the document is told when it differs.
    void setFlags(uint16_t& flags, uint16_t value);
    // The alignment bits of a box; the editor takes the new style when it stands there.
    void alignAt(int index, int row, uint16_t alignment);

    QVector<uint16_t> m_fieldFlags;
    QVector<uint16_t> m_cellFlags;
    QStringList m_fieldTexts;
    QStringList m_cellTexts;
    QVector<uint16_t> m_fieldLeft, m_columnLeft, m_fieldRight, m_columnRight;
    QVector<uint16_t> m_fieldTop, m_columnTop, m_fieldBottom, m_columnBottom;
    uint16_t m_fieldCount = 0;
    uint16_t m_columnCount = 0;
    uint16_t m_currentField = 0;
    uint16_t m_currentRow = 1;
    uint16_t m_modeWord = ModePlain;
    int m_insertMode = 1;
    QVector<ContextMenuItem> m_menuItems;

    FontSet m_editorFonts;
    FontSet m_screenFonts;
    FontSet m_printFonts;
    LogFont m_rotatedFont;

    const FormsEnvironment* m_settings;
    bool m_created = false;
    uint32_t m_textColor = 0x000000;
    uint32_t m_backColor = 0xFFFFFF;
    FieldEditor* m_editor = nullptr;
    Document* m_document = nullptr;
    int m_controlId = 0;
    int m_contextMenuId = 0;
    bool m_placingEditor = false;
    std::function<void()> m_changeListener;
    int m_quietDepth = 0;
};
