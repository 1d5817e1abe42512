#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/render/Dv1PageTextPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/PrintJob.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/PrintedPdf.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kTextQueue = QStringLiteral("KwbTextPdf");
const QString kCupsPdfQueue = QStringLiteral("KwbCupsPdf");
const QString kSpool = QStringLiteral("/tmp/kwb-cups-out");

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

bool schedulerRunning()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running"));
}

// A CUPS daemon of the test's own with two queues: one whose PDF keeps its text (a file
// device behind the generic PDF driver) and a CUPS-PDF queue. No service runs on the test
// machines, so the fixture starts the daemon, and ends it by its process id. Test processes
// that run at once share it through a lock.
class CupsDaemon {
public:
    bool start(QString& why)
    {
        if (geteuid() != 0) {
            why = QStringLiteral("needs root to run cupsd");
            return false;
        }
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")) || !QFile::exists(QStringLiteral("/usr/sbin/lpadmin"))) {
            why = QStringLiteral("cups is not installed (scripts/setup-debian.sh)");
            return false;
        }
        m_lock = std::make_unique<QLockFile>(QDir::tempPath() + QStringLiteral("/kwb-cups-test.lock"));
        m_lock->setStaleLockTime(0);
        if (!m_lock->lock()) {
            why = QStringLiteral("cannot take the CUPS test lock");
            return false;
        }
        allowFileDevices();
        if (!schedulerRunning()) {
            QDir().mkpath(QStringLiteral("/run/cups"));
            m_pid = fork();
            if (m_pid == 0) {
                execl("/usr/sbin/cupsd", "cupsd", "-f", static_cast<char*>(nullptr));
                _exit(127);
            }
            const QDeadlineTimer deadline(20000);
            while (!schedulerRunning() && !deadline.hasExpired())
                QThread::msleep(50);
            if (!schedulerRunning()) {
                why = QStringLiteral("cupsd did not start");
                return false;
            }
        }
        QDir().mkpath(kSpool);
        QFile::setPermissions(kSpool, QFileDevice::Permissions(0x7777));
        int rc = 0;
        run(QStringLiteral("lpadmin"),
            {"-p", kTextQueue, "-E", "-v", "file://" + kSpool + "/out.pdf", "-m",
             "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"},
            &rc);
        if (rc != 0) {
            why = QStringLiteral("the text-keeping queue could not be made");
            return false;
        }
        run(QStringLiteral("lpadmin"),
            {"-p", kCupsPdfQueue, "-E", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}, &rc);
        if (rc != 0) {
            why = QStringLiteral("the CUPS-PDF queue could not be made");
            return false;
        }
        run(QStringLiteral("lpadmin"), {"-d", kTextQueue});
        return true;
    }

    void stop()
    {
        run(QStringLiteral("lpadmin"), {"-x", kTextQueue});
        run(QStringLiteral("lpadmin"), {"-x", kCupsPdfQueue});
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_lock)
            m_lock->unlock();
    }

private:
    static void allowFileDevices()
    {
        QFile conf(QStringLiteral("/etc/cups/cups-files.conf"));
        if (!conf.open(QIODevice::ReadWrite | QIODevice::Text))
            return;
        const QByteArray text = conf.readAll();
        if (!text.contains("\nFileDevice Yes")) {
            conf.seek(conf.size());
            conf.write("\nFileDevice Yes\n");
        }
    }

    pid_t m_pid = -1;
    std::unique_ptr<QLockFile> m_lock;
};

// Waits until the queue has no job left, then takes the file the job wrote.
bool waitForQueue(const QString& queue)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QString newestCupsPdfOutput(const QString& title, const QDateTime& after)
{
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        const QFileInfoList files =
            QDir(QStringLiteral("/root/PDF")).entryInfoList({title + "*.pdf"}, QDir::Files, QDir::Time);
        if (!files.isEmpty() && files.front().lastModified() >= after && files.front().size() > 0)
            return files.front().absoluteFilePath();
        QThread::msleep(100);
    }
    return {};
}

