/*
 * Tests the box 47 duty-line dialog, its summary variant and the duty-type picker. Tests fill the
 * per-line arrays (DutyType, TaxBase, Rate, Amount, PaymentMethod) and run the dialog modally with
 * a callback. The callback types into edits addressed by editId(line, column) and moves the focus
 * on, so that the dialog's checks on leaving an edit run, then presses OK. The tests then check
 * which amounts were shown again in the program's own form ("12,5" becomes "12,50"), the sum or
 * total, which lines were cleared, and how many messages MessageBoxScript counted. Scripted
 * answers to those messages decide where the focus goes next.
 */
#include "entry/widgets/CDlgFeld47.h"
#include "entry/widgets/CDlgFeld47Summe.h"
#include "entry/widgets/CDlgZollArten.h"
#include "tests/entry/widgets/PickerTestSupport.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QLineEdit* edit(KwbDialog& dialog, int id)
{
    return dialog.control<QLineEdit>(id);
}

// The clerk types into an edit and leaves it for another one.
void typeAndLeave(KwbDialog& dialog, int id, const QString& text, int nextId)
{
    // Focus enters the edit before the text is set and then moves to nextId. The move out of the
    // edit is what triggers the dialog's re-showing, summing and checks; setText alone would not.
    QLineEdit* line = edit(dialog, id);
    line->setFocus(Qt::TabFocusReason);
    line->setText(text);
    edit(dialog, nextId)->setFocus(Qt::TabFocusReason);
}

void clickOk(KwbDialog& dialog)
{
    dialog.control<QPushButton>(KwbDialog::IdOk)->click();
}

class Box47DialogsTest : public ::testing::Test {
protected:
    // Resets the registry so each test opens the dialogs with the same settings.
    void SetUp() override { TestEnvironment::resetRegistry(); }
};

TEST_F(Box47DialogsTest, DutyLinesOpenWithTheirAmountsShownAgainAndOkStoresTheSum)
{
    CDlgFeld47 dialog;
    dialog.DutyType[0] = QStringLiteral("10100");
    dialog.TaxBase[0] = QStringLiteral("1000");
    dialog.Rate[0] = QStringLiteral("4,5");
    dialog.Amount[0] = QStringLiteral("45");
    dialog.PaymentMethod[0] = QStringLiteral("B");
    // An amount of "0" opens as an empty edit, while a rate is shown exactly as it came.
    dialog.Amount[3] = QStringLiteral("0");
    const int result = runAnswered<CDlgFeld47>(dialog, [](CDlgFeld47& open) {
        // The window is activated before any focus move, because the checks under test run when
        // focus leaves an edit.
        open.activateWindow();
        EXPECT_EQ(edit(open, open.editId(0, CDlgFeld47::AmountColumn))->text(), "45,00");
        EXPECT_EQ(edit(open, CDlgFeld47::SumId)->text(), "45,00");
        EXPECT_TRUE(edit(open, open.editId(3, CDlgFeld47::AmountColumn))->text().isEmpty());
        EXPECT_EQ(edit(open, open.editId(0, CDlgFeld47::RateColumn))->text(), "4,5") << "rates stay as they came";
        typeAndLeave(open, open.editId(1, CDlgFeld47::AmountColumn), QStringLiteral("12,5"),
                     open.editId(2, CDlgFeld47::AmountColumn));
        EXPECT_EQ(edit(open, CDlgFeld47::SumId)->text(), "57,50");
        // Typed last and confirmed at once: OK still shows it again and adds it up.
        edit(open, open.editId(2, CDlgFeld47::AmountColumn))->setText(QStringLiteral("7.5"));
        clickOk(open);
    });
    EXPECT_EQ(result, KwbDialog::IdOk);
    EXPECT_EQ(dialog.Amount[0], "45,00");
    EXPECT_EQ(dialog.Amount[1], "12,50");
    EXPECT_EQ(dialog.Amount[2], "7,50");
    EXPECT_EQ(dialog.Sum, "65,00");
    EXPECT_EQ(dialog.TaxBase[0], "1000");
    EXPECT_EQ(dialog.PaymentMethod[0], "B");
}

