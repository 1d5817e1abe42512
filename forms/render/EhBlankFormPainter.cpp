/*
 * Draws the blank EH sheets, the first sheet and the continuation sheet. scaleTables copies the
 * line tables and caption points scaled to the zoom, and setInputs redoes this only when the zoom
 * changes. Group boundaries and caption texts are read once from the unscaled tables into statics.
 * Each Draw method draws the paper edge, then walks a plan of line groups whose pens and draw
 * conditions depend on the form type and stamp flags, then the caption runs, then the strike-outs
 * when EH_ShowXX is 1. Free helpers convert screen and print-table rectangles into the metric
 * drawing.
 */
#include "forms/render/EhBlankFormPainter.h"

#include "forms/model/EhBlankFormTables.h"
#include "forms/model/EhGeometry.h"
#include "forms/model/EhStruckOutFields.h"
#include "forms/render/BlankFormCaptions.h"

#include <QString>

#include <algorithm>

namespace {

// The groups of the two line tables, found once in the unscaled data: scaling a table
// keeps its layout, and the group ends stay recognisable whatever the zoom.
const std::vector<EhLineGroup>& FirstSheetGroups()
{
    static const std::vector<EhLineGroup> groups = EhReadLineGroups(EhFirstSheetLines);
    return groups;
}

const std::vector<EhLineGroup>& SheetGroups()
{
    static const std::vector<EhLineGroup> groups = EhReadLineGroups(EhSheetLines);
    return groups;
}

const std::vector<QString>& FirstSheetCaptions()
{
    static const std::vector<QString> texts = BlankFormCaptions::Texts(EhFirstSheetCaptionTexts);
    return texts;
}

const std::vector<QString>& SheetCaptions()
{
    static const std::vector<QString> texts = BlankFormCaptions::Texts(EhSheetCaptionTexts);
    return texts;
}

bool IsVariant(int formType)
{
    // Only form types 0 to EhFormVariantCount - 1 count as variants.
    return formType >= 0 && formType < EhFormVariantCount;
}

}  // namespace

EhBlankFormPainter::EhBlankFormPainter(const EhBlankFormInputs& inputs) : m_inputs(inputs)
{
    scaleTables();
}

void EhBlankFormPainter::setInputs(const EhBlankFormInputs& inputs)
{
    // Compared before assigning, since the old zoom is overwritten next.
    const bool rescale = inputs.zoom != m_inputs.zoom;
    m_inputs = inputs;
    if (rescale)
        scaleTables();
}

void EhBlankFormPainter::scaleTables()
{
    m_firstSheetLines.clear();
    // The copies keep the tables' length and order, so group starts read from the unscaled data
    // index them unchanged.
    for (int32_t v : EhFirstSheetLines)
        m_firstSheetLines.push_back(scaled(v));
    m_sheetLines.clear();
    for (int32_t v : EhSheetLines)
        m_sheetLines.push_back(scaled(v));
    m_firstSheetPoints.clear();
    for (const FormTablePoint& p : EhFirstSheetCaptionPoints)
        m_firstSheetPoints.push_back({scaled(p.x), scaled(p.y)});
    m_sheetPoints.clear();
    for (const FormTablePoint& p : EhSheetCaptionPoints)
        m_sheetPoints.push_back({scaled(p.x), scaled(p.y)});
}

LogFont EhBlankFormPainter::Font1(int zoom)
{
    // At zoom 10 the heights are 40 (Font1), 30 (Font2) and 320 / 12 = 26 (Font3).
    return BlankFormCaptions::Font(4 * zoom, 800);
}
LogFont EhBlankFormPainter::Font2(int zoom)
{
    return BlankFormCaptions::Font(3 * zoom, 400);
}
LogFont EhBlankFormPainter::Font3(int zoom)
{
    return BlankFormCaptions::Font((32 * zoom) / 12, 400);
}

int EhBlankFormPainter::group6Start() const
{
    // Group numbers start at 1, hence the - 1. at() throws if the table has fewer groups.
    return FirstSheetGroups().at(EhFirstSheetGroup::InputTaxBox - 1).start;
}

bool EhBlankFormPainter::usesInputTaxBox() const
{
    // Form types 0, 1 and 3 carry the input-tax box; type 2 and all others do not.
    return m_inputs.FormType == 0 || m_inputs.FormType == 1 || m_inputs.FormType == 3;
}