// The corner of the printable area of a queue, in mm from the paper's corner.
QPointF printableCorner(const QString& queue)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    printer.setFullPage(false);
    return printer.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
}

class CupsPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_daemon = new CupsDaemon;
        s_ready = s_daemon->start(s_why);
    }
    static void TearDownTestSuite()
    {
        s_daemon->stop();
        delete s_daemon;
        s_daemon = nullptr;
    }
    void SetUp() override
    {
        if (!s_ready)
            GTEST_SKIP() << s_why.toStdString();
        TestEnvironment::resetRegistry();
        m_dir = TestEnvironment::makeTempDir();
    }

    // Prints through a queue and returns the PDF it gave.
    QString printThrough(const QString& queue, const QString& title, const PrintJob::PagePainter& page)
    {
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        QFile::remove(kSpool + "/out.pdf");
        const QString problem = PrintJob::print({queue, QString(), title, 1}, page);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_TRUE(waitForQueue(queue));
        if (queue == kCupsPdfQueue)
            return newestCupsPdfOutput(title, start);
        const QString copy = m_dir + "/" + title + ".pdf";
        QFile::copy(kSpool + "/out.pdf", copy);
        return copy;
    }

    static CupsDaemon* s_daemon;
    static bool s_ready;
    static QString s_why;
    QString m_dir;
};

CupsDaemon* CupsPrintTest::s_daemon = nullptr;
bool CupsPrintTest::s_ready = false;
QString CupsPrintTest::s_why;

TEST_F(CupsPrintTest, TheQueuesAreListedWithThePdfPrinterAndTheDefaultIsPreselected)
{
    const QStringList names = ApplicationPrinter::printerNames();
    EXPECT_TRUE(names.contains(kTextQueue));
    EXPECT_TRUE(names.contains(kCupsPdfQueue));
    EXPECT_EQ(names.back(), ApplicationPrinter::pdfPrinterName());
    EXPECT_EQ(ApplicationPrinter::defaultPrinterName(), kTextQueue);
    ApplicationPrinter::instance().selectDefault();
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& setup = static_cast<PrintSetupDialog&>(d);
        EXPECT_EQ(setup.control<QComboBox>(PrintSetupDialog::PrinterListId)->currentText(), kTextQueue);
        const int at = setup.printers().indexOf(kCupsPdfQueue);
        setup.control<QComboBox>(PrintSetupDialog::PrinterListId)->setCurrentIndex(at);
        setup.accept();
    });
    EXPECT_TRUE(PrintSetupDialog::run(nullptr));
    EXPECT_EQ(ApplicationPrinter::instance().effectiveName(), kCupsPdfQueue);
    ApplicationPrinter::instance().selectDefault();
}

TEST_F(CupsPrintTest, AQueueThatTakesNoJobsIsReportedAndPrintsAgainOnceItDoes)
{
    const auto job = [] {
        return PrintJob::print({kTextQueue, QString(), QStringLiteral("abgelehnt"), 1}, [](Canvas& canvas) {
            canvas.drawLine({100, -100}, {300, -100});
        });
    };
    run(QStringLiteral("cupsreject"), {kTextQueue});
    const QString refused = job();
    run(QStringLiteral("cupsaccept"), {kTextQueue});
    EXPECT_EQ(refused, QStringLiteral("Der Druckauftrag wurde vom Drucker KwbTextPdf nicht angenommen."));
    EXPECT_EQ(job(), QString());
    EXPECT_TRUE(waitForQueue(kTextQueue));
}

