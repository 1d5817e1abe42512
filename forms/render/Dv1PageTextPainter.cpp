#include "forms/render/Dv1PageTextPainter.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/render/Dv1BlankFormPainter.h"
#include "forms/render/FieldTextOutput.h"

namespace {

int FieldCountOf(int page)
{
    return Dv1KindOfPage(page) == Dv1PageKind::Front ? Dv1Field::FrontFieldCount : Dv1Field::PageFieldCount;
}

int RowOf(int page)
{
    return page <= 1 ? 1 : page;
}

}  // namespace

Dv1PageTextPainter::Dv1PageTextPainter(const CKqEditWindow& store, const Dv1PageTextInputs& inputs)
    : m_store(store), m_inputs(inputs)
{}

bool Dv1PageTextPainter::shows(int field, int page) const
{
    return Dv1HasScreenRect(field, page) && m_store.HasBox(field, RowOf(page));
}

MetricRect Dv1PageTextPainter::ScreenTextRect(int field, int page, int zoom)
{
    const PaperRect r = Dv1ScreenRect(field, page, zoom);
    return {r.x1 + TextShift, -r.y1, r.x2 + TextShift, -r.y2};
}

MetricRect Dv1PageTextPainter::PrintRect(int field, int page, const Dv1PageTarget& target)
{
    const PaperRect r = Dv1PrintTableRect(field, page);
    const int l = target.PrintOffsetX;
    const int t = target.PrintOffsetY;
    return {l + r.x1, t - r.y1, l + r.x2, t - r.y2};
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
    if (page < 2)
        return;
    canvas.setTextColor(m_inputs.EditTextColor);
    const FieldTextOutput output(m_store);
    for (int field = 0; field < Dv1Field::PageFieldCount; ++field)
        if (shows(field, page))
            output.DrawField(canvas, ScreenTextRect(field, page, m_inputs.zoom), field, page, 0);
}

void Dv1PageTextPainter::PrintPageTexts(Canvas& canvas, int page, const Dv1PageTarget& target) const
{
    canvas.setTextColor(Dv1BlankFormPainter::Black);
    FieldTextOutput output(m_store);
    output.setPrintFactors(target.FactorV, target.FactorH);
    const int row = RowOf(page);
    for (int field = 0; field < FieldCountOf(page); ++field)
        if (shows(field, page))
            output.PrintField(canvas, PrintRect(field, page, target), field, row, 0);
}

void Dv1PageTextPainter::PrintAlignmentMarks(Canvas& canvas, int page, const Dv1PageTarget& target)
{
    const int l = target.PrintOffsetX;
    const int t = target.PrintOffsetY;
    canvas.setPen(MarkPen);
    // The front page lies further right on its paper than the continuation pages.
    const int x = l + (page <= 1 ? 100 : 10);
    const int cornerBottom = t - (page <= 1 ? 90 : 100);
    const int cornerTop = t - (page <= 1 ? 70 : 80);
    canvas.drawLine({x, cornerBottom}, {x, cornerTop});
    canvas.drawLine({x, cornerTop}, {x + 20, cornerTop});
    canvas.drawLine({x, t - 2040}, {x, t - 2000});
}

void Dv1PageTextPainter::DrawCheckBoxCross(Canvas& canvas, int box, bool ticked, const Dv1PageTarget& target)
{
    if (!ticked)
        return;
    const Dv1CheckBoxSquare s = Dv1CheckBoxRect(box, 10);
    if (s == Dv1CheckBoxSquare{})
        return;
    const int l = target.PrintOffsetX;
    const int t = target.PrintOffsetY;
    canvas.setPen(CrossPen);
    canvas.drawLine({l + s.x1, t + s.y1}, {l + s.x2, t + s.y2});
    canvas.drawLine({l + s.x2, t + s.y1}, {l + s.x1, t + s.y2});
}

void Dv1PageTextPainter::DrawPage(Canvas& canvas, const Dv1BlankFormPainter& form, int page,
                                  const Dv1PageTarget& target) const
{
    const bool front = Dv1KindOfPage(page) == Dv1PageKind::Front;
    if (target.kind == Dv1PageTarget::Kind::Print) {
        PrintAlignmentMarks(canvas, page, target);
        PrintPageTexts(canvas, page, target);
        if (front)
            for (int box = 0; box < Dv1Field::CheckBoxCount; ++box)
                DrawCheckBoxCross(canvas, box,
                                  box < m_inputs.QuestionAnswers.size() && m_inputs.QuestionAnswers[box] != 0, target);
        return;
    }
    form.FillBesideThePaper(canvas);
    form.DrawPage(canvas, page);
    if (front)
        DrawFrontTexts(canvas, form);
    else
        DrawPageTexts(canvas, page);
}
