#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/TextMetrics.h"

#include <QString>
#include <QVector>

// One laid-out line: its text and the top-left corner of its cell, in logical units, and
// where it starts in the laid-out text (a single line starts at 0). A centred or
// right-aligned line is placed from its width before rounding: xOffset is the part of a
// unit by which it starts right of x (-1 < xOffset < 1; 0 for a left-aligned line).
struct TextLine {
    QString text;
    int x = 0;
    int top = 0;
    int width = 0;
    int start = 0;
    double xOffset = 0;
    bool operator==(const TextLine&) const = default;
};

struct TextLayoutResult {
    QVector<TextLine> lines;
    int height = 0;  // of all lines together, as the text drawing reports it
    int lineHeight = 0;
};

// The one text-layout routine of every canvas, with the platform's text-drawing rules:
// - line breaks at CR LF, and at a lone LF or CR;
// - with TextFormat::WordBreak, a line ends before the word that would cross the right
//   edge; breaks fall at blanks only, the blanks at a break are dropped, and a word longer
//   than the width stays whole (it is not clipped either);
// - TextFormat::SingleLine puts everything on one line (line break characters are left out);
// - lines are aligned left, centred (TextFormat::Center) or right (TextFormat::Right);
// - lines run downward from the rectangle's top (y upward: each line lies lineHeight lower);
// - the line height is ascent + descent, plus the external leading with
//   TextFormat::ExternalLeading.
class TextLayout {
public:
    static TextLayoutResult layout(const MetricRect& rect, const QString& text, unsigned format,
                                   const TextMetrics& metrics);
    // How far down a text's lines may reach: their whole cells, or only as far as the ink of
    // the letters, that is the baseline of the last line that holds more than blanks (its
    // descenders may touch the box's line, as a pen's do).
    enum class Depth { WholeCells, Baselines };
    // Whether the text, laid out so, stays inside the rectangle: no line wider than it (a
    // word longer than a line is not broken; blanks at the end of a line take no room), and
    // no more lines than it is high, though one line always. The rule a box's text keeps to
    // while it is typed (whole cells) and on paper (baselines).
    static bool fitsInside(const MetricRect& rect, const QString& text, unsigned format, const TextMetrics& metrics,
                           Depth depth = Depth::WholeCells);

private:
    // A line of the layout, where it starts in the text, and its width when it was measured
    // on the way (-1: not yet).
    struct MeasuredLine {
        QString text;
        int start = 0;
        int width = -1;
    };
    struct Paragraph {
        QString text;
        int start = 0;
    };

    static QVector<Paragraph> paragraphs(const QString& text);
    static void wrapParagraph(const Paragraph& paragraph, int maxWidth, const TextMetrics& metrics,
                              QVector<MeasuredLine>& lines);
};
