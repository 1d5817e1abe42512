#pragma once

#include <QString>

#include <vector>

// The pages of the help, written from the program's own tables when the program is built:
// a page for every help context that the boxes of both forms and the dialogs set, with the
// boxes' names from the field lists, what entering a box and F2 do there (the entry and
// preset tables), the keys of the program's key table, and for a dialog its caption and
// buttons from its template. The contents page is the shipped start page with links to
// all of them.
class HelpPages {
public:
    struct Page {
        int contextId = 0;
        QString title;
        QString html;  // the whole page
    };

    // Every page but the contents, in the order of their context ids.
    static std::vector<Page> topics();
    // The contents page: the start page (a whole HTML page) with the links to the topics
    // put in before its end.
    static QString contents(const QString& startPage, const std::vector<Page>& topics);
    // Writes the contents and every topic into the folder as <context id>.html; false,
    // with the reason in *error, when a page could not be written.
    static bool write(const QString& folder, const QString& startPage, QString* error);
};
