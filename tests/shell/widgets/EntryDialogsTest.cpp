/*
 * Tests of EhEntryDialogRunner. Given a dialog kind, a number, the box texts and a flag, it opens
 * the matching real dialog modally and fills it from those texts. On OK it returns ok with the
 * dialog's values turned back into texts; on Cancel it returns ok false. ModalRunner::Answering
 * queues one handler per expected dialog, consumed in the order the dialogs open. Each handler
 * records what the dialog shows and presses a button. pending() being 0 at the end proves every
 * queued dialog opened.
 */
#include "entry/widgets/CDlgEH_Default01.h"
#include "entry/widgets/CDlgEH_Default19.h"
#include "entry/widgets/CDlgFeld44Einfuhr.h"
#include "entry/widgets/CDlgFeld47.h"
#include "entry/widgets/CDlgFeld47Summe.h"
#include "entry/widgets/CDlgTextInput3L.h"
#include "entry/widgets/Common_DlgLaenderCode.h"
#include "platform/widgets/ModalRunner.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/widgets/EhEntryDialogRunner.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using Dialog = EhEntryDialogs::Dialog;

// Both callbacks do nothing: the int callback ignores its argument and the other returns nullptr,
// so no test depends on them.
EhEntryDialogRunner runner()
{
    return EhEntryDialogRunner([](int) {}, [] { return nullptr; });
}

// Clicks the real button, so the dialog's own OK or Cancel handling runs and fills or discards its
// members.
void press(QDialog& dialog, int id)
{
    static_cast<KwbDialog&>(dialog).control<QAbstractButton>(id)->click();
}

}  // namespace

TEST(EntryDialogsTest, RunsTheRealDialogWithTheTextsAndGivesBackItsMembers)
{
    EhEntryDialogRunner dialogs = runner();
    ModalRunner::Answering answering;
    QStringList seen;
    answering.add([&](QDialog& open) {
        auto& box1 = static_cast<CDlgEH_Default01&>(open);
        seen << box1.Text1 << box1.Text2 << box1.Text3;
        press(open, KwbDialog::IdOk);
    });
    answering.add([&](QDialog& open) {
        auto& countries = static_cast<Common_DlgLaenderCode&>(open);
        seen << open.windowTitle() << countries.Code;
        press(open, KwbDialog::IdOk);
    });
    answering.add([&](QDialog& open) {
        seen << QString::number(static_cast<CDlgEH_Default19&>(open).Choice);
        press(open, KwbDialog::IdCancel);
    });
    // Three runs, each taking the next queued handler in turn.
    const auto box1 = dialogs.run({Dialog::Box1Presets, 0, {"IM", "A", "T1"}, 0});
    const auto country = dialogs.run({Dialog::Country, 1, {"DE", ""}, 0});
    const auto box19 = dialogs.run({Dialog::Box19Presets, 0, {" 1x"}, 0});
    // The country dialog run with 1 is titled "Bestimmungsland". The box 19 dialog opened with
    // Choice 1 from the text " 1x".
    EXPECT_EQ(seen, (QStringList{"IM", "A", "T1", "Bestimmungsland", "DE", "1"}));
    EXPECT_TRUE(box1.ok);
    EXPECT_EQ(box1.texts, (QStringList{"IM", "A", "T1"}));
    EXPECT_TRUE(country.ok);
    EXPECT_EQ(country.texts.value(0), "DE");
    // Cancel gives ok false and no texts, even though the dialog had been filled.
    EXPECT_FALSE(box19.ok);
    EXPECT_TRUE(box19.texts.isEmpty());
    EXPECT_EQ(answering.pending(), 0);
}

TEST(EntryDialogsTest, OffersTheDialogsTheProgramHas)
{
    const EhEntryDialogRunner dialogs = runner();
    // has() must be true for every kind listed here.
    for (Dialog d : {Dialog::Box1Presets, Dialog::Address, Dialog::Country, Dialog::FederalState, Dialog::Currency,
                     Dialog::Box19Presets, Dialog::Box20Presets, Dialog::Box24Presets, Dialog::Box25Presets,
                     Dialog::Box29Presets, Dialog::Goods, Dialog::Box36Presets, Dialog::Box54Presets, Dialog::Box47,
                     Dialog::Box47Sum, Dialog::StampText, Dialog::Box44})
        EXPECT_TRUE(dialogs.has(d)) << int(d);
}

