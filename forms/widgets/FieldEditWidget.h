#pragma once

#include "forms/model/CKqEditWindow.h"
#include "forms/model/FieldEditor.h"
#include "forms/model/FormsMessages.h"
#include "platform/render/Canvas.h"

#include <QRect>
#include <QTextEdit>

#include <memory>
#include <vector>

struct CommandUI;
class Document;
class FieldEditorHost;
class FieldEditWidgetLayout;
class QMenu;
class TextMeasurer;
class MetricMapper;

// The single in-place editor of a form: a text box that the field store moves from box to
// box. It shows and returns the box text with CR LF line breaks, as the store keeps them.
//
// It shows its text as the sheet draws it: with the box's screen font, broken into lines
// by the one text-layout routine of screen and paper (at blanks only), each line on the
// pixels where the sheet puts it. So a text looks the same before and after the box is
// left, and what fits while typing is what is drawn and printed.
//
// Typing follows the program's edit control:
// - Insert flips the store's insert mode. In overwrite mode a printable character replaces
//   the character after the caret, but never a line break; Backspace, Return and Tab act as
//   in insert mode.
// - The text stays within its box: a key, a paste or input-method text that would make the
//   text longer and no longer fit (a line wider than the box, or more lines than the box is
//   high; a box lower than one line still takes one line) is refused with a beep and a word
//   in the status bar. It has to fit at every zoom the view offers and on the paper too:
//   glyph widths round differently at each zoom, so a text that just fits at one zoom may
//   run over the box's edge at another. An edit that does not lengthen the text is always taken, also in a
//   box whose text already overflows.
// - Once a key is refused for lack of room, what is typed after it at that place is refused
//   too, until the caret moves or the text changes otherwise: the box keeps a beginning of
//   what was typed, never a text with letters left out. In a box of one line a refused
//   Return holds nothing up.
// - Text from an input method (dead keys, compose, IMEs) is typed like keys: overwrite mode
//   and the box limit apply to it.
// - Every way of pasting goes through the paste rules (PasteText).
// - The program's accelerators win over the box's own keys: for a key of the accelerator
//   table the box refuses the shortcut override, so the command route gets it; Tab and
//   Shift+Tab never insert a tab or move the focus.
// - Every change made by the user goes to the store at once (CKqEditWindow::EditorTextChanged),
//   which marks the document modified; texts the store shows are no change.
class FieldEditWidget : public QTextEdit, public FieldEditor {
    Q_OBJECT
public:
    // Ids of the three items of the own context menu without items.
    static constexpr int IdCut = 57635;
    static constexpr int IdCopy = 57634;
    static constexpr int IdPaste = 57637;
    // What the status bar says when a box refuses more text.
    static inline const QString BoxFullMessage = FormsMessages::boxFull();

    FieldEditWidget(CKqEditWindow& store, FieldEditorHost* host, QWidget* parent = nullptr);
    ~FieldEditWidget() override;

    CKqEditWindow& store() const { return m_store; }
    FieldEditorHost* host() const { return m_host; }

    // Creates the editor for the store (the store's InitFieldEdit with this widget).
    virtual bool InitFieldEdit(int controlId, Document* document, int menuId, const DeviceMetrics& metrics, int zoom,
                               uint32_t textColor, uint32_t backColor);

    // The text being edited, with CR LF line breaks.
    QString text() const;

    // --- FieldEditor -------------------------------------------------------------------
    void setText(const QString& text) override;
    void place(int left, int top, int right, int bottom, Alignment alignment) override;
    void setEditorFont(const LogFont& font) override;
    void activate() override;
    // Scrolls the view until the editor is visible; each step stops once a scroll no longer
    // moves the view.
    void scrollIntoView() override;

    // --- editing operations --------------------------------------------------------------
    // Pastes the clipboard text through the paste rules; false when it was refused.
    bool Paste();
    // Inserts a text as a paste: a text of two or more characters enclosed in double quotes
    // loses them (blanks and line breaks after the closing quote do not count), then the
    // whole box text gets CR before every bare LF and loses its trailing white space, and is
    // stored. False (and nothing changes) when the result would not fit the box.
    bool PasteText(const QString& pasted);
    // Selects the whole text with the caret at its start.
    void SelectWholeText();
    // Selects characters 0 ... 65535 (the caret at the end) and shows the caret.
    void SelectAllCharacters();
    // The state of the undo command; texts by the language index (1 = English).
    void UpdateUndoMenuItem(CommandUI& ui, int languageIndex) const;
    bool canUndo() const { return m_canUndo; }

