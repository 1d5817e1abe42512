/*
 * Builds the program's open and save dialog on Qt's non-native file dialog and keeps the session's
 * folder memory in one static struct shared by all instances. The constructor sets the modes and
 * installs the German details proxy and the sidebar; the first show sizes the sidebar and the
 * columns; run() executes modally and records the chosen folder for the next dialog of the same
 * kind and for the sidebar. accept() checks the completed name against the flags before letting Qt
 * close, so a refused choice keeps the dialog open. Filters are kept both as given and in Qt's
 * form, index-aligned, to translate between them.
 */
#include "platform/widgets/FileDialog.h"

#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/FileDetailsModel.h"
#include "platform/widgets/ModalRunner.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QMimeDatabase>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace {

// What the dialogs of one session remember.
struct SessionFolders {
    // The last chosen folder per kind, keyed by the string given to startIn; written only by
    // run().
    QHash<QString, QString> lastByKind;
    // Cleaned folders of every successful run, each once; these feed recentFolders() and the
    // sidebar.
    QStringList chosen;  // the latest first
    QStringList places;
    // Optional; when unset, recentFolders() yields only the session's choices.
    std::function<QStringList()> recentSource;
};

// A function-local static: one instance shared by all dialogs, created on first use.
SessionFolders& session()
{
    static SessionFolders folders;
    return folders;
}

QString cleanFolder(const QString& folder)
{
    // Absolute and cleaned so that one folder given relatively or with '..' compares equal in the
    // contains() checks; an empty input stays empty.
    return folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Qt reads a filter's patterns from the parentheses at its end and, with the details
// hidden, shows only what stands before them; so the given text shows unchanged.
QString qtFilterOf(const FileFilter& filter)
{
    // Example: "Dokumente" with "*.aef; *.fdv" becomes "*.aef  *.fdv", and simplified() collapses
    // the doubled space, giving "Dokumente (*.aef *.fdv)".
    QString patterns = filter.patterns;
    patterns.replace(u';', u' ');
    return filter.text + QStringLiteral(" (") + patterns.simplified() + u')';
}

}  // namespace

