/*
 * Output helpers of the end-to-end tools: escaped works one UTF-16 unit at a time, and print
 * writes UTF-8 and a newline to stdout.
 */
#include "tests/e2e/ToolOutput.h"

#include <cstdio>

namespace ToolOutput {

QString escaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        // Other control characters pass through unescaped.
        default: out += c;
        }
    }
    return out;
}

void print(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace ToolOutput
