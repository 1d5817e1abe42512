/*
 * Measures and draws the text of one form field with the field store's fonts, either on screen or
 * on paper. Every path runs through PlaceForAlignment, which narrows the box and picks the format
 * for the field's alignment, so drawing, printing and fit checks all place text the same way. The
 * screen methods use the store's screen fonts, and the print methods use its print fonts. FitText,
 * CountTextLines and SetFieldTextFitting cut a long text into pieces that fit the width of a box
 * at the screen's resolution. The drawing and fitting methods do nothing while the store is not
 * created.
 */
#include "forms/render/FieldTextOutput.h"

#include "platform/render/MetricMapper.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMeasurer.h"

FieldTextOutput::FieldTextOutput(const CKqEditWindow& store, const DeviceMetrics& screen)
    : m_store(store), m_screen(screen)
{}

// Left alignment (0) moves the left edge in by LeftInset, and right alignment moves the right edge
// in by RightInset. Any other value keeps the box as it is and falls back to left format. Extra
// goes into the bits from 5 up, so extra 1 with right alignment gives FormatRight + 32.
unsigned FieldTextOutput::PlaceForAlignment(int alignment, int extra, MetricRect& rect)
{
    unsigned format = FormatLeft;
    switch (alignment) {
    case 0: rect.left += LeftInset; break;
    case CKqEditWindow::AlignCenterBits: format = FormatCenter; break;
    case CKqEditWindow::AlignRightBits:
        rect.right -= RightInset;
        format = FormatRight;
        break;
    default: break;
    }
    return format + (unsigned(extra) << 5);
}

// Always returns true. When height is given, it receives drawText's return value.
bool FieldTextOutput::drawAligned(Canvas& canvas, MetricRect rect, const LogFont* font, int alignment,
                                  const QString& text, int extra, int* height) const
{
    if (font)
        canvas.setFont(*font);  // otherwise the canvas keeps its current font
    const unsigned format = PlaceForAlignment(alignment, extra, rect);
    const int drawn = canvas.drawText(rect, text, format);
    if (height)
        *height = drawn;
    return true;
}

bool FieldTextOutput::DrawFieldText(Canvas& canvas, const MetricRect& rect, int fontCode, int alignment,
                                    const QString& text, bool bold) const
{
    if (!m_store.IsCreated())
        return false;
    return drawAligned(canvas, rect, m_store.ScreenFont(fontCode, bold), alignment, text, 0, nullptr);
}

// Unlike DrawFieldText, the font, alignment and text all come from the field's own store entry.
bool FieldTextOutput::DrawField(Canvas& canvas, const MetricRect& rect, int index, int row, int extra) const
{
    if (!m_store.IsCreated())
        return false;
    return drawAligned(canvas, rect, m_store.ScreenFontFor(index, row), m_store.GetAlignment(index, row),
                       m_store.GetFieldText(index, row), extra, nullptr);
}

bool FieldTextOutput::PrintFieldText(Canvas& canvas, const MetricRect& rect, int fontCode, int alignment,
                                     const QString& text, bool bold) const
{
    if (!m_store.IsCreated())
        return false;
    // By code alone the rotated font (64) selects nothing.
    return drawAligned(canvas, rect, m_store.PrintFont(fontCode, bold), alignment, text, 0, nullptr);
}

// Returns the height drawText reports, or 0 when the store is not created.
int FieldTextOutput::PrintField(Canvas& canvas, const MetricRect& rect, int index, int row, int extra) const
{
    if (!m_store.IsCreated())
        return 0;
    int height = 0;
    drawAligned(canvas, rect, m_store.PrintFontFor(index, row), m_store.GetAlignment(index, row),
                m_store.GetFieldText(index, row), extra, &height);
    return height;
}

// Measures at PaperDpi with the same insets that printing applies. Empty text always fits, and a
// null font is measured as a default LogFont.
bool FieldTextOutput::FitsOnPaper(const QString& text, const LogFont* font, int alignment, const MetricRect& rect)
{
    if (text.isEmpty())
        return true;
    const TextMeasurer measurer(font ? *font : LogFont{}, MetricMapper(PaperDpi, PaperDpi));
    MetricRect placed = rect;
    const unsigned format = PlaceForAlignment(alignment, 0, placed);
    return TextLayout::fitsInside(placed, text, format, measurer, TextLayout::Depth::Baselines);
}

bool FieldTextOutput::PrintFieldFits(const MetricRect& rect, int index, int row, int percent) const
{
    const QString text = m_store.GetFieldText(index, row);
    if (text.isEmpty())
        return true;
    // Without a font at that factor, FitsOnPaper falls back to the default LogFont.
    const std::optional<LogFont> font = m_store.PrintFontAtFactor(index, row, percent);
    return FitsOnPaper(text, font ? &*font : nullptr, m_store.GetAlignment(index, row), rect);
}

const LogFont* FieldTextOutput::fitFont(int index, int row) const
{
    return m_store.ScreenFontFor(index, row);
}

QString FieldTextOutput::FitText(QString text, int index, int row, const MetricRect& rect) const
{
    if (!m_store.IsCreated())
        return {};
    // Measured as the editor window's screen shows the metric drawing. A box whose code
    // selects no screen font is measured with the default font of a fresh device context.
    const LogFont* font = fitFont(index, row);
    const TextMeasurer measurer(font ? *font : LogFont{}, MetricMapper(m_screen.dpiX, m_screen.dpiY));
    const int width = rect.right - rect.left;
    // Each round cuts at the last blank, or drops one character when there is none. For example,
    // "ab cd ef" becomes "ab cd", then "ab", then "a". The result is empty when not even one
    // character fits.
    while (!text.isEmpty() && measurer.width(text) > width) {
        const qsizetype blank = text.lastIndexOf(u' ');
        // A blank at index 0 is not used, because cutting there would empty the piece. One
        // character is dropped instead.
        if (blank >= 1)
            text.truncate(blank);
        else
            text.chop(1);
    }
    return text;
}

QString FieldTextOutput::withoutLeadingSpace(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// Counts the pieces FitText cuts. Leading blanks are stripped before each next piece is measured.
int FieldTextOutput::CountTextLines(QString text, int index, int row, const MetricRect& rect) const
{
    int count = 0;
    while (!text.isEmpty()) {
        const QString piece = FitText(text, index, row, rect);
        if (piece.isEmpty())
            break;  // not even one character fits: no further piece can be cut
        text = withoutLeadingSpace(text.mid(piece.size()));
        ++count;
    }
    return count;
}

// Stores the first piece that fits into the field and returns the rest, without its leading
// blanks. While the store is not created, nothing is stored and the whole text comes back.
QString FieldTextOutput::SetFieldTextFitting(CKqEditWindow& store, const QString& text, int index, int row,
                                             const MetricRect& rect, const DeviceMetrics& screen)
{
    if (!store.IsCreated())
        return text;
    const QString piece = FieldTextOutput(store, screen).FitText(text, index, row, rect);
    store.SetFieldText(index, piece, row);
    return withoutLeadingSpace(text.mid(piece.size()));
}
