/*
 * Checks MetricMapper, which turns logical units of 0.1 mm with y growing upward into device units
 * with y growing downward, and back again. The tests fix the scale of 254 units per inch, the sign
 * change of y, rounding of halves away from zero in mulDiv, the shift by a device origin, the
 * uprighting of rectangles, how much a round trip may lose at each resolution, and that the
 * himetric conversions (0.01 mm) agree with the metric ones.
 */
#include "platform/render/MetricMapper.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(MetricMapperTest, MapsTenthsOfMillimetresWithYNegated)
{
    const MetricMapper screen(96, 96);
    // At 96 dpi, 254 units (one inch) are 96 pixels; a negative logical y lies below the origin
    // and so becomes a positive device y.
    EXPECT_EQ(screen.toDeviceX(254), 96);
    EXPECT_EQ(screen.toDeviceY(-254), 96);
    EXPECT_EQ(screen.toDeviceY(254), -96);
    const MetricMapper pdf(254, 254);
    // At 254 dpi one logical unit is one device unit, so only the sign of y changes.
    EXPECT_EQ(pdf.toDevice(MetricPoint{123, -1505}), QPoint(123, 1505));
}

TEST(MetricMapperTest, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MetricMapper::mulDiv(1, 1, 2), 1);
    EXPECT_EQ(MetricMapper::mulDiv(-1, 1, 2), -1);
    // 5 × 96 / 254 = 1.89, which rounds to 2; the negative case rounds to -2, the same magnitude.
    EXPECT_EQ(MetricMapper::mulDiv(5, 96, 254), 2);  // 1.89
    EXPECT_EQ(MetricMapper::mulDiv(-5, 96, 254), -2);
}

TEST(MetricMapperTest, OriginShiftsDevicePositions)
{
    const MetricMapper scrolled(96, 96, QPoint(-40, -300));
    // 254 units become 96 pixels and the origin is then added: 96 - 40 = 56 and 96 - 300 = -204;
    // fromDevice undoes both steps.
    EXPECT_EQ(scrolled.toDevice(MetricPoint{254, -254}), QPoint(56, -204));
    EXPECT_EQ(scrolled.fromDevice(QPoint(56, -204)), (MetricPoint{254, -254}));
}

TEST(MetricMapperTest, RectangleOfTheYUpwardDrawingIsUprightOnTheDevice)
{
    const MetricMapper pdf(254, 254);
    // Top -200 and bottom -260 become device y 200 and 260, so the rectangle is 300 wide and 60
    // high with its top at 200.
    EXPECT_EQ(pdf.toDevice(MetricRect{100, -200, 400, -260}), QRect(100, 200, 300, 60));
}

TEST(MetricMapperTest, RoundTripsStayWithinHalfADeviceUnit)
{
    for (int dpi : {96, 120, 144, 254, 300, 600, 1200}) {
        const MetricMapper mapper(dpi, dpi);
        // One device unit is this many logical units; a round trip loses at most half of it.
        const double slack = 254.0 / dpi / 2 + 0.5;
        for (int v : {-30000, -2970, -1505, -1, 0, 1, 37, 2100, 30000}) {
            EXPECT_LE(std::abs(mapper.fromDeviceX(mapper.toDeviceX(v)) - v), slack) << dpi << " " << v;
            EXPECT_LE(std::abs(mapper.fromDeviceY(mapper.toDeviceY(v)) - v), slack) << dpi << " " << v;
            // From 254 dpi up, each logical unit has a device unit of its own, so logical to
            // device and back loses nothing.
            if (dpi >= 254) {
                EXPECT_EQ(mapper.fromDeviceX(mapper.toDeviceX(v)), v);
            }
        }
        // Device to metric and back is exact where the device is coarser than 0.1 mm.
        if (dpi <= 254) {
            for (int d : {-500, -1, 0, 1, 77, 1000})
                EXPECT_EQ(mapper.toDeviceY(mapper.fromDeviceY(d)), d) << dpi << " " << d;
        }
    }
}

TEST(MetricMapperTest, HimetricConversionsMatchTheMetricOnes)
{
    const MetricMapper screen(96, 96);
    // 2540 himetric units are one inch, which is 96 pixels at 96 dpi.
    EXPECT_EQ(screen.himetricToDeviceX(2540), 96);
    EXPECT_EQ(screen.deviceToHimetricY(96), 2540);
    // 600 units of 0.1 mm are 6000 himetric units, so both paths must give the same device length.
    EXPECT_EQ(screen.himetricToDeviceY(600 * 10), screen.lengthToDeviceY(600));
}
