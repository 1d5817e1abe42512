/*
 * Tests three code-picking dialogs: a state picker, a country picker with paired code and name
 * lists, and a currency picker. Each case sets values on the dialog, then runs it through
 * runAnswered, whose lambda acts as the clerk while the dialog is open and whose return value is
 * the dialog's result. The lambda reads what the dialog opened on, then ends it with OK, accept,
 * reject or a double-click. Afterwards the test checks the code and name the dialog gives back.
 * Language cases wrap the dialog in a LanguageHost created before it.
 */
#include "entry/model/CountryPicker.h"
#include "entry/model/CurrencyPicker.h"
#include "entry/widgets/Common_DlgBundeslaenderCode.h"
#include "entry/widgets/Common_DlgLaenderCode.h"
#include "entry/widgets/Common_DlgWaehrungsCode.h"
#include "tests/entry/widgets/PickerTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Copies a PickerList's texts in index order, 0 to GetCount()-1, so they can be compared with the
// item texts of a QListWidget; a list with no entries gives an empty QStringList.
QStringList textsOf(const PickerList& list)
{
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts << list.GetText(i);
    return texts;
}

}  // namespace

// A known code opens on its own row, and an empty code opens on the first row, "01". "17" opens on
// "99 - Ausland", while "00", "18" and text that is not a number open on no row. OK without a
// change returns the shown row's number, or "00" when no row was shown.
TEST(CodePickersTest, StatePickerOpensOnTheBoxNumberAndReturnsTwoDigits)
{
    struct Case {
        QString code;
        QString shown;
        QString result;  // after OK without a change
    };
    const Case cases[] = {
        {"07", "07 - Rheinland-Pfalz", "07"},
        {"99", "99 - Ausland", "99"},
        {"", "01 - Schleswig-Holstein", "01"},
        {"17", "99 - Ausland", "99"},
        // No row: "00", so that no number outside the list reaches the paper (box 17 B).
        {"00", "", "00"},
        {"18", "", "00"},
        {"Bayern", "", "00"},
    };
    for (const Case& c : cases) {
        Common_DlgBundeslaenderCode dialog;
        dialog.SetCode(c.code);
        QString shown;
        // Control 1 is pressed, and the run must end with KwbDialog::IdOk.
        EXPECT_EQ(runAnswered<Common_DlgBundeslaenderCode>(dialog,
                                                           [&](Common_DlgBundeslaenderCode& open) {
                                                               shown = currentText(open.list());
                                                               open.control<QPushButton>(1)->click();
                                                           }),
                  KwbDialog::IdOk);
        // The preset code is streamed into any failure message so that it names the failing case.
        EXPECT_EQ(shown, c.shown) << c.code.toStdString();
        EXPECT_EQ(dialog.GetCode(), c.result) << c.code.toStdString();
    }
}

// SetCodeA takes bytes, and the list has 17 rows: rows 0 to 15 are states 01 to 16, and row 16 is
// "99". A click followed by accept returns the clicked row's code, and a double-click alone ends
// with IdOk. Title replaces the default window title.
TEST(CodePickersTest, StatePickerChoiceTitleCancelAndDoubleClick)
{
    Common_DlgBundeslaenderCode abroad;
    abroad.SetCodeA(QByteArray("05"));
    QString title;
    runAnswered<Common_DlgBundeslaenderCode>(abroad, [&](Common_DlgBundeslaenderCode& open) {
        title = open.windowTitle();
        EXPECT_EQ(itemTexts(open.list()).size(), 17);
        // Row 16, the last of the 17 rows, replaces the preset "05" with "99".
        clickItem(open.list(), 16);
        open.accept();
    });
    EXPECT_EQ(title, QStringLiteral("Ländernummer (Inland)"));
    EXPECT_EQ(abroad.Code, QStringLiteral("99"));

    Common_DlgBundeslaenderCode titled;
    titled.Title = QStringLiteral("Ursprungsregion");
    titled.SetCode(QStringLiteral("09"));
    EXPECT_EQ(runAnswered<Common_DlgBundeslaenderCode>(titled,
                                                       [&](Common_DlgBundeslaenderCode& open) {
                                                           title = open.windowTitle();
                                                           // Row 2 would be "03", but reject keeps the preset
                                                           // "09" in Code.
                                                           clickItem(open.list(), 2);
                                                           open.reject();
                                                       }),
              KwbDialog::IdCancel);
    EXPECT_EQ(title, QStringLiteral("Ursprungsregion"));
    EXPECT_EQ(titled.Code, QStringLiteral("09"));

    Common_DlgBundeslaenderCode doubled;
    EXPECT_EQ(runAnswered<Common_DlgBundeslaenderCode>(
                  doubled, [&](Common_DlgBundeslaenderCode& open) { doubleClickItem(open.list(), 15); }),
              KwbDialog::IdOk);
    EXPECT_EQ(doubled.Code, QStringLiteral("16"));

    EXPECT_EQ(Common_DlgBundeslaenderCode::GetStateText(1), QStringLiteral("01 - Schleswig-Holstein"));
    EXPECT_EQ(Common_DlgBundeslaenderCode::GetStateText(16), QStringLiteral("16 - Thüringen"));
    // GetStateText covers only 1 to 16, so 17 gives an empty text even though the dialog maps code
    // "17" onto the "99" row.
    EXPECT_EQ(Common_DlgBundeslaenderCode::GetStateText(17), QString());
    EXPECT_EQ(Common_DlgBundeslaenderCode::GetStateText(0), QString());
}

