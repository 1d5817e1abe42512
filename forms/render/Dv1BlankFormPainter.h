#pragma once

#include "forms/model/Dv1Geometry.h"
#include "platform/render/Canvas.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Draws the empty paper form of the D.V.1 on a canvas (front page, even page, odd page) from
// the blank-form tables scaled to the zoom, and the check boxes of the front page. Made
// once per zoom: painting only reads the scaled copies.
class Dv1BlankFormPainter {
public:
    static constexpr ColorRef Black = 0x000000;
    static constexpr ColorRef Grey = 0x808080;
    // Pen widths are logical units and stay the same at every zoom.
    static constexpr Pen ThinPen{Black, 2, PenStyle::Solid};
    static constexpr Pen ThickPen{Black, 6, PenStyle::Solid};
    static constexpr Pen DottedPen{Black, 1, PenStyle::Dotted};

    explicit Dv1BlankFormPainter(int zoom);

    // Scales the tables again when the zoom changed.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }

    // The grey beside and below the paper: right of 205 mm and below 298 mm.
    void FillBesideThePaper(Canvas& canvas) const;
    void DrawFrontPage(Canvas& canvas) const;
    void DrawEvenPage(Canvas& canvas) const;
    void DrawOddPage(Canvas& canvas) const;
    // The blank page of a page number: 1 front, then even and odd by parity.
    void DrawPage(Canvas& canvas, int page) const;
    // The 14 squares of the front page, each ticked one crossed by its diagonals
    // (answers: one byte per box, not 0 = ticked; missing bytes count as empty).
    void DrawCheckBoxes(Canvas& canvas, const QByteArray& answers) const;

    // The caption fonts at a zoom: Arial bold 32 * z / 12 and normal 30 * z / 12.
    static LogFont BoldFont(int zoom);
    static LogFont NormalFont(int zoom);

    // The scaled copies (each value v as v * zoom / 10, the end mark -6000).
    const std::vector<int32_t>& frontLines() const { return m_frontLines; }
    const std::vector<int32_t>& evenLines() const { return m_evenLines; }
    const std::vector<int32_t>& oddLines() const { return m_oddLines; }
    const std::vector<MetricPoint>& frontCaptionPoints() const { return m_frontPoints; }
    const std::vector<MetricPoint>& evenCaptionPoints() const { return m_evenPoints; }
    const std::vector<MetricPoint>& oddCaptionPoints() const { return m_oddPoints; }
    const std::vector<Dv1CheckBoxSquare>& checkBoxSquares() const { return m_checkBoxes; }

private:
    void scaleTables();
    int scaled(int v) const { return v * m_zoom / 10; }

    int m_zoom;
    std::vector<int32_t> m_frontLines, m_evenLines, m_oddLines;
    std::vector<MetricPoint> m_frontPoints, m_evenPoints, m_oddPoints;
    std::vector<Dv1CheckBoxSquare> m_checkBoxes;
};
