/*
 * Checks the UpdateIndex functions that turn a downloaded index into an update offer. findRecord
 * scans the index body for one product's record, and parseRecord splits a fixed-width line into
 * fields. evaluate compares a record with the installed version and rejects malformed versions or
 * download paths. updatePage and htmlEscaped then build the HTML page with escaped texts and
 * encoded links. record() and index() build the fixed-width input, so each case can vary one
 * field, line end or count.
 */
#include "shell/model/UpdateIndex.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using namespace UpdateIndex;

// A record line of 176 characters from its used fields, each padded to its width.
QByteArray record(const char* name, const char* version, const char* path = "/download/TarvolaSetup.exe",
                  const char* note = "12 MB", const char* info = "tarvola_neu")
{
    // leftJustified with truncation pads or cuts each field to exactly its width, so
    // 20+8+8+44+10+44+10+30+2 always adds up to 176.
    auto pad = [](const char* text, int width) { return QByteArray(text).leftJustified(width, ' ', true); };
    return pad(name, 20) + pad(version, 8) + pad("x", 8) + pad(path, 44) + pad(note, 10) + pad("", 44) + pad("", 10) +
           pad(info, 30) + pad("", 2);
}

QByteArray index(const QList<QByteArray>& records, const char* count, const char* lineEnd)
{
    // The header text is padded to 23 characters and followed directly by the two-character count,
    // such as "02".
    QByteArray body = QByteArray("KWB Update-Index     ").leftJustified(23, ' ') + count + lineEnd;
    for (const QByteArray& r : records)
        body += r + lineEnd;
    return body;
}

const QString Product = QStringLiteral("Tarvola-Dozave");

TEST(UpdateIndexTest, RecordsAreFoundAmongCountPlusTwo)
{
    // A record of another product that findRecord must pass over.
    const QByteArray other = record("Zollwert-Rechner", "2.01.004");
    const QByteArray own = record("Tarvola-Dozave", "3.12.001");
    struct Case {
        const char* what;
        QByteArray body;
        const char* version;  // nullptr: not found
    };
    // With count n only the first n+2 records are read. Count 3 reaches the fifth record but not
    // the sixth, and " 1" still reaches the third. The name must match in case, and bodies that
    // are empty or no index give no record.
    const Case cases[] = {
        {"CR LF", index({other, own}, "02", "\r\n"), "3.12.001"},
        {"LF", index({other, own}, "02", "\n"), "3.12.001"},
        {"fifth of count 3", index({other, other, other, other, own}, "03", "\r\n"), "3.12.001"},
        {"sixth of count 3", index({other, other, other, other, other, own}, "03", "\r\n"), nullptr},
        {"count with a blank", index({other, other, own}, " 1", "\n"), "3.12.001"},
        {"no count", index({own}, "  ", "\r\n"), "3.12.001"},
        {"name differs in case", index({record("TARVOLA-DOZAVE", "3.12.001")}, "01", "\r\n"), nullptr},
        {"empty body", QByteArray(), nullptr},
        {"error page", QByteArray("<html><body>404 Not Found</body></html>"), nullptr},
        {"last record cut short", index({other}, "02", "\r\n") + own.left(40), "3.12.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<UpdateIndexRecord> found = findRecord(c.body, Product);
        ASSERT_EQ(found.has_value(), c.version != nullptr);
        if (found) {
            EXPECT_EQ(found->Version, QString::fromLatin1(c.version));
        }
    }
}

TEST(UpdateIndexTest, FieldsAreTrimmedAndDecodedAsCodePage1252)
{
    const QByteArray line = record("Tarvola-Dozave", "3.12.001", "/dl/Setup \xFC.exe", "(5.4.21)", "info\x80");
    // parseRecord gets the line as Latin-1 text. Name comes back trimmed, while the unused field
    // after the version keeps its padding.
    const UpdateIndexRecord r = parseRecord(QString::fromLatin1(line));
    EXPECT_EQ(r.Name, Product);
    EXPECT_EQ(r.Unused1, QStringLiteral("x       "));
    EXPECT_EQ(r.DownloadNote, QStringLiteral("(5.4.21)"));
    // findRecord decodes the raw bytes as code page 1252, where 0xFC is ü and 0x80 is €; Latin-1
    // would turn 0x80 into a control character.
    const std::optional<UpdateIndexRecord> found = findRecord(index({line}, "01", "\r\n"), Product);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->DownloadPath, QStringLiteral("/dl/Setup ü.exe"));
    EXPECT_EQ(found->InfoPage, QStringLiteral("info€"));
}

