#pragma once

#include <QString>

// What the end-to-end tools print, read back by the scenario runners.
namespace ToolOutput {

// A text as JSON string contents: \r, \n, \t, \\ and \" escaped, everything else as it is,
// so a text of several lines or with tabs stays on one line of output and one field of it.
QString escaped(const QString& text);

// One line of output in UTF-8.
void print(const QString& line);

}  // namespace ToolOutput
