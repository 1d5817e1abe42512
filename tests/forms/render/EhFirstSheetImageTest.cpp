#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "tests/forms/render/EhSheetRendering.h"
#include "tests/support/TestEnvironment.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// At zoom 10 and 254 dpi one pixel is one unit of the form (0.1 mm), so the points below
// are the form's own coordinates: x to the right, y downward from the top edge.
constexpr int kZoom = 10;
constexpr int kDpi = 254;

bool isBlack(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool isBlue(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
}

// Whether a black pixel lies within one pixel of the point (lines are one pixel wide).
bool blackNear(const QImage& image, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (isBlack(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

bool anyPixel(const QImage& image, const PaperRect& r, bool (*test)(QRgb))
{
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

class EhFirstSheetImageTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }

    QImage render(int formType, int stampA, int stampC, int inputTax = 0, int page = 1)
    {
        EhBlankFormInputs inputs;
        inputs.zoom = kZoom;
        inputs.FormType = formType;
        inputs.Stamp_A = stampA;
        inputs.Stamp_C = stampC;
        inputs.InputTaxDeductible = inputTax;
        return RenderPage(shown.store(), inputs, page, kDpi);
    }

    ShownDocument shown{kZoom, kDpi};
};

}  // namespace

TEST_F(EhFirstSheetImageTest, StampFramesFollowTheStampSettings)
{
    struct Case {
        int stampA, stampC;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        const QImage image = render(0, c.stampA, c.stampC);
        // The top edges of the frames: stamp box A 2 mm, stamp box C 214 mm below the top.
        EXPECT_EQ(blackNear(image, 1700, 20), c.stampA != 0) << c.stampA << "/" << c.stampC;
        EXPECT_EQ(blackNear(image, 1700, 2140), c.stampC != 0) << c.stampA << "/" << c.stampC;
    }
    // A continuation sheet has stamp box A only.
    const QImage sheet = render(0, 0, 1, 0, 2);
    EXPECT_FALSE(blackNear(sheet, 1700, 2140));
}

TEST_F(EhFirstSheetImageTest, TheRedStripIsDashedForTheVariantsAndSolidOtherwise)
{
    for (int formType : {0, 2, 5}) {
        const QImage image = render(formType, 0, 0);
        // 3-mm dashes every 6 mm from the foot of the paper: 295-298 mm red, 292-295 mm not.
        EXPECT_TRUE(isRed(image.pixel(2030, 2965))) << formType;
        EXPECT_EQ(isRed(image.pixel(2030, 2935)), formType == 5) << formType;
        EXPECT_TRUE(isRed(image.pixel(2030, 25))) << "the highest dash, 1 to 4 mm";
        EXPECT_FALSE(isRed(image.pixel(1990, 2965))) << "the strip is 4 mm wide";
        EXPECT_EQ(image.pixel(2080, 1500), QColor(0x80, 0x80, 0x80).rgb()) << "grey beside the paper";
    }
}

TEST_F(EhFirstSheetImageTest, Box44CheckBoxAndItsCrossByVariant)
{
    for (int formType : {0, 1, 2, 3}) {
        const bool hasBox = formType != 2;
        const QImage empty = render(formType, 0, 0);
        // The 4-mm square at x 17-21 mm, y 150.5-154.5 mm: its left edge and its centre.
        EXPECT_EQ(blackNear(empty, 170, 1525), hasBox) << formType;
        EXPECT_FALSE(blackNear(empty, 190, 1525)) << formType;
        const QImage ticked = render(formType, 0, 0, 1);
        EXPECT_EQ(blackNear(ticked, 190, 1525), hasBox) << "the cross of a ticked box, " << formType;
    }
}

TEST_F(EhFirstSheetImageTest, TextsAppearInTheirBoxesUnlessHidden)
{
    shown.store().SetFieldText(EhField::Box2, QStringLiteral("Muster GmbH\r\nHafenstraße 1"), 1);
    shown.store().SetFieldText(EhField::Box1C, QStringLiteral("XX"), 1);  // struck out in 0737
    const QImage image = render(0, 0, 0);
    EXPECT_TRUE(anyPixel(image, EhScreenRect(EhField::Box2, 1, kZoom), isBlue));
    EXPECT_FALSE(anyPixel(image, EhScreenRect(EhField::Box1C, 1, kZoom), isBlue));
}
