/*
 * Draws the blank D.V.1 pages from static tables. For each page kind, a PageTables holds the line
 * and caption-point tables, the pen of each line group and whether each caption group is bold.
 * Group boundaries and caption texts are read once into function-local statics from the unscaled
 * tables. The painter keeps copies of all tables scaled by zoom / 10; scaleTables rebuilds them in
 * the constructor and on a zoom change. DrawTables walks the groups over those copies, and
 * DrawPage picks the page kind through Dv1KindOfPage.
 */
#include "forms/render/Dv1BlankFormPainter.h"

#include "forms/model/Dv1BlankFormTables.h"
#include "forms/render/BlankFormCaptions.h"

#include <QString>

#include <span>

namespace {

// One page kind: its tables and how each group is drawn.
struct PageTables {
    std::span<const int32_t> lines;
    std::span<const FormTablePoint> points;
    // One pen per line group in table order; groups past the end of this list are not drawn,
    // because DrawTables stops at the shorter of the two.
    std::vector<Pen> linePens;  // per line group
    // True selects the bold font for that caption group; the same shorter-list rule applies.
    std::vector<bool> boldCaptions;  // per caption group
};

const PageTables& Front()
{
    // A function-local static, built once on the first call and shared by every painter.
    static const PageTables t{
        Dv1FrontLines,
        Dv1FrontCaptionPoints,
        {Dv1BlankFormPainter::ThinPen, Dv1BlankFormPainter::DottedPen, Dv1BlankFormPainter::ThickPen},
        {true, false}};
    return t;
}

const PageTables& Even()
{
    static const PageTables t{Dv1EvenPageLines,
                              Dv1EvenPageCaptionPoints,
                              {Dv1BlankFormPainter::ThinPen, Dv1BlankFormPainter::ThickPen},
                              {true, false}};
    return t;
}

const PageTables& Odd()
{
    static const PageTables t{Dv1OddPageLines,
                              Dv1OddPageCaptionPoints,
                              {Dv1BlankFormPainter::ThinPen, Dv1BlankFormPainter::ThickPen},
                              {true, false, true}};
    return t;
}

// The groups are read once from the unscaled tables: the marks would not survive scaling.
template <const PageTables& (*Tables)()>
const std::vector<Dv1LineGroup>& LineGroups()
{
    // Each instantiation has its own static, so LineGroups<Front> and LineGroups<Odd> keep
    // separate lists.
    static const std::vector<Dv1LineGroup> groups = Dv1ReadLineGroups(Tables().lines);
    return groups;
}

// Same pattern for the caption groups: one static list per page kind.
template <const PageTables& (*Tables)()>
const std::vector<Dv1CaptionGroup>& CaptionGroups()
{
    static const std::vector<Dv1CaptionGroup> groups = Dv1ReadCaptionGroups(Tables().points);
    return groups;
}

const std::vector<QString>& FrontTexts()
{
    static const std::vector<QString> texts = BlankFormCaptions::Texts(Dv1FrontCaptions);
    return texts;
}

const std::vector<QString>& PageTexts()
{
    static const std::vector<QString> texts = BlankFormCaptions::Texts(Dv1PageCaptions);
    return texts;
}

// The copy the view draws from: every value scaled up to the end of the table, then the
// end mark itself, unscaled.
std::vector<int32_t> ScaledLines(std::span<const int32_t> table, int zoom)
{
    std::vector<int32_t> out;
    out.reserve(table.size());
    for (int32_t v : table) {
        // A value at or below Dv1TableEndAtOrBelow ends the table; nothing after it is copied.
        if (v <= Dv1TableEndAtOrBelow)
            break;
        // Truncating division: the value 7 at zoom 15 gives 105 / 10 = 10.
        out.push_back(v * zoom / 10);
    }
    // Appended even for an empty table, so every copy ends in the canonical end mark.
    out.push_back(Dv1TableEnd);
    return out;
}

std::vector<MetricPoint> ScaledPoints(std::span<const FormTablePoint> table, int zoom)
{
    std::vector<MetricPoint> out;
    out.reserve(table.size());
    for (const FormTablePoint& p : table) {
        if (p.x <= Dv1TableEndAtOrBelow)
            break;
        out.push_back({p.x * zoom / 10, p.y * zoom / 10});
    }
    // The end mark rides in x, with y set to 0.
    out.push_back({Dv1TableEnd, 0});
    return out;
}

void DrawTables(Canvas& canvas, int zoom, const PageTables& tables, const std::vector<Dv1LineGroup>& lineGroups,
                const std::vector<int32_t>& lines, const std::vector<Dv1CaptionGroup>& captionGroups,
                const std::vector<MetricPoint>& points, const std::vector<QString>& texts)
{
    // Group g draws count lines of four values each (x1, y1, x2, y2), starting at its start index
    // in the scaled copy.
    for (std::size_t g = 0; g < lineGroups.size() && g < tables.linePens.size(); ++g) {
        canvas.setPen(tables.linePens[g]);
        for (int k = 0; k < lineGroups[g].count; ++k) {
            const std::size_t p = std::size_t(lineGroups[g].start + 4 * k);
            // Keeps all four values of a line inside the copy, so a group reaching past the copy's
            // end stops there.
            if (p + 3 >= lines.size())
                break;
            canvas.drawLine({lines[p], lines[p + 1]}, {lines[p + 2], lines[p + 3]});
        }
    }
    // Captions are always black, in the bold or normal font of their group at the painter's zoom.
    canvas.setTextColor(Dv1BlankFormPainter::Black);
    for (std::size_t g = 0; g < captionGroups.size() && g < tables.boldCaptions.size(); ++g) {
        const Dv1CaptionGroup& group = captionGroups[g];
        BlankFormCaptions::DrawRun(canvas,
                                   tables.boldCaptions[g] ? Dv1BlankFormPainter::BoldFont(zoom)
                                                          : Dv1BlankFormPainter::NormalFont(zoom),
                                   points, group.pointStart, texts, group.textStart, group.count);
    }
}

}  // namespace