TEST_F(Box47DialogsTest, AWrongMethodOfPaymentIsAWarningInTheLinesAndAQuestionInTheSummary)
{
    // For each duty type and method of payment, the number of messages expected in the lines
    // dialog and in the summary dialog. For duty type 20000 with "A", both dialogs show one. An
    // empty method shows none in the lines dialog but one in the summary. "E", another duty type
    // or an empty one shows none in either.
    struct Case {
        const char* dutyType;
        const char* method;
        int linesMessages;
        int summaryMessages;
    };
    const Case cases[] = {
        {"20000", "A", 1, 1}, {"20000", "", 0, 1}, {"20000", "E", 0, 0}, {"99", "A", 0, 0}, {"", "Z", 0, 0},
    };
    for (const Case& c : cases) {
        MessageBoxScript boxes;
        CDlgFeld47 lines;
        lines.DutyType[0] = QString::fromLatin1(c.dutyType);
        runAnswered<CDlgFeld47>(lines, [&](CDlgFeld47& open) {
            open.activateWindow();
            typeAndLeave(open, open.editId(0, CDlgFeld47::PaymentColumn), QString::fromLatin1(c.method),
                         open.editId(1, CDlgFeld47::DutyTypeColumn));
            clickOk(open);
        });
        EXPECT_EQ(int(boxes.shown.size()), c.linesMessages) << c.dutyType << "/" << c.method;
        // The warning does not undo the input: the typed method is stored as it was.
        EXPECT_EQ(lines.PaymentMethod[0], QString::fromLatin1(c.method)) << "the input stays";

        MessageBoxScript summaryBoxes;
        CDlgFeld47Summe summary;
        summary.DutyType[0] = QString::fromLatin1(c.dutyType);
        runAnswered<CDlgFeld47Summe>(summary, [&](CDlgFeld47Summe& open) {
            open.activateWindow();
            // The summary's question is answered with Cancel, and the focus is still allowed to
            // move on to the next edit.
            summaryBoxes.answers = {MessageBox::IdCancel};
            typeAndLeave(open, open.editId(0, CDlgFeld47Summe::PaymentColumn), QString::fromLatin1(c.method),
                         open.editId(1, CDlgFeld47Summe::DutyTypeColumn));
            EXPECT_TRUE(edit(open, open.editId(1, CDlgFeld47Summe::DutyTypeColumn))->hasFocus());
            clickOk(open);
        });
        EXPECT_EQ(int(summaryBoxes.shown.size()), c.summaryMessages) << c.dutyType << "/" << c.method;
    }
}

TEST_F(Box47DialogsTest, OkInTheMessageTakesTheClerkBackWithoutBouncingBetweenTwoEdits)
{
    MessageBoxScript boxes;
    CDlgFeld47Summe summary;
    summary.DutyType[0] = QStringLiteral("20000");
    summary.DutyType[1] = QStringLiteral("20000");
    summary.PaymentMethod[1] = QStringLiteral("X");
    runAnswered<CDlgFeld47Summe>(summary, [&](CDlgFeld47Summe& open) {
        open.activateWindow();
        boxes.answers = {MessageBox::IdOk};
        // From one wrong method of payment to another: one message, the focus back.
        typeAndLeave(open, open.editId(0, CDlgFeld47Summe::PaymentColumn), QStringLiteral("A"),
                     open.editId(1, CDlgFeld47Summe::PaymentColumn));
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(edit(open, open.editId(0, CDlgFeld47Summe::PaymentColumn))->hasFocus());
        // Closing with reject stores nothing from the dialog.
        open.reject();
    });
    EXPECT_EQ(summary.PaymentMethod[1], "X") << "Cancel stores nothing";
}

