/*
 * Tests the preset pickers for boxes 1, 19, 20, 24, 25, 29, 36 and 54. Each case sets the dialog's
 * input fields and runs it modally through runAnswered. The callback checks which radio button,
 * list row or combo entry is selected and what the description labels say, may pick another, and
 * closes with OK or reject. The output fields are then compared with what was chosen. Description
 * labels are compared with StringTable entries by number. The box 29 tests also check header-click
 * sorting and the direction of the drawn sort arrow. The box 54 tests read and write Profile
 * settings, and their fixture resets the registry before each test.
 */
#include "entry/model/BoxPresetTables.h"
#include "entry/widgets/CDlgEH_Default01.h"
#include "entry/widgets/CDlgEH_Default19.h"
#include "entry/widgets/CDlgEH_Default20.h"
#include "entry/widgets/CDlgEH_Default24.h"
#include "entry/widgets/CDlgEH_Default25.h"
#include "entry/widgets/CDlgEH_Default29.h"
#include "entry/widgets/CDlgEH_Default36.h"
#include "entry/widgets/CDlgEH_Default54.h"
#include "platform/model/Profile.h"
#include "resources/StringTable.h"
#include "tests/entry/model/FakeEntryEnvironment.h"
#include "tests/entry/widgets/PickerTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// Reads the check state of the radio button with that control id.
bool checked(const KwbDialog& dialog, int id)
{
    return dialog.control<QRadioButton>(id)->isChecked();
}

// Clicks with the mouse, so the button goes through the same click handling as for a clerk.
void clickRadio(KwbDialog& dialog, int id)
{
    QTest::mouseClick(dialog.control<QRadioButton>(id), Qt::LeftButton);
}

void clickOk(KwbDialog& dialog)
{
    dialog.control<QPushButton>(KwbDialog::IdOk)->click();
}

}  // namespace

TEST(BoxPresetPickersTest, Box1OpensOnItsThreeTextsAndGivesBackTheChosenOnes)
{
    struct Case {
        QString in[3];
        // A button counts as checked when its objectName, read as a number, equals the id given
        // for its group.
        int checkedIds[3];  // 0: none in that group
        QString clickOn;  // a button text the clerk picks, or empty
        QString out[3];
    };
    // Matching is exact: "COM" matches no button although "CO" exists, and "im" does not match
    // "IM". A group with no match has no button checked and gives an empty text on OK, unless the
    // clerk clicks a button in it, as "T2L" and "EX" show.
    const Case cases[] = {
        {{"IM", "A", "T1"}, {1019, 1022, 1031}, {}, {"IM", "A", "T1"}},
        {{"CO", "Z", "T2LSM"}, {1020, 1030, 1040}, {}, {"CO", "Z", "T2LSM"}},
        // Texts no button carries: no button, and OK gives an empty text for its group.
        {{"COM", "A", ""}, {0, 1022, 0}, {}, {"", "A", ""}},
        {{"COM", "A", ""}, {0, 1022, 0}, "T2L", {"", "A", "T2L"}},
        {{"IM", "A", "XYZ"}, {1019, 1022, 0}, {}, {"IM", "A", ""}},
        {{"im", "", "T2"}, {0, 0, 1032}, "EX", {"EX", "", "T2"}},
    };
    for (const Case& c : cases) {
        CDlgEH_Default01 dialog;
        dialog.Text1 = c.in[0];
        dialog.Text2 = c.in[1];
        dialog.Text3 = c.in[2];
        EXPECT_EQ(runAnswered<CDlgEH_Default01>(
                      dialog,
                      [&](CDlgEH_Default01& open) {
                          // Each of the three groups is checked button by button, so a wrongly
                          // checked extra button fails as well as a missing one.
                          for (int g = 0; g < 3; ++g) {
                              const int first = CDlgEH_Default01::FirstRadioIds[g];
                              const int expected = c.checkedIds[g];
                              const auto group = open.radioGroup(first);
                              for (QAbstractButton* button : group)
                                  EXPECT_EQ(button->isChecked(), button->objectName().toInt() == expected)
                                      << c.in[g].toStdString() << " " << button->objectName().toStdString();
                          }
                          if (!c.clickOn.isEmpty()) {
                              // The radio button to click is found by its caption among all
                              // controls, whichever group it belongs to.
                              for (QWidget* widget : open.controls()) {
                                  auto* radio = qobject_cast<QRadioButton*>(widget);
                                  if (radio && radio->text() == c.clickOn)
                                      QTest::mouseClick(radio, Qt::LeftButton);
                              }
                          }
                          clickOk(open);
                      }),
                  KwbDialog::IdOk);
        EXPECT_EQ(dialog.Text1, c.out[0]);
        EXPECT_EQ(dialog.Text2, c.out[1]);
        EXPECT_EQ(dialog.Text3, c.out[2]);
    }
}