Dv1BlankFormPainter::Dv1BlankFormPainter(int zoom) : m_zoom(zoom)
{
    // The scaled copies must exist before any Draw call reads them.
    scaleTables();
}

void Dv1BlankFormPainter::setZoom(int zoom)
{
    // An unchanged zoom keeps the existing copies.
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    scaleTables();
}

void Dv1BlankFormPainter::scaleTables()
{
    m_frontLines = ScaledLines(Dv1FrontLines, m_zoom);
    m_evenLines = ScaledLines(Dv1EvenPageLines, m_zoom);
    m_oddLines = ScaledLines(Dv1OddPageLines, m_zoom);
    m_frontPoints = ScaledPoints(Dv1FrontCaptionPoints, m_zoom);
    m_evenPoints = ScaledPoints(Dv1EvenPageCaptionPoints, m_zoom);
    m_oddPoints = ScaledPoints(Dv1OddPageCaptionPoints, m_zoom);
    // Cleared first so that rescaling does not pile up squares; it ends with CheckBoxCount
    // entries.
    m_checkBoxes.clear();
    for (int k = 0; k < Dv1Field::CheckBoxCount; ++k)
        m_checkBoxes.push_back(Dv1CheckBoxRect(k, m_zoom));
}

LogFont Dv1BlankFormPainter::BoldFont(int zoom)
{
    // At zoom 12 the bold height is 32; at zoom 10 it is 320 / 12 = 26.
    return BlankFormCaptions::Font(32 * zoom / 12, 700);
}
LogFont Dv1BlankFormPainter::NormalFont(int zoom)
{
    return BlankFormCaptions::Font(30 * zoom / 12, 400);
}

void Dv1BlankFormPainter::FillBesideThePaper(Canvas& canvas) const
{
    const int z = m_zoom;
    // In y-up metric units: the first rectangle covers x from 205z to 400z at full depth, and the
    // second covers the strip below y = -298z. They overlap in the corner.
    canvas.fillRect({205 * z, 0, 400 * z, -350 * z}, Grey);
    canvas.fillRect({0, -298 * z, 400 * z, -350 * z}, Grey);
}

void Dv1BlankFormPainter::DrawFrontPage(Canvas& canvas) const
{
    DrawTables(canvas, m_zoom, Front(), LineGroups<Front>(), m_frontLines, CaptionGroups<Front>(), m_frontPoints,
               FrontTexts());
}

void Dv1BlankFormPainter::DrawEvenPage(Canvas& canvas) const
{
    DrawTables(canvas, m_zoom, Even(), LineGroups<Even>(), m_evenLines, CaptionGroups<Even>(), m_evenPoints,
               PageTexts());
}

void Dv1BlankFormPainter::DrawOddPage(Canvas& canvas) const
{
    DrawTables(canvas, m_zoom, Odd(), LineGroups<Odd>(), m_oddLines, CaptionGroups<Odd>(), m_oddPoints, PageTexts());
}

void Dv1BlankFormPainter::DrawPage(Canvas& canvas, int page) const
{
    // There is no default case, so a value outside the three kinds draws nothing.
    switch (Dv1KindOfPage(page)) {
    case Dv1PageKind::Front: DrawFrontPage(canvas); break;
    case Dv1PageKind::Even: DrawEvenPage(canvas); break;
    case Dv1PageKind::Odd: DrawOddPage(canvas); break;
    }
}

void Dv1BlankFormPainter::DrawCheckBoxes(Canvas& canvas, const QByteArray& answers) const
{
    // Square k pairs with answer byte k; each square is drawn as four lines.
    canvas.setPen(ThinPen);
    for (int k = 0; k < int(m_checkBoxes.size()); ++k) {
        const Dv1CheckBoxSquare& s = m_checkBoxes[std::size_t(k)];
        canvas.drawLine({s.x1, s.y1}, {s.x2, s.y1});
        canvas.drawLine({s.x2, s.y1}, {s.x2, s.y2});
        canvas.drawLine({s.x2, s.y2}, {s.x1, s.y2});
        canvas.drawLine({s.x1, s.y2}, {s.x1, s.y1});
        // A missing byte counts as empty, and any non-zero byte counts as ticked, not only 1.
        if (k < answers.size() && answers[k] != 0) {
            canvas.drawLine({s.x1, s.y1}, {s.x2, s.y2});
            canvas.drawLine({s.x2, s.y1}, {s.x1, s.y2});
        }
    }
}
