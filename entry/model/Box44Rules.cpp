/*
 * Converts box 44's stored text into the text the dialog edits and back, with room for five lines,
 * or four when the first line is reserved.
 */
#include "entry/model/Box44Rules.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

bool isBlank(const QString& line)
{
    return Box44Rules::TrimmedEnd(line).isEmpty();
}

int capacity(bool reservedFirstLine)
{
    return Box44Rules::LineCount - (reservedFirstLine ? 1 : 0);
}

}  // namespace

QString Box44Rules::TrimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    // Steps back over trailing white space; "ab \r\n" gives "ab".
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString Box44Rules::OpeningText(const QString& stored, bool reservedFirstLine)
{
    QString text = TrimmedEnd(stored);
    if (reservedFirstLine) {
        const qsizetype lineEnd = text.indexOf(kLineBreak);
        const QString first = lineEnd < 0 ? text : text.left(lineEnd);
        if (isBlank(first))
            text = lineEnd < 0 ? QString() : text.mid(lineEnd + kLineBreak.size());
    }
    return TrimmedEnd(text);
}

bool Box44Rules::Fits(const QStringList& lines, bool reservedFirstLine)
{
    const int room = capacity(reservedFirstLine);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString kept = TrimmedEnd(lines[i]);
        if (kept.size() > MaxLineLength)
            return false;
        // Lines past the room may exist only if blank, since StoredText leaves them out.
        if (i >= room && !kept.isEmpty())
            return false;
    }
    return true;
}

QString Box44Rules::StoredText(const QStringList& lines, bool reservedFirstLine)
{
    QStringList stored;
    if (reservedFirstLine)
        stored << QString();
    // value() pads short input with empty lines: reserved with lines a and b stores "", a, b, "",
    // "".
    for (int i = 0; i < capacity(reservedFirstLine); ++i)
        stored << lines.value(i).left(MaxLineLength);
    return stored.join(kLineBreak);
}
