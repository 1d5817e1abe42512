/*
 * Checks that FirstPaintHook::install runs its callback once, only after the shown window's first
 * paint, never again when the window is hidden and shown, and never when the window is destroyed
 * before painting.
 */
#include "shell/widgets/FirstPaintHook.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts its paints.
class PaintedWidget : public QWidget {
public:
    // Read by the hook's callback to prove a paint came first.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FirstPaintHookTest, RunsOnceAfterTheFirstPaintOfTheShownWindow)
{
    PaintedWidget window;
    window.resize(200, 100);
    window.show();
    int runs = 0;
    int paintsAtRun = -1;
    FirstPaintHook::install(&window, [&] {
        ++runs;
        paintsAtRun = window.paints;
    });
    // The hook is installed after show(), so no paint can have reached the widget yet.
    EXPECT_EQ(runs, 0) << "not before the window has been painted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
    EXPECT_GE(paintsAtRun, 1);
    EXPECT_TRUE(window.windowHandle()->isExposed());
    // Hiding and showing again paints anew; the 50 ms wait lets those paints through, and runs
    // must stay at one.
    window.hide();
    window.show();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(FirstPaintHookTest, IsDroppedWithAWindowThatGoesBeforeItsFirstPaint)
{
    auto window = std::make_unique<QWidget>();
    window->show();
    int runs = 0;
    FirstPaintHook::install(window.get(), [&] { ++runs; });
    // The window is destroyed before the event loop can paint it.
    window.reset();
    QTest::qWait(50);
    EXPECT_EQ(runs, 0);
}

}  // namespace
