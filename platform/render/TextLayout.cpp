/*
 * Lays out text in a metric rectangle. paragraphs splits it at CR, LF or CR LF, and wrapParagraph
 * breaks each paragraph at blanks to the rectangle's width. layout then places the lines downward
 * from the top, aligned left, centred or right. fitsInside runs layout and checks each line's
 * inked width, then the height by whole cells or by the last inked baseline. A wrapped width of -1
 * means layout still has to measure that line.
 */
#include "platform/render/TextLayout.h"

#include <QStringList>

namespace {

constexpr QChar kBlank = u' ';

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

}  // namespace

QVector<TextLayout::Paragraph> TextLayout::paragraphs(const QString& text)
{
    QVector<Paragraph> result;
    Paragraph current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            current.text.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;  // CR LF is one line break
        result.append(current);
        // Each paragraph's start is the index after its break, so for "a\r\nb" the second
        // paragraph starts at 3, past the LF.
        current = Paragraph{QString(), int(i + 1)};
    }
    // The rest after the last break is always appended, so "a\n" gives "a" and an empty paragraph,
    // and empty text gives one empty paragraph.
    result.append(current);
    return result;
}

void TextLayout::wrapParagraph(const Paragraph& wrapped, int maxWidth, const TextMetrics& metrics,
                               QVector<MeasuredLine>& lines)
{
    const QString& paragraph = wrapped.text;
    // Measuring is the dear part of a layout. A paragraph that fits whole is one line, which
    // the word-by-word growth below would give as well, since a longer text is never narrower.
    const int whole = metrics.width(paragraph);
    if (whole <= maxWidth) {
        lines.append({paragraph, wrapped.start, whole});
        return;
    }
    qsizetype start = 0;
    const qsizetype size = paragraph.size();
    while (true) {
        // Grow the line word by word while it fits; the first word always stays.
        int width = -1;
        qsizetype end = start;
        while (end < size && paragraph.at(end) == kBlank)
            ++end;  // blanks leading a paragraph are kept
        while (end < size && paragraph.at(end) != kBlank)
            ++end;
        // Each step measures the whole line from start through the next word, with the blanks
        // between words included.
        while (end < size) {
            qsizetype next = end;
            while (next < size && paragraph.at(next) == kBlank)
                ++next;
            if (next == size) {
                end = size;  // trailing blanks belong to the last line
                break;
            }
            qsizetype wordEnd = next;
            while (wordEnd < size && paragraph.at(wordEnd) != kBlank)
                ++wordEnd;
            const int grown = metrics.width(QStringView(paragraph).mid(start, wordEnd - start));
            if (grown > maxWidth)
                break;
            end = wordEnd;
            width = grown;
        }
        // A width of -1 makes layout measure the line itself; the same holds when only the first
        // word fits, since it was never measured here.
        if (end == size && width >= 0 && paragraph.at(size - 1) == kBlank)
            width = -1;  // trailing blanks were added unmeasured
        lines.append({paragraph.mid(start, end - start), wrapped.start + int(start), width});
        if (end >= size)
            return;
        start = end;
        while (start < size && paragraph.at(start) == kBlank)
            ++start;  // the blanks at a break are dropped
        if (start >= size)
            return;
    }
}

TextLayoutResult TextLayout::layout(const MetricRect& rect, const QString& text, unsigned format,
                                    const TextMetrics& metrics)
{
    TextLayoutResult result;
    result.lineHeight = metrics.cellHeight() + ((format & TextFormat::ExternalLeading) ? metrics.externalLeading() : 0);
    if (text.isEmpty())
        return result;

    QVector<MeasuredLine> lines;
    if (format & TextFormat::SingleLine) {
        QString single = text;
        single.remove(u'\r');
        single.remove(u'\n');
        lines.append({single, 0});
    } else {
        const int maxWidth = rect.right - rect.left;
        for (const Paragraph& paragraph : paragraphs(text)) {
            if ((format & TextFormat::WordBreak) && !paragraph.text.isEmpty())
                wrapParagraph(paragraph, maxWidth, metrics, lines);
            else
                lines.append({paragraph.text, paragraph.start});
        }
    }

    int top = rect.top;
    for (const MeasuredLine& line : lines) {
        TextLine laid;
        laid.text = line.text;
        laid.width = line.width >= 0 ? line.width : metrics.width(line.text);
        if (format & TextFormat::Center) {
            // x stays in whole units through integer division, and xOffset keeps the shift the
            // exact width would add. For a rect from 0 to 100 and a width of 41, x is 29; an exact
            // width of 40.6 would put the line at 29.7, so xOffset is 0.7.
            laid.x = rect.left + (rect.right - rect.left - laid.width) / 2;
            laid.xOffset = rect.left + (rect.right - rect.left - metrics.exactWidth(line.text)) / 2 - laid.x;
        } else if (format & TextFormat::Right) {
            laid.x = rect.right - laid.width;
            laid.xOffset = rect.right - metrics.exactWidth(line.text) - laid.x;
        } else {
            laid.x = rect.left;
        }
        laid.top = top;
        laid.start = line.start;
        // Lines go downward, so top falls by one line height per line; height counts every line,
        // blank ones included.
        top -= result.lineHeight;
        result.lines.append(laid);
    }
    result.height = result.lineHeight * int(lines.size());
    return result;
}

bool TextLayout::fitsInside(const MetricRect& rect, const QString& text, unsigned format, const TextMetrics& metrics,
                            Depth depth)
{
    const TextLayoutResult laid = layout(rect, text, format, metrics);
    const int width = rect.right - rect.left;
    qsizetype lastInked = -1;
    for (qsizetype i = 0; i < laid.lines.size(); ++i) {
        const TextLine& line = laid.lines.at(i);
        qsizetype end = line.text.size();
        // Trailing blanks leave no ink, so only the part before them is checked against the width.
        while (end > 0 && line.text.at(end - 1) == kBlank)
            --end;
        if (end < line.text.size() ? metrics.width(QStringView(line.text).left(end)) > width : line.width > width)
            return false;
        if (!line.text.trimmed().isEmpty())
            lastInked = i;
    }
    // A single line passes on its width alone; the height is only checked for two or more lines.
    if (laid.lines.size() <= 1)
        return true;
    if (depth == Depth::WholeCells)
        return laid.height <= rect.top - rect.bottom;
    if (lastInked < 0)
        return true;
    // Otherwise only the last inked line's baseline must stay at or above the bottom, and its
    // descent may overhang. For a line top of 300 and an ascent of 40, the baseline of 260 must be
    // at least rect.bottom. When only the first line is inked, the text passes.
    const int baseline = laid.lines.at(lastInked).top - metrics.ascent();
    return lastInked == 0 || baseline >= rect.bottom;
}
