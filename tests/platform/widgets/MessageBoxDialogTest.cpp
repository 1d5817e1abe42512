/*
 * Checks that, with MessageBoxDialog installed as MessageBox's handler, MessageBox::show opens a
 * QMessageBox with the given text, the icon that matches the style and German button texts, and
 * returns the id of the button pressed. BoxPress presses that button from a zero-delay timer.
 */
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/model/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses the button with this text on the message box once it is shown, and records it.
struct BoxPress {
    // Must match the button text exactly, including its "&" mark.
    QString buttonText;
    QStringList buttons;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    // Call this before the box opens: the timer fires inside the modal box's own event loop, where
    // the box is the active modal widget. All button texts are recorded, including any after the
    // clicked one.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                buttons << b->text();
                if (b->text() == buttonText)
                    b->click();
            }
        });
    }
};

TEST(MessageBoxDialogTest, ShowsAGermanQMessageBoxAndReturnsTheAnswer)
{
    // The earlier handler is kept here and restored at the end.
    MessageBox::Handler previous = MessageBox::setHandler({});
    MessageBoxDialog::install();
    struct Case {
        unsigned style;
        QString press;
        int answer;
        QMessageBox::Icon icon;
    };
    // Each case pairs a style with the button to press, the answer id and the icon expected; a
    // style without an icon flag gives NoIcon.
    const Case cases[] = {
        {MessageBox::YesNoCancel | MessageBox::IconWarning, "&Nein", MessageBox::IdNo, QMessageBox::Warning},
        {MessageBox::YesNoCancel, "Abbrechen", MessageBox::IdCancel, QMessageBox::NoIcon},
        {MessageBox::OkCancel | MessageBox::IconError, "OK", MessageBox::IdOk, QMessageBox::Critical},
        {MessageBox::YesNo | MessageBox::IconQuestion, "&Ja", MessageBox::IdYes, QMessageBox::Question},
    };
    for (const Case& c : cases) {
        BoxPress press;
        press.buttonText = c.press;
        press.arm();
        EXPECT_EQ(MessageBox::show("Änderungen an EhForm1 speichern?", c.style), c.answer);
        EXPECT_EQ(press.text, "Änderungen an EhForm1 speichern?");
        EXPECT_EQ(press.icon, c.icon);
        EXPECT_TRUE(press.buttons.contains(c.press));
    }
    MessageBox::setHandler(std::move(previous));
}

}  // namespace
