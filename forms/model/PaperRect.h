#pragma once

// A field rectangle on the paper form: 0.1 mm (times the zoom / 10 on screen) from the
// paper's top-left corner, x to the right and y DOWNWARD, so both are positive on the paper
// and y1 <= y2. The blank-form drawing uses the y-up metric convention instead
// (MetricPoint, MetricRect); a PaperRect turns into one only where it is drawn.
struct PaperRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    constexpr int width() const { return x2 - x1; }
    constexpr int height() const { return y2 - y1; }
    bool operator==(const PaperRect&) const = default;
};
