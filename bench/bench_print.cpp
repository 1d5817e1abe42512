// Printing an Einheitspapier of 254 continuation sheets, every box filled, into one PDF at
// the PDF printer's resolution: through the program's print path (the page routine with the
// print target, the print fonts, the correction and the text layout) and, as the yardstick,
// the same texts at the same places drawn with plain QPainter::drawText into a PDF of the
// same kind, fonts and positions prepared beforehand; the two alternate in one run. The
// counters give the resident memory after 32 and after 254 pages: the document is all that
// should stay.

#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldFormats.h"
#include "forms/model/EhGeometry.h"
#include "forms/model/FieldDefinitionDefaults.h"
#include "forms/model/FieldEditor.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/QPainterCanvas.h"
#include "platform/render/RecordingCanvas.h"
#include "platform/render/TextMeasurer.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/PrintJob.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <vector>

namespace {

// Used both as the document's sheet count and as the larger benchmark argument, so the 32-sheet
// run prints only the first 32 of the 254 filled sheets.
constexpr int Sheets = 254;

// Every override does nothing, so the store can be given an editor without any widget; only the
// texts and print fonts matter here.
class SilentEditor : public FieldEditor {
public:
    void setText(const QString&) override {}
    void place(int, int, int, int, Alignment) override {}
    void setEditorFont(const LogFont&) override {}
    void activate() override {}
    void scrollIntoView() override {}
};

// Field 3 on sheet 7 gives "Text 3/7"; a box whose rectangle is at least 100 high gets three more
// CR LF lines, so tall boxes are laid out over several lines.
QString boxText(int field, int sheet, const PaperRect& rect)
{
    const QString line = QStringLiteral("Text %1/%2").arg(field).arg(sheet);
    if (rect.height() < 100)
        return line;
    return line + QStringLiteral(" Muster GmbH\r\nHafenstraße %1\r\n20457 Hamburg").arg(field);
}

struct FilledDocument {
    CEinheitspapierDoc document{noSettings()};
    SilentEditor editor;

    FilledDocument()
    {
        // The page index given to SetFieldText matches the one DrawPage takes below: 1 holds every
        // field of the first form, sheet + 1 holds the first GetColumnCount fields of each
        // continuation sheet.
        document.FormType = 1;
        document.SetSheetCount(Sheets);
        CKqEditWindow& store = document.FieldStore();
        for (int field = 0; field < store.GetFieldCount(); ++field)
            store.SetFieldText(field, boxText(field, 0, EhScreenRect(field, 1, 10)), 1);
        for (int sheet = 1; sheet <= Sheets; ++sheet) {
            for (int field = 0; field < store.GetColumnCount(); ++field)
                store.SetFieldText(field, boxText(field, sheet, EhScreenRect(field, 2, 10)), sheet + 1);
        }
        // Editing is set up only after all texts are in, and the alignments and print fonts follow
        // it; the print path draws with the fonts made here.
        store.InitFieldEdit(&editor, 120, &document, 132, DeviceMetrics{96, 96}, 10, 0xFF0000, 0xD1FFDE);
        EhFieldFormats::SetEditorAlignments(store);
        store.CreatePrintFonts(95);
    }

    // The sheet painter's inputs: the document's form type and the default field definitions of
    // both forms, passed as pointer and length.
    EhSheetTextInputs textInputs() const
    {
        return {10,
                document.FormType,
                0,
                {DefaultFieldDef_EH1.data(), DefaultFieldDef_EH1.size()},
                {DefaultFieldDef_EH2.data(), DefaultFieldDef_EH2.size()}};
    }
};

FilledDocument& filled()
{
    // Built once on first call and shared by both benchmarks; each calls it before its loop, so
    // the build is never timed, and it stays in memory for the rss counter.
    static FilledDocument doc;
    return doc;
}

// One target for the program path and the recorded runs, so both put the texts at the same places.
const EhPageTarget kTarget = EhPageTarget::Print(PagePlacement({30, 10}));

// Prints continuation sheets 1 to sheets as store pages 2 to sheets + 1; a new page comes before
// every sheet but the first, since the printer already has a page when painting starts.
void printSheets(Canvas& canvas, QPrinter* printer, int sheets)
{
    FilledDocument& doc = filled();
    const EhBlankFormPainter form(EhBlankFormInputs{});
    const EhSheetTextPainter painter(doc.document.FieldStore(), doc.textInputs());
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        if (sheet > 1)
            printer->newPage();
        painter.DrawPage(canvas, form, sheet + 1, kTarget);
    }
}

