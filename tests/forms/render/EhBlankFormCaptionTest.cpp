#include "forms/render/EhBlankFormPainter.h"

#include "forms/model/EhGeometry.h"
#include "forms/render/EhSheetTextPainter.h"

#include "platform/render/FontResolver.h"
#include "platform/render/RecordingCanvas.h"
#include "platform/render/TextMeasurer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Every caption of the blank Einheitspapier, measured with the font it is drawn in, lies
// inside its cell of the form and clear of every other caption, at the zooms a clerk uses.

namespace {

enum class Sheet { First, Continuation };

// Where a caption's ink lies, y upward: the tight bounds of its glyphs, drawn on the
// baseline one descent above its bottom-left point. The empty top of the character cell
// (room for accents) may touch a line above; the letters may not.
struct Caption {
    int index = 0;
    QString text;
    double left = 0, bottom = 0, right = 0, top = 0;
};

// A line of the form with the room its pen takes on either side.
struct FormLine {
    MetricPoint from, to;
    int halfWidth = 0;
    bool stamp = false;  // a line of the stamp frames, drawn over the form
};

// Captions that cannot lie clear of everything, with the reason. Nothing else is excused.
enum class Excuse {
    StampLines,  // the lines of the stamp frames
    LineEnds,  // a line that ends inside the caption (it does not run through it)
    AllLines,
};
struct Exception {
    Sheet sheet;
    std::vector<int> indexes;
    Excuse excuse;
};
const Exception kExceptions[] = {
    // Boxes A and C keep their captions under the stamp frame that an office may choose to
    // show over them; the frame's inner lines divide it into stamp fields, not captions.
    {Sheet::First, {1, 58, 51, 138}, Excuse::StampLines},
    {Sheet::Continuation, {1, 8}, Excuse::StampLines},
    // Boxes 21 and 22 are too narrow for number and caption on one line, so the caption
    // lies below the number, where the A|B divider of the box begins (at the fields' top).
    {Sheet::First, {88, 89}, Excuse::LineEnds},
    // "gungen u. Ge-" is wider in the form's small font than the 15-mm column of box 44.
    {Sheet::First, {120}, Excuse::AllLines},
    {Sheet::Continuation, {76, 101, 126}, Excuse::AllLines},
    // "31 Packstücke" on one line of the column, as the continuation sheet gives it
    // (its point 55 is part of the form; items 2 and 3 repeat it lower down).
    {Sheet::Continuation, {55, 80, 105}, Excuse::AllLines},
};

struct Drawing {
    std::vector<Caption> captions;
    std::vector<FormLine> lines;
};

// Draws one sheet on a recording canvas of a resolution, measuring the captions with the
// real fonts (Liberation Sans for "Arial") as hinted on such a device.
Drawing Draw(Sheet sheet, int zoom, int formType, int dpi)
{
    EhBlankFormInputs inputs;
    inputs.zoom = zoom;
    inputs.FormType = formType;
    inputs.Stamp_A = 1;
    inputs.Stamp_C = 1;
    inputs.EH_ShowXX = 0;
    RecordingCanvas canvas(dpi);
    const MetricMapper mapper(dpi, dpi);
    const EhBlankFormPainter painter(inputs);
    if (sheet == Sheet::First)
        painter.DrawFirstSheet(canvas);
    else
        painter.DrawSheet(canvas);

    Drawing drawing;
    // Texts come in index order; the first sheet ends with 151 or with 152 and 153.
    int next = 0;
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::TextOut)) {
        const int index = (sheet == Sheet::First && next == 151 && formType == 2) ? 152 : next;
        next = index + 1;
        if (call.text.isEmpty())
            continue;
        // Device units turned into logical ones; device y runs downward.
        const TextMeasurer measurer(call.font, mapper);
        const QFontMetricsF& metrics = measurer.deviceMetrics();
        const QRectF ink = metrics.tightBoundingRect(call.text);
        const double sx = mapper.scaleX(), sy = mapper.scaleY();
        const double baseline = call.from.y + metrics.descent() / sy;
        drawing.captions.push_back({index, call.text, call.from.x + ink.left() / sx, baseline - ink.bottom() / sy,
                                    call.from.x + ink.right() / sx, baseline - ink.top() / sy});
    }
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::DrawLine))
        drawing.lines.push_back({call.from, call.to, call.pen.width > 1 ? call.pen.width / 2 : 0,
                                 call.pen.color == EhBlankFormPainter::Black});
    return drawing;
}

std::string Describe(const Caption& c)
{
    return QStringLiteral("%1 \"%2\" (%3, %4)-(%5, %6)")
        .arg(c.index)
        .arg(c.text)
        .arg(c.left, 0, 'f', 1)
        .arg(c.bottom, 0, 'f', 1)
        .arg(c.right, 0, 'f', 1)
        .arg(c.top, 0, 'f', 1)
        .toStdString();
}

// How far letters may reach into a line: one unit (0.1 mm at true size), as the form's own
// points have it (continuation-sheet caption 13 at x = 1 against the thick left edge).
constexpr double kTouch = 1.0;

// Whether the line (with its pen's width) runs through the caption's letters.
bool Crosses(const FormLine& l, Caption c)
{
    c.left += kTouch;
    c.right -= kTouch;
    c.bottom += kTouch;
    c.top -= kTouch;
    const double x1 = std::min(l.from.x, l.to.x) - l.halfWidth, x2 = std::max(l.from.x, l.to.x) + l.halfWidth;
    const double y1 = std::min(l.from.y, l.to.y) - l.halfWidth, y2 = std::max(l.from.y, l.to.y) + l.halfWidth;
    // A thin line on the cell's edge touches the text but does not run through it.
    return x1 < c.right && c.left < x2 && y1 < c.top && c.bottom < y2;
}

