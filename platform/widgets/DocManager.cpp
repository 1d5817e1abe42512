/*
 * Keeps the document templates and carries out the file commands among them: opening, creating,
 * saving with or without a prompt, closing and the recent-file list. Templates hold the documents
 * and frames, so finding a document or its frame walks every template. Opening first looks for an
 * open document with the same file, then chooses a template by extension, then by contents, then
 * the first one. Saving flows from SaveModified or DoFileSave into DoSave, which prompts when
 * needed, warns about changes made elsewhere, writes and records the file.
 */
#include "platform/widgets/DocManager.h"

#include "platform/model/DesktopRecentFiles.h"
#include "platform/model/Document.h"
#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString saveChangesText(const Document& document)
{
    const QString path = document.GetPathName();
    const QString name = path.isEmpty() ? document.GetTitle() : QDir::toNativeSeparators(path);
    return PlatformMessages::saveChangesQuestion().arg(name);
}

QString changedOnDiskText(const QString& path)
{
    return PlatformMessages::fileChangedElsewhere().arg(QDir::toNativeSeparators(path));
}

QString normalisedPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Two paths name the same file when they resolve to it (links included), or when they
// are spelled alike and the file does not exist (yet).
bool samePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // canonicalFilePath is empty for a file that does not exist, so canonical paths are compared
    // only when both exist. Otherwise cleaned absolute paths are compared, e.g. "a/../b.txt" and
    // "b.txt" in the same directory match.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return normalisedPath(a) == normalisedPath(b);
}

// The proposal of Save As for a document without a path: its title and the extension.
QString proposedName(const Document& document, const DocTemplate* docTemplate)
{
    if (!document.GetPathName().isEmpty())
        return document.GetPathName();
    QString name = document.GetTitle();
    const QString ext = docTemplate ? docTemplate->docString(DocTemplate::filterExt) : QString();
    // The extension is added only when missing, compared case-insensitively: with ".dat" the title
    // "Plan" becomes "Plan.dat", and "PLAN.DAT" stays as it is.
    if (!ext.isEmpty() && !name.endsWith(ext, Qt::CaseInsensitive))
        name += ext;
    return name;
}

}  // namespace

DocManager::DocManager()
{
    m_recent.ReadList();
}

DocManager::~DocManager()
{
    // Runs while the templates still exist, since m_templates is destroyed only after this body.
    CloseAllDocuments();
}

void DocManager::setMdiFrame(MdiFrame* frame)
{
    m_mdiFrame = frame;
}

MdiFrame* DocManager::mdiFrame() const
{
    return m_mdiFrame.data();
}

