// The module that makes the HTTPS requests of HttpsGet. It alone links Qt Network, which
// with the libraries it needs (Kerberos, proxy lookup) would otherwise load at every start
// of the program for a request that only the web update makes.
#include "shell/https/HttpsMessages.h"
#include "shell/widgets/HttpsGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

enum class Ending { Finished, TimedOut, TooLarge, Cancelled };

// "1 MB", or in KB for a limit that is no whole number of MB.
QString sizeText(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    if (bytes >= mb && bytes % mb == 0)
        return QStringLiteral("%1 MB").arg(bytes / mb);
    return QStringLiteral("%1 KB").arg(std::max<qint64>(1, bytes / 1024));
}

HttpsGet::Result get(const HttpsGet& https, const QUrl& url, const QByteArray& accept, std::function<void()>& cancel)
{
    HttpsGet::Result result;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", accept);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (!https.ExtraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        for (const QByteArray& pem : https.ExtraCaCertificates)
            ssl.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
        request.setSslConfiguration(ssl);
    }

    QNetworkReply* reply = manager.get(request);
    // Qt would otherwise keep whatever arrives; the body is taken out as it comes.
    reply->setReadBufferSize(64 * 1024);
    QStringList sslProblems;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&sslProblems](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            sslProblems << e.errorString();
    });
    Ending ending = Ending::Finished;
    auto end = [&ending, reply](Ending why) {
        if (ending == Ending::Finished && !reply->isFinished()) {
            ending = why;
            reply->abort();
        }
    };
    QByteArray body;
    auto take = [&] {
        while (ending == Ending::Finished && reply->bytesAvailable() > 0) {
            body += reply->read(std::min<qint64>(reply->bytesAvailable(), https.MaxBodyBytes + 1 - body.size()));
            if (body.size() > https.MaxBodyBytes) {
                body.clear();
                end(Ending::TooLarge);
            }
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        // A length announced beyond the limit ends the request before its body comes.
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > https.MaxBodyBytes)
            end(Ending::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    // The limit counts from the start to the last byte: a server that trickles its answer
    // runs into it as one that never answers does.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, [&] { end(Ending::TimedOut); });
    limit.start(std::max(0, https.TimeoutMs));
    cancel = [&] { end(Ending::Cancelled); };

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    cancel = nullptr;
    limit.stop();
    take();

    const QNetworkReply::NetworkError error = reply->error();
    const bool httpAnswer =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    if (ending == Ending::Cancelled) {
        result.cancelled = true;
    } else if (ending == Ending::TooLarge) {
        result.error = HttpsMessages::answerTooLarge().arg(url.host(), sizeText(https.MaxBodyBytes));
    } else if (ending == Ending::TimedOut) {
        const int seconds = std::max(1, (https.TimeoutMs + 999) / 1000);
        result.error = HttpsMessages::serverTimedOut().arg(
            url.host(), seconds == 1 ? HttpsMessages::oneSecond() : HttpsMessages::seconds().arg(seconds));
    } else if (error == QNetworkReply::NoError || httpAnswer) {
        result.answered = true;
        result.body = body;
    } else if (!sslProblems.isEmpty()) {
        result.error = HttpsMessages::certificateInvalid().arg(url.host(), sslProblems.join(u'\n'));
    } else if (error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError) {
        result.error = HttpsMessages::redirectNotFollowed().arg(url.host());
    } else {
        result.error = HttpsMessages::connectionFailed().arg(url.host(), reply->errorString());
    }
    // Now, while the handlers' variables still live: the manager would delete it only later.
    delete reply;
    return result;
}

}  // namespace

extern "C" Q_DECL_EXPORT void kwb_https_get(const HttpsGet& request, const QUrl& url, const QByteArray& accept,
                                            std::function<void()>& cancel, HttpsGet::Result& result)
{
    result = get(request, url, accept, cancel);
}
