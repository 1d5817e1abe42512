#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

// The pictures of the new-document buttons: a small form sheet marked "eh" (Einheitspapier)
// or "dv1" (D.V.1), each as a normal, a pressed and a focused picture, drawn at the size
// the button takes in its dialog.
class NewDocumentArtwork {
public:
    // The bitmap resources of the buttons.
    static constexpr int EhNormal = 338;
    static constexpr int EhPressed = 342;
    static constexpr int EhFocused = 343;
    static constexpr int Dv1Normal = 341;
    static constexpr int Dv1Pressed = 339;
    static constexpr int Dv1Focused = 340;

    // The picture of one of the ids above (a null pixmap for any other id), size in
    // device-independent pixels.
    static QPixmap bitmap(int resourceId, QSize size, qreal devicePixelRatio = 1.0);
    // The sheet of a button alone, transparent around it: the icon of the document type in
    // the desktop's icon theme (the build renders it).
    static QImage documentIcon(bool dv1, int size);

private:
    enum class State { Normal, Pressed, Focused };
    static QPixmap draw(bool dv1, State state, QSize size, qreal devicePixelRatio);
};
