// The module that makes the HTTPS requests of HttpsGet. It alone links Qt Network, which
// with the libraries it needs (Kerberos, proxy lookup) would otherwise load at every start
// of the program for a request that only the web update makes.
#include "shell/widgets/HttpsGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>

namespace {

HttpsGet::Result get(const HttpsGet& https, const QUrl& url, const QByteArray& accept)
{
    HttpsGet::Result result;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", accept);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(https.TimeoutMs);
    if (!https.ExtraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        for (const QByteArray& pem : https.ExtraCaCertificates)
            ssl.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
        request.setSslConfiguration(ssl);
    }

    QNetworkReply* reply = manager.get(request);
    QStringList sslProblems;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&sslProblems](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            sslProblems << e.errorString();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const QNetworkReply::NetworkError error = reply->error();
    const bool httpAnswer =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    if (error == QNetworkReply::NoError || httpAnswer) {
        result.answered = true;
        result.body = reply->readAll();
    } else if (!sslProblems.isEmpty()) {
        result.error = QStringLiteral("Die sichere Verbindung zu %1 wurde abgelehnt, weil das Zertifikat des Servers "
                                      "nicht gültig ist:\n%2")
                           .arg(url.host(), sslProblems.join(u'\n'));
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        result.error = QStringLiteral("Der Server %1 hat nicht rechtzeitig geantwortet.").arg(url.host());
    } else if (error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError) {
        result.error = QStringLiteral("Der Server %1 hat auf eine andere Adresse verwiesen; ihr wird nicht gefolgt.")
                           .arg(url.host());
    } else {
        result.error =
            QStringLiteral("Die Verbindung zu %1 ist fehlgeschlagen:\n%2").arg(url.host(), reply->errorString());
    }
    reply->deleteLater();
    return result;
}

}  // namespace

extern "C" Q_DECL_EXPORT void kwb_https_get(const HttpsGet& request, const QUrl& url, const QByteArray& accept,
                                            HttpsGet::Result& result)
{
    result = get(request, url, accept);
}
