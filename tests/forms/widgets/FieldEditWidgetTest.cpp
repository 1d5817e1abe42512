/*
 * Tests the editor widget that sits over a form box. Each fixture test gets a store of boxes, a
 * document with a modified flag, a view and the editor. It drives the editor with simulated keys,
 * input method commits, pastes and command ids, then checks the editor's text, the store's text
 * and the modified flag. The store and text() use CRLF breaks while the widget's plain text shows
 * LF. Several tests compare the editor's grabbed viewport, pixel by pixel, with the sheet's own
 * FieldTextOutput drawing through the helpers below. The two plain TESTs build their own window,
 * view, store and editor to reach window shortcuts and the status bar.
 */
#include "forms/model/FormsMessages.h"
#include "tests/forms/widgets/FormViewFixture.h"

#include "forms/render/FieldTextOutput.h"
#include "forms/widgets/FieldEditWidgetLayout.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/QPainterCanvas.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <vector>

namespace {

using FieldEditWidgetTest = FormViewFixture<FieldEditWidget>;

}  // namespace

TEST_F(FieldEditWidgetTest, ShowsAndReturnsTextsWithCrLf)
{
    // The widget shows one LF where the stored text has CRLF, and text() gives the CRLF form back;
    // only showing a text must leave the modified flag clear.
    edit(1, QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(editor->toPlainText(), "Zeile 1\nZeile 2");
    EXPECT_EQ(editor->text(), "Zeile 1\r\nZeile 2");
    EXPECT_FALSE(document.IsModified()) << "showing a box's text is no edit";
}

TEST_F(FieldEditWidgetTest, MovingFromBoxToBoxIsNoEdit)
{
    // Text and font are set before the flag is cleared, so only the selection changes that follow
    // can set it.
    store.SetFieldText(1, QStringLiteral("Hamburg"), 1);
    store.SetFieldFont(1, 1, 3);
    document.SetModifiedFlag(false);
    store.SelectField(1, 1);
    store.SelectField(0, 1);
    store.SelectField(1, 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(editor->text(), "Hamburg");
}

TEST_F(FieldEditWidgetTest, KeepsNonBreakingSpaces)
{
    // A non-breaking space must survive both the editor and the trip back to the store after box 0
    // is selected.
    const QString text = QStringLiteral("Nr.\u00A012\r\nZeile");
    edit(1, text);
    EXPECT_EQ(editor->text(), text);
    store.SelectField(0, 1);
    EXPECT_EQ(store.GetFieldText(1, 1), text);
}

TEST_F(FieldEditWidgetTest, UndoMenuItemState)
{
    // An empty box with nothing typed has nothing to undo, so the item is disabled and its text
    // says so.
    edit(1, QString());
    CommandUI ui;
    editor->UpdateUndoMenuItem(ui, 0);
    EXPECT_FALSE(ui.enabled);
    EXPECT_EQ(ui.text, "&Rückgängig (nicht möglich)");
    QTest::keyClicks(editor, QStringLiteral("x"));
    editor->UpdateUndoMenuItem(ui, 0);
    EXPECT_TRUE(ui.enabled);
    EXPECT_EQ(ui.text, "&Rückgängig");
    // With 1 as the second argument the same item reads "&Undo"; with 0 it reads the German text.
    editor->UpdateUndoMenuItem(ui, 1);
    EXPECT_EQ(ui.text, "&Undo");
}

TEST_F(FieldEditWidgetTest, TypingMarksTheDocumentModified)
{
    edit(0, QString());
    // Each typed key goes into the box and also sets the document's modified flag.
    QTest::keyClicks(editor, QStringLiteral("DE"));
    EXPECT_EQ(editor->text(), "DE");
    EXPECT_TRUE(document.IsModified());
}

TEST_F(FieldEditWidgetTest, OverwriteReplacesOnlyPrintableInputAndNeverALineBreak)
{
    struct Case {
        const char* name;
        QString text;
        int caret;
        // With a value of zero or more, the selection runs from the caret to this position.
        int selectionEnd;  // -1: no selection
        Qt::Key key;
        QString typed;
        QString result;
    };
    // Overwrite rules, traced for one case: in "ab\r\ncd" with the caret at 2, X lands before the
    // break, giving "abX\r\ncd", and the break is kept.
    const Case cases[] = {
        {"a letter replaces the next one", "abc", 0, -1, Qt::Key_X, "X", "Xbc"},
        {"a selection is replaced and nothing more", "abc", 0, 2, Qt::Key_Y, "Y", "Yc"},
        {"the line break after the caret stays", "ab\r\ncd", 2, -1, Qt::Key_X, "X", "abX\r\ncd"},
        {"at the end the letter is added", "ab", 2, -1, Qt::Key_X, "X", "abX"},
        {"Backspace removes only the character before", "abc", 2, -1, Qt::Key_Backspace, "", "ac"},
        {"Return inserts a line break and removes nothing", "abc", 1, -1, Qt::Key_Return, "", "a\r\nbc"},
        {"Tab inserts nothing", "abc", 1, -1, Qt::Key_Tab, "", "abc"},
    };
    for (const Case& c : cases) {
        edit(1, c.text, c.caret);
        if (c.selectionEnd >= 0) {
            QTextCursor cursor = editor->textCursor();
            // KeepAnchor leaves the anchor at the caret and moves only the position, so the
            // selection covers caret..selectionEnd.
            cursor.setPosition(c.selectionEnd, QTextCursor::KeepAnchor);
            editor->setTextCursor(cursor);
        }
        // Mode 0 is overwrite: the insert key test shows 1 inserting and 0 replacing. It is set
        // after the box is opened, so every case types in overwrite mode.
        store.SetInsertMode(0);
        // An empty typed string marks a key with no text, such as Backspace, Return or Tab, which
        // is sent as one click.
        if (c.typed.isEmpty())
            QTest::keyClick(editor, c.key);
        else
            QTest::keyClicks(editor, c.typed);
        EXPECT_EQ(editor->text(), c.result) << c.name;
    }
}

TEST_F(FieldEditWidgetTest, InsertKeyFlipsTheInsertMode)
{
    // The test starts from insert mode, so the first Insert switches to overwrite. There X
    // replaces "a"; after the second Insert, Y is inserted after X, giving "XYbc".
    ASSERT_EQ(store.GetInsertMode(), 1);
    edit(0, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Insert);
    EXPECT_EQ(store.GetInsertMode(), 0);
    QTest::keyClicks(editor, QStringLiteral("X"));
    EXPECT_EQ(editor->text(), "Xbc");
    QTest::keyClick(editor, Qt::Key_Insert);
    EXPECT_EQ(store.GetInsertMode(), 1);
    QTest::keyClicks(editor, QStringLiteral("Y"));
    EXPECT_EQ(editor->text(), "XYbc");
}

TEST_F(FieldEditWidgetTest, PasteRules)
{
    struct Case {
        const char* name;
        QString boxText;
        int caret;
        QString pasted;
        QString stored;
    };
    // Paste rules, traced for one case: "\"Zeile 1\nZeile 2\"\r\n" loses its trailing break and
    // its enclosing quotes, and its LF becomes CRLF, leaving "Zeile 1\r\nZeile 2".
    const Case cases[] = {
        {"bare line feeds get carriage returns", "", 0, "Zeile 1\nZeile 2", "Zeile 1\r\nZeile 2"},
        {"a quoted text loses its quotes", "", 0, "\"Hamburg\"", "Hamburg"},
        {"a quote at the start only stays", "", 0, "\"Hamburg", "\"Hamburg"},
        {"a quoted cell with a trailing break", "", 0, "\"Zeile 1\nZeile 2\"\r\n", "Zeile 1\r\nZeile 2"},
        {"a single quote is no enclosed text", "", 0, "\"", "\""},
        {"quotes typed into the box stay", "\"Firma\"", 1, "Neue ", "\"Neue Firma\""},
        {"trailing white space goes", "Hafen", 5, "  \r\n", "Hafen"},
        {"pasted in the middle", "Hamburg", 3, "-", "Ham-burg"},
    };
    for (const Case& c : cases) {
        edit(1, c.boxText, c.caret);
        // PasteText returns true when the paste was taken. After it, the store, the editor and the
        // modified flag must all agree.
        EXPECT_TRUE(editor->PasteText(c.pasted)) << c.name;
        EXPECT_EQ(store.GetFieldText(1, 1), c.stored) << c.name;
        EXPECT_EQ(editor->text(), c.stored) << c.name;
        EXPECT_TRUE(document.IsModified()) << c.name;
    }
}

TEST_F(FieldEditWidgetTest, PasteCommandTakesTheClipboard)
{
    edit(1, QString());
    // The clipboard holds a quoted two-line text, so the paste command must apply the same quote
    // and line break rules as PasteText.
    QGuiApplication::clipboard()->setText(QStringLiteral("\"Musterfirma\nHauptstr. 1\""));
    // 57637 is the id the editor's own context menu gives its "E&infügen" item.
    EXPECT_TRUE(view->OnCommand(57637));
    EXPECT_EQ(store.GetFieldText(1, 1), "Musterfirma\r\nHauptstr. 1");
    EXPECT_TRUE(document.IsModified());
}

TEST_F(FieldEditWidgetTest, TextStaysWithinItsBox)
{
    // Box 0 holds one line: typing stops where the text would wrap, Return is refused.
    edit(0, QString());
    // Two hundred W's are far more than one line of a 200-pixel-wide box can hold.
    const QString longText(200, u'W');
    QTest::keyClicks(editor, longText);
    const QString kept = editor->text();
    EXPECT_FALSE(kept.isEmpty());
    // Kept text that fits, where one more W does not fit, shows that typing stopped at exactly the
    // last W with room.
    EXPECT_LT(kept.size(), longText.size());
    EXPECT_TRUE(editor->fitsBox(kept));
    EXPECT_FALSE(editor->fitsBox(kept + u'W'));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->text(), kept);
    // The refused Return must neither change the text nor add a second layout line.
    EXPECT_EQ(editor->document()->lineCount(), 1);

    // Box 1 holds several lines, but not twenty; a paste that needs more is refused whole.
    edit(1, QStringLiteral("Anfang"));
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines.append(QStringLiteral("Zeile %1").arg(i));
    // Twenty lines are more than box 1 holds. The whole paste is refused, so PasteText returns
    // false, the text stays, and the document is not marked.
    EXPECT_FALSE(editor->PasteText(lines.join(u'\n')));
    EXPECT_EQ(editor->text(), "Anfang");
    EXPECT_FALSE(document.IsModified());
    // One added line still fits, so the same box takes this smaller paste.
    EXPECT_TRUE(editor->PasteText(QStringLiteral("\nZeile 2")));
}

TEST_F(FieldEditWidgetTest, AlignmentChangeRebuildsTheBoxAndKeepsTheText)
{
    edit(0, QString());
    QTest::keyClicks(editor, QStringLiteral("Mitte"));
    store.AlignCenter();
    // The alignment must reach both the editor's own enum and the document's default text option,
    // which lays out the lines.
    EXPECT_EQ(editor->alignment(), FieldEditor::Center);
    EXPECT_EQ(editor->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(editor->text(), "Mitte");
    EXPECT_EQ(store.GetFieldText(0, 1), "Mitte");
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(0);
    editor->setTextCursor(cursor);
    // The box is 200 pixels wide, so a centred five-letter word must put the caret well right of
    // the left edge.
    EXPECT_GT(editor->cursorRect().left(), 40) << "the text starts near the middle of the box";
    store.AlignRight();
    EXPECT_EQ(editor->alignment(), FieldEditor::Right);
    EXPECT_EQ(editor->text(), "Mitte");
}

TEST_F(FieldEditWidgetTest, PlacedInPixelsMinusTheScrollPosition)
{
    // Box 0 is placed at its pixel rectangle while the view is unscrolled.
    EXPECT_EQ(editor->geometry(), QRect(20, 20, 200, 16));
    // A negative y scrolls down: the pixel offset read next must be positive, and the box moves up
    // by that much.
    view->ScrollToPosition(QPoint(0, -300));
    const int scrolled = view->scrollOffsetPixels().y();
    ASSERT_GT(scrolled, 0);
    EXPECT_EQ(editor->geometry(), QRect(20, 20 - scrolled, 200, 16));
    store.SelectField(1, 1);
    // Selecting box 1 moves the editor to that box's rectangle, with the same scroll offset taken
    // off.
    EXPECT_EQ(editor->geometry(), QRect(20, 60 - scrolled, 200, 60));
}

TEST_F(FieldEditWidgetTest, PaintsWithTheStoreColours)
{
    // The editor's palette takes the base and text colours from the fixture's store.
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0xDE, 0xFF, 0xD1));
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(0, 0, 0xFF));
}

