#pragma once

#include <QString>

#include <functional>

class QUrl;

// The help: a folder of HTML pages next to the program, one page per help context id
// ("100.html" is the start page), shown with the desktop's handler for web pages. A page
// that is missing, or that the desktop cannot show, is reported in a German message.
class HelpViewer {
public:
    using UrlOpener = std::function<bool(const QUrl& url)>;

    // The page of a context in a help folder.
    static QString pagePath(const QString& helpFolder, int contextId);
    // Shows the page of the context; true when it was handed to the desktop.
    static bool ShowTopic(const QString& helpFolder, int contextId);

    // Replaces the desktop's handler (tests) and returns the one before; an empty one
    // means the desktop's.
    static UrlOpener setUrlOpener(UrlOpener opener);
};
