#pragma once

#include "forms/model/EhEntryDialogs.h"

#include <QDate>
#include <QString>

#include <array>
#include <span>

// Which box of the Einheitspapier opens which dialog, on F2 and on entry, what it starts
// with and which boxes its answer goes into. The view runs these tables.
namespace EhPresets {

using Dialog = EhEntryDialogs::Dialog;

enum class Action {
    RunDialog,  // the dialog of the entry
    DateQuestion,  // asks, then today's date into the box
    HelpTopic,  // opens help page HelpTopicId; writes nothing
};

// Where the cursor goes after OK.
enum class Cursor {
    NextStep,  // one next-field step from CursorField (-1: from the box written last)
    TwoNextSteps,  // two next-field steps from the box written last
    ActivateAfter,  // ActivateField(CursorField) in the current row; no next-field step
    Stay,  // the cursor stays
};

// Particulars of single entries.
enum Special : unsigned {
    None = 0,
    HiddenBox1 = 0x1,  // a box marked hidden goes in empty and is not written
    NameWithField11b = 0x2,  // the second write only when Settings\Field11bPrint is set
    SkipNotEditable = 0x4,  // the last write skips a box that may not be edited
    TrimFirstWrite = 0x8,  // the first text given back loses white space at its end
};

constexpr int HelpTopicId = 505;
constexpr int MaxIn = 3;
constexpr int MaxOut = 8;

struct Write {
    int reply = -1;  // index of the text given back
    int field = -1;  // the box it goes into (current row)
};

struct Entry {
    int field = -1;
    Action action = Action::RunDialog;
    Dialog dialog = Dialog::Box1Presets;
    int kind = 0;  // the country picker's caption kind
    std::array<int, MaxIn> in{-1, -1, -1};  // boxes whose texts go in; -1: an empty text
    int inCount = 0;
    std::array<Write, MaxOut> out{};
    int outCount = 0;
    Cursor cursor = Cursor::NextStep;
    int cursorField = -1;
    unsigned special = None;
};

// The entries of the first sheet and of a continuation sheet, by field.
std::span<const Entry> FirstSheet();
std::span<const Entry> Sheet();
// The entry of a field; null when F2 does nothing there.
const Entry* Find(int field, bool firstSheet);

// The text read as C's atoi does: leading blanks and a sign, digits up to the first other
// character; none give 0. Saturates at the ends of int.
int ReadInteger(const QString& text);
// "%d.%d.%d", day, month, year, without leading zeros; an invalid date gives "0.0.0".
QString DateText(const QDate& date);

// --- entry actions -----------------------------------------------------------------------

enum class EntryKind { None, StampText, Box44, Box47, Box47Sum };
struct EntryAction {
    EntryKind kind = EntryKind::None;
    int firstCell = 0;  // box 47: the first of its 36 cells; sum: the first summary cell
};

struct EntrySettings {
    int Stamp_A = 0;
    int Stamp_C = 0;
    int ThreeLineInStamp = 1;
};

// First box 47 cell of the first sheet, of a continuation sheet's goods item 1 and the first
// summary cell; the blocks of 36 follow one another.
constexpr int FirstSheetBox47Cells = 115;
constexpr int SheetBox47Cells = 78;
constexpr int Box47BlockSize = 36;
constexpr int Box47DutyCells = 35;
constexpr int SheetSummaryCells = 186;
constexpr int SummaryDutyCells = 21;
constexpr int Box44Field = 69;
constexpr int Box42Field = 70;

// The input dialog of a box: what entering it opens, and Return or F2 in it. A box that may
// not be edited has none. editable: the field's entry lacks FieldNotEditable; formType the
// document's variant.
EntryAction EntryActionOf(int field, bool firstSheet, const EntrySettings& settings, bool editable, int formType);

// The font code of a stamp text after the three-line input: 65 for two lines, 66 for
// three, 0 otherwise; lines are separated by CR LF.
int StampFontCode(const QString& text);

}  // namespace EhPresets
