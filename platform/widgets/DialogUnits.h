#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

struct DialogFont;

// Dialog units, as the Windows dialog manager defines them: one horizontal unit is a
// quarter of the average character width of the dialog's font, one vertical unit an eighth
// of its character height. Laying dialogs out in them keeps their designed proportions
// whatever font the machine has.
class DialogUnits {
public:
    // Measures the base units of a font (average width of the 52 letters, rounded as
    // Windows does; height = ascent + descent).
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    // Each of the four values is converted on its own, as for the controls of a template.
    QRect toPixels(int x, int y, int cx, int cy) const;
    QSize toPixels(int cx, int cy) const;

    // The font of a template: the point size at the screen's logical resolution, the
    // Windows dialog faces ("MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg") on the
    // sans font that stands in for them.
    static QFont dialogFont(const DialogFont& font);
    static QString familyFor(const QString& faceName);

    // a * b / c rounded half away from zero, in 64 bits.
    static int mulDiv(int a, int b, int c);

private:
    int m_baseX;
    int m_baseY;
};
