#pragma once

#include <QProxyStyle>

// The desktop's style with the menus of the program's home platform: a grey entry can be
// highlighted by the mouse and the arrow keys, so that its prompt shows in the status bar
// like any other's, and it is drawn highlighted, its text staying grey. Choosing it still
// does nothing (the menu never triggers a disabled action).
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    MenuStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // Puts the style on the application, once.
    static void install();
};
