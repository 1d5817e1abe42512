#include "forms/render/EhSheetTextPainter.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/model/EhStruckOutFields.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "platform/render/MetricMapper.h"
#include "platform/render/RecordingCanvas.h"
#include "platform/render/TextMeasurer.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int VariantCount = 4;
constexpr int TextShift = 2;  // texts start 0.2 mm (zoomed) right of their box

// The line that closes the duty type column of box 47 lies 1 mm right of its cells.
constexpr int DutyTypeLineGap = 10;
// The store's fonts from the largest to the smallest: 0-4 by size, then the two small ones.
constexpr int FontCodesBySize[] = {4, 3, 2, 1, 0, CKqEditWindow::FontSmall8, CKqEditWindow::FontSmall9};
// The resolutions a text is measured at, so that a font chosen to fit fits on each screen
// and printer.
constexpr int MeasuredDpis[] = {96, 120, 144, 192, 300, 600};

// A duty type: the first cell of a line of box 47, or of a line of the continuation sheet's
// summary.
bool isDutyType(int field, bool firstSheet)
{
    using namespace EhField;
    auto firstOfALine = [field](int block) {
        const int at = field - block;
        return at >= 0 && at < Box47Lines * Box47Columns && at % Box47Columns == 0;
    };
    if (firstSheet)
        return firstOfALine(FirstBox47Cells);
    for (int item = 1; item <= SheetItemCount; ++item) {
        if (firstOfALine(SheetBox47Block(item)))
            return true;
    }
    const int summary = field - SheetSumCells;
    return summary >= 0 && summary < Box47Lines * SumLineColumns && summary % SumLineColumns == 0;
}

// The widest a text is at any of the resolutions, and at the font's true size.
int widestWidth(const LogFont& font, const QString& text)
{
    int widest = 0;
    for (int dpi : MeasuredDpis) {
        const TextMeasurer measurer(font, MetricMapper(dpi, dpi));
        widest = std::max({widest, measurer.width(text), measurer.trueWidth(text)});
    }
    return widest;
}

}  // namespace

EhSheetTextPainter::EhSheetTextPainter(const CKqEditWindow& store, const EhSheetTextInputs& inputs)
    : m_store(store), m_inputs(inputs)
{}

uint8_t EhSheetTextPainter::Entry(std::span<const uint8_t> table, int field, int formType)
{
    if (formType < 0 || formType >= VariantCount || field < 0)
        return 0;
    const std::size_t at = std::size_t(field) * VariantCount + std::size_t(formType);
    return at < table.size() ? table[at] : uint8_t(0);
}

