// The yardstick of the start-up benchmark: a bare Qt program that shows a maximised main
// window with an empty document area, paints it once, says so on its output and ends, as
// Tarvola-Dozave does under KWB_EXIT_AFTER_FIRST_PAINT.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.showMaximized();
    window.repaint();
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
