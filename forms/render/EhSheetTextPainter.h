#pragma once

#include "forms/model/FormPrintSettings.h"
#include "forms/model/PagePlacement.h"
#include "forms/model/PaperRect.h"
#include "platform/render/Canvas.h"
#include "platform/render/PrintableAreaCheck.h"

#include <QVector>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class CKqEditWindow;
class EhBlankFormPainter;
class FieldTextOutput;

// What the field texts of an Einheitspapier sheet depend on besides the field store: the
// zoom, the form variant, the colour of the first sheet's texts and the live field
// definitions (one byte per field and variant at field * 4 + variant; bit 0x08 hides a
// field's text on screen, bit 0x01 keeps it off the paper), and EH_ShowXX (1: the boxes the
// variant does not use are crossed out on screen, and so never printed).
struct EhSheetTextInputs {
    int zoom = 10;
    int FormType = -1;
    ColorRef EditTextColor = 0xFF0000;
    std::span<const uint8_t> FieldDef_EH1;
    std::span<const uint8_t> FieldDef_EH2;
    int EH_ShowXX = 0;
};

// Where a page is drawn. On the screen: the grey beside the paper, the blank form, the texts
// in their screen boxes with the screen fonts and the input-tax cross. On the paper, which
// is pre-printed: the alignment marks, the texts at the print rectangles as the page's
// placement puts them, with the print fonts, and the input-tax cross; no lines, no captions.
struct EhPageTarget {
    enum class Kind { Screen, Print };
    Kind kind = Kind::Screen;
    // Print only: where the page lands, and where its input-tax cross lands, which a
    // setting may shift on its own.
    PagePlacement Placement;
    PagePlacement CrossPlacement;

    static EhPageTarget Screen() { return {}; }
    static EhPageTarget Print(const PagePlacement& placement) { return {Kind::Print, placement, placement}; }
    // A page printed with the settings of one print.
    static EhPageTarget Print(const FormPrintSettings& settings, int page)
    {
        const PagePlacement placement = PagePlacement::ForPage(settings, page);
        return {Kind::Print, placement, placement.Shifted(settings.crossShiftX, settings.crossShiftY)};
    }
};

// Draws the texts of the first sheet or of one continuation sheet into their boxes, and the
// whole page for the screen or the paper. Only boxes the store really has are drawn, so a
// store with fewer rows or columns than the form shows the rest empty. Nothing is drawn while
// the store's editor is not created (the store has no fonts then). It only reads the store.
class EhSheetTextPainter {
public:
    static constexpr uint8_t FieldNotPrinted = 0x01;
    static constexpr uint8_t FieldHidden = 0x08;
    // Box 44's lower text moves up this far (0.1 mm at true size) when field 111 is empty.
    static constexpr int Field113Lift = 50;

    EhSheetTextPainter(const CKqEditWindow& store, const EhSheetTextInputs& inputs);

    void setInputs(const EhSheetTextInputs& inputs) { m_inputs = inputs; }
    const EhSheetTextInputs& inputs() const { return m_inputs; }

    // One page, page 1 being the first sheet; the screen, the paper and the tests all draw
    // through here.
    void DrawPage(Canvas& canvas, const EhBlankFormPainter& form, int page,
                  const EhPageTarget& target = EhPageTarget::Screen()) const;

    // Screen: texts of row 1 in EditTextColor.
    void DrawFirstSheetTexts(Canvas& canvas) const;
    // Screen: texts of row `page` in black, box 1 with the first sheet's texts.
    void DrawSheetTexts(Canvas& canvas, int page) const;
    // Paper: the texts of row `page` that may be printed, box 1 of a continuation sheet
    // from the first sheet.
    void PrintPageTexts(Canvas& canvas, int page, const EhPageTarget& target) const;
    // Where the texts PrintPageTexts prints land, box by box (boxes without text left out),
    // measured with the print fonts the store has made.
    QVector<PlacedText> PlacePageTexts(int page, const EhPageTarget& target) const;
    // The printed boxes of a page whose texts would not stay inside them with the print
    // fonts of a printer font factor (percent), each with the box it is printed into.
    QVector<PlacedText> OverfullTexts(int page, const EhPageTarget& target, int percent) const;
    // Whether a field of the first sheet or of a continuation sheet goes onto the paper: not
    // the screen-only boxes, not a field without a print rectangle, not one whose definition
    // says "not printed" for the variant, not one the screen crosses out for the variant.
    bool IsPrinted(int field, bool firstSheet) const;
    // Whether the screen crosses the box out: with EH_ShowXX 1, the boxes the variant does
    // not use, and on a continuation sheet box 1 C at its first-sheet place.
    bool IsStruckOutOnScreen(int field, bool firstSheet) const;
    // Paper: the corner mark and the tick the clerk lines the form up with.
    static void PrintAlignmentMarks(Canvas& canvas, int page, const EhPageTarget& target);
    // Paper: the 3 mm cross of the box 44 check box, for variants 0, 1 and 3 while it is ticked.
    void PrintInputTaxCross(Canvas& canvas, const EhPageTarget& target, int inputTaxDeductible) const;

    // The box a field's text is drawn into: its screen rectangle moved 0.2 mm (zoomed) to
    // the right and turned into the metric drawing, (x1 + 2, -y1, x2 + 2, -y2).
    static MetricRect TextRect(const PaperRect& screen);
    // The text box of a first-sheet field, with the rule for box 44's lower text (113):
    // 5 mm higher while field 111 is empty, and ending at field 114 while that holds text.
    MetricRect FirstSheetTextRect(int field) const;
    // The box a field is printed into: its print-table row moved 0.2 mm to the right, placed
    // on the page.
    static MetricRect PrintTextRect(int field, int page, const EhPageTarget& target);

    // A duty type of box 47 too wide for its column at its own font: the code of the largest
    // smaller font of the store that keeps it left of the column's line (the smallest when
    // none does); nothing for every other box and for a duty type that fits. rect: the
    // field's text box on screen (print false) or on the paper.
    std::optional<int> DutyTypeFontCode(int field, int row, const MetricRect& rect, bool print) const;

    // The field-definition entry of a field for the variant; 0 outside the tables (a variant
    // other than 0-3 or a field beyond them).
    static uint8_t Entry(std::span<const uint8_t> table, int field, int formType);

private:
    // Every box a page prints: its text box, the field and the row its text comes from.
    void forEachPrintedBox(int page, const EhPageTarget& target,
                           const std::function<void(const MetricRect&, int, int)>& box) const;
    bool has(std::span<const uint8_t> table, int field, uint8_t flag) const;
    void drawBox(Canvas& canvas, const MetricRect& rect, int field, int row) const;
    void printBox(Canvas& canvas, const FieldTextOutput& output, const MetricRect& rect, int field, int row) const;

    const CKqEditWindow& m_store;
    EhSheetTextInputs m_inputs;
};