DocTemplate* DocManager::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate)
{
    // The template gets a pointer back to the manager. The manager owns it from here on and
    // returns a raw pointer to it.
    docTemplate->m_manager = this;
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

DocTemplate* DocManager::templateAt(int index) const
{
    return index >= 0 && index < templateCount() ? m_templates[index].get() : nullptr;
}

DocTemplate* DocManager::findTemplate(int resourceId) const
{
    for (const auto& docTemplate : m_templates) {
        if (docTemplate->GetResourceId() == resourceId)
            return docTemplate.get();
    }
    return nullptr;
}

DocTemplate* DocManager::templateByExtension(const QString& path) const
{
    for (const auto& docTemplate : m_templates) {
        if (docTemplate->matchesExtension(path))
            return docTemplate.get();
    }
    return nullptr;
}

DocTemplate* DocManager::templateByContents(const QString& path) const
{
    // Only a plain file is looked into: a pipe or a device could hold the program up.
    if (!QFileInfo(path).isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Only the first kSignatureBytes bytes are read. The templates test them in order, and the
    // first match wins.
    const QByteArray head = file.read(kSignatureBytes);
    for (const auto& docTemplate : m_templates) {
        if (docTemplate->matchesContents(head))
            return docTemplate.get();
    }
    return nullptr;
}

Document* DocManager::OpenDocumentFile(const QString& path)
{
    if (path.trimmed().isEmpty() || m_templates.empty())
        return nullptr;
    // Normalising once here gives the duplicate check and the template the same absolute path.
    const QString full = normalisedPath(path);
    for (Document* document : documents()) {
        // An open document for the same file is brought to the front and returned instead of
        // reading the file twice. The recent list is left unchanged in this case.
        if (samePath(document->GetPathName(), full)) {
            if (m_mdiFrame)
                m_mdiFrame->activateChildFrame(frameOf(document));
            return document;
        }
    }
    DocTemplate* chosen = templateByExtension(full);
    if (!chosen)
        chosen = templateByContents(full);
    if (!chosen)
        chosen = m_templates.front().get();
    Document* document = chosen->OpenDocumentFile(full);
    // A file read as an empty document without its path (a format the program cannot
    // take) is no file to come back to.
    if (document && !document->GetPathName().isEmpty())
        rememberFile(document->GetPathName());
    return document;
}

Document* DocManager::OnFileNew(DocTemplate* docTemplate)
{
    if (!docTemplate)
        docTemplate = templateAt(0);
    // With no template given, the first is used; with no templates at all, nothing is created and
    // null comes back.
    return docTemplate ? docTemplate->OpenDocumentFile() : nullptr;
}

bool DocManager::DoPromptFileName(QString& fileName, int titleId, unsigned flags, bool open, DocTemplate* docTemplate)
{
    // An installed prompt replaces the Qt dialog entirely. Only it receives the flags; the default
    // prompt takes none.
    if (m_prompt)
        return m_prompt(fileName, titleId, flags, open, docTemplate);
    return defaultPrompt(fileName, titleId, open, docTemplate);
}

bool DocManager::SaveModified(Document* document)
{
    if (!document || !document->IsModified())
        return true;
    // Yes saves, and a cancelled or failed save stops the caller as Cancel does. No returns true
    // without saving.
    const int answer = MessageBox::show(saveChangesText(*document), MessageBox::YesNoCancel | MessageBox::IconWarning);
    if (answer == MessageBox::IdCancel)
        return false;
    if (answer == MessageBox::IdYes)
        return DoFileSave(document);
    return true;
}

bool DocManager::DoFileSave(Document* document)
{
    if (!document)
        return false;
    const QString path = document->GetPathName();
    const QFileInfo info(path);
    // A read-only file is saved under another name, as a new name is asked for.
    if (path.isEmpty() || (info.exists() && !info.isWritable()))
        return DoSave(document);
    return DoSave(document, path);
}

bool DocManager::DoSave(Document* document, const QString& newName)
{
    if (!document)
        return false;
    ChildFrame* frame = frameOf(document);
    DocTemplate* docTemplate = frame ? frame->GetDocTemplate() : nullptr;
    QString name = newName;
    if (name.isEmpty()) {
        name = proposedName(*document, docTemplate);
        if (!DoPromptFileName(name, SaveAsTitleId, FlagHideReadOnly | FlagPathMustExist, false, docTemplate))
            return false;
        // The program's dialog has done so already, before asking whether to replace the file.
        name = FileDialog::completedFileName(name,
                                             docTemplate ? docTemplate->docString(DocTemplate::filterExt) : QString());
    }
    // Another window or program has written the file since this document read or wrote it.
    if (document->FileChangedSince(name) &&
        MessageBox::show(changedOnDiskText(name), MessageBox::YesNo | MessageBox::IconWarning) != MessageBox::IdYes)
        return false;
    if (!document->OnSaveDocument(name)) {
        const QString error = document->lastError();
        // The document's own error text wins. Only when it is empty is the generic message with
        // the path shown.
        MessageBox::show(error.isEmpty() ? PlatformMessages::fileNotSaved().arg(QDir::toNativeSeparators(name)) : error,
                         MessageBox::IconError);
        return false;
    }
    // The path and the clean state change only after a successful write, so a failed save leaves
    // both as they were.
    document->SetPathName(name);
    document->SetModifiedFlag(false);
    rememberFile(document->GetPathName());
    return true;
}

void DocManager::OnFileClose(Document* document)
{
    if (!SaveModified(document))
        return;
    // The frame closes without a second prompt because the question has just been answered; Cancel
    // returned above and kept the frame open.
    if (ChildFrame* frame = frameOf(document))
        frame->closeWithoutPrompt();
}

bool DocManager::SaveAllModified()
{
    for (const auto& docTemplate : m_templates) {
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void DocManager::CloseAllDocuments()
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

std::vector<Document*> DocManager::documents() const
{
    std::vector<Document*> all;
    for (const auto& docTemplate : m_templates) {
        for (Document* document : docTemplate->documents())
            all.push_back(document);
    }
    return all;
}

ChildFrame* DocManager::frameOf(const Document* document) const
{
    for (const auto& docTemplate : m_templates) {
        for (ChildFrame* frame : docTemplate->frames()) {
            if (frame->GetActiveDocument() == document)
                return frame;
        }
    }
    return nullptr;
}

bool DocManager::OpenRecentFile(int index)
{
    const QString path = m_recent.at(index);
    if (path.isEmpty())
        return false;
    if (OpenDocumentFile(path))
        return true;
    // The entry that failed may have moved; remove it by its path.
    const int now = static_cast<int>(m_recent.entries().indexOf(path));
    m_recent.Remove(now);
    return false;
}

bool DocManager::OnCommand(int id)
{
    if (id < Cmd::FileMruFirst || id > Cmd::FileMruLast)
        return false;
    // Every id in the recent range counts as handled, even when no file opens, so no later handler
    // sees it.
    OpenRecentFile(id - Cmd::FileMruFirst);
    return true;
}

bool DocManager::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id < Cmd::FileMruFirst || ui.id > Cmd::FileMruLast)
        return false;
    // With three entries, the first three ids are enabled and the rest disabled.
    ui.SetEnabled(ui.id - Cmd::FileMruFirst < m_recent.size());
    return true;
}

bool DocManager::OnDocumentCommand(Document* document, int id)
{
    if (!document)
        return false;
    switch (id) {
    case Cmd::FileClose: OnFileClose(document); return true;
    case Cmd::FileSave: DoFileSave(document); return true;
    case Cmd::FileSaveAs: DoSave(document); return true;
    default: return false;
    }
}

bool DocManager::OnUpdateDocumentCommand(Document* document, CommandUI& ui)
{
    switch (ui.id) {
    case Cmd::FileClose:
    case Cmd::FileSave:
    // These commands are enabled whenever there is a document, modified or not. A null document
    // still counts as handled, so they show as disabled rather than unknown.
    case Cmd::FileSaveAs: ui.SetEnabled(document != nullptr); return true;
    default: return false;
    }
}

// The program's own list and the desktop's, whose failure costs the clerk nothing but an
// entry in other programs' menus: it goes unreported.
void DocManager::rememberFile(const QString& path)
{
    m_recent.Add(path);
    DesktopRecentFiles::add(path);
}

// A file dialog with the filters of the templates, when no program dialog is installed.
bool DocManager::defaultPrompt(QString& fileName, int titleId, bool open, DocTemplate* docTemplate)
{
    QWidget* owner = m_mdiFrame.data();
    QFileDialog dialog(owner, StringTable::load(titleId), fileName, fileFilters());
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (docTemplate) {
        const QString filter = docTemplate->docString(DocTemplate::filterName);
        if (!filter.isEmpty())
            dialog.selectNameFilter(filter);
        QString ext = docTemplate->docString(DocTemplate::filterExt);
        // QFileDialog takes the suffix without its dot, so ".dat" becomes "dat"; an extension
        // without a dot passes unchanged.
        dialog.setDefaultSuffix(ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext);
    }
    if (ModalRunner::run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // A cancel or an empty selection returned false above and left fileName as it was.
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

QString DocManager::fileFilters() const
{
    QStringList filters;
    for (const auto& docTemplate : m_templates) {
        const QString filter = docTemplate->docString(DocTemplate::filterName);
        if (!filter.isEmpty())
            filters.append(filter);
    }
    filters.append(PlatformMessages::allFilesFilter());
    // ";;" is the separator QFileDialog expects between name filters; the all-files filter always
    // comes last.
    return filters.join(QStringLiteral(";;"));
}
