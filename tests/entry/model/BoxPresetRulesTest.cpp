/*
 * Tests for the rules behind the preset boxes, each turning a stored box text into a dialog
 * selection and back. Declaration texts map to button indices by exact match. Delivery terms map
 * to radio buttons, with free text for anything else. Transaction pairs and transport modes map to
 * list rows, and preference codes to two list positions. Date-and-place texts and the sortable
 * customs office list are also covered. Most rules take the current selection and keep it when the
 * input cannot be placed.
 */
#include "entry/model/BoxPresetRules.h"
#include "entry/model/BoxPresetTables.h"
#include "entry/model/CustomsOfficeList.h"

#include <gtest/gtest.h>

TEST(BoxPresetRulesTest, DeclarationTextsSelectTheirButtonsExactly)
{
    struct Case {
        int group;
        QString text;
        int index;
    };
    // Matching is exact and case-sensitive: "COM" and "im" find nothing and give -1, and so does
    // an empty text.
    const Case cases[] = {{0, "IM", 2}, {0, "CO", 3}, {0, "COM", -1}, {0, "im", -1},   {1, "A", 0},
                          {1, "Z", 8},  {1, "0", -1}, {2, "T1", 0},   {2, "T2LSM", 7}, {2, "", -1}};
    for (const Case& c : cases) {
        const auto texts = BoxPresetTables::declarationTexts(c.group);
        EXPECT_EQ(BoxPresetRules::declarationIndex(texts, c.text), c.index) << c.group << c.text.toStdString();
    }
    const auto transit = BoxPresetTables::declarationTexts(2);
    EXPECT_EQ(BoxPresetRules::declarationText(transit, 4), QStringLiteral("T2L"));
    // An index of -1, meaning no button, gives an empty text.
    EXPECT_EQ(BoxPresetRules::declarationText(transit, -1), QString());
}

