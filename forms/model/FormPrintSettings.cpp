/*
 * Builds a form's print settings from the settings profile and maps each page to the kind of sheet
 * it prints on. read() takes its section and entry names from the static name helpers, and
 * offsetsOf() looks a page's offsets up through SheetKind(). Every choice by Form is two-way:
 * anything not the Einheitspapier gets the D.V.1 names.
 */
#include "forms/model/FormPrintSettings.h"

#include "forms/model/FormsEnvironment.h"

QString FormPrintSettings::section(Form form)
{
    return form == Form::Einheitspapier ? QStringLiteral("EHForm_Defaults") : QStringLiteral("DV1Form_Defaults");
}

QString FormPrintSettings::showMarginsEntry(Form form)
{
    return form == Form::Einheitspapier ? QStringLiteral("ShowMarginDlgEH") : QStringLiteral("ShowMarginDlg");
}

int FormPrintSettings::sheetKindCount(Form form)
{
    return form == Form::Einheitspapier ? 2 : 4;
}

QString FormPrintSettings::leftEntry(Form form, int kind)
{
    if (form == Form::Einheitspapier)
        return kind <= 1 ? QStringLiteral("Left_Margin_EH") : QStringLiteral("Left_Margin2_EH");
    return QStringLiteral("Left_Margin%1_DV1").arg(kind);
}

QString FormPrintSettings::topEntry(Form form, int kind)
{
    if (form == Form::Einheitspapier)
        return kind <= 1 ? QStringLiteral("Top_Margin_EH") : QStringLiteral("Top_Margin2_EH");
    return QStringLiteral("Top_Margin%1_DV1").arg(kind);
}

// D.V.1 pages 1, 2, 5 and 6 go to kinds 1, 2, 3 and 4; every Einheitspapier page after the first
// goes to kind 2, and page 0 or below to kind 1.
int FormPrintSettings::SheetKind(Form form, int page)
{
    if (page <= 1)
        return 1;
    if (form == Form::Einheitspapier || page == 2)
        return 2;
    return page % 2 == 1 ? 3 : 4;
}

int FormPrintSettings::validPrintFactor(int perMille)
{
    return perMille > 0 ? perMille : NoCorrection;
}

FormPrintSettings FormPrintSettings::read(const FormsEnvironment& environment, Form form)
{
    FormPrintSettings settings;
    settings.form = form;
    const QString formSection = section(form);
    // Only sheetKindCount() kinds are read, so on the Einheitspapier offsets[2] and offsets[3]
    // stay zero.
    for (int kind = 1; kind <= sheetKindCount(form); ++kind) {
        settings.offsets[kind - 1] = {environment.profileInt(formSection, leftEntry(form, kind), 0),
                                      environment.profileInt(formSection, topEntry(form, kind), 0)};
    }
    settings.factorV = validPrintFactor(environment.profileInt(correctionSection(), factorVEntry(), NoCorrection));
    settings.factorH = validPrintFactor(environment.profileInt(correctionSection(), factorHEntry(), NoCorrection));
    settings.printerFontFactor =
        environment.profileInt(formSection, printerFontFactorEntry(), DefaultPrinterFontFactor);
    // The D.V.1 keeps both shifts at 0.
    if (form == Form::Einheitspapier) {
        settings.crossShiftX = environment.profileInt(formSection, QStringLiteral("HorPosX2_EH"), 0);
        settings.crossShiftY = environment.profileInt(formSection, QStringLiteral("VertPosX2_EH"), 0);
    }
    return settings;
}

FormPrintSettings::Offsets FormPrintSettings::offsetsOf(int page) const
{
    return offsets[std::size_t(SheetKind(form, page) - 1)];
}
