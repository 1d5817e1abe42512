#pragma once

#include "platform/render/Canvas.h"

#include <QPoint>
#include <QRect>

// Turns the metric drawing's logical units (0.1 mm, y upward) into device units of one
// device (screen: its logical resolution; printer: its resolution) and back. y is negated,
// never mirrored by a transform, so text keeps reading left to right. Painting, placing
// the editor and hit testing all go through one mapper, so they agree to the pixel.
//
// Conversions round to the nearest unit, halves away from zero, as the platform's
// multiply-divide does.
class MetricMapper {
public:
    static constexpr int LogicalUnitsPerInch = 254;  // 0.1 mm
    static constexpr int HimetricPerInch = 2540;  // 0.01 mm

    // origin: the device point where the metric origin (0, 0) lies, e.g. minus the scroll
    // position of a view.
    explicit MetricMapper(int dpiX = 96, int dpiY = 96, QPoint origin = {});

    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }
    QPoint origin() const { return m_origin; }
    void setOrigin(QPoint origin) { m_origin = origin; }

    // Device units per logical unit.
    double scaleX() const { return double(m_dpiX) / LogicalUnitsPerInch; }
    double scaleY() const { return double(m_dpiY) / LogicalUnitsPerInch; }

    // Positions (with the origin, y negated).
    int toDeviceX(int x) const;
    int toDeviceY(int y) const;
    QPoint toDevice(MetricPoint p) const { return {toDeviceX(p.x), toDeviceY(p.y)}; }
    // The device rectangle between the mapped corners (top-left inclusive, right and bottom
    // exclusive, as a filled rectangle covers them).
    QRect toDevice(const MetricRect& r) const;
    int fromDeviceX(int dx) const;
    int fromDeviceY(int dy) const;
    MetricPoint fromDevice(QPoint p) const { return {fromDeviceX(p.x()), fromDeviceY(p.y())}; }

    // Lengths (no origin, no sign change).
    int lengthToDeviceX(int length) const { return mulDiv(length, m_dpiX, LogicalUnitsPerInch); }
    int lengthToDeviceY(int length) const { return mulDiv(length, m_dpiY, LogicalUnitsPerInch); }
    int lengthFromDeviceX(int length) const { return mulDiv(length, LogicalUnitsPerInch, m_dpiX); }
    int lengthFromDeviceY(int length) const { return mulDiv(length, LogicalUnitsPerInch, m_dpiY); }

    // Hundredths of a millimetre, for the views that convert their rectangles that way.
    int himetricToDeviceX(int length) const { return mulDiv(length, m_dpiX, HimetricPerInch); }
    int himetricToDeviceY(int length) const { return mulDiv(length, m_dpiY, HimetricPerInch); }
    int deviceToHimetricX(int length) const { return mulDiv(length, HimetricPerInch, m_dpiX); }
    int deviceToHimetricY(int length) const { return mulDiv(length, HimetricPerInch, m_dpiY); }

    // a * b / c rounded to nearest, halves away from zero, in 64 bits.
    static int mulDiv(int a, int b, int c);

private:
    int m_dpiX;
    int m_dpiY;
    QPoint m_origin;
};
