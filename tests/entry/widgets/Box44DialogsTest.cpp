/*
 * Tests two text dialogs: the one for box 44, which keeps a reserved first line for a check box,
 * and a three-line stamp text dialog. Each test fills the dialog's fields, runs it modally through
 * runAnswered with a callback that reads or replaces the edit's text and presses a button, then
 * checks what the dialog object holds after it closes. The edit shows lines joined by "\n", while
 * the stored Text uses "\r\n". An OK that the dialog refuses leaves it open, so a callback can
 * press OK a second time. MessageBoxScript records each message box shown while it lives.
 */
#include "entry/widgets/CDlgFeld44Einfuhr.h"
#include "entry/widgets/CDlgTextInput3L.h"
#include "tests/entry/widgets/PickerTestSupport.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QPlainTextEdit* textEdit(KwbDialog& dialog)
{
    return dialog.control<QPlainTextEdit>(CDlgFeld44Einfuhr::TextId);
}

// Pressing OK or Cancel here is what closes the modal run, unless the dialog refuses the OK and
// stays open.
void press(KwbDialog& dialog, int id)
{
    dialog.control<QPushButton>(id)->click();
}

class Box44DialogsTest : public ::testing::Test {
protected:
    // Resets the registry so settings written by one test cannot change how the next one opens.
    void SetUp() override { TestEnvironment::resetRegistry(); }
};

}  // namespace

TEST_F(Box44DialogsTest, OpensWithoutTheCheckBoxLineAndStoresAnUnchangedTextAgain)
{
    // Split on "\r\n", this is five parts: the empty reserved line, two text lines and two empty
    // lines. The edit shows only the two text lines, and an unchanged OK gives back the identical
    // string.
    const QString stored = QStringLiteral("\r\nZeile A\r\nZeile B\r\n\r\n");
    CDlgFeld44Einfuhr dialog;
    dialog.Text = stored;
    QString shown;
    const int result = runAnswered<CDlgFeld44Einfuhr>(dialog, [&](CDlgFeld44Einfuhr& open) {
        shown = textEdit(open)->toPlainText();
        // With ReservedFirstLine left as constructed, the check box is visible; the test further
        // down sets it to 0 to hide it.
        EXPECT_TRUE(open.control<QCheckBox>(CDlgFeld44Einfuhr::InputTaxId)->isVisible());
        EXPECT_EQ(open.toolTipText(CDlgFeld44Einfuhr::TextId), "Hier Text für Feld 44 eintragen");
        press(open, KwbDialog::IdOk);
    });
    EXPECT_EQ(result, KwbDialog::IdOk);
    EXPECT_EQ(shown, "Zeile A\nZeile B");
    EXPECT_EQ(dialog.Text, stored);
    // Lines is indexed from the reserved line, so index 1 holds the first line of shown text.
    EXPECT_EQ(dialog.Lines[1], "Zeile A");
}

TEST_F(Box44DialogsTest, AFirstLineWithTextIsShownAndMovesBelowTheCheckBox)
{
    CDlgFeld44Einfuhr dialog;
    // The first line has text, so nothing is reserved yet. The edit shows it, and OK puts an empty
    // line in front and pads to five parts: "", "Alt", "A", "", "".
    dialog.Text = QStringLiteral("Alt\r\nA");
    QString shown;
    runAnswered<CDlgFeld44Einfuhr>(dialog, [&](CDlgFeld44Einfuhr& open) {
        shown = textEdit(open)->toPlainText();
        press(open, KwbDialog::IdOk);
    });
    EXPECT_EQ(shown, "Alt\nA");
    EXPECT_EQ(dialog.Text, "\r\nAlt\r\nA\r\n\r\n");
}

