// The program's own help window, on a small folder of pages: a contents page that links to
// a second page, which links back.
#include "platform/widgets/HelpViewer.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void writePage(const QString& path, const QString& title, const QString& body)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%2</body></html>")
                   .arg(title, body)
                   .toUtf8());
}

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window lives as long as the application: one an earlier case of this process
        // opened goes, so that its pages are not in this case's history.
        delete HelpViewer::window();
        folder = TestEnvironment::makeTempDir();
        writePage(folder + "/100.html", QStringLiteral("Inhalt der Hilfe"),
                  QStringLiteral("<a href=\"402.html\">Feld 2</a>"));
        writePage(folder + "/402.html", QStringLiteral("Feld 2 – Versender"),
                  QStringLiteral("<a href=\"100.html\">Inhalt</a>"));
    }
    void TearDown() override
    {
        if (HelpViewer* help = HelpViewer::window())
            help->close();
    }

    static QString shown() { return QFileInfo(HelpViewer::window()->currentPage()).fileName(); }

    QString folder;
    MessageBoxScript boxes;
};

TEST_F(HelpViewerTest, OneWindowShowsEveryTopicWithThePageTitleAndGoesBackAndForward)
{
    ASSERT_TRUE(HelpViewer::ShowTopic(folder, 100));
    HelpViewer* help = HelpViewer::window();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(help->windowTitle(), "Inhalt der Hilfe");
    EXPECT_FALSE(help->backAction()->isEnabled());

    ASSERT_TRUE(HelpViewer::ShowTopic(folder, 402));
    EXPECT_EQ(HelpViewer::window(), help);
    EXPECT_EQ(shown(), "402.html");
    EXPECT_EQ(help->windowTitle(), "Feld 2 – Versender");
    ASSERT_TRUE(help->backAction()->isEnabled());

    help->backAction()->trigger();
    EXPECT_EQ(shown(), "100.html");
    EXPECT_EQ(help->windowTitle(), "Inhalt der Hilfe");
    ASSERT_TRUE(help->forwardAction()->isEnabled());
    help->forwardAction()->trigger();
    EXPECT_EQ(shown(), "402.html");
    help->contentsAction()->trigger();
    EXPECT_EQ(shown(), "100.html");

    // A box without a page of its own (context 0) shows the contents.
    ASSERT_TRUE(HelpViewer::ShowTopic(folder, 0));
    EXPECT_EQ(shown(), "100.html");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HelpViewerTest, TheWindowLiesWithinTheAvailableAreaOfTheScreen)
{
    ASSERT_TRUE(HelpViewer::ShowTopic(folder, 100));
    HelpViewer* help = HelpViewer::window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect available = help->screen()->availableGeometry();
    auto within = [&] { return available.contains(help->frameGeometry()); };
    EXPECT_TRUE(within()) << help->frameGeometry().bottom() << " below " << available.bottom();
    // Only as much smaller as the screen asks.
    EXPECT_GE(help->width(), std::min(760, available.width() - 8));
    EXPECT_GE(help->height(), std::min(620, available.height() - 36));

    // Closed partly off the screen, it comes back whole.
    help->close();
    help->move(available.right() - 100, available.bottom() - 100);
    ASSERT_TRUE(HelpViewer::ShowTopic(folder, 402));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_TRUE(within()) << help->frameGeometry().x() << "," << help->frameGeometry().y();
}

TEST_F(HelpViewerTest, ALinkIsFollowedFromTheKeyboardAndAltLeftGoesBack)
{
    ASSERT_TRUE(HelpViewer::ShowTopic(folder, 100));
    HelpViewer* help = HelpViewer::window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    QApplication::setActiveWindow(help);
    help->browser()->setFocus();
    QTest::keyClick(help->browser(), Qt::Key_Tab);  // onto the link
    QTest::keyClick(help->browser(), Qt::Key_Return);
    EXPECT_EQ(shown(), "402.html");
    EXPECT_EQ(help->windowTitle(), "Feld 2 – Versender");
    QTest::keyClick(help->browser(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shown(), "100.html");
}

// A modal dialog blocks the other windows: the help opened from it is lent to it, so that it
// answers, and stays open on its own once the dialog is gone.
TEST_F(HelpViewerTest, HelpOpenedFromAModalDialogAnswersAndOutlivesIt)
{
    QDialog dialog;
    QWidget* parentWhileOpen = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(HelpViewer::ShowTopic(folder, 402));
        parentWhileOpen = HelpViewer::window()->parentWidget();
        EXPECT_TRUE(HelpViewer::window()->isVisible());
        dialog.reject();
    });
    dialog.exec();
    HelpViewer* help = HelpViewer::window();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(parentWhileOpen, &dialog);
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(shown(), "402.html");
}

TEST_F(HelpViewerTest, AMissingPageOrFolderIsReportedAndNoWindowOpens)
{
    EXPECT_FALSE(HelpViewer::ShowTopic(folder, 447));
    EXPECT_FALSE(HelpViewer::ShowTopic(folder + "/fehlt", 100));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text.split('\n')[0], "Zu diesem Thema (Hilfe-Nummer 447) gibt es keine Hilfeseite.");
    EXPECT_TRUE(boxes.shown[1].text.startsWith("Die Hilfe ist nicht installiert")) << boxes.shown[1].text.toStdString();
    EXPECT_TRUE(!HelpViewer::window() || !HelpViewer::window()->isVisible());
}

}  // namespace
