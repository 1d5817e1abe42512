/*
 * Maps the box marks of the Einheitspapier to the captions the blank form prints for them, and
 * maps names from the field list back to a box mark. ofBox searches kBoxCaptions for the mark,
 * joins that box's caption pieces from the first sheet's caption texts with joined, and strips a
 * leading number. boxOfFieldName works the other way: it normalises the name, drops the page
 * prefix, and tries its patterns in a fixed order.
 */
#include "forms/model/EhBoxCaptions.h"

#include "forms/model/EhBlankFormTables.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace {

// One box and the first-sheet caption lines that make up its caption, in reading order. Every
// index in kBoxCaptions is below EhCaptionCount.
struct BoxCaption {
    const char* box;
    std::initializer_list<int> pieces;  // indexes of the first sheet's caption texts
};

// Which captions of the blank form belong to which box.
// clang-format off
const BoxCaption kBoxCaptions[] = {
    {"A", {58}},      {"2", {68}},      {"3", {69}},      {"4", {70}},      {"5", {71}},
    {"6", {72}},      {"7", {73}},      {"8", {74}},      {"9", {75}},      {"10", {62, 63, 64}},
    {"11", {65, 66}}, {"13", {76}},     {"14", {77}},     {"15", {81}},     {"16", {84}},
    {"17", {85}},     {"18", {67}},     {"19", {87}},     {"20", {86}},     {"21", {88}},
    {"22", {89}},     {"23", {90}},     {"24", {91, 92}}, {"25", {93, 94}}, {"26", {95, 96}},
    {"27", {59}},     {"28", {97}},     {"29", {60}},     {"30", {98}},     {"31", {99, 100, 101, 102}},
    {"32", {104, 105}}, {"33", {106}},  {"34", {107}},    {"35", {108}},    {"36", {109}},
    {"37", {110}},    {"38", {111}},    {"39", {112}},    {"40", {113}},    {"41", {114}},
    {"42", {57}},     {"44", {115, 116, 117, 118, 119, 120, 121}},          {"46", {123}},
    {"47", {124, 125}}, {"48", {131}},  {"49", {132}},    {"50", {135}},    {"C", {138}},
    {"51", {141, 142, 143, 144}},       {"52", {145}},    {"53", {148}},    {"D", {61}},
    {"54", {150}},
};
// clang-format on

// Joins the lines of a caption: a word broken at a hyphen is one word again
// ("Her-" "kunfts-" "land"), a line ending in a slash runs on without a blank.
QString joined(std::initializer_list<int> pieces)
{
    QString text;
    for (int index : pieces) {
        // simplified trims each piece and collapses its inner whitespace, so the checks below see
        // the real last character. std::array's operator[] is unchecked, so an index added to
        // kBoxCaptions must stay below EhCaptionCount.
        const QString piece = QString::fromUtf8(EhFirstSheetCaptionTexts[std::size_t(index)]).simplified();
        if (text.isEmpty()) {
            text = piece;
        } else if (text.endsWith(QLatin1Char('-')) && text.size() > 1 && text.at(text.size() - 2).isLetter() &&
                   !piece.isEmpty() && piece.at(0).isLower()) {
            text.chop(1);
            text += piece;
        } else if (text.endsWith(QLatin1Char('/'))) {
            text += piece;
        } else {
            text += QLatin1Char(' ') + piece;
        }
    }
    return text;
}

}  // namespace

QString EhBoxCaptions::ofBox(const QString& box)
{
    // Linear search over the small table. The first entry with the same mark wins, and a mark that
    // is not listed gives an empty string.
    for (const BoxCaption& entry : kBoxCaptions) {
        if (box != QLatin1String(entry.box))
            continue;
        QString caption = joined(entry.pieces);
        // "42 Artikelpreis" carries its number in the text.
        static const QRegularExpression leadingNumber(QStringLiteral("^\\d+\\s+"));
        // Applied to every caption. Only digits followed by whitespace at the very start are
        // removed, so "42 Artikelpreis" becomes "Artikelpreis".
        caption.remove(leadingNumber);
        return caption;
    }
    return {};
}

QString EhBoxCaptions::boxOfFieldName(const QString& fieldName)
{
    static const QRegularExpression page(QStringLiteral("^Seite \\d+ - "));
    static const QRegularExpression stamp(QStringLiteral("^Stempel Feld ([A-Z])\\b"));
    static const QRegularExpression checks(QStringLiteral("^(D)\\d"));
    static const QRegularExpression numbered(QStringLiteral("^(?:Feld )?(\\d+)(?:-\\d+)?\\b"));
    // Whitespace is normalised first, so doubled blanks in a name still match the single blanks in
    // the patterns.
    QString name = fieldName.simplified();
    name.remove(page);
    // The order matters. "Stempel Feld A (2)" must be taken by stamp before numbered is tried.
    // "33-1 A" and "Feld 33 A" both fall to numbered, which captures "33". A name like "D1" gives
    // "D".
    for (const QRegularExpression* pattern : {&stamp, &checks, &numbered}) {
        const QRegularExpressionMatch match = pattern->match(name);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}