long residentKilobytes()
{
    // Linux only: elsewhere the file does not open and the counter reads 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return 0;
}

void preparePdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Full page with zero margins puts the device origin at the paper's corner, the same for every
    // printer made here.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void BM_PrintSheetsToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const int sheets = int(state.range(0));
    filled();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        preparePdf(printer, dir.filePath(QStringLiteral("druck.pdf")));
        QPainter painter(&printer);
        QPainterCanvas canvas(painter, MetricMapper(printer.logicalDpiX(), printer.logicalDpiY()), true);
        printSheets(canvas, &printer, sheets);
        // Ending the painter inside the loop finishes the PDF, so writing the file is part of each
        // timed iteration.
        painter.end();
    }
    state.counters["pages"] = sheets;
    // Read once after all iterations, so it includes the shared document and whatever printing
    // left behind.
    state.counters["rss_MB"] = double(residentKilobytes()) / 1024.0;
}

// The texts of every sheet as plain runs at their device positions.
struct PlainSheets {
    // One line of text: index into fonts, baseline in device pixels, and the text.
    struct Run {
        int font;
        QPointF baseline;
        QString text;
    };
    std::vector<std::vector<Run>> pages;
    // Parallel to logFonts: the same index gives the device font made from that logical font.
    std::vector<QFont> fonts;
    std::vector<LogFont> logFonts;

    // Linear search for an equal logical font; a new one is appended to both vectors, so each font
    // is made once and every index handed out stays valid.
    int fontIndex(const LogFont& font, QPaintDevice* device, const MetricMapper& mapper)
    {
        for (std::size_t i = 0; i < logFonts.size(); ++i)
            if (logFonts[i] == font)
                return int(i);
        logFonts.push_back(font);
        fonts.push_back(TextMeasurer(font, mapper, device).deviceFont());
        return int(fonts.size() - 1);
    }

    // Replays the program's page drawing on a recorder and keeps its text lines with their fonts,
    // all before any timing, so printPlain only sets fonts and draws.
    PlainSheets(int sheets, QPaintDevice* device, int dpi)
    {
        FilledDocument& doc = filled();
        const MetricMapper mapper(dpi, dpi);
        const EhSheetTextPainter painter(doc.document.FieldStore(), doc.textInputs());
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            // A new recorder per sheet keeps each page's calls apart.
            RecordingCanvas recorder(dpi, true);
            painter.DrawPage(recorder, EhBlankFormPainter(EhBlankFormInputs{}), sheet + 1, kTarget);
            std::vector<Run> runs;
            for (const RecordedCall& call : recorder.calls()) {
                // Only these two kinds carry text; every other recorded call is left out of the
                // yardstick.
                if (call.kind != RecordedCall::DrawText && call.kind != RecordedCall::TextOut)
                    continue;
                const int font = fontIndex(call.font, device, mapper);
                const QFontMetricsF metrics(fonts[std::size_t(font)], device);
                for (const TextLine& line : call.layout.lines) {
                    if (line.text.isEmpty())
                        continue;
                    const QPoint at = mapper.toDevice(MetricPoint{line.x, line.top});
                    // drawText at a point takes the baseline, so the font's ascent is added to the
                    // line's top: top 500 with ascent 40 gives baseline 540.
                    runs.push_back({font, QPointF(at.x(), at.y() + metrics.ascent()), line.text});
                }
            }
            pages.push_back(std::move(runs));
        }
    }
};