TEST_F(Box44DialogsTest, AFifthLineIsNotLostUnseen)
{
    MessageBoxScript messages;
    CDlgFeld44Einfuhr dialog;
    bool stillOpen = false;
    const int result = runAnswered<CDlgFeld44Einfuhr>(dialog, [&](CDlgFeld44Einfuhr& open) {
        // Five lines leave no room below the reserved line, so OK shows one message and the dialog
        // stays open.
        textEdit(open)->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
        press(open, KwbDialog::IdOk);
        stillOpen = open.isVisible();
        // The clerk shortens the text; a Return after the last line loses nothing.
        textEdit(open)->setPlainText(QStringLiteral("1\n2\n3\n4 und 5\n"));
        press(open, KwbDialog::IdOk);
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Feld 44 fasst auf dem Formular nur 4 Zeilen"));
    EXPECT_EQ(result, KwbDialog::IdOk);
    EXPECT_EQ(dialog.Text, "\r\n1\r\n2\r\n3\r\n4 und 5");
}

TEST_F(Box44DialogsTest, ALongLineIsStoredAsTheLinesTheEditWrapsItInto)
{
    MessageBoxScript messages;
    CDlgFeld44Einfuhr dialog;
    QStringList shownLines;
    runAnswered<CDlgFeld44Einfuhr>(dialog, [&](CDlgFeld44Einfuhr& open) {
        textEdit(open)->setPlainText(QStringLiteral("Vorgelegt: Rechnung Nr. 4711 vom 3.4.2021, Ursprungszeugnis "
                                                    "EUR.1 Nr. A 123456, Lieferschein"));
        // VisualLines returns the lines as the edit wraps them on screen, so what is stored
        // matches what the clerk sees.
        shownLines = open.VisualLines();
        press(open, KwbDialog::IdOk);
    });
    ASSERT_GE(shownLines.size(), 2);
    ASSERT_LE(shownLines.size(), 4);
    EXPECT_TRUE(messages.shown.empty());
    const QStringList stored = dialog.Text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(stored.size(), 5);
    EXPECT_TRUE(stored[0].isEmpty());
    // The wrapped lines follow the reserved line in order. Joined, they give back the typed text,
    // so the wrapping neither drops nor adds characters at the breaks.
    EXPECT_EQ(stored.mid(1, shownLines.size()), shownLines);
    EXPECT_EQ(shownLines.join(QString()), QStringLiteral("Vorgelegt: Rechnung Nr. 4711 vom 3.4.2021, Ursprungszeugnis "
                                                         "EUR.1 Nr. A 123456, Lieferschein"));
}

TEST_F(Box44DialogsTest, CheckBoxStateComesBackOnOkOnly)
{
    // The same edits are run once closed with OK and once with Cancel. Cancel leaves both fields
    // exactly as set, including the unpadded "\r\nA".
    for (const bool accept : {true, false}) {
        CDlgFeld44Einfuhr dialog;
        dialog.Text = QStringLiteral("\r\nA");
        dialog.InputTaxDeductible = 0;
        runAnswered<CDlgFeld44Einfuhr>(dialog, [&](CDlgFeld44Einfuhr& open) {
            open.control<QCheckBox>(CDlgFeld44Einfuhr::InputTaxId)->click();
            textEdit(open)->setPlainText(QStringLiteral("B"));
            press(open, accept ? KwbDialog::IdOk : KwbDialog::IdCancel);
        });
        EXPECT_EQ(dialog.InputTaxDeductible, accept ? 1 : 0);
        EXPECT_EQ(dialog.Text, accept ? "\r\nB\r\n\r\n\r\n" : "\r\nA");
    }
}

TEST_F(Box44DialogsTest, WithoutAReservedLineTheCheckBoxIsHiddenAndFiveLinesFit)
{
    CDlgFeld44Einfuhr dialog;
    // Without a reserved line the check box is hidden and all five stored lines fit, so the text
    // comes back unchanged.
    dialog.ReservedFirstLine = 0;
    dialog.Text = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5");
    int heightGained = 0;
    runAnswered<CDlgFeld44Einfuhr>(dialog, [&](CDlgFeld44Einfuhr& open) {
        EXPECT_FALSE(open.control<QCheckBox>(CDlgFeld44Einfuhr::InputTaxId)->isVisible());
        CDlgFeld44Einfuhr plain;
        // The comparison is against a second dialog that is only constructed, never run, so the
        // difference shows how much taller the edit gets once opened without the check box.
        heightGained = textEdit(open)->height() - plain.control<QPlainTextEdit>(CDlgFeld44Einfuhr::TextId)->height();
        press(open, KwbDialog::IdOk);
    });
    EXPECT_EQ(heightGained, 10);
    EXPECT_EQ(dialog.Text, "1\r\n2\r\n3\r\n4\r\n5");
}

TEST_F(Box44DialogsTest, StampTextShowsFromItsFirstCharacterAndOkGivesTheWholeText)
{
    for (const bool accept : {true, false}) {
        CDlgTextInput3L dialog;
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Texteingabe");
        // Leading empty lines and leading spaces are not shown. OK stores the edited text with
        // "\r\n" and keeps its trailing line end, without the five-line padding that box 44 uses.
        dialog.Text = QStringLiteral("\r\n\r\n  ZOLLAMT\r\nHamburg");
        QString shown;
        const int result = runAnswered<CDlgTextInput3L>(dialog, [&](CDlgTextInput3L& open) {
            auto* edit = open.control<QPlainTextEdit>(CDlgTextInput3L::TextId);
            shown = edit->toPlainText();
            EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
            edit->setPlainText(QStringLiteral("ZOLLAMT\nHamburg\n12.3.2021\n"));
            press(open, accept ? KwbDialog::IdOk : KwbDialog::IdCancel);
        });
        EXPECT_EQ(shown, "ZOLLAMT\nHamburg");
        EXPECT_EQ(result, accept ? KwbDialog::IdOk : KwbDialog::IdCancel);
        if (accept) {
            EXPECT_EQ(dialog.Text, "ZOLLAMT\r\nHamburg\r\n12.3.2021\r\n");
        }
    }
}

// What would run over its box on the paper keeps the clerk in the dialog, with a word why;
// a shorter text is taken.
TEST_F(Box44DialogsTest, BothDialogsKeepATextThatDoesNotFitOnThePaper)
{
    // Injected as TextFits: any text containing "zu lang" is refused. The first OK brings a
    // message and keeps the dialog open, and the shorter text on the second OK is taken.
    const auto fits = [](const QString& text) { return !text.contains(QStringLiteral("zu lang")); };
    {
        MessageBoxScript messages;
        CDlgFeld44Einfuhr dialog;
        dialog.TextFits = fits;
        bool stillOpen = false;
        const int result = runAnswered<CDlgFeld44Einfuhr>(dialog, [&](CDlgFeld44Einfuhr& open) {
            textEdit(open)->setPlainText(QStringLiteral("Zeile 1\nzu lang"));
            press(open, KwbDialog::IdOk);
            stillOpen = open.isVisible();
            textEdit(open)->setPlainText(QStringLiteral("Zeile 1\nkurz"));
            press(open, KwbDialog::IdOk);
        });
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Schriftgröße für den Druck")));
        EXPECT_EQ(result, KwbDialog::IdOk);
        EXPECT_EQ(dialog.Text, "\r\nZeile 1\r\nkurz\r\n\r\n");
    }
    // The stamp dialog takes the same predicate and stores the accepted text unpadded.
    MessageBoxScript messages;
    CDlgTextInput3L stamp;
    stamp.TextFits = fits;
    bool stillOpen = false;
    const int result = runAnswered<CDlgTextInput3L>(stamp, [&](CDlgTextInput3L& open) {
        auto* edit = open.control<QPlainTextEdit>(CDlgTextInput3L::TextId);
        edit->setPlainText(QStringLiteral("ZOLLAMT\nzu lang"));
        press(open, KwbDialog::IdOk);
        stillOpen = open.isVisible();
        edit->setPlainText(QStringLiteral("ZOLLAMT\nHamburg"));
        press(open, KwbDialog::IdOk);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(result, KwbDialog::IdOk);
    EXPECT_EQ(stamp.Text, "ZOLLAMT\r\nHamburg");
}
