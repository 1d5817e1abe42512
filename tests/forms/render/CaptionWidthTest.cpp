#include "forms/render/Dv1BlankFormPainter.h"
#include "forms/render/EhBlankFormPainter.h"
#include "platform/render/FontResolver.h"
#include "platform/render/QPainterCanvas.h"
#include "platform/render/RecordingCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Every caption of both blank forms, drawn on screen at every zoom the clerk can set, takes
// the room it takes at true size scaled by the zoom, to within one pixel: whole-pixel font
// sizes must not widen a line of text (box 21's caption then ran into box 22's).

namespace {

// The screen's mapping: the zoom carries the screen's scaling, the mapping is always 96 dpi.
constexpr int kScreenDpi = 96;

struct Written {
    QString text;
    MetricPoint at;
    LogFont font;
};

std::vector<Written> Captions(const std::function<void(Canvas&)>& draw)
{
    RecordingCanvas canvas;
    draw(canvas);
    std::vector<Written> out;
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::TextOut))
        if (!call.text.trimmed().isEmpty())
            out.push_back({call.text, call.from, call.font});
    return out;
}

struct Page {
    const char* name;
    std::function<void(Canvas&, int zoom)> draw;
};

EhBlankFormInputs EhInputs(int zoom, int formType)
{
    EhBlankFormInputs inputs;
    inputs.zoom = zoom;
    inputs.FormType = formType;
    return inputs;
}

const Page kPages[] = {
    // Variant 0 shows caption 151, variant 2 captions 152 and 153 instead.
    {"first sheet, variant 0", [](Canvas& c, int z) { EhBlankFormPainter(EhInputs(z, 0)).DrawFirstSheet(c); }},
    {"first sheet, variant 2", [](Canvas& c, int z) { EhBlankFormPainter(EhInputs(z, 2)).DrawFirstSheet(c); }},
    {"continuation sheet", [](Canvas& c, int z) { EhBlankFormPainter(EhInputs(z, 0)).DrawSheet(c); }},
    {"D.V.1 front page", [](Canvas& c, int z) { Dv1BlankFormPainter(z).DrawPage(c, 1); }},
    {"D.V.1 even page", [](Canvas& c, int z) { Dv1BlankFormPainter(z).DrawPage(c, 2); }},
    {"D.V.1 odd page", [](Canvas& c, int z) { Dv1BlankFormPainter(z).DrawPage(c, 3); }},
};

// Where a caption's letters lie across the screen, in pixels from its point: the columns
// that the text colours, drawn alone through the screen's canvas into a white image.
struct Ink {
    int left = 0;
    int right = 0;  // exclusive
};

Ink DrawnInk(const Written& w, int imageDpi)
{
    // The caption's point lands at device (margin, baseline row) of the image.
    constexpr int margin = 8;
    const MetricMapper probe(kScreenDpi, kScreenDpi);
    const int height = 4 * probe.lengthToDeviceY(w.font.height) + 2 * margin;
    const int width = int(w.text.size()) * probe.lengthToDeviceX(w.font.height) + 2 * margin;
    const QPoint at = probe.toDevice(w.at);
    const MetricMapper mapper(kScreenDpi, kScreenDpi, QPoint(margin - at.x(), height / 2 - at.y()));
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(imageDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(imageDpi / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter, mapper, false);
        canvas.setFont(w.font);
        canvas.setTextColor(0);
        canvas.textOut(w.at, w.text);
    }
    Ink ink{width, 0};
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // A pixel a quarter covered by a letter is part of it.
            if (qGray(row[x]) <= 191) {
                ink.left = std::min(ink.left, x - margin);
                ink.right = std::max(ink.right, x + 1 - margin);
            }
        }
    }
    return ink;
}

// The letters' extent at true size, in screen pixels from the caption's point: the font
// resolved so large that no rounding shows, scaled down to the cell height asked for.
QRectF TrueInk(const Written& w)
{
    const QFont large = FontResolver::resolve(w.font, 100.0);
    const QFontMetricsF metrics(large);
    const QRectF box = metrics.tightBoundingRect(w.text);
    const double toScreen =
        w.font.height * double(kScreenDpi) / MetricMapper::LogicalUnitsPerInch / (metrics.ascent() + metrics.descent());
    return QRectF(box.left() * toScreen, 0, box.width() * toScreen, 1);
}

std::string Describe(const Written& w)
{
    return QStringLiteral("\"%1\" (%2 units)").arg(w.text).arg(w.font.height).toStdString();
}

}  // namespace

TEST(CaptionWidthTest, EveryCaptionTakesItsTrueWidthAtEveryZoom)
{
    // A screen scaled to 150 % paints at 144 pixels per inch; the zoom holds the scaling.
    for (int imageDpi : {kScreenDpi, 144})
        for (const Page& page : kPages)
            for (int zoom = 10; zoom <= 25; ++zoom) {
                std::string faults;
                for (const Written& w : Captions([&](Canvas& c) { page.draw(c, zoom); })) {
                    const Ink drawn = DrawnInk(w, imageDpi);
                    const QRectF truth = TrueInk(w);
                    if (drawn.right > truth.right() + 1.0 || drawn.left < truth.left() - 1.0)
                        faults += Describe(w) + " drawn from " + std::to_string(drawn.left) + " to " +
                                  std::to_string(drawn.right) + " px, true from " + std::to_string(truth.left()) +
                                  " to " + std::to_string(truth.right()) + " px\n";
                }
                EXPECT_TRUE(faults.empty()) << page.name << ", zoom " << zoom << ", " << imageDpi << " dpi:\n"
                                            << faults;
            }
}

TEST(CaptionWidthTest, BoxTwentyOnesCaptionEndsBeforeBoxTwentyTwosBegins)
{
    for (int zoom : {11, 13}) {
        const std::vector<Written> captions =
            Captions([&](Canvas& c) { EhBlankFormPainter(EhInputs(zoom, 0)).DrawFirstSheet(c); });
        // The first sheet's captions 88 and 89 (the box numbers 1 to 56 come before them).
        const auto find = [&](const char* start) {
            for (const Written& w : captions)
                if (w.text.startsWith(QString::fromUtf8(start)))
                    return w;
            ADD_FAILURE() << "no caption " << start;
            return Written{};
        };
        const Written box21 = find("Kennzeichen und Staatszugehörigkeit des grenz");
        const Written box22 = find("Währung u.");
        const MetricMapper screen(kScreenDpi, kScreenDpi);
        const int end21 = screen.toDeviceX(box21.at.x) + DrawnInk(box21, kScreenDpi).right;
        const int start22 = screen.toDeviceX(box22.at.x) + DrawnInk(box22, kScreenDpi).left;
        EXPECT_LT(end21, start22) << "zoom " << zoom;
    }
}
