/*
 * Drives the two dialogs for a new document, each run modally with a scripted answer. The first,
 * with picture buttons, returns the chosen form as Kind. The second, with four radio buttons,
 * preselects the variant stored under Settings/LastEhType and writes the checked one back only on
 * OK. Each fixture test starts from an emptied registry, so every stored value comes from the test
 * itself.
 */
#include "platform/model/Profile.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/ModalRunner.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/CDlgNew.h"
#include "shell/widgets/CDlgNewEhpapier.h"
#include "shell/widgets/NewDocumentArtwork.h"
#include "tests/support/TestEnvironment.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Profile section and key under which the second dialog keeps its last variant.
const QString kSettings = QStringLiteral("Settings");
const QString kLastEhType = QStringLiteral("LastEhType");

// Pairs a picture button's control id with the Kind the dialog reports for it.
struct ButtonCase {
    int id;
    int kind;
};
// The four Einheitspapier buttons give kinds 0 to 3 in this order, and the D.V.1 button, 1011,
// gives 99.
constexpr ButtonCase kButtons[] = {{1008, 0}, {1009, 1}, {1016, 2}, {1010, 3}, {1011, 99}};

// Runs a dialog with one answer and returns its result.
template <typename Dialog>
int runAnswered(Dialog& dialog, std::function<void(Dialog&)> answer)
{
    // The queued answer is run on the dialog once DoModal has opened it. The lambda captures
    // answer by reference, which holds because DoModal returns before this function does.
    ModalRunner::Answering answering;
    answering.add([&](QDialog& open) { answer(static_cast<Dialog&>(open)); });
    return dialog.DoModal();
}

int storedLastEhType()
{
    // -99 is the default when nothing is stored, so a test can tell "never written" from every
    // variant.
    return Profile::instance().GetProfileInt(kSettings, kLastEhType, -99);
}

class NewDocumentDialogsTest : public ::testing::Test {
protected:
    // Clears LastEhType and every other stored value before each fixture test.
    void SetUp() override { TestEnvironment::resetRegistry(); }
};

// The first dialog a clerk meets: a screen reader names each picture button by the form
// written beside it, and that text is the button's label.
TEST(NewDocumentDialogTest, EachPictureButtonIsNamedByItsForm)
{
    // This plain TEST has no fixture, so it does not reset the registry; it only reads names.
    CDlgNew dialog;
    const std::pair<int, const char*> cases[] = {
        {1008, "Einheitspapier 0737 / 0738 (Bestimmung - Eingang / Einfuhr)"},
        {1009, "Einheitspapier 0747 / 0748 (Bestimmung - Eingang / Einfuhr)"},
        {1016, "Einheitspapier 0777 / 0778 (Vereinfachte Zollanmeldung)"},
        {1010, "Einheitspapier 0779 / 0780 (Bestimmung - Eingang / Einfuhr)"},
        {1011, "D.V.1"},
    };
    for (const auto& [id, name] : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.button(id));
        ASSERT_NE(accessible, nullptr) << id;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << id;
        // Each button has exactly one labelling relation, the text beside it, and that label
        // carries the same name as the button.
        const auto labels = accessible->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << id;
        EXPECT_EQ(labels.front().first->text(QAccessible::Name), QString::fromUtf8(name)) << id;
    }
}

}  // namespace

TEST_F(NewDocumentDialogsTest, NewDocumentDialogHasItsTemplate)
{
    CDlgNew dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neues Dokument erzeugen"));
    // The template's size in dialog units, converted to pixels by the dialog's own units.
    EXPECT_EQ(dialog.size(), dialog.units().toPixels(249, 189));
    EXPECT_EQ(dialog.control<QPushButton>(2)->text(), QStringLiteral("Abbruch"));
    // MapDialogRect turns the template rectangle of button 1016 into pixels, the same conversion
    // the layout uses.
    EXPECT_EQ(dialog.control(1016)->geometry(), dialog.MapDialogRect(QRect(9, 78, 32, 25)));
    QStringList texts;
    for (QWidget* widget : dialog.controls()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
    }
    // Six labels in control order; indexes 3 and 5 hold the texts of buttons 1016 and 1011.
    EXPECT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[3], QStringLiteral("Einheitspapier 0777 / 0778 (Vereinfachte Zollanmeldung)"));
    EXPECT_EQ(texts[5], QStringLiteral("D.V.1"));
}

