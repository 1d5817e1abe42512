/*
 * Tests MessageBox::show in two modes. With no handler installed, it answers with the first button
 * of the requested style. With a handler installed, it passes the text, caption and style through
 * and returns whatever the handler answers. setHandler returns the handler it replaces, which lets
 * the fixture save and restore it.
 */
#include "platform/model/MessageBox.h"

#include <gtest/gtest.h>

namespace {

// Takes any handler away for the test and puts it back afterwards.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = MessageBox::setHandler(nullptr); }
    void TearDown() override { MessageBox::setHandler(m_saved); }

private:
    // The handler that was installed before the test; restored in TearDown.
    MessageBox::Handler m_saved;
};

}  // namespace

TEST_F(MessageBoxTest, WithoutHandlerTheFirstButtonAnswers)
{
    const struct {
        unsigned style;
        int answer;
    } cases[] = {
        {MessageBox::Ok, MessageBox::IdOk},
        {MessageBox::OkCancel | MessageBox::IconWarning, MessageBox::IdOk},
        {MessageBox::YesNo | MessageBox::IconQuestion, MessageBox::IdYes},
        {MessageBox::YesNoCancel, MessageBox::IdYes},
    };
    // The style is streamed on failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(MessageBox::show(QStringLiteral("Hinweis"), c.style), c.answer) << c.style;
}

TEST_F(MessageBoxTest, HandlerSeesTextCaptionAndStyle)
{
    QString text, caption;
    unsigned style = 0;
    MessageBox::setHandler([&](const QString& t, const QString& c, unsigned s) {
        text = t;
        caption = c;
        style = s;
        return int(MessageBox::IdNo);
    });
    const unsigned asked = MessageBox::YesNo | MessageBox::IconQuestion;
    EXPECT_EQ(MessageBox::show(QStringLiteral("Speichern?"), asked, QStringLiteral("Frage")), MessageBox::IdNo);
    EXPECT_EQ(text, QStringLiteral("Speichern?"));
    EXPECT_EQ(caption, QStringLiteral("Frage"));
    EXPECT_EQ(style, asked);

    // No caption is passed here, so show fills in a caption of its own before calling the handler.
    MessageBox::show(QStringLiteral("ohne Titel"));
    EXPECT_FALSE(caption.isEmpty());  // the application's caption

    // Removing the handler gives back the lambda set above, which converts to true. After that,
    // the no-handler rule answers IdYes for YesNo.
    const MessageBox::Handler previous = MessageBox::setHandler(nullptr);
    EXPECT_TRUE(static_cast<bool>(previous));
    EXPECT_EQ(MessageBox::show(QStringLiteral("x"), MessageBox::YesNo), MessageBox::IdYes);
}