// Both lists must match the CountryPicker rules entry by entry and in order, and the name label
// must read "Land".
TEST(CodePickersTest, CountryPickerListsAreThoseOfItsRules)
{
    Common_DlgLaenderCode dialog;
    runAnswered<Common_DlgLaenderCode>(dialog, [](Common_DlgLaenderCode& open) {
        const CountryPicker rules;
        EXPECT_EQ(itemTexts(open.codeList()), textsOf(rules.codes()));
        EXPECT_EQ(itemTexts(open.nameList()), textsOf(rules.names()));
        // The code list has one entry per name, so codes repeat; 352 is the row count, not the
        // number of distinct codes.
        EXPECT_EQ(open.codeList()->count(), 352);
        EXPECT_EQ(open.control<QLabel>(Common_DlgLaenderCode::NameLabelId)->text(), QStringLiteral("Land"));
        open.reject();
    });
}

// The case table shows which rows the dialog opens on. A name is matched regardless of case
// ("dEUTs" opens on "Deutschland"), and when the name is empty a code is matched regardless of
// case ("de"). An unknown code "QQ" opens on Deutschland, and a name together with its code opens
// on that name. "Atlantis" matches nothing, so nothing is selected and empty strings come back.
TEST(CodePickersTest, CountryPickerOpensOnNameOrCodeWithoutFiringItsOwnRules)
{
    struct Case {
        QString name;
        QString code;
        QString shownName;
        QString shownCode;
    };
    const Case cases[] = {
        {"dEUTs", "", "Deutschland", "DE"}, {"Ver", "", "Vereinigte Staaten", "US"}, {"", "de", "Deutschland", "DE"},
        {"", "QQ", "Deutschland", "DE"},    {"Azoren", "PT", "Azoren", "PT"},        {"Atlantis", "", "", ""},
    };
    for (const Case& c : cases) {
        Common_DlgLaenderCode dialog;
        dialog.SetName(c.name);
        dialog.SetCode(c.code);
        // The spies are attached before the run, so they catch any itemSelectionChanged emitted
        // while the dialog selects its opening rows. Both counts must stay zero.
        QSignalSpy nameChanges(dialog.nameList(), &QListWidget::itemSelectionChanged);
        QSignalSpy codeChanges(dialog.codeList(), &QListWidget::itemSelectionChanged);
        runAnswered<Common_DlgLaenderCode>(dialog, [&](Common_DlgLaenderCode& open) {
            EXPECT_EQ(currentText(open.nameList()), c.shownName) << c.name.toStdString();
            EXPECT_EQ(currentText(open.codeList()), c.shownCode) << c.name.toStdString();
            open.accept();
        });
        EXPECT_EQ(nameChanges.count(), 0);
        EXPECT_EQ(codeChanges.count(), 0);
        // Nothing chosen ("Atlantis" in box 16): no code and no name come back.
        EXPECT_EQ(dialog.GetCode(), c.shownCode);
        // GetName, like GetCode, returns what was shown when OK was pressed.
        EXPECT_EQ(dialog.GetName(), c.shownName);
    }
}

