#pragma once

#include "forms/model/PaperRect.h"
#include "platform/render/Canvas.h"

#include <cstdint>
#include <span>

class CKqEditWindow;
class EhBlankFormPainter;

// What the field texts of an Einheitspapier sheet depend on besides the field store: the
// zoom, the form variant, the colour of the first sheet's texts and the live field
// definitions (one byte per field and variant at field * 4 + variant; bit 0x08 hides a
// field's text).
struct EhSheetTextInputs {
    int zoom = 10;
    int FormType = -1;
    ColorRef EditTextColor = 0xFF0000;
    std::span<const uint8_t> FieldDef_EH1;
    std::span<const uint8_t> FieldDef_EH2;
};

// Draws the texts of the first sheet or of one continuation sheet into their screen boxes,
// with the store's screen fonts and alignments. Only boxes the store really has are drawn,
// so a store with fewer rows or columns than the form shows the rest empty. Nothing is
// drawn while the store's editor is not created (the store has no screen fonts then).
class EhSheetTextPainter {
public:
    static constexpr uint8_t FieldHidden = 0x08;
    // Box 44's lower text moves up this far (0.1 mm at true size) when field 111 is empty.
    static constexpr int Field113Lift = 50;

    EhSheetTextPainter(CKqEditWindow& store, const EhSheetTextInputs& inputs);

    void setInputs(const EhSheetTextInputs& inputs) { m_inputs = inputs; }
    const EhSheetTextInputs& inputs() const { return m_inputs; }

    // One page as the view shows it: the grey beside the paper, the blank form, the texts
    // and, on the first sheet, the input-tax cross. Page 1 is the first sheet.
    void DrawPage(Canvas& canvas, const EhBlankFormPainter& form, int page) const;

    // Texts of row 1 in EditTextColor.
    void DrawFirstSheetTexts(Canvas& canvas) const;
    // Texts of row `page` in black, box 1 with the first sheet's texts.
    void DrawSheetTexts(Canvas& canvas, int page) const;

    // The box a field's text is drawn into: its screen rectangle moved 0.2 mm (zoomed) to
    // the right and turned into the metric drawing, (x1 + 2, -y1, x2 + 2, -y2).
    static MetricRect TextRect(const PaperRect& screen);
    // The text box of a first-sheet field, with the rule for box 44's lower text (113):
    // 5 mm higher while field 111 is empty, and ending at field 114 while that holds text.
    MetricRect FirstSheetTextRect(int field) const;

    // The field-definition entry of a field for the variant; 0 outside the tables (a variant
    // other than 0-3 or a field beyond them).
    static uint8_t Entry(std::span<const uint8_t> table, int field, int formType);

private:
    bool hidden(std::span<const uint8_t> table, int field) const;
    void drawBox(Canvas& canvas, const MetricRect& rect, int field, int row) const;

    CKqEditWindow& m_store;
    EhSheetTextInputs m_inputs;
};