TEST(BoxPresetRulesTest, DeliveryTermsOfTheBoxText)
{
    struct Case {
        QString code;
        QString upper;
        int radioIndex;
        QString otherText;
        QString resultUnchanged;
    };
    // A known code is upper-cased and gets its own radio index, and the result gives the same code
    // back unchanged. A code followed by more words, like "fob Hamburg", gets index 0 and keeps
    // the whole upper-cased text as the other text.
    const Case cases[] = {
        {"fob", "FOB", 4, "", "FOB"},  {"EXW", "EXW", 1, "", "EXW"},
        {"xxx", "XXX", 14, "", "XXX"}, {"fob Hamburg", "FOB HAMBURG", 0, "FOB HAMBURG", "FOB HAMBURG"},
        {"", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto choice = BoxPresetRules::deliveryTermOnOpening(c.code, 0);
        EXPECT_EQ(choice.code, c.upper);
        EXPECT_EQ(choice.radioIndex, c.radioIndex) << c.code.toStdString();
        EXPECT_EQ(choice.otherText, c.otherText);
        EXPECT_EQ(BoxPresetRules::deliveryTermResult(choice.radioIndex, choice.code), c.resultUnchanged);
    }
    // An unplaceable code keeps the current radio index passed in, here 3.
    EXPECT_EQ(BoxPresetRules::deliveryTermOnOpening(QStringLiteral("ZZZ"), 3).radioIndex, 3);
    // A chosen radio index outranks the stored code: index 5 gives CFR even though FOB was passed.
    // With -1, the passed code is kept.
    EXPECT_EQ(BoxPresetRules::deliveryTermResult(5, QStringLiteral("FOB")), QStringLiteral("CFR"));
    EXPECT_EQ(BoxPresetRules::deliveryTermResult(-1, QStringLiteral("FOB")), QStringLiteral("FOB"));
}

TEST(BoxPresetRulesTest, TransactionRowsOfTwoDigits)
{
    struct Case {
        int first;
        int second;
        int current;
        int row;
    };
    // A valid digit pair gives its row, with 1 1 at row 0 and 9 9 at row 24. A pair with a zero, a
    // digit above nine or a negative digit keeps the current row, for example 0 5 with current 7
    // gives 7.
    const Case cases[] = {{3, 1, 0, 8}, {6, 1, 0, 14}, {6, 9, 0, 18}, {9, 9, 0, 24}, {1, 1, 5, 0}, {8, 5, 0, 21},
                          {0, 0, 0, 0}, {0, 5, 7, 7},  {4, 0, 3, 3},  {10, 1, 2, 2}, {-1, 1, 4, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(BoxPresetRules::transactionListIndex(c.first, c.second, c.current), c.row)
            << c.first << " " << c.second;
    const auto rows = BoxPresetTables::transactionRows();
    // 25 rows, so 9 9 at row 24 is the last one.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(BoxPresetTables::transactionRowText(rows[14]), QStringLiteral("6 3"));
}

TEST(BoxPresetRulesTest, TransportModeRowsAndCodes)
{
    struct Case {
        int code;
        int row;
    };
    // Codes of 1 or below share row 0, and 6 shares row 4 with 5. Codes above 9 have no row and
    // give -1.
    const Case cases[] = {{-4, 0}, {0, 0}, {1, 0}, {5, 4}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, -1}, {99, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(BoxPresetRules::transportModeRow(c.code), c.row) << c.code;
    // Row to code runs the other way and skips 6, so eight rows cover codes 1 to 9. Row -1 gives
    // code 0.
    const int codes[] = {1, 2, 3, 4, 5, 7, 8, 9};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(BoxPresetRules::transportModeCode(row), codes[row]) << row;
    EXPECT_EQ(BoxPresetRules::transportModeCode(-1), 0);
}

TEST(BoxPresetRulesTest, PreferenceCodesSelectBothLists)
{
    struct Case {
        QString code;
        int first;
        int last;
    };
    // Empty, short, negative or unreadable codes select the first entry of both lists. Codes past
    // the top select the last entries: 999 gives the same pair as 399.
    const Case cases[] = {{"215", 1, 2}, {"100", 0, 0}, {"329", 2, 7}, {"45", 0, 0},  {"", 0, 0},
                          {"118", 0, 3}, {"109", 0, 0}, {"110", 0, 1}, {"224", 1, 5}, {"250", 1, 9},
                          {"399", 2, 9}, {"999", 2, 9}, {"3xx", 0, 0}, {"140", 0, 8}, {"-200", 0, 0}};
    for (const Case& c : cases) {
        const auto choice = BoxPresetRules::preferenceOnOpening(c.code);
        EXPECT_EQ(choice.firstIndex, c.first) << c.code.toStdString();
        EXPECT_EQ(choice.lastIndex, c.last) << c.code.toStdString();
    }
}

TEST(BoxPresetRulesTest, DateAndPlaceTexts)
{
    struct Case {
        QString place;
        QDate date;
        QString text;
    };
    // The place loses only its trailing whitespace, so " Kiel" keeps its leading blank. A blank
    // place leaves just the date. Day and month carry no leading zero.
    const Case cases[] = {
        {"Hamburg ", QDate(2021, 3, 5), "Hamburg, 5.3.2021"},
        {"", QDate(2021, 3, 5), "5.3.2021"},
        {" \t ", QDate(2021, 3, 5), "5.3.2021"},
        {" Kiel", QDate(2021, 12, 24), " Kiel, 24.12.2021"},
        {QStringLiteral("Lübeck"), QDate(2009, 10, 1), QStringLiteral("Lübeck, 1.10.2009")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxPresetRules::datePlaceText(c.place, c.date), c.text);
    // Trailing blanks and line ends are dropped together.
    EXPECT_EQ(BoxPresetRules::trimmedPlace(QStringLiteral("Hamburg \r\n")), QStringLiteral("Hamburg"));
}

namespace {

// Collects one column of the list in its current display order, so sort results can be compared as
// plain string lists.
QStringList column(const CustomsOfficeList& list, int col)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.text(i, col);
    return texts;
}

}  // namespace

TEST(BoxPresetRulesTest, CustomsOfficesSortOnTheirColumnWithPlaceAsTieBreak)
{
    using L = CustomsOfficeList;
    struct Case {
        int column;
        int direction;
        QStringList firstPlaces;
        QStringList firstKeys;
    };
    // Each case names the sort column and direction, then the first places and the first keys in
    // the sorted column. The place column shows the tie-break among equal keys.
    const Case cases[] = {
        {L::Area,
         L::Ascending,
         {QStringLiteral("Bad Säckingen"), "Basel", "Basel-Bad. Güterbahnhof"},
         {"Allgemein", "Allgemein", "Allgemein"}},
        // Equal areas stay ordered by place ascending in the descending sort too.
        {L::Area,
         L::Descending,
         {"Burgstaaken", "Flensburg-Hafen", "Heiligenhafen"},
         {"See (Ostsee)", "See (Ostsee)", "See (Ostsee)"}},
        {L::Place,
         L::Ascending,
         {"Augsburg-Flughafen", "Bad Säckingen", "Baden-Airport"},
         {"Augsburg-Flughafen", QStringLiteral("Bad Säckingen"), "Baden-Airport"}},
        // Code units, no locale: Ö comes after every ASCII letter.
        {L::Place,
         L::Descending,
         {QStringLiteral("Öhningen"), "Wyk", "Wolgast"},
         {QStringLiteral("Öhningen"), "Wyk", "Wolgast"}},
        {L::Code, L::Ascending, {"Berlin-Schönefeld-Flughafen"}, {"DE002102"}},
        {L::OfficeType,
         L::Ascending,
         {"Augsburg-Flughafen", "Baden-Airport"},
         {"Abfertigungsstelle", "Abfertigungsstelle"}},
    };
    for (const Case& c : cases) {
        L list;
        list.Sort(c.column, c.direction);
        // The list always holds 118 offices, whichever order it is sorted in.
        ASSERT_EQ(list.count(), 118);
        EXPECT_EQ(column(list, L::Place).mid(0, c.firstPlaces.size()), c.firstPlaces) << c.column << c.direction;
        EXPECT_EQ(column(list, c.column).mid(0, c.firstKeys.size()), c.firstKeys) << c.column << c.direction;
    }
}

TEST(BoxPresetRulesTest, CustomsOfficeOrderDetails)
{
    using L = CustomsOfficeList;
    L list;
    list.Sort(L::Area, L::Ascending);
    const QStringList areas = column(list, L::Area);
    // "See (HB)" sorts before "See (HH)", so areas are compared as whole strings, not just up to
    // the parenthesis.
    EXPECT_LT(areas.indexOf("See (HB)"), areas.indexOf("See (HH)"));
    const QStringList places = column(list, L::Place);
    // A place sorts directly before the same place with a suffix, because the shorter string comes
    // first.
    EXPECT_EQ(places.indexOf("Friedrichshafen") + 1, places.indexOf(QStringLiteral("Friedrichshafen-Fähre")));
    // A blank before a hyphen, by code unit.
    EXPECT_LT(places.indexOf(QStringLiteral("Frankfurt a. M. – Flughafenüberwachung")),
              places.indexOf(QStringLiteral("Frankfurt a. M.-Flughafen – Fracht")));
    // Walks the whole sorted list: neighbours with equal areas must rise by place, and any other
    // neighbours must rise by area. Both must be strict, so the test also rules out duplicate
    // area-and-place pairs.
    for (int i = 1; i < list.count(); ++i) {
        if (areas[i - 1] == areas[i]) {
            EXPECT_LT(places[i - 1], places[i]);
        } else {
            EXPECT_LT(areas[i - 1], areas[i]);
        }
    }
    EXPECT_EQ(list.text(list.FindCode("DE004851"), L::Place), QStringLiteral("Hamburg-Waltershof"));
    // FindCode compares case-sensitively, and a miss gives -1.
    EXPECT_EQ(list.FindCode("de004851"), -1);
    // Row 200 lies past the 118 offices and gives an empty text rather than failing.
    EXPECT_EQ(list.text(200, L::Code), QString());
}

TEST(BoxPresetRulesTest, HeaderClicksTurnTheDirectionOfTheSortColumnOnly)
{
    struct Case {
        int column;
        int sortColumn;
        int direction;
        int newColumn;
        int newDirection;
    };
    // Clicking the sort column flips the direction between 0 and 1. Clicking another column makes
    // it the sort column and keeps the direction as it was.
    const Case cases[] = {{1, 1, 1, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 0}, {3, 1, 1, 3, 1}};
    for (const Case& c : cases) {
        int column = c.sortColumn;
        int direction = c.direction;
        CustomsOfficeList::HeaderClicked(c.column, column, direction);
        EXPECT_EQ(column, c.newColumn);
        EXPECT_EQ(direction, c.newDirection);
    }
}