TEST_F(NewDocumentDialogsTest, ButtonsGetTheirPicturesAndTheirSize)
{
    CDlgNew dialog;
    // The pictures are checked while the dialog is open; reject() then ends DoModal.
    runAnswered<CDlgNew>(dialog, [](CDlgNew& open) {
        for (const ButtonCase& c : kButtons) {
            BitmapButton* button = open.button(c.id);
            ASSERT_TRUE(button->hasPictures()) << c.id;
            // Each button is as large as its current pixmap in device-independent pixels, so a
            // high-DPI pixmap does not enlarge it.
            EXPECT_EQ(button->size(), button->currentPixmap().deviceIndependentSize().toSize());
        }
        open.reject();
    });
    const QSize size(48, 38);
    const QImage eh = NewDocumentArtwork::bitmap(NewDocumentArtwork::EhNormal, size).toImage();
    const QImage dv1 = NewDocumentArtwork::bitmap(NewDocumentArtwork::Dv1Normal, size).toImage();
    EXPECT_EQ(eh.size(), size);
    EXPECT_NE(eh, dv1);
    EXPECT_NE(eh, NewDocumentArtwork::bitmap(NewDocumentArtwork::EhPressed, size).toImage());
    EXPECT_NE(eh, NewDocumentArtwork::bitmap(NewDocumentArtwork::EhFocused, size).toImage());
    // 337 is not one of the artwork ids, so it yields a null pixmap.
    EXPECT_TRUE(NewDocumentArtwork::bitmap(337, size).isNull());
}

TEST_F(NewDocumentDialogsTest, ClickOnAButtonGivesItsOwnKind)
{
    for (const ButtonCase& c : kButtons) {
        CDlgNew byMouse;
        EXPECT_EQ(
            runAnswered<CDlgNew>(byMouse, [&](CDlgNew& open) { QTest::mouseClick(open.button(c.id), Qt::LeftButton); }),
            CDlgNew::IdOk);
        EXPECT_EQ(byMouse.Kind, c.kind) << c.id;

        // A click that leaves the focus where it was (another button) still gives the
        // clicked button's kind.
        CDlgNew focusElsewhere;
        // The focus goes to a button other than the clicked one: 1011 when 1008 is clicked, 1008
        // in every other case.
        const int other = c.id == 1008 ? 1011 : 1008;
        EXPECT_EQ(runAnswered<CDlgNew>(focusElsewhere,
                                       [&](CDlgNew& open) {
                                           open.button(other)->setFocus();
                                           open.button(c.id)->click();
                                       }),
                  CDlgNew::IdOk);
        EXPECT_EQ(focusElsewhere.Kind, c.kind) << c.id;
    }
}

TEST_F(NewDocumentDialogsTest, EnterGivesTheFocusedButtonsKind)
{
    // With nothing moved, Return goes to the first button, 1008, whose kind is 0.
    CDlgNew first;  // the first button has the focus when the dialog opens
    EXPECT_EQ(runAnswered<CDlgNew>(first, [](CDlgNew& open) { QTest::keyClick(open.focusWidget(), Qt::Key_Return); }),
              CDlgNew::IdOk);
    EXPECT_EQ(first.Kind, 0);

    for (const ButtonCase& c : kButtons) {
        CDlgNew dialog;
        // -1 matches no kind, so a pass shows that Enter wrote Kind.
        dialog.Kind = -1;
        EXPECT_EQ(runAnswered<CDlgNew>(dialog,
                                       [&](CDlgNew& open) {
                                           open.button(c.id)->setFocus();
                                           // Keypad Enter is sent to the dialog itself, not to the
                                           // button, so the dialog has to pick the focused button.
                                           QTest::keyClick(&open, Qt::Key_Enter, Qt::KeypadModifier);
                                       }),
                  CDlgNew::IdOk);
        EXPECT_EQ(dialog.Kind, c.kind) << c.id;
    }
}

TEST_F(NewDocumentDialogsTest, OkWithoutAFocusedButtonKeepsTheDialogOpen)
{
    CDlgNew dialog;
    bool stillOpen = false;
    runAnswered<CDlgNew>(dialog, [&](CDlgNew& open) {
        // Control 2 is the Abbruch button, which has no kind; accept() with it focused must leave
        // the dialog visible.
        open.control(2)->setFocus();
        open.accept();  // the dialog's OK handling, as Enter on Windows would run it
        stillOpen = open.isVisible();
        // Closes the dialog that is still open so DoModal returns.
        open.reject();
    });
    EXPECT_TRUE(stillOpen);
}