TEST_F(FieldEditWidgetTest, OwnContextMenuHasTheThreeFixedItems)
{
    // The menu is built without a parent, so the unique_ptr owns it and deletes it at the end of
    // the test.
    std::unique_ptr<QMenu> menu(editor->buildOwnContextMenu(nullptr));
    QStringList texts;
    QList<int> ids;
    QList<QKeySequence> keys;
    for (QAction* action : menu->actions()) {
        texts.append(action->text());
        ids.append(action->data().toInt());
        keys.append(action->shortcut());
    }
    // The three items keep this order, with these texts, Ctrl shortcuts and command ids held in
    // each action's data.
    EXPECT_EQ(texts, QStringList({"&Ausschneiden", "&Kopieren", "E&infügen"}));
    EXPECT_EQ(keys, QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_C),
                                         QKeySequence(Qt::CTRL | Qt::Key_V)}));
    EXPECT_EQ(ids, QList<int>({57635, 57634, 57637}));

    // Its commands go along the route: here the view, which copies the selection.
    edit(0, QStringLiteral("Kopie"));
    editor->selectAll();
    // The second item is the copy item; triggering it with all selected must put the box's text on
    // the clipboard.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Kopie");
}

TEST_F(FieldEditWidgetTest, ProgramKeysReachTheCommandRoute)
{
    // Without a window shortcut the editor still hands the program's keys to the route:
    // Ctrl+Z centres the box instead of undoing.
    edit(0, QString());
    QTest::keyClicks(editor, QStringLiteral("abc"));
    // Ctrl+Z reaches the route as an align command, so the typed "abc" stays instead of being
    // undone.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(store.IsAlignedCenter());
    EXPECT_EQ(editor->text(), "abc");
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(store.IsAlignedLeft());
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(store.IsAlignedRight());
}

