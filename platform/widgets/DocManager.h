#pragma once

#include "platform/model/CommandTarget.h"
#include "platform/widgets/RecentFileList.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ChildFrame;
class DocTemplate;
class Document;
class MdiFrame;

// The document templates and the framework's handling of the file commands: open by
// path, save, save as, close with the save-changes prompt, and the recent-file list.
// Messages go through the message box seam; the file name is asked through a hook that
// the program's own file dialogs fill in.
class DocManager : public CommandTarget {
public:
    // Asks for a file name (in: a proposal, out: the choice); true when confirmed.
    // titleId is a string id ("Öffnen" 61440, "Speichern unter" 61441), flags the
    // file dialog flags of the caller (FlagHideReadOnly ...), open false for a save dialog,
    // docTemplate the kind to be saved (null when opening).
    using PromptFileNameHook =
        std::function<bool(QString& fileName, int titleId, unsigned flags, bool open, DocTemplate* docTemplate)>;

    static constexpr int OpenTitleId = 61440;
    static constexpr int SaveAsTitleId = 61441;
    static constexpr unsigned FlagHideReadOnly = 0x4;
    static constexpr unsigned FlagPathMustExist = 0x800;
    static constexpr unsigned FlagFileMustExist = 0x1000;

    DocManager();
    ~DocManager() override;
    DocManager(const DocManager&) = delete;
    DocManager& operator=(const DocManager&) = delete;

    // The main window whose document area takes the windows of new documents.
    void setMdiFrame(MdiFrame* frame);
    MdiFrame* mdiFrame() const;

    // Templates in the order of registration; File New and open fall back on the first.
    DocTemplate* AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    int templateCount() const { return static_cast<int>(m_templates.size()); }
    DocTemplate* templateAt(int index) const;
    DocTemplate* findTemplate(int resourceId) const;

    // Opens a file: a document already open with that path just gets its window
    // activated; otherwise the template whose extension matches reads it, for an extension
    // that names no template the one whose file signature the file begins with, else the first.
    // Null when it failed (the message has been shown, no window is left).
    Document* OpenDocumentFile(const QString& path);
    // A new document of the given template (the first when null).
    Document* OnFileNew(DocTemplate* docTemplate = nullptr);

    // The file name question, through the hook (a file dialog when none is set).
    bool DoPromptFileName(QString& fileName, int titleId, unsigned flags, bool open, DocTemplate* docTemplate);
    void setPromptFileName(PromptFileNameHook hook) { m_prompt = std::move(hook); }

    // "Änderungen an ... speichern?" for a modified document: Yes saves, No discards,
    // Cancel keeps it open. True when the document may be closed.
    bool SaveModified(Document* document);
    // Save: writes to the document's path, or asks for one (Save As) when it has none or
    // the file is read-only. True when saved.
    bool DoFileSave(Document* document);
    // Save As: asks for a name (proposal: the current path or title), then writes.
    bool DoSave(Document* document, const QString& newName = QString());
    // Close: the save-changes prompt, then the window closes.
    void OnFileClose(Document* document);

    // Every document of every template, for the end of the program.
    bool SaveAllModified();
    void CloseAllDocuments();
    std::vector<Document*> documents() const;
    ChildFrame* frameOf(const Document* document) const;

    RecentFileList& recentFiles() { return m_recent; }
    // Opens entry index of the recent-file list; an entry that fails to open is removed.
    bool OpenRecentFile(int index);

    // The application-level commands of the framework: the recent-file entries.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandUI& ui) override;

    // The document-level commands of the framework: close, save, save as.
    bool OnDocumentCommand(Document* document, int id);
    bool OnUpdateDocumentCommand(Document* document, CommandUI& ui);

private:
    DocTemplate* templateByExtension(const QString& path) const;
    DocTemplate* templateByContents(const QString& path) const;
    // Enough of a file's beginning for every signature.
    static constexpr qint64 kSignatureBytes = 64;

    void rememberFile(const QString& path);
    bool defaultPrompt(QString& fileName, int titleId, bool open, DocTemplate* docTemplate);
    QString fileFilters() const;

    std::vector<std::unique_ptr<DocTemplate>> m_templates;
    QPointer<MdiFrame> m_mdiFrame;
    PromptFileNameHook m_prompt;
    RecentFileList m_recent;
};
