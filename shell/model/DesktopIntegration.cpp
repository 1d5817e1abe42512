#include "shell/model/DesktopIntegration.h"

#include "platform/model/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool startDetachedQuietly(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

DesktopIntegration::ProcessStarter& processStarter()
{
    static DesktopIntegration::ProcessStarter starter = startDetachedQuietly;
    return starter;
}

// One argument of an Exec line, always quoted: inside the quotes ", `, $ and \ take a
// backslash, and % is doubled, so any program path (blanks included) arrives as it is.
QString quotedExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

// A string value of a desktop entry: backslashes and control characters escaped.
QString escapedValue(const QString& value)
{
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
    return text.toHtmlEscaped();
}

}  // namespace

DesktopIntegration::DesktopIntegration(const QString& appId, const QString& programName, const QString& programPath,
                                       std::vector<DocTemplateInfo> templates)
    : m_appId(appId), m_programName(programName), m_programPath(programPath), m_templates(std::move(templates))
{}

QString DesktopIntegration::desktopFileName() const
{
    return m_appId + QStringLiteral(".desktop");
}

QString DesktopIntegration::mimeTypeOf(const DocTemplateInfo& t)
{
    return QStringLiteral("application/x-kwb-") + t.regFileTypeId.toLower();
}

QByteArray DesktopIntegration::desktopEntry() const
{
    QString mimeTypes;
    for (const DocTemplateInfo& t : m_templates) {
        if (!t.regFileTypeId.isEmpty())
            mimeTypes += mimeTypeOf(t) + u';';
    }
    // %f: one file per process, as the Windows open command passed one path.
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2 %f\n"
                       "Terminal=false\n"
                       "Categories=Office;\n"
                       "MimeType=%3\n")
            .arg(escapedValue(m_programName), escapedValue(quotedExecArgument(m_programPath)), mimeTypes);
    return text.toUtf8();
}

QByteArray DesktopIntegration::mimePackage() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const DocTemplateInfo& t : m_templates) {
        if (t.regFileTypeId.isEmpty() || t.filterExtension.isEmpty())
            continue;
        text += QStringLiteral("  <mime-type type=\"%1\">\n"
                               "    <comment>%2</comment>\n"
                               "    <glob pattern=\"*%3\"/>\n"
                               "  </mime-type>\n")
                    .arg(xmlEscaped(mimeTypeOf(t)), xmlEscaped(t.regFileTypeName), xmlEscaped(t.filterExtension));
    }
    text += QStringLiteral("</mime-info>\n");
    return text.toUtf8();
}

bool DesktopIntegration::writeIfChanged(const QString& path, const QByteArray& contents, bool& changed)
{
    changed = false;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == contents.size() && existing.readAll() == contents)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    if (AtomicFile::write(path, contents) != AtomicFile::Result::Written)
        return false;
    changed = true;
    return true;
}

bool DesktopIntegration::Write(const QString& dataHome) const
{
    if (dataHome.isEmpty())
        return false;
    const QString applications = dataHome + QStringLiteral("/applications");
    const QString mime = dataHome + QStringLiteral("/mime");
    bool entryChanged = false;
    bool mimeChanged = false;
    const bool entryWritten = writeIfChanged(applications + u'/' + desktopFileName(), desktopEntry(), entryChanged);
    const bool mimeWritten = writeIfChanged(mime + QStringLiteral("/packages/") + m_appId + QStringLiteral(".xml"),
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
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

DesktopIntegration::ProcessStarter DesktopIntegration::setProcessStarter(ProcessStarter starter)
{
    std::swap(starter, processStarter());
    return starter;
}
