#pragma once

#include "forms/model/FormPrintSettings.h"
#include "forms/model/PagePlacement.h"
#include "forms/model/PaperRect.h"
#include "platform/render/Canvas.h"
#include "platform/render/PrintableAreaCheck.h"

#include <QByteArray>
#include <QVector>

#include <functional>

class CKqEditWindow;
class Dv1BlankFormPainter;

// What the texts of a D.V.1 page depend on besides the field store: the zoom, the colour of
// the texts on screen and the 14 check-box answers of the front page (1 = ticked).
struct Dv1PageTextInputs {
    int zoom = 10;
    ColorRef EditTextColor = 0xFF0000;
    QByteArray QuestionAnswers;
};

// Where a page is drawn. On the screen: the grey beside the paper, the blank page, the texts
// in their screen boxes and the check boxes with their crosses. On the pre-printed paper:
// the alignment marks, the texts at the print rectangles and the crosses of ticked boxes,
// all as the page's placement puts them; no lines, no captions, no squares.
struct Dv1PageTarget {
    enum class Kind { Screen, Print };
    Kind kind = Kind::Screen;
    // Print only: where the page lands on the paper.
    PagePlacement Placement;

    static Dv1PageTarget Screen() { return {}; }
    static Dv1PageTarget Print(const PagePlacement& placement) { return {Kind::Print, placement}; }
    // A page printed with the settings of one print.
    static Dv1PageTarget Print(const FormPrintSettings& settings, int page)
    {
        return Print(PagePlacement::ForPage(settings, page));
    }
};

// Draws one page of a D.V.1, page 1 the front page, for the screen or the paper: the one
// routine the view, printing and the tests draw through. Only boxes the store has are drawn,
// and no field without a place on its page (field 52 of an odd page). Texts need the fonts
// of the store's created editor; it only reads the store.
class Dv1PageTextPainter {
public:
    static constexpr int TextShift = 2;  // screen texts start 0.2 mm (zoomed) right of their box
    static constexpr Pen MarkPen{0x000000, 1, PenStyle::Solid};
    static constexpr Pen CrossPen{0x000000, 2, PenStyle::Solid};

    Dv1PageTextPainter(const CKqEditWindow& store, const Dv1PageTextInputs& inputs);

    void DrawPage(Canvas& canvas, const Dv1BlankFormPainter& form, int page,
                  const Dv1PageTarget& target = Dv1PageTarget::Screen()) const;

    // Screen: the texts of page 1 and its check boxes.
    void DrawFrontTexts(Canvas& canvas, const Dv1BlankFormPainter& form) const;
    // Screen: the texts of a continuation page.
    void DrawPageTexts(Canvas& canvas, int page) const;
    // Paper: the texts of a page at their print rectangles.
    void PrintPageTexts(Canvas& canvas, int page, const Dv1PageTarget& target) const;
    // Where the texts PrintPageTexts prints land, field by field (fields without text left
    // out), measured with the print fonts the store has made.
    QVector<PlacedText> PlacePageTexts(int page, const Dv1PageTarget& target) const;
    // The fields of a page whose texts would not stay inside their print rectangles with
    // the print fonts of a printer font factor (percent), each with that rectangle.
    QVector<PlacedText> OverfullTexts(int page, const Dv1PageTarget& target, int percent) const;
    // Paper: the corner and the tick the clerk lines the form up with.
    static void PrintAlignmentMarks(Canvas& canvas, int page, const Dv1PageTarget& target);
    // Paper: the diagonals of a check box when it is ticked; the square is printed already.
    static void DrawCheckBoxCross(Canvas& canvas, int box, bool ticked, const Dv1PageTarget& target);

    // Where a field's text is drawn on screen: its screen rectangle moved 0.2 mm (zoomed) to
    // the right, in the metric drawing: (x1 + 2, -y1, x2 + 2, -y2).
    static MetricRect ScreenTextRect(int field, int page, int zoom);
    // Where a field is printed: its print-table row placed on the page.
    static MetricRect PrintRect(int field, int page, const Dv1PageTarget& target);

private:
    bool shows(int field, int row) const;
    // Every field a page prints: its print rectangle, the field and the row of its text.
    void forEachPrintedField(int page, const Dv1PageTarget& target,
                             const std::function<void(const MetricRect&, int, int)>& field) const;

    const CKqEditWindow& m_store;
    Dv1PageTextInputs m_inputs;
};