FileDialog::FileDialog(QWidget* parent, bool open, unsigned flags) : QFileDialog(parent), m_flags(flags)
{
    // Non-native, so the proxy model applies and the child views named in fitColumns and
    // fitSidebar exist.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    // Asked through the message box seam in accept() instead.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only open with FileMustExist lets Qt demand an existing file; every other combination
    // accepts any name and leaves the checks to checkChoice.
    setFileMode(open && (flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setProxyModel(new FileDetailsModel(this));
    // Reads the session state once, at construction, so places or sources set later reach only
    // dialogs created afterwards.
    fillSidebar();
}

void FileDialog::startIn(const QString& kind, const QString& fallbackFolder)
{
    m_kind = kind;
    const QString last = lastFolder(kind);
    // A remembered folder that no longer exists falls back; with neither, Qt's default directory
    // stays.
    const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : fallbackFolder;
    if (!folder.isEmpty())
        setDirectory(folder);
}

QString FileDialog::lastFolder(const QString& kind)
{
    return session().lastByKind.value(kind);
}

QStringList FileDialog::recentFolders()
{
    // Session choices come first in their own order; source folders are cleaned and appended only
    // when new, e.g. choices [A] and source [A, B] give [A, B].
    QStringList folders = session().chosen;
    if (session().recentSource) {
        for (const QString& folder : session().recentSource()) {
            const QString clean = cleanFolder(folder);
            if (!clean.isEmpty() && !folders.contains(clean))
                folders.append(clean);
        }
    }
    return folders;
}

void FileDialog::setRecentFolderSource(std::function<QStringList()> source)
{
    session().recentSource = std::move(source);
}

void FileDialog::setPlaces(const QStringList& folders)
{
    session().places = folders;
}

void FileDialog::forgetFolders()
{
    session().lastByKind.clear();
    session().chosen.clear();
}

// The computer and the home folder as Qt gives them, then the program's places and the
// folders used last, each once.
void FileDialog::fillSidebar()
{
    // "file:" without a path is Qt's entry for the computer.
    QList<QUrl> urls{QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath())};
    // Seeded with the home folder so that a place or recent folder equal to it is not added twice.
    QStringList shown{QDir::cleanPath(QDir::homePath())};
    auto add = [&](const QString& folder) {
        const QString clean = cleanFolder(folder);
        // Returns false for an empty, already shown or non-existing folder, so only added folders
        // count toward RecentPlaces.
        if (clean.isEmpty() || shown.contains(clean) || !QFileInfo(clean).isDir())
            return false;
        shown.append(clean);
        urls.append(QUrl::fromLocalFile(clean));
        return true;
    };
    for (const QString& place : session().places)
        add(place);
    int recent = 0;
    for (const QString& folder : recentFolders()) {
        // The count is tested before add(), so once RecentPlaces folders were added the rest are
        // skipped; places never count.
        if (recent < RecentPlaces && add(folder))
            ++recent;
    }
    setSidebarUrls(urls);
}

// The list's columns as wide as their widest texts in German, the name taking the rest,
// so that nothing is cut off at the dialog's first size.
void FileDialog::fitColumns()
{
    // The object names are those of Qt's non-native dialog; without the view nothing is resized.
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    const QFontMetrics metrics(tree->font());
    // Two wide letters as margin for the cell padding around each text.
    const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
    auto widest = [&](int column, QStringList samples) {
        // The header's title is measured too, so a column is never narrower than its title.
        samples.append(tree->model()->headerData(column, Qt::Horizontal).toString());
        int width = 0;
        for (const QString& sample : samples)
            width = std::max(width, metrics.horizontalAdvance(sample));
        return width + padding;
    };
    // The type names come from the icon provider of the file system model behind the proxy, the
    // same one that fills column 2.
    const auto* files = qobject_cast<QFileSystemModel*>(proxyModel() ? proxyModel()->sourceModel() : nullptr);
    // A folder's type and those of the files the filters show (the desktop's names for them).
    QStringList types;
    if (files && files->iconProvider()) {
        types.append(files->iconProvider()->type(QFileInfo(QDir::homePath())));
        const QMimeDatabase mimeTypes;
        for (const FileFilter& filter : m_filters) {
            for (const QString& pattern : filter.patterns.split(u';', Qt::SkipEmptyParts)) {
                // Only "*.ext" patterns name an extension; "*.*" and other shapes are skipped.
                if (!pattern.startsWith(QStringLiteral("*.")) || pattern == QStringLiteral("*.*"))
                    continue;
                // A made-up name such as "x.pdf" for "*.pdf" lets the database match by extension
                // alone, without a real file.
                const QMimeType type = mimeTypes.mimeTypeForFile(u'x' + pattern.mid(1), QMimeDatabase::MatchExtension);
                types.append(type.comment().isEmpty() ? type.name() : type.comment());
            }
        }
    }
    // Just below 1024 to the fourth power, the largest count shown before the next unit.
    const int size = widest(FileDetailsModel::SizeColumn, {FileDetailsModel::sizeText(1023LL * 1024 * 1024 * 1024)});
    const int type = widest(2, types);
    // DateFormat pads every field to two or four digits, so any date has the width of this
    // sample's digits.
    const int date = widest(FileDetailsModel::DateColumn,
                            {FileDetailsModel::dateText(QDateTime(QDate(2000, 12, 28), QTime(20, 58)))});
    header->resizeSection(FileDetailsModel::SizeColumn, size);
    header->resizeSection(2, type);
    header->resizeSection(FileDetailsModel::DateColumn, date);
    // The name column takes the width that is left, but at least that of a sample name, so a
    // narrow dialog scrolls instead of squeezing names.
    const int name = tree->viewport()->width() - size - type - date;
    header->resizeSection(0, std::max(name, metrics.horizontalAdvance(QStringLiteral("Einheitspapier 4711.aef"))));
}

// The sidebar as wide as its places' names; the dialog grows by what it gains.
void FileDialog::fitSidebar()
{
    auto* sidebar = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!sidebar || !splitter || !sidebar->model())
        return;
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() != 2)
        return;
    // What the places' names and icons need, with the frame and room for a scroll bar.
    const int frame = sidebar->width() - sidebar->viewport()->width();
    const int wanted =
        sidebar->sizeHintForColumn(0) + frame + sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    // Grows by what the sidebar lacks, capped by how much wider the available screen is than the
    // dialog: wanted 220 over a current 160 is 60, and with a 1280 screen and a 1240 dialog the
    // gain is 40.
    const int grow = std::min(wanted - sizes[0], screen.isValid() ? screen.width() - width() : wanted);
    if (grow <= 0)
        return;
    resize(width() + grow, height());
    // The whole gain goes to the sidebar; the file list keeps its width.
    splitter->setSizes({sizes[0] + grow, sizes[1]});
}

void FileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Once per dialog, after Qt's show has built the views; later shows keep the sizes the user
    // may have set.
    if (!m_columnsFitted) {
        m_columnsFitted = true;
        fitSidebar();
        fitColumns();
    }
}

void FileDialog::setFilters(const QList<FileFilter>& filters)
{
    m_filters = filters;
    // Rebuilt as a whole so that m_qtFilters[i] always belongs to m_filters[i], as selectedFilter
    // relies on.
    m_qtFilters.clear();
    for (const FileFilter& filter : filters)
        m_qtFilters.append(qtFilterOf(filter));
    setNameFilters(m_qtFilters);
}

void FileDialog::selectFilter(int index)
{
    if (m_qtFilters.isEmpty())
        return;
    // E.g. index 2 of three filters selects m_qtFilters[1]; 0 or 4 select the first.
    const int position = index >= 1 && index <= m_qtFilters.size() ? index - 1 : 0;
    selectNameFilter(m_qtFilters[position]);
}

int FileDialog::selectedFilter() const
{
    const QString selected = selectedNameFilter();
    for (int i = 0; i < m_filters.size(); ++i) {
        // Either Qt's full form or the bare text counts as a match; the result is 1-based, 0 when
        // nothing matches.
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
    // Only a name containing '/' moves to its folder; a bare name keeps the current one, and only
    // the file part goes into the name field.
    if (name.contains(u'/'))
        setDirectory(info.absolutePath());
    selectFile(info.fileName());
}

bool FileDialog::run()
{
    // An accepted dialog without a file still counts as no choice and records nothing.
    if (ModalRunner::run(*this) != QDialog::Accepted || chosenFile().isEmpty())
        return false;
    // The folder of the choice is where the next dialog for this kind of file starts.
    const QString folder = cleanFolder(QFileInfo(chosenFile()).absolutePath());
    // An empty kind records no per-kind folder but still feeds the recent list.
    if (!m_kind.isEmpty())
        session().lastByKind.insert(m_kind, folder);
    // Removing before prepending keeps each folder once and moves a repeat to the front.
    session().chosen.removeAll(folder);
    session().chosen.prepend(folder);
    return true;
}

QString FileDialog::completedFileName(const QString& typed, const QString& extension)
{
    if (typed.isEmpty() || extension.isEmpty())
        return typed;
    // The trailing-dot loop leaves "." and names ending in "/." alone, since those stand for
    // folders.
    QString name = typed;
    // "Einfuhr 4711." means the name without an extension, as on Windows.
    while (name.endsWith(u'.') && !name.endsWith(QStringLiteral("/.")) && name != QStringLiteral("."))
        name.chop(1);
    // Any other suffix is kept: "Brief.txt" stays as typed, while "Brief." is chopped to "Brief"
    // and becomes "Brief.aef" with ".aef".
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    // The extension may be given with or without its dot.
    return name + (extension.startsWith(u'.') ? extension : u'.' + extension);
}

QString FileDialog::chosenFile() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return QString();
    const QString typed = files.constFirst();
    // Open mode and folders return what Qt selected; only a save dialog's file names are
    // completed.
    if (acceptMode() != AcceptSave || QFileInfo(typed).isDir())
        return typed;
    return completedFileName(typed, m_extension);
}

void FileDialog::accept()
{
    // Checking the completed name means that "Brief" with ".aef" is tested for existence and
    // overwrite as "Brief.aef".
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
    // The checks run in this order and stop at the first failure; each failure warns and returns
    // false, which keeps the dialog open.
    if (acceptMode() == AcceptOpen && (m_flags & FileMustExist) && !info.exists()) {
        MessageBox::show(PlatformMessages::fileNotFoundCheckName().arg(shown),
                         MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    // FileMustExist implies this folder check as well, in either mode.
    if ((m_flags & (PathMustExist | FileMustExist)) && !info.absoluteDir().exists()) {
        MessageBox::show(PlatformMessages::folderMissingCheckPath().arg(shown),
                         MessageBox::Ok | MessageBox::IconWarning);
        return false;
    }
    // Yes accepts; any other answer keeps the dialog open for another name.
    if (acceptMode() == AcceptSave && (m_flags & OverwritePrompt) && info.exists()) {
        const int answer = MessageBox::show(PlatformMessages::fileExistsReplace().arg(info.fileName()),
                                            MessageBox::YesNo | MessageBox::IconWarning);
        return answer == MessageBox::IdYes;
    }
    return true;
}
