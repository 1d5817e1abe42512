/*
 * Holds the F2 and entry tables of both sheet kinds as constant arrays of Entry, built by
 * constexpr helpers that fill the fixed in and out arrays and set the cursor rule. Find picks the
 * table by sheet and scans it for the field. The remaining functions stand alone: an atoi-like
 * integer reader, the unpadded date text, the choice of input dialog on entering a box, and a
 * stamp font code taken from a text's line count.
 */
#include "forms/model/EhPresets.h"

#include <algorithm>
#include <climits>

namespace EhPresets {

namespace {

using D = Dialog;

// Copies both lists in order and counts them; the tables stay within MaxIn inputs and MaxOut
// writes, and goods uses all eight writes.
constexpr Entry dialog(int field, D which, std::initializer_list<int> in, std::initializer_list<Write> out,
                       Cursor cursor = Cursor::NextStep, int cursorField = -1, int kind = 0, unsigned special = None)
{
    Entry e;
    e.field = field;
    e.dialog = which;
    e.kind = kind;
    for (int v : in)
        e.in[size_t(e.inCount++)] = v;
    for (Write w : out)
        e.out[size_t(e.outCount++)] = w;
    e.cursor = cursor;
    e.cursorField = cursorField;
    e.special = special;
    return e;
}

// The dialog gets the code box's text first and then the name box's; -1 sends an empty text, as
// box 21 does for its name.
constexpr Entry country(int field, int kind, int codeField, int nameField, std::initializer_list<Write> out,
                        int cursorField = -1, unsigned special = None)
{
    return dialog(field, D::Country, {codeField, nameField}, out, Cursor::NextStep, cursorField, kind, special);
}

// Sends the box's own text and writes reply 0 back into the same box.
constexpr Entry simple(int field, D which)
{
    return dialog(field, which, {field}, {{0, field}});
}

// No dialog runs, so in and out stay empty and only the question and the date apply.
constexpr Entry date(int field)
{
    Entry e;
    e.field = field;
    e.action = Action::DateQuestion;
    return e;
}

// Writes nothing, so the cursor stays where it is.
constexpr Entry help(int field)
{
    Entry e;
    e.field = field;
    e.action = Action::HelpTopic;
    e.cursor = Cursor::Stay;
    return e;
}

// The goods master data of a goods item whose box 31 is `f`: description into f, the five
// commodity-code parts into f + 2 .. f + 6, origin country and region into f + 7, f + 8.
constexpr Entry goods(int f, Cursor cursor, int cursorField)
{
    // f + 1 gets no write: for f = 52 the writes go to 52, then 54 to 58, then 59 and 60.
    return dialog(f, D::Goods, {},
                  {{0, f}, {1, f + 2}, {2, f + 3}, {3, f + 4}, {4, f + 5}, {5, f + 6}, {6, f + 7}, {7, f + 8}}, cursor,
                  cursorField);
}

// Country replies are {code, name}.
constexpr Entry kFirstSheet[] = {
    dialog(0, D::Box1Presets, {0, 1, 2}, {{0, 0}, {1, 1}, {2, 2}}, Cursor::NextStep, 2, 0, HiddenBox1),
    dialog(1, D::Box1Presets, {0, 1, 2}, {{0, 0}, {1, 1}, {2, 2}}, Cursor::NextStep, 2, 0, HiddenBox1),
    dialog(2, D::Box1Presets, {0, 1, 2}, {{0, 0}, {1, 1}, {2, 2}}, Cursor::NextStep, 2, 0, HiddenBox1),
    date(6),
    dialog(10, D::Address, {10}, {{0, 10}, {1, 9}}, Cursor::TwoNextSteps, -1, 0, TrimFirstWrite),
    dialog(18, D::Address, {18}, {{0, 18}, {1, 17}}, Cursor::TwoNextSteps, -1, 0, TrimFirstWrite),
    country(21, 4, 21, -1, {{0, 21}, {1, 22}}, -1, NameWithField11b),
    country(26, 3, 27, 26, {{1, 26}, {0, 27}}),
    country(27, 3, 27, 26, {{1, 26}, {0, 27}}),
    country(29, 1, 29, -1, {{1, 32}, {0, 29}}, 29),
    simple(30, D::FederalState),
    country(31, 2, -1, 31, {{1, 31}}),
    country(32, 1, 29, -1, {{1, 32}, {0, 29}}, 32),
    country(34, 0, 34, -1, {{0, 34}}),
    simple(35, D::Box19Presets),
    simple(36, D::Box20Presets),
    country(39, 0, 39, -1, {{0, 39}}),
    simple(40, D::Currency),
    dialog(43, D::Box24Presets, {43, 44}, {{0, 43}, {1, 44}}),
    dialog(44, D::Box24Presets, {43, 44}, {{0, 43}, {1, 44}}),
    simple(45, D::Box25Presets),
    simple(46, D::Box25Presets),
    dialog(50, D::Box29Presets, {50}, {{0, 50}}, Cursor::NextStep, -1, 1),
    goods(52, Cursor::NextStep, -1),
    country(59, 2, 59, -1, {{0, 59}}),
    simple(60, D::FederalState),
    simple(62, D::Box36Presets),
    help(63),
    help(64),
    date(83),
    dialog(96, D::Box54Presets, {}, {{0, 96}}),
};

// A continuation sheet has three goods items 21 fields apart (11, 32, 53), and each ActivateAfter
// target is f + 9.
constexpr Entry kSheet[] = {
    date(4),
    // The customs number goes straight into box 2's number field of the same sheet.
    dialog(8, D::Address, {8}, {{0, 8}, {1, 7}}, Cursor::TwoNextSteps, -1, 0, TrimFirstWrite | SkipNotEditable),
    goods(11, Cursor::ActivateAfter, 20),
    country(18, 2, 18, -1, {{0, 18}}),
    simple(19, D::FederalState),
    help(22),
    help(23),
    goods(32, Cursor::ActivateAfter, 41),
    country(39, 2, 39, -1, {{0, 39}}),
    simple(40, D::FederalState),
    help(43),
    help(44),
    goods(53, Cursor::ActivateAfter, 62),
    country(60, 2, 60, -1, {{0, 60}}),
    simple(61, D::FederalState),
    help(64),
    help(65),
};

// A linear scan that returns the first entry with that field.
const Entry* findIn(std::span<const Entry> table, int field)
{
    const auto it = std::find_if(table.begin(), table.end(), [field](const Entry& e) { return e.field == field; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::span<const Entry> FirstSheet()
{
    return kFirstSheet;
}

std::span<const Entry> Sheet()
{
    return kSheet;
}

const Entry* Find(int field, bool firstSheet)
{
    return findIn(firstSheet ? FirstSheet() : Sheet(), field);
}

int ReadInteger(const QString& text)
{
    qsizetype i = 0;
    // Skips the characters that C counts as white space: space, and tab through carriage return.
    while (i < text.size() &&
           (text[i] == QLatin1Char(' ') || (text[i] >= QLatin1Char('\t') && text[i] <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Capping at INT_MAX + 1 keeps the long long from overflowing on long digit runs and still
        // lets "-2147483648" reach INT_MIN; the clamp then turns a positive INT_MAX + 1 into
        // INT_MAX, so "99999999999" gives 2147483647 and "  -12ab" gives -12.
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
    }
    if (negative)
        value = -value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QString DateText(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("0.0.0");
    // arg of an int adds no padding, so day 5 of month 3 gives "5.3." followed by the year.
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
}

EntryAction EntryActionOf(int field, bool firstSheet, const EntrySettings& settings, bool editable, int formType)
{
    // A box the variant strikes out is stepped over like any other that may not be edited:
    // a stamp box not in use, say, whose text is neither shown nor printed.
    if (!editable)
        return {};
    if (firstSheet) {
        // Stamp boxes 4, 7, 81 and 84 take the three-line input when stamp A or stamp C is on.
        if ((settings.Stamp_A == 1 || settings.Stamp_C == 1) && settings.ThreeLineInStamp == 1 &&
            (field == 4 || field == 7 || field == 81 || field == 84))
            return {EntryKind::StampText, 0};
        // Form 0777/0778 edits box 44 in place.
        if (field == Box44Field && (formType == 0 || formType == 1 || formType == 3))
            return {EntryKind::Box44, 0};
        if (field == 73)
            return {EntryKind::Box47, FirstSheetBox47Cells};
        return {};
    }
    // On a continuation sheet only stamp A opens the three-line input, for boxes 2 and 5.
    if (settings.Stamp_A == 1 && settings.ThreeLineInStamp == 1 && (field == 2 || field == 5))
        return {EntryKind::StampText, 0};
    // Field 74 starts at cell 78, 75 at 114 and 76 at 150; the summary cells at 186 follow the
    // third block.
    if (field >= 74 && field <= 76)
        return {EntryKind::Box47, SheetBox47Cells + Box47BlockSize * (field - 74)};
    if (field == 77)
        return {EntryKind::Box47Sum, SheetSummaryCells};
    return {};
}

int StampFontCode(const QString& text)
{
    // A text without CR LF counts as one line and gets 0; "a\r\nb" counts as two lines and gets
    // 65, while four lines get 0 again.
    const qsizetype lines = 1 + text.count(QStringLiteral("\r\n"));
    return lines == 2 ? 65 : lines == 3 ? 66 : 0;
}

}  // namespace EhPresets
