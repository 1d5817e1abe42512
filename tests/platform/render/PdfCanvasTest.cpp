/*
 * Draws a small page into a PDF at 254 dpi through QPainterCanvas and reads it back with the
 * poppler command-line tools: pdftotext gives each word's box in points, and pdffonts gives the
 * embedded font names. SetUp writes the file before each test with a left-aligned, a right-aligned
 * and a centred text, a text that wraps onto two lines, and a bold text placed by its bottom-left
 * point. It keeps the wrap width and line height it used, so the tests can work out where each
 * word must land. If a tool fails or is missing, its output is empty and the assertions fail.
 */
#include "platform/render/MetricMapper.h"
#include "platform/render/QPainterCanvas.h"
#include "platform/render/TextMeasurer.h"
#include "tests/support/TestEnvironment.h"

#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// 0.1 mm in PDF points.
constexpr double kPointsPerUnit = 72.0 / 254.0;

// A word's box as pdftotext -bbox writes it, in PDF points measured downward from the top of the
// page.
struct WordBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

LogFont arial(int height, int weight = 400)
{
    LogFont font;
    font.height = height;
    font.weight = weight;
    return font;
}

// Runs a poppler tool with an argument vector and returns its standard output.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // A timeout after 30 s or a nonzero exit code gives an empty string, which callers see as no
    // words or no fonts.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QMap<QString, WordBox> wordBoxes(const QString& pdf)
{
    // The last argument "-" sends the XHTML to standard output instead of a file.
    const QString xhtml = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QMap<QString, WordBox> boxes;
    // Captures 1 to 4 are the box coordinates and capture 5 is the word; a word that occurs twice
    // keeps only its last box, because QMap::insert replaces.
    for (auto it = word.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        boxes.insert(m.captured(5), {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                     m.captured(4).toDouble()});
    }
    return boxes;
}

double points(int logical)
{
    // For example, 300 units (30 mm) are 300 × 72 / 254 ≈ 85.04 points.
    return logical * kPointsPerUnit;
}

class PdfCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = TestEnvironment::makeTempDir() + QStringLiteral("/canvas.pdf");
        QPdfWriter writer(m_path);
        writer.setResolution(254);  // one device unit = 0.1 mm
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter(&writer);
        // The mapper's 254 dpi matches the writer's resolution, so logical units map one to one
        // onto device units and only y is negated.
        QPainterCanvas canvas(painter, MetricMapper(254, 254), true);
        canvas.setFont(arial(42));
        // Format 0xB10 left-aligns, 0xB12 right-aligns and 0xB11 centres, each inside a box that
        // runs from x 200 to x 1200.
        canvas.drawText({200, -300, 1200, -400}, QStringLiteral("Zollamt"), 0xB10);
        canvas.drawText({200, -500, 1200, -600}, QStringLiteral("Rechts"), 0xB12);
        canvas.drawText({200, -700, 1200, -800}, QStringLiteral("Mitte"), 0xB11);
        // The box is 10 units wider than "Erste Zeile", so "Zweite" cannot fit beside it and must
        // wrap onto a second line.
        m_wrapWidth = TextMeasurer(arial(42), MetricMapper(254, 254)).width(u"Erste Zeile") + 10;
        canvas.drawText({200, -900, 200 + m_wrapWidth, -1000}, QStringLiteral("Erste Zeile Zweite"), 0xB10);
        // Lines advance by the cell height plus the external leading; the second wrapped line is
        // expected this far below the box top.
        m_lineHeight = canvas.measurer().cellHeight() + canvas.measurer().externalLeading();
        canvas.setFont(arial(60, 700));
        // textOut places text by its bottom-left point, so "Unten" must end at y 1500 rather than
        // start there.
        canvas.textOut({300, -1500}, QStringLiteral("Unten"));
        // Ending the painter finishes the PDF file before any test reads it.
        painter.end();
    }

    QString m_path;
    int m_wrapWidth = 0;
    int m_lineHeight = 0;
};

}  // namespace

TEST_F(PdfCanvasTest, TextsLandWhereTheMetricDrawingPutsThem)
{
    const QMap<QString, WordBox> boxes = wordBoxes(m_path);
    ASSERT_FALSE(boxes.isEmpty()) << "pdftotext (poppler-utils) found no text in " << m_path.toStdString();
    // x exactly (the pen position), y with the looser tolerance of the font's ascent.
    const double x = 0.3, y = 1.5;

    ASSERT_TRUE(boxes.contains("Zollamt"));
    EXPECT_NEAR(boxes["Zollamt"].xMin, points(200), x);
    EXPECT_NEAR(boxes["Zollamt"].yMin, points(300), y);

    ASSERT_TRUE(boxes.contains("Rechts"));
    // The right-aligned word must end at the box's right edge, checked to 1 point rather than to
    // the 0.3 used for left edges.
    EXPECT_NEAR(boxes["Rechts"].xMax, points(1200), 1.0);
    EXPECT_NEAR(boxes["Rechts"].yMin, points(500), y);

    ASSERT_TRUE(boxes.contains("Mitte"));
    // The centred word's midpoint must be the box's midpoint, (200 + 1200) / 2 = 700 units.
    EXPECT_NEAR((boxes["Mitte"].xMin + boxes["Mitte"].xMax) / 2, points(700), 1.0);

    ASSERT_TRUE(boxes.contains("Zweite"));
    EXPECT_NEAR(boxes["Zweite"].xMin, points(200), x);
    // The second line starts one line height below the box top at 900, and the first line starts
    // at the top itself.
    EXPECT_NEAR(boxes["Zweite"].yMin, points(900 + m_lineHeight), y);
    EXPECT_NEAR(boxes["Erste"].yMin, points(900), y);

    ASSERT_TRUE(boxes.contains("Unten"));
    EXPECT_NEAR(boxes["Unten"].xMin, points(300), x);
    // The bottom of the word's box is compared with the point that was given to textOut.
    EXPECT_NEAR(boxes["Unten"].yMax, points(1500), y);
}

TEST_F(PdfCanvasTest, EmbedsLiberationSans)
{
    const QString fonts = runTool(QStringLiteral("pdffonts"), {m_path});
    // The regular face comes from the 42-unit texts and the bold face from the weight-700 text;
    // the PostScript names have no space.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
}
