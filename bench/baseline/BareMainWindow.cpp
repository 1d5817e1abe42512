// The yardstick of the start-up benchmark: a bare Qt program that shows what every main
// window of a document program has, with nothing of Tarvola-Dozave's own: a menu bar, a
// toolbar with icons, a status bar with its message and an empty document area, maximised.
// Once its window has been painted for the first time, it says so on its output and ends,
// as Tarvola-Dozave does under KWB_EXIT_AFTER_FIRST_PAINT. Without the bars it would paint
// no text, and so never load the fonts that any real main window needs before its first
// paint. The icons are painted, as Tarvola-Dozave's are, not decoded from image files.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <cstdio>

namespace {

struct ExposeWatch : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Standard"));
    // clang-format off
    const struct { const char* menu; const char* action; Qt::GlobalColor colour; } entries[] = {
        {"&Datei",      "&Neu",        Qt::darkGreen},
        {"&Datei",      "Ö&ffnen",     Qt::darkYellow},
        {"&Datei",      "&Speichern",  Qt::darkBlue},
        {"&Bearbeiten", "&Löschen",    Qt::darkRed},
        {"&Ansicht",    "&Neu laden",  Qt::darkCyan},
        {"&Fenster",    "&Schließen",  Qt::darkMagenta},
        {"&?",          "&Hilfe",      Qt::darkGray},
    };
    // clang-format on
    QMenu* menu = nullptr;
    for (const auto& entry : entries) {
        const QString title = QString::fromUtf8(entry.menu);
        if (!menu || menu->title() != title)
            menu = window.menuBar()->addMenu(title);
        QPixmap icon(16, 16);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setPen(Qt::black);
        painter.setBrush(entry.colour);
        painter.drawRect(2, 2, 11, 11);
        painter.end();
        QAction* action = menu->addAction(QIcon(icon), QString::fromUtf8(entry.action));
        toolBar->addAction(action);
    }
    window.statusBar()->showMessage(QStringLiteral("Bereit"));
    window.setCentralWidget(new QMdiArea);
    window.showMaximized();
    window.repaint();
    // The first expose paints the window; "painted" is said once that is done.
    ExposeWatch watch;
    window.windowHandle()->installEventFilter(&watch);
    return QApplication::exec();
}
