/*
 * Tests for box 44 text handling. OpeningText turns the stored text into what the edit shows.
 * StoredText and Fits turn the edited lines back into stored text and say whether they fit. The
 * last test opens a stored text and stores it again to show the pair round-trips.
 */
#include "entry/model/Box44Rules.h"

#include <gtest/gtest.h>

namespace {

// One opening case: the stored text, whether its first line is reserved, and the text the edit
// should show.
struct OpeningCase {
    const char* stored;
    bool reserved;
    const char* shown;
};

// A null stored text means only the first text line's length is checked, since a 127-character
// line is unwieldy to spell out.
struct StoreCase {
    QStringList lines;  // as the edit shows them
    bool reserved;
    bool fits;
    const char* stored;
};

}  // namespace

TEST(Box44RulesTest, OpeningDropsOnlyABlankReservedFirstLine)
{
    const OpeningCase cases[] = {
        {"\r\nA\r\nB\r\n\r\n", true, "A\r\nB"},
        {"  \r\nA", true, "A"},
        {"Alt\r\nA\r\nB", true, "Alt\r\nA\r\nB"},  // a first line with text is kept
        {"\r\nA\r\nB", false, "\r\nA\r\nB"},
        {"\r\n\r\n\r\n\r\n", true, ""},
        {"", true, ""},
        {"Nur eine Zeile  \r\n", true, "Nur eine Zeile"},
        {"\r\n\r\nA", true, "\r\nA"},  // the second line is the clerk's own
    };
    for (const OpeningCase& c : cases)
        EXPECT_EQ(Box44Rules::OpeningText(QString::fromUtf8(c.stored), c.reserved), QString::fromUtf8(c.shown))
            << c.stored;
}

TEST(Box44RulesTest, StoredTextHasFiveLinesAndFitsOnlyWhatThePaperHolds)
{
    // 127 characters is the widest line that still fits. At 128, Fits turns false and the stored
    // line is cut back to 127.
    const QString longest(127, u'x');
    const QString tooLong(128, u'x');
    const StoreCase cases[] = {
        {{"A", "B"}, true, true, "\r\nA\r\nB\r\n\r\n"},
        {{}, true, true, "\r\n\r\n\r\n\r\n"},
        {{"1", "2", "3", "4"}, true, true, "\r\n1\r\n2\r\n3\r\n4"},
        {{"1", "2", "3", "4", "5"}, true, false, "\r\n1\r\n2\r\n3\r\n4"},
        {{"1", "2", "3", "4", "", "  "}, true, true, "\r\n1\r\n2\r\n3\r\n4"},  // blank lines lose nothing
        {{"1", "2", "3", "4", "5"}, false, true, "1\r\n2\r\n3\r\n4\r\n5"},
        {{"1", "2", "3", "4", "5", "6"}, false, false, "1\r\n2\r\n3\r\n4\r\n5"},
        {{longest}, true, true, nullptr},
        {{longest + "   "}, true, true, nullptr},  // blanks at the end of a line are not text
        {{tooLong}, true, false, nullptr},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.lines.join('|').left(40).toStdString());
        EXPECT_EQ(Box44Rules::Fits(c.lines, c.reserved), c.fits);
        const QString stored = Box44Rules::StoredText(c.lines, c.reserved);
        // Four separators mean exactly five lines for every input. That is the reserved empty line
        // plus four of the clerk's, or five of the clerk's when nothing is reserved.
        EXPECT_EQ(stored.count(QStringLiteral("\r\n")), 4);
        if (c.stored) {
            EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        } else {
            // Section 1 is the clerk's first line, because section 0 is the reserved empty line.
            EXPECT_EQ(stored.section(QStringLiteral("\r\n"), 1, 1).size(), 127);
        }
    }
}

TEST(Box44RulesTest, AStoredTextOpensAndIsStoredAgainUnchanged)
{
    const QString stored = QStringLiteral("\r\nZeile A\r\nZeile B\r\n\r\n");
    const QString shown = Box44Rules::OpeningText(stored, true);
    EXPECT_EQ(Box44Rules::StoredText(shown.split(QStringLiteral("\r\n")), true), stored);
}
