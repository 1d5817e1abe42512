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
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kTextQueue = QStringLiteral("KwbTextPdf");
const QString kOtherQueue = QStringLiteral("KwbZweiterPdf");

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// A CUPS daemon of the test's own, in a folder of its own, with two queues whose PDFs keep
// their text (file devices behind the generic PDF driver). The same helper serves the
// end-to-end scenarios; the machine's CUPS is neither used nor changed. Every client of this
// process, Qt's print support included, reaches the daemon through CUPS_SERVER.
class CupsDaemon {
public:
    bool start(QString& why)
    {
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kwb-cups-XXXXXX"));
        int rc = 0;
        const QString out =
            run(QStringLiteral(KWB_SYSTEM_PYTHON3),
                {QStringLiteral(KWB_PRIVATE_CUPSD), QStringLiteral("start"), m_folder->path(), kTextQueue, kOtherQueue},
                &rc)
                .trimmed();
        m_started = true;
        if (rc != 0) {
            why = out.isEmpty() ? QStringLiteral("the private CUPS daemon did not start") : out;
            return false;
        }
        qputenv("CUPS_SERVER", out.toLocal8Bit());
        return true;
    }

    void stop()
    {
        if (m_started)
            run(QStringLiteral(KWB_SYSTEM_PYTHON3),
                {QStringLiteral(KWB_PRIVATE_CUPSD), QStringLiteral("stop"), m_folder->path()});
        m_started = false;
    }

    QString output(const QString& queue) const { return m_folder->path() + "/out/" + queue + ".pdf"; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_started = false;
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
        const QString output = s_daemon->output(queue);
        QFile::remove(output);
        const QString problem = PrintJob::print({queue, QString(), title, 1}, page);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_TRUE(waitForQueue(queue));
        const QString copy = m_dir + "/" + title + ".pdf";
        QFile::copy(output, copy);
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
    EXPECT_TRUE(names.contains(kOtherQueue));
    EXPECT_EQ(names.back(), ApplicationPrinter::pdfPrinterName());
    EXPECT_EQ(ApplicationPrinter::defaultPrinterName(), kTextQueue);
    ApplicationPrinter::instance().selectDefault();
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& setup = static_cast<PrintSetupDialog&>(d);
        EXPECT_EQ(setup.control<QComboBox>(PrintSetupDialog::PrinterListId)->currentText(), kTextQueue);
        const int at = setup.printers().indexOf(kOtherQueue);
        setup.control<QComboBox>(PrintSetupDialog::PrinterListId)->setCurrentIndex(at);
        setup.accept();
    });
    EXPECT_TRUE(PrintSetupDialog::run(nullptr));
    EXPECT_EQ(ApplicationPrinter::instance().effectiveName(), kOtherQueue);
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
    CEinheitspapierDoc eh{environment};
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
        ehView.OnPrint(canvas, 1, FormPrintSettings::read(environment, FormPrintSettings::Form::Einheitspapier));
    });
    const auto ehWords = PrintedPdf::words(ehPdf);
    ASSERT_TRUE(ehWords.contains("Absenderfirma")) << ehPdf.toStdString();
    const MetricRect ehRect = EhSheetTextPainter::PrintTextRect(ehField, 1, EhPageTarget::Print(30, 10));
    EXPECT_NEAR(ehWords["Absenderfirma"].xMin, corner.x() + (ehRect.left + FieldTextOutput::LeftInset) / 10.0, 0.2);
    EXPECT_NEAR(ehWords["Absenderfirma"].yMin, corner.y() - ehRect.top / 10.0, 0.8);

    CDV1_Doc dv1{environment};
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
        dv1View.OnPrint(canvas, 1, FormPrintSettings::read(environment, FormPrintSettings::Form::Dv1));
    });
    const auto dvWords = PrintedPdf::words(dvPdf);
    ASSERT_TRUE(dvWords.contains("Verkaeufername"));
    EXPECT_NEAR(dvWords["Verkaeufername"].xMin, corner.x() + (160 + FieldTextOutput::LeftInset) / 10.0, 0.2);

    // Rendered into pixels, the printed text's ink lies where the text belongs.
    eh.FieldStore().SetFieldText(ehField, QStringLiteral("MMMMMMMM"), 1);
    const QPointF pdfCorner = printableCorner(kOtherQueue);
    const QString inked = printThrough(kOtherQueue, QStringLiteral("eh-gerendert"), [&](Canvas& canvas) {
        ehView.OnPrint(canvas, 1, FormPrintSettings::read(environment, FormPrintSettings::Form::Einheitspapier));
    });
    ASSERT_TRUE(QFileInfo(inked).size() > 0) << "no output of the second queue";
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
