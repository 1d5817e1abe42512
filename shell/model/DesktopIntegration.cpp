/*
 * Produces and maintains the program's desktop entry and its shared-mime-info package on Linux. A
 * DesktopIntegration built from the document templates renders both as UTF-8 bytes. Write stores
 * them below a data folder through writeIfChanged, which compares them with the file already on
 * disk and replaces that file atomically only when it differs, then starts the matching refresh
 * tool for each file that changed. Static helpers find the data folders, detect an installation
 * and read an Exec line back into a program path, which TidyLocalCopy uses to remove or strip what
 * a local copy left behind. Every tool start goes through one replaceable starter shared by all
 * calls.
 */
#include "shell/model/DesktopIntegration.h"

#include "platform/model/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace {

bool startDetachedQuietly(const QString& program, const QStringList& arguments)
{
    // Output and errors go to the null device, so the tool's messages never reach this program's
    // terminal; only whether the process started is reported, not its exit status.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

DesktopIntegration::ProcessStarter& processStarter()
{
    // Held in a function-local static so that setProcessStarter can swap it; it starts as
    // startDetachedQuietly.
    static DesktopIntegration::ProcessStarter starter = startDetachedQuietly;
    return starter;
}

// What the desktop entry format reserves in an Exec argument: such an argument is quoted.
bool isReservedInExec(QChar c)
{
    // Any one of these characters makes execArgument quote the argument; % is not listed, so it
    // alone never forces quotes.
    return QStringView(u" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

// Appended to the appId for a local copy, so its entry and package never share a file name with
// the installation's.
const char* const kLocalCopySuffix = ".Arbeitskopie";
const char* const kComment =
    "Fill in and print German customs forms: Einheitspapier and customs value declaration D.V.1";
const char* const kCommentDe = "Zollformulare ausfüllen und drucken: Einheitspapier und Zollwertanmeldung D.V.1";
const char* const kGenericName = "Customs forms";
const char* const kGenericNameDe = "Zollformulare";
const char* const kKeywords = "customs;declaration;form;Einheitspapier;Zollwertanmeldung;D.V.1;";
const char* const kKeywordsDe = "Zoll;Zollanmeldung;Formular;Einheitspapier;Zollwertanmeldung;D.V.1;";
// The icon a desktop shows for a document type when the theme has none of the type's own.
const char* const kGenericDocumentIcon = "x-office-document";

// What the MIME package says of a document type beyond its glob and German name: the name
// in English, and the signatures its files begin with (the older ones the readers still
// take included), so that a document without its extension is known too.
struct TypeDescription {
    const char* fileTypeId;
    const char* englishName;
    // At most two per type; both readers below skip the null entries.
    std::array<const char*, 2> signatures;  // unused ones null
};
// clang-format off
constexpr TypeDescription kTypeDescriptions[] = {
    {"Einheitspapier", "Single administrative document (Einheitspapier)", {"KWB-EHForm@", "KWB-AEForm@"}},
    {"DV1-Dokument",   "Customs value declaration D.V.1",                 {"KWB-DV1Form@", nullptr}},
};
// clang-format on

const TypeDescription* descriptionOf(const QString& fileTypeId)
{
    // A linear, case-sensitive match; an unknown id yields null, and its type then gets no English
    // comment and no magic block.
    for (const TypeDescription& d : kTypeDescriptions) {
        if (fileTypeId == QLatin1String(d.fileTypeId))
            return &d;
    }
    return nullptr;
}

// A string value of a desktop entry: backslashes and control characters escaped.
QString escapedValue(const QString& value)
{
    // Example: a name "a\b" with a tab becomes "a\\b\t", in escaped form.
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString xmlEscaped(const QString& text)
{
    // toHtmlEscaped turns <, >, & and " into entities, which covers the element text and the
    // double-quoted attributes written below.
    return text.toHtmlEscaped();
}

}  // namespace

DesktopIntegration::DesktopIntegration(const QString& appId, const QString& programName, const QString& programPath,
                                       std::vector<DocTemplateInfo> templates, Kind kind)
    : m_appId(appId), m_programName(programName), m_programPath(programPath), m_templates(std::move(templates)),
      m_kind(kind)
{}

QString DesktopIntegration::entryId() const
{
    // A local copy always gets the suffixed id, so its files stay apart from an installation's
    // even in the same folder.
    return m_kind == Kind::Installation ? m_appId : localEntryId(m_appId);
}

QString DesktopIntegration::localEntryId(const QString& appId)
{
    return appId + QString::fromLatin1(kLocalCopySuffix);
}

QString DesktopIntegration::desktopFileName() const
{
    return entryId() + QStringLiteral(".desktop");
}

QString DesktopIntegration::mimeIconNameOf(const DocTemplateInfo& t)
{
    // Example: "application/x-kwb-dv1-dokument" becomes "application-x-kwb-dv1-dokument"; replace
    // works on the temporary returned by mimeTypeOf.
    return mimeTypeOf(t).replace(u'/', u'-');
}

QString DesktopIntegration::execArgument(const QString& argument)
{
    // Examples: "/opt/my app/prog" has a blank and becomes "\"/opt/my app/prog\"";
    // "/opt/100%/prog" stays unquoted as "/opt/100%%/prog"; an empty argument becomes "\"\"".
    const bool quoted = argument.isEmpty() || std::any_of(argument.begin(), argument.end(), isReservedInExec);
    QString text = quoted ? QStringLiteral("\"") : QString();
    for (const QChar c : argument) {
        if (quoted && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            text += u'\\';
        if (c == u'%')
            text += u'%';
        text += c;
    }
    return quoted ? text + u'"' : text;
}

bool DesktopIntegration::isInstalled(const QString& appId, const QString& programPath)
{
    // Only the folder name and the entry file are checked: for "/usr/bin/prog" the test is whether
    // "/usr/bin/../share/applications/<appId>.desktop" exists.
    const QDir bin = QFileInfo(programPath).absoluteDir();
    return bin.dirName() == QStringLiteral("bin") &&
           QFileInfo::exists(
               bin.absoluteFilePath(QStringLiteral("../share/applications/") + appId + QStringLiteral(".desktop")));
}

QString DesktopIntegration::localIconOf(const QString& appId, const QString& programPath)
{
    const QString svg =
        QFileInfo(programPath)
            .absoluteDir()
            .absoluteFilePath(QStringLiteral("icons/hicolor/scalable/apps/") + appId + QStringLiteral(".svg"));
    // Without the picture beside the program, the entry falls back to the theme icon name, the
    // same one an installation uses.
    return QFileInfo::exists(svg) ? svg : appId;
}

QString DesktopIntegration::mimeTypeOf(const DocTemplateInfo& t)
{
    // Example: the id "DV1-Dokument" gives "application/x-kwb-dv1-dokument".
    return QStringLiteral("application/x-kwb-") + t.regFileTypeId.toLower();
}

QList<QByteArray> DesktopIntegration::fileSignaturesOf(const DocTemplateInfo& t)
{
    QList<QByteArray> signatures;
    // Types without a description return an empty list, in the same order of signatures the MIME
    // package writes.
    if (const TypeDescription* description = descriptionOf(t.regFileTypeId)) {
        for (const char* signature : description->signatures) {
            if (signature)
                signatures.append(QByteArray(signature));
        }
    }
    return signatures;
}

QByteArray DesktopIntegration::desktopEntry() const
{
    // Templates without a file type id are left out; a local copy lists types only while
    // m_claimsFileTypes is set, although mimePackage still defines them all.
    const bool installation = m_kind == Kind::Installation;
    QString mimeTypes;
    for (const DocTemplateInfo& t : m_templates) {
        if (!t.regFileTypeId.isEmpty() && (installation || m_claimsFileTypes))
            mimeTypes += mimeTypeOf(t) + u';';
    }
    // A copy that is not installed says so in the menu and in "Open with".
    const QString name = installation ? m_programName : m_programName + QStringLiteral(" (not installed)");
    const QString nameDe = installation ? m_programName : m_programName + QStringLiteral(" (nicht installiert)");
    // An installation names its icon by theme name; a local copy prefers the picture beside its
    // program file.
    const QString icon = installation ? m_appId : localIconOf(m_appId, m_programPath);
    // %f: one file per process, as the Windows open command passed one path.
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Name[de]=%2\n"
                       "GenericName=%3\n"
                       "GenericName[de]=%4\n"
                       "Comment=%5\n"
                       "Comment[de]=%6\n"
                       "Keywords=%7\n"
                       "Keywords[de]=%8\n"
                       "Icon=%9\n"
                       "Exec=%10 %f\n"
                       "Terminal=false\n"
                       "Categories=Office;\n"
                       "%11"
                       "StartupWMClass=%12\n")
            .arg(escapedValue(name), escapedValue(nameDe), QString::fromLatin1(kGenericName),
                 QString::fromLatin1(kGenericNameDe), QString::fromLatin1(kComment), QString::fromUtf8(kCommentDe),
                 QString::fromLatin1(kKeywords), QString::fromLatin1(kKeywordsDe), escapedValue(icon),
                 escapedValue(execArgument(m_programPath)),
                 mimeTypes.isEmpty() ? QString() : QStringLiteral("MimeType=") + mimeTypes + u'\n',
                 escapedValue(m_programName));
    return text.toUtf8();
}

QByteArray DesktopIntegration::mimePackage() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const DocTemplateInfo& t : m_templates) {
        // A template lacking an id or an extension gets no MIME type at all.
        if (t.regFileTypeId.isEmpty() || t.filterExtension.isEmpty())
            continue;
        const TypeDescription* description = descriptionOf(t.regFileTypeId);
        text += QStringLiteral("  <mime-type type=\"%1\">\n").arg(xmlEscaped(mimeTypeOf(t)));
        if (description)
            text += QStringLiteral("    <comment>%1</comment>\n")
                        .arg(xmlEscaped(QString::fromUtf8(description->englishName)));
        // With a description the template name is the German comment; without one it becomes the
        // only comment and carries no language tag.
        text += QStringLiteral("    <comment%1>%2</comment>\n")
                    .arg(description ? QStringLiteral(" xml:lang=\"de\"") : QString(), xmlEscaped(t.regFileTypeName));
        text += QStringLiteral("    <generic-icon name=\"%1\"/>\n").arg(QString::fromLatin1(kGenericDocumentIcon));
        if (description) {
            text += QStringLiteral("    <magic priority=\"50\">\n");
            for (const char* signature : description->signatures) {
                if (signature)
                    text += QStringLiteral("      <match type=\"string\" offset=\"0\" value=\"%1\"/>\n")
                                .arg(xmlEscaped(QString::fromLatin1(signature)));
            }
            text += QStringLiteral("    </magic>\n");
        }
        // The glob is "*" followed directly by filterExtension, so the extension has to carry its
        // own dot.
        text += QStringLiteral("    <glob pattern=\"*%1\"/>\n"
                               "  </mime-type>\n")
                    .arg(xmlEscaped(t.filterExtension));
    }
    text += QStringLiteral("</mime-info>\n");
    return text.toUtf8();
}

bool DesktopIntegration::writeIfChanged(const QString& path, const QByteArray& contents, bool& changed)
{
    changed = false;
    QFile existing(path);
    // The size test comes before readAll, so a file of another length is never read; a file that
    // cannot be opened falls through to being written.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == contents.size() && existing.readAll() == contents)
        return true;
    // The read handle is closed before the atomic replace of the same path.
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    if (AtomicFile::write(path, contents) != AtomicFile::Result::Written)
        return false;
    // changed stays false both when the contents were equal and on any failure, so callers refresh
    // only after a real write.
    changed = true;
    return true;
}

bool DesktopIntegration::Write(const QString& dataHome) const
{
    // Unlike TidyLocalCopy, an empty data folder counts as failure here.
    if (dataHome.isEmpty())
        return false;
    const QString applications = dataHome + QStringLiteral("/applications");
    const QString mime = dataHome + QStringLiteral("/mime");
    bool entryChanged = false;
    bool mimeChanged = false;
    // Both writes are attempted even when the first fails, and the package is named after entryId
    // too, so a local copy's package stays apart.
    const bool entryWritten = writeIfChanged(applications + u'/' + desktopFileName(), desktopEntry(), entryChanged);
    const bool mimeWritten = writeIfChanged(mime + QStringLiteral("/packages/") + entryId() + QStringLiteral(".xml"),
                                            mimePackage(), mimeChanged);
    // The tools' results do not matter: without them the files still take effect when the
    // desktop rebuilds its databases.
    if (entryChanged)
        processStarter()(QString::fromLatin1(UpdateDesktopDatabase), {applications});
    if (mimeChanged)
        processStarter()(QString::fromLatin1(UpdateMimeDatabase), {mime});
    return entryWritten && mimeWritten;
}

QString DesktopIntegration::userDataHome()
{
    // On Linux this is $XDG_DATA_HOME, or ~/.local/share when it is unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QStringList DesktopIntegration::desktopDataDirs()
{
    QStringList dirs{userDataHome()};
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    // Empty segments, relative folders and repeats are dropped: "/usr/share::share:/usr/share"
    // adds /usr/share only once.
    for (const QString& dir : system.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir) && !dirs.contains(dir))
            dirs.append(dir);
    }
    return dirs;
}

