#pragma once

#include <QString>

#include <array>

class FormsEnvironment;

// What a printed page of a form depends on besides its texts, read once per print from the
// form's settings: the offsets of each kind of sheet, the print-area correction of the
// machine ("Settings"), the print font size and, on the Einheitspapier, the extra shift of
// the input-tax cross. All measures in 0.1 mm.
class FormPrintSettings {
public:
    enum class Form { Einheitspapier, Dv1 };
    static constexpr int NoCorrection = 1000;
    static constexpr int DefaultPrinterFontFactor = 95;
    static constexpr int MaxSheetKinds = 4;

    // The offsets the clerk stores for a kind of sheet: a positive left offset moves the
    // print right, a positive top offset moves it down.
    struct Offsets {
        int left = 0;
        int top = 0;
        bool operator==(const Offsets&) const = default;
    };

    // Everything at once from the environment's settings; missing values count as none.
    static FormPrintSettings read(const FormsEnvironment& environment, Form form);

    // The settings section of a form and the switch of its offset sheet.
    static QString section(Form form);
    static QString showMarginsEntry(Form form);
    // The Einheitspapier has two kinds of sheet, the D.V.1 four.
    static int sheetKindCount(Form form);
    // The print font size of a form in percent, in its section.
    static QString printerFontFactorEntry() { return QStringLiteral("PrinterFontFactor"); }
    // The print-area correction of the machine, per mille, in section "Settings".
    static QString correctionSection() { return QStringLiteral("Settings"); }
    static QString factorVEntry() { return QStringLiteral("PrnFactorV"); }
    static QString factorHEntry() { return QStringLiteral("PrnFactorH"); }
    // The entries of a kind's offsets (kind 1 the first).
    static QString leftEntry(Form form, int kind);
    static QString topEntry(Form form, int kind);
    // The kind of sheet a page goes onto (page 1 the first): on the Einheitspapier 1 the
    // first sheet and 2 a continuation sheet; on the D.V.1 1 the front page, 2 its back,
    // 3 the odd and 4 the even pages from page 3 on.
    static int SheetKind(Form form, int page);

    // A stored factor of 0 or below would fold the page onto its corner: it counts as 1000.
    static int validPrintFactor(int perMille);

    // The stored offsets of the kind a page goes onto (PagePlacement places the page by them).
    Offsets offsetsOf(int page) const;

    Form form = Form::Einheitspapier;
    std::array<Offsets, MaxSheetKinds> offsets{};  // by kind, kind 1 at 0
    int factorV = NoCorrection;  // per mille, valid
    int factorH = NoCorrection;
    int printerFontFactor = DefaultPrinterFontFactor;  // percent
    int crossShiftX = 0;
    int crossShiftY = 0;
};