TEST(BoxPresetPickersTest, Box1ShowsTheCodesInPlaceOfTheTemplateCaptions)
{
    CDlgEH_Default01 dialog;
    runAnswered<CDlgEH_Default01>(dialog, [](CDlgEH_Default01& open) {
        // The 22 captions in group order: five in the first group, nine in the second and eight in
        // the third.
        const QStringList expected = {"EU", "EX", "IM", "CO", "IN", "A",   "B", "C",   "D",    "E",    "F",
                                      "X",  "Y",  "Z",  "T1", "T2", "T2F", "T", "T2L", "T2LF", "T2SM", "T2LSM"};
        QStringList shown;
        for (int first : CDlgEH_Default01::FirstRadioIds) {
            for (QAbstractButton* button : open.radioGroup(first))
                shown << button->text();
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(open.windowTitle(), QStringLiteral("Vorgaben für Feld 1"));
        open.reject();
    });
}

TEST(BoxPresetPickersTest, Box19ChoosesContainerOrNot)
{
    struct Case {
        int in;
        bool first;
        bool second;
        int clickId;  // 0: no click
        int out;
    };
    // Choice 1 checks button 1018 and Choice 0 checks button 1017. A click switches between them.
    // Any other value, such as 5, checks neither and comes back unchanged on OK.
    const Case cases[] = {{1, false, true, 0, 1},
                          {0, true, false, 0, 0},
                          {0, true, false, 1018, 1},
                          {1, false, true, 1017, 0},
                          {5, false, false, 0, 5}};
    for (const Case& c : cases) {
        CDlgEH_Default19 dialog;
        dialog.Choice = c.in;
        runAnswered<CDlgEH_Default19>(dialog, [&](CDlgEH_Default19& open) {
            EXPECT_EQ(checked(open, 1017), c.first) << c.in;
            EXPECT_EQ(checked(open, 1018), c.second) << c.in;
            // The tooltip on OK must equal the string table entry 259.
            EXPECT_EQ(open.toolTipText(KwbDialog::IdOk), StringTable::load(259));
            if (c.clickId)
                clickRadio(open, c.clickId);
            clickOk(open);
        });
        EXPECT_EQ(dialog.Choice, c.out) << c.in;
    }
}

TEST(BoxPresetPickersTest, Box20DeliveryTerms)
{
    struct Case {
        QString in;
        int checkedId;
        QString otherCaption;
        int clickId;
        QString out;
    };
    // Matching ignores case, and OK stores the code in upper case: "fob" becomes "FOB". A text
    // that no button carries checks button 1017 with the upper-cased text as its caption, and "&"
    // is doubled so the caption shows it literally. With an empty code, 1017 has an empty caption
    // and OK gives an empty code.
    const Case cases[] = {
        {"fob", 1021, "", 0, "FOB"},
        {"fob Hamburg", 1017, "FOB HAMBURG", 0, "FOB HAMBURG"},
        {"", 1017, "", 0, ""},
        {"fob", 1021, "", 1023, "CIF"},
        {"Ab Lager & Co", 1017, "AB LAGER && CO", 1031, "XXX"},
        {"DDP", 1030, "", 1017, "DDP"},
    };
    for (const Case& c : cases) {
        CDlgEH_Default20 dialog;
        dialog.Code = c.in;
        EXPECT_EQ(runAnswered<CDlgEH_Default20>(dialog,
                                                [&](CDlgEH_Default20& open) {
                                                    EXPECT_TRUE(checked(open, c.checkedId)) << c.in.toStdString();
                                                    EXPECT_EQ(open.GetDlgItemText(1017), c.otherCaption);
                                                    if (c.clickId)
                                                        clickRadio(open, c.clickId);
                                                    clickOk(open);
                                                }),
                  KwbDialog::IdOk);
        EXPECT_EQ(dialog.Code, c.out) << c.in.toStdString();
    }

    // Even when the dialog is rejected, the code has been upper-cased on opening, while the click
    // on button 1018 is not stored.
    CDlgEH_Default20 cancelled;
    cancelled.Code = QStringLiteral("cif");
    EXPECT_EQ(runAnswered<CDlgEH_Default20>(cancelled,
                                            [](CDlgEH_Default20& open) {
                                                clickRadio(open, 1018);
                                                open.reject();
                                            }),
              KwbDialog::IdCancel);
    EXPECT_EQ(cancelled.Code, QStringLiteral("CIF"));
}

TEST(BoxPresetPickersTest, Box24NatureOfTransactionWithItsDescriptions)
{
    const QStringList firstDigits = BoxPresetTables::transactionFirstDigitDescriptions();
    const QStringList rows = BoxPresetTables::transactionRowDescriptions();
    struct Case {
        int first;
        int second;
        QString shown;
        int rowDescription;
        int firstDescription;
    };
    // Rows are shown as "first second". A pair that is not offered opens on another row: (6, 1) on
    // "6 3", and a first digit of 0 on "1 1". The two description numbers are the string table
    // entries expected for the row and for its first digit.
    const Case cases[] = {{3, 1, "3 1", 917, 902},
                          {6, 1, "6 3", 923, 905},
                          {9, 9, "9 9", 933, 908},
                          {0, 0, "1 1", 909, 900},
                          {0, 4, "1 1", 909, 900}};
    for (const Case& c : cases) {
        CDlgEH_Default24 dialog;
        dialog.FirstDigit = c.first;
        dialog.SecondDigit = c.second;
        dialog.FirstDigitDescriptions = firstDigits;
        dialog.RowDescriptions = rows;
        EXPECT_EQ(runAnswered<CDlgEH_Default24>(dialog,
                                                [&](CDlgEH_Default24& open) {
                                                    EXPECT_EQ(currentText(open.list()), c.shown);
                                                    EXPECT_EQ(open.GetDlgItemText(CDlgEH_Default24::RowDescriptionId),
                                                              StringTable::load(c.rowDescription));
                                                    EXPECT_EQ(
                                                        open.GetDlgItemText(CDlgEH_Default24::FirstDigitDescriptionId),
                                                        StringTable::load(c.firstDescription));
                                                    clickOk(open);
                                                }),
                  KwbDialog::IdOk);
        // OK writes the shown row back as the two digit fields.
        const QString shown = QStringLiteral("%1 %2").arg(dialog.FirstDigit).arg(dialog.SecondDigit);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(BoxPresetPickersTest, Box24ChoiceDescriptionsAndCancel)
{
    CDlgEH_Default24 dialog;
    dialog.FirstDigit = 1;
    dialog.SecondDigit = 1;
    dialog.FirstDigitDescriptions = BoxPresetTables::transactionFirstDigitDescriptions();
    dialog.RowDescriptions = BoxPresetTables::transactionRowDescriptions();
    EXPECT_EQ(runAnswered<CDlgEH_Default24>(
                  dialog,
                  [](CDlgEH_Default24& open) {
                      // Selecting "8 1" shows a single space as its row description. A
                      // double-click on "6 9" then closes the dialog with OK and stores 6 and 9.
                      clickItem(open.list(), itemTexts(open.list()).indexOf("8 1"));
                      EXPECT_EQ(open.GetDlgItemText(CDlgEH_Default24::RowDescriptionId), QStringLiteral(" "));
                      EXPECT_EQ(open.GetDlgItemText(CDlgEH_Default24::FirstDigitDescriptionId), StringTable::load(907));
                      doubleClickItem(open.list(), itemTexts(open.list()).indexOf("6 9"));
                  }),
              KwbDialog::IdOk);
    EXPECT_EQ(dialog.FirstDigit, 6);
    EXPECT_EQ(dialog.SecondDigit, 9);

    CDlgEH_Default24 cancelled;
    cancelled.FirstDigit = 3;
    cancelled.SecondDigit = 4;
    EXPECT_EQ(runAnswered<CDlgEH_Default24>(cancelled,
                                            [](CDlgEH_Default24& open) {
                                                EXPECT_EQ(open.toolTipText(CDlgEH_Default24::ListId),
                                                          StringTable::load(296));
                                                // Rejecting after a selection returns NotChosen and
                                                // keeps the digits the dialog opened with.
                                                clickItem(open.list(), 0);
                                                open.reject();
                                            }),
              CDlgEH_Default24::NotChosen);
    EXPECT_EQ(cancelled.FirstDigit, 3);
    EXPECT_EQ(cancelled.SecondDigit, 4);
}

TEST(BoxPresetPickersTest, Box25TransportModes)
{
    struct Case {
        int in;
        QString shown;
        QString clickOn;
        int out;
    };
    // Code 6 opens on the row for 5, and OK stores 5. Code 0 opens on the first row. Codes 12 and
    // 10 match no row, so nothing is shown and OK stores 0.
    const Case cases[] = {
        {7, "7 - Festinstallierte Transporteinrichtungen", {}, 7},
        {6, "5 - Postsendungen", {}, 5},
        {0, "1 - Seeverkehr", {}, 1},
        {3, QStringLiteral("3 - Straßenverkehr"), "5 - Postsendungen", 5},
        {3, QStringLiteral("3 - Straßenverkehr"), "9 - Eigener Antrieb", 9},
        // No row (box 26 with 10): code 0, as no transport mode has it.
        {12, "", {}, 0},
        {10, "", {}, 0},
    };
    for (const Case& c : cases) {
        CDlgEH_Default25 dialog;
        dialog.Code = c.in;
        runAnswered<CDlgEH_Default25>(dialog, [&](CDlgEH_Default25& open) {
            EXPECT_EQ(itemTexts(open.list()), BoxPresetTables::transportModes());
            EXPECT_EQ(currentText(open.list()), c.shown) << c.in;
            if (!c.clickOn.isEmpty())
                clickItem(open.list(), itemTexts(open.list()).indexOf(c.clickOn));
            clickOk(open);
        });
        EXPECT_EQ(dialog.Code, c.out) << c.in;
    }
}

namespace {

// Text in the given column of the first selected row, or an empty string if no row is selected.
QString selectedOffice(const CDlgEH_Default29& dialog, int column)
{
    const QList<QTreeWidgetItem*> selected = dialog.list()->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(column);
}

void clickHeader(CDlgEH_Default29& dialog, int column)
{
    QHeaderView* header = dialog.list()->header();
    // The centre of the header section, in header viewport coordinates, where
    // sectionViewportPosition is measured.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

TEST(BoxPresetPickersTest, Box29OpensGroupedByAreaOnTheOfficeOfTheBox)
{
    CDlgEH_Default29 dialog;
    dialog.Code = QStringLiteral("DE004851");
    // SortColumn 1 with SortDirection 1 opens sorted by area in ascending order, as the sort
    // indicator shows.
    dialog.SortColumn = 1;
    dialog.SortDirection = 1;
    EXPECT_EQ(
        runAnswered<CDlgEH_Default29>(dialog,
                                      [](CDlgEH_Default29& open) {
                                          QTreeWidget* view = open.list();
                                          ASSERT_EQ(view->topLevelItemCount(), 118);
                                          EXPECT_EQ(view->headerItem()->text(0), QStringLiteral("Ort"));
                                          EXPECT_EQ(view->headerItem()->text(3), QStringLiteral("Code"));
                                          EXPECT_EQ(view->columnWidth(0), 200);
                                          EXPECT_EQ(view->columnWidth(1), 90);
                                          EXPECT_EQ(view->topLevelItem(0)->text(1), QStringLiteral("Allgemein"));
                                          EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("Bad Säckingen"));
                                          EXPECT_EQ(selectedOffice(open, 0), QStringLiteral("Hamburg-Waltershof"));
                                          QTreeWidgetItem* item = view->selectedItems().first();
                                          // The selected office must lie within the visible part
                                          // of the list, so the dialog scrolls to it on opening.
                                          EXPECT_TRUE(view->viewport()->rect().intersects(view->visualItemRect(item)));
                                          EXPECT_EQ(view->header()->sortIndicatorSection(), 1);
                                          EXPECT_EQ(view->header()->sortIndicatorOrder(), Qt::AscendingOrder);
                                          clickOk(open);
                                      }),
        KwbDialog::IdOk);
    EXPECT_EQ(dialog.Code, QStringLiteral("DE004851"));
}

// Whether the sort arrow drawn in a header section points up: its pixels are those darker
// than in the other direction's picture, and an upward triangle is narrow at its top.
static bool arrowPointsUp(const QImage& shown, const QImage& other, const QRect& section)
{
    // Row is keyed by y, so begin() is the top row of the arrow and rbegin() its bottom row.
    std::map<int, int> widths;  // row -> arrow pixels
    for (int y = section.top(); y <= section.bottom(); ++y) {
        for (int x = section.left(); x <= section.right(); ++x) {
            // A pixel counts as part of the arrow when it is darker than in the other image by
            // more than 40 grey levels, which filters out small rendering differences.
            if (qGray(shown.pixel(x, y)) + 40 < qGray(other.pixel(x, y)))
                ++widths[y];
        }
    }
    EXPECT_GE(widths.size(), 2u) << "no arrow drawn";
    // An empty map returns false after the expectation above has already failed.
    return !widths.empty() && widths.begin()->second < widths.rbegin()->second;
}

TEST(BoxPresetPickersTest, Box29SortArrowPointsUpForAscendingAndDownForDescending)
{
    CDlgEH_Default29 dialog;
    dialog.SortColumn = 1;
    dialog.SortDirection = 1;
    runAnswered<CDlgEH_Default29>(dialog, [](CDlgEH_Default29& open) {
        QHeaderView* header = open.list()->header();
        const QRect section(header->sectionViewportPosition(1), 0, header->sectionSize(1), header->height());
        const QImage ascending = header->grab().toImage();
        clickHeader(open, 1);
        // Clicking the column already sorted on flips SortDirection from 1 to 0.
        ASSERT_EQ(open.SortDirection, 0);
        const QImage descending = header->grab().toImage();
        // The grabbed image is in device pixels, so the section rectangle is scaled by the device
        // pixel ratio before pixels are read.
        const qreal scale = ascending.devicePixelRatio();
        const QRect pixels(QPoint(int(section.left() * scale), int(section.top() * scale)),
                           QPoint(int(section.right() * scale), int(section.bottom() * scale)));
        EXPECT_TRUE(arrowPointsUp(ascending, descending, pixels)) << "ascending";
        EXPECT_FALSE(arrowPointsUp(descending, ascending, pixels)) << "descending";
        open.reject();
    });
}

TEST(BoxPresetPickersTest, Box29HeaderClicksSortAndKeepTheChosenOffice)
{
    CDlgEH_Default29 dialog;
    dialog.Code = QStringLiteral("DE002452");  // Bremerhaven
    runAnswered<CDlgEH_Default29>(dialog, [](CDlgEH_Default29& open) {
        QTreeWidget* view = open.list();
        // After this click, column 1 is sorted in descending order (SortDirection 0). Ties in area
        // keep place in ascending order, and the selection stays on the office from Code.
        clickHeader(open, 1);
        EXPECT_EQ(open.SortColumn, 1);
        EXPECT_EQ(open.SortDirection, 0);
        EXPECT_EQ(view->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        EXPECT_EQ(view->topLevelItem(0)->text(1), QStringLiteral("See (Ostsee)"));
        // Equal areas stay ordered by place ascending.
        EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("Burgstaaken"));
        EXPECT_EQ(selectedOffice(open, 0), QStringLiteral("Bremerhaven"));

        // A click on column 0 sorts by place in descending order. The selection still holds the
        // same office, as its code in column 3 shows.
        clickHeader(open, 0);
        EXPECT_EQ(open.SortColumn, 0);
        EXPECT_EQ(open.SortDirection, 0);
        EXPECT_EQ(view->header()->sortIndicatorSection(), 0);
        EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("Öhningen"));
        EXPECT_EQ(selectedOffice(open, 3), QStringLiteral("DE002452"));

        // A second click on the same column turns the order to ascending.
        clickHeader(open, 0);
        EXPECT_EQ(open.SortDirection, 1);
        EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("Augsburg-Flughafen"));
        EXPECT_EQ(selectedOffice(open, 0), QStringLiteral("Bremerhaven"));
        open.reject();
    });
    // After reject, Code keeps its opening value.
    EXPECT_EQ(dialog.Code, QStringLiteral("DE002452"));
}

TEST(BoxPresetPickersTest, Box29UnknownCodeOpensOnTheFirstOfficeAndActivationIsOk)
{
    CDlgEH_Default29 dialog;
    dialog.Code = QStringLiteral("DE999999");
    EXPECT_EQ(runAnswered<CDlgEH_Default29>(dialog,
                                            [](CDlgEH_Default29& open) {
                                                // An unknown code selects the first row of the list.
                                                EXPECT_EQ(selectedOffice(open, 0), QStringLiteral("Bad Säckingen"));
                                                EXPECT_EQ(open.toolTipText(CDlgEH_Default29::ListId),
                                                          StringTable::load(298));
                                                QTreeWidget* view = open.list();
                                                QTreeWidgetItem* item = view->topLevelItem(3);
                                                const QPoint centre = view->visualItemRect(item).center();
                                                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
                                                // A click selects row 3, and a double-click on it
                                                // closes the dialog with OK, storing that row's
                                                // code.
                                                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
                                            }),
              KwbDialog::IdOk);
    EXPECT_EQ(dialog.Code, QStringLiteral("DE004101"));  // Bietingen
}

TEST(BoxPresetPickersTest, Box36PreferenceCodeInTwoParts)
{
    struct Case {
        QString in;
        QString first;
        QString last;
    };
    const Case cases[] = {
        {"215", "2", "15"}, {"100", "1", "00"}, {"329", "3", "28"}, {"45", "1", "00"}, {"", "1", "00"}};
    for (const Case& c : cases) {
        CDlgEH_Default36 dialog;
        dialog.Code = c.in;
        runAnswered<CDlgEH_Default36>(dialog, [&](CDlgEH_Default36& open) {
            EXPECT_EQ(open.firstList()->currentText(), c.first) << c.in.toStdString();
            EXPECT_EQ(open.lastList()->currentText(), c.last) << c.in.toStdString();
            // Each description label is the string table entry at a base number plus the index
            // selected in its list: 934 for the first part and 937 for the second.
            EXPECT_EQ(open.GetDlgItemText(CDlgEH_Default36::FirstDescriptionId),
                      StringTable::load(934 + open.firstList()->currentIndex()));
            EXPECT_EQ(open.GetDlgItemText(CDlgEH_Default36::LastDescriptionId),
                      StringTable::load(937 + open.lastList()->currentIndex()));
            clickOk(open);
        });
        EXPECT_EQ(dialog.Code, c.first + c.last);
    }

    CDlgEH_Default36 changed;
    changed.Code = QStringLiteral("100");
    runAnswered<CDlgEH_Default36>(changed, [](CDlgEH_Default36& open) {
        open.firstList()->setCurrentIndex(2);
        open.lastList()->setCurrentIndex(4);
        EXPECT_EQ(open.GetDlgItemText(CDlgEH_Default36::FirstDescriptionId), StringTable::load(936));
        EXPECT_EQ(open.GetDlgItemText(CDlgEH_Default36::LastDescriptionId), StringTable::load(941));
        clickOk(open);
    });
    // Index 2 and index 4 give "3" and "20". OK stores them in Part1 and Part2 and joins them into
    // Code.
    EXPECT_EQ(changed.Code, QStringLiteral("320"));
    EXPECT_EQ(changed.Part1, QStringLiteral("3"));
    EXPECT_EQ(changed.Part2, QStringLiteral("20"));
}

namespace {

class Box54Test : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::resetRegistry(); }

    // The defaults -1 and "<leer>" show that the setting was never written.
    static int reuse() { return Profile::instance().GetProfileInt("Settings", "ReuseDatumOrt", -1); }
    static QString storedPlace() { return Profile::instance().GetProfileString("Settings", "DatumOrt", "<leer>"); }

    // Runs the dialog: the place typed (null: left as shown) and the check box set or not;
    // the result.
    static QString run(const QString& typed, bool remember, QString* shownPlace = nullptr, bool* shownCheck = nullptr)
    {
        FakeEntryEnvironment environment;
        CDlgEH_Default54 dialog(environment);
        runAnswered<CDlgEH_Default54>(dialog, [&](CDlgEH_Default54& open) {
            auto* edit = open.control<QLineEdit>(CDlgEH_Default54::PlaceId);
            auto* check = open.control<QCheckBox>(CDlgEH_Default54::RememberId);
            if (shownPlace)
                *shownPlace = edit->text();
            if (shownCheck)
                *shownCheck = check->isChecked();
            if (!typed.isNull()) {
                edit->clear();
                QTest::keyClicks(edit, typed);
            }
            check->setChecked(remember);
            clickOk(open);
        });
        return dialog.Result;
    }
};

bool isTodayText(const QString& text, const QString& place)
{
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);  // the test may run across midnight
    auto expected = [&](const QDate& date) {
        // The date is day.month.year without leading zeros, and it follows the place and a comma
        // when a place is given.
        const QString d = QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
        return place.isEmpty() ? d : place + QStringLiteral(", ") + d;
    };
    return text == expected(today) || text == expected(yesterday);
}

}  // namespace

