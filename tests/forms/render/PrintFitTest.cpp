// Whether the texts of boxes stay inside their boxes on the paper at the printer font factor
// and the print-area correction of a print: the check the print command and the factor
// dialog name the boxes from. Laid out with the real print fonts, as the paper is measured.
#include "forms/model/EhFieldLayout.h"
#include "forms/model/FormPrintSettings.h"
#include "forms/render/EhSheetTextPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "tests/forms/render/EhSheetRendering.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A first line of 108 characters and two short ones, as the box 44 dialog stores them: the
// check box's empty line first, five lines in all.
QString box44Text()
{
    const QString first = QStringLiteral("Vorgelegte Unterlagen: Handelsrechnung Nr. 4711 vom 12.11.2026, "
                                         "Ursprungszeugnis Form A, Packliste Nr. 08150");
    return QStringLiteral("\r\n") + first + QStringLiteral("\r\nGenehmigung 3301\r\nLizenz 17\r\n");
}

struct FitCase {
    const char* what;
    int field;
    QString text;
    int factor;  // percent
    int correctionH;  // per mille
    int correctionV;
    bool fits;
};

TEST(PrintFitTest, TextsFitTheirPrintedBoxesAtTheFactorAndCorrection)
{
    TestEnvironment::resetRegistry();
    ASSERT_EQ(box44Text().split(QStringLiteral("\r\n")).at(1).size(), 108);
    const QString fob = QStringLiteral("FOB Shanghi");
    const FitCase cases[] = {
        // Box 20 A is 21 mm wide inside; the text is as wide at 95 %, 22.6 mm at 100 %.
        {"box 20 at 95 %", EhField::Box20A, fob, 95, 1000, 1000, true},
        {"box 20 at 100 %", EhField::Box20A, fob, 100, 1000, 1000, false},
        {"box 20 at 120 %", EhField::Box20A, fob, 120, 1000, 1000, false},
        {"box 20 at 95 %, printed 3 % narrower", EhField::Box20A, fob, 95, 970, 1000, false},
        {"box 20 at 100 %, printed 3 % wider", EhField::Box20A, QStringLiteral("FOB Shangh"), 100, 1030, 1000, true},
        // Box 44: the long line takes two lines, so five lines carry letters.
        {"box 44 at 95 %", EhField::Box44, box44Text(), 95, 1000, 1000, true},
        {"box 44 at 110 %", EhField::Box44, box44Text(), 110, 1000, 1000, false},
        {"box 44 at 120 %", EhField::Box44, box44Text(), 120, 1000, 1000, false},
        {"box 44 at 95 %, printed 3 % lower", EhField::Box44, box44Text(), 95, 1000, 970, false},
        {"box 44, four short lines at 120 %", EhField::Box44, QStringLiteral("\r\nA\r\nB\r\nC\r\n"), 120, 1000, 1000,
         true},
        {"an empty box", EhField::Box20A, QString(), 150, 1000, 1000, true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShownDocument shown(10);
        shown.store().SetFieldText(c.field, c.text, 1);
        FormPrintSettings settings;
        settings.printerFontFactor = c.factor;
        settings.factorH = c.correctionH;
        settings.factorV = c.correctionV;
        const EhSheetTextPainter painter(shown.store(), DefaultTextInputs(10, 0));
        const QVector<PlacedText> overfull = painter.OverfullTexts(1, EhPageTarget::Print(settings, 1), c.factor);
        EXPECT_EQ(overfull.isEmpty(), c.fits);
        if (!overfull.isEmpty()) {
            EXPECT_EQ(overfull.size(), 1);
            EXPECT_EQ(overfull.front().field, c.field);
            EXPECT_EQ(overfull.front().extent,
                      EhSheetTextPainter::PrintTextRect(c.field, 1, EhPageTarget::Print(settings, 1)));
        }
    }
}

}  // namespace
