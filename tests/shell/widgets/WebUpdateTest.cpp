/*
 * Tests the web update dialog and its HttpsGet request against an HTTPS server run inside the test
 * process on 127.0.0.1. The suite creates two self-signed certificates with the openssl tool, and
 * the dialog is told to trust only the "gut" one. Each test sets a canned answer on a
 * LocalHttpsServer, configures the dialog through prepare, and drives it with callbacks added to
 * ModalRunner::Answering while DoModal runs. Outcomes are read back from the fixture fields
 * result, downloadEnabled and opened, from MessageBoxScript's recorded boxes, and from the
 * requests the server recorded.
 */
#include "shell/widgets/Common_DlgWebUpdateD.h"

#include "platform/widgets/ModalRunner.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A certificate and key for 127.0.0.1, made with the openssl tool.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

TestCertificate makeCertificate(const QString& dir, const QString& name)
{
    const QString cert = dir + u'/' + name + QStringLiteral(".crt");
    const QString key = dir + u'/' + name + QStringLiteral(".key");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    EXPECT_TRUE(openssl.waitForFinished(30000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile c(cert), k(key);
    EXPECT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_TRUE(k.open(QIODevice::ReadOnly));
    // QSsl::Ec must be given because QSslKey assumes RSA by default, and the key was generated as
    // EC.
    return {QSslCertificate(c.readAll()), QSslKey(k.readAll(), QSsl::Ec)};
}

// An HTTPS server on 127.0.0.1 in this process: each request is recorded and answered with
// the response given, or not at all when it is empty. After the response it can go on
// sending: one byte of trickle every trickleMs, or its endless body without end.
class LocalHttpsServer : public QTcpServer {
public:
    explicit LocalHttpsServer(const TestCertificate& identity) : m_identity(identity)
    {
        // Listening on port 0 lets the system pick a free port; address() reads it back through
        // serverPort().
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
    }
    QString address() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    // Left empty, requests are recorded but never answered, which the timeout and cancel cases
    // rely on.
    QByteArray response;
    QList<QByteArray> requests;
    QByteArray trickle;
    int trickleMs = 100;
    bool endless = false;
    // Counts only bytes sent after the response, meaning endless chunks and trickled bytes; the
    // size-limit test bounds it at 16 MB.
    qint64 sent = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_identity.certificate);
        socket->setPrivateKey(m_identity.key);
        // Shared so that the buffer outlives this call and keeps collecting data across many
        // readyRead signals.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            // A request is complete once the blank line ending its headers has arrived; the
            // client's requests here carry no body.
            if (!request->contains("\r\n\r\n"))
                return;
            // The request is recorded before the empty-response check, so unanswered requests
            // still show up, which the cancel test polls for.
            requests << *request;
            if (response.isEmpty())
                return;
            socket->write(response);
            if (endless)
                sendMore(socket);
            else if (!trickle.isEmpty())
                trickleFrom(socket, 0);
            else
                socket->disconnectFromHost();
        });
        // Only the disconnect deletes a socket; sockets still open are children of the server and
        // go with it.
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // The handshake starts only after both handlers are attached, so no incoming data is
        // missed.
        socket->startServerEncryption();
    }

private:
    // Keeps a body going without end. Each time encrypted bytes are written, another 64 KiB chunk
    // is queued while less than four chunks (256 KiB) wait to go out. The server therefore sends
    // about as fast as the client reads and holds little memory, and it stops once the socket
    // leaves ConnectedState.
    void sendMore(QSslSocket* socket)
    {
        const QByteArray chunk(64 * 1024, 'x');
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this, socket, chunk] {
            if (socket->encryptedBytesToWrite() < 4 * chunk.size() &&
                socket->state() == QAbstractSocket::ConnectedState) {
                sent += chunk.size();
                socket->write(chunk);
            }
        });
        sent += chunk.size();
        socket->write(chunk);
    }
    // Sends trickle one byte per trickleMs by scheduling itself with the next index and
    // disconnecting after the last byte; 40 bytes at 100 ms take 4 s. The QPointer and the socket
    // as timer context keep a deleted socket from being written to.
    void trickleFrom(QSslSocket* socket, qsizetype i)
    {
        if (i >= trickle.size()) {
            socket->disconnectFromHost();
            return;
        }
        QPointer<QSslSocket> alive(socket);
        QTimer::singleShot(trickleMs, socket, [this, alive, i] {
            if (!alive || alive->state() != QAbstractSocket::ConnectedState)
                return;
            alive->write(trickle.mid(i, 1));
            ++sent;
            trickleFrom(alive, i + 1);
        });
    }

