/*
 * Answers "--help" and "--version" given as the single argument, building the version text from
 * the block compiled into the program.
 */
#include "platform/model/TerminalOptions.h"

#include "platform/model/VersionBlock.h"

std::optional<QString> TerminalOptions::answer(const QStringList& arguments, const QString& programName,
                                               const QString& helpText)
{
    // Any extra argument, as in "--help x", leaves the program to run as usual.
    if (arguments.size() != 1)
        return std::nullopt;
    if (arguments.front() == QLatin1String("--help"))
        return helpText;
    if (arguments.front() == QLatin1String("--version"))
        return versionLine(programName) + u'\n';
    return std::nullopt;
}

QString TerminalOptions::versionLine(const QString& programName)
{
    const VersionBlock::Version v = VersionBlock::own();
    QString number = QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.build);
    if (v.revision != 0)
        number += u'.' + QString::number(v.revision);
    return programName + u' ' + number;
}

QStringList TerminalOptions::argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    // Starting at 1 skips the program name. Each argument is decoded with the locale's encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
