#include "platform/widgets/FileDialog.h"

#include "platform/model/MessageBox.h"
#include "platform/widgets/ModalRunner.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Qt reads a filter's patterns from the parentheses at its end and, with the details
// hidden, shows only what stands before them; so the given text shows unchanged.
QString qtFilterOf(const FileFilter& filter)
{
    QString patterns = filter.patterns;
    patterns.replace(u';', u' ');
    return filter.text + QStringLiteral(" (") + patterns.simplified() + u')';
}

}  // namespace

FileDialog::FileDialog(QWidget* parent, bool open, unsigned flags) : QFileDialog(parent), m_flags(flags)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    // Asked through the message box seam in accept() instead.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open && (flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
}

void FileDialog::setFilters(const QList<FileFilter>& filters)
{
    m_filters = filters;
    m_qtFilters.clear();
    for (const FileFilter& filter : filters)
        m_qtFilters.append(qtFilterOf(filter));
    setNameFilters(m_qtFilters);
}

void FileDialog::selectFilter(int index)
{
    if (m_qtFilters.isEmpty())
        return;
    const int position = index >= 1 && index <= m_qtFilters.size() ? index - 1 : 0;
    selectNameFilter(m_qtFilters[position]);
}

int FileDialog::selectedFilter() const
{
    const QString selected = selectedNameFilter();
    for (int i = 0; i < m_filters.size(); ++i) {
        if (selected == m_qtFilters[i] || selected == m_filters[i].text.trimmed())
            return i + 1;
    }
    return 0;
}

void FileDialog::proposeFileName(const QString& name)
{
    if (name.isEmpty())
        return;
    const QFileInfo info(name);
    if (name.contains(u'/'))
        setDirectory(info.absolutePath());
    selectFile(info.fileName());
}

bool FileDialog::run()
{
    return ModalRunner::run(*this) == QDialog::Accepted && !chosenFile().isEmpty();
}

QString FileDialog::completedFileName(const QString& typed, const QString& extension)
{
    if (typed.isEmpty() || extension.isEmpty())
        return typed;
    QString name = typed;
    // "Einfuhr 4711." means the name without an extension, as on Windows.
    while (name.endsWith(u'.') && !name.endsWith(QStringLiteral("/.")) && name != QStringLiteral("."))
        name.chop(1);
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    return name + (extension.startsWith(u'.') ? extension : u'.' + extension);
}

QString FileDialog::chosenFile() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return QString();
    const QString typed = files.constFirst();
    if (acceptMode() != AcceptSave || QFileInfo(typed).isDir())
        return typed;
    return completedFileName(typed, m_extension);
}

void FileDialog::accept()
{
    const QStringList files = selectedFiles();
    // A folder typed into the name field is entered by Qt's dialog; a file is checked under
    // the name it will be written to.
    if (!files.isEmpty() && !files.constFirst().isEmpty() && !QFileInfo(files.constFirst()).isDir() &&
        !checkChoice(chosenFile()))
        return;
    QFileDialog::accept();
}

bool FileDialog::checkChoice(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (acceptMode() == AcceptOpen && (m_flags & FileMustExist) && !info.exists()) {
        MessageBox::show(
            QStringLiteral("%1\nDie Datei wurde nicht gefunden.\nBitte überprüfen Sie den Dateinamen.").arg(shown),
            MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    if ((m_flags & (PathMustExist | FileMustExist)) && !info.absoluteDir().exists()) {
        MessageBox::show(
            QStringLiteral("%1\nDer Ordner ist nicht vorhanden.\nBitte überprüfen Sie den Pfad.").arg(shown),
            MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    if (acceptMode() == AcceptSave && (m_flags & OverwritePrompt) && info.exists()) {
        const int answer = MessageBox::show(
            QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?").arg(info.fileName()),
            MessageBox::YesNo | MessageBox::IconWarning);
        return answer == MessageBox::IdYes;
    }
    return true;
}
