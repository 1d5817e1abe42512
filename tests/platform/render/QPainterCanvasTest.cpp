/*
 * Paints through QPainterCanvas into a white image with one pixel per 0.1 mm and reads the dark
 * pixels back. One test checks that a filled rectangle covers exactly its mapped pixels; the other
 * checks that a negative escapement turns text clockwise about its start point.
 */
#include "platform/render/QPainterCanvas.h"
#include "platform/render/MetricMapper.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// An image with one pixel per 0.1 mm.
QImage paperImage()
{
    QImage image(1000, 600, QImage::Format_RGB32);
    // 10000 dots per metre are 254 dpi, which matches the mapper given to the canvas.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    return image;
}

bool isInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

}  // namespace

TEST(QPainterCanvasTest, FillsTheMappedRectangle)
{
    QImage image = paperImage();
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter, MetricMapper(254, 254), false);
        // Logical x 100 to 200 and y -100 to -150 map to pixels x 100 to 199 and y 100 to 149,
        // because the right and bottom edges are exclusive.
        canvas.fillRect({100, -100, 200, -150}, RgbColor(0, 0, 0));
    }
    EXPECT_TRUE(isInk(image, 100, 100));
    EXPECT_TRUE(isInk(image, 199, 149));
    EXPECT_FALSE(isInk(image, 200, 120));
    EXPECT_FALSE(isInk(image, 150, 150));
    EXPECT_FALSE(isInk(image, 99, 120));
    EXPECT_FALSE(isInk(image, 150, 99));
}

// Escapement -150 turns the text 15 degrees clockwise: it runs down to the right, about
// its start point, and is not mirrored.
TEST(QPainterCanvasTest, NegativeEscapementTurnsTheTextClockwise)
{
    QImage image = paperImage();
    LogFont rotated;
    rotated.height = 60;
    rotated.weight = 700;
    rotated.escapement = -150;
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter, MetricMapper(254, 254), true);
        canvas.setFont(rotated);
        canvas.drawText({100, -100, 900, -200}, QStringLiteral("IIIIIIIIIIIIIIIIIIII"), 0xB10);
    }
    // Mean row of the dark pixels in a band of columns, or -1 if the band has no ink.
    auto inkCentre = [&](int fromX, int toX) {
        long sum = 0, count = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (isInk(image, x, y)) {
                    sum += y;
                    ++count;
                }
        return count ? double(sum) / count : -1.0;
    };
    const double start = inkCentre(100, 140);
    // The two bands are 200 units apart along x, both measured from the start of the text at x
    // 100.
    const double end = inkCentre(300, 340);
    ASSERT_GT(start, 0);
    ASSERT_GT(end, 0);
    // tan(15 degrees) x 200 units = 54 units lower.
    EXPECT_NEAR(end - start, 54, 12);
}
