#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// One HTTPS GET that waits for its answer (the caller shows the wait cursor): the server's
// certificate is verified, redirects are followed only on the same host, and the request
// ends after a time limit.
//
// The request is made by a module loaded at the first request, so that Qt Network and the
// libraries it needs do not load at every start of the program.
class HttpsGet {
public:
    struct Result {
        // True when the server answered (an HTTP error page counts as an answer).
        bool answered = false;
        QByteArray body;
        // Why there was no answer, in German.
        QString error;
    };

    // Milliseconds from the start until the request is given up.
    int TimeoutMs = 30000;
    // Certificates trusted besides the system's (a server of the test's own), in PEM.
    QList<QByteArray> ExtraCaCertificates;

    Result Get(const QUrl& url, const QByteArray& accept) const;

    // The module's file: next to the program, else in the program's library folder of an
    // installation. Test programs, which lie elsewhere, name it here.
    static QString ModulePath;
    static QString DefaultModulePath();
};
