#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/RecordingCanvas.h"

#include <QVector>

#include <optional>

// A text as it lands on the paper: the field and row it comes from and the rectangle its
// lines cover in the metric drawing.
struct PlacedText {
    int field = 0;
    int row = 1;
    MetricRect extent;
    bool operator==(const PlacedText&) const = default;
};

// A printer prints nothing outside its printable area, and it says nothing about what it
// leaves out. This finds, before a page is sent, the texts that would be cut: the drawing's
// origin is the printable area's top-left corner, so the area is (0, 0) to (width, -height).
class PrintableAreaCheck {
public:
    // The rectangle covered by the visible lines that a canvas recorded (drawn and put out
    // texts); none when nothing visible was drawn.
    static std::optional<MetricRect> InkExtent(const QVector<RecordedCall>& calls);
    // The texts that reach outside the area, in the order drawn.
    static QVector<PlacedText> Outside(const QVector<PlacedText>& texts, const MetricRect& area);
};
