/*
 * Typed tests run the same checks against both edit window kinds, each inside a FormViewFixture
 * that supplies the editor, the view showing it and the field store. They cover the Insert key
 * toggling the store's insert mode, page keys and the mouse wheel moving the view's scroll
 * position, and the balloon tip's timer.
 */
#include "tests/forms/widgets/FormViewFixture.h"

#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"

#include <QWheelEvent>

namespace {

template <class Editor>
class CKWBEditWindowTest : public FormViewFixture<Editor> {};

using Editors = ::testing::Types<CKWBEditWindow_EHP, CKWBEditWindow_DV1>;
TYPED_TEST_SUITE(CKWBEditWindowTest, Editors);

}  // namespace

TYPED_TEST(CKWBEditWindowTest, InsertKeyFlipsTheModeAndUpdatesTheStatusBar)
{
    // Zeroed first, so the counts below are only this test's key presses.
    this->view->statusBarUpdates = 0;
    // Each press flips the mode and causes one status bar update: 0 and 1 after the first, 1 and 2
    // after the second.
    QTest::keyClick(this->editor, Qt::Key_Insert);
    EXPECT_EQ(this->store.GetInsertMode(), 0);
    EXPECT_EQ(this->view->statusBarUpdates, 1);
    QTest::keyClick(this->editor, Qt::Key_Insert);
    EXPECT_EQ(this->store.GetInsertMode(), 1);
    EXPECT_EQ(this->view->statusBarUpdates, 2);
}

TYPED_TEST(CKWBEditWindowTest, PageKeysScrollTheView)
{
    QTest::keyClick(this->editor, Qt::Key_PageDown);
    // Scrolling down makes y negative, so one page down lands near -700, within 2.
    EXPECT_NEAR(this->view->GetScrollPosition().y(), -700, 2);
    QTest::keyClick(this->editor, Qt::Key_PageUp);
    EXPECT_EQ(this->view->GetScrollPosition().y(), 0);
}

TYPED_TEST(CKWBEditWindowTest, WheelScrollsTheView)
{
    // An angle delta of (0, -120) is one wheel notch toward the user, which scrolls down.
    QWheelEvent wheel(QPointF(5, 5), this->editor->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(this->editor->viewport(), &wheel);
    EXPECT_LT(this->view->GetScrollPosition().y(), 0);
}

TYPED_TEST(CKWBEditWindowTest, BalloonTipHasItsTimer)
{
    EXPECT_EQ(this->editor->balloonTimerId(), 120 * 10 + 3);
    EXPECT_FALSE(this->editor->isBalloonTipShown());
    this->editor->ShowBalloonTip(QStringLiteral("Hinweis"), QStringLiteral("Text"), 5000);
    EXPECT_TRUE(this->editor->isBalloonTipShown());
}
