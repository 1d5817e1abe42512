#pragma once

#include "platform/model/LogFont.h"

#include <QFont>

class QPaintDevice;

// Turns the program's Windows-style font descriptions into Qt fonts for one device.
//
// A positive height is the cell height (ascent + descent); the pixel size is chosen so that
// the real font's ascent + descent comes as close to it as whole device units allow. A
// negative height is the character (em) height, as on Windows. Weights 400, 700, 800 map to
// the same numeric Qt weights. Kerning is off: Windows draws plain advance widths, and only
// with them do Liberation Sans texts take exactly Arial's room. The escapement is not part
// of the QFont; canvases rotate the painter by it.
class FontResolver {
public:
    // deviceUnitsPerLogical: how many device units one unit of the height is (1 for fonts
    // given in device pixels). device: where the font is measured; null for a device-
    // independent pixel measure.
    static QFont resolve(const LogFont& font, double deviceUnitsPerLogical, const QPaintDevice* device = nullptr);

    // The cell height in device units that resolve() aims at (0: the default size).
    static int targetCellHeight(const LogFont& font, double deviceUnitsPerLogical);

    // The pixel size that the height asks for before resolve() rounds it to a whole one: the
    // size at which the font's texts take the room they take on paper, scaled to the device.
    // 0 for the default size.
    static double trueEm(const LogFont& font, double deviceUnitsPerLogical);

    // The font at a pixel size so large that its advances are the design's own, for measuring
    // true widths (scale them by trueEm / ReferencePixelSize).
    static constexpr int ReferencePixelSize = 1000;
    static QFont referenceFont(const LogFont& font);

    // The family that a face name resolves to on this machine ("Arial" must give
    // "Liberation Sans").
    static QString resolvedFamily(const QString& faceName);

    // Clockwise rotation in degrees for Qt's painter (y down) from an escapement in tenths
    // of a degree counter-clockwise.
    static double rotationDegrees(int escapement) { return -escapement / 10.0; }

private:
    static QFont baseFont(const LogFont& font);
    static int pixelSizeForCell(const QFont& base, int cellHeight, const QPaintDevice* device);
};
