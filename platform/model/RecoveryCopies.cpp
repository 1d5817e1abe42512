#include "platform/model/RecoveryCopies.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kNoteSuffix = QStringLiteral(".note");
// A note is a few hundred bytes; anything much larger is no note of ours.
constexpr qint64 kNoteLimit = 64 * 1024;
// The fields of a note.
const QString kKeyDocument = QStringLiteral("document");
const QString kKeyTitle = QStringLiteral("title");
const QString kKeyKind = QStringLiteral("kind");
const QString kKeyWritten = QStringLiteral("written");
const QString kKeyPid = QStringLiteral("pid");
const QString kKeyProgram = QStringLiteral("program");
const QString kKeyStamp = QStringLiteral("stamp");

// The kind becomes part of a file name: only a dot and a few letters or digits.
bool plainExtension(const QString& kind)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.[A-Za-z0-9]{1,8}$"));
    return pattern.match(kind).hasMatch();
}

// The name the system gives a running program (its file name, cut to 15 bytes).
QByteArray programNameOf(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return comm.read(64).trimmed();
}

// A process that has ended and waits to be collected by its parent (state Z or X in
// /proc/PID/stat, after the name in parentheses).
bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.read(1024);
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return false;
    const char state = line.at(close + 2);
    return state == 'Z' || state == 'X';
}

// Whether the program run that wrote a copy still runs. Our own process number counts as an
// earlier run's: numbers come round again, in a container at every start. Another running
// program under that number is ours only where it bears our program's name.
bool writerRuns(qint64 pid, const QByteArray& program)
{
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A writer that has ended but whose parent has not yet collected it still answers kill.
    if (hasEnded(pid))
        return false;
    const QByteArray running = programNameOf(pid);
    return running.isEmpty() || program.isEmpty() || running == program;
}

// The process number at the head of a copy's name ("4711-2").
qint64 pidOfName(const QString& name)
{
    return name.section(QLatin1Char('-'), 0, 0).toLongLong();
}

// Made for the user alone before its first byte, so that no write, replacing or in place,
// ever lets anyone else read it.
bool writePrivately(const QString& path, const QByteArray& contents)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool privateNow = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!privateNow)
        return false;
    if (AtomicFile::write(path, contents) != AtomicFile::Result::Written)
        return false;
    return ::chmod(native.constData(), 0600) == 0;
}

// A note as it was written, with the run that wrote it.
struct Note {
    RecoveryCopies::Copy copy;
    qint64 pid = 0;
    QByteArray program;
    bool valid = false;  // a note of ours, naming a kind and a time
};

Note readNote(const QString& folder, const QString& name)
{
    Note note;
    note.copy.name = name;
    note.copy.notePath = folder + QLatin1Char('/') + name + kNoteSuffix;
    note.pid = pidOfName(name);
    QFile file;
    if (!RegularFile::OpenForReading(file, note.copy.notePath) || file.size() > kNoteLimit)
        return note;
    const QJsonDocument json = QJsonDocument::fromJson(file.read(kNoteLimit));
    if (!json.isObject())
        return note;
    const QJsonObject fields = json.object();
    note.pid = fields.value(kKeyPid).toInteger(note.pid);
    note.program = fields.value(kKeyProgram).toString().toLocal8Bit();
    note.copy.documentPath = fields.value(kKeyDocument).toString();
    note.copy.title = fields.value(kKeyTitle).toString();
    note.copy.kind = fields.value(kKeyKind).toString();
    note.copy.written = QDateTime::fromString(fields.value(kKeyWritten).toString(), Qt::ISODateWithMs).toLocalTime();
    note.copy.stamp = FileStamp::fromText(fields.value(kKeyStamp).toString());
    note.valid = plainExtension(note.copy.kind) && note.copy.written.isValid();
    if (note.valid)
        note.copy.copyPath = folder + QLatin1Char('/') + name + note.copy.kind;
    return note;
}

}  // namespace

RecoveryCopies::RecoveryCopies(QString folder) : m_folder(std::move(folder)) {}

QString RecoveryCopies::standardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tarvola-Dozave/recovery");
}

QString RecoveryCopies::newName()
{
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_counter);
}

bool RecoveryCopies::write(const QString& name, const QByteArray& contents, const QString& documentPath,
                           const QString& title, const QString& kind, const QDateTime& written, const FileStamp& stamp)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !plainExtension(kind))
        return false;
    if (!QDir().mkpath(m_folder) || ::chmod(QFile::encodeName(m_folder).constData(), 0700) != 0)
        return false;
    m_written.insert(name);
    if (!writePrivately(m_folder + QLatin1Char('/') + name + kind, contents))
        return false;
    QJsonObject note;
    note.insert(kKeyDocument, documentPath);
    note.insert(kKeyTitle, title);
    note.insert(kKeyKind, kind);
    note.insert(kKeyWritten, written.toOffsetFromUtc(written.offsetFromUtc()).toString(Qt::ISODateWithMs));
    note.insert(kKeyPid, QCoreApplication::applicationPid());
    note.insert(kKeyProgram, QString::fromLocal8Bit(programNameOf(QCoreApplication::applicationPid())));
    if (stamp.isValid() && !documentPath.isEmpty())
        note.insert(kKeyStamp, stamp.toText());
    return writePrivately(m_folder + QLatin1Char('/') + name + kNoteSuffix, QJsonDocument(note).toJson());
}

std::vector<RecoveryCopies::Copy> RecoveryCopies::list() const
{
    std::vector<Copy> copies;
    QDir dir(m_folder);
    if (!dir.exists())
        return copies;
    QSet<QString> noted;
    const QStringList notes = dir.entryList({QStringLiteral("*") + kNoteSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& noteName : notes) {
        const QString name = noteName.chopped(kNoteSuffix.size());
        noted.insert(name);
        if (m_written.contains(name))
            continue;
        const Note note = readNote(m_folder, name);
        // Still being written, or kept against the end of a program that runs on.
        if (writerRuns(note.pid, note.program))
            continue;
        if (!note.valid || !QFileInfo(note.copy.copyPath).isFile()) {
            // Nothing to offer: a note without its copy, or one that is no note.
            if (note.valid)
                QFile::remove(note.copy.copyPath);
            QFile::remove(note.copy.notePath);
            continue;
        }
        copies.push_back(note.copy);
    }
    // A copy whose note was never written: its writer ended between the two.
    for (const QString& fileName : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QString name = fileName.section(QLatin1Char('.'), 0, 0);
        if (noted.contains(name) || m_written.contains(name) || pidOfName(name) <= 0)
            continue;
        if (!writerRuns(pidOfName(name), {}))
            QFile::remove(dir.filePath(fileName));
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.written < b.written; });
    return copies;
}

bool RecoveryCopies::remove(const Copy& copy)
{
    const bool copyGone = !QFileInfo::exists(copy.copyPath) || QFile::remove(copy.copyPath);
    const bool noteGone = !QFileInfo::exists(copy.notePath) || QFile::remove(copy.notePath);
    return copyGone && noteGone;
}

void RecoveryCopies::remove(const QString& name)
{
    if (!m_written.contains(name))
        return;
    QDir dir(m_folder);
    for (const QString& fileName : dir.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(fileName));
    m_written.remove(name);
}
