#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// One HTTPS GET: the server's certificate is verified, redirects are followed only on the
// same host, the whole request ends after a time limit and the answer is read only up to a
// size limit. While it runs, the program's windows go on painting and taking input, so
// that the clerk can cancel it.
//
// The request is made by a module loaded at the first request, so that Qt Network and the
// libraries it needs do not load at every start of the program.
class HttpsGet {
public:
    struct Result {
        // True when the server answered (an HTTP error page counts as an answer).
        bool answered = false;
        QByteArray body;
        // Why there was no answer, in German; empty when the request was cancelled.
        QString error;
        bool cancelled = false;
    };

    // Milliseconds from the start until the request is given up, however busy the server
    // keeps the connection.
    int TimeoutMs = 30000;
    // The longest answer body read; a longer one is refused. Far above any update index.
    qint64 MaxBodyBytes = 1024 * 1024;
    // Certificates trusted besides the system's (a server of the test's own), in PEM.
    QList<QByteArray> ExtraCaCertificates;

    Result Get(const QUrl& url, const QByteArray& accept);
    // Ends the running Get, which then returns a cancelled result; nothing when none runs.
    void Cancel();
    bool IsRunning() const;

    // The module's file: next to the program, else in the program's library folder of an
    // installation. Test programs, which lie elsewhere, name it here.
    static QString ModulePath;
    static QString DefaultModulePath();

private:
    // Set by the module while its request runs.
    std::function<void()> m_cancel;
};
