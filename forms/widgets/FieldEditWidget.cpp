#include "forms/widgets/FieldEditWidget.h"

#include "forms/model/FormsMessages.h"
#include "forms/render/FieldTextOutput.h"
#include "forms/widgets/FieldEditWidgetLayout.h"
#include "forms/widgets/FieldEditorHost.h"
#include "platform/model/CommandTarget.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMeasurer.h"
#include "platform/widgets/AcceleratorTable.h"
#include "platform/widgets/MenuItemText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// The store's menu flags of its own context-menu items.
constexpr unsigned kMenuGrayed = 0x0001;
constexpr unsigned kMenuDisabled = 0x0002;
constexpr unsigned kMenuChecked = 0x0008;
constexpr unsigned kMenuSeparator = 0x0800;

// Page Up / Page Down move the view this far (logical units, 70 mm).
constexpr int kPageScroll = 700;

// Selection of the whole text, caret first, and of "all characters".
constexpr int kWholeTextAnchor = 0xFE00;
constexpr int kAllCharacters = 65535;

// The steps of scrolling the editor into view (logical units), and its margins (pixels).
constexpr int kScrollStep = 150;
constexpr int kTopMargin = 50;
constexpr int kFarAbove = -200;
constexpr int kRightMargin = 20;

QColor colorOf(uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

Qt::Alignment qtAlignment(FieldEditor::Alignment alignment)
{
    switch (alignment) {
    case FieldEditor::Center: return Qt::AlignHCenter;
    case FieldEditor::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

bool isPrintable(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

bool isReturnKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isTabKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

// Ctrl without Alt (AltGr arrives as Ctrl+Alt on some systems) or Meta: not typing.
bool isCommandChord(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    return m.testFlag(Qt::MetaModifier) || (m.testFlag(Qt::ControlModifier) && !m.testFlag(Qt::AltModifier));
}

// Screen rectangle edges as the scrolling rules read them: right and bottom exclusive.
struct Edges {
    int left, top, right, bottom;
};

Edges edgesOf(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

FieldEditWidget::FieldEditWidget(CKqEditWindow& store, FieldEditorHost* host, QWidget* parent)
    : QTextEdit(parent ? parent : (host ? host->editorParent() : nullptr)), m_store(store), m_host(host)
{
    // The edit control had no border and no scroll bars; its lines are the sheet's.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(false);
    setTabChangesFocus(false);
    // The box shows its lines where the sheet draws them, also those of a text from a file
    // that reach below the box: the editor never scrolls its text to follow the caret.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QScrollBar::rangeChanged, this, [bar](int minimum, int maximum) {
            if (minimum != 0 || maximum != 0)
                bar->setRange(0, 0);
        });
    }
    setAcceptDrops(false);
    document()->setDocumentMargin(0);
    m_layout = new FieldEditWidgetLayout(document());
    document()->setDocumentLayout(m_layout);
    viewport()->setCursor(Qt::IBeamCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    applyAlignment(Left);
    applyColors();
    // A view places its editor on a box before the editor is shown; measuring the editor
    // font here would load a font that no box is drawn in.
    if (!m_host)
        updateTextPlacement();

    connect(this, &QTextEdit::undoAvailable, this, [this](bool available) { m_canUndo = available; });
    // A caret that moves, even back to where typing was refused, lets typing go on.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { m_refusedAt = -1; });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_settingText)
            reportChange();
    });
}

FieldEditWidget::~FieldEditWidget()
{
    if (m_store.editor() == this)
        m_store.DetachEditor();
    // The layout outlives this part of the widget; it must not measure with a gone font.
    m_layout->setPlacement(FieldEditWidgetLayout::Placement());
}

bool FieldEditWidget::InitFieldEdit(int controlId, Document* document, int menuId, const DeviceMetrics& metrics,
                                    int zoom, uint32_t textColor, uint32_t backColor)
{
    const bool created = m_store.InitFieldEdit(this, controlId, document, menuId, metrics, zoom, textColor, backColor);
    applyColors();
    return created;
}

// ---------------------------------------------------------------------------------------
// FieldEditor

QString FieldEditWidget::toEditorText(const QString& stored)
{
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString FieldEditWidget::editorText() const
{
    // The raw text keeps non-breaking spaces, which the plain-text export turns into blanks.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QString FieldEditWidget::text() const
{
    QString text = editorText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void FieldEditWidget::setText(const QString& text)
{
    // The store showing the same box with the same text again (the typing ended by a save or
    // a print) leaves the caret and the selection where the clerk had them.
    const bool again = m_shownField == m_store.GetCurrentField() && m_shownRow == m_store.GetCurrentRow() &&
                       editorText() == toEditorText(text);
    const QTextCursor before = textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    // Showing a box's text is no edit of the document.
    m_settingText = true;
    setPlainText(toEditorText(text));
    m_settingText = false;
    m_shownField = m_store.GetCurrentField();
    m_shownRow = m_store.GetCurrentRow();
    if (again) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
}

void FieldEditWidget::place(int left, int top, int right, int bottom, Alignment alignment)
{
    m_boxRect = QRect(left, top, right - left, bottom - top);
    applyColors();
    if (alignment != m_alignment)
        applyAlignment(alignment);
    updateTextPlacement();
    updatePlacement();
    if (m_host)
        setAccessibleName(m_host->fieldAccessibleName(m_store.GetCurrentField(), m_store.GetCurrentRow()));
}

void FieldEditWidget::updateTextPlacement()
{
    const int index = m_store.GetCurrentField();
    const int row = m_store.GetCurrentRow();
    // A view's editor is placed once before the view has made the box fonts: it is not shown
    // there, and measuring the editor font then would load a font that no box is drawn in.
    if (m_host && !m_store.IsCreated()) {
        m_documentRect = m_boxRect;
        return;
    }
    const LogFont* sheetFont = m_host && m_store.HasBox(index, row) ? m_store.ScreenFontFor(index, row) : nullptr;
    MetricRect rect;
    MetricMapper mapper;
    LogFont font;
    int alignment = m_alignment;
    m_documentRect = m_boxRect;
    if (sheetFont) {
        // The box as the view draws its text: that rectangle, font and alignment, mapped as
        // the view maps. A text rectangle reaching above or below the box makes the editor
        // that much higher.
        rect = m_host->fieldTextRect(index, row);
        mapper = m_host->documentMapper();
        font = *sheetFont;
        alignment = m_store.GetAlignment(index, row);
        const int top = std::min(m_boxRect.top(), mapper.toDeviceY(rect.top));
        const int bottom = std::max(m_boxRect.top() + m_boxRect.height(), mapper.toDeviceY(rect.bottom));
        m_documentRect = QRect(m_boxRect.left(), top, m_boxRect.width(), bottom - top);
    } else {
        // Without a view to follow, the box's pixels are the drawing and the editor font
        // draws in it.
        mapper = MetricMapper(MetricMapper::LogicalUnitsPerInch, MetricMapper::LogicalUnitsPerInch);
        rect = {m_boxRect.left(), -m_boxRect.top(), m_boxRect.left() + m_boxRect.width(),
                -(m_boxRect.top() + m_boxRect.height())};
        font = m_editorFont;
    }
    mapper.setOrigin(-m_documentRect.topLeft());

    auto measurer = std::make_unique<TextMeasurer>(font, mapper, viewport());
    setFont(measurer->deviceFont());
    FieldEditWidgetLayout::Placement placement;
    placement.rect = rect;
    placement.format = FieldTextOutput::PlaceForAlignment(alignment, 0, placement.rect);
    placement.metrics = measurer.get();
    placement.mapper = mapper;
    placement.font = measurer->deviceFont();
    m_layout->setPlacement(placement);
    m_measurer = std::move(measurer);

    m_otherPlaces.clear();
    m_placed = {index, row, alignment, sheetFont != nullptr, sheetFont != nullptr};
}

const std::vector<FieldEditWidget::OtherPlace>& FieldEditWidget::otherPlaces() const
{
    if (!m_placed.pending)
        return m_otherPlaces;
    // Measured once per placement: every further key in the box finds them.
    const PlacedBox& of = m_placed;
    m_placed.pending = false;
    for (const FieldEditorHost::TextPlace& place : m_host->fieldTextPlaces(of.index, of.row)) {
        OtherPlace other;
        other.rect = place.rect;
        other.format = FieldTextOutput::PlaceForAlignment(of.alignment, 0, other.rect);
        other.metrics = &measurerFor(place.font, place.mapper, place.onScreen);
        m_otherPlaces.push_back(other);
    }
    return m_otherPlaces;
}

const TextMeasurer& FieldEditWidget::measurerFor(const LogFont& font, const MetricMapper& mapper, bool onScreen) const
{
    for (const CachedMeasurer& cached : m_measurers) {
        if (cached.font == font && cached.dpiX == mapper.dpiX() && cached.dpiY == mapper.dpiY() &&
            cached.onScreen == onScreen)
            return *cached.measurer;
    }
    // Widths do not depend on where the drawing starts, only on the font and the device.
    const MetricMapper unmoved(mapper.dpiX(), mapper.dpiY());
    m_measurers.push_back(
        {font, mapper.dpiX(), mapper.dpiY(), onScreen,
         std::make_unique<TextMeasurer>(font, unmoved, onScreen ? static_cast<QPaintDevice*>(viewport()) : nullptr)});
    return *m_measurers.back().measurer;
}

void FieldEditWidget::updatePlacement()
{
    const QPoint scrolled = m_host ? m_host->scrollOffsetPixels() : QPoint();
    setGeometry(m_documentRect.translated(-scrolled));
}

void FieldEditWidget::setEditorFont(const LogFont& font)
{
    // The sheet's screen font draws the box when there is a sheet; the editor font else,
    // and only then does a new editor font move the text.
    m_editorFont = font;
    if (!m_placed.sheetFont)
        updateTextPlacement();
}

void FieldEditWidget::activate()
{
    show();
    setFocus(Qt::OtherFocusReason);
}

void FieldEditWidget::applyColors()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Text, colorOf(m_store.textColor()));
    colors.setColor(QPalette::Base, colorOf(m_store.backColor()));
    setPalette(colors);
}

void FieldEditWidget::applyAlignment(Alignment alignment)
{
    // A new style for the box: the text stays; the lines follow with the next placement.
    m_alignment = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(qtAlignment(alignment));
    const bool wasSetting = m_settingText;
    m_settingText = true;
    document()->setDefaultTextOption(option);
    m_settingText = wasSetting;
}

void FieldEditWidget::scrollIntoView()
{
    if (!m_host)
        return;
    // One step of scrolling; false when the view did not move (its range is at an end).
    auto scrollTo = [this](int x, int y) {
        const QPoint before = m_host->scrollPositionLogical();
        m_host->scrollToLogical(x, y);
        return m_host->scrollPositionLogical() != before;
    };
    auto editor = [this] { return edgesOf(QRect(mapToGlobal(QPoint(0, 0)), size())); };
    auto view = [this] { return edgesOf(m_host->viewScreenRect()); };
    auto position = [this] { return m_host->scrollPositionLogical(); };

    while (editor().bottom > view().bottom) {
        if (editor().top - kTopMargin <= view().top)
            break;
        if (!scrollTo(position().x(), position().y() - kScrollStep))
            break;
    }
    while (editor().top < view().top) {
        const int y = editor().top <= kFarAbove ? position().y() + kScrollStep : 0;
        if (!scrollTo(position().x(), y))
            break;
    }
    while (editor().right > view().right - kRightMargin) {
        if (!scrollTo(position().x() + kScrollStep, position().y()))
            break;
    }
    while (editor().left < view().left) {
        if (!scrollTo(position().x() - kScrollStep, position().y()))
            break;
    }
}

// ---------------------------------------------------------------------------------------
// Box limits

bool FieldEditWidget::fitsBox(const QString& text) const
{
    // Laid out as the sheet lays it out, the text must stay inside the box; the print check
    // and the box dialogs keep to the same rule.
    const FieldEditWidgetLayout::Placement& placement = m_layout->placement();
    if (!placement.metrics)
        return true;
    if (!TextLayout::fitsInside(placement.rect, text, placement.format, *placement.metrics))
        return false;
    const std::vector<OtherPlace>& places = otherPlaces();
    return std::all_of(places.begin(), places.end(), [&text](const OtherPlace& place) {
        return TextLayout::fitsInside(place.rect, text, place.format, *place.metrics);
    });
}

bool FieldEditWidget::mayBecome(const QString& text) const
{
    return text.size() <= editorText().size() || fitsBox(text);
}

void FieldEditWidget::refuse()
{
    QApplication::beep();
    if (m_host)
        m_host->showStatusMessage(BoxFullMessage);
}

QString FieldEditWidget::plainWithSelectionReplaced(const QTextCursor& cursor, const QString& insert) const
{
    const QString plain = editorText();
    return plain.left(cursor.selectionStart()) + insert + plain.mid(cursor.selectionEnd());
}

// ---------------------------------------------------------------------------------------
// Keys

bool FieldEditWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (AcceleratorTable::isProgramShortcut(key) || isTabKey(key)) {
            // Not ours: the program's shortcut gets the key.
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isTabKey(key)) {
            // Neither a tab character nor a focus move: Tab belongs to the program.
            keyPressEvent(key);
            return true;
        }
    }
    return QTextEdit::event(event);
}

