#pragma once

#include "forms/model/CKqEditWindow.h"
#include "platform/render/Canvas.h"

#include <QString>

// Drawing and printing of the field texts of one field store, and fitting a text into a
// box: the field store's text output, kept out of the model so that the model needs no
// painter. Screen output uses the store's screen fonts, printing its print fonts at the
// boxes the page's placement gives; nothing is drawn while the store's editor is not created.
class FieldTextOutput {
public:
    // Text-drawing formats: word break, no clipping, external leading, no prefix
    // processing; plus centre or right.
    static constexpr unsigned FormatLeft = 0xB10;
    static constexpr unsigned FormatCenter = 0xB11;
    static constexpr unsigned FormatRight = 0xB12;
    // Left-aligned texts start this far inside the box, right-aligned ones end this far
    // inside it (logical units).
    static constexpr int LeftInset = 10;
    static constexpr int RightInset = 12;

    // screen: the resolution that FitText measures with (the editor window's screen).
    explicit FieldTextOutput(const CKqEditWindow& store, const DeviceMetrics& screen = {});

    // The given text with the screen font of a font code (bold variant when asked).
    bool DrawFieldText(Canvas& canvas, const MetricRect& rect, int fontCode, int alignment, const QString& text,
                       bool bold) const;
    // The stored text of a box with its screen font and alignment; extra: format byte
    // shifted left by 5 (1 = single line).
    bool DrawField(Canvas& canvas, const MetricRect& rect, int index, int row, int extra) const;
    // As DrawFieldText with the print fonts, into a placed box.
    bool PrintFieldText(Canvas& canvas, const MetricRect& rect, int fontCode, int alignment, const QString& text,
                        bool bold) const;
    // The stored text of a box, printed into its placed box; returns the height of the drawn
    // text (0 when the editor is not created).
    int PrintField(Canvas& canvas, const MetricRect& rect, int index, int row, int extra) const;

    // The longest leading part of the text, cut at blanks, that fits the rectangle's width
    // in the box's screen font.
    QString FitText(QString text, int index, int row, const MetricRect& rect) const;
    // The number of pieces FitText cuts the text into; counting ends where not even one
    // character fits.
    int CountTextLines(QString text, int index, int row, const MetricRect& rect) const;
    // Stores into `store` the part that fits into the box and returns the rest without its
    // leading white space. Without a created editor nothing is stored and the whole text
    // returns. The one writing operation: painting only ever reads the store.
    static QString SetFieldTextFitting(CKqEditWindow& store, const QString& text, int index, int row,
                                       const MetricRect& rect, const DeviceMetrics& screen = {});

    // Dots per inch the paper is measured at (a high-resolution print), as the print path
    // lays it out.
    static constexpr int PaperDpi = 1200;
    // Whether a text printed with a font (none: the device's default) and an alignment stays
    // inside its placed box on the paper: laid out and measured as the field editor measures
    // the paper while typing, no line wider than the box and no letter below its bottom
    // (descenders and blank lines at the end may reach past it).
    static bool FitsOnPaper(const QString& text, const LogFont* font, int alignment, const MetricRect& rect);
    // Whether the stored text of a box stays inside its placed box, printed with the print
    // font of a printer font factor (percent). An empty box always fits.
    bool PrintFieldFits(const MetricRect& rect, int index, int row, int percent) const;

    // The rectangle and format for an alignment (0, 0x100, 0x200; anything else left
    // without the inset) and the extra format byte.
    static unsigned PlaceForAlignment(int alignment, int extra, MetricRect& rect);

private:
    bool drawAligned(Canvas& canvas, MetricRect rect, const LogFont* font, int alignment, const QString& text,
                     int extra, int* height) const;
    const LogFont* fitFont(int index, int row) const;
    static QString withoutLeadingSpace(const QString& text);

    const CKqEditWindow& m_store;
    DeviceMetrics m_screen;
};
