#pragma once

#include <QString>
#include <QStringList>

// The lines of box 44 ("Besondere Vermerke"). On the paper its first line carries the
// input-tax check box, so with that line reserved the stored text is an empty first line
// and at most four lines of the clerk's text, always five lines joined with CR LF. The
// dialog edits the text without the reserved line and stores the lines its edit shows.
namespace Box44Rules {

constexpr int LineCount = 5;
constexpr int MaxLineLength = 127;

// The text as the dialog shows it: white space at its end removed and, with the first line
// reserved, that line left out when it is blank. A first line with text stays, so the clerk
// sees it and decides where it goes; nothing is cut here.
QString OpeningText(const QString& stored, bool reservedFirstLine);

// Whether the lines the edit shows fit the paper: at most five lines, four with the first
// one reserved, each of at most 127 characters. Blank lines past the last one that fits and
// white space at the end of a line do not count, since nothing of them would be lost.
bool Fits(const QStringList& lines, bool reservedFirstLine);

// The text stored from the lines the edit shows: exactly five lines joined with CR LF, the
// first one empty when it is reserved; lines that do not fit are left out and lines are cut
// at 127 characters (callers ask Fits first).
QString StoredText(const QStringList& lines, bool reservedFirstLine);

// The text without white space (blanks, tabs, line breaks) at its end.
QString TrimmedEnd(const QString& text);

}  // namespace Box44Rules