// The total shown is the total stored: the lines OK clears (below duty type 100, an empty
// duty type included) do not count in it, and a duty type typed decides at once.
TEST_F(Box47DialogsTest, TheSummaryShowsAndStoresTheTotalOfTheLinesItKeeps)
{
    struct Case {
        const char* what;
        std::array<const char*, 4> dutyTypes;
        std::array<const char*, 4> amounts;
        const char* shown;
        const char* typedDutyType;  // into line 1 before OK, or null
        const char* shownAfterTyping;
        const char* stored;
        const char* line1Amount;
    };
    const Case cases[] = {
        {"a line without duty type", {"20000", "", "", ""}, {"50", "12,5", "", ""}, "50,00", nullptr, "", "50,00", ""},
        {"types below 100",
         {"20000", "", "99", "10100"},
         {"100", "50", "7", "0,5"},
         "100,50",
         nullptr,
         "",
         "100,50",
         ""},
        {"a duty type typed counts at once",
         {"20000", "", "", ""},
         {"50", "12,5", "", ""},
         "50,00",
         "10100",
         "62,50",
         "62,50",
         "12,50"},
        {"and one taken back", {"20000", "10100", "", ""}, {"50", "12,5", "", ""}, "62,50", "", "50,00", "50,00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDlgFeld47Summe summary;
        for (std::size_t line = 0; line < 4; ++line) {
            summary.DutyType[line] = QString::fromLatin1(c.dutyTypes[line]);
            summary.Amount[line] = QString::fromLatin1(c.amounts[line]);
            summary.PaymentMethod[line] = QStringLiteral("B");
        }
        runAnswered<CDlgFeld47Summe>(summary, [&](CDlgFeld47Summe& open) {
            open.activateWindow();
            EXPECT_EQ(edit(open, CDlgFeld47Summe::TotalId)->text(), QString::fromLatin1(c.shown));
            if (c.typedDutyType) {
                typeAndLeave(open, open.editId(1, CDlgFeld47Summe::DutyTypeColumn),
                             QString::fromLatin1(c.typedDutyType), open.editId(1, CDlgFeld47Summe::AmountColumn));
                EXPECT_EQ(edit(open, CDlgFeld47Summe::TotalId)->text(), QString::fromLatin1(c.shownAfterTyping));
            }
            clickOk(open);
        });
        EXPECT_EQ(summary.Total, QString::fromLatin1(c.stored));
        EXPECT_EQ(summary.Amount[1], QString::fromLatin1(c.line1Amount));
        EXPECT_EQ(summary.PaymentMethod[2], "");
    }

    // Return in the last edit the clerk typed into: the edits left as the dialog closes are
    // not read again over what OK cleared.
    CDlgFeld47Summe summary;
    summary.DutyType[0] = QStringLiteral("20000");
    summary.Amount[0] = QStringLiteral("50");
    summary.PaymentMethod[0] = QStringLiteral("B");
    runAnswered<CDlgFeld47Summe>(summary, [&](CDlgFeld47Summe& open) {
        open.activateWindow();
        typeAndLeave(open, open.editId(1, CDlgFeld47Summe::AmountColumn), QStringLiteral("12,5"),
                     open.editId(1, CDlgFeld47Summe::PaymentColumn));
        QTest::keyClick(edit(open, open.editId(1, CDlgFeld47Summe::PaymentColumn)), Qt::Key_Return);
    });
    EXPECT_EQ(summary.Amount[1], "");
    EXPECT_EQ(summary.Total, "50,00");
}

// Both dialogs read amounts the one way of the program, and keep the clerk with an amount
// they cannot read: when it is left and at OK; its text stays as typed.
TEST_F(Box47DialogsTest, AnAmountNotUnderstoodKeepsTheClerkInItsEdit)
{
    MessageBoxScript boxes;
    CDlgFeld47 lines;
    bool closedWithIt = false;
    const int result = runAnswered<CDlgFeld47>(lines, [&](CDlgFeld47& open) {
        open.activateWindow();
        const int first = open.editId(0, CDlgFeld47::AmountColumn);
        const int second = open.editId(1, CDlgFeld47::AmountColumn);
        // "1.500,00", with a dot for thousands, is read as 1500 and shown again without the dot.
        typeAndLeave(open, first, QStringLiteral("1.500,00"), second);
        EXPECT_EQ(edit(open, first)->text(), "1500,00");
        // "1,500.00" cannot be read. One message appears, the focus returns to that edit, its text
        // stays as typed, and the sum counts only the first line.
        typeAndLeave(open, second, QStringLiteral("1,500.00"), open.editId(2, CDlgFeld47::AmountColumn));
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(edit(open, second)->hasFocus());
        EXPECT_EQ(edit(open, second)->text(), "1,500.00");
        EXPECT_EQ(edit(open, CDlgFeld47::SumId)->text(), "1500,00");
        // Heading for "Abbruch" is no leaving that asks.
        edit(open, open.editId(1, CDlgFeld47::AmountColumn))->setFocus(Qt::TabFocusReason);
        // Moving from the amount edit to the Cancel button shows no message, so the clerk can
        // leave the dialog with an unreadable amount still in it.
        open.control<QPushButton>(KwbDialog::IdCancel)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(boxes.shown.size(), 1u);
        // OK with the unreadable amount shows a second message and does not close, which
        // closedWithIt records.
        clickOk(open);
        closedWithIt = !open.isVisible();
        EXPECT_EQ(boxes.shown.size(), 2u);
        EXPECT_TRUE(edit(open, second)->hasFocus());
        // "12.5" with a dot as the decimal sign is read. The stored values are 1500,00 and 12,50,
        // and their sum is 1512,50.
        edit(open, second)->setText(QStringLiteral("12.5"));
        clickOk(open);
    });
    EXPECT_FALSE(closedWithIt);
    EXPECT_EQ(result, KwbDialog::IdOk);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Der Betrag „1,500.00“ ist nicht zu verstehen.")));
    EXPECT_EQ(lines.Amount[0], "1500,00");
    EXPECT_EQ(lines.Amount[1], "12,50");
    EXPECT_EQ(lines.Sum, "1512,50");

    // The summary the same way; a line OK clears anyway does not hold it up.
    MessageBoxScript summaryBoxes;
    CDlgFeld47Summe summary;
    summary.DutyType = {QStringLiteral("20000"), QString()};
    summary.Amount = {QStringLiteral("100 EUR"), QStringLiteral("zehn")};
    summary.PaymentMethod = {QStringLiteral("B")};
    runAnswered<CDlgFeld47Summe>(summary, [&](CDlgFeld47Summe& open) {
        open.activateWindow();
        EXPECT_EQ(edit(open, open.editId(1, CDlgFeld47Summe::AmountColumn))->text(), "zehn");
        edit(open, open.editId(0, CDlgFeld47Summe::AmountColumn))->setText(QStringLiteral("1.5.0"));
        clickOk(open);
        EXPECT_EQ(summaryBoxes.shown.size(), 1u);
        EXPECT_TRUE(edit(open, open.editId(0, CDlgFeld47Summe::AmountColumn))->hasFocus());
        edit(open, open.editId(0, CDlgFeld47Summe::AmountColumn))->setText(QStringLiteral("1 500"));
        clickOk(open);
    });
    EXPECT_EQ(summaryBoxes.shown.size(), 1u);
    EXPECT_EQ(summary.Amount[0], "1500,00");
    EXPECT_EQ(summary.Amount[1], "");
    EXPECT_EQ(summary.Total, "1500,00");
}

TEST_F(Box47DialogsTest, F2InADutyTypeEditPicksTheCodeAndKeepsTheOtherLines)
{
    CDlgFeld47 dialog;
    dialog.DutyType[2] = QStringLiteral("37");
    // Answering takes callbacks in the order the modal dialogs open: first the lines dialog, then
    // the picker that F2 opens from it.
    ModalRunner::Answering answering;
    answering.add([](QDialog& open) {
        auto& lines = static_cast<CDlgFeld47&>(open);
        lines.activateWindow();
        // F2 outside a duty-type edit does nothing.
        edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn))->setFocus();
        edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn))->setText(QStringLiteral("500"));
        QTest::keyClick(edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn)), Qt::Key_F2);
        // F2 in a tax-base edit opens nothing, and DefaultsEnabled stays 0.
        EXPECT_EQ(lines.DefaultsEnabled, 0);
        edit(lines, lines.editId(2, CDlgFeld47::DutyTypeColumn))->setFocus();
        // Giving focus to a duty-type edit makes its line the CurrentLine and enables the defaults
        // button.
        EXPECT_EQ(lines.CurrentLine, 2);
        EXPECT_TRUE(lines.control(Box47LinesDialog::DefaultsButtonId)->isEnabled());
        QTest::keyClick(edit(lines, lines.editId(2, CDlgFeld47::DutyTypeColumn)), Qt::Key_F2);
        EXPECT_EQ(edit(lines, lines.editId(2, CDlgFeld47::DutyTypeColumn))->text(), "37000");
        EXPECT_EQ(edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn))->text(), "500");
        clickOk(lines);
    });
    answering.add([](QDialog& open) {
        auto& picker = static_cast<CDlgZollArten&>(open);
        // The picker opens with the line's code "37" shown as "37000", and Meaning holds the
        // description for that entry.
        EXPECT_EQ(picker.control<QComboBox>(CDlgZollArten::ListId)->currentText(), "37000");
        EXPECT_EQ(picker.Meaning, "Schaumweinsteuer");
        picker.control<QPushButton>(KwbDialog::IdOk)->click();
    });
    EXPECT_EQ(dialog.DoModal(), KwbDialog::IdOk);
    EXPECT_EQ(dialog.DutyType[2], "37000");
    EXPECT_EQ(dialog.TaxBase[1], "500");
}