private:
    TestCertificate m_identity;
};

// A complete HTTP/1.0 answer with a Content-Length computed from the body, so body "x" gets
// "Content-Length: 1". Each extra header must end in CRLF.
QByteArray httpAnswer(const QByteArray& body, const QByteArray& status = "200 OK", const QByteArray& headers = {})
{
    return "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n" + headers + "\r\n" + body;
}

// Builds a fixed-width record: each field is padded or cut to widths 20, 8, 8, 44, 10, 44, 10, 30
// and 2, which gives 176 characters.
QByteArray record(const char* name, const char* version, const char* path)
{
    auto pad = [](const char* text, int width) { return QByteArray(text).leftJustified(width, ' ', true); };
    return pad(name, 20) + pad(version, 8) + pad("", 8) + pad(path, 44) + pad("12 MB", 10) + pad("", 44) + pad("", 10) +
           pad("tarvola_neu", 30) + pad("", 2);
}

// The header is padded to 23 characters before "02", and a record for another product comes first,
// so the product's own record is never the first line.
QByteArray index(const QByteArray& own)
{
    return QByteArray("KWB Update-Index").leftJustified(23, ' ') + "02\r\n" +
           record("Zollwert-Rechner", "2.01.004", "/dl/zw.exe") + "\r\n" + own + "\r\n";
}

class WebUpdateTest : public ::testing::Test {
protected:
    // Runs once per suite, so openssl runs twice in all rather than per test; all tests share
    // these heap-allocated statics.
    static void SetUpTestSuite()
    {
        s_dir = new QString(TestEnvironment::makeTempDir());
        s_good = new TestCertificate(makeCertificate(*s_dir, QStringLiteral("gut")));
        s_foreign = new TestCertificate(makeCertificate(*s_dir, QStringLiteral("fremd")));
    }

    // Restores the module path that AMissingHttpsModuleIsReportedWithoutARequest changes, and
    // resets the registry for each test.
    void SetUp() override
    {
        // The module lies beside the program, not beside the test.
        HttpsGet::ModulePath = QStringLiteral(KWB_HTTPS_MODULE);
        TestEnvironment::resetRegistry();
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    // A dialog for the installed version 3.11.08 that trusts the test's good certificate.
    void prepare(Common_DlgWebUpdateD& dialog, const LocalHttpsServer& server)
    {
        dialog.ProductName = QStringLiteral("Tarvola-Dozave");
        dialog.SetInstalledVersion(QStringLiteral("3.11.08"));
        dialog.ServerAddress = server.address();
        // Only the good certificate is added, so a server presenting the foreign one fails
        // verification.
        dialog.Request.ExtraCaCertificates = {s_good->certificate.toPem()};
        dialog.Request.TimeoutMs = 3000;
        // Replaces opening a browser: it records the URL and reports success.
        dialog.OpenPage = [this](const QUrl& url) {
            opened << url;
            return true;
        };
    }

    // Runs the dialog: the load button, then (when asked) "Download...".
    void run(Common_DlgWebUpdateD& dialog, bool download)
    {
        ModalRunner::Answering answering;
        // The test reads result right after click(), so it relies on the load click returning only
        // when the fetch has finished.
        answering.add([&, download](QDialog&) {
            dialog.control<QPushButton>(Common_DlgWebUpdateD::LoadId)->click();
            result = dialog.GetDlgItemText(Common_DlgWebUpdateD::ResultId);
            downloadEnabled = dialog.control(Common_DlgWebUpdateD::IdOk)->isEnabled();
            // Download is clicked only when enabled; otherwise the dialog is cancelled so that
            // DoModal returns.
            if (download && downloadEnabled)
                dialog.control<QPushButton>(Common_DlgWebUpdateD::IdOk)->click();
            else
                dialog.EndDialog(Common_DlgWebUpdateD::IdCancel);
        });
        dialog.DoModal();
    }

    static QString* s_dir;
    static TestCertificate* s_good;
    static TestCertificate* s_foreign;
    QList<QUrl> opened;
    QString result;
    bool downloadEnabled = false;
};

QString* WebUpdateTest::s_dir = nullptr;
TestCertificate* WebUpdateTest::s_good = nullptr;
TestCertificate* WebUpdateTest::s_foreign = nullptr;

// Before loading, the dialog shows the installed 3.11.08 as 3.11.008, shows the placeholder result
// line and keeps Download disabled.
TEST_F(WebUpdateTest, StartsWithNoDataAndTheInstalledVersion)
{
    LocalHttpsServer server(*s_good);
    Common_DlgWebUpdateD dialog;
    prepare(dialog, server);
    ModalRunner::Answering answering;
    answering.add([&](QDialog&) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KWB WebUpdate"));
        EXPECT_EQ(dialog.GetDlgItemText(Common_DlgWebUpdateD::ProductId), QStringLiteral("Tarvola-Dozave"));
        EXPECT_EQ(dialog.GetDlgItemText(Common_DlgWebUpdateD::InstalledId), QStringLiteral("3.11.008"));
        EXPECT_EQ(dialog.GetDlgItemText(Common_DlgWebUpdateD::ResultId),
                  QStringLiteral("Es sind noch keine Daten geladen."));
        EXPECT_FALSE(dialog.control(Common_DlgWebUpdateD::IdOk)->isEnabled());
        dialog.EndDialog(Common_DlgWebUpdateD::IdCancel);
    });
    dialog.DoModal();
    EXPECT_TRUE(server.requests.isEmpty()) << "nothing is fetched before the clerk asks";
}

