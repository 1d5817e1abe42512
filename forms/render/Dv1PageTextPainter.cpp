/*
 * Draws the filled-in texts of a D.V.1 page on screen or on paper. DrawPage branches on the target
 * kind. For the screen it draws the grey margin and the blank page through Dv1BlankFormPainter,
 * then the field texts at their screen rectangles and the check boxes. For paper it draws the
 * alignment marks, the texts at print rectangles placed by the target's PagePlacement, and the
 * crosses of ticked boxes. Printing, ink measurement and overflow checks all go through
 * forEachPrintedField, so they visit the same fields with the same rectangles. The store is held
 * by reference and must outlive the painter.
 */
#include "forms/render/Dv1PageTextPainter.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/render/Dv1BlankFormPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "platform/render/RecordingCanvas.h"

namespace {

int FieldCountOf(int page)
{
    // The front page has its own field count; every other page uses PageFieldCount.
    return Dv1KindOfPage(page) == Dv1PageKind::Front ? Dv1Field::FrontFieldCount : Dv1Field::PageFieldCount;
}

int RowOf(int page)
{
    // Pages 0 and 1 both read row 1 of the store; page 3 reads row 3.
    return page <= 1 ? 1 : page;
}

}  // namespace

Dv1PageTextPainter::Dv1PageTextPainter(const CKqEditWindow& store, const Dv1PageTextInputs& inputs)
    : m_store(store), m_inputs(inputs)
{}

bool Dv1PageTextPainter::shows(int field, int page) const
{
    // A field needs both a screen rectangle on that page and a box in the store for the page's
    // row.
    return Dv1HasScreenRect(field, page) && m_store.HasBox(field, RowOf(page));
}

MetricRect Dv1PageTextPainter::ScreenTextRect(int field, int page, int zoom)
{
    const PaperRect r = Dv1ScreenRect(field, page, zoom);
    // Negating y turns the y-down screen rectangle into the y-up drawing. Example: (100, 50, 300,
    // 80) becomes (102, -50, 302, -80).
    return {r.x1 + TextShift, -r.y1, r.x2 + TextShift, -r.y2};
}

MetricRect Dv1PageTextPainter::PrintRect(int field, int page, const Dv1PageTarget& target)
{
    return target.Placement.PlaceBox(Dv1PrintTableRect(field, page));
}

void Dv1PageTextPainter::DrawFrontTexts(Canvas& canvas, const Dv1BlankFormPainter& form) const
{
    canvas.setTextColor(m_inputs.EditTextColor);
    const FieldTextOutput output(m_store);
    for (int field = 0; field < Dv1Field::FrontFieldCount; ++field)
        if (shows(field, 1))
            output.DrawField(canvas, ScreenTextRect(field, 1, m_inputs.zoom), field, 1, 0);
    form.DrawCheckBoxes(canvas, m_inputs.QuestionAnswers);
}

void Dv1PageTextPainter::DrawPageTexts(Canvas& canvas, int page) const
{
    // Pages below 2 are the front page and are drawn by DrawFrontTexts.
    if (page < 2)
        return;
    canvas.setTextColor(m_inputs.EditTextColor);
    const FieldTextOutput output(m_store);
    for (int field = 0; field < Dv1Field::PageFieldCount; ++field)
        if (shows(field, page))
            output.DrawField(canvas, ScreenTextRect(field, page, m_inputs.zoom), field, page, 0);
}

void Dv1PageTextPainter::forEachPrintedField(int page, const Dv1PageTarget& target,
                                             const std::function<void(const MetricRect&, int, int)>& field) const
{
    const int row = RowOf(page);
    for (int index = 0; index < FieldCountOf(page); ++index)
        if (shows(index, page))
            field(PrintRect(index, page, target), index, row);
}

void Dv1PageTextPainter::PrintPageTexts(Canvas& canvas, int page, const Dv1PageTarget& target) const
{
    canvas.setTextColor(Dv1BlankFormPainter::Black);
    const FieldTextOutput output(m_store);
    forEachPrintedField(page, target, [&](const MetricRect& rect, int field, int row) {
        output.PrintField(canvas, rect, field, row, 0);
    });
}