// The plain texts of all sheets into one PDF.
void printPlain(const PlainSheets& plain, const QString& file)
{
    // Same printer set-up as the program path, so only the drawing differs.
    QPrinter printer(QPrinter::HighResolution);
    preparePdf(printer, file);
    QPainter painter(&printer);
    painter.setPen(Qt::black);
    for (std::size_t page = 0; page < plain.pages.size(); ++page) {
        if (page > 0)
            printer.newPage();
        for (const PlainSheets::Run& run : plain.pages[page]) {
            painter.setFont(plain.fonts[std::size_t(run.font)]);
            painter.drawText(run.baseline, run.text);
        }
    }
    painter.end();
}

// The program's print path against the plain drawText yardstick, alternating in one run:
// each iteration prints both (in turns one first, then the other). The iteration time is the
// program's; "plain_ms" the yardstick's mean and "x_plain" the ratio of the two sums.
void BM_PrintSheetsAgainstPlainDrawText(benchmark::State& state)
{
    QTemporaryDir dir;
    const int sheets = int(state.range(0));
    filled();
    QPrinter probe(QPrinter::HighResolution);
    preparePdf(probe, dir.filePath(QStringLiteral("probe.pdf")));
    // The probe printer supplies the device and resolution the plain runs are measured for; its
    // file is never painted.
    const PlainSheets plain(sheets, &probe, probe.logicalDpiX());
    const auto printProgram = [&] {
        QPrinter printer(QPrinter::HighResolution);
        preparePdf(printer, dir.filePath(QStringLiteral("druck.pdf")));
        QPainter painter(&printer);
        QPainterCanvas canvas(painter, MetricMapper(printer.logicalDpiX(), printer.logicalDpiY()), true);
        printSheets(canvas, &printer, sheets);
        painter.end();
    };
    const auto seconds = [](const auto& work) {
        QElapsedTimer timer;
        timer.start();
        work();
        return double(timer.nsecsElapsed()) / 1e9;
    };
    double programTotal = 0;
    double plainTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto plainRun = [&] { printPlain(plain, dir.filePath(QStringLiteral("plain.pdf"))); };
        // Even runs time the yardstick first, odd runs the program first, so order effects fall on
        // both alike.
        const bool plainFirst = runs % 2 == 0;
        double plainSeconds = plainFirst ? seconds(plainRun) : 0;
        const double programSeconds = seconds(printProgram);
        if (!plainFirst)
            plainSeconds = seconds(plainRun);
        // With manual time only the program's seconds become the iteration time; the yardstick
        // goes into the counters only.
        state.SetIterationTime(programSeconds);
        programTotal += programSeconds;
        plainTotal += plainSeconds;
        ++runs;
    }
    state.counters["pages"] = sheets;
    // Guards both divisions: 10 runs with 3.0 s for the program and 1.5 s for the yardstick give
    // plain_ms 150 and x_plain 2.0.
    if (runs > 0 && plainTotal > 0) {
        state.counters["plain_ms"] = plainTotal / runs * 1000;
        state.counters["x_plain"] = programTotal / plainTotal;
    }
}

BENCHMARK(BM_PrintSheetsToPdf)->Arg(32)->Arg(Sheets)->Unit(benchmark::kMillisecond);
// Manual time is needed because the iteration time comes from SetIterationTime.
BENCHMARK(BM_PrintSheetsAgainstPlainDrawText)->Arg(Sheets)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is given, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until main returns, so the registry folder outlasts every benchmark.
    QTemporaryDir registry;
    if (qEnvironmentVariableIsEmpty("KWB_REGISTRY_DIR"))
        qputenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit());
    // The application object must exist before any printer, painter or font is made.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
