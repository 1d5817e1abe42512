#include "forms/render/EhSheetTextPainter.h"

#include "forms/render/EhBlankFormPainter.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/FieldTextOutput.h"

namespace {

constexpr int VariantCount = 4;
constexpr int TextShift = 2;  // texts start 0.2 mm (zoomed) right of their box


}  // namespace

EhSheetTextPainter::EhSheetTextPainter(CKqEditWindow& store, const EhSheetTextInputs& inputs)
    : m_store(store), m_inputs(inputs)
{
}

uint8_t EhSheetTextPainter::Entry(std::span<const uint8_t> table, int field, int formType)
{
    if (formType < 0 || formType >= VariantCount || field < 0)
        return 0;
    const std::size_t at = std::size_t(field) * VariantCount + std::size_t(formType);
    return at < table.size() ? table[at] : uint8_t(0);
}

bool EhSheetTextPainter::hidden(std::span<const uint8_t> table, int field) const
{
    return (Entry(table, field, m_inputs.FormType) & FieldHidden) != 0;
}

MetricRect EhSheetTextPainter::TextRect(const PaperRect& screen)
{
    return {screen.x1 + TextShift, -screen.y1, screen.x2 + TextShift, -screen.y2};
}

MetricRect EhSheetTextPainter::FirstSheetTextRect(int field) const
{
    const int zoom = m_inputs.zoom;
    MetricRect rect = TextRect(EhScreenRect(field, 1, zoom));
    if (field != EhField::Box44LowerText)
        return rect;
    const PaperRect screen = EhScreenRect(field, 1, zoom);
    // Without the line of field 111 the lower text of box 44 takes its place, 5 mm higher;
    // the lift follows the zoom like every other measure of the sheet.
    if (m_store.GetFieldText(EhField::OutsideField1, 1).isEmpty())
        rect.top = Field113Lift * zoom / 10 - screen.y1;
    // A deadline in field 114 keeps the text from running into it.
    if (!m_store.GetFieldText(EhField::Box44DeadlineCopy, 1).isEmpty())
        rect.right = EhScreenRect(EhField::Box44DeadlineCopy, 1, zoom).x1 - 2;
    return rect;
}

void EhSheetTextPainter::drawBox(Canvas& canvas, const MetricRect& rect, int field, int row) const
{
    if (!m_store.HasBox(field, row))
        return;
    FieldTextOutput(m_store).DrawField(canvas, rect, field, row, 0);
}

void EhSheetTextPainter::DrawFirstSheetTexts(Canvas& canvas) const
{
    canvas.setTextColor(m_inputs.EditTextColor);
    for (int field = 0; field < EhField::FirstSheetFieldCount; ++field) {
        if (!hidden(m_inputs.FieldDef_EH1, field))
            drawBox(canvas, FirstSheetTextRect(field), field, 1);
    }
}

void EhSheetTextPainter::DrawSheetTexts(Canvas& canvas, int page) const
{
    canvas.setTextColor(EhBlankFormPainter::Black);
    // Box 1 of a continuation sheet shows what the first sheet says.
    for (int field = EhField::Box1A; field <= EhField::Box1C; ++field) {
        if (!hidden(m_inputs.FieldDef_EH1, field))
            drawBox(canvas, TextRect(EhScreenRect(field, 1, m_inputs.zoom)), field, 1);
    }
    if (page < 2)
        return;  // page 1 is the first sheet
    for (int field = 0; field < EhField::SheetFieldCount; ++field) {
        if (!hidden(m_inputs.FieldDef_EH2, field))
            drawBox(canvas, TextRect(EhScreenRect(field, 2, m_inputs.zoom)), field, page);
    }
}

void EhSheetTextPainter::DrawPage(Canvas& canvas, const EhBlankFormPainter& form, int page) const
{
    form.FillBesideThePaper(canvas);
    if (page <= 1) {
        form.DrawFirstSheet(canvas);
        DrawFirstSheetTexts(canvas);
        form.DrawInputTaxCross(canvas);
    } else {
        form.DrawSheet(canvas);
        DrawSheetTexts(canvas, page);
    }
}