void FieldEditWidget::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        m_store.SetInsertMode(m_store.GetInsertMode() ? 0 : 1);
        onInsertModeToggled();
        event->accept();
        return;
    }
    // A program key that no shortcut took (no window around, say) still is the program's.
    if (const int command = AcceleratorTable::commandForKey(event)) {
        if (m_host)
            m_host->routeCommand(command);
        event->accept();
        return;
    }
    if (isTabKey(event)) {
        event->accept();
        return;
    }
    if (isReturnKey(event)) {
        typeText(QStringLiteral("\n"));
        event->accept();
        return;
    }
    if (!isCommandChord(event) && isPrintable(event->text())) {
        typeText(event->text());
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool FieldEditWidget::typeText(const QString& typed)
{
    QTextCursor cursor = textCursor();
    // Overwrite replaces one character, never a line break, and only for printable input.
    const bool overwrite = m_store.GetInsertMode() == 0 && !cursor.hasSelection() && typed != u'\n';
    if (overwrite && !cursor.atBlockEnd())
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    // What is typed after a refusal belongs after what was refused: a narrower letter that
    // still fits would leave a word with a letter missing ("Amei" for "Amerika"), and text
    // after a refused line break would be glued to the line before. It is refused too,
    // until the caret moves or the text changes otherwise. Return may still begin a line
    // where a letter found no room.
    const bool afterRefusal = typed != u'\n' && isAtRefusal();
    if (afterRefusal || !mayBecome(plainWithSelectionReplaced(cursor, typed))) {
        // A box of one line never takes a line break: refusing Return there loses nothing
        // that follows, so typing goes on at the end of the line.
        if (typed != u'\n' || !isOneLineBox())
            rememberRefusal();
        refuse();
        return false;
    }
    m_refusedAt = -1;
    cursor.insertText(typed);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

bool FieldEditWidget::isAtRefusal() const
{
    const QTextCursor caret = textCursor();
    return m_refusedAt >= 0 && caret.position() == m_refusedAt && caret.anchor() == m_refusedAnchor &&
           document()->revision() == m_refusedRevision;
}

void FieldEditWidget::rememberRefusal()
{
    const QTextCursor caret = textCursor();
    m_refusedAt = caret.position();
    m_refusedAnchor = caret.anchor();
    m_refusedRevision = document()->revision();
}

bool FieldEditWidget::isOneLineBox() const
{
    // Two lines, however short, do not fit: no line break can ever be taken here.
    return !fitsBox(QStringLiteral("\n"));
}

void FieldEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // The committed text is typed like keys; the text still being composed stays with the
    // input method.
    const QString committed = event->commitString();
    if (committed.isEmpty() && event->replacementLength() == 0) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    if (event->replacementLength() > 0) {
        QTextCursor cursor = textCursor();
        const int from = std::clamp(cursor.position() + event->replacementStart(), 0, int(editorText().size()));
        cursor.setPosition(from);
        cursor.setPosition(std::min(from + event->replacementLength(), int(editorText().size())),
                           QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // Line breaks come as Return would; other control characters are not typed.
    QString typed;
    auto flush = [this, &typed] {
        const bool taken = typed.isEmpty() || typeText(typed);
        typed.clear();
        return taken;
    };
    bool taken = true;
    for (QChar c : committed) {
        if (c == u'\n' || c == u'\r') {
            taken = flush() && typeText(QStringLiteral("\n"));
        } else if (c.isPrint()) {
            typed.append(c);
            // In overwrite mode each character replaces one.
            if (m_store.GetInsertMode() == 0)
                taken = flush();
        }
        if (!taken)
            break;
    }
    if (taken)
        flush();
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&composing);
    event->accept();
}

bool FieldEditWidget::scrollViewForPageKey(const QKeyEvent* event)
{
    if (!m_host || (event->key() != Qt::Key_PageDown && event->key() != Qt::Key_PageUp))
        return false;
    const QPoint position = m_host->scrollPositionLogical();
    const int step = event->key() == Qt::Key_PageDown ? -kPageScroll : kPageScroll;
    m_host->scrollToLogical(position.x(), position.y() + step);
    return true;
}

// ---------------------------------------------------------------------------------------
// Paste and selection

QString FieldEditWidget::StripEnclosingQuotes(const QString& pasted)
{
    qsizetype end = pasted.size();
    while (end > 0 && pasted.at(end - 1).isSpace())
        --end;
    const QStringView body = QStringView(pasted).left(end);
    if (body.size() < 2 || body.front() != u'"' || body.back() != u'"')
        return pasted;
    return body.mid(1, body.size() - 2).toString() + pasted.mid(end);
}

QString FieldEditWidget::CleanPastedText(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            result.append(u'\r');
        result.append(text.at(i));
    }
    qsizetype end = result.size();
    while (end > 0 && result.at(end - 1).isSpace())
        --end;
    result.truncate(end);
    return result;
}

bool FieldEditWidget::Paste()
{
    return PasteText(QGuiApplication::clipboard()->text());
}

bool FieldEditWidget::PasteText(const QString& pasted)
{
    const QString inserted = toEditorText(StripEnclosingQuotes(pasted));
    QTextCursor cursor = textCursor();
    const QString result = CleanPastedText(plainWithSelectionReplaced(cursor, inserted));
    if (!mayBecome(result)) {
        refuse();
        return false;
    }
    cursor.insertText(inserted);
    setTextCursor(cursor);
    // The store takes what the box holds now, and the box shows the cleaned text.
    const QString text = CleanPastedText(m_store.GetCurrentText());
    m_store.SetCurrentText(text);
    return true;
}

void FieldEditWidget::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        PasteText(source->text());
}

