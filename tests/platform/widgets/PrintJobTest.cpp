#include "platform/widgets/PrintJob.h"

#include "platform/model/PlatformMessages.h"
#include "platform/widgets/ApplicationPrinter.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A page with lines and a text, so that the PDF holds a font and some kilobytes.
void drawPage(Canvas& canvas)
{
    for (int y = 0; y < 2000; y += 100)
        canvas.drawLine({100, -y}, {1900, -y});
    canvas.textOut({200, -300}, QStringLiteral("Zollwertanmeldung 4711"));
}

// Files may grow no larger than the given size while it lives: a disk that is full after so
// many bytes. A write beyond it fails (SIGXFSZ ignored) as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// A PDF printed where the disk fills up (and where the name cannot be written at all) is
// reported with the PDF's message, and a PDF of that name from before keeps every byte; a
// print with room writes the whole file.
TEST(PrintJobTest, PdfThatCannotBeWrittenKeepsTheEarlierFile)
{
    const QString dir = TestEnvironment::makeTempDir();
    const QString path = dir + QStringLiteral("/Anmeldung.pdf");
    const PrintJob::Settings job{ApplicationPrinter::pdfPrinterName(), path, QStringLiteral("Anmeldung"), 1};
    ASSERT_EQ(PrintJob::print(job, drawPage), QString());
    const QByteArray earlier = contentsOf(path);
    ASSERT_TRUE(earlier.startsWith("%PDF-"));
    ASSERT_GT(earlier.size(), 2048);

    const struct {
        const char* name;
        rlim_t limit;
    } cases[] = {
        {"disk full after 1 KiB", 1024},
        {"disk full at the last bytes", rlim_t(earlier.size() - 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        {
            FileSizeLimit limit(c.limit);
            problem = PrintJob::print(job, drawPage);
        }
        EXPECT_EQ(problem, PlatformMessages::pdfFileNotWritten().arg(path));
        EXPECT_EQ(contentsOf(path), earlier);
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Anmeldung.pdf")});
    }

    const QString nowhere = dir + QStringLiteral("/fehlt/Anmeldung.pdf");
    EXPECT_EQ(PrintJob::print({job.printerName, nowhere, job.documentName, 1}, drawPage),
              PlatformMessages::pdfFileCannotBeOpened().arg(nowhere));

    // Two copies now: a new whole file under the name.
    EXPECT_EQ(PrintJob::print({job.printerName, path, job.documentName, 2}, drawPage), QString());
    const QByteArray twoCopies = contentsOf(path);
    EXPECT_NE(twoCopies, earlier);
    EXPECT_TRUE(twoCopies.startsWith("%PDF-"));
    EXPECT_TRUE(twoCopies.trimmed().endsWith("%%EOF"));
}

}  // namespace