    // The paste rules on their own.
    static QString StripEnclosingQuotes(const QString& pasted);
    static QString CleanPastedText(const QString& text);

    // The context menu of a store without a menu resource: its own items, or the three
    // fixed ones.
    QMenu* buildOwnContextMenu(QWidget* parent) const;

    // The alignment the box is showing.
    Alignment alignment() const { return m_alignment; }
    // The box position in device pixels relative to the whole document.
    QRect documentRect() const { return m_documentRect; }
    // Places the widget again after the view scrolled.
    void updatePlacement();

    // Whether a text (with CR LF or LF breaks) fits the box as the sheet lays it out here,
    // at every other zoom and on the paper.
    bool fitsBox(const QString& text) const;
    // The layout of the text on the screen.
    const FieldEditWidgetLayout& textLayout() const { return *m_layout; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

    // The focus message; a subclass extends it.
    virtual void OnSetFocus(QFocusEvent* event);
    // Told after the Insert key flipped the insert mode.
    virtual void onInsertModeToggled() {}

    // Shared by the form editors: Page Up/Down scroll the view 700 logical units, keeping
    // the horizontal position; true when the key was one of them.
    bool scrollViewForPageKey(const QKeyEvent* event);

private:
    // The box as laid out at another zoom or on the paper.
    struct OtherPlace {
        MetricRect rect;
        unsigned format = 0;
        const TextMeasurer* metrics = nullptr;
    };
    // The measurer of a font on a device, kept for as long as the editor lives: a clerk
    // moves between few fonts, and each is wanted again at every box.
    const TextMeasurer& measurerFor(const LogFont& font, const MetricMapper& mapper, bool onScreen) const;
    // The box at every other zoom and on paper, measured when a text first grows in it:
    // that takes a font for each zoom step, which the opening of a document must not wait for.
    const std::vector<OtherPlace>& otherPlaces() const;
    void applyColors();
    void applyAlignment(Alignment alignment);
    // Lays the text out as the sheet draws the current box, and sizes the widget to hold
    // the box and the text's rectangle.
    void updateTextPlacement();
    // Types a text at the caret (a selection or, in overwrite mode, the next character is
    // replaced); false when the box refused it.
    bool typeText(const QString& typed);
    // Whether a changed text may replace the present one: it is no longer, or it fits.
    bool mayBecome(const QString& text) const;
    // Whether the caret stands where typing was refused, with the text as it was then.
    bool isAtRefusal() const;
    void rememberRefusal();
    // Whether the box is too low for two lines, here, at another zoom or on the paper.
    bool isOneLineBox() const;
    void refuse();
    // Hands the changed text to the store.
    void reportChange();
    QString plainWithSelectionReplaced(const QTextCursor& cursor, const QString& insert) const;
    static QString toEditorText(const QString& stored);
    // The text with LF line breaks.
    QString editorText() const;

    CKqEditWindow& m_store;
    FieldEditorHost* m_host;
    Alignment m_alignment = Left;
    QRect m_boxRect;  // the box, in document pixels
    QRect m_documentRect;  // the widget, in document pixels
    LogFont m_editorFont;
    FieldEditWidgetLayout* m_layout = nullptr;  // owned by the text document
    std::unique_ptr<TextMeasurer> m_measurer;
    // The box last placed: whether the sheet's font draws it, and whether its other places
    // are still to be measured.
    struct PlacedBox {
        int index = 0;
        int row = 0;
        int alignment = 0;
        bool sheetFont = false;
        bool pending = false;
    };
    mutable PlacedBox m_placed;
    mutable std::vector<OtherPlace> m_otherPlaces;
    struct CachedMeasurer {
        LogFont font;
        int dpiX, dpiY;
        bool onScreen;
        std::unique_ptr<TextMeasurer> measurer;
    };
    mutable std::vector<CachedMeasurer> m_measurers;
    bool m_settingText = false;
    // The box whose text the editor shows.
    int m_shownField = -1;
    int m_shownRow = -1;
    bool m_canUndo = false;
    // Where typing was refused for lack of room: caret position, selection anchor and
    // document revision; m_refusedAt -1 when nothing is refused there.
    int m_refusedAt = -1;
    int m_refusedAnchor = -1;
    int m_refusedRevision = -1;
};