TEST_F(Box47DialogsTest, TheDutyTypePickerShowsTheMeaningOfTheCodeSelected)
{
    // Code "20000" opens on itself, while an empty code and the unknown "xy" both open on "10100".
    // The meaning label follows the selection.
    const struct {
        const char* code;
        const char* selected;
        const char* meaning;
    } cases[] = {
        {"20000", "20000", "Einfuhrumsatzsteuer"},
        {"", "10100", "Zölle"},
        {"xy", "10100", "Zölle"},
    };
    for (const auto& c : cases) {
        CDlgZollArten picker;
        picker.Code = QString::fromLatin1(c.code);
        runAnswered<CDlgZollArten>(picker, [&](CDlgZollArten& open) {
            EXPECT_EQ(open.control<QComboBox>(CDlgZollArten::ListId)->currentText(), QString::fromLatin1(c.selected));
            EXPECT_EQ(open.GetDlgItemText(CDlgZollArten::MeaningId), QString::fromUtf8(c.meaning));
            // Selecting index 22 shows its meaning at once. OK then stores "67000" whatever code
            // the picker opened with.
            open.control<QComboBox>(CDlgZollArten::ListId)->setCurrentIndex(22);
            EXPECT_EQ(open.GetDlgItemText(CDlgZollArten::MeaningId), "Biersteuer");
            open.control<QPushButton>(KwbDialog::IdOk)->click();
        });
        EXPECT_EQ(picker.Code, "67000");
    }
}

}  // namespace
