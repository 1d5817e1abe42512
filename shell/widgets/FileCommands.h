#pragma once

#include "platform/widgets/FileDialog.h"

#include <QList>
#include <QString>

class CTarvolaZadadeApp;
class DocManager;
class TarvolaApplication;
class QWidget;

// File New (57600), File Open (57601) and the program's file name question, run for the
// application object: File New asks with CDlgNew and opens a new document of the chosen
// kind, File Open asks with the program's filter list and opens the chosen file.
class FileCommands {
public:
    static constexpr int FileOpenHelpContext = 121;
    static constexpr int OpenTitleId = 61440;  // "Öffnen"
    static constexpr int AllFilesTextId = 61442;  // "Alle Dateien (*.*)"
    static constexpr unsigned OpenFlags = FileDialog::HideReadOnly | FileDialog::FileMustExist;
    // The kind of file whose last folder the open and save dialogs start in.
    static constexpr const char* DocumentFolderKind = "Dokumente";

    FileCommands(CTarvolaZadadeApp& app, DocManager& docManager);
    ~FileCommands();
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    // Makes these the File New and File Open of the widget application and the file name
    // question of its document manager (Save As included). This object must outlive it.
    void install(TarvolaApplication& application);

    void OnFileNew();
    void OnFileOpen();
    // The open (open true) or save dialog; fileName in: the proposal, out: the choice.
    // True when the user confirmed. extension: what a name typed without one is given in a
    // save dialog before the overwrite question (".aef").
    bool PromptFileName(QString& fileName, int titleId, unsigned flags, bool open, const QString& extension = {});

    // The filter list in its order; Settings\"NoFileFilter" not 0 puts all files first.
    static QList<FileFilter> filterList(bool noFileFilter);
    // The 1-based filter preselected for the kind created last.
    static int initialFilterIndex(int lastNewDocumentKind);

private:
    QWidget* owner() const;

    CTarvolaZadadeApp& m_app;
    DocManager& m_docManager;
};