TEST_F(NewDocumentDialogsTest, AbbruchAndEscCancel)
{
    // The Abbruch button, Esc on the focused widget and closing the window must each give
    // IdCancel.
    const std::function<void(CDlgNew&)> ways[] = {
        [](CDlgNew& open) { QTest::mouseClick(open.control(2), Qt::LeftButton); },
        [](CDlgNew& open) { QTest::keyClick(open.focusWidget(), Qt::Key_Escape); },
        [](CDlgNew& open) { open.close(); },
    };
    for (const auto& way : ways) {
        CDlgNew dialog;
        EXPECT_EQ(runAnswered<CDlgNew>(dialog, way), CDlgNew::IdCancel);
    }
}

TEST_F(NewDocumentDialogsTest, NewEinheitspapierDialogHasItsTemplate)
{
    CDlgNewEhpapier dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neues Einheitspapier"));
    EXPECT_EQ(dialog.size(), dialog.units().toPixels(193, 95));
    // Four radio buttons, 1017 to 1020, for variants 0 to 3.
    EXPECT_EQ(dialog.radioGroup(CDlgNewEhpapier::FirstRadioId).size(), 4u);
    EXPECT_EQ(dialog.control<QRadioButton>(1019)->text(), QStringLiteral("0777 / 0778 (Vereinfachte Zollanmeldung)"));
    EXPECT_TRUE(dialog.control<QPushButton>(1)->isDefault());
    EXPECT_EQ(dialog.control(1)->geometry(), dialog.MapDialogRect(QRect(71, 74, 50, 14)));
    // The dialog has no cancel button; Esc alone cancels it.
    EXPECT_EQ(dialog.control(2), nullptr);  // no cancel button
}

TEST_F(NewDocumentDialogsTest, PreselectsTheStoredVariantAndEscWritesNothing)
{
    // stored "LastEhType" (none: -99) -> preselected variant; Esc gives it back
    const struct {
        int stored;
        int variant;
    } cases[] = {{-99, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        // Reset per case so a value written by one case cannot leak into the next.
        TestEnvironment::resetRegistry();
        if (c.stored != -99)
            Profile::instance().WriteProfileInt(kSettings, kLastEhType, c.stored);
        CDlgNewEhpapier dialog;
        int checked = -2;
        const int result = runAnswered<CDlgNewEhpapier>(dialog, [&](CDlgNewEhpapier& open) {
            checked = open.checkedRadio(CDlgNewEhpapier::FirstRadioId);
            // The point (5, 5) lies inside radio 1020, so the click changes the checked variant
            // before Esc discards the change.
            QTest::mouseClick(open.control(1020), Qt::LeftButton, {}, QPoint(5, 5));  // changed, then dropped
            QTest::keyClick(open.focusWidget(), Qt::Key_Escape);
        });
        EXPECT_EQ(result, CDlgNewEhpapier::IdCancel);
        EXPECT_EQ(checked, c.variant) << c.stored;
        // Variant stays at the preselection, and the stored value is exactly what the case wrote,
        // or still absent for -99.
        EXPECT_EQ(dialog.Variant, c.variant) << c.stored;
        EXPECT_EQ(storedLastEhType(), c.stored) << c.stored;
    }
}

TEST_F(NewDocumentDialogsTest, OkStoresTheCheckedVariant)
{
    // Variant 1 is stored first, so storing 0 in the first case is a visible change.
    Profile::instance().WriteProfileInt(kSettings, kLastEhType, 1);
    const struct {
        int radio;
        int variant;
    } cases[] = {{1017, 0}, {1018, 1}, {1019, 2}, {1020, 3}};
    for (const auto& c : cases) {
        CDlgNewEhpapier dialog;
        const int result = runAnswered<CDlgNewEhpapier>(dialog, [&](CDlgNewEhpapier& open) {
            QTest::mouseClick(open.control(c.radio), Qt::LeftButton, {}, QPoint(5, 5));
            // The radio has focus, and Return triggers the default OK button.
            QTest::keyClick(open.control(c.radio), Qt::Key_Return);  // Enter presses OK
        });
        EXPECT_EQ(result, CDlgNewEhpapier::IdOk);
        EXPECT_EQ(dialog.Variant, c.variant);
        EXPECT_EQ(storedLastEhType(), c.variant);
    }
    // The loop's last case stored 3 (radio 1020), so this dialog preselects 3 and OK writes 3
    // again.
    CDlgNewEhpapier unchanged;  // OK on the preselection stores it again
    EXPECT_EQ(runAnswered<CDlgNewEhpapier>(unchanged, [](CDlgNewEhpapier& open) { open.accept(); }),
              CDlgNewEhpapier::IdOk);
    EXPECT_EQ(unchanged.Variant, 3);
    EXPECT_EQ(storedLastEhType(), 3);
}
