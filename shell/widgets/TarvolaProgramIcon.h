#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

// The program's icon: a green-edged customs sheet with its box lines and a red stamp. It is
// the icon of every window, and the build renders it into the icon theme (PNG at each size,
// and as SVG), so the menu, the file manager and the window list show the same picture.
class TarvolaProgramIcon {
public:
    // The sizes the build puts into the icon theme.
    static constexpr int ThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

    // The picture at size x size pixels, transparent around the sheet.
    static QImage image(int size);
    // The window icon, at the sizes a window manager asks for.
    static QIcon icon();
    // The same picture as an SVG document (64 x 64 user units).
    static QByteArray svg();
};
