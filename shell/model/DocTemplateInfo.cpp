/*
 * Splits a newline-separated template resource string into its parts and keeps four of them in a
 * DocTemplateInfo. programTemplates builds the list from two string-table entries, in a fixed
 * order.
 */
#include "shell/model/DocTemplateInfo.h"

#include "resources/StringTable.h"

#include <QStringList>

namespace {

// Positions of the parts in a template resource string.
enum Part { WindowTitle, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };

// An index past the end yields an empty string, so "A\nB" leaves the filter extension and every
// later part empty.
QString partOf(const QStringList& parts, int index)
{
    return index < parts.size() ? parts[index] : QString();
}

}  // namespace

DocTemplateInfo DocTemplateInfo::fromResourceString(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('\n'));
    DocTemplateInfo info;
    info.documentName = partOf(parts, DocName);
    info.filterExtension = partOf(parts, FilterExt);
    info.regFileTypeId = partOf(parts, RegFileTypeId);
    info.regFileTypeName = partOf(parts, RegFileTypeName);
    return info;
}

std::vector<DocTemplateInfo> DocTemplateInfo::programTemplates()
{
    return {fromResourceString(StringTable::load(130)), fromResourceString(StringTable::load(131))};
}
