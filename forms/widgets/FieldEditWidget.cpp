#include "forms/widgets/FieldEditWidget.h"

#include "forms/widgets/FieldEditorHost.h"
#include "platform/model/CommandTarget.h"
#include "platform/model/Document.h"
#include "platform/render/FontResolver.h"
#include "platform/widgets/AcceleratorTable.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <QTextLayout>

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
    case FieldEditor::Center:
        return Qt::AlignHCenter;
    case FieldEditor::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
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
    : QPlainTextEdit(parent ? parent : (host ? host->editorParent() : nullptr)), m_store(store), m_host(host)
{
    // The edit control had no border, no scroll bars and wrapped at its width.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(false);
    setAcceptDrops(false);
    document()->setDocumentMargin(0);
    viewport()->setCursor(Qt::IBeamCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    applyAlignment(Left);
    applyColors();

    connect(this, &QPlainTextEdit::undoAvailable, this, [this](bool available) { m_canUndo = available; });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_settingText)
            markModified();
    });
}

FieldEditWidget::~FieldEditWidget()
{
    if (m_store.editor() == this)
        m_store.DetachEditor();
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
    // Showing a box's text is no edit of the document.
    m_settingText = true;
    setPlainText(toEditorText(text));
    m_settingText = false;
}

void FieldEditWidget::place(int left, int top, int right, int bottom, Alignment alignment)
{
    m_documentRect = QRect(left, top, right - left, bottom - top);
    applyColors();
    if (alignment != m_alignment)
        applyAlignment(alignment);
    updatePlacement();
}

void FieldEditWidget::updatePlacement()
{
    const QPoint scrolled = m_host ? m_host->scrollOffsetPixels() : QPoint();
    setGeometry(m_documentRect.translated(-scrolled));
}

void FieldEditWidget::setEditorFont(const LogFont& font)
{
    setFont(FontResolver::resolve(font, 1.0, this));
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
    // A new style for the box: the text stays, and the layout follows the new alignment.
    m_alignment = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(qtAlignment(alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QString kept = editorText();
    const bool wasSetting = m_settingText;
    m_settingText = true;
    document()->setDefaultTextOption(option);
    setPlainText(kept);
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
    // Laid out line by line as the widget's own plain-text layout does it: the same font,
    // options and width, leading included in every line.
    const qreal margin = document()->documentMargin();
    const qreal width = contentsRect().width() - 2 * margin;
    const QTextOption option = document()->defaultTextOption();
    int lines = 0;
    qreal height = 0;
    for (const QString& paragraph : toEditorText(text).split(u'\n')) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
            ++lines;
        }
        layout.endLayout();
    }
    const qreal room = contentsRect().height() - 2 * margin;
    return lines <= 1 || height <= room + 0.01;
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
    return QPlainTextEdit::event(event);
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
    QPlainTextEdit::keyPressEvent(event);
}

void FieldEditWidget::typeText(const QString& typed)
{
    QTextCursor cursor = textCursor();
    // Overwrite replaces one character, never a line break, and only for printable input.
    const bool overwrite = m_store.GetInsertMode() == 0 && !cursor.hasSelection() && typed != u'\n';
    if (overwrite && !cursor.atBlockEnd())
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    if (!fitsBox(plainWithSelectionReplaced(cursor, typed))) {
        QApplication::beep();
        return;
    }
    cursor.insertText(typed);
    setTextCursor(cursor);
    ensureCursorVisible();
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
    if (!fitsBox(result)) {
        QApplication::beep();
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
        ui.SetText(m_canUndo ? QStringLiteral("&Undo") : QStringLiteral("&Undo (not possible)"));
    else
        ui.SetText(m_canUndo ? QStringLiteral("&Rückgängig") : QStringLiteral("&Rückgängig (nicht möglich)"));
}

// ---------------------------------------------------------------------------------------
// Context menu, focus, change notification

QMenu* FieldEditWidget::buildOwnContextMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    const QVector<CKqEditWindow::ContextMenuItem>& items = m_store.contextMenuItems();
    auto addCommand = [this, menu](int id, const QString& text, unsigned flags) {
        QAction* action = menu->addAction(text);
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
        addCommand(IdCut, QStringLiteral("&Ausschneiden\tStrg+X"), 0);
        addCommand(IdCopy, QStringLiteral("&Kopieren\tStrg+C"), 0);
        addCommand(IdPaste, QStringLiteral("E&infügen\tStrg+V"), 0);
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
    QPlainTextEdit::focusInEvent(event);
}

void FieldEditWidget::markModified()
{
    if (Document* document = m_store.document())
        document->SetModifiedFlag(true);
}
