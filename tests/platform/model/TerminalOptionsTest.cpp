#include "platform/model/TerminalOptions.h"

#include <gtest/gtest.h>

// Only a command line of just the option is answered: a document path or the installer's
// switches that hold the words stay the program's own.
TEST(TerminalOptionsTest, AnswersHelpAndVersionOnlyAsTheOnlyArgument)
{
    struct Case {
        QStringList arguments;
        const char* answer;  // null: the program runs as usual
    };
    const Case cases[] = {
        {{"--help"}, "Hilfe\n"},
        {{"--version"}, "Prog " KWB_PROJECT_VERSION "\n"},
        {{}, nullptr},
        {{"--help", "akte.aef"}, nullptr},
        {{"-show", "--version"}, nullptr},
        {{"-init", "--help"}, nullptr},
        {{"--HELP"}, nullptr},
        {{"-help"}, nullptr},
        {{"--version=1"}, nullptr},
        {{"/home/zoll/--help"}, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> answer =
            TerminalOptions::answer(c.arguments, QStringLiteral("Prog"), QStringLiteral("Hilfe\n"));
        EXPECT_EQ(answer.has_value(), c.answer != nullptr) << c.arguments.join(u' ').toStdString();
        if (answer && c.answer) {
            EXPECT_EQ(answer->toStdString(), c.answer) << c.arguments.join(u' ').toStdString();
        }
    }
}