// The program's accelerators win over the text box: a window action with the key fires.
TEST(FieldEditWidgetShortcutTest, AcceleratorsWinOverTheEditorsKeys)
{
    TestEnvironment::resetRegistry();
    // Locals are destroyed in reverse order, so declaring the store first keeps it alive past the
    // window.
    CKqEditWindow store;  // outlives the window, whose editor detaches from it
    FakeFormsEnvironment environment;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The view goes into the window's layout; its parent window owns it, the layout and the
    // editor.
    auto* view = new TestFormView(environment, &window);
    layout->addWidget(view);
    store.DefineFields(2, 0, true);
    store.SetFieldRect(0, 10, 10, 300, 80);
    auto* editor = new FieldEditWidget(store, view);
    view->setFieldStore(&store);
    view->setFieldEditor(editor);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(editor->InitFieldEdit(120, nullptr, 0, view->screenMetrics(), 10, 0, 0xFFFFFF));
    store.SelectField(0, 1);
    // Qt::WindowShortcut actions fire only in the active window, so the window is activated and
    // the editor focused before any key.
    QApplication::setActiveWindow(&window);
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    int centred = 0, next = 0, pasted = 0;
    // Each action's triggered signal increments its own counter by reference. The actions are
    // parented to the window, so they are freed with it.
    auto addAction = [&](const QKeySequence& keys, int& counter) {
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, [&counter] { ++counter; });
        window.addAction(action);
    };
    addAction(QKeySequence(Qt::CTRL | Qt::Key_Z), centred);
    addAction(QKeySequence(Qt::Key_Tab), next);
    addAction(QKeySequence(Qt::CTRL | Qt::Key_V), pasted);

    QTest::keyClicks(editor, QStringLiteral("abc"));
    // The window's Ctrl+Z action must fire once and the box must not undo its typing.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(centred, 1);
    EXPECT_EQ(editor->text(), "abc") << "no undo of the box";

    // Tab goes to the window action: no tab character is inserted and the focus stays on the
    // editor.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(editor->toPlainText().contains(u'\t'));
    EXPECT_TRUE(editor->hasFocus()) << "the box does not move the focus itself";

    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    // The window's paste action takes Ctrl+V, so the clipboard's "XYZ" never reaches the box.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(editor->text(), "abc");
}