TEST(EntryDialogsTest, Box47DialogsTakeTheCellsLineByLineAndGiveThemBackWithTheSum)
{
    TestEnvironment::resetRegistry();
    EhEntryDialogRunner dialogs = runner();
    ModalRunner::Answering answering;
    QStringList seen;
    answering.add([&](QDialog& open) {
        auto& lines = static_cast<CDlgFeld47&>(open);
        // Index 1 of each member array holds the second line, which is cells 5 to 9.
        seen << lines.DutyType[1] << lines.TaxBase[1] << lines.Rate[1] << lines.Amount[1] << lines.PaymentMethod[1];
        press(open, KwbDialog::IdOk);
    });
    answering.add([&](QDialog& open) {
        auto& summary = static_cast<CDlgFeld47Summe&>(open);
        seen << summary.DutyType[0] << summary.Amount[0] << summary.PaymentMethod[0];
        press(open, KwbDialog::IdOk);
    });
    // The third handler cancels the repeated Box47 run.
    answering.add([&](QDialog& open) { press(open, KwbDialog::IdCancel); });

    // The cells come five per line (type, base, rate, amount, payment method), so 35 cells hold
    // seven lines.
    QStringList cells(35);
    cells[0] = "10100", cells[3] = "45";  // line 0: type, amount
    cells[5] = "20000", cells[6] = "1000", cells[7] = "19", cells[8] = "12,5", cells[9] = "B";
    const auto lines = dialogs.run({Dialog::Box47, 0, cells, 0});
    QStringList summaryCells(21);
    summaryCells[0] = "20000", summaryCells[1] = "10", summaryCells[2] = "B";
    // The summary cells come three per line (type, amount, payment method), so 21 cells hold seven
    // lines. This sets only the amount of the second line.
    summaryCells[4] = "5";  // an amount without a duty type
    const auto summary = dialogs.run({Dialog::Box47Sum, 0, summaryCells, 0});
    const auto cancelled = dialogs.run({Dialog::Box47, 0, cells, 0});

    // Amounts come back with two decimals and a comma: "12,5" becomes "12,50" and "10" becomes
    // "10,00".
    EXPECT_EQ(seen, (QStringList{"20000", "1000", "19", "12,50", "B", "20000", "10,00", "B"}));
    ASSERT_TRUE(lines.ok);
    // 36 texts: the 35 cells and the sum after them.
    ASSERT_EQ(lines.texts.size(), 36);
    EXPECT_EQ(lines.texts[0], "10100");
    EXPECT_EQ(lines.texts[3], "45,00");
    EXPECT_EQ(lines.texts.mid(5, 5), (QStringList{"20000", "1000", "19", "12,50", "B"}));
    // The sum is 45,00 + 12,50 = 57,50.
    EXPECT_EQ(lines.texts[35], "57,50");
    ASSERT_TRUE(summary.ok);
    ASSERT_EQ(summary.texts.size(), 22);
    EXPECT_EQ(summary.texts.mid(0, 3), (QStringList{"20000", "10,00", "B"}));
    // The summary line with an amount but no duty type comes back empty. Its 5 is left out of the
    // sum, which stays at 10,00.
    EXPECT_EQ(summary.texts.mid(3, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(summary.texts[21], "10,00");
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(answering.pending(), 0);
}

TEST(EntryDialogsTest, Box44AndStampDialogsTakeTheTextAndTheCheckBoxAndGiveThemBackOnOk)
{
    TestEnvironment::resetRegistry();
    EhEntryDialogRunner dialogs = runner();
    ModalRunner::Answering answering;
    QStringList seen;
    answering.add([&](QDialog& open) {
        auto& box44 = static_cast<CDlgFeld44Einfuhr&>(open);
        // The leading "\r\n" of the box text is not shown: the first line is reserved, as
        // ReservedFirstLine 1 records.
        seen << box44.control<QPlainTextEdit>(CDlgFeld44Einfuhr::TextId)->toPlainText()
             << QString::number(box44.ReservedFirstLine);
        // Ticking the check box before OK is what makes the returned flag 1.
        box44.control<QCheckBox>(CDlgFeld44Einfuhr::InputTaxId)->click();
        press(open, KwbDialog::IdOk);
    });
    answering.add([&](QDialog& open) {
        auto& box44 = static_cast<CDlgFeld44Einfuhr&>(open);
        // Toggled and then cancelled: the result has ok false.
        box44.control<QCheckBox>(CDlgFeld44Einfuhr::InputTaxId)->click();
        press(open, KwbDialog::IdCancel);
    });
    answering.add([&](QDialog& open) {
        // The stamp dialog has no parent widget.
        EXPECT_EQ(open.parentWidget(), nullptr);
        seen << static_cast<CDlgTextInput3L&>(open).control<QPlainTextEdit>(CDlgTextInput3L::TextId)->toPlainText();
        press(open, KwbDialog::IdOk);
    });
    const auto box44 = dialogs.run({Dialog::Box44, 0, {"\r\nRechnung 4711"}, 0});
    const auto cancelled = dialogs.run({Dialog::Box44, 0, {"\r\nRechnung 4711"}, 1});
    const auto stamp = dialogs.run({Dialog::StampText, 0, {"\r\nZOLLAMT\r\nHamburg"}, 0});
    // The stamp text loses its leading empty line, and its CRLF is shown as "\n".
    EXPECT_EQ(seen, (QStringList{"Rechnung 4711", "1", "ZOLLAMT\nHamburg"}));
    ASSERT_TRUE(box44.ok);
    // The text goes back with its reserved empty first line, padded with CRLFs to five lines.
    EXPECT_EQ(box44.texts, QStringList{"\r\nRechnung 4711\r\n\r\n\r\n"});
    EXPECT_EQ(box44.flag, 1);
    EXPECT_FALSE(cancelled.ok);
    ASSERT_TRUE(stamp.ok);
    // The stamp text goes back with CRLF and without the leading empty line.
    EXPECT_EQ(stamp.texts, QStringList{"ZOLLAMT\r\nHamburg"});
    EXPECT_EQ(answering.pending(), 0);
}