// A newer 3.12.001 against the installed 3.11.008 leads to one GET. The written page links to the
// record's path prefixed with the server address, and that page's local file is passed to
// OpenPage.
TEST_F(WebUpdateTest, NewerVersionIsOfferedAndItsPageOpened)
{
    LocalHttpsServer server(*s_good);
    server.response = httpAnswer(index(record("Tarvola-Dozave", "3.12.001", "/download/Setup.exe")));
    Common_DlgWebUpdateD dialog;
    prepare(dialog, server);
    MessageBoxScript boxes;
    run(dialog, true);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(result, QStringLiteral("Die derzeit aktuelle Version von Tarvola-Dozave ist die Version 3.12.001"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /UpdateIndex.kwbidx HTTP/1.1\r\n"));
    EXPECT_TRUE(server.requests[0].contains("\r\nAccept: Text/*\r\n"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(Common_DlgWebUpdateD::PagePath()));
    QFile page(Common_DlgWebUpdateD::PagePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<A HREF=\"" + server.address().toLatin1() + "/download/Setup.exe\""));
}

// Each case ends with Download disabled, nothing opened and no box. Same and older versions report
// that the program is up to date. A missing own record, a path starting with two slashes (a URL
// naming another host), an error status and an empty body put the transfer error in the result
// line.
TEST_F(WebUpdateTest, AnswersThatOfferNoUpdate)
{
    struct Case {
        const char* what;
        QByteArray response;
        const char* result;
    };
    const Case cases[] = {
        {"same version", httpAnswer(index(record("Tarvola-Dozave", "3.11.008", "/dl/a.exe"))),
         "Die benutzte Version von Tarvola-Dozave ist auf dem aktuellen Stand."},
        {"older version", httpAnswer(index(record("Tarvola-Dozave", "3.10.001", "/dl/a.exe"))),
         "Die benutzte Version von Tarvola-Dozave ist auf dem aktuellen Stand."},
        {"no own record", httpAnswer(index(record("Anderes", "3.12.001", "/dl/a.exe"))), "Fehler bei der Übertragung"},
        {"path off the server", httpAnswer(index(record("Tarvola-Dozave", "3.12.001", "//evil.example/a.exe"))),
         "Fehler bei der Übertragung"},
        {"error page", httpAnswer("<html>Nicht gefunden</html>", "404 Not Found"), "Fehler bei der Übertragung"},
        {"empty body", httpAnswer(""), "Fehler bei der Übertragung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpsServer server(*s_good);
        server.response = c.response;
        Common_DlgWebUpdateD dialog;
        prepare(dialog, server);
        MessageBoxScript boxes;
        run(dialog, true);
        EXPECT_EQ(result, QString::fromUtf8(c.result));
        EXPECT_FALSE(downloadEnabled);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    }
}

// Each failure shows exactly one box containing the given word, leaves the result line and
// Download as they were, and sends at most one request. With the foreign certificate the handshake
// fails, so no request arrives.
TEST_F(WebUpdateTest, ConnectionFailuresAreReportedAndChangeNothing)
{
    struct Case {
        const char* what;
        bool foreignCertificate;
        QByteArray response;  // empty: the server never answers
        const char* message;
    };
    const Case cases[] = {
        {"untrusted certificate", true, httpAnswer("x"), "Zertifikat"},
        {"no answer in time", false, QByteArray(), "nicht rechtzeitig"},
        {"redirect to another host", false,
         httpAnswer("", "302 Found", "Location: https://localhost:1/UpdateIndex.kwbidx\r\n"), "andere Adresse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpsServer server(c.foreignCertificate ? *s_foreign : *s_good);
        server.response = c.response;
        Common_DlgWebUpdateD dialog;
        prepare(dialog, server);
        dialog.Request.TimeoutMs = 1000;
        MessageBoxScript boxes;
        run(dialog, true);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8(c.message))) << boxes.shown[0].text.toStdString();
        EXPECT_EQ(result, QStringLiteral("Es sind noch keine Daten geladen.")) << "the result line keeps its text";
        EXPECT_FALSE(downloadEnabled);
        EXPECT_LE(server.requests.size(), 1);
    }
    // A server that is not there.
    LocalHttpsServer gone(*s_good);
    Common_DlgWebUpdateD dialog;
    prepare(dialog, gone);
    // Closed after prepare, so the dialog keeps the address of a port no longer listened on and
    // the connection is refused.
    gone.close();
    MessageBoxScript boxes;
    run(dialog, false);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Die Verbindung zu 127.0.0.1 ist fehlgeschlagen")));
}

// The answers go past a 1 MB limit or a time limit; each must end with exactly the given box and
// unchanged dialog fields.
TEST_F(WebUpdateTest, AnswersBeyondTheSizeOrTimeLimitAreRefused)
{
    const QByteArray body = index(record("Tarvola-Dozave", "3.12.001", "/dl/a.exe"));
    const QByteArray noLength = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    const QString tooLarge = QStringLiteral("Die Antwort des Servers 127.0.0.1 ist zu groß (mehr als 1 MB) und wird "
                                            "nicht ausgewertet. Eine Update-Übersicht ist nie so groß.");
    struct Case {
        const char* what;
        QByteArray response;
        QByteArray trickle;
        bool endless;
        int timeoutMs;
        QString message;
    };
    const Case cases[] = {
        {"endless body", noLength + body, {}, true, 20000, tooLarge},
        {"announced length beyond the limit",
         "HTTP/1.0 200 OK\r\nContent-Length: 2000000\r\n\r\n" + body,
         {},
         false,
         20000,
         tooLarge},
        // One byte every 100 ms: never silent for long, but never done within the limit.
        {"answer that trickles", "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n",
         body.left(40), false, 1000,
         QStringLiteral("Der Server 127.0.0.1 hat nicht rechtzeitig geantwortet: Die Anfrage wurde nach einer Sekunde "
                        "abgebrochen.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpsServer server(*s_good);
        server.response = c.response;
        server.trickle = c.trickle;
        server.endless = c.endless;
        Common_DlgWebUpdateD dialog;
        prepare(dialog, server);
        dialog.Request.TimeoutMs = c.timeoutMs;
        MessageBoxScript boxes;
        QElapsedTimer clock;
        clock.start();
        run(dialog, false);
        // The limit is 3000 ms plus a quarter of the timeout, so 8000 ms in the 20000 ms cases and
        // 3250 ms in the trickle case. Oversized answers must therefore be refused by size, long
        // before their timeout.
        EXPECT_LT(clock.elapsed(), 3000 + c.timeoutMs / 4);
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        EXPECT_EQ(result, QStringLiteral("Es sind noch keine Daten geladen."));
        EXPECT_FALSE(downloadEnabled);
        // 16 MB is 256 of the endless 64 KiB chunks; the client must stop reading well before
        // that.
        EXPECT_LT(server.sent, 16 * 1024 * 1024) << "the server was read on past the limit";
    }

    // An answer of exactly the limit is read.
    LocalHttpsServer server(*s_good);
    // The body is padded to exactly 1048576 bytes and the headers come on top of it, so the test
    // expects the limit to count only the body and to accept a body of exactly the limit.
    server.response = httpAnswer(body.leftJustified(1024 * 1024, ' '));
    Common_DlgWebUpdateD dialog;
    prepare(dialog, server);
    MessageBoxScript boxes;
    run(dialog, false);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(result, QStringLiteral("Die derzeit aktuelle Version von Tarvola-Dozave ist die Version 3.12.001"));
}

// The server records the request and never answers, and the timeout is 30 s. Cancel clicked during
// the fetch must end it within 5 s, restore the cursor, leave the placeholder text and re-enable
// Load without closing the dialog. A second Cancel then closes it.
TEST_F(WebUpdateTest, AbbrechenEndsARunningRequestAndKeepsTheDialog)
{
    LocalHttpsServer server(*s_good);  // takes the request and never answers
    Common_DlgWebUpdateD dialog;
    prepare(dialog, server);
    dialog.Request.TimeoutMs = 30000;
    MessageBoxScript boxes;
    bool busyWhileRunning = false;
    bool loadDisabledWhileRunning = false;
    qint64 fetchMs = -1;
    bool stayed = false;
    ModalRunner::Answering answering;
    answering.add([&](QDialog&) {
        auto* cancel = dialog.control<QPushButton>(Common_DlgWebUpdateD::IdCancel);
        // Once the request is on its way, the clerk clicks "Abbrechen".
        QTimer poll;
        // This timer fires while the load click is still running its fetch, every 20 ms, and acts
        // once the server has recorded the request.
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (server.requests.isEmpty())
                return;
            poll.stop();
            busyWhileRunning =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            loadDisabledWhileRunning = !dialog.control(Common_DlgWebUpdateD::LoadId)->isEnabled();
            cancel->click();
        });
        poll.start(20);
        QElapsedTimer clock;
        clock.start();
        dialog.control<QPushButton>(Common_DlgWebUpdateD::LoadId)->click();
        fetchMs = clock.elapsed();
        stayed = dialog.isVisible();
        result = dialog.GetDlgItemText(Common_DlgWebUpdateD::ResultId);
        EXPECT_TRUE(dialog.control(Common_DlgWebUpdateD::LoadId)->isEnabled()) << "the clerk may try again";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        cancel->click();  // now it closes the dialog
    });
    EXPECT_EQ(dialog.DoModal(), Common_DlgWebUpdateD::IdCancel);
    EXPECT_TRUE(busyWhileRunning);
    EXPECT_TRUE(loadDisabledWhileRunning);
    EXPECT_GE(fetchMs, 0);
    EXPECT_LT(fetchMs, 5000) << "the request ran on after the clerk cancelled it";
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, QStringLiteral("Es sind noch keine Daten geladen."));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// Calls HttpsGet directly. A module path to a missing file gives answered false and an error
// naming that path. Once the path is restored, the same object connects and is refused on port 1.
TEST_F(WebUpdateTest, AMissingHttpsModuleIsReportedWithoutARequest)
{
    HttpsGet request;
    HttpsGet::ModulePath = *s_dir + QStringLiteral("/fehlt.so");
    const HttpsGet::Result missing = request.Get(QUrl(QStringLiteral("https://localhost:1/")), "Text/*");
    EXPECT_FALSE(missing.answered);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("Modul für sichere Verbindungen"))) << qPrintable(missing.error);
    EXPECT_TRUE(missing.error.contains(HttpsGet::ModulePath)) << qPrintable(missing.error);

    // Found again, it makes the request: nothing listens there.
    HttpsGet::ModulePath = QStringLiteral(KWB_HTTPS_MODULE);
    const HttpsGet::Result refused = request.Get(QUrl(QStringLiteral("https://localhost:1/")), "Text/*");
    EXPECT_FALSE(refused.answered);
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("Die Verbindung zu localhost ist fehlgeschlagen")))
        << qPrintable(refused.error);
}

