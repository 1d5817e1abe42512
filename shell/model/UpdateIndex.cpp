/*
 * Reads a fixed-width update index, decides whether an update is available and renders the HTML
 * page that offers it. findRecord splits the downloaded body into a header and records, decodes
 * them as Windows-1252 and lets parseRecord cut each record into fields. evaluate compares the
 * record's version with the installed one and checks its download path. updatePage then builds a
 * Windows-1252 page in which every record text passes through htmlEscaped. recordLine reverses
 * parseRecord by padding each field back to its width.
 */
#include "shell/model/UpdateIndex.h"

#include "platform/model/Cp1252.h"

#include <QRegularExpression>
#include <QUrl>

namespace UpdateIndex {

namespace {

// The value of the leading decimal digits after leading blanks (0 for none), as atoi reads.
int leadingNumber(QStringView text)
{
    // Reading stops once the value reaches 100000, which caps the result at six digits: "1234567"
    // gives 123456, and " 12a" gives 12.
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    int value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

QString field(const QString& line, int position, int length, bool trimmed = true)
{
    // mid past the end returns a shorter or empty part, so a short line yields empty trailing
    // fields.
    const QString part = line.mid(position, length);
    return trimmed ? part.trimmed() : part;
}

// The bytes from position, at most n; fewer at the end of the body.
QByteArray take(const QByteArray& body, qsizetype& position, qsizetype n)
{
    // position moves by the bytes actually taken, so after a short tail every further take is
    // empty.
    const QByteArray part = body.mid(position, n);
    position += part.size();
    return part;
}

void line(QByteArray& page, const QByteArray& text)
{
    page += text;
    page += "\r\n";
}

QByteArray latin(const char* text)
{
    // The page's own texts hold ü and ö; they are spelled in UTF-8 here.
    return Cp1252::encode(QString::fromUtf8(text));
}

}  // namespace

UpdateIndexRecord parseRecord(const QString& text)
{
    UpdateIndexRecord r;
    // The nine fields cover 176 characters, from offset 0 to 174 plus 2. Unused1 is the only field
    // kept with its blanks.
    r.Name = field(text, 0, 20);
    r.Version = field(text, 20, 8);
    r.Unused1 = field(text, 28, 8, false);
    r.DownloadPath = field(text, 36, 44);
    r.DownloadNote = field(text, 80, 10);
    r.Unused2 = field(text, 90, 44);
    r.Unused3 = field(text, 134, 10);
    r.InfoPage = field(text, 144, 30);
    r.Unused4 = field(text, 174, 2);
    return r;
}

QByteArray recordLine(const UpdateIndexRecord& r)
{
    QByteArray line;
    line.reserve(RecordLength);
    auto put = [&line](const QString& text, int width) {
        // Each field is encoded, then padded with blanks or cut to its width, so every field fills
        // exactly its width whatever the text's length.
        line += Cp1252::encode(text).leftJustified(width, ' ', true);
    };
    put(r.Name, 20);
    put(r.Version, 8);
    put(r.Unused1, 8);
    put(r.DownloadPath, 44);
    put(r.DownloadNote, 10);
    put(r.Unused2, 44);
    put(r.Unused3, 10);
    put(r.InfoPage, 30);
    put(r.Unused4, 2);
    return line;
}

std::optional<UpdateIndexRecord> findRecord(const QByteArray& body, const QString& productName)
{
    // The line end is told by the 26th and 27th byte: CR LF after the header, or LF and
    // the first character of a record.
    const QByteArray probe = body.left(27);
    // A body shorter than 27 bytes is judged by its last two bytes, and an empty body counts as CR
    // LF.
    const int lineEnd = probe.isEmpty() || probe.endsWith("\r\n") ? 2 : 1;

    qsizetype position = 0;
    const QByteArray header = take(body, position, HeaderLength + lineEnd);
    // An empty body gives no header, and the search ends there.
    if (header.isEmpty())
        return std::nullopt;
    // The record count is read from header characters 23 and 24: " 5" gives 5, and blanks give 0.
    const int count = leadingNumber(Cp1252::decode(header.left(HeaderLength)).mid(23, 2));
    // Reads up to count + 2 records and stops at the first whose trimmed Name equals productName
    // exactly, including case; running out of bytes gives nullopt.
    for (int i = 0; i < count + 2; ++i) {
        const QByteArray bytes = take(body, position, RecordLength + lineEnd);
        if (bytes.isEmpty())
            return std::nullopt;
        UpdateIndexRecord record = parseRecord(Cp1252::decode(bytes.left(RecordLength)));
        if (record.Name == productName)
            return record;
    }
    return std::nullopt;
}

QString versionText(int major, int minor, int build)
{
    // Minor is padded to two digits and build to three: 3, 4, 7 give "3.04.007".
    return QString::asprintf("%d.%02d.%03d", major, minor, build);
}

std::optional<Version> parseVersion(const QString& text)
{
    // Accepts exactly one major digit, two minor digits and three build digits: "3.04.007" parses,
    // but "10.04.007" and "3.4.7" do not.
    static const QRegularExpression form(QStringLiteral("^(\\d)\\.(\\d{2})\\.(\\d{3})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Version{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

bool isServerPath(const QString& path)
{
    // The path must start with a single "/"; a leading "//" would name a host.
    if (!path.startsWith(u'/') || path.startsWith(QStringLiteral("//")))
        return false;
    // Whitespace, control characters and backslashes reject the path before it is parsed.
    for (QChar c : path)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'\\')
            return false;
    const QUrl url(path, QUrl::StrictMode);
    // Strict parsing must succeed with no scheme and no host, and the path must still start with
    // "/": "/dl/setup.exe" passes.
    return url.isValid() && url.isRelative() && url.host().isEmpty() && url.path().startsWith(u'/');
}

Verdict evaluate(const std::optional<UpdateIndexRecord>& record, const Version& installed)
{
    // A missing record, an unparsable version or a rejected download path all count as a transfer
    // error, never as up to date.
    if (!record)
        return Verdict::TransferError;
    const std::optional<Version> offered = parseVersion(record->Version);
    if (!offered || !isServerPath(record->DownloadPath))
        return Verdict::TransferError;
    // Only an offered version strictly greater than the installed one counts as an update; an
    // equal version is up to date.
    return *offered > installed ? Verdict::UpdateAvailable : Verdict::UpToDate;
}

QByteArray htmlEscaped(const QString& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Works on UTF-16 units; the five HTML-special characters are replaced by entities first.
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'&': out += "&amp;"; continue;
        case u'<': out += "&lt;"; continue;
        case u'>': out += "&gt;"; continue;
        case u'"': out += "&quot;"; continue;
        case u'\'': out += "&#39;"; continue;
        default: break;
        }
        char32_t code = c;
        // A surrogate pair is joined into one code point, so it becomes a single numeric entity:
        // U+1F600 gives "&#128512;".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        // Characters Windows-1252 can hold are written as their byte, except controls other than
        // tab; everything else becomes a decimal entity. So "€" becomes byte 0x80 and a newline
        // becomes "&#10;".
        const std::optional<uint8_t> byte = code < 0x10000 ? Cp1252::fromUnicode(char16_t(code)) : std::nullopt;
        if (byte && (*byte >= 0x20 || *byte == '\t'))
            out += char(*byte);
        else
            out += "&#" + QByteArray::number(uint(code)) + ';';
    }
    return out;
}

QByteArray updatePage(const UpdateIndexRecord& record, const Version& installed, const QString& serverAddress)
{
    const QByteArray server = htmlEscaped(serverAddress);
    const QByteArray name = htmlEscaped(record.Name);
    // The path is percent-encoded with "/" kept and appended to the server address: "/dl/setup
    // 2.exe" gives "<server>/dl/setup%202.exe".
    const QByteArray download =
        server + htmlEscaped(QString::fromLatin1(QUrl::toPercentEncoding(record.DownloadPath, "/")));
    // InfoPage is fully percent-encoded, "/" included, and gets ".html" added: "news" gives
    // "<server>/news.html".
    const QByteArray info =
        server + '/' + htmlEscaped(QString::fromLatin1(QUrl::toPercentEncoding(record.InfoPage))) + ".html";
    const QByteArray installedText = htmlEscaped(versionText(installed.major, installed.minor, installed.build));
    // Free only when the installed major number's text equals the first character of the offered
    // Version: installed 3 with "3.05.001" is free, and with "4.00.000" it is paid.
    const bool free = QString::number(installed.major) == record.Version.left(1);

    QByteArray page;
    line(page, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
    line(page, "<HTML>");
    line(page, "<HEAD>");
    line(page, "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">");
    line(page, "<TITLE>JVN-Dizaroriz</TITLE>");
    line(page, "</HEAD>");
    line(page, "<BODY>");
    line(page, "<CENTER>");
    line(page, "<P>");
    // latin turns the fixed German texts into Windows-1252 bytes to match the escaped record texts
    // and the page's declared charset.
    line(page,
         "<FONT SIZE=5 COLOR=\"#800000\"><B>" + latin(" Update für ") + name + " auf Ihren Rechner laden </B></FONT>");
    line(page, "<BR><BR>" + latin("Laden Sie die Datei auf Ihren Rechner und f&uuml;hren Sie diese aus. Beenden Sie "
                                  "vorher das Programm, das Sie aktualisieren möchten."));
    line(page, "<BR>" + latin("Sie installieren damit die aktualisierte Fassung über Ihre bestehende Version (") +
                   installedText + ") und sind auf dem aktuellen Stand.<BR>");
    if (free) {
        line(page, "Dieses Update ist kostenfrei.<BR><BR>");
    } else {
        line(page, "<BR><FONT COLOR=\"#FF0000\"><B>Dieses Upgrade ist kostenpflichtig!</B></FONT><BR>");
        line(page, "<A HREF=\"" + server +
                       "/index.php/preisliste\" TARGET=\"_blank\">"
                       "Informationen zu Upgradepreisen finden Sie auf der hier.</A><BR><BR>");
    }
    line(page, "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=5>");
    line(page, "<TR><TD ALIGN=CENTER><FONT COLOR=\"#0000FF\" SIZE=2><B>Download</B></FONT></TD></TR>");
    // The download link shows the name and version, with DownloadNote in small print below it.
    line(page, "<TR><TD ALIGN=CENTER><A HREF=\"" + download + "\" TITLE=\"" + name + " Update laden\">" + name +
                   " Version " + htmlEscaped(record.Version) + " laden </A><BR><FONT SIZE=1>(" +
                   htmlEscaped(record.DownloadNote) + ")</FONT><BR></TD></TR>");
    line(page, "<TR><TD ALIGN=CENTER COLSPAN=2><A HREF=\"" + info +
                   "\" TARGET=\"_blank\" TITLE=\"Versionsinformation\">Versionsinformationen</A><BR></TD></TR>");
    line(page, "</TABLE>");
    // Both the logo link and the image source are built from the escaped server address.
    line(page, "<A HREF=\"" + server + "\"><IMG SRC=\"" + server +
                   "/img/kwb.gif\" BORDER=0 ALT=\"JVN Logo\" ALIGN=MIDDLE></A><BR>Zur Homepage von JVN-Software");
    line(page, "</P>");
    line(page, "</CENTER>");
    line(page, "</BODY>");
    line(page, "</HTML>");
    return page;
}

}  // namespace UpdateIndex