TEST_F(CupsPrintTest, PagesOfBothFormsPrintedThroughTheQueuesLandInTheirBoxes)
{
    FakeFormsEnvironment environment;
    CEinheitspapierDoc eh;
    ASSERT_TRUE(eh.OnNewDocument());
    CEinheitspapierView ehView(environment);
    ehView.setDocument(&eh);
    ehView.resize(900, 700);
    ehView.OnInitialUpdate();
    ehView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ehView));
    int ehField = 0;
    const EhSheetTextPainter texts(eh.FieldStore(),
                                   {10,
                                    eh.FormType,
                                    0,
                                    {environment.FieldDef_EH1.data(), environment.FieldDef_EH1.size()},
                                    {environment.FieldDef_EH2.data(), environment.FieldDef_EH2.size()}});
    while (ehField < EhField::FirstSheetFieldCount &&
           !(texts.IsPrinted(ehField, true) && EhPrintTableRect(ehField, 1).x2 - EhPrintTableRect(ehField, 1).x1 > 400))
        ++ehField;
    eh.FieldStore().AlignLeftAt(ehField, 1);
    eh.FieldStore().SetFieldText(ehField, QStringLiteral("Absenderfirma"), 1);

    const QPointF corner = printableCorner(kTextQueue);
    const QString ehPdf = printThrough(kTextQueue, QStringLiteral("eh-seite"), [&](Canvas& canvas) {
        ehView.PrintPage = 1;
        ehView.OnPrint(canvas);
    });
    const auto ehWords = PrintedPdf::words(ehPdf);
    ASSERT_TRUE(ehWords.contains("Absenderfirma")) << ehPdf.toStdString();
    const MetricRect ehRect = EhSheetTextPainter::PrintTextRect(ehField, 1, EhPageTarget::Print(30, 10));
    EXPECT_NEAR(ehWords["Absenderfirma"].xMin, corner.x() + (ehRect.left + FieldTextOutput::LeftInset) / 10.0, 0.2);
    EXPECT_NEAR(ehWords["Absenderfirma"].yMin, corner.y() - ehRect.top / 10.0, 0.8);

    CDV1_Doc dv1;
    ASSERT_TRUE(dv1.OnNewDocument());
    CDV1_View dv1View(environment);
    dv1View.setDocument(&dv1);
    dv1View.resize(900, 700);
    dv1View.OnInitialUpdate();
    dv1View.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dv1View));
    dv1.FieldStore().AlignLeftAt(0, 1);
    dv1.FieldStore().SetFieldText(0, QStringLiteral("Verkaeufername"), 1);
    const QString dvPdf = printThrough(kTextQueue, QStringLiteral("dv1-seite"), [&](Canvas& canvas) {
        dv1View.PrintPage = 1;
        dv1View.OnPrint(canvas);
    });
    const auto dvWords = PrintedPdf::words(dvPdf);
    ASSERT_TRUE(dvWords.contains("Verkaeufername"));
    EXPECT_NEAR(dvWords["Verkaeufername"].xMin, corner.x() + (160 + FieldTextOutput::LeftInset) / 10.0, 0.2);

    // Through CUPS-PDF the text becomes pictures: its ink lies where the text belongs.
    eh.FieldStore().SetFieldText(ehField, QStringLiteral("MMMMMMMM"), 1);
    const QPointF pdfCorner = printableCorner(kCupsPdfQueue);
    const QString inked = printThrough(kCupsPdfQueue, QStringLiteral("ehcupspdf"), [&](Canvas& canvas) {
        ehView.PrintPage = 1;
        ehView.OnPrint(canvas);
    });
    ASSERT_FALSE(inked.isEmpty()) << "no output of the CUPS-PDF queue in /root/PDF";
    const PrintedPdf::Ink ink(inked);
    ASSERT_TRUE(ink.valid());
    const int x = int(pdfCorner.x() * 10) + ehRect.left + FieldTextOutput::LeftInset;
    const int y = int(pdfCorner.y() * 10) - ehRect.top;
    bool found = false;
    for (int dy = 0; dy < 40 && !found; dy += 2)
        found = ink.darkNear(x + 15, y + dy, 2);
    EXPECT_TRUE(found);
    // The corner mark of the first sheet.
    EXPECT_TRUE(ink.darkNear(int(pdfCorner.x() * 10) + 30 + 115, int(pdfCorner.y() * 10) - 10 + 90, 3));
}

}  // namespace