bool EhSheetTextPainter::has(std::span<const uint8_t> table, int field, uint8_t flag) const
{
    return (Entry(table, field, m_inputs.FormType) & flag) != 0;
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

std::optional<int> EhSheetTextPainter::DutyTypeFontCode(int field, int row, const MetricRect& rect, bool print) const
{
    if (!m_store.HasBox(field, row) || !isDutyType(field, row == 1) || m_store.GetAlignment(field, row) != 0)
        return std::nullopt;
    const QString text = m_store.GetFieldText(field, row);
    if (text.isEmpty())
        return std::nullopt;
    const bool bold = m_store.IsBoldAt(field, row);
    // The store reads the bold bit for the sizes 0-4 only.
    auto font = [&](int code) { return print ? m_store.PrintFont(code, bold) : m_store.ScreenFont(code, bold); };
    // From where a left-aligned text starts to the column's line, less a unit to keep off it.
    const int line = rect.right - TextShift + (print ? DutyTypeLineGap : DutyTypeLineGap * m_inputs.zoom / 10);
    const int room = line - (rect.left + FieldTextOutput::LeftInset) - 1;
    const LogFont* own = print ? m_store.PrintFontFor(field, row) : m_store.ScreenFontFor(field, row);
    if (!own || widestWidth(*own, text) <= room)
        return std::nullopt;
    const int ownCode = m_store.GetFontIndex(field, row);
    const int* ownAt = std::find(std::begin(FontCodesBySize), std::end(FontCodesBySize), ownCode);
    const int* from = ownAt == std::end(FontCodesBySize) ? std::begin(FontCodesBySize) : ownAt + 1;
    for (const int* code = from; code != std::end(FontCodesBySize); ++code) {
        if (const LogFont* smaller = font(*code); smaller && widestWidth(*smaller, text) <= room)
            return *code;
    }
    return CKqEditWindow::FontSmall9;
}

void EhSheetTextPainter::drawBox(Canvas& canvas, const MetricRect& rect, int field, int row) const
{
    if (!m_store.HasBox(field, row))
        return;
    const FieldTextOutput output(m_store);
    if (const std::optional<int> code = DutyTypeFontCode(field, row, rect, false)) {
        output.DrawFieldText(canvas, rect, *code, 0, m_store.GetFieldText(field, row), m_store.IsBoldAt(field, row));
        return;
    }
    output.DrawField(canvas, rect, field, row, 0);
}

void EhSheetTextPainter::DrawFirstSheetTexts(Canvas& canvas) const
{
    canvas.setTextColor(m_inputs.EditTextColor);
    for (int field = 0; field < EhField::FirstSheetFieldCount; ++field) {
        if (!has(m_inputs.FieldDef_EH1, field, FieldHidden))
            drawBox(canvas, FirstSheetTextRect(field), field, 1);
    }
}

void EhSheetTextPainter::DrawSheetTexts(Canvas& canvas, int page) const
{
    canvas.setTextColor(EhBlankFormPainter::Black);
    // Box 1 of a continuation sheet shows what the first sheet says.
    for (int field = EhField::Box1A; field <= EhField::Box1C; ++field) {
        if (!has(m_inputs.FieldDef_EH1, field, FieldHidden))
            drawBox(canvas, TextRect(EhScreenRect(field, 1, m_inputs.zoom)), field, 1);
    }
    if (page < 2)
        return;  // page 1 is the first sheet
    for (int field = 0; field < EhField::SheetFieldCount; ++field) {
        if (!has(m_inputs.FieldDef_EH2, field, FieldHidden))
            drawBox(canvas, TextRect(EhScreenRect(field, 2, m_inputs.zoom)), field, page);
    }
}

MetricRect EhSheetTextPainter::PrintTextRect(int field, int page, const EhPageTarget& target)
{
    const PaperRect r = EhPrintTableRect(field, page);
    return target.Placement.PlaceBox({r.x1 + TextShift, r.y1, r.x2 + TextShift, r.y2});
}

void EhSheetTextPainter::printBox(Canvas& canvas, const FieldTextOutput& output, const MetricRect& rect, int field,
                                  int row) const
{
    if (!m_store.HasBox(field, row))
        return;
    if (const std::optional<int> code = DutyTypeFontCode(field, row, rect, true)) {
        output.PrintFieldText(canvas, rect, *code, 0, m_store.GetFieldText(field, row), m_store.IsBoldAt(field, row));
        return;
    }
    output.PrintField(canvas, rect, field, row, 0);
}

bool EhSheetTextPainter::IsPrinted(int field, bool firstSheet) const
{
    // The boxes under "Code B. V." are notes for the screen only.
    if (firstSheet && (field == EhField::FirstScreenOnly1 || field == EhField::FirstScreenOnly2))
        return false;
    if (!firstSheet && field >= EhField::SheetScreenOnlyFirst && field <= EhField::SheetScreenOnlyLast)
        return false;
    // A field without a place on the paper has nothing to print into.
    const PaperRect rect = EhPrintTableRect(field, firstSheet ? 1 : 2);
    if (rect.x1 == rect.x2 || rect.y1 == rect.y2)
        return false;
    // The variant may have been switched since the definitions were marked: what the screen
    // crosses out counts, whatever the definitions say.
    if (IsStruckOutOnScreen(field, firstSheet))
        return false;
    return !has(firstSheet ? m_inputs.FieldDef_EH1 : m_inputs.FieldDef_EH2, field, FieldNotPrinted);
}

bool EhSheetTextPainter::IsStruckOutOnScreen(int field, bool firstSheet) const
{
    if (m_inputs.EH_ShowXX != 1)
        return false;
    for (int struckOut : firstSheet ? EhStruckOutFirstSheet(m_inputs.FormType) : EhStruckOutSheet(m_inputs.FormType)) {
        if (struckOut == EhStruckOutEnd)
            break;
        if (struckOut == field)
            return true;
    }
    return false;
}

void EhSheetTextPainter::forEachPrintedBox(int page, const EhPageTarget& target,
                                           const std::function<void(const MetricRect&, int, int)>& box) const
{
    const bool firstSheet = page <= 1;
    if (!firstSheet) {
        // Box 1 of a continuation sheet carries what the first sheet says, at its places,
        // on the plain print rectangles: the text shift is for the sheet's own boxes.
        for (int field = EhField::Box1A; field <= EhField::Box1C; ++field) {
            // Box 1 C is crossed out on every continuation sheet.
            const bool crossed = field == EhField::Box1C && m_inputs.EH_ShowXX == 1;
            if (IsPrinted(field, true) && !crossed)
                box(EhPrintRect(field, 1, target.Placement), field, 1);
        }
    }
    const int count = firstSheet ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
    const int row = firstSheet ? 1 : page;
    for (int field = 0; field < count; ++field) {
        if (IsPrinted(field, firstSheet))
            box(PrintTextRect(field, firstSheet ? 1 : 2, target), field, row);
    }
}

void EhSheetTextPainter::PrintPageTexts(Canvas& canvas, int page, const EhPageTarget& target) const
{
    canvas.setTextColor(EhBlankFormPainter::Black);
    const FieldTextOutput output(m_store);
    forEachPrintedBox(page, target,
                      [&](const MetricRect& rect, int field, int row) { printBox(canvas, output, rect, field, row); });
}

QVector<PlacedText> EhSheetTextPainter::PlacePageTexts(int page, const EhPageTarget& target) const
{
    const FieldTextOutput output(m_store);
    QVector<PlacedText> placed;
    forEachPrintedBox(page, target, [&](const MetricRect& rect, int field, int row) {
        // The two fields the form keeps beside the paper are never meant to be seen.
        if (row == 1 && (field == EhField::OutsideField1 || field == EhField::OutsideField2))
            return;
        RecordingCanvas canvas(MetricMapper::LogicalUnitsPerInch, true);
        printBox(canvas, output, rect, field, row);
        if (const std::optional<MetricRect> extent = PrintableAreaCheck::InkExtent(canvas.calls()))
            placed.append({field, row, *extent});
    });
    return placed;
}

QVector<PlacedText> EhSheetTextPainter::OverfullTexts(int page, const EhPageTarget& target, int percent) const
{
    const FieldTextOutput output(m_store);
    QVector<PlacedText> overfull;
    forEachPrintedBox(page, target, [&](const MetricRect& rect, int field, int row) {
        if (row == 1 && (field == EhField::OutsideField1 || field == EhField::OutsideField2))
            return;
        if (m_store.HasBox(field, row) && !output.PrintFieldFits(rect, field, row, percent))
            overfull.append({field, row, rect});
    });
    return overfull;
}

void EhSheetTextPainter::PrintAlignmentMarks(Canvas& canvas, int page, const EhPageTarget& target)
{
    const PagePlacement& at = target.Placement;
    canvas.setPen(EhBlankFormPainter::BlackThin);
    // The first sheet and the continuation sheets lie differently on their paper.
    const bool firstSheet = page <= 1;
    const int x = firstSheet ? 115 : 180;
    const int cornerBottom = firstSheet ? -100 : -85;
    const int cornerTop = firstSheet ? -80 : -65;
    canvas.drawLine(at.PlacePoint({x, cornerBottom}), at.PlacePoint({x, cornerTop}));
    canvas.drawLine(at.PlacePoint({x, cornerTop}), at.PlacePoint({x + 20, cornerTop}));
    canvas.drawLine(at.PlacePoint({x, firstSheet ? -2050 : -2025}), at.PlacePoint({x, firstSheet ? -2010 : -1985}));
}

void EhSheetTextPainter::PrintInputTaxCross(Canvas& canvas, const EhPageTarget& target, int inputTaxDeductible) const
{
    canvas.setTextColor(EhBlankFormPainter::Black);
    canvas.setPen(EhBlankFormPainter::BlackThick);
    const int formType = m_inputs.FormType;
    const bool usesBox = formType == 0 || formType == 1 || formType == 3;
    if (!usesBox || inputTaxDeductible != 1)
        return;
    const PagePlacement& at = target.CrossPlacement;
    canvas.drawLine(at.PlacePoint({215, -1495}), at.PlacePoint({245, -1525}));
    canvas.drawLine(at.PlacePoint({245, -1495}), at.PlacePoint({215, -1525}));
}

void EhSheetTextPainter::DrawPage(Canvas& canvas, const EhBlankFormPainter& form, int page,
                                  const EhPageTarget& target) const
{
    const bool firstSheet = page <= 1;
    if (target.kind == EhPageTarget::Kind::Print) {
        PrintAlignmentMarks(canvas, page, target);
        PrintPageTexts(canvas, page, target);
        if (firstSheet)
            PrintInputTaxCross(canvas, target, form.inputs().InputTaxDeductible);
        return;
    }
    form.FillBesideThePaper(canvas);
    if (firstSheet) {
        form.DrawFirstSheet(canvas);
        DrawFirstSheetTexts(canvas);
        form.DrawInputTaxCross(canvas);
    } else {
        form.DrawSheet(canvas);
        DrawSheetTexts(canvas, page);
    }
}
