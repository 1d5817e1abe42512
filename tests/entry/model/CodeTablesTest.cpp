/*
 * Checks the static code tables behind the pickers: countries, currencies, customs offices and
 * description texts. The tests count rows, check uniqueness with sets and maps, check formats with
 * regular expressions and pin a few entries at fixed indices. Any edit that changes a table's
 * size, order or wording fails here.
 */
#include "entry/model/BoxPresetTables.h"
#include "entry/model/CountryCodes.h"
#include "entry/model/CurrencyCodes.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(CodeTablesTest, CountryListHoldsItsRowsWithUniqueNames)
{
    // 352 rows share 235 codes while every name is unique, so one code can appear on several rows.
    const auto rows = CountryCodes::rows();
    ASSERT_EQ(rows.size(), 352u);
    QSet<QString> codes;
    QSet<QString> names;
    for (const CodeRow& row : rows) {
        codes.insert(row.codeString());
        names.insert(row.nameString());
        EXPECT_EQ(row.codeString().size(), 2) << row.nameString().toStdString();
    }
    EXPECT_EQ(codes.size(), 235);
    EXPECT_EQ(names.size(), 352);
    EXPECT_EQ(rows[0].nameString(), QStringLiteral("Vereinigte Staaten"));
    EXPECT_EQ(rows[1].nameString(), QStringLiteral("Vereinigtes Königreich"));
    EXPECT_EQ(rows[351].nameString(), QStringLiteral("Zypern"));
    // These codes must be present as well.
    for (const char* special : {"XC", "XK", "XL", "XS"})
        EXPECT_TRUE(codes.contains(QString::fromLatin1(special))) << special;
}

TEST(CodeTablesTest, CodeToNameTakesTheFirstRowOfTheCodeExactly)
{
    struct Case {
        QString code;
        bool found;
        QString name;
    };
    // The lookup is exact and case-sensitive. Lower case, three letters, a name or an empty code
    // all fail and leave the name untouched. For a code on several rows, the first row's name is
    // given.
    const Case cases[] = {
        {"FR", true, QStringLiteral("Déairade-I")},
        {"DE", true, QStringLiteral("Deutschland")},
        {"AE", true, QStringLiteral("Arab. Emirate, Ver.")},
        {"PT", true, QStringLiteral("Azoren")},
        {"CI", true, QStringLiteral("Côte d’Ivoire")},
        {"fr", false, {}},
        {"FRA", false, {}},
        {"DEUTS", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        QString name = QStringLiteral("unverändert");
        EXPECT_EQ(CountryCodes::CodeToName(c.code, name), c.found) << c.code.toStdString();
        EXPECT_EQ(name, c.found ? c.name : QStringLiteral("unverändert")) << c.code.toStdString();
    }
}

TEST(CodeTablesTest, CurrencyListIsSortedByCodeAndHoldsTheUgandaShilling)
{
    const auto rows = CurrencyCodes::rows();
    ASSERT_EQ(rows.size(), 185u);
    QMap<QString, QString> byCode;
    QMap<QString, int> nameCount;
    for (size_t i = 0; i < rows.size(); ++i) {
        byCode.insert(rows[i].codeString(), rows[i].nameString());
        ++nameCount[rows[i].nameString()];
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{3}$")).match(rows[i].codeString()).hasMatch());
        if (i > 0) {
            // Strictly increasing codes mean the list is sorted and no code appears twice.
            EXPECT_LT(rows[i - 1].codeString(), rows[i].codeString());
        }
    }
    EXPECT_EQ(byCode.value("UGS"), QStringLiteral("Uganda-Schilling"));
    EXPECT_FALSE(byCode.contains("UGX"));
    EXPECT_EQ(byCode.value("EUR"), QStringLiteral("Euro"));
    EXPECT_EQ(byCode.value("TOP"), QStringLiteral("Tongaische Pa´anga"));
    EXPECT_EQ(nameCount.value(QStringLiteral("Brasilianischer Cruzeiro")), 2);
    EXPECT_EQ(nameCount.value(QStringLiteral("Kubanischer Peso")), 2);
    // Two names occur twice each, so there are two more codes than distinct names.
    EXPECT_EQ(byCode.size() - nameCount.size(), 2);
}

TEST(CodeTablesTest, CustomsOfficesHaveUniqueCodesAndPlacesPerArea)
{
    const auto offices = BoxPresetTables::customsOffices();
    ASSERT_EQ(offices.size(), 118u);
    QSet<QString> codes;
    QSet<QString> places;
    QMap<QString, int> perArea;
    const QSet<QString> types = {"Zollamt", "D.Zollamt", "Abfertigungsstelle", "Post", "Rohrleitung"};
    for (const auto& office : offices) {
        const QString code = QString::fromUtf16(office.code.data(), qsizetype(office.code.size()));
        codes.insert(code);
        places.insert(QString::fromUtf16(office.place.data(), qsizetype(office.place.size())));
        ++perArea[QString::fromUtf16(office.area.data(), qsizetype(office.area.size()))];
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^DE[0-9]{6}$")).match(code).hasMatch()) << code.toStdString();
        EXPECT_TRUE(types.contains(QString::fromUtf16(office.type.data(), qsizetype(office.type.size()))));
    }
    EXPECT_EQ(codes.size(), 118);
    EXPECT_EQ(places.size(), 118);
    // The counts per area add up to the 118 offices.
    const QMap<QString, int> expected = {{"Allgemein", 46},    {"Luftverkehr", 31},  {"Post", 1},
                                         {"Rohrleitung", 5},   {"See (HH)", 1},      {"See (HB)", 6},
                                         {"See (Ostsee)", 15}, {"See (Nordsee)", 13}};
    EXPECT_EQ(perArea, expected);
}

TEST(CodeTablesTest, DescriptionsComeFromTheStringTable)
{
    const QStringList first = BoxPresetTables::transactionFirstDigitDescriptions();
    const QStringList rows = BoxPresetTables::transactionRowDescriptions();
    ASSERT_EQ(first.size(), 9);
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(first[8], QStringLiteral("Andere Geschäfte"));
    EXPECT_EQ(rows[0], QStringLiteral("Endgültiger Kauf/Verkauf"));
    // Some rows keep a leading blank, and row 21 is a single blank, so no text is empty.
    EXPECT_EQ(rows[19], QStringLiteral(" Für militärische Zwecke"));
    EXPECT_EQ(rows[21], QStringLiteral(" "));
    EXPECT_EQ(rows[24], QStringLiteral("Nicht anderweitig erfasst"));
    for (const QString& text : first + rows)
        EXPECT_FALSE(text.isEmpty());
    const QStringList modes = BoxPresetTables::transportModes();
    ASSERT_EQ(modes.size(), 8);
    EXPECT_EQ(modes[4], QStringLiteral("5 - Postsendungen"));
    // Index 5 holds mode 7, so indices do not follow the mode numbers.
    EXPECT_EQ(modes[5], QStringLiteral("7 - Festinstallierte Transporteinrichtungen"));
    EXPECT_EQ(BoxPresetTables::preferenceFirstDescription(1), QStringLiteral("Allgemeine Zollpräferenzen (APS)"));
    EXPECT_EQ(BoxPresetTables::preferenceLastDescription(9),
              QStringLiteral("Bescheinigung über die Beschaffenheit der Ware"));
    // Numbers outside the tables give an empty text.
    EXPECT_EQ(BoxPresetTables::preferenceFirstDescription(3), QString());
    EXPECT_EQ(BoxPresetTables::preferenceLastDescription(-1), QString());
}
