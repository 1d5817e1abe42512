#pragma once

#include <QString>

// A font as the Windows programs describe it: a face asked for by name ("Arial", which must
// resolve to Liberation Sans), a cell height (ascent plus descent, the positive height of a
// Windows font), a weight (400, 700, 800) and an escapement in tenths of a degree
// (counter-clockwise; negative turns the text clockwise). The unit of the height is the
// logical unit of whoever uses the font: 0.1 mm for the form drawing and printing, device
// pixels for the editor.
struct LogFont {
    QString faceName = QStringLiteral("Arial");
    int height = 0;
    int weight = 400;
    int escapement = 0;

    bool operator==(const LogFont&) const = default;
};
