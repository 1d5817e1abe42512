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
    dialog.Amount[3] = QStringLiteral("0");
    const int result = runAnswered<CDlgFeld47>(dialog, [](CDlgFeld47& open) {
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
        EXPECT_EQ(lines.PaymentMethod[0], QString::fromLatin1(c.method)) << "the input stays";

        MessageBoxScript summaryBoxes;
        CDlgFeld47Summe summary;
        summary.DutyType[0] = QString::fromLatin1(c.dutyType);
        runAnswered<CDlgFeld47Summe>(summary, [&](CDlgFeld47Summe& open) {
            open.activateWindow();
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
        open.reject();
    });
    EXPECT_EQ(summary.PaymentMethod[1], "X") << "Cancel stores nothing";
}

TEST_F(Box47DialogsTest, TheSummaryClearsLinesBelowDutyType100AndTotalsTheLinesKept)
{
    CDlgFeld47Summe summary;
    summary.DutyType = {QStringLiteral("20000"), QString(), QStringLiteral("99"), QStringLiteral("10100")};
    summary.Amount = {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("7"), QStringLiteral("0,5")};
    summary.PaymentMethod = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")};
    runAnswered<CDlgFeld47Summe>(summary, [](CDlgFeld47Summe& open) {
        EXPECT_EQ(edit(open, CDlgFeld47Summe::TotalId)->text(), "157,50");
        clickOk(open);
    });
    EXPECT_EQ(summary.DutyType[1], "");
    EXPECT_EQ(summary.Amount[1], "");
    EXPECT_EQ(summary.PaymentMethod[2], "");
    EXPECT_EQ(summary.Amount[3], "0,50");
    EXPECT_EQ(summary.Total, "100,50");
}

TEST_F(Box47DialogsTest, F2InADutyTypeEditPicksTheCodeAndKeepsTheOtherLines)
{
    CDlgFeld47 dialog;
    dialog.DutyType[2] = QStringLiteral("37");
    ModalRunner::Answering answering;
    answering.add([](QDialog& open) {
        auto& lines = static_cast<CDlgFeld47&>(open);
        lines.activateWindow();
        // F2 outside a duty-type edit does nothing.
        edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn))->setFocus();
        edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn))->setText(QStringLiteral("500"));
        QTest::keyClick(edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn)), Qt::Key_F2);
        EXPECT_EQ(lines.DefaultsEnabled, 0);
        edit(lines, lines.editId(2, CDlgFeld47::DutyTypeColumn))->setFocus();
        EXPECT_EQ(lines.CurrentLine, 2);
        EXPECT_TRUE(lines.control(Box47LinesDialog::DefaultsButtonId)->isEnabled());
        QTest::keyClick(edit(lines, lines.editId(2, CDlgFeld47::DutyTypeColumn)), Qt::Key_F2);
        EXPECT_EQ(edit(lines, lines.editId(2, CDlgFeld47::DutyTypeColumn))->text(), "37000");
        EXPECT_EQ(edit(lines, lines.editId(1, CDlgFeld47::TaxBaseColumn))->text(), "500");
        clickOk(lines);
    });
    answering.add([](QDialog& open) {
        auto& picker = static_cast<CDlgZollArten&>(open);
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
            open.control<QComboBox>(CDlgZollArten::ListId)->setCurrentIndex(22);
            EXPECT_EQ(open.GetDlgItemText(CDlgZollArten::MeaningId), "Biersteuer");
            open.control<QPushButton>(KwbDialog::IdOk)->click();
        });
        EXPECT_EQ(picker.Code, "67000");
    }
}

}  // namespace
