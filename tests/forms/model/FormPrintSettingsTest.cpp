/*
 * Checks how FormPrintSettings::read turns stored profile entries into settings. Each case writes
 * its entries into a fresh FakeFormsEnvironment through readWith and reads one form back. The
 * first test runs the result through SheetKind and PagePlacement::ForPage to check each page's
 * origin. The second test checks the printer correction factors, the font factor and the cross
 * shift, including their defaults and the fallback for factors of 0 or below.
 */
#include "forms/model/FormPrintSettings.h"
#include "forms/model/PagePlacement.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Form = FormPrintSettings::Form;

// One profile entry to write before reading: its section, its entry name and the integer stored
// there.
struct Stored {
    const char* section;
    const char* entry;
    int value;
};

// The environment lives only inside this call, and the settings are returned by value, so each
// case starts from an empty profile.
FormPrintSettings readWith(Form form, const std::vector<Stored>& stored)
{
    FakeFormsEnvironment environment;
    for (const Stored& s : stored)
        environment.writeProfileInt(QString::fromLatin1(s.section), QString::fromLatin1(s.entry), s.value);
    return FormPrintSettings::read(environment, form);
}

TEST(FormPrintSettingsTest, EachPageTakesTheOriginOfItsKindOfSheet)
{
    // The origin lies 3 mm right of and 1 mm above the printable corner; a positive top
    // offset moves the print down.
    const FormPrintSettings eh = readWith(Form::Einheitspapier, {{"EHForm_Defaults", "Left_Margin_EH", 15},
                                                                 {"EHForm_Defaults", "Top_Margin_EH", -5},
                                                                 {"EHForm_Defaults", "Left_Margin2_EH", -20},
                                                                 {"EHForm_Defaults", "Top_Margin2_EH", 35},
                                                                 {"DV1Form_Defaults", "Left_Margin1_DV1", 99}});
    // Both forms also store a 99 under the other form's section; the expected origins show that
    // each form reads only its own section.
    const FormPrintSettings dv1 = readWith(Form::Dv1, {{"DV1Form_Defaults", "Left_Margin1_DV1", 7},
                                                       {"DV1Form_Defaults", "Top_Margin2_DV1", 12},
                                                       {"DV1Form_Defaults", "Left_Margin3_DV1", -40},
                                                       {"DV1Form_Defaults", "Top_Margin4_DV1", -3},
                                                       {"EHForm_Defaults", "Left_Margin_EH", 99}});
    // The cases hold references to eh and dv1, which outlive the loop below.
    const struct {
        const FormPrintSettings& settings;
        int page;
        int kind;
        MetricPoint origin;
    } cases[] = {
        {eh, 1, 1, {45, 15}},   {eh, 2, 2, {10, -25}}, {eh, 7, 2, {10, -25}},  {eh, 0, 1, {45, 15}},
        {dv1, 1, 1, {37, 10}},  {dv1, 2, 2, {30, -2}}, {dv1, 3, 3, {-10, 10}}, {dv1, 4, 4, {30, 13}},
        {dv1, 5, 3, {-10, 10}}, {dv1, 6, 4, {30, 13}},
    };
    for (const auto& c : cases) {
        // The form is shown as its integer value, so a failure names the form and the page.
        SCOPED_TRACE(std::to_string(int(c.settings.form)) + " page " + std::to_string(c.page));
        EXPECT_EQ(FormPrintSettings::SheetKind(c.settings.form, c.page), c.kind);
        EXPECT_EQ(PagePlacement::ForPage(c.settings, c.page).origin(), c.origin);
    }
    // With nothing stored, every offset is 0, so page 3 lands at the bare (30, 10).
    EXPECT_EQ(PagePlacement::ForPage(FormPrintSettings::read(FakeFormsEnvironment{}, Form::Dv1), 3).origin(),
              (MetricPoint{30, 10}));
}

TEST(FormPrintSettingsTest, CorrectionFontSizeAndCrossShiftComeFromTheirEntries)
{
    const struct {
        Form form;
        std::vector<Stored> stored;
        int factorV;
        int factorH;
        int fontFactor;
        int crossX;
        int crossY;
    } cases[] = {
        {Form::Einheitspapier, {}, 1000, 1000, 95, 0, 0},
        {Form::Einheitspapier,
         {{"Settings", "PrnFactorV", 1010},
          {"Settings", "PrnFactorH", 990},
          {"EHForm_Defaults", "PrinterFontFactor", 120},
          {"EHForm_Defaults", "HorPosX2_EH", 4},
          {"EHForm_Defaults", "VertPosX2_EH", -6}},
         1010,
         990,
         120,
         4,
         -6},
        // A factor of 0 or below would fold the page onto its corner: no correction.
        {Form::Einheitspapier, {{"Settings", "PrnFactorV", 0}, {"Settings", "PrnFactorH", -5}}, 1000, 1000, 95, 0, 0},
        // The correction belongs to the machine, the font size and the cross to each form.
        {Form::Dv1,
         {{"Settings", "PrnFactorH", 1020},
          {"EHForm_Defaults", "PrinterFontFactor", 120},
          {"DV1Form_Defaults", "PrinterFontFactor", 60},
          {"DV1Form_Defaults", "HorPosX2_EH", 4}},
         1000,
         1020,
         60,
         0,
         0},
    };
    for (const auto& c : cases) {
        const FormPrintSettings s = readWith(c.form, c.stored);
        // Packs both expected factors into one number, e.g. 1010 and 990 give 10100990.
        SCOPED_TRACE(c.factorV * 10000 + c.factorH);
        EXPECT_EQ(s.factorV, c.factorV);
        EXPECT_EQ(s.factorH, c.factorH);
        EXPECT_EQ(s.printerFontFactor, c.fontFactor);
        EXPECT_EQ(s.crossShiftX, c.crossX);
        EXPECT_EQ(s.crossShiftY, c.crossY);
    }
}

}  // namespace
