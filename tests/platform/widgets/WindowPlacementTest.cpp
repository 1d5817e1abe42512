#include "platform/widgets/WindowPlacement.h"
#include "platform/widgets/ModalRunner.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Where a dialog run through the seam stands while it is open.
QRect shownGeometry(QDialog& dialog)
{
    QRect seen;
    ModalRunner::Answering answering;
    answering.add([&seen](QDialog& open) { seen = open.geometry(); });
    ModalRunner::run(dialog);
    return seen;
}

TEST(WindowPlacementTest, ADialogStandsInTheMiddleOfItsOwnerOrOfTheScreenWhileTheOwnerIsHidden)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow owner;
    owner.setGeometry(screen.left() + 40, screen.top() + 30, 700, 500);

    // The start dialog runs before the main window is shown.
    QDialog early(&owner);
    early.resize(300, 200);
    EXPECT_LE((shownGeometry(early).center() - screen.center()).manhattanLength(), 2);

    owner.show();
    QDialog later(&owner);
    later.resize(300, 200);
    EXPECT_LE((shownGeometry(later).center() - owner.frameGeometry().center()).manhattanLength(), 2);

    // Never partly off the screen, even over an owner near its edge (the window frame, unknown
    // before the first show, aside).
    owner.move(screen.right() - 200, screen.bottom() - 150);
    QDialog edge(&owner);
    edge.resize(300, 200);
    const QRect shown = shownGeometry(edge);
    EXPECT_TRUE(screen.adjusted(-4, -4, 4, 4).contains(shown))
        << shown.x() << "," << shown.y() << " " << screen.width() << "x" << screen.height();
}

}  // namespace