bool Overlap(const Caption& a, const Caption& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool Inside(MetricPoint p, const Caption& c)
{
    return p.x > c.left && p.x < c.right && p.y > c.bottom && p.y < c.top;
}

bool Excused(Sheet sheet, const Caption& c, const FormLine& l)
{
    return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
        if (e.sheet != sheet || std::count(e.indexes.begin(), e.indexes.end(), c.index) == 0)
            return false;
        switch (e.excuse) {
        case Excuse::StampLines: return l.stamp;
        case Excuse::LineEnds: return Inside(l.from, c) || Inside(l.to, c);
        case Excuse::AllLines: return true;
        }
        return false;
    });
}

// Every fault of one sheet at one zoom, one line each.
std::vector<std::string> Faults(Sheet sheet, int zoom, int formType, int dpi)
{
    const Drawing d = Draw(sheet, zoom, formType, dpi);
    const int paperRight = 1990 * zoom / 10, paperBottom = -2950 * zoom / 10;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < d.captions.size(); ++i) {
        const Caption& c = d.captions[i];
        if (c.left < 0 || c.right > paperRight || c.bottom < paperBottom || c.top > 0)
            faults.push_back(Describe(c) + " leaves the paper");
        for (const FormLine& l : d.lines) {
            if (Crosses(l, c) && !Excused(sheet, c, l))
                faults.push_back(Describe(c) + " crosses the line (" + std::to_string(l.from.x) + ", " +
                                 std::to_string(l.from.y) + ")-(" + std::to_string(l.to.x) + ", " +
                                 std::to_string(l.to.y) + ")");
        }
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

TEST(EhBlankFormCaptionTest, CaptionsAreMeasuredWithLiberationSans)
{
    ASSERT_EQ(FontResolver::resolvedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
}

TEST(EhBlankFormCaptionTest, EveryCaptionStaysInItsCellAndClearOfTheOthers)
{
    // Measured finely (ten device units per logical unit), so that what is checked is the
    // form and its fonts, not how one screen rounds the glyphs to its pixels.
    constexpr int dpi = 10 * MetricMapper::LogicalUnitsPerInch;
    // Every zoom of the zoom commands.
    for (int zoom = 10; zoom <= 25; ++zoom) {
        // Variant 0 shows caption 151, variant 2 captions 152 and 153 instead.
        for (int formType : {0, 2}) {
            const std::vector<std::string> faults = Faults(Sheet::First, zoom, formType, dpi);
            EXPECT_TRUE(faults.empty()) << "first sheet, zoom " << zoom << ", variant " << formType << ":\n"
                                        << Join(faults);
        }
        const std::vector<std::string> faults = Faults(Sheet::Continuation, zoom, 0, dpi);
        EXPECT_TRUE(faults.empty()) << "continuation sheet, zoom " << zoom << ":\n" << Join(faults);
    }
}

TEST(EhBlankFormCaptionTest, TheCheckFindsACaptionOutOfPlace)
{
    // The measure itself: a caption moved onto a line or onto another caption is found.
    const Caption box31{33, QStringLiteral("31"), 1, -1150, 21, -1120};
    EXPECT_TRUE(Crosses({{0, -1120}, {150, -1120}, 2, false}, {33, QStringLiteral("31"), 1, -1130, 21, -1104}));
    EXPECT_FALSE(Crosses({{0, -1120}, {150, -1120}, 0, false}, box31));
    EXPECT_TRUE(Crosses({{10, -1100}, {10, -1200}, 0, false}, box31));
    EXPECT_TRUE(Overlap(box31, {99, QStringLiteral("Packstücke"), 20, -1150, 140, -1124}));
    EXPECT_FALSE(Overlap(box31, {99, QStringLiteral("Packstücke"), 21, -1150, 140, -1124}));
}

// A stamp's texts are written where the captions of boxes A and C leave room: their
// rectangles, in which every line of a stamp lies, are clear of the captions' letters.
TEST(EhBlankFormCaptionTest, StampTextsLieClearOfTheCaptionsOfBoxesAAndC)
{
    constexpr int dpi = 10 * MetricMapper::LogicalUnitsPerInch;
    const struct {
        Sheet sheet;
        int page;
        std::vector<int> fields;
    } stamps[] = {
        {Sheet::First, 1, {3, 4, 5, 6, 7, 8, 80, 81, 82, 83, 84, 85}},
        {Sheet::Continuation, 2, {1, 2, 3, 4, 5, 6}},
    };
    for (int zoom = 10; zoom <= 25; ++zoom) {
        for (const auto& stamp : stamps) {
            const Drawing d = Draw(stamp.sheet, zoom, 0, dpi);
            for (int field : stamp.fields) {
                const MetricRect r = EhSheetTextPainter::TextRect(EhScreenRect(field, stamp.page, zoom));
                const Caption text{-1,
                                   QStringLiteral("Stempel"),
                                   double(r.left) + kTouch,
                                   double(r.bottom) + kTouch,
                                   double(r.right) - kTouch,
                                   double(r.top) - kTouch};
                for (const Caption& c : d.captions)
                    EXPECT_FALSE(Overlap(text, c)) << "zoom " << zoom << ", page " << stamp.page << ", stamp field "
                                                   << field << " over " << Describe(c);
            }
        }
    }
}
