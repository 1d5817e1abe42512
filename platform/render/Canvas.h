#pragma once

#include "platform/model/LogFont.h"
#include "platform/model/MetricPoint.h"
#include "platform/model/MetricRect.h"

#include <QString>

#include <cstdint>

// Colours as the form tables give them: 0x00BBGGRR (0x0000FF is pure red).
using ColorRef = uint32_t;
constexpr ColorRef RgbColor(int r, int g, int b)
{
    return static_cast<ColorRef>(r & 0xFF) | (static_cast<ColorRef>(g & 0xFF) << 8) |
           (static_cast<ColorRef>(b & 0xFF) << 16);
}

enum class PenStyle { Solid, Dotted };

struct Pen {
    ColorRef color = 0;
    int width = 1;  // logical units; 0 and 1 are one device pixel wide (a cosmetic pen)
    PenStyle style = PenStyle::Solid;
    bool operator==(const Pen&) const = default;
};

// Text-drawing format bits, with the numbers of the Windows DrawText flags.
namespace TextFormat {
constexpr unsigned Center = 0x0001;
constexpr unsigned Right = 0x0002;
constexpr unsigned SingleLine = 0x0020;
constexpr unsigned WordBreak = 0x0010;
constexpr unsigned NoClip = 0x0100;
constexpr unsigned ExternalLeading = 0x0200;
constexpr unsigned NoPrefix = 0x0800;
}  // namespace TextFormat

// Where blank forms, field texts, marks and crosses are drawn: a screen widget, a printer,
// an image or a PDF through the QPainter canvas, or a recording canvas in tests. All
// coordinates are in the metric drawing's logical units (MetricPoint); the canvas maps
// them to its device, negating y. Fonts are the program's Windows-style descriptions.
class Canvas {
public:
    virtual ~Canvas() = default;

    // True on a printer (the blank form then leaves out its grey area).
    virtual bool isPrinting() const = 0;

    virtual void setPen(const Pen& pen) = 0;
    virtual void drawLine(MetricPoint from, MetricPoint to) = 0;
    virtual void fillRect(const MetricRect& rect, ColorRef color) = 0;

    virtual void setFont(const LogFont& font) = 0;
    virtual void setTextColor(ColorRef color) = 0;

    // One line of text whose bottom-left corner is at the point (text alignment bottom-left).
    virtual void textOut(MetricPoint bottomLeft, const QString& text) = 0;

    // Text in a rectangle with the DrawText format bits (word breaks at blanks only, CR LF
    // as a line break, no clipping); returns the height of the drawn text in logical units.
    // Every canvas lays text out with the same routine, so a text wraps alike everywhere.
    virtual int drawText(const MetricRect& rect, const QString& text, unsigned format) = 0;
};
