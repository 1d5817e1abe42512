#pragma once

#include <QBasicTimer>
#include <QWidget>

// The start-up picture, in the middle of the screen over the main window. It closes by its
// timer (Settings\"SplashScreen" seconds, default 5) or at the first key or mouse-button
// press anywhere in the program, which it swallows. At most one exists; it deletes itself
// when it closes.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 500;
    static constexpr int Height = 330;
    static constexpr int DefaultSeconds = 5;
    // The profile value is clamped into this range, so neither a zero or negative value nor a
    // huge one keeps the picture over the program.
    static constexpr int MinSeconds = 1;
    static constexpr int MaxSeconds = 60;

    // The one splash window, or null.
    static CSplashWnd* Instance;

    // Shows the splash window over the main window unless one exists; the version text
    // goes into "Version: %s". Returns the splash window, or null when one existed.
    static CSplashWnd* ShowSplashScreen(QWidget* mainWindow, const QString& versionText);

    CSplashWnd(QWidget* mainWindow, const QString& versionText);
    ~CSplashWnd() override;

    // The time the picture stays, in milliseconds.
    int timerInterval() const { return m_interval; }
    static int splashMilliseconds();

    // Draws the picture (also used by tests).
    void paintSplash(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void dismiss();

    QWidget* m_owner;
    QString m_versionText;
    QBasicTimer m_timer;
    int m_interval;
    bool m_dismissed = false;
};
