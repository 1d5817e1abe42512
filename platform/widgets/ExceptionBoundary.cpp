/*
 * Catches exceptions at event entry points, logs each one, and shows at most one message at a
 * time. Two flags shared by all calls decide when a message appears: one blocks a second message
 * while a message is already open, and the other limits paint failures to one report until
 * resetForTests.
 */
#include "platform/widgets/ExceptionBoundary.h"

#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"

#include <QtGlobal>

#include <new>

namespace {

// Set only while the message is shown; failures during that time are only logged.
bool g_reporting = false;
bool g_paintReported = false;

QString causeOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // Out of memory gets a fixed text rather than the exception's own.
        return PlatformMessages::outOfMemory();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what()).trimmed();
    } catch (...) {
        // Anything that is not a std::exception gives an empty cause, which is reported as
        // unknown.
        return QString();
    }
}

}  // namespace

bool ExceptionBoundary::run(const std::function<void()>& action, Kind kind)
{
    try {
        action();
        return true;
    } catch (...) {
        reportCurrent(kind);
        return false;
    }
}

void ExceptionBoundary::reportCurrent(Kind kind)
{
    const QString cause = causeOf(std::current_exception());
    // Each failure is logged first, even Quiet ones and ones whose message is suppressed.
    qWarning("Interner Fehler abgefangen: %s", qUtf8Printable(cause.isEmpty() ? QStringLiteral("unbekannt") : cause));
    if (kind == Quiet || g_reporting)
        return;
    if (kind == Paint) {
        if (g_paintReported)
            return;
        g_paintReported = true;
    }
    g_reporting = true;
    try {
        MessageBox::show(messageText(cause), MessageBox::Ok | MessageBox::IconError);
    } catch (...) {
        // The message itself failed: the log line above is all that can be done.
    }
    // Cleared even when the message threw; otherwise every later failure would only be logged.
    g_reporting = false;
}

QString ExceptionBoundary::messageText(const QString& cause)
{
    QString text = PlatformMessages::internalErrorAborted();
    text += QLatin1Char('\n');
    text += cause.isEmpty() ? PlatformMessages::causeUnknown() : cause;
    text += PlatformMessages::documentsKeptSaveThem();
    return text;
}

void ExceptionBoundary::resetForTests()
{
    g_paintReported = false;
    g_reporting = false;
}