bool FieldEditWidget::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

QMimeData* FieldEditWidget::createMimeDataFromSelection() const
{
    // Box texts are plain text; another program gets no formatting with them.
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    return data;
}

void FieldEditWidget::SelectWholeText()
{
    QTextCursor cursor = textCursor();
    const int length = int(editorText().size());
    cursor.setPosition(std::min(kWholeTextAnchor, length));
    cursor.setPosition(0, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void FieldEditWidget::SelectAllCharacters()
{
    QTextCursor cursor = textCursor();
    const int length = int(editorText().size());
    cursor.setPosition(0);
    cursor.setPosition(std::min(kAllCharacters, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void FieldEditWidget::UpdateUndoMenuItem(CommandUI& ui, int languageIndex) const
{
    ui.SetEnabled(m_canUndo);
    if (languageIndex == 1)
        ui.SetText(m_canUndo ? FormsMessages::undoEn() : FormsMessages::undoNotPossibleEn());
    else
        ui.SetText(m_canUndo ? FormsMessages::undo() : FormsMessages::undoNotPossible());
}

// ---------------------------------------------------------------------------------------
// Context menu, focus, change notification

QMenu* FieldEditWidget::buildOwnContextMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    const QVector<CKqEditWindow::ContextMenuItem>& items = m_store.contextMenuItems();
    auto addCommand = [this, menu](int id, const QString& text, unsigned flags) {
        QAction* action = menu->addAction(QString());
        MenuItemText::apply(action, text);
        action->setData(id);
        action->setEnabled(!(flags & (kMenuGrayed | kMenuDisabled)));
        if (flags & kMenuChecked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        FieldEditorHost* host = m_host;
        QObject::connect(action, &QAction::triggered, menu, [host, id] {
            if (host)
                host->routeCommand(id);
        });
    };
    if (items.isEmpty()) {
        addCommand(IdCut, FormsMessages::cutMenuText(), 0);
        addCommand(IdCopy, FormsMessages::copyMenuText(), 0);
        addCommand(IdPaste, FormsMessages::pasteMenuText(), 0);
        return menu;
    }
    for (const CKqEditWindow::ContextMenuItem& item : items) {
        if (item.flags & kMenuSeparator)
            menu->addSeparator();
        else
            addCommand(item.commandId, item.text, item.flags);
    }
    return menu;
}

void FieldEditWidget::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (m_store.contextMenuId() != 0 && m_host &&
        m_host->showContextMenu(m_store.contextMenuId(), event->globalPos(), this))
        return;
    // Owned by the top-level window, as the popup of the edit control was.
    QMenu* menu = buildOwnContextMenu(window());
    menu->exec(event->globalPos());
    delete menu;
}

void FieldEditWidget::focusInEvent(QFocusEvent* event)
{
    OnSetFocus(event);
}

void FieldEditWidget::OnSetFocus(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
}

void FieldEditWidget::reportChange()
{
    // Only the box the store put the editor on takes the text.
    const bool showsCurrentBox =
        m_store.editor() == this && m_shownField == m_store.GetCurrentField() && m_shownRow == m_store.GetCurrentRow();
    if (showsCurrentBox)
        m_store.EditorTextChanged(text());
}
