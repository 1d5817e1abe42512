#pragma once

#include <QString>

#include <vector>

// What the registration needs to know of one document template: three of the seven
// parts of its resource string, in the order the document manager lists the templates.
struct DocTemplateInfo {
    QString documentName;  // "EhForm": base name of the "New" template file
    QString filterExtension;  // ".aef"
    QString regFileTypeId;  // "Einheitspapier": key of the file type below HKCR
    QString regFileTypeName;  // shown by the desktop for the file type

    // Splits a template resource string ("\nEhForm\nEinheitspapier\n...") into its parts:
    // window title, document name, File New name, filter name, filter extension, file type
    // id, file type name. Missing parts are empty.
    static DocTemplateInfo fromResourceString(const QString& text);

    // The program's two templates, Einheitspapier first, then D.V.1 (resources 130, 131).
    static std::vector<DocTemplateInfo> programTemplates();
};