TEST(UpdateIndexTest, OnlyANewerVersionWithAServerPathIsOffered)
{
    // The index version is compared part by part with 3.11.8. So 3.11.008 counts as equal and is
    // not offered, while 3.11.009, 3.12.001 and 4.00.001 are newer.
    const Version installed{3, 11, 8};
    struct Case {
        const char* version;
        const char* path;
        Verdict verdict;
    };
    // A version needs three numeric parts, so "3.12" and "v3.12.01" fail. The path must begin with
    // a single '/'. Relative paths, a "//" or "/\" start, other schemes and an empty path all give
    // TransferError.
    const Case cases[] = {
        {"3.11.008", "/dl/a.exe", Verdict::UpToDate},
        {"3.11.007", "/dl/a.exe", Verdict::UpToDate},
        {"2.99.999", "/dl/a.exe", Verdict::UpToDate},
        {"3.11.009", "/dl/a.exe", Verdict::UpdateAvailable},
        {"3.12.001", "/dl/a.exe", Verdict::UpdateAvailable},
        {"4.00.001", "/dl/a.exe", Verdict::UpdateAvailable},
        {"3.12", "/dl/a.exe", Verdict::TransferError},
        {"v3.12.01", "/dl/a.exe", Verdict::TransferError},
        {"3.12.001", "dl/a.exe", Verdict::TransferError},
        {"3.12.001", "//evil.example/a.exe", Verdict::TransferError},
        {"3.12.001", "https://evil.example/a.exe", Verdict::TransferError},
        {"3.12.001", "javascript:alert(1)", Verdict::TransferError},
        {"3.12.001", "/\\evil.example/a.exe", Verdict::TransferError},
        {"3.12.001", "", Verdict::TransferError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.path);
        UpdateIndexRecord r;
        r.Name = Product;
        r.Version = QString::fromLatin1(c.version);
        r.DownloadPath = QString::fromLatin1(c.path);
        EXPECT_EQ(evaluate(r, installed), c.verdict);
    }
    // No record at all is a transfer error too.
    EXPECT_EQ(evaluate(std::nullopt, installed), Verdict::TransferError);
    // versionText pads the third part to three digits, so 8 becomes "008".
    EXPECT_EQ(versionText(3, 11, 8), QStringLiteral("3.11.008"));
}

