#include "platform/model/MessageBox.h"

#include "resources/StringTable.h"

#include <QCoreApplication>

#include <cstdio>

namespace MessageBox {

namespace {

constexpr unsigned kButtonMask = 0x0F;
constexpr int kAppTitleId = 57344;

Handler& currentHandler()
{
    static Handler handler;
    return handler;
}

QString defaultCaption()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? StringTable::load(kAppTitleId) : name;
}

// Without anyone to ask, the first button answers, as pressing Enter on the box would.
int defaultAnswer(unsigned style)
{
    switch (style & kButtonMask) {
    case YesNo:
    case YesNoCancel: return IdYes;
    default: return IdOk;
    }
}

}  // namespace

Handler setHandler(Handler handler)
{
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

int show(const QString& text, unsigned style, const QString& caption)
{
    const QString title = caption.isEmpty() ? defaultCaption() : caption;
    // A copy, so a handler that installs another one does not destroy itself while it runs.
    if (const Handler handler = currentHandler())
        return handler(text, title, style);
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    return defaultAnswer(style);
}

}  // namespace MessageBox
