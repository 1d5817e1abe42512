#pragma once

#include "forms/model/FormPrintSettings.h"
#include "forms/model/PaperRect.h"
#include "platform/model/MetricPoint.h"
#include "platform/model/MetricRect.h"

// Where one printed page lands on the paper: the form's origin, which the clerk's offsets of
// the page's kind move, and the print-area correction of the machine. Made once per page
// from the print settings; everything printed is placed through it, so the painters know
// nothing of margins. All measures 0.1 mm of the metric drawing (y upward).
class PagePlacement {
public:
    static constexpr int NoCorrection = FormPrintSettings::NoCorrection;
    // At zero offsets the form's origin lies this far right of and above the printable
    // area's corner.
    static constexpr int OriginRight = 30;
    static constexpr int OriginUp = 10;

    PagePlacement() = default;
    // The form's origin on the paper and the correction, per mille; a factor of 0 or below
    // counts as none.
    explicit PagePlacement(MetricPoint origin, int factorV = NoCorrection, int factorH = NoCorrection);
    // The origin the clerk's offsets give: a positive left offset moves the print right, a
    // positive top offset moves it down.
    static PagePlacement ForOffsets(const FormPrintSettings::Offsets& offsets, int factorV = NoCorrection,
                                    int factorH = NoCorrection);
    // A page of one print: the offsets of its kind of sheet and the machine's correction.
    static PagePlacement ForPage(const FormPrintSettings& settings, int page);

    // A box of a print table (y downward from the form's origin) on the paper: moved to the
    // origin, then scaled about the printable area's corner by the correction, each side
    // truncated toward zero. Texts are printed into such boxes.
    MetricRect PlaceBox(const PaperRect& box) const;
    // A point of the metric drawing relative to the form's origin, moved to the origin only:
    // the marks and crosses keep their size and place, the correction is for texts.
    MetricPoint PlacePoint(const MetricPoint& point) const;
    // The same page with the origin moved further (a mark with a shift of its own).
    PagePlacement Shifted(int dx, int dy) const;

    MetricPoint origin() const { return m_origin; }
    int factorV() const { return m_factorV; }
    int factorH() const { return m_factorH; }
    bool operator==(const PagePlacement&) const = default;

private:
    MetricPoint m_origin;
    int m_factorV = NoCorrection;
    int m_factorH = NoCorrection;
};