// A click in either list selects the matching row in the other list. OK then returns both the code
// and the name.
TEST(CodePickersTest, CountryPickerFollowsTheClerksChoiceInEitherList)
{
    Common_DlgLaenderCode byCode;
    byCode.SetCode(QStringLiteral("DE"));
    EXPECT_EQ(runAnswered<Common_DlgLaenderCode>(byCode,
                                                 [](Common_DlgLaenderCode& open) {
                                                     // Codes repeat, one row per name. indexOf finds the
                                                     // first "AE" row, and the row after it is the one
                                                     // whose name is "Abu Dhabi".
                                                     const int firstAe = itemTexts(open.codeList()).indexOf("AE");
                                                     clickItem(open.codeList(), firstAe + 1);
                                                     EXPECT_EQ(currentText(open.nameList()),
                                                               QStringLiteral("Abu Dhabi"));
                                                     open.control<QPushButton>(1)->click();
                                                 }),
              KwbDialog::IdOk);
    EXPECT_EQ(byCode.Code, QStringLiteral("AE"));
    EXPECT_EQ(byCode.Name, QStringLiteral("Abu Dhabi"));

    Common_DlgLaenderCode byName;
    EXPECT_EQ(runAnswered<Common_DlgLaenderCode>(byName,
                                                 [](Common_DlgLaenderCode& open) {
                                                     const int madeira = itemTexts(open.nameList()).indexOf("Madeira");
                                                     // A double-click in the name list ends with IdOk and
                                                     // also returns the code of that row, "PT".
                                                     doubleClickItem(open.nameList(), madeira);
                                                 }),
              KwbDialog::IdOk);
    EXPECT_EQ(byName.Code, QStringLiteral("PT"));
    EXPECT_EQ(byName.Name, QStringLiteral("Madeira"));

    Common_DlgLaenderCode cancelled;
    cancelled.SetCode(QStringLiteral("FR"));
    EXPECT_EQ(runAnswered<Common_DlgLaenderCode>(cancelled,
                                                 [](Common_DlgLaenderCode& open) {
                                                     clickItem(open.nameList(), 3);
                                                     open.reject();
                                                 }),
              KwbDialog::IdCancel);
    EXPECT_EQ(cancelled.Code, QStringLiteral("FR"));
    // Cancel leaves Code at the preset "FR". Name stays empty because no name was set, even though
    // row 3 was clicked.
    EXPECT_EQ(cancelled.Name, QString());
}

// Kinds 1 to 4 each choose their own caption, and any other kind (0 and 5 here) falls back to
// "Ländercodes". Language 1 gives the English texts. The "&" in the code label marks the Qt
// keyboard shortcut letter.
TEST(CodePickersTest, CountryPickerCaptionsAndTextsFollowKindAndLanguage)
{
    struct Case {
        int language;
        int kind;
        QString caption;
        QString codeLabel;
        QString okTip;
    };
    const Case cases[] = {
        {0, 1, "Bestimmungsland", QStringLiteral("Länder-\n&code"), "Dialog beenden und alle Daten sichern"},
        {0, 2, "Ursprungsland", QStringLiteral("Länder-\n&code"), "Dialog beenden und alle Daten sichern"},
        {0, 3, "Versendungsland", QStringLiteral("Länder-\n&code"), "Dialog beenden und alle Daten sichern"},
        {0, 4, "Erzeugungsland", QStringLiteral("Länder-\n&code"), "Dialog beenden und alle Daten sichern"},
        {0, 0, QStringLiteral("Ländercodes"), QStringLiteral("Länder-\n&code"),
         "Dialog beenden und alle Daten sichern"},
        {0, 5, QStringLiteral("Ländercodes"), QStringLiteral("Länder-\n&code"),
         "Dialog beenden und alle Daten sichern"},
        {1, 2, "Country of origin", "Country\n&code", "Close the dialog and save all data"},
        {1, 0, "Country codes", "Country\n&code", "Close the dialog and save all data"},
    };
    for (const Case& c : cases) {
        // The host lives for one iteration and is created before the dialog, so the dialog is
        // built in that language.
        const LanguageHost host(c.language);
        Common_DlgLaenderCode dialog;
        dialog.SetKind(c.kind);
        runAnswered<Common_DlgLaenderCode>(dialog, [&](Common_DlgLaenderCode& open) {
            EXPECT_EQ(open.windowTitle(), c.caption);
            EXPECT_EQ(open.control<QLabel>(Common_DlgLaenderCode::CodeLabelId)->text(), c.codeLabel);
            EXPECT_EQ(open.toolTipText(KwbDialog::IdOk), c.okTip);
            open.reject();
        });
        // CodeLabel keeps the label text after the dialog has closed.
        EXPECT_EQ(dialog.CodeLabel, c.codeLabel);
    }
}

