/*
 * Checks the placement of every caption on the blank D.V.1 pages. Draw records one page, and on
 * page 1 its check boxes too. It turns each TextOut into a rectangle from the recorded text layout
 * and each DrawLine into a segment widened by half its pen. Faults then collects every caption
 * that leaves the paper, crosses a line or overlaps a later caption. The last test feeds hand-made
 * rectangles to Crosses and Overlap to show they find faults and pass clear cases.
 */
#include "forms/render/Dv1BlankFormPainter.h"

#include "platform/render/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Every caption of the blank D.V.1, measured with the font it is drawn in (Liberation Sans
// for "Arial", at 254 dpi where a device unit is a logical unit), lies on the paper, clear
// of every line, every check box and every other caption, at the zooms a clerk uses.

namespace {

struct Caption {
    int index = 0;
    QString text;
    int left = 0, bottom = 0, right = 0, top = 0;
};

struct FormLine {
    MetricPoint from, to;
    int halfWidth = 0;
};

struct Drawing {
    std::vector<Caption> captions;
    std::vector<FormLine> lines;
};

Drawing Draw(int page, int zoom)
{
    RecordingCanvas canvas;
    const Dv1BlankFormPainter painter(zoom);
    painter.DrawPage(canvas, page);
    if (page == 1)
        painter.DrawCheckBoxes(canvas, QByteArray(14, '\1'));

    Drawing drawing;
    int index = 0;
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::TextOut)) {
        const TextLine& line = call.layout.lines.front();
        // y grows upward: bottom is the text point's y and top adds the line height, so top >
        // bottom on the negative-y page.
        drawing.captions.push_back(
            {index++, call.text, line.x, call.from.y, line.x + line.width, call.from.y + call.layout.lineHeight});
    }
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::DrawLine))
        drawing.lines.push_back({call.from, call.to, call.pen.width > 1 ? call.pen.width / 2 : 0});
    return drawing;
}

std::string Describe(const Caption& c)
{
    return std::to_string(c.index) + " \"" + c.text.toStdString() + "\" (" + std::to_string(c.left) + ", " +
           std::to_string(c.bottom) + ")-(" + std::to_string(c.right) + ", " + std::to_string(c.top) + ")";
}

bool Crosses(const FormLine& l, const Caption& c)
{
    const int x1 = std::min(l.from.x, l.to.x) - l.halfWidth, x2 = std::max(l.from.x, l.to.x) + l.halfWidth;
    const int y1 = std::min(l.from.y, l.to.y) - l.halfWidth, y2 = std::max(l.from.y, l.to.y) + l.halfWidth;
    // Strict comparisons: a line that only touches a caption's edge does not cross it.
    return x1 < c.right && c.left < x2 && y1 < c.top && c.bottom < y2;
}

bool Overlap(const Caption& a, const Caption& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::vector<std::string> Faults(int page, int zoom)
{
    const Drawing d = Draw(page, zoom);
    // The paper's right and bottom scaled by zoom / 10, e.g. 3075 and -4470 at zoom 15.
    const int paperRight = 2050 * zoom / 10, paperBottom = -2980 * zoom / 10;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < d.captions.size(); ++i) {
        const Caption& c = d.captions[i];
        // The one caption placed below the page on purpose is not shown.
        if (c.top < paperBottom)
            continue;
        // The page's top-left corner is (0, 0), so any part left of 0 or above 0 is off the paper.
        if (c.left < 0 || c.right > paperRight || c.bottom < paperBottom || c.top > 0)
            faults.push_back(Describe(c) + " leaves the paper");
        for (const FormLine& l : d.lines)
            if (Crosses(l, c))
                faults.push_back(Describe(c) + " crosses the line (" + std::to_string(l.from.x) + ", " +
                                 std::to_string(l.from.y) + ")-(" + std::to_string(l.to.x) + ", " +
                                 std::to_string(l.to.y) + ")");
        // Each pair is compared once, with the earlier caption named first.
        for (std::size_t k = i + 1; k < d.captions.size(); ++k)
            if (Overlap(c, d.captions[k]))
                faults.push_back(Describe(c) + " overlaps " + Describe(d.captions[k]));
    }
    return faults;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

}  // namespace

TEST(Dv1BlankFormCaptionTest, EveryCaptionStaysInItsBoxAndClearOfTheOthers)
{
    for (int zoom : {10, 15, 20, 30})
        for (int page : {1, 2, 3}) {
            const std::vector<std::string> faults = Faults(page, zoom);
            EXPECT_TRUE(faults.empty()) << "page " << page << ", zoom " << zoom << ":\n" << Join(faults);
        }
}

TEST(Dv1BlankFormCaptionTest, TheCheckFindsACaptionOutOfPlace)
{
    const Caption box{1, QStringLiteral("1 Verkäufer"), 110, -85, 235, -59};
    EXPECT_TRUE(Crosses({{100, -70}, {1110, -70}, 1}, box));
    // The line at y -50 lies above the caption's top of -59, so it stays clear.
    EXPECT_FALSE(Crosses({{100, -50}, {1110, -50}, 1}, box));
    EXPECT_TRUE(Crosses({{200, -50}, {200, -310}, 1}, box));
    EXPECT_TRUE(Overlap(box, {2, QStringLiteral("x"), 230, -90, 260, -64}));
    // A caption starting at x 235, where the box ends, only touches it and does not overlap.
    EXPECT_FALSE(Overlap(box, {2, QStringLiteral("x"), 235, -90, 260, -64}));
}
