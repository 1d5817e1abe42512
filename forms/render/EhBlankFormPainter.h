#pragma once

#include "forms/model/PagePlacement.h"
#include "forms/model/PaperRect.h"
#include "platform/render/Canvas.h"

#include <cstdint>
#include <vector>

// What the blank Einheitspapier depends on besides the tables: the zoom in tenths (10 = true
// size), the form variant of the document, the view's stamp settings, the profile value
// EH_ShowXX (1 = cross out the boxes the variant does not use) and the box 44 tick.
struct EhBlankFormInputs {
    int zoom = 10;
    int FormType = -1;
    int Stamp_A = 0;
    int Stamp_C = 0;
    int EH_ShowXX = 1;
    int InputTaxDeductible = 0;
};

// Draws the empty paper form of the Einheitspapier (first sheet or continuation sheet) on a
// canvas, from the blank-form tables scaled to the zoom: grey area beside the paper, red
// strip at its right edge, lines, captions and the crosses over unused boxes. Made once per
// zoom; the other inputs can change between paints.
class EhBlankFormPainter {
public:
    // The drawing objects of the form.
    static constexpr ColorRef Green = 0x008000;
    static constexpr ColorRef Black = 0x000000;
    static constexpr ColorRef Grey = 0x808080;
    static constexpr ColorRef Red = 0x0000FF;
    static constexpr Pen GreenThin{Green, 1, PenStyle::Solid};
    static constexpr Pen GreenThick{Green, 4, PenStyle::Solid};
    static constexpr Pen GreenDotted{Green, 1, PenStyle::Dotted};
    static constexpr Pen BlackThin{Black, 1, PenStyle::Solid};
    static constexpr Pen BlackThick{Black, 4, PenStyle::Solid};

    explicit EhBlankFormPainter(const EhBlankFormInputs& inputs);

    // Takes new inputs; the tables are scaled again only when the zoom changed.
    void setInputs(const EhBlankFormInputs& inputs);
    const EhBlankFormInputs& inputs() const { return m_inputs; }
    int zoom() const { return m_inputs.zoom; }

    // The grey beside and below the paper, on screen (the view fills it before every sheet).
    void FillBesideThePaper(Canvas& canvas) const;
    void DrawFirstSheet(Canvas& canvas) const;
    void DrawSheet(Canvas& canvas) const;
    // Crosses out one field with a row of X squares (page 1 = first sheet).
    void DrawStrikeOut(Canvas& canvas, int field, int page) const;
    // The cross in the box 44 check box, for variants 0, 1 and 3 while the box is ticked.
    void DrawInputTaxCross(Canvas& canvas) const;

    // The three fonts of the form at a zoom: box numbers and headings.
    static LogFont Font1(int zoom);
    static LogFont Font2(int zoom);
    static LogFont Font3(int zoom);

    // The scaled copies of the tables (each value v as v * zoom / 10).
    const std::vector<int32_t>& firstSheetLines() const { return m_firstSheetLines; }
    const std::vector<int32_t>& sheetLines() const { return m_sheetLines; }
    const std::vector<MetricPoint>& firstSheetCaptionPoints() const { return m_firstSheetPoints; }
    const std::vector<MetricPoint>& sheetCaptionPoints() const { return m_sheetPoints; }
    // Where line group 6 (the box 44 check-box square) starts in the scaled first-sheet table.
    int group6Start() const;

private:
    void scaleTables();
    void drawPaperEdge(Canvas& canvas) const;
    void drawGroup(Canvas& canvas, const std::vector<int32_t>& lines, int start, int lineCount, const Pen& pen) const;
    int scaled(int v) const { return v * m_inputs.zoom / 10; }
    bool usesInputTaxBox() const;

    EhBlankFormInputs m_inputs;
    std::vector<int32_t> m_firstSheetLines;
    std::vector<int32_t> m_sheetLines;
    std::vector<MetricPoint> m_firstSheetPoints;
    std::vector<MetricPoint> m_sheetPoints;
};

// A field rectangle (y downward) as a rectangle of the metric drawing (y upward).
MetricRect EhMetricRect(const PaperRect& rect);

// Where a field is printed: its print-table row placed on the page.
MetricRect EhPrintRect(int field, int page, const PagePlacement& placement);
