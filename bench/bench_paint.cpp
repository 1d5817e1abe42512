// Drawing one sheet of the Einheitspapier as the view does at its largest zoom (25): the
// first sheet and a continuation sheet with every box filled, into an image of a screen's
// size. The baseline draws the same lines, rectangles and text runs with plain QPainter
// calls: pens, fonts and positions prepared beforehand, nothing measured or laid out.

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldFormats.h"
#include "forms/model/EhGeometry.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "forms/model/FieldEditor.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "platform/render/FontResolver.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/QPainterCanvas.h"
#include "platform/render/RecordingCanvas.h"
#include "platform/render/TextMeasurer.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTemporaryDir>

#include <vector>

namespace {

// Passed to the form inputs, the text inputs and the field editor set-up alike, so the frame, the
// texts and the editors are all laid out at one zoom.
constexpr int Zoom = 25;
// Used for the image's resolution and for every MetricMapper; 96 / 0.0254 + 0.5 = 3779.5, so the
// image gets 3779 dots per metre.
constexpr int Dpi = 96;
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

// Every editor hook does nothing, so the field store can be given an editor without any widget
// behind it.
class SilentEditor : public FieldEditor {
public:
    void setText(const QString&) override {}
    void place(int, int, int, int, Alignment) override {}
    void setEditorFont(const LogFont&) override {}
    void activate() override {}
    void scrollIntoView() override {}
};

// A box's text: one line for a low box, three for a high one, as a clerk fills them.
QString boxText(int field, const PaperRect& rect)
{
    const QString line = QStringLiteral("Text %1").arg(field);
    // A box under 100 high gets the single line; any other box gets that line plus two more,
    // joined by CR LF.
    if (rect.height() < 100)
        return line;
    return line + QStringLiteral(" Muster GmbH\r\nHafenstraße %1\r\n20457 Hamburg").arg(field);
}

// An Einheitspapier with one continuation sheet, every box filled, shown at the zoom.
struct FilledDocument {
    CEinheitspapierDoc document{noSettings()};
    SilentEditor editor;

    FilledDocument()
    {
        document.FormType = 1;
        CKqEditWindow& store = document.FieldStore();
        // The first sheet fills every field, while the continuation sheet below fills only the
        // first GetColumnCount fields; each text is sized by that field's rectangle on its own
        // sheet.
        for (int field = 0; field < store.GetFieldCount(); ++field)
            store.SetFieldText(field, boxText(field, EhScreenRect(field, 1, 10)), 1);
        for (int field = 0; field < store.GetColumnCount(); ++field)
            store.SetFieldText(field, boxText(field, EhScreenRect(field, 2, 10)), 2);
        store.InitFieldEdit(&editor, 120, &document, 132, DeviceMetrics{Dpi, Dpi}, Zoom, 0xFF0000, 0xD1FFDE);
        EhFieldFormats::SetEditorAlignments(store);
    }

    // Built anew on each call; paintPage and PlainPage each build it once, outside the timed loop.
    EhBlankFormInputs formInputs() const
    {
        EhBlankFormInputs inputs;
        inputs.zoom = Zoom;
        inputs.FormType = document.FormType;
        inputs.Stamp_A = 1;
        inputs.Stamp_C = 1;
        inputs.InputTaxDeductible = 1;
        return inputs;
    }

    EhSheetTextInputs textInputs() const
    {
        // Carries the same zoom and form type as the frame, plus spans over both default
        // field-definition tables.
        return {Zoom,
                document.FormType,
                0xFF0000,
                {DefaultFieldDef_EH1.data(), DefaultFieldDef_EH1.size()},
                {DefaultFieldDef_EH2.data(), DefaultFieldDef_EH2.size()}};
    }
};

// Static, so the document is filled on first use and then shared by all four benchmarks and by
// PlainPage.
FilledDocument& filled()
{
    static FilledDocument doc;
    return doc;
}

// What the view's paint does for a page.
void drawPage(Canvas& canvas, CKqEditWindow& store, const EhBlankFormPainter& form, const EhSheetTextInputs& texts,
              int page)
{
    // The text painter is built on each call, so its set-up is part of the timed work in
    // paintPage.
    EhSheetTextPainter(store, texts).DrawPage(canvas, form, page);
}

QImage screenImage()
{
    QImage image(ScreenWidth, ScreenHeight, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(Dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(Dpi / 0.0254 + 0.5));
    return image;
}

// Each iteration clears the image and paints the page; the painter is made inside the loop and
// ends with the iteration, so each pass starts and finishes its own painting on the image.
void paintPage(benchmark::State& state, int page)
{
    FilledDocument& doc = filled();
    const EhBlankFormPainter form(doc.formInputs());
    const EhSheetTextInputs texts = doc.textInputs();
    QImage image = screenImage();
    const MetricMapper mapper(Dpi, Dpi);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter, mapper, false);
        drawPage(canvas, doc.document.FieldStore(), form, texts, page);
    }
}

