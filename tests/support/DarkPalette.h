/*
 * Builds a palette in the colours a dark desktop theme hands out, and a scope object that installs
 * it for the whole application and puts the earlier palette back when it dies. The constructor and
 * destructor both go through QApplication's static palette calls, so the scope object should be
 * created after the application object and destroyed before it.
 */
#pragma once

// The colours a dark desktop theme gives every window (as Adwaita:dark or a KDE dark scheme
// does), set for the whole application for as long as it lives.

#include <QApplication>
#include <QColor>
#include <QPalette>

inline QPalette darkDesktopPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor light(0xee, 0xee, 0xee);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, light);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, light);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, light);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    dark.setColor(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, light);
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    return dark;
}

// Copying is deleted because each copy's destructor would restore the palette again, possibly over
// a palette set in between.
class DarkDesktopPalette {
public:
    DarkDesktopPalette() : m_before(QApplication::palette()) { QApplication::setPalette(darkDesktopPalette()); }
    ~DarkDesktopPalette() { QApplication::setPalette(m_before); }
    DarkDesktopPalette(const DarkDesktopPalette&) = delete;
    DarkDesktopPalette& operator=(const DarkDesktopPalette&) = delete;

private:
    // Read in the initialiser list, before the constructor body calls setPalette, so it holds the
    // palette that was in effect before and not the dark one.
    QPalette m_before;
};
