#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The two options our programs answer on the terminal: "--help" and "--version", each as the
// only argument. They are answered before the program makes a window, reads a setting or
// registers itself, so they need no display and change nothing. Any other command line
// stays the program's own (a document path, the installer's switches).
class TerminalOptions {
public:
    // What the program prints for its arguments (without the program name) and then ends
    // with exit code 0; nothing when it runs as usual.
    static std::optional<QString> answer(const QStringList& arguments, const QString& programName,
                                         const QString& helpText);
    // "<program> <major>.<minor>.<build>" from the version block the program carries, the
    // fourth number added when it is not 0.
    static QString versionLine(const QString& programName);
    // The arguments of main() as text, without the program name.
    static QStringList argumentsOf(int argc, char** argv);
};
