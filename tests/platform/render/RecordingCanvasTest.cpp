/*
 * Tests RecordingCanvas, which keeps each call it receives together with its logical positions,
 * pen, colours and font. It lays text out with the measurements of the real font at 254 dpi, so
 * the recorded lines agree with a TextMeasurer built for the same font. The tests read the calls
 * back in order through calls() and by kind through callsOf().
 */
#include "platform/render/RecordingCanvas.h"
#include "platform/render/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

LogFont arial(int height)
{
    LogFont font;
    font.height = height;
    return font;
}

}  // namespace

TEST(RecordingCanvasTest, RecordsEveryCallWithItsMetricPositions)
{
    RecordingCanvas canvas;
    const Pen pen{RgbColor(0, 0, 255), 4, PenStyle::Dotted};
    canvas.setPen(pen);
    canvas.drawLine({10, -20}, {300, -20});
    canvas.fillRect({0, 0, 2050, -3500}, 0xC0C0C0);
    canvas.setTextColor(0xFF0000);

    // The two setters are recorded as calls too, so the line is the second call and the fill the
    // third.
    ASSERT_EQ(canvas.calls().size(), 4);
    const RecordedCall line = canvas.calls()[1];
    EXPECT_EQ(line.kind, RecordedCall::DrawLine);
    EXPECT_EQ(line.from, (MetricPoint{10, -20}));
    EXPECT_EQ(line.to, (MetricPoint{300, -20}));
    EXPECT_EQ(line.pen, pen);
    EXPECT_EQ(canvas.calls()[2].rect, (MetricRect{0, 0, 2050, -3500}));
    // The fill records the colour passed to it; the pen set earlier is not used.
    EXPECT_EQ(canvas.calls()[2].color, 0xC0C0C0u);
}

TEST(RecordingCanvasTest, LaysTextOutWithTheRealFont)
{
    RecordingCanvas canvas;
    canvas.setFont(arial(42));
    canvas.setTextColor(0xFF0000);
    const MetricRect box{510, -1200, 1510, -1300};
    // 0xB12 right-aligns, and CR LF splits the text into two lines; the return value is the height
    // the layout takes.
    const int height = canvas.drawText(box, "Musterfirma GmbH\r\nHauptstraße 1", 0xB12);

    const QVector<RecordedCall> texts = canvas.callsOf(RecordedCall::DrawText);
    ASSERT_EQ(texts.size(), 1);
    const RecordedCall& call = texts[0];
    EXPECT_EQ(call.rect, box);
    EXPECT_EQ(call.format, 0xB12u);
    EXPECT_EQ(call.color, 0xFF0000u);
    EXPECT_EQ(call.font, arial(42));

    const TextMeasurer measurer(arial(42), MetricMapper(254, 254));
    ASSERT_EQ(call.layout.lines.size(), 2);
    EXPECT_EQ(call.layout.lines[0].text, "Musterfirma GmbH");
    // Right-aligned: the line ends at the box's right edge, 1510, so it starts its measured width
    // to the left of that edge.
    EXPECT_EQ(call.layout.lines[0].x, 1510 - measurer.width(u"Musterfirma GmbH"));
    EXPECT_EQ(call.layout.lines[0].top, -1200);
    const int lineHeight = measurer.cellHeight() + measurer.externalLeading();
    // Lines run downward, each one line height below the one before, so two lines take twice the
    // line height.
    EXPECT_EQ(call.layout.lines[1].top, -1200 - lineHeight);
    EXPECT_EQ(height, 2 * lineHeight);
    EXPECT_NEAR(lineHeight, 42 + 1, 2);  // Liberation Sans has a small line gap
}

TEST(RecordingCanvasTest, WrapsAtBlanksWithMeasuredWidths)
{
    RecordingCanvas canvas;
    canvas.setFont(arial(42));
    const TextMeasurer measurer(arial(42), MetricMapper(254, 254));
    const int twoWords = measurer.width(u"Zollamt Hamburg");
    // The box is 5 units wider than the first two words, so the third word has to wrap onto a
    // second line.
    canvas.drawText({0, 0, twoWords + 5, -100}, "Zollamt Hamburg Hafen", 0xB10);
    const RecordedCall call = canvas.callsOf(RecordedCall::DrawText).first();
    ASSERT_EQ(call.layout.lines.size(), 2);
    EXPECT_EQ(call.layout.lines[0].text, "Zollamt Hamburg");
    EXPECT_EQ(call.layout.lines[1].text, "Hafen");
}

TEST(RecordingCanvasTest, TextOutKeepsItsBottomLeftPoint)
{
    RecordingCanvas canvas;
    canvas.setFont(arial(30));
    canvas.textOut({250, -700}, "Anmelder");
    const RecordedCall call = canvas.callsOf(RecordedCall::TextOut).first();
    EXPECT_EQ(call.from, (MetricPoint{250, -700}));
    EXPECT_EQ(call.text, "Anmelder");
    // The laid-out line's top is one cell above the given point: -700 + 30.
    EXPECT_NEAR(call.layout.lines[0].top, -700 + 30, 1);
}
