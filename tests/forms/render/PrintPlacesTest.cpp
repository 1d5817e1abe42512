// Every box that goes onto the paper, on every kind of sheet of both forms, printed where its
// print rectangle and its alignment put it, to the logical unit (0.1 mm): a left-aligned text
// starts 1 mm inside the box, a right-aligned one ends 1.2 mm inside it, a centred one sits
// in its middle, and the first line starts at the box's top. Recorded without pixels, laid
// out with the real fonts.
#include "forms/model/CDV1_Doc.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/render/Dv1BlankFormPainter.h"
#include "forms/render/Dv1PageTextPainter.h"
#include "forms/render/EhBlankFormPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "platform/render/RecordingCanvas.h"
#include "tests/forms/model/FakeFieldEditor.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/render/EhSheetRendering.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The print offsets of the page: well away from zero, so that a lost offset shows.
constexpr int kLeft = 137;
constexpr int kTop = -53;

QString textOfField(int field)
{
    return QStringLiteral("F%1").arg(field);
}

struct Placed {
    int field = 0;
    int alignment = 0;
    MetricRect box;  // the print rectangle, as the paper's geometry gives it
};

struct Coverage {
    int left = 0;
    int centred = 0;
    int right = 0;
};

// Checks each placed box against the text drawn for it, found by the text each box holds;
// a box that is not placed must not be drawn at all.
Coverage expectPrintedInPlace(const RecordingCanvas& canvas, const QVector<Placed>& placed,
                              const QVector<int>& notPrinted, const std::string& what)
{
    QHash<QString, RecordedCall> drawn;
    for (const RecordedCall& call : canvas.callsOf(RecordedCall::DrawText)) {
        if (call.text.isEmpty())
            continue;
        EXPECT_FALSE(drawn.contains(call.text)) << what << ": drawn twice: " << call.text.toStdString();
        drawn.insert(call.text, call);
    }
    Coverage coverage;
    for (const Placed& p : placed) {
        const std::string where = what + ", field " + std::to_string(p.field);
        const auto found = drawn.constFind(textOfField(p.field));
        if (found == drawn.constEnd()) {
            ADD_FAILURE() << where << ": not printed";
            continue;
        }
        if (found->layout.lines.size() != 1) {
            ADD_FAILURE() << where << ": " << found->layout.lines.size() << " lines";
            continue;
        }
        const TextLine& line = found->layout.lines.front();
        EXPECT_EQ(line.top, p.box.top) << where;
        switch (p.alignment) {
        case CKqEditWindow::AlignCenterBits:
            ++coverage.centred;
            EXPECT_LE(std::abs((2 * line.x + line.width) - (p.box.left + p.box.right)), 1) << where << " (centred)";
            break;
        case CKqEditWindow::AlignRightBits:
            ++coverage.right;
            EXPECT_EQ(line.x + line.width, p.box.right - 12) << where << " (right-aligned)";
            break;
        default:
            ++coverage.left;
            EXPECT_EQ(line.x, p.box.left + 10) << where << " (left-aligned)";
            break;
        }
    }
    for (int field : notPrinted)
        EXPECT_FALSE(drawn.contains(textOfField(field))) << what << ": field " << field << " must not be printed";
    return coverage;
}

class PrintPlacesTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }
};

}  // namespace