// First, an OpenPage that returns false must produce the no-browser box. Second, a folder standing
// at PagePath makes writing the page fail; the dialog reports it in one box, stays open and never
// calls OpenPage.
TEST_F(WebUpdateTest, NoBrowserIsReportedAndAnUnwritablePageKeepsTheDialog)
{
    LocalHttpsServer server(*s_good);
    server.response = httpAnswer(index(record("Tarvola-Dozave", "4.00.001", "/dl/a.exe")));
    {
        Common_DlgWebUpdateD dialog;
        prepare(dialog, server);
        dialog.OpenPage = [](const QUrl&) { return false; };
        MessageBoxScript boxes;
        run(dialog, true);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(
                                     "Das Programm konnte auf Ihrem Rechner\nleider keinen Internet-Browser finden.")});
    }
    // A folder where the page should be: it cannot be written, the dialog says so and stays.
    QFile::remove(Common_DlgWebUpdateD::PagePath());
    ASSERT_TRUE(QDir().mkpath(Common_DlgWebUpdateD::PagePath()));
    Common_DlgWebUpdateD dialog;
    prepare(dialog, server);
    MessageBoxScript boxes;
    bool stayed = false;
    {
        ModalRunner::Answering answering;
        answering.add([&](QDialog&) {
            dialog.control<QPushButton>(Common_DlgWebUpdateD::LoadId)->click();
            dialog.control<QPushButton>(Common_DlgWebUpdateD::IdOk)->click();
            stayed = dialog.isVisible();
            dialog.EndDialog(Common_DlgWebUpdateD::IdCancel);
        });
        dialog.DoModal();
    }
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_TRUE(opened.isEmpty());
    QDir(Common_DlgWebUpdateD::PagePath()).removeRecursively();
}

}  // namespace