TEST_F(Box54Test, RememberedPlaceComesBackNextTime)
{
    QString shown;
    bool shownCheck = false;
    // "Hamburg " is typed with a trailing space. The result and the stored place both come out
    // without it.
    const QString first = run(QStringLiteral("Hamburg "), true, &shown, &shownCheck);
    EXPECT_EQ(shown, QString());
    EXPECT_TRUE(shownCheck);  // the default of ReuseDatumOrt is 1
    EXPECT_TRUE(isTodayText(first, QStringLiteral("Hamburg"))) << first.toStdString();
    EXPECT_EQ(reuse(), 1);
    EXPECT_EQ(storedPlace(), QStringLiteral("Hamburg"));

    // The second run leaves the edit alone and finds the remembered place already shown.
    const QString second = run(QString(), true, &shown);
    EXPECT_EQ(shown, QStringLiteral("Hamburg"));
    EXPECT_TRUE(isTodayText(second, QStringLiteral("Hamburg")));
}

TEST_F(Box54Test, PlaceNotRememberedIsNotStoredNorShown)
{
    run(QStringLiteral("Hamburg"), true);
    // With the check box cleared, the typed place is used in this result only. ReuseDatumOrt
    // becomes 0, and the stored place keeps its earlier value.
    const QString notKept = run(QStringLiteral("Kiel"), false);
    EXPECT_TRUE(isTodayText(notKept, QStringLiteral("Kiel")));
    EXPECT_EQ(reuse(), 0);
    EXPECT_EQ(storedPlace(), QStringLiteral("Hamburg"));

    QString shown;
    bool shownCheck = true;
    // With reuse off, the next run shows neither the place nor a checked box, and an untouched
    // edit gives a result with only the date.
    const QString dateOnly = run(QString(), false, &shown, &shownCheck);
    EXPECT_EQ(shown, QString());
    EXPECT_FALSE(shownCheck);
    EXPECT_TRUE(isTodayText(dateOnly, QString())) << dateOnly.toStdString();
}
