#pragma once

// A point of the metric drawing: 0.1 mm (times the zoom / 10), x to the right of the
// paper's left edge, y upward from its top edge, so points on the paper have y <= 0.
struct MetricPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MetricPoint&) const = default;
};
