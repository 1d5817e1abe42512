/*
 * Tests the selection rules of the code pickers. FederalStates maps box codes to list rows and
 * back. CountryPicker and CurrencyPicker each keep a name list and a code list, and selecting in
 * one list moves the other. Each case opens a fresh picker with a name and/or code, then checks
 * the code left in the caller's variable and the selected text of both lists. Result hands back
 * code and name only when something is selected.
 */
#include "entry/model/CountryPicker.h"
#include "entry/model/CurrencyPicker.h"
#include "entry/model/FederalStates.h"

#include <gtest/gtest.h>

namespace {

// Gives the text of the list's current selection; the cases expect an empty text when nothing is
// selected.
QString selectedText(const PickerList& list)
{
    return list.GetText(list.GetCurSel());
}

}  // namespace

TEST(CodePickerRulesTest, FederalStateRowsOfBoxNumbers)
{
    struct Case {
        QString code;
        int row;
    };
    // Codes 1 to 16, with or without a leading zero, give their own row, and 99 gives row 17.
    // Anything else gives row 0: 00, 18, three digits, a sign, a name or an empty code.
    const Case cases[] = {{"07", 7}, {"7", 7},  {"1", 1},      {"16", 16}, {"17", 17}, {"99", 17},
                          {"00", 0}, {"18", 0}, {"Bayern", 0}, {"-3", 0},  {"099", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FederalStates::rowForCode(c.code), c.row) << c.code.toStdString();

    const QStringList texts = FederalStates::texts();
    // Row n is texts[n - 1], so row 7 is texts[6] and row 17 is texts[16]; codeForRow pads to two
    // digits.
    ASSERT_EQ(texts.size(), 17);
    EXPECT_EQ(texts[6], QStringLiteral("07 - Rheinland-Pfalz"));
    EXPECT_EQ(texts[16], QStringLiteral("99 - Ausland"));
    EXPECT_EQ(FederalStates::codeForRow(1), QStringLiteral("01"));
    EXPECT_EQ(FederalStates::codeForRow(16), QStringLiteral("16"));
    EXPECT_EQ(FederalStates::codeForRow(17), QStringLiteral("99"));
}

TEST(CodePickerRulesTest, CountryPickerOpensOnNameOrCode)
{
    struct Case {
        QString name;
        QString code;
        QString codeAfter;  // the member after opening
        QString selectedName;
        QString selectedCode;
    };
    // A name opens on the first name starting with it, case ignored, and leaves an empty code
    // empty. With neither name nor code the code becomes DE. An unknown code stays in the variable
    // while the default is selected.
    const Case cases[] = {
        {"deu", "", "", "Deutschland", "DE"},
        {"DEUTSCHL", "", "", "Deutschland", "DE"},
        {"Ver", "", "", "Vereinigte Staaten", "US"},
        {"Xyz", "", "", "", ""},
        {"", "", "DE", "Deutschland", "DE"},
        {"", "de", "de", "Deutschland", "DE"},
        {"", "QQ", "QQ", "Deutschland", "DE"},
        {"", "AE", "AE", "Arab. Emirate, Ver.", "AE"},
        {"", "FR", "FR", QStringLiteral("Déairade-I"), "FR"},
        // A code overrides the name; the name shown is that of the first item of the code.
        {"Azoren", "PT", "PT", "Azoren", "PT"},
        {"Madeira", "PT", "PT", "Azoren", "PT"},
        {"Xyz", "GB", "GB", QStringLiteral("Vereinigtes Königreich"), "GB"},
    };
    for (const Case& c : cases) {
        CountryPicker picker;
        QString code = c.code;
        picker.Open(c.name, code);
        EXPECT_EQ(code, c.codeAfter) << c.name.toStdString() << "/" << c.code.toStdString();
        EXPECT_EQ(selectedText(picker.names()), c.selectedName) << c.name.toStdString() << "/" << c.code.toStdString();
        EXPECT_EQ(selectedText(picker.codes()), c.selectedCode) << c.name.toStdString() << "/" << c.code.toStdString();
    }
}

TEST(CodePickerRulesTest, CountryPickerKeepsItsListsInStepAndReturnsTheNamesRow)
{
    CountryPicker picker;
    QString code = QStringLiteral("AE");
    picker.Open({}, code);
    const PickerList& codes = picker.codes();
    // AE fills two adjacent code rows. The lists move together row by row, so the second AE row
    // selects the second name.
    const int firstAe = codes.FindStringExact("AE");
    ASSERT_EQ(codes.GetText(firstAe + 1), QStringLiteral("AE"));

    // The second AE item stands for Abu Dhabi.
    picker.SelectCode(firstAe + 1);
    EXPECT_EQ(selectedText(picker.names()), QStringLiteral("Abu Dhabi"));
    QString name;
    ASSERT_TRUE(picker.Result(code, name));
    EXPECT_EQ(code, QStringLiteral("AE"));
    EXPECT_EQ(name, QStringLiteral("Abu Dhabi"));

    // A name selects the first item of its code; the result is the name's own row.
    picker.SelectName(picker.names().FindStringExact("Portugal"));
    EXPECT_EQ(picker.codes().GetCurSel(), picker.codes().FindStringExact("PT"));
    ASSERT_TRUE(picker.Result(code, name));
    EXPECT_EQ(code, QStringLiteral("PT"));
    EXPECT_EQ(name, QStringLiteral("Portugal"));
}

TEST(CodePickerRulesTest, CountryPickerWithoutSelectionGivesNoCodeAndNoName)
{
    CountryPicker picker;
    QString code;
    picker.Open(QStringLiteral("Atlantis"), code);
    QString name = QStringLiteral("Atlantis");
    // An unmatched name selects nothing, so Result returns false and empties both outputs, even
    // the name passed in.
    EXPECT_FALSE(picker.Result(code, name));
    EXPECT_EQ(code, QString());
    EXPECT_EQ(name, QString());
}

TEST(CodePickerRulesTest, CurrencyPickerOpensOnItsCode)
{
    struct Case {
        QString code;
        QString codeAfter;
        QString selectedCode;
        QString selectedName;
    };
    // An empty code opens on EUR. A lower-case code finds its entry but stays in the variable as
    // typed. An unknown code selects nothing, so Result fails and sets the output to empty.
    const Case cases[] = {
        {"", "EUR", "EUR", "Euro"},
        {"usd", "usd", "USD", "US-Dollar"},
        {"UGS", "UGS", "UGS", "Uganda-Schilling"},
        {"QQQ", "QQQ", "", ""},
    };
    for (const Case& c : cases) {
        CurrencyPicker picker;
        QString code = c.code;
        picker.Open(code);
        EXPECT_EQ(code, c.codeAfter);
        EXPECT_EQ(selectedText(picker.codes()), c.selectedCode) << c.code.toStdString();
        EXPECT_EQ(selectedText(picker.names()), c.selectedName) << c.code.toStdString();
        QString result = QStringLiteral("vorher");
        EXPECT_EQ(picker.Result(result), !c.selectedCode.isEmpty());
        EXPECT_EQ(result, c.selectedCode);
    }
}

TEST(CodePickerRulesTest, CurrencyPickerWithADoubledNameTakesTheCodeList)
{
    CurrencyPicker picker;
    QString code = QStringLiteral("EUR");
    picker.Open(code);
    // Two name rows hold the same text, and each selects its own code row.
    const int firstPeso = picker.names().FindStringExact(QStringLiteral("Kubanischer Peso"));
    ASSERT_EQ(picker.names().GetText(firstPeso + 1), QStringLiteral("Kubanischer Peso"));

    picker.SelectName(firstPeso + 1);
    EXPECT_EQ(selectedText(picker.codes()), QStringLiteral("CUP"));
    picker.SelectName(firstPeso);
    EXPECT_EQ(selectedText(picker.codes()), QStringLiteral("CUC"));

    // The code CUP selects the first name item, which stands for CUC; CUP stays the result.
    picker.SelectCode(picker.codes().FindStringExact(QStringLiteral("CUP")));
    EXPECT_EQ(picker.names().GetCurSel(), firstPeso);
    ASSERT_TRUE(picker.Result(code));
    EXPECT_EQ(code, QStringLiteral("CUP"));
}
