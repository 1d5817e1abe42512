// The form is paper: under a dark desktop theme the sheet, its lines, captions and crosses,
// the box texts and the box editor look exactly as under a light one.
#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "forms/widgets/CKWBEditWindow_EHP.h"
#include "tests/forms/widgets/ShownViewFixture.h"
#include "tests/support/DarkPalette.h"

#include <QImage>

namespace {

struct BoxText {
    int field;
    const char* text;
};

template <class Doc, class View>
class DarkThemeTest : public ShownViewFixture<Doc, View> {
protected:
    // The sheet as the clerk sees it, the editor included (without its caret, which
    // blinks): texts in two boxes and a third typed into the box being edited.
    QImage shownSheet()
    {
        QWidget* sheet = this->view->viewport();
        QImage image(sheet->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        sheet->render(&image);
        return image;
    }

    void fill(const BoxText& first, const BoxText& second, const BoxText& edited)
    {
        for (const BoxText& box : {first, second})
            this->store().SetFieldText(box.field, QString::fromUtf8(box.text), 1);
        this->store().SelectField(edited.field, 1);
        this->view->editWindow()->setText(QString::fromUtf8(edited.text));
        this->view->editWindow()->clearFocus();
        this->view->viewport()->repaint();
    }

    void expectPaperUnderADarkTheme()
    {
        const QImage light = shownSheet();
        const QRect editor = this->view->editWindow()->geometry();
        ASSERT_FALSE(editor.isEmpty());
        ASSERT_TRUE(this->view->editWindow()->isVisible());
        DarkDesktopPalette dark;
        this->view->viewport()->repaint();
        const QImage shown = shownSheet();
        EXPECT_EQ(shown.pixelColor(3, 3), QColor(Qt::white)) << "the paper's margin";
        // Inside the box editor, beside its text, the editor's own paper.
        EXPECT_EQ(shown.pixelColor(editor.right() - 1, editor.bottom() - 1),
                  light.pixelColor(editor.right() - 1, editor.bottom() - 1));
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != light.pixel(x, y);
        }
        EXPECT_EQ(differing, 0) << "pixels of the sheet that the dark theme changed";
    }
};

using EinheitspapierDarkThemeTest = DarkThemeTest<CEinheitspapierDoc, CEinheitspapierView>;
using Dv1DarkThemeTest = DarkThemeTest<CDV1_Doc, CDV1_View>;

TEST_F(EinheitspapierDarkThemeTest, TheSheetItsTextsAndTheBoxEditorStayPaper)
{
    fill({EhField::Box2, "Muster GmbH\r\nHauptstraße 1"}, {EhField::Box5, "1"}, {EhField::Box8, "Empfänger AG"});
    expectPaperUnderADarkTheme();
}

TEST_F(Dv1DarkThemeTest, TheSheetItsTextsAndTheBoxEditorStayPaper)
{
    fill({1, "Verkäufer KG"}, {3, "Rechnung 17"}, {2, "Käufer GmbH"});
    expectPaperUnderADarkTheme();
}

}  // namespace