// The same drawing as plain QPainter calls, prepared from a recording of the page.
struct PlainPage {
    // Stored in device pixels, so drawing needs no mapping.
    struct Line {
        QPen pen;
        QPoint from, to;
    };
    struct Fill {
        QRect rect;
        QColor color;
    };
    struct Run {
        int font;
        QColor color;
        QPointF baseline;
        QString text;
    };
    std::vector<Line> lines;
    std::vector<Fill> fills;
    std::vector<Run> runs;
    std::vector<QFont> fonts;
    std::vector<LogFont> logFonts;

    // Linear search over fonts already seen; logFonts and fonts grow together, so an index found
    // in one is valid in the other.
    int fontIndex(const LogFont& font, const QImage& device)
    {
        for (std::size_t i = 0; i < logFonts.size(); ++i)
            if (logFonts[i] == font)
                return int(i);
        logFonts.push_back(font);
        // The QFont is resolved against the target image, so its metrics match the device the runs
        // are drawn on.
        fonts.push_back(TextMeasurer(font, MetricMapper(Dpi, Dpi), &device).deviceFont());
        return int(fonts.size() - 1);
    }

    // Replays the same page into a RecordingCanvas, then turns each recorded call into ready-made
    // pens, rectangles and text runs.
    PlainPage(int page, const QImage& device)
    {
        FilledDocument& doc = filled();
        RecordingCanvas recorder(Dpi);
        drawPage(recorder, doc.document.FieldStore(), EhBlankFormPainter(doc.formInputs()), doc.textInputs(), page);
        const MetricMapper mapper(Dpi, Dpi);
        for (const RecordedCall& call : recorder.calls()) {
            switch (call.kind) {
            case RecordedCall::DrawLine: {
                // A pen of width 0 or 1 becomes 1.0 device pixel; a wider one is mapped to device
                // units but kept at least 1 pixel.
                const double width = call.pen.width <= 1 ? 1.0 : std::max(1, mapper.lengthToDeviceX(call.pen.width));
                QPen pen(QPainterCanvas::toQColor(call.pen.color), width,
                         call.pen.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
                lines.push_back({pen, mapper.toDevice(call.from), mapper.toDevice(call.to)});
                break;
            }
            case RecordedCall::FillRect:
                fills.push_back({mapper.toDevice(call.rect), QPainterCanvas::toQColor(call.color)});
                break;
            case RecordedCall::TextOut:
            case RecordedCall::DrawText: {
                const int font = fontIndex(call.font, device);
                const QFontMetricsF metrics(fonts[std::size_t(font)], &device);
                for (const TextLine& line : call.layout.lines) {
                    // Empty lines are dropped, so they are neither drawn nor counted in the runs
                    // counter.
                    if (line.text.isEmpty())
                        continue;
                    const QPoint at = mapper.toDevice(MetricPoint{line.x, line.top});
                    // drawText at a QPointF places the text's baseline there, so the line's top is
                    // moved down by the font's ascent.
                    runs.push_back({font, QPainterCanvas::toQColor(call.color),
                                    QPointF(at.x(), at.y() + metrics.ascent()), line.text});
                }
                break;
            }
            // Any other recorded kind is ignored, so the baseline draws only lines, fills and
            // text.
            default: break;
            }
        }
    }

    // Fills are drawn first, then lines, then text, so lines and text always lie above the fills,
    // whatever the recorded order was.
    void draw(QPainter& painter) const
    {
        for (const Fill& fill : fills)
            painter.fillRect(fill.rect, fill.color);
        for (const Line& line : lines) {
            painter.setPen(line.pen);
            painter.drawLine(line.from, line.to);
        }
        for (const Run& run : runs) {
            painter.setFont(fonts[std::size_t(run.font)]);
            painter.setPen(run.color);
            painter.drawText(run.baseline, run.text);
        }
    }
};

// The recording and conversion happen before the loop, so only the drawing is timed.
void paintPlain(benchmark::State& state, int page)
{
    QImage image = screenImage();
    const PlainPage plain(page, image);
    // Reports the page's size, so the baseline's work can be compared between the two sheets.
    state.counters["lines"] = double(plain.lines.size());
    state.counters["runs"] = double(plain.runs.size());
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        plain.draw(painter);
    }
}

void BM_PaintFirstSheet(benchmark::State& state)
{
    paintPage(state, 1);
}
void BM_PaintContinuationSheet(benchmark::State& state)
{
    paintPage(state, 2);
}
void BM_Baseline_PlainQPainterFirstSheet(benchmark::State& state)
{
    paintPlain(state, 1);
}
void BM_Baseline_PlainQPainterContinuationSheet(benchmark::State& state)
{
    paintPlain(state, 2);
}

// Registered in this order, each program benchmark is followed by its baseline for the same sheet.
BENCHMARK(BM_PaintFirstSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_PlainQPainterFirstSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintContinuationSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_PlainQPainterContinuationSheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no display is needed to paint into an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The font settings are read from an empty registry of its own, not the user's.
    QTemporaryDir registry;
    // Set only when unset, so a caller's own registry folder takes precedence.
    if (qEnvironmentVariableIsEmpty("KWB_REGISTRY_DIR"))
        qputenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit());
    // Created before any benchmark runs, since the fonts need it.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