void EhBlankFormPainter::drawPaperEdge(Canvas& canvas) const
{
    const int z = m_inputs.zoom;
    // Everything right of 205 mm and below 298 mm lies beside the paper.
    if (!canvas.isPrinting()) {
        // Not drawn when printing, so only the screen shows the grey.
        canvas.fillRect({205 * z, 0, 350 * z, -450 * z}, Grey);
        canvas.fillRect({0, -298 * z, 350 * z, -450 * z}, Grey);
    }
    // The red strip of the paper's right edge: dashed for the four variants (3 mm every
    // 6 mm, from the foot up while the dash still lies below the top edge), solid otherwise.
    if (IsVariant(m_inputs.FormType)) {
        // The first dash sits at the foot (bottom -298z, top -295z). At z = 10, bottoms run -2980,
        // -2920, ..., -40, which is 50 dashes. z > 0 ends the loop after one dash at zoom 0, where
        // the dash would not move.
        MetricRect dash{201 * z, -295 * z, 205 * z, -298 * z};
        do {
            canvas.fillRect(dash, Red);
            dash.top += 6 * z;
            dash.bottom += 6 * z;
        } while (dash.bottom < 0 && z > 0);
    } else {
        // Form types outside the variants get one solid strip the full height of the paper.
        canvas.fillRect({201 * z, 0, 205 * z, -298 * z}, Red);
    }
}

void EhBlankFormPainter::drawGroup(Canvas& canvas, const std::vector<int32_t>& lines, int start, int lineCount,
                                   const Pen& pen) const
{
    canvas.setPen(pen);
    for (int k = 0; k < lineCount; ++k) {
        // Line k of the group starts at start + 4k as x1, y1, x2, y2.
        const std::size_t p = std::size_t(start + 4 * k);
        canvas.drawLine({lines[p], lines[p + 1]}, {lines[p + 2], lines[p + 3]});
    }
}

void EhBlankFormPainter::DrawFirstSheet(Canvas& canvas) const
{
    const int z = m_inputs.zoom;
    canvas.setPen(GreenThin);
    canvas.setFont(Font1(z));
    drawPaperEdge(canvas);

    // Groups 4, 5, 7, 12 and 13 are kept in the table but never drawn.
    const bool stampA = m_inputs.Stamp_A != 0;
    const bool stampC = m_inputs.Stamp_C != 0;
    // Each entry holds a 1-based group number, its pen, and whether it is drawn. Array order is
    // drawing order, so the black stamp lines come after the green grid.
    const struct {
        int group;
        const Pen& pen;
        bool drawn;
    } plan[] = {
        {EhFirstSheetGroup::ThinLines, GreenThin, true},
        {EhFirstSheetGroup::ThickLines, GreenThick, true},
        {EhFirstSheetGroup::DottedLines, GreenDotted, true},
        {EhFirstSheetGroup::InputTaxBox, BlackThin, usesInputTaxBox()},
        {EhFirstSheetGroup::StampAInner, BlackThin, stampA},
        {EhFirstSheetGroup::StampAFrame, BlackThick, stampA},
        {EhFirstSheetGroup::StampCInner, BlackThin, stampC},
        {EhFirstSheetGroup::StampCFrame, BlackThick, stampC},
    };
    const std::vector<EhLineGroup>& groups = FirstSheetGroups();
    for (const auto& step : plan) {
        // A group number past the number of groups read is skipped rather than indexed.
        if (step.drawn && step.group <= int(groups.size())) {
            const EhLineGroup& g = groups[std::size_t(step.group - 1)];
            drawGroup(canvas, m_firstSheetLines, g.start, g.lineCount, step.pen);
        }
    }

    // The heading, the box numbers and letters, the box captions; then in black the
    // variant's own line: the input-tax text, or the simplified declaration's title.
    const std::vector<QString>& texts = FirstSheetCaptions();
    // In each run, text index and point index are the same.
    const auto captions = [&](int first, int count, const LogFont& font) {
        BlankFormCaptions::DrawRun(canvas, font, m_firstSheetPoints, first, texts, first, count);
    };
    canvas.setTextColor(Green);
    // Index ranges: 0 in Font1, 1 to 56 in Font2, and 57 to 150 in Font3.
    captions(0, 1, Font1(z));
    captions(1, 56, Font2(z));
    captions(57, 94, Font3(z));
    canvas.setTextColor(Black);
    if (usesInputTaxBox()) {
        captions(151, 1, Font2(z));
    } else if (m_inputs.FormType == 2) {
        captions(152, 1, Font2(z));
        captions(153, 1, Font3(z));
    }

    if (m_inputs.EH_ShowXX == 1) {
        // The list ends at EhStruckOutEnd, and entries after it are ignored.
        for (int field : EhStruckOutFirstSheet(m_inputs.FormType)) {
            if (field == EhStruckOutEnd)
                break;
            DrawStrikeOut(canvas, field, 1);
        }
    }
}

