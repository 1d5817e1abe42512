/*
 * Tests of the splash window. Its showing time comes from the profile's Settings/SplashScreen
 * value in seconds and is clamped. Only one splash exists at a time, and it is centred on the
 * screen rather than on the main window. The first key or mouse press closes it and never reaches
 * the widget beneath, and its picture carries the version in white. Each test starts with a reset
 * registry and a shown 800×600 main window, and any splash still open is deleted afterwards so the
 * next ShowSplashScreen is not refused.
 */
#include "shell/widgets/CSplashWnd.h"
#include "platform/model/Profile.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CSplashWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnvironment::resetRegistry();
        main.resize(800, 600);
        main.show();
    }

    void TearDown() override
    {
        if (CSplashWnd::Instance)
            delete CSplashWnd::Instance;
        // Flushes events the deleted or closed splash still has queued, so none reach the next
        // test.
        QApplication::processEvents();
    }

    QMainWindow main;
};

TEST_F(CSplashWndTest, TimeComesFromTheProfileClamped)
{
    // With the registry just reset and no value written, the time is 5000 ms.
    EXPECT_EQ(CSplashWnd::splashMilliseconds(), 5000);
    // Traced: 2 s gives 2000 ms, 60 s gives 60000. Values of 1 and below (1, 0, -7) all give 1000
    // ms. 3600 s would be 3600000 ms but is capped at 60000.
    const std::pair<int, int> cases[] = {{2, 2000}, {1, 1000}, {0, 1000}, {-7, 1000}, {60, 60000}, {3600, 60000}};
    for (const auto& [seconds, ms] : cases) {
        Profile::instance().WriteProfileInt("Settings", "SplashScreen", seconds);
        EXPECT_EQ(CSplashWnd::splashMilliseconds(), ms) << seconds;
    }
    Profile::instance().WriteProfileInt("Settings", "SplashScreen", 2);
    CSplashWnd* splash = CSplashWnd::ShowSplashScreen(&main, "3.11.08");
    ASSERT_NE(splash, nullptr);
    // The timer of a shown splash takes the same clamped value: writing 2 gives 2000 ms.
    EXPECT_EQ(splash->timerInterval(), 2000);
}

TEST_F(CSplashWndTest, OnlyOneExistsAndItCentresOnTheScreen)
{
    // The main window is still being maximised when the picture shows: its place is no guide.
    main.move(10, 20);
    CSplashWnd* splash = CSplashWnd::ShowSplashScreen(&main, "3.11.08");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(CSplashWnd::Instance, splash);
    // A second call while one is open returns nullptr instead of making another window.
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(&main, "3.11.08"), nullptr);
    EXPECT_EQ(splash->size(), QSize(CSplashWnd::Width, CSplashWnd::Height));
    const QPoint offset = splash->geometry().center() - main.screen()->availableGeometry().center();
    // Up to 2 pixels of distance are allowed for halving odd sizes.
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(CSplashWndTest, TheFirstKeyPressClosesItAndIsSwallowed)
{
    auto* edit = new QLineEdit(&main);
    main.setCentralWidget(edit);
    QApplication::setActiveWindow(&main);
    edit->setFocus();
    // A QPointer drops to null when the splash deletes itself, where a raw pointer would dangle.
    QPointer<CSplashWnd> splash = CSplashWnd::ShowSplashScreen(&main, "3.11.08");
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(CSplashWnd::Instance, nullptr);
    EXPECT_TRUE(edit->text().isEmpty());
    QApplication::processEvents();
    // processEvents alone does not run deleteLater requests here, so the deferred deletes are sent
    // explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "it deletes itself";
    QTest::keyClick(edit, Qt::Key_B);
    // With the splash gone, key presses reach the edit again.
    EXPECT_EQ(edit->text(), "b");
}

TEST_F(CSplashWndTest, TheFirstMousePressClosesItAndIsSwallowed)
{
    auto* button = new QPushButton("x", &main);
    main.setCentralWidget(button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    CSplashWnd::ShowSplashScreen(&main, "3.11.08");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(CSplashWnd::Instance, nullptr);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(CSplashWndTest, PictureShowsTheVersionInWhite)
{
    // Painted into a black offscreen image rather than onto the screen, so single pixels can be
    // counted.
    CSplashWnd splash(&main, "3.11.08");
    QImage image(CSplashWnd::Width, CSplashWnd::Height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    splash.paintSplash(painter);
    painter.end();
    // Some white text pixels in the cell of "Version: ..." around x 361, y 175..191.
    int white = 0;
    // This scans a 120×16 pixel area, and more than 20 pure white pixels count as the version text
    // being drawn.
    for (int y = 175; y < 191; ++y)
        for (int x = 300; x < 420; ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 20);
}

}  // namespace
