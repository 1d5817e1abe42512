#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/model/EhFieldLayout.h"
#include "forms/model/EhGeometry.h"
#include "forms/render/Dv1PageTextPainter.h"
#include "forms/render/EhSheetTextPainter.h"
#include "forms/render/FieldTextOutput.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CDlgDrucken.h"
#include "forms/widgets/CEinheitspapierView.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/PrintJob.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "platform/widgets/PrinterPropertiesDialog.h"
#include "platform/widgets/View.h"
#include "resources/CommandIds.h"
#include "tests/forms/model/FakeFormsEnvironment.h"
#include "tests/forms/widgets/PrintedPdf.h"
#include "tests/forms/widgets/ShownView.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString kTextQueue = QStringLiteral("KwbTextPdf");
const QString kOtherQueue = QStringLiteral("KwbZweiterPdf");
// A queue of the same driver with two paper sources: "Auto" (its default) and "Manual".
const QString kTraysQueue = QStringLiteral("KwbZweiFaecher");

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
        const QString out = run(QStringLiteral(KWB_SYSTEM_PYTHON3),
                                {QStringLiteral(KWB_PRIVATE_CUPSD), QStringLiteral("start"), m_folder->path(),
                                 kTextQueue, kOtherQueue, kTraysQueue + QStringLiteral("=trays")},
                                &rc)
                                .trimmed();
        m_started = true;
        if (rc != 0) {
            why = out.isEmpty() ? QStringLiteral("the private CUPS daemon did not start") : out;
            return false;
        }
        qputenv("CUPS_SERVER", out.toLocal8Bit());
        forgetServer();
        return true;
    }

    void stop()
    {
        if (m_started)
            run(QStringLiteral(KWB_SYSTEM_PYTHON3),
                {QStringLiteral(KWB_PRIVATE_CUPSD), QStringLiteral("stop"), m_folder->path()});
        m_started = false;
        // The tests that follow in this process see the machine's printers again.
        qunsetenv("CUPS_SERVER");
        forgetServer();
    }

    QString output(const QString& queue) const { return m_folder->path() + "/out/" + queue + ".pdf"; }

    // The attributes of a job, the options it was sent with among them, as the bytes of its
    // control file. CUPS writes that file a while after the job, the files of earlier jobs
    // too: it is waited for until it has stopped growing.
    QByteArray jobAttributes(int job) const
    {
        const QString path = m_folder->path() + QStringLiteral("/spool/c%1").arg(job, 5, 10, QLatin1Char('0'));
        const QDeadlineTimer deadline(30000);
        QByteArray last;
        while (!deadline.hasExpired()) {
            QFile file(path);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (!bytes.isEmpty() && bytes == last)
                return bytes;
            last = bytes;
            QThread::msleep(100);
        }
        return last;
    }

private:
    // libcups reads CUPS_SERVER once per thread and keeps the answer: a test of this process
    // that listed the printers before would leave it at the machine's server.
    static void forgetServer()
    {
        QLibrary cups(QStringLiteral("cups"), 2);
        if (auto setServer = reinterpret_cast<void (*)(const char*)>(cups.resolve("cupsSetServer")))
            setServer(nullptr);
    }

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