bool DesktopIntegration::installationRegistered(const QString& appId, const QStringList& dataDirs)
{
    return std::any_of(dataDirs.begin(), dataDirs.end(), [&](const QString& dir) {
        return QFileInfo::exists(dir + QStringLiteral("/applications/") + appId + QStringLiteral(".desktop"));
    });
}

QString DesktopIntegration::programOfEntry(const QByteArray& entry)
{
    QString exec;
    // No section is tracked, and a later Exec line replaces an earlier one; without any, program
    // ends up empty.
    for (const QByteArray& line : entry.split('\n')) {
        if (line.startsWith("Exec="))
            exec = QString::fromUtf8(line.mid(5));
    }
    // The value's own escapes first, then the quoting of the argument.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size()) {
            const QChar next = exec[++i];
            value += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
        } else {
            value += exec[i];
        }
    }
    QString program;
    if (value.startsWith(u'"')) {
        // A quoted program ends at the first unescaped quote, dropping each backslash in front of
        // the next character; an unquoted one ends at the first blank.
        for (qsizetype i = 1; i < value.size() && value[i] != u'"'; ++i) {
            if (value[i] == u'\\' && i + 1 < value.size())
                ++i;
            program += value[i];
        }
    } else {
        program = value.section(u' ', 0, 0);
    }
    // Undoes the %% doubling of execArgument: "/opt/a%%b/prog %f" gives "/opt/a%b/prog".
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool DesktopIntegration::TidyLocalCopy(const QString& appId, const QString& dataHome, bool installationPresent)
{
    // Nothing to tidy here counts as success, as does an entry file that cannot be opened.
    if (dataHome.isEmpty())
        return true;
    const QString applications = dataHome + QStringLiteral("/applications");
    const QString mime = dataHome + QStringLiteral("/mime");
    const QString entryPath = applications + u'/' + localEntryId(appId) + QStringLiteral(".desktop");
    const QString packagePath = mime + QStringLiteral("/packages/") + localEntryId(appId) + QStringLiteral(".xml");
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray entry = file.readAll();
    file.close();
    const QString program = programOfEntry(entry);
    bool done = true;
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        // The build folder or unpacked archive is gone: so goes what it registered.
        done = QFile::remove(entryPath);
        // The desktop database is refreshed even when the removal failed; the package is removed,
        // and its database refreshed, only when it exists.
        processStarter()(QString::fromLatin1(UpdateDesktopDatabase), {applications});
        if (QFileInfo::exists(packagePath)) {
            done = QFile::remove(packagePath) && done;
            processStarter()(QString::fromLatin1(UpdateMimeDatabase), {mime});
        }
        return done;
    }
    // A local copy with its program still present keeps its entry untouched while no installation
    // is registered.
    if (!installationPresent)
        return true;
    QByteArray kept;
    for (const QByteArray& line : entry.split('\n')) {
        if (!line.startsWith("MimeType="))
            kept += line + '\n';
    }
    // Splitting text that ends in a newline leaves an empty last part that adds one newline too
    // many: "A\nB\n" builds "A\nB\n\n" and is chopped back to "A\nB\n", while "A\nB" gives "A\nB".
    kept.chop(1);
    bool changed = false;
    // Without a MimeType line the kept text equals the file, so nothing is written and no tool
    // starts.
    done = writeIfChanged(entryPath, kept, changed);
    if (changed)
        processStarter()(QString::fromLatin1(UpdateDesktopDatabase), {applications});
    return done;
}

DesktopIntegration::ProcessStarter DesktopIntegration::setProcessStarter(ProcessStarter starter)
{
    // The old starter moves into the parameter and is returned, so passing it back later restores
    // it.
    std::swap(starter, processStarter());
    return starter;
}