TEST_F(FieldEditWidgetTest, ScrollIntoViewBringsABoxBelowTheVisiblePartIntoView)
{
    store.SelectField(2, 1);  // 900 pixels down, the view shows 300
    const QRect viewRect = view->viewScreenRect();
    // Before scrolling, the editor's top edge lies below the bottom of the view's screen
    // rectangle.
    ASSERT_GT(editor->mapToGlobal(QPoint(0, 0)).y(), viewRect.bottom());
    editor->scrollIntoView();
    const QRect shown(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    EXPECT_TRUE(viewRect.contains(shown)) << shown.y() << " in " << viewRect.top() << ".." << viewRect.bottom();
    // Scrolling down shows up as a negative y in the view's scroll position.
    EXPECT_LT(view->GetScrollPosition().y(), 0);
}

TEST_F(FieldEditWidgetTest, ScrollIntoViewEndsWhenTheViewCannotScrollFarEnough)
{
    // A box beyond the right end of the scroll range: scrolling stops at the range's end.
    store.SetFieldRect(3, 5000, 20, 5100, 36);
    store.SelectField(3, 1);
    editor->scrollIntoView();
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->maximum());
}

namespace {

// The box's text drawn by the sheet's routine onto an image of the editor's size and
// background, as the view draws it once the box is left.
QImage drawnBySheet(const FieldEditWidget& editor, const TestFormView& view, CKqEditWindow& store, int index,
                    ColorRef textColor, ColorRef backColor)
{
    // The image has the viewport's size, so it can be compared with the grabbed viewport pixel for
    // pixel.
    QImage image(editor.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The ColorRef holds red in its lowest byte, green in the next and blue in the third, and is
    // unpacked in that order.
    image.fill(QColor(int(backColor & 0xFF), int((backColor >> 8) & 0xFF), int((backColor >> 16) & 0xFF)));
    QPainter painter(&image);
    MetricMapper mapper = view.documentMapper();
    // A negative origin at the editor's document rectangle moves the sheet's coordinates so that
    // the box lands where the viewport's 0,0 is.
    mapper.setOrigin(-editor.documentRect().topLeft());
    QPainterCanvas canvas(painter, mapper, false);
    canvas.setTextColor(textColor);
    FieldTextOutput(store, view.screenMetrics()).DrawField(canvas, view.fieldTextRect(index, 1), index, 1, 0);
    return image;
}

int differingPixels(const QImage& a, const QImage& b)
{
    // Both images are converted to RGB32 so that the premultiplied image and the grabbed one
    // compare by colour, not by format.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    // Images of different sizes count as wholly different, so no equality check can pass for them.
    if (left.size() != right.size())
        return left.width() * left.height();
    int count = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y);
    return count;
}

// Keys with any character, umlauts too (the test library's key clicks know ASCII only).
void typeKeys(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // Key_unknown with a text makes the widget act on the character alone, so letters outside
        // ASCII arrive as typed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void commit(QWidget* widget, const QString& text, const QString& composing = QString())
{
    // The composing string is the preedit, shown but not committed, and no attributes are set. An
    // empty composing string means only the commit string is typed.
    QInputMethodEvent event(composing, {});
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// What the clerk sees while typing is what the sheet draws after the box is left: the
// same line breaks (at blanks only, never after a hyphen) and the same pixels.
TEST_F(FieldEditWidgetTest, ShowsItsTextOnThePixelsTheSheetDrawsItOn)
{
    struct Case {
        const char* name;
        QString text;
        int alignment;
        int lines;
    };
    // A text with no blank, such as the hyphenated number, stays on one line, since lines break
    // only at blanks.
    const Case cases[] = {
        {"a hyphenated number stays one line", "Warenverkehrsbescheinigung-EUR.1-Nummer-12345-67890", 0, 1},
        {"words wrap at blanks", "Müller & Söhne GmbH Hafenstraße 12 Hamburg Waltershof", 0, 2},
        {"line breaks of the text", "Zeile 1\r\nZeile 2", 0, 2},
        {"centred", "Zollamt Hamburg Hafen", CKqEditWindow::AlignCenterBits, 1},
        {"right-aligned", "1.234,56 EUR", CKqEditWindow::AlignRightBits, 1},
    };
    editor->setCursorWidth(0);  // the caret blinks; the sheet has none
    for (const Case& c : cases) {
        edit(1, c.text);
        // Alignment values other than the centre and right bits fall through to left alignment.
        if (c.alignment == CKqEditWindow::AlignCenterBits)
            store.AlignCenter();
        else if (c.alignment == CKqEditWindow::AlignRightBits)
            store.AlignRight();
        else
            store.AlignLeft();
        EXPECT_EQ(editor->document()->lineCount(), c.lines) << c.name;
        // The editor's own layout must count the same lines as the QTextDocument, so the two break
        // the text alike.
        EXPECT_EQ(editor->textLayout().lines().lines.size(), c.lines) << c.name;
        const QImage shown = editor->viewport()->grab().toImage();
        const QImage drawn = drawnBySheet(*editor, *view, store, 1, kTextColor, kBackColor);
        EXPECT_EQ(differingPixels(shown, drawn), 0) << c.name;
        // A blank image filled with the drawn image's corner colour serves as a baseline, with
        // that corner taken as background.
        QImage empty(drawn.size(), drawn.format());
        empty.fill(drawn.pixel(0, 0));
        // At least 21 differing pixels per line show that text was drawn, so the zero difference
        // above is not two blank images matching.
        EXPECT_GT(differingPixels(drawn, empty), 20 * c.lines) << c.name << ": the text is drawn";
    }
}

TEST_F(FieldEditWidgetTest, TextStartsWhereTheSheetStartsIt)
{
    // Left-aligned texts begin 10 logical units inside the box, on the box's top line.
    edit(1, QStringLiteral("Hamburg"));
    const MetricMapper mapper = view->documentMapper();
    const MetricRect rect = view->fieldTextRect(1, 1);
    const QRect caret = editor->cursorRect(editor->textCursor());
    // The caret sits at the sheet's text rectangle plus its inset, changed to device units and
    // moved by the editor's document rectangle.
    EXPECT_EQ(caret.left(), mapper.toDeviceX(rect.left + FieldTextOutput::LeftInset) - editor->documentRect().left());
    EXPECT_EQ(caret.top(), mapper.toDeviceY(rect.top) - editor->documentRect().top());
    EXPECT_GT(caret.left(), 0);
}

// Box 1 holds four lines. Its last line taken, Return is refused, and the next line typed
// blind is not glued to the end of the last one: the text stays as stored, and the editor
// shows it as the sheet draws it.
TEST_F(FieldEditWidgetTest, ARefusedLineBreakLeavesTheFullBoxAsItIs)
{
    editor->setCursorWidth(0);
    const QString threeLines = QStringLiteral("Zeile 1\r\nZeile 2\r\nZeile 3");
    // Caret positions count the editor's LF breaks. The two CRLF breaks shrink 25 characters to
    // 23, so size minus 2 is the end of the text.
    edit(1, threeLines, int(threeLines.size()) - 2);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Zeile 4"));
    const QString full = threeLines + QStringLiteral("\r\nZeile 4");
    ASSERT_EQ(editor->text(), full) << "one line from full, the fourth is taken";

    // The box is full, so this Return is refused; the following "Zeile 5" and "6" are refused with
    // it.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Zeile 5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("6"));
    EXPECT_EQ(editor->text(), full);
    // Neither the layout nor the vertical scroll bar may move after the refused keys.
    EXPECT_EQ(editor->textLayout().lines().lines.size(), 4);
    EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
    const QImage shown = editor->viewport()->grab().toImage();
    // The store gets the editor's text so that the sheet draws the same text the editor shows.
    store.SetFieldText(1, editor->text(), 1);
    EXPECT_EQ(differingPixels(shown, drawnBySheet(*editor, *view, store, 1, kTextColor, kBackColor)), 0);

    // Three CRLF breaks give minus 3, which again puts the caret at the end: after "Zeile 4".
    edit(1, full, int(full.size()) - 3);
    QTest::keyClick(editor, Qt::Key_Return);
    // A key that changes the text or moves the caret ends it: typing goes on.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QStringLiteral("a"));
    // Backspace removed "4" and ended the refusal, so the "a" was taken.
    EXPECT_EQ(editor->text(), threeLines + QStringLiteral("\r\nZeile a"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Home moves the caret after the refused Return, so "Z" goes in at the start of the last line.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, QStringLiteral("Z"));
    EXPECT_EQ(editor->text(), threeLines + QStringLiteral("\r\nZZeile a"));
}

// Once a letter finds no room, what follows it at that place is refused too: the box keeps a
// beginning of what was typed, never a text with letters left out ("Amei" for "Amerika").
// Moving the caret or another change of the text ends that. A box of one line is not held
// up by a refused Return.
TEST_F(FieldEditWidgetTest, WhatFollowsARefusedKeyIsRefusedTooUntilTheCaretMoves)
{
    // Box 0 holds one line of i's such that a W no longer fits after them, an i still does.
    QString full;
    // The loop stops at the longest run of i's that a W no longer fits after. One i fewer plus W
    // still fits, so the deleting case expects full.chopped(1) + W.
    while (editor->fitsBox(full + u'W'))
        full += u'i';
    ASSERT_TRUE(editor->fitsBox(full + u'i')) << "the narrow letter would fit";
    const int end = int(full.size());

    // A step is either a text typed key by key or one key.
    struct Step {
        QString typed;
        Qt::Key key = Qt::Key_unknown;
    };
    // The key member keeps its default Key_unknown, so a step built from text is typed as text.
    auto keys = [](const char* text) { return Step{QString::fromUtf8(text)}; };
    auto key = [](Qt::Key k) { return Step{QString(), k}; };
    struct Case {
        const char* name;
        int box;
        QString text;
        int caret;
        std::vector<Step> steps;
        QString result;
    };
    // In the last case box 1 is used: the W finds no room at the end of the line, but Return still
    // opens a new line and the next W lands there.
    const Case cases[] = {
        {"a narrower letter after a refused one is refused", 0, full, end, {keys("Wi")}, full},
        {"at the start of a full box", 0, full, 0, {keys("Wii")}, full},
        {"moving the caret away and back ends it",
         0,
         full,
         end,
         {keys("W"), key(Qt::Key_Left), key(Qt::Key_Right), keys("i")},
         full + u'i'},
        {"deleting ends it", 0, full, end, {keys("W"), key(Qt::Key_Backspace), keys("W")}, full.chopped(1) + u'W'},
        {"a one-line box goes on after a refused Return",
         0,
         "Schweiz",
         7,
         {key(Qt::Key_Return), keys("X")},
         "SchweizX"},
        {"End after a refused Return in a one-line box",
         0,
         "Schweiz",
         7,
         {key(Qt::Key_Return), key(Qt::Key_End), keys("X")},
         "SchweizX"},
        {"Return begins a line where a letter found no room",
         1,
         full + u'i',
         end + 1,
         {keys("W"), key(Qt::Key_Return), keys("W")},
         full + QStringLiteral("i\r\nW")},
    };
    for (const Case& c : cases) {
        edit(c.box, c.text, c.caret);
        for (const Step& step : c.steps) {
            if (step.typed.isEmpty())
                QTest::keyClick(editor, step.key);
            else
                QTest::keyClicks(editor, step.typed);
        }
        EXPECT_EQ(editor->text(), c.result) << c.name;
        EXPECT_EQ(store.GetFieldText(c.box, 1), c.result) << c.name;
    }
}

// A text from a file may need more lines than its box: the caret at its end does not scroll
// the editor, which keeps showing the lines where the sheet draws them.
TEST_F(FieldEditWidgetTest, AnOverflowingTextIsNotScrolledInItsBox)
{
    editor->setCursorWidth(0);
    // "eins\r\nzwei\r\ndrei" has 16 characters and two CRLF breaks, so caret 14 is the end of the
    // text.
    edit(0, QStringLiteral("eins\r\nzwei\r\ndrei"), 14);
    // The editor is asked to scroll to the caret on the third line, yet its vertical scroll bar
    // must stay at 0.
    editor->ensureCursorVisible();
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), "eins\r\nzwei\r\ndre");
    EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
    const QImage shown = editor->viewport()->grab().toImage();
    store.SetFieldText(0, editor->text(), 1);
    EXPECT_EQ(differingPixels(shown, drawnBySheet(*editor, *view, store, 0, kTextColor, kBackColor)), 0);
}

TEST_F(FieldEditWidgetTest, EditsThatDoNotLengthenTheTextAreAlwaysTaken)
{
    // Box 0 holds one line; a text from a file has three.
    const QString overflowing = QStringLiteral("eins\r\nzwei\r\ndrei");
    struct Case {
        const char* name;
        int caret;
        int insertMode;
        Qt::Key key;
        QString typed;
        QString result;
        bool edited;  // the box took the key: the document is marked
    };
    // Only keys that lengthen the text are refused. Overwriting "e" with "e" changes nothing, yet
    // the box took the key, so the document is marked.
    const Case cases[] = {
        {"Backspace", 14, 1, Qt::Key_Backspace, "", "eins\r\nzwei\r\ndre", true},
        {"Delete", 0, 1, Qt::Key_Delete, "", "ins\r\nzwei\r\ndrei", true},
        {"overwriting a letter", 0, 0, Qt::Key_X, "X", "Xins\r\nzwei\r\ndrei", true},
        {"inserting a letter is refused", 0, 1, Qt::Key_X, "X", overflowing, false},
        {"Return is refused", 4, 1, Qt::Key_Return, "", overflowing, false},
        {"overwriting at the end adds, and is refused", 14, 0, Qt::Key_X, "X", overflowing, false},
        {"overwriting a letter with itself", 0, 0, Qt::Key_E, "e", overflowing, true},
    };
    for (const Case& c : cases) {
        edit(0, overflowing, c.caret);
        store.SetInsertMode(c.insertMode);
        if (c.typed.isEmpty())
            QTest::keyClick(editor, c.key);
        else
            QTest::keyClicks(editor, c.typed);
        // A refused key leaves the overflowing text as it was and the modified flag clear.
        EXPECT_EQ(editor->text(), c.result) << c.name;
        // The store takes what the box took, and every key the box took marks the document.
        EXPECT_EQ(store.GetFieldText(0, 1), c.result) << c.name;
        EXPECT_EQ(document.IsModified(), c.edited) << c.name;
    }
}

TEST_F(FieldEditWidgetTest, InputMethodTextIsTypedLikeKeys)
{
    struct Case {
        const char* name;
        QString text;
        int caret;
        int insertMode;
        QString committed;
        QString result;
    };
    // Commits follow the insert mode as keys do. In overwrite, "éà" replaces "a" and "b", one
    // letter each.
    const Case cases[] = {
        {"overwrite replaces the next letter", "abc", 0, 0, "é", "ébc"},
        {"each committed letter replaces one", "abcd", 0, 0, "éà", "éàcd"},
        {"insert mode inserts", "abc", 0, 1, "é", "éabc"},
        {"a line break is typed as Return", "ab", 1, 1, "\n", "a\r\nb"},
    };
    for (const Case& c : cases) {
        edit(1, c.text, c.caret);
        store.SetInsertMode(c.insertMode);
        commit(editor, c.committed);
        EXPECT_EQ(editor->text(), c.result) << c.name;
        EXPECT_TRUE(document.IsModified()) << c.name;
    }

    // A one-line box takes no more from an input method than from the keys.
    edit(0, QString());
    store.SetInsertMode(1);
    // Three hundred W's in one commit do not fit one line, so the whole commit is refused and the
    // box stays empty.
    commit(editor, QString(300, u'W'));
    EXPECT_TRUE(editor->text().isEmpty()) << "the whole commit is refused";
    // Committed one at a time, W's are taken until the line is full, the same as typed keys.
    for (int i = 0; i < 300; ++i)
        commit(editor, QStringLiteral("W"));
    EXPECT_LT(editor->text().size(), 300);
    EXPECT_TRUE(editor->fitsBox(editor->text()));

    // Text still being composed is shown but not yet typed.
    edit(1, QStringLiteral("ab"), 2);
    // The preedit "´" is only composing text, so the text stays "ab" until "é" is committed.
    commit(editor, QString(), QStringLiteral("´"));
    EXPECT_EQ(editor->text(), "ab");
    commit(editor, QStringLiteral("é"));
    EXPECT_EQ(editor->text(), "abé");
}

// A refusal is heard and read: the status bar of the main window says the box is full.
TEST(FieldEditWidgetStatusTest, AFullBoxSaysSoInTheStatusBar)
{
    TestEnvironment::resetRegistry();
    CKqEditWindow store;
    FakeFormsEnvironment environment;
    QMainWindow window;
    auto* view = new TestFormView(environment);
    window.setCentralWidget(view);
    QStatusBar* bar = window.statusBar();
    store.DefineFields(1, 0, true);
    // The box is 16 units high, so it holds one line and a Return in it is refused.
    store.SetFieldRect(0, 10, 10, 200, 26);
    auto* editor = new FieldEditWidget(store, view);
    view->setFieldStore(&store);
    view->setFieldEditor(editor);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(editor->InitFieldEdit(120, nullptr, 0, view->screenMetrics(), 10, 0, 0xFFFFFF));
    store.SelectField(0, 1);

    // typeKeys sends umlauts that the test library's key clicks cannot send; all of them fit, so
    // no message appears.
    typeKeys(editor, QStringLiteral("ünchen ÖÜ"));
    EXPECT_EQ(editor->text(), "ünchen ÖÜ");
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    QTest::keyClick(editor, Qt::Key_Return);
    // The refused Return puts the box-full text on the status bar as its current message, and the
    // stored text does not change.
    EXPECT_EQ(bar->currentMessage(), FieldEditWidget::BoxFullMessage);
    EXPECT_EQ(FieldEditWidget::BoxFullMessage, FormsMessages::boxFull());
    EXPECT_EQ(editor->text(), "ünchen ÖÜ");

    // The main frame's message pane takes it.
    auto* pane = new QLabel(QStringLiteral("Bereit"), bar);
    pane->setObjectName(QStringLiteral("statusPane0"));
    bar->addWidget(pane, 1);
    // The earlier message is cleared so the empty currentMessage checked below can only come from
    // the new refusal.
    bar->clearMessage();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(pane->text(), FormsMessages::boxFull());
    EXPECT_TRUE(bar->currentMessage().isEmpty());
}
