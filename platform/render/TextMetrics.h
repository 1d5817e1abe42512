#pragma once

#include <QStringView>

// What the text layout needs to know of a font, in the logical units of the drawing
// (whole units, as the platform's text metrics are).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Advance width of a text on one line.
    virtual int width(QStringView text) const = 0;
    // The same, not rounded to whole units: where a line ends or is centred from.
    virtual double exactWidth(QStringView text) const { return width(text); }
    // Ascent + descent.
    virtual int cellHeight() const = 0;
    virtual int ascent() const = 0;
    virtual int descent() const = 0;
    // The font's recommended gap between lines.
    virtual int externalLeading() const = 0;
};
