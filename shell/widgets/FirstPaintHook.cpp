#include "shell/widgets/FirstPaintHook.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

FirstPaintHook::FirstPaintHook(QWidget* window, std::function<void()> then) : QObject(window), m_then(std::move(then))
{}

void FirstPaintHook::install(QWidget* window, std::function<void()> then)
{
    auto* hook = new FirstPaintHook(window, std::move(then));
    QWindow* handle = window->windowHandle();
    // Already on the screen: the repaint after showing has painted it.
    if (!handle || handle->isExposed()) {
        hook->runSoon();
        return;
    }
    handle->installEventFilter(hook);
}

bool FirstPaintHook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        runSoon();
    }
    return false;
}

void FirstPaintHook::runSoon()
{
    // Queued, so that the expose that is being delivered paints the window first.
    QTimer::singleShot(0, this, [this] {
        const std::function<void()> then = std::move(m_then);
        deleteLater();
        if (then)
            then();
    });
}
