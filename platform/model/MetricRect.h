#pragma once

// A rectangle of the metric drawing: top >= bottom (both usually negative).
struct MetricRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const MetricRect&) const = default;
};
