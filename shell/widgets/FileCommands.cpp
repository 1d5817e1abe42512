#include "shell/widgets/FileCommands.h"

#include "platform/model/ShellFolders.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/HelpContextScope.h"
#include "platform/widgets/MdiFrame.h"
#include "resources/StringTable.h"
#include "shell/model/CKWBWinAppEx.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/ShellMessages.h"
#include "shell/widgets/CDlgNew.h"
#include "shell/widgets/TarvolaApplication.h"

#include <QFileInfo>

#include <optional>

namespace {

// A text handed over as a C buffer ends at its first NUL.
QString cutAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

}  // namespace

FileCommands::FileCommands(CTarvolaZadadeApp& app, DocManager& docManager) : m_app(app), m_docManager(docManager) {}

FileCommands::~FileCommands()
{
    FileDialog::setRecentFolderSource({});
}

void FileCommands::install(TarvolaApplication& application)
{
    application.setFileNewHook([this] { OnFileNew(); });
    application.setFileOpenHook([this] { OnFileOpen(); });
    m_docManager.setPromptFileName(
        [this](QString& fileName, int titleId, unsigned flags, bool open, DocTemplate* docTemplate) {
            const QString extension = docTemplate && !open ? docTemplate->docString(DocTemplate::filterExt) : QString();
            return PromptFileName(fileName, titleId, flags, open, extension);
        });
    // The sidebar's places: the documents folder and the program's data folder in it, then
    // the folders of the recent files after those chosen in this session.
    if (const std::optional<QString> documents = ShellFolders::documentsFolder())
        FileDialog::setPlaces({*documents, *documents + u'/' + CKWBWinAppEx::ProfileName()});
    FileDialog::setRecentFolderSource([this] {
        QStringList folders;
        for (const QString& path : m_docManager.recentFiles().entries())
            folders.append(QFileInfo(path).absolutePath());
        return folders;
    });
}

QWidget* FileCommands::owner() const
{
    return m_docManager.mdiFrame();
}

void FileCommands::OnFileNew()
{
    CDlgNew dialog(owner());
    if (dialog.DoModal() != KwbDialog::IdOk)
        return;
    m_app.LastNewDocumentKind = dialog.Kind;
    // The templates in their order of registration: the Einheitspapier, then the D.V.1.
    DocTemplate* docTemplate = m_docManager.templateAt(dialog.Kind == CDlgNew::KindDv1 ? 1 : 0);
    if (docTemplate)
        docTemplate->OpenDocumentFile();
}

void FileCommands::OnFileOpen()
{
    HelpContextScope help(m_app.HelpContextId, FileOpenHelpContext);
    QString path;
    if (PromptFileName(path, OpenTitleId, OpenFlags, true))
        m_docManager.OpenDocumentFile(path);
}

bool FileCommands::PromptFileName(QString& fileName, int titleId, unsigned flags, bool open, const QString& extension)
{
    // The data folder, made now if need be, so that the sidebar lists it and the first
    // dialog of a run starts there rather than in the folder the program was started from.
    const std::optional<QString> dataFolder = ShellFolders::dataFolder(CKWBWinAppEx::ProfileName());
    // On a fresh account the documents folder is made only now: the places follow.
    if (dataFolder)
        FileDialog::setPlaces({QFileInfo(*dataFolder).absolutePath(), *dataFolder});
    FileDialog dialog(owner(), open, FileDialog::HideReadOnly | FileDialog::OverwritePrompt | flags);
    dialog.setDefaultExtension(extension);
    dialog.setWindowTitle(StringTable::load(titleId));
    const bool noFileFilter = m_app.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("NoFileFilter"), 0) != 0;
    dialog.setFilters(filterList(noFileFilter));
    dialog.selectFilter(initialFilterIndex(m_app.LastNewDocumentKind));
    // Open and Save As share their folder: a document saved somewhere is opened from there.
    dialog.startIn(QString::fromLatin1(DocumentFolderKind), dataFolder.value_or(QString()));
    dialog.proposeFileName(cutAtNul(fileName));
    const bool confirmed = dialog.run();
    if (confirmed)
        fileName = dialog.chosenFile();
    fileName = cutAtNul(fileName);
    return confirmed;
}

QList<FileFilter> FileCommands::filterList(bool noFileFilter)
{
    const FileFilter allFiles{StringTable::load(AllFilesTextId), QStringLiteral("*.*")};
    QList<FileFilter> filters;
    if (noFileFilter)
        filters.append(allFiles);
    filters.append({ShellMessages::allTarvolaFilesFilter(), QStringLiteral("*.aef;*.fdv")});
    filters.append({ShellMessages::ehFilesFilter(), QStringLiteral("*.aef")});
    filters.append({ShellMessages::dv1FilesFilter(), QStringLiteral("*.fdv")});
    if (!noFileFilter)
        filters.append(allFiles);
    return filters;
}

int FileCommands::initialFilterIndex(int lastNewDocumentKind)
{
    if (lastNewDocumentKind >= 0 && lastNewDocumentKind <= 3)
        return 2;
    if (lastNewDocumentKind == CTarvolaZadadeApp::KindDV1)
        return 3;
    return 1;
}
