/*
 * Checks that an exception thrown by a command, by a command's state query or by a widget event is
 * caught where it is dispatched, and that only commands and events are reported in a message box,
 * which MessageBoxScript records instead of showing. The fixture builds a shown MdiFrame, points
 * the CommandRouter and DocManager at it and registers one template whose views are FailingView,
 * so commands reach that view through the active frame. After a failure the tests check that the
 * documents, their edits and the routing still work. Throwing clicks are reported each time, while
 * a throwing paint is reported once.
 */
#include "platform/widgets/ExceptionBoundary.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/GuardedApplication.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/View.h"
#include "resources/Menus.h"
#include "tests/platform/widgets/WidgetFakes.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Command ids the FailingView answers: one whose command throws, one that succeeds and counts, and
// one whose state query throws.
constexpr int kFailing = 40101;
constexpr int kWorking = 40102;
constexpr int kFailingState = 40103;

// A view whose one command fails the way the field store refuses a bad address.
class FailingView : public View {
public:
    int worked = 0;

    // Returns false for every id it does not know, so the router can look further; only kWorking
    // counts a success.
    bool OnCommand(int id) override
    {
        if (id == kFailing)
            throw std::invalid_argument("Feld 999 in Zeile 7 existiert nicht.");
        if (id == kWorking) {
            ++worked;
            return true;
        }
        return false;
    }
    // Enables the two command ids and throws for the state id, so the boundary is also exercised
    // on state queries.
    bool OnUpdateCommand(CommandUI& ui) override
    {
        if (ui.id == kFailingState)
            throw std::invalid_argument("Zeile 0 existiert nicht.");
        if (ui.id == kFailing || ui.id == kWorking) {
            ui.SetEnabled(true);
            return true;
        }
        return false;
    }
};

// Every click and every paint throws, so each event sent to it fails inside Qt's own dispatch.
class ThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("Klick fehlgeschlagen"); }
    void paintEvent(QPaintEvent*) override { throw std::runtime_error("Zeichnen fehlgeschlagen"); }
};

class ExceptionBoundaryTest : public ::testing::Test {
protected:
    // Both resets come first so that neither the registry nor the boundary keeps state from an
    // earlier case; the frame must exist before the router and the manager are pointed at it.
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        ExceptionBoundary::resetForTests();
        main = new MdiFrame;
        router.setMainFrame(main);
        docs.setMdiFrame(main);
        docs.AddDocTemplate(std::make_unique<DocTemplate>(
            Menus::Einheitspapier, QStringLiteral("\nTest\nTest\nTest (*.tst)\n.tst\nTest\nTest"),
            [] { return std::make_unique<TextDocument>(); }, [] { return new FailingView; }));
        main->show();
    }
    void TearDown() override { delete main; }

    CommandRouter router;
    DocManager docs;
    MdiFrame* main = nullptr;
    MessageBoxScript boxes;
};

TEST_F(ExceptionBoundaryTest, ACommandWithABadFieldAddressEndsThatCommandOnly)
{
    auto* document = static_cast<TextDocument*>(docs.OnFileNew());
    ASSERT_NE(document, nullptr);
    document->text = QStringLiteral("getippt");
    document->SetModifiedFlag();

    // execute still returns true: the thrown command counts as handled, and exactly one box
    // reports it.
    EXPECT_TRUE(router.execute(kFailing));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("Feld 999 in Zeile 7 existiert nicht."))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("Dokumente und ihre Änderungen bleiben erhalten"));
    // The style is masked before the comparison, so only the error icon is checked and the buttons
    // are not.
    EXPECT_EQ(boxes.shown[0].style & 0xF0, unsigned(MessageBox::IconError));

    // The document, its changes and the route are all still there.
    ASSERT_EQ(docs.documents().size(), 1u);
    EXPECT_EQ(document->text, "getippt");
    EXPECT_TRUE(document->IsModified());
    // The same view still receives the working command, so its counter goes from 0 to 1.
    EXPECT_TRUE(router.execute(kWorking));
    EXPECT_EQ(static_cast<FailingView*>(main->GetActiveView())->worked, 1);
}

TEST_F(ExceptionBoundaryTest, AStateThatCannotBeAskedShowsTheCommandDisabledWithoutAMessage)
{
    ASSERT_NE(docs.OnFileNew(), nullptr);
    // A state query that throws comes back handled but disabled, and no box is shown.
    const CommandUI ui = router.state(kFailingState);
    EXPECT_TRUE(ui.handled);
    EXPECT_FALSE(ui.enabled);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ExceptionBoundaryTest, EventsThatThrowAreCaughtWhereTheyAreDispatched)
{
    ThrowingWidget widget;
    widget.resize(50, 50);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Through Qt's own dispatch, as the program's application does for every event.
    EXPECT_FALSE(GuardedApplication::deliver(click.type(), [&] { return QApplication::sendEvent(&widget, &click); }));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("Klick fehlgeschlagen"));
    // A second identical click gives a second box, so the count goes from 1 to 2.
    EXPECT_FALSE(GuardedApplication::deliver(click.type(), [&] { return QApplication::sendEvent(&widget, &click); }));
    EXPECT_EQ(boxes.shown.size(), 2u) << "every failed action is reported";

    // A failing paint would fail again with each repaint: it is reported once.
    QPaintEvent paint(QRect(0, 0, 50, 50));
    // Three failing paints add only one box, so the total goes from 2 to 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(
            GuardedApplication::deliver(paint.type(), [&] { return QApplication::sendEvent(&widget, &paint); }));
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_TRUE(boxes.shown[2].text.contains("Zeichnen fehlgeschlagen"));

    // When nothing throws, deliver returns true.
    EXPECT_TRUE(GuardedApplication::deliver(QEvent::None, [] { return true; }));
}

TEST(ExceptionBoundaryMessageTest, NamesTheCauseOrSaysItIsUnknown)
{
    MessageBoxScript boxes;
    ExceptionBoundary::resetForTests();
    // run returns false for any thrown type, including a non-standard int and bad_alloc, and true
    // without a box when nothing throws.
    EXPECT_FALSE(ExceptionBoundary::run([] { throw 42; }));
    EXPECT_FALSE(ExceptionBoundary::run([] { throw std::bad_alloc(); }));
    EXPECT_TRUE(ExceptionBoundary::run([] {}));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.contains("Ursache unbekannt."));
    EXPECT_TRUE(boxes.shown[1].text.contains("Nicht genügend Arbeitsspeicher."));
}

}  // namespace
