#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a function once, right after a shown top-level widget has been painted for the first
// time. The first expose of its window paints the whole window and puts it on the screen;
// the function is queued behind that, so whatever it does waits no paint. It is not run
// when the widget goes before its first paint.
class FirstPaintHook : public QObject {
public:
    static void install(QWidget* window, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintHook(QWidget* window, std::function<void()> then);
    void runSoon();

    std::function<void()> m_then;
};