TEST_F(PrintPlacesTest, EveryPrintedBoxOfTheEinheitspapierLiesInItsPlaceInEveryVariant)
{
    Coverage all;
    for (int variant = 0; variant < 4; ++variant) {
        for (const int page : {1, 2}) {
            ShownDocument shown(10);
            CKqEditWindow& store = shown.store();
            ASSERT_TRUE(shown.document.SetSheetCount(1));
            store.CreatePrintFonts(100);
            const bool firstSheet = page == 1;
            const int fields = firstSheet ? EhField::FirstSheetFieldCount : EhField::SheetFieldCount;
            // Only the page's own row holds texts: box 1 of a continuation sheet is the first
            // sheet's, placed by a rule of its own.
            for (int field = 0; field < fields; ++field)
                if (store.HasBox(field, page))
                    store.SetFieldText(field, textOfField(field), page);

            EhBlankFormInputs formInputs;
            formInputs.FormType = variant;
            const EhSheetTextPainter painter(store, DefaultTextInputs(10, variant));
            const EhPageTarget target = EhPageTarget::Print(PagePlacement({kLeft, kTop}));
            RecordingCanvas canvas(MetricMapper::LogicalUnitsPerInch, true);
            painter.DrawPage(canvas, EhBlankFormPainter(formInputs), page, target);

            QVector<Placed> placed;
            QVector<int> notPrinted;
            for (int field = 0; field < fields; ++field) {
                if (!store.HasBox(field, page))
                    continue;
                if (!painter.IsPrinted(field, firstSheet)) {
                    notPrinted.push_back(field);
                    continue;
                }
                // The print rectangle moved by the offsets, and 0.2 mm to the right.
                const PaperRect r = EhPrintTableRect(field, page);
                placed.push_back({field, store.GetAlignment(field, page) & CKqEditWindow::AlignmentMask,
                                  MetricRect{kLeft + r.x1 + 2, kTop - r.y1, kLeft + r.x2 + 2, kTop - r.y2}});
            }
            ASSERT_FALSE(placed.isEmpty());
            const Coverage c = expectPrintedInPlace(
                canvas, placed, notPrinted, "variant " + std::to_string(variant) + ", page " + std::to_string(page));
            all.left += c.left;
            all.centred += c.centred;
            all.right += c.right;
        }
    }
    EXPECT_GT(all.left, 0);
    EXPECT_GT(all.centred + all.right, 0) << "the table must hold boxes of the other alignments too";
}

TEST_F(PrintPlacesTest, EveryBoxOfTheDv1LiesInItsPlaceOnEachKindOfPage)
{
    CDV1_Doc document{noSettings()};
    FakeFieldEditor editor;
    CKqEditWindow& store = document.FieldStore();
    store.InitFieldEdit(&editor, 149, &document, 119, DeviceMetrics{}, 10, 0xFF0000, 0xFFFFFF);
    store.CreatePrintFonts(100);
    ASSERT_TRUE(document.AddPage()) << "a third page, the first odd one";

    Coverage all;
    for (const int page : {1, 2, 3}) {
        const int fields =
            Dv1KindOfPage(page) == Dv1PageKind::Front ? Dv1Field::FrontFieldCount : Dv1Field::PageFieldCount;
        for (int field = 0; field < fields; ++field)
            if (store.HasBox(field, page))
                store.SetFieldText(field, textOfField(field), page);

        const Dv1PageTarget target = Dv1PageTarget::Print(PagePlacement({kLeft, kTop}));
        RecordingCanvas canvas(MetricMapper::LogicalUnitsPerInch, true);
        Dv1PageTextPainter(store, {10, 0xFF0000, document.QuestionAnswers})
            .DrawPage(canvas, Dv1BlankFormPainter(10), page, target);

        QVector<Placed> placed;
        QVector<int> notPrinted;
        for (int field = 0; field < fields; ++field) {
            if (!store.HasBox(field, page))
                continue;
            if (!Dv1HasScreenRect(field, page)) {
                notPrinted.push_back(field);
                continue;
            }
            // The print rectangle moved by the page's origin; the D.V.1 has no extra shift.
            const PaperRect r = Dv1PrintTableRect(field, page);
            placed.push_back({field, store.GetAlignment(field, page) & CKqEditWindow::AlignmentMask,
                              MetricRect{kLeft + r.x1, kTop - r.y1, kLeft + r.x2, kTop - r.y2}});
        }
        ASSERT_FALSE(placed.isEmpty());
        const Coverage c = expectPrintedInPlace(canvas, placed, notPrinted, "page " + std::to_string(page));
        all.left += c.left;
        all.centred += c.centred;
        all.right += c.right;
    }
    EXPECT_GT(all.left, 0);
    EXPECT_GT(all.right, 0) << "the amounts are right-aligned";
    store.DetachEditor();
}
