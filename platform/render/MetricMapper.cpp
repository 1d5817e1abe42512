/*
 * Converts between the metric drawing and device units: positions scale, negate y and add the
 * origin, and the inverse subtracts the origin before scaling back. Every rounding goes through
 * mulDiv.
 */
#include "platform/render/MetricMapper.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

MetricMapper::MetricMapper(int dpiX, int dpiY, QPoint origin)
    : m_dpiX(dpiX > 0 ? dpiX : 96), m_dpiY(dpiY > 0 ? dpiY : 96), m_origin(origin)
{}

int MetricMapper::mulDiv(int a, int b, int c)
{
    const int64_t product = int64_t(a) * b;
    const int64_t half = std::llabs(int64_t(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Rounds the magnitude and then restores the sign, so 127 * 1 / 254 gives 1 and -127 * 1 / 254
    // gives -1.
    const int64_t magnitude = (std::llabs(product) + half) / std::llabs(int64_t(c));
    return int(negative ? -magnitude : magnitude);
}

int MetricMapper::toDeviceX(int x) const
{
    return lengthToDeviceX(x) + m_origin.x();
}

int MetricMapper::toDeviceY(int y) const
{
    return lengthToDeviceY(-y) + m_origin.y();
}

QRect MetricMapper::toDevice(const MetricRect& r) const
{
    const QPoint a(toDeviceX(r.left), toDeviceY(r.top));
    const QPoint b(toDeviceX(r.right), toDeviceY(r.bottom));
    const int left = std::min(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    // Negating y can put the mapped top below the mapped bottom, so min and abs normalise the two
    // corners in either order.
    return QRect(left, top, std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
}

int MetricMapper::fromDeviceX(int dx) const
{
    return lengthFromDeviceX(dx - m_origin.x());
}

int MetricMapper::fromDeviceY(int dy) const
{
    return -lengthFromDeviceY(dy - m_origin.y());
}