// The number of the newest job of a queue, finished or not; 0 when it has had none.
int newestJob(const QString& queue)
{
    int newest = 0;
    const QString prefix = queue + QLatin1Char('-');
    const QString listing =
        run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
    for (const QString& line : listing.split(QLatin1Char('\n'))) {
        const QString id = line.section(QLatin1Char(' '), 0, 0);
        if (id.startsWith(prefix))
            newest = std::max(newest, id.mid(prefix.size()).toInt());
    }
    return newest;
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

    // Prints one page of a view through the text queue, the page chosen by its place in the
    // print dialog's list, with the answer to the message before it; the messages shown.
    static std::vector<MessageBoxScript::Shown> printPageOf(View& view, int index, int answer)
    {
        QFile::remove(s_daemon->output(kTextQueue));
        ModalRunner::Answering answers;
        answers.add([index](QDialog& d) {
            static_cast<CDlgDrucken&>(d).control<QComboBox>(CDlgDrucken::PageListId)->setCurrentIndex(index);
            d.accept();
        });
        MessageBoxScript boxes;
        boxes.answers.push_back(answer);
        view.OnCommand(Cmd::FilePrint);
        EXPECT_EQ(answers.pending(), 0);
        return boxes.shown;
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
    ASSERT_TRUE(ShowView(ehView, eh));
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
    // As the print command does: the fonts are made first, painting only reads them.
    const FormPrintSettings ehSettings = FormPrintSettings::read(environment, FormPrintSettings::Form::Einheitspapier);
    eh.FieldStore().CreatePrintFonts(ehSettings.printerFontFactor);
    const QString ehPdf = printThrough(kTextQueue, QStringLiteral("eh-seite"),
                                       [&](Canvas& canvas) { ehView.OnPrint(canvas, 1, ehSettings); });
    const auto ehWords = PrintedPdf::words(ehPdf);
    ASSERT_TRUE(ehWords.contains("Absenderfirma")) << ehPdf.toStdString();
    const MetricRect ehRect =
        EhSheetTextPainter::PrintTextRect(ehField, 1, EhPageTarget::Print(PagePlacement({30, 10})));
    EXPECT_NEAR(ehWords["Absenderfirma"].xMin, corner.x() + (ehRect.left + FieldTextOutput::LeftInset) / 10.0, 0.2);
    EXPECT_NEAR(ehWords["Absenderfirma"].yMin, corner.y() - ehRect.top / 10.0, 0.8);

    CDV1_Doc dv1{environment};
    ASSERT_TRUE(dv1.OnNewDocument());
    CDV1_View dv1View(environment);
    ASSERT_TRUE(ShowView(dv1View, dv1));
    dv1.FieldStore().AlignLeftAt(0, 1);
    dv1.FieldStore().SetFieldText(0, QStringLiteral("Verkaeufername"), 1);
    const FormPrintSettings dvSettings = FormPrintSettings::read(environment, FormPrintSettings::Form::Dv1);
    dv1.FieldStore().CreatePrintFonts(dvSettings.printerFontFactor);
    const QString dvPdf = printThrough(kTextQueue, QStringLiteral("dv1-seite"),
                                       [&](Canvas& canvas) { dv1View.OnPrint(canvas, 1, dvSettings); });
    const auto dvWords = PrintedPdf::words(dvPdf);
    ASSERT_TRUE(dvWords.contains("Verkaeufername"));
    EXPECT_NEAR(dvWords["Verkaeufername"].xMin, corner.x() + (160 + FieldTextOutput::LeftInset) / 10.0, 0.2);

    // Rendered into pixels, the printed text's ink lies where the text belongs.
    eh.FieldStore().SetFieldText(ehField, QStringLiteral("MMMMMMMM"), 1);
    const QPointF pdfCorner = printableCorner(kOtherQueue);
    const QString inked = printThrough(kOtherQueue, QStringLiteral("eh-gerendert"),
                                       [&](Canvas& canvas) { ehView.OnPrint(canvas, 1, ehSettings); });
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

// An IPP attribute as CUPS stores it: the name, the value's length in two bytes, the value.
QByteArray attribute(const char* name, const char* value)
{
    const QByteArray text(value);
    return QByteArray(name) + char(text.size() >> 8) + char(text.size() & 0xFF) + text;
}

// The clerk who feeds the forms by hand chooses the manual feed and a property of the printer
// in the print setup; the jobs that follow carry both, and the setup shows them again.
TEST_F(CupsPrintTest, PrintSetupChoosesThePaperSourceAndPropertiesThatTheFollowingJobsCarry)
{
    ApplicationPrinter::instance().selectDefault();
    ModalRunner::Answering answers;
    answers.add([](QDialog& d) {
        auto& setup = static_cast<PrintSetupDialog&>(d);
        setup.control<QComboBox>(PrintSetupDialog::PrinterListId)
            ->setCurrentIndex(setup.printers().indexOf(kTraysQueue));
        EXPECT_EQ(setup.control<QComboBox>(PrintSetupDialog::PaperSizeId)->currentText(), "A4");
        EXPECT_EQ(setup.checkedRadio(PrintSetupDialog::PortraitId), 0);
        auto* sources = setup.control<QComboBox>(PrintSetupDialog::PaperSourceId);
        EXPECT_TRUE(sources->isEnabled());
        ASSERT_EQ(sources->count(), 2);
        EXPECT_EQ(sources->currentText(), "Automatisch");
        sources->setCurrentIndex(sources->findText(QStringLiteral("Manuelle Zufuhr")));
        setup.control<QAbstractButton>(PrintSetupDialog::PropertiesId)->click();
        setup.accept();
    });
    answers.add([](QDialog& d) {
        auto& properties = static_cast<PrinterPropertiesDialog&>(d);
        // The paper and its source are the setup's own.
        EXPECT_EQ(properties.list(QStringLiteral("InputSlot")), nullptr);
        EXPECT_EQ(properties.list(QStringLiteral("PageSize")), nullptr);
        QComboBox* duplex = properties.list(QStringLiteral("Duplex"));
        ASSERT_TRUE(duplex);
        EXPECT_EQ(duplex->currentData().toString(), "None");
        duplex->setCurrentIndex(duplex->findData(QStringLiteral("DuplexNoTumble")));
        properties.accept();
    });
    EXPECT_TRUE(PrintSetupDialog::run(nullptr));
    EXPECT_EQ(answers.titles(), QStringList({"Druckeinrichtung", "Eigenschaften von KwbZweiFaecher"}));
    EXPECT_EQ(ApplicationPrinter::instance().effectiveName(), kTraysQueue);

    printThrough(kTraysQueue, QStringLiteral("handeinzug"), [](Canvas& canvas) {
        canvas.drawLine({100, -100}, {300, -100});
    });
    const QByteArray job = s_daemon->jobAttributes(newestJob(kTraysQueue));
    EXPECT_TRUE(job.contains(attribute("InputSlot", "Manual")));
    EXPECT_TRUE(job.contains(attribute("Duplex", "DuplexNoTumble")));

    // The setup shows what was chosen; the other queue keeps its own paper source.
    answers.add([](QDialog& d) {
        auto& setup = static_cast<PrintSetupDialog&>(d);
        EXPECT_EQ(setup.control<QComboBox>(PrintSetupDialog::PaperSourceId)->currentText(), "Manuelle Zufuhr");
        setup.control<QComboBox>(PrintSetupDialog::PrinterListId)
            ->setCurrentIndex(setup.printers().indexOf(kTextQueue));
        EXPECT_FALSE(setup.control<QComboBox>(PrintSetupDialog::PaperSourceId)->isEnabled());
        d.reject();
    });
    EXPECT_FALSE(PrintSetupDialog::run(nullptr));
    printThrough(kTextQueue, QStringLiteral("ohne-fach"), [](Canvas& canvas) {
        canvas.drawLine({100, -100}, {300, -100});
    });
    const QByteArray other = s_daemon->jobAttributes(newestJob(kTextQueue));
    EXPECT_TRUE(other.contains("KwbTextPdf"));
    EXPECT_FALSE(other.contains("InputSlot"));
    ApplicationPrinter::instance().setSetup(kTraysQueue, {});
    ApplicationPrinter::instance().selectDefault();
}

// On a printer whose printable area starts 12.7 mm below the paper's edge, the last line of a
// continuation sheet lies below it: the clerk is told which boxes before the page is sent,
// and may cancel or print anyway.
TEST_F(CupsPrintTest, TextsOutsideThePrintableAreaAreNamedBeforeThePageIsSent)
{
    FakeFormsEnvironment environment;
    environment.writeProfileInt(QStringLiteral("EHForm_Defaults"), QStringLiteral("ShowMarginDlgEH"), 1);
    CEinheitspapierDoc eh{environment};
    ASSERT_TRUE(eh.OnNewDocument());
    ASSERT_TRUE(eh.SetSheetCount(1));
    CEinheitspapierView view(environment);
    ASSERT_TRUE(ShowView(view, eh));
    eh.FieldStore().SetFieldText(EhField::SheetBox2, QStringLiteral("Versender"), 2);
    eh.FieldStore().SetFieldText(EhField::Box47Sum(EhField::SheetBox47Block(3)), QStringLiteral("1.234,56"), 2);
    eh.FieldStore().SetFieldText(EhField::SheetSumTotal, QStringLiteral("2.469,12"), 2);
    ASSERT_TRUE(ApplicationPrinter::instance().selectByName(kTextQueue));

    const auto printSheet = [&](int answer) { return printPageOf(view, 1, answer); };
    const auto cancelled = printSheet(MessageBox::IdCancel);
    ASSERT_EQ(cancelled.size(), 1u);
    const QString text = cancelled.front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("\n\nFeld 47-3 (Summe), Feld 47 (Gesamtsumme)\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Drucker KwbTextPdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("„Ränder...“ (F9)")));
    EXPECT_EQ(cancelled.front().style, unsigned(MessageBox::OkCancel | MessageBox::IconWarning));
    EXPECT_TRUE(waitForQueue(kTextQueue));
    EXPECT_FALSE(QFile::exists(s_daemon->output(kTextQueue)));

    // Printed anyway: the page goes out, the line above the sums on it.
    EXPECT_EQ(printSheet(MessageBox::IdOk).size(), 1u);
    ASSERT_TRUE(waitForQueue(kTextQueue));
    const QString copy = m_dir + QStringLiteral("/trotzdem.pdf");
    ASSERT_TRUE(QFile::copy(s_daemon->output(kTextQueue), copy));
    EXPECT_TRUE(PrintedPdf::words(copy).contains("Versender"));

    // Moved up 15 mm by the continuation sheets' offset, the sums fit, and now box 2 at the
    // head of the sheet would be cut.
    environment.writeProfileInt(QStringLiteral("EHForm_Defaults"), QStringLiteral("Top_Margin2_EH"), -150);
    const auto moved = printSheet(MessageBox::IdCancel);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved.front().text.contains(QStringLiteral("\n\nFeld 2\n\n"))) << moved.front().text.toStdString();
    // With every text inside, the page goes out without a question.
    eh.FieldStore().SetFieldText(EhField::SheetBox2, QString(), 2);
    EXPECT_TRUE(printSheet(MessageBox::IdCancel).empty());
    EXPECT_TRUE(waitForQueue(kTextQueue));
    EXPECT_TRUE(QFile::exists(s_daemon->output(kTextQueue)));
    ApplicationPrinter::instance().selectDefault();
}

// The D.V.1 too: the bottom block of its pages lies below that printer's printable area, the
// additional details of the back page and the reference, amount and rate of an odd page; the
// clerk is told which before the page is sent.
TEST_F(CupsPrintTest, TheDv1NamesItsTextsOutsideThePrintableAreaBeforeThePageIsSent)
{
    FakeFormsEnvironment environment;
    environment.writeProfileInt(QStringLiteral("DV1Form_Defaults"), QStringLiteral("ShowMarginDlg"), 1);
    CDV1_Doc dv1{environment};
    ASSERT_TRUE(dv1.OnNewDocument());
    CDV1_View view(environment);
    ASSERT_TRUE(ShowView(view, dv1));
    view.OnCommand(Cmd::AddPage);
    ASSERT_EQ(dv1.FieldStore().GetRowCount(), 3);
    dv1.FieldStore().SetFieldText(0, QStringLiteral("Pos-1"), 2);
    dv1.FieldStore().SetFieldText(Dv1Field::AdditionalDetails, QStringLiteral("Anmerkung"), 2);
    dv1.FieldStore().SetFieldText(0, QStringLiteral("Pos-3"), 3);
    for (int field = 49; field <= 51; ++field)
        dv1.FieldStore().SetFieldText(field, QStringLiteral("Unten%1").arg(field), 3);
    ASSERT_TRUE(ApplicationPrinter::instance().selectByName(kTextQueue));

    const auto printPage = [&](int index, int answer) { return printPageOf(view, index, answer); };
    const auto back = printPage(1, MessageBox::IdCancel);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back.front().text.contains(QStringLiteral("\n\nZusätzliche Angaben\n\n")))
        << back.front().text.toStdString();
    EXPECT_TRUE(back.front().text.contains(QStringLiteral("Drucker KwbTextPdf")));
    EXPECT_TRUE(waitForQueue(kTextQueue));
    EXPECT_FALSE(QFile::exists(s_daemon->output(kTextQueue)));

    const auto odd = printPage(2, MessageBox::IdOk);
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_TRUE(odd.front().text.contains(QStringLiteral("\n\nBezug, Betrag, Umrechnungskurs\n\n")))
        << odd.front().text.toStdString();
    ASSERT_TRUE(waitForQueue(kTextQueue));
    const QString copy = m_dir + QStringLiteral("/dv1-trotzdem.pdf");
    ASSERT_TRUE(QFile::copy(s_daemon->output(kTextQueue), copy));
    EXPECT_TRUE(PrintedPdf::words(copy).contains("Pos-3"));

    // With the additional details gone, the back page goes out without a question.
    dv1.FieldStore().SetFieldText(Dv1Field::AdditionalDetails, QString(), 2);
    EXPECT_TRUE(printPage(1, MessageBox::IdCancel).empty());
    EXPECT_TRUE(waitForQueue(kTextQueue));
    EXPECT_TRUE(QFile::exists(s_daemon->output(kTextQueue)));
    ApplicationPrinter::instance().selectDefault();
}

}  // namespace