TEST(UpdateIndexTest, PageNamesTheUpdateAndItsPrice)
{
    UpdateIndexRecord r;
    r.Name = Product;
    r.Version = QStringLiteral("3.12.001");
    r.DownloadPath = QStringLiteral("/download/Tarvola Setup.exe");
    r.DownloadNote = QStringLiteral("12 MB");
    r.InfoPage = QStringLiteral("tarvola312");
    // The base URL is joined with the download path, and the blank in the path is percent-encoded
    // as %20.
    const QByteArray free = updatePage(r, {3, 11, 8}, QStringLiteral("https://update.example"));
    EXPECT_TRUE(free.contains("<A HREF=\"https://update.example/download/Tarvola%20Setup.exe\""));
    EXPECT_TRUE(free.contains(">Tarvola-Dozave Version 3.12.001 laden </A>"));
    EXPECT_TRUE(free.contains("(12 MB)"));
    // The info page name gets ".html" and opens in a new window.
    EXPECT_TRUE(free.contains("<A HREF=\"https://update.example/tarvola312.html\" TARGET=\"_blank\""));
    // The installed version is shown in the same form as versionText gives.
    EXPECT_TRUE(free.contains("Version (3.11.008) und sind"));
    EXPECT_TRUE(free.contains("Dieses Update ist kostenfrei."));
    // The page is code page 1252 bytes, so ü is the single byte 0xFC, not a UTF-8 pair.
    EXPECT_TRUE(free.contains(" Update f\xFCr Tarvola-Dozave auf Ihren Rechner laden "));
    EXPECT_TRUE(free.contains("aktualisieren m\xF6"
                              "chten."));
    EXPECT_FALSE(free.contains("kostenpflichtig"));
    EXPECT_TRUE(free.endsWith("</HTML>\r\n"));
    EXPECT_FALSE(free.contains("\n\n")) << "every line ends with CR LF";
    // Every '\n' belongs to a CR LF pair.
    EXPECT_EQ(free.count("\n"), free.count("\r\n"));

    // Against the installed 3.11.8, version 4.00.001 makes the page a paid upgrade with a link to
    // the price list.
    r.Version = QStringLiteral("4.00.001");
    const QByteArray paid = updatePage(r, {3, 11, 8}, QStringLiteral("https://update.example"));
    EXPECT_TRUE(paid.contains("Dieses Upgrade ist kostenpflichtig!"));
    EXPECT_TRUE(paid.contains("<A HREF=\"https://update.example/index.php/preisliste\" TARGET=\"_blank\">"));
}

TEST(UpdateIndexTest, HostileIndexTextsStayText)
{
    UpdateIndexRecord r;
    r.Name = QStringLiteral("<script>alert(1)</script>");
    r.Version = QStringLiteral("3.12.001\"onmouseover=\"x");
    r.DownloadPath = QStringLiteral("/a\"><script>b</script>");
    r.DownloadNote = QStringLiteral("</FONT><IMG SRC=x onerror=alert(2)>");
    r.InfoPage = QStringLiteral("');alert(3);('");
    const QByteArray page = updatePage(r, {3, 11, 8}, QStringLiteral("https://update.example"));
    // Every field of the record carries markup or script; the page must show all of it as text.
    EXPECT_FALSE(page.toLower().contains("<script")) << page.toStdString();
    EXPECT_FALSE(page.toLower().contains("javascript:"));
    EXPECT_FALSE(page.contains("\"onmouseover")) << "no quote of the index closes an attribute";
    EXPECT_FALSE(page.contains("<IMG SRC=x"));
    // Quotes in texts become &quot;, so no text can close an attribute early.
    EXPECT_TRUE(page.contains("3.12.001&quot;onmouseover=&quot;x"));
    EXPECT_FALSE(page.contains("');alert"));
    EXPECT_TRUE(page.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    // Inside links the same characters are percent-encoded instead of turned into entities.
    EXPECT_TRUE(page.contains("HREF=\"https://update.example/a%22%3E%3Cscript%3Eb%3C/script%3E\""));
    EXPECT_TRUE(page.contains("https://update.example/%27%29%3Balert%283%29%3B%28%27.html"));
    // An even number of quotes means every attribute the page opens is also closed.
    EXPECT_EQ(QString::fromLatin1(page).count(u'"') % 2, 0);
}

TEST(UpdateIndexTest, EscapingKeepsCodePageTextAndReferencesTheRest)
{
    // Characters that code page 1252 holds stay single bytes, such as ü (0xFC) and ß (0xDF). &, <,
    // >, " and ' become entities.
    EXPECT_EQ(htmlEscaped(QStringLiteral("Grüße & <b>\"'")), QByteArray("Gr\xFC\xDF"
                                                                        "e &amp; &lt;b&gt;&quot;&#39;"));
    // € stays the byte 0x80, and characters outside the code page become decimal references. One
    // outside the BMP gives a single reference, 128512, not two for its surrogates.
    EXPECT_EQ(htmlEscaped(QStringLiteral("€ \u20AA \U0001F600")), QByteArray("\x80 &#8362; &#128512;"));
    // Control characters are written as references too, here &#1;.
    EXPECT_EQ(htmlEscaped(QStringLiteral("a\x01"
                                         "b")),
              QByteArray("a&#1;b"));
}

}  // namespace
