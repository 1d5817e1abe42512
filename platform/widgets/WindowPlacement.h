#pragma once

class QWidget;

// Where the program's own windows appear: a dialog in the middle of the window it belongs
// to, or of the screen while that window is not shown yet (the start dialog, which runs
// before the main window is shown); the start picture in the middle of the screen. Always
// whole on the screen.
class WindowPlacement {
public:
    static void centreOnOwner(QWidget& window);
    static void centreOnScreen(QWidget& window);
};