QVector<PlacedText> Dv1PageTextPainter::PlacePageTexts(int page, const Dv1PageTarget& target) const
{
    const FieldTextOutput output(m_store);
    QVector<PlacedText> placed;
    forEachPrintedField(page, target, [&](const MetricRect& rect, int field, int row) {
        // Each field is recorded on its own canvas, so the ink extent covers only that field. A
        // field that leaves no ink gives no extent and is left out.
        RecordingCanvas canvas(MetricMapper::LogicalUnitsPerInch, true);
        output.PrintField(canvas, rect, field, row, 0);
        if (const std::optional<MetricRect> extent = PrintableAreaCheck::InkExtent(canvas.calls()))
            placed.append({field, row, *extent});
    });
    return placed;
}

QVector<PlacedText> Dv1PageTextPainter::OverfullTexts(int page, const Dv1PageTarget& target, int percent) const
{
    const FieldTextOutput output(m_store);
    QVector<PlacedText> overfull;
    forEachPrintedField(page, target, [&](const MetricRect& rect, int field, int row) {
        // Only fields that fail the fit test are collected, each with its print rectangle rather
        // than its ink.
        if (!output.PrintFieldFits(rect, field, row, percent))
            overfull.append({field, row, rect});
    });
    return overfull;
}

void Dv1PageTextPainter::PrintAlignmentMarks(Canvas& canvas, int page, const Dv1PageTarget& target)
{
    const PagePlacement& at = target.Placement;
    canvas.setPen(MarkPen);
    // The front page lies further right on its paper than the continuation pages.
    const int x = page <= 1 ? 100 : 10;
    const int cornerBottom = page <= 1 ? -90 : -100;
    const int cornerTop = page <= 1 ? -70 : -80;
    // The corner is a vertical stroke, then a horizontal stroke 20 long to the right; the third
    // line is the separate tick.
    canvas.drawLine(at.PlacePoint({x, cornerBottom}), at.PlacePoint({x, cornerTop}));
    canvas.drawLine(at.PlacePoint({x, cornerTop}), at.PlacePoint({x + 20, cornerTop}));
    canvas.drawLine(at.PlacePoint({x, -2040}), at.PlacePoint({x, -2000}));
}

void Dv1PageTextPainter::DrawCheckBoxCross(Canvas& canvas, int box, bool ticked, const Dv1PageTarget& target)
{
    if (!ticked)
        return;
    const Dv1CheckBoxSquare s = Dv1CheckBoxRect(box, 10);
    // An all-default square draws no cross.
    if (s == Dv1CheckBoxSquare{})
        return;
    const PagePlacement& at = target.Placement;
    canvas.setPen(CrossPen);
    // PlacePoint moves the corners without applying the correction, so the cross matches the
    // square already on the paper.
    canvas.drawLine(at.PlacePoint({s.x1, s.y1}), at.PlacePoint({s.x2, s.y2}));
    canvas.drawLine(at.PlacePoint({s.x2, s.y1}), at.PlacePoint({s.x1, s.y2}));
}

void Dv1PageTextPainter::DrawPage(Canvas& canvas, const Dv1BlankFormPainter& form, int page,
                                  const Dv1PageTarget& target) const
{
    const bool front = Dv1KindOfPage(page) == Dv1PageKind::Front;
    // The print branch draws no blank form and does not use form.
    if (target.kind == Dv1PageTarget::Kind::Print) {
        PrintAlignmentMarks(canvas, page, target);
        PrintPageTexts(canvas, page, target);
        if (front)
            for (int box = 0; box < Dv1Field::CheckBoxCount; ++box)
                DrawCheckBoxCross(canvas, box,
                                  box < m_inputs.QuestionAnswers.size() && m_inputs.QuestionAnswers[box] != 0, target);
        return;
    }
    // Screen order matters: the grey first, then the blank page, then the texts on top.
    form.FillBesideThePaper(canvas);
    form.DrawPage(canvas, page);
    if (front)
        DrawFrontTexts(canvas, form);
    else
        DrawPageTexts(canvas, page);
}