void EhBlankFormPainter::DrawSheet(Canvas& canvas) const
{
    const int z = m_inputs.zoom;
    canvas.setPen(GreenThin);
    canvas.setFont(Font1(z));
    drawPaperEdge(canvas);

    const bool stampA = m_inputs.Stamp_A != 0;
    const struct {
        int group;
        const Pen& pen;
        bool drawn;
    } plan[] = {
        {EhSheetGroup::ThinLines, GreenThin, true},      {EhSheetGroup::ThickLines, GreenThick, true},
        {EhSheetGroup::DottedLines, GreenDotted, true},  {EhSheetGroup::StampAInner, BlackThin, stampA},
        {EhSheetGroup::StampAFrame, BlackThick, stampA},
    };
    const std::vector<EhLineGroup>& groups = SheetGroups();
    for (const auto& step : plan) {
        if (step.drawn && step.group <= int(groups.size())) {
            const EhLineGroup& g = groups[std::size_t(step.group - 1)];
            drawGroup(canvas, m_sheetLines, g.start, g.lineCount, step.pen);
        }
    }

    const std::vector<QString>& texts = SheetCaptions();
    canvas.setTextColor(Green);
    BlankFormCaptions::DrawRun(canvas, Font1(z), m_sheetPoints, 0, texts, 0, 1);
    // Every caption after the first is drawn in Font3. With no texts at all, the count is -1 and
    // the run draws nothing.
    BlankFormCaptions::DrawRun(canvas, Font3(z), m_sheetPoints, 1, texts, 1, int(texts.size()) - 1);

    canvas.setTextColor(Black);
    if (m_inputs.EH_ShowXX == 1) {
        // Box 1 C shows at its first-sheet place and is never used on a continuation sheet.
        DrawStrikeOut(canvas, 2, 1);
        for (int field : EhStruckOutSheet(m_inputs.FormType)) {
            if (field == EhStruckOutEnd)
                break;
            DrawStrikeOut(canvas, field, 2);
        }
    }
}

void EhBlankFormPainter::DrawStrikeOut(Canvas& canvas, int field, int page) const
{
    const PaperRect box1A = EhScreenRect(0, 1, m_inputs.zoom);
    // The cross side is 3/7 of box 1A's height at the current zoom; for example, a height of 70
    // gives 30.
    const int s = (box1A.height() * 3) / 7;
    // A side of zero or less would never move the crosses along (a zoom of 0, say).
    if (s <= 0)
        return;
    const PaperRect r = EhScreenRect(field, page, m_inputs.zoom);
    // Centres the crosses vertically. Example: y1 100, y2 170 and s 30 give top = -100 - 20 =
    // -120, so the crosses span -150 to -120.
    const int top = -r.y1 - (r.y2 - r.y1 - s) / 2;
    canvas.setPen(BlackThick);
    // Crosses follow each other s apart, starting 2 right of the box. Example: x1 0, x2 100 and s
    // 30 give crosses at 2, 32 and 62; a fourth at 92 would reach past 102.
    for (int x = r.x1 + 2; x + s < r.x2 + 2; x += s) {
        canvas.drawLine({x, top - s}, {x + s, top});
        canvas.drawLine({x, top}, {x + s, top - s});
    }
}

void EhBlankFormPainter::DrawInputTaxCross(Canvas& canvas) const
{
    canvas.setPen(BlackThick);
    // Only variants with the box draw the cross, and only when InputTaxDeductible is exactly 1.
    if (!usesInputTaxBox() || m_inputs.InputTaxDeductible != 1)
        return;
    // The corners of the square that group 6 draws.
    const EhLineGroup& g = FirstSheetGroups().at(EhFirstSheetGroup::InputTaxBox - 1);
    const auto first = m_firstSheetLines.begin() + g.start;
    int left = first[0], right = first[0], top = first[1], bottom = first[1];
    // Steps over each (x, y) pair of the group's lines. The largest y is the top because the
    // drawing's y runs upward.
    for (int k = 0; k < 4 * g.lineCount; k += 2) {
        left = std::min(left, first[k]);
        right = std::max(right, first[k]);
        top = std::max(top, first[k + 1]);
        bottom = std::min(bottom, first[k + 1]);
    }
    canvas.drawLine({left, top}, {right, bottom});
    canvas.drawLine({right, top}, {left, bottom});
}

MetricRect EhMetricRect(const PaperRect& rect)
{
    // Negating y turns y-down paper units into the y-up drawing: (10, 20, 30, 40) becomes (10,
    // -20, 30, -40).
    return {rect.x1, -rect.y1, rect.x2, -rect.y2};
}

MetricRect EhPrintRect(int field, int page, const PagePlacement& placement)
{
    // The print-table row is moved to the placement's origin and scaled by its correction.
    return placement.PlaceBox(EhPrintTableRect(field, page));
}

void EhBlankFormPainter::FillBesideThePaper(Canvas& canvas) const
{
    const int z = zoom();
    // The same two grey rectangles as the D.V.1 painter, at the current zoom; unlike
    // drawPaperEdge, this does not check isPrinting.
    canvas.fillRect({205 * z, 0, 400 * z, -350 * z}, Grey);
    canvas.fillRect({0, -298 * z, 400 * z, -350 * z}, Grey);
}