// An empty code opens on "EUR" and "Euro", and a lower-case "usd" is matched as "USD". Unknown
// codes select nothing and give back an empty code. Clicking a name selects its code, and
// double-clicking a code ends with OK.
TEST(CodePickersTest, CurrencyPickerOpensOnItsCodeAndFollowsTheClerk)
{
    struct Case {
        QString code;
        QString shownCode;
        QString shownName;
    };
    const Case cases[] = {
        {"", "EUR", "Euro"}, {"usd", "USD", "US-Dollar"}, {"UGS", "UGS", "Uganda-Schilling"}, {"QQQ", "", ""},
        {"XYZ", "", ""},
    };
    for (const Case& c : cases) {
        Common_DlgWaehrungsCode dialog;
        dialog.SetCode(c.code);
        runAnswered<Common_DlgWaehrungsCode>(dialog, [&](Common_DlgWaehrungsCode& open) {
            EXPECT_EQ(currentText(open.codeList()), c.shownCode) << c.code.toStdString();
            EXPECT_EQ(currentText(open.nameList()), c.shownName) << c.code.toStdString();
            open.accept();
        });
        // Nothing chosen ("XYZ" in box 22 A): an empty code, never one in no list.
        EXPECT_EQ(dialog.GetCode(), c.shownCode);
    }

    Common_DlgWaehrungsCode peso;
    EXPECT_EQ(runAnswered<Common_DlgWaehrungsCode>(peso,
                                                   [](Common_DlgWaehrungsCode& open) {
                                                       // Counted from the first "Kubanischer Peso" row, the
                                                       // next row is the one whose code is "CUP".
                                                       const int first =
                                                           itemTexts(open.nameList()).indexOf("Kubanischer Peso");
                                                       clickItem(open.nameList(), first + 1);
                                                       EXPECT_EQ(currentText(open.codeList()), QStringLiteral("CUP"));
                                                       open.control<QPushButton>(1)->click();
                                                   }),
              KwbDialog::IdOk);
    EXPECT_EQ(peso.Code, QStringLiteral("CUP"));

    Common_DlgWaehrungsCode byCode;
    EXPECT_EQ(runAnswered<Common_DlgWaehrungsCode>(byCode,
                                                   [](Common_DlgWaehrungsCode& open) {
                                                       // The double-click on the "CHF" row alone ends the
                                                       // run with IdOk.
                                                       doubleClickItem(open.codeList(),
                                                                       itemTexts(open.codeList()).indexOf("CHF"));
                                                   }),
              KwbDialog::IdOk);
    EXPECT_EQ(byCode.Code, QStringLiteral("CHF"));
}

// With language 1, the title, the button texts and the tooltips are English. F1 calls the host's
// help exactly once, which is counted in helpShown.
TEST(CodePickersTest, CurrencyPickerSpeaksTheLanguageOfTheProgram)
{
    const LanguageHost host(1);
    Common_DlgWaehrungsCode dialog;
    runAnswered<Common_DlgWaehrungsCode>(dialog, [&](Common_DlgWaehrungsCode& open) {
        EXPECT_EQ(open.windowTitle(), QStringLiteral("Currency codes"));
        EXPECT_EQ(open.GetDlgItemText(KwbDialog::IdCancel), QStringLiteral("Cancel"));
        EXPECT_EQ(open.toolTipText(Common_DlgWaehrungsCode::NameListId),
                  QStringLiteral("Choose the currency in this window"));
        QTest::keyClick(&open, Qt::Key_F1);
        EXPECT_EQ(host.helpShown, 1);
        open.reject();
    });
}
