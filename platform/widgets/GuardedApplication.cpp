#include "platform/widgets/GuardedApplication.h"

#include "platform/model/SettingsWriteReport.h"
#include "platform/widgets/ExceptionBoundary.h"

#include <QEvent>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return deliver(event->type(), [&] { return QApplication::notify(receiver, event); });
}

bool GuardedApplication::deliver(int eventType, const std::function<bool()>& dispatch)
{
    // A key, a click or a close may write settings; failed writes are told once, after it.
    SettingsWriteReport settings;
    try {
        return dispatch();
    } catch (...) {
        const bool painting = eventType == QEvent::Paint || eventType == QEvent::UpdateRequest;
        ExceptionBoundary::reportCurrent(painting ? ExceptionBoundary::Paint : ExceptionBoundary::Action);
        return false;
    }
}
