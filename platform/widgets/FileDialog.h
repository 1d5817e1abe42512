#pragma once

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One entry of a file dialog's filter list, as the Windows programs give it: the text shown
// and its patterns separated by ';' ("Alle Tarvola Dateien", "*.aef;*.fdv").
struct FileFilter {
    QString text;
    QString patterns;

    bool operator==(const FileFilter&) const = default;
};

// The program's open and save dialog: Qt's own (not the desktop's), so that it runs through
// the modal seam and speaks German everywhere. The filter texts show exactly as given. The
// checks the Windows flags ask for (the file must exist, the folder must exist, overwrite?)
// ask through the message box seam while the dialog stays open. Each kind of file starts in
// the folder it was last chosen in during the session; the sidebar offers the program's
// places and the folders used last; sizes and dates read German whatever the system's locale.
class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    // The Windows numbers of the flags, as callers pass them.
    enum Flag : unsigned {
        OverwritePrompt = 0x2,
        HideReadOnly = 0x4,  // there is no read-only box to hide
        PathMustExist = 0x800,
        FileMustExist = 0x1000,
    };

    FileDialog(QWidget* parent, bool open, unsigned flags);

    unsigned flags() const { return m_flags; }

    void setFilters(const QList<FileFilter>& filters);
    QList<FileFilter> filters() const { return m_filters; }
    // 1-based, as the Windows filter index; 0 or an index outside the list selects the first.
    void selectFilter(int index);
    int selectedFilter() const;

    // The proposed name: a path opens its folder, a bare name stands in the name field.
    void proposeFileName(const QString& name);

    // Starts in the folder a file of this kind ("Dokumente", "PDF") was last chosen in during
    // this session; before the first choice in fallbackFolder, when one is given. A path
    // proposed afterwards opens its own folder.
    void startIn(const QString& kind, const QString& fallbackFolder = {});
    // That folder; empty before the first choice of the kind.
    static QString lastFolder(const QString& kind);
    // The folders of the session's choices, the latest first, followed by those the source
    // gives (the folders of the recent files), without repeats.
    static QStringList recentFolders();
    static void setRecentFolderSource(std::function<QStringList()> source);
    // The program's own places in the sidebar, after the computer and the home folder (the
    // documents folder, the program's data folder); those that do not exist are left out.
    static void setPlaces(const QStringList& folders);
    // Forgets the session's choices (a new session in tests).
    static void forgetFolders();
    // How many of the folders used last the sidebar offers.
    static constexpr int RecentPlaces = 5;

    // The extension (".aef") a name typed without one is given in a save dialog, before
    // the overwrite question is asked for it; empty: names are taken as typed.
    void setDefaultExtension(const QString& extension) { m_extension = extension; }
    // The file a typed name stands for: a name without an extension, or ending in a dot,
    // gets the extension; one with any other extension keeps it.
    static QString completedFileName(const QString& typed, const QString& extension);

    // Runs the dialog through the modal seam; true when a file was chosen.
    bool run();
    // The chosen file, completed with the default extension; empty when none.
    QString chosenFile() const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool checkChoice(const QString& path);
    void fillSidebar();
    void fitSidebar();
    void fitColumns();

    unsigned m_flags;
    QString m_kind;
    bool m_columnsFitted = false;
    QString m_extension;
    QList<FileFilter> m_filters;
    QStringList m_qtFilters;
};
