#pragma once

#include "platform/model/FileStamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ChildFrame;
class DocManager;
class Document;
class View;

// One kind of document: its resource id (which also names its menu), its resource string
// of seven parts, and how its document, view and window are made. It opens new and
// existing documents of its kind, each in a window of its own with one view.
class DocTemplate {
public:
    // The parts of the resource string, separated by line breaks.
    enum DocStringIndex {
        windowTitle = 0,
        docName,  // base of the names of new documents ("EhForm" -> "EhForm1")
        fileNewName,  // shown when File New offers a choice
        filterName,  // "EhPapier (*.aef)"
        filterExt,  // ".aef"
        regFileTypeId,  // file type id of the desktop registration
        regFileTypeName,  // file type name shown by the desktop
    };

    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    using ViewFactory = std::function<View*()>;
    using FrameFactory = std::function<ChildFrame*()>;

    // Without a frame factory the document windows are plain ChildFrames.
    DocTemplate(int resourceId, const QString& docStrings, DocumentFactory documentFactory, ViewFactory viewFactory,
                FrameFactory frameFactory = {});
    ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    int GetResourceId() const { return m_resourceId; }
    // False (and an empty text) for a part the string does not have.
    bool GetDocString(QString& text, DocStringIndex index) const;
    QString docString(DocStringIndex index) const;
    // True when the path ends with this template's filter extension (any case).
    bool matchesExtension(const QString& path) const;
    // The bytes a file of this kind begins with (each one signature); a file whose extension
    // names no template is opened by the template whose signature it begins with.
    void setFileSignatures(const QList<QByteArray>& signatures) { m_signatures = signatures; }
    bool matchesContents(const QByteArray& head) const;

    DocManager* manager() const { return m_manager; }

    // Opens a file of this kind, or a new document when the path is empty, in a new
    // visible window. Null when it failed; the reason has been shown and no window is left.
    Document* OpenDocumentFile(const QString& path = QString());
    // Opens a copy of a document that was not saved, kept when the program last ended, as
    // that document with its changes: bound to documentPath (a new document with a name of
    // its own when that is empty) and modified, so that a save writes the document and not
    // the copy. documentStamp is what the document's file held when the copy's contents were
    // last in step with it: a save over a change made elsewhere since then asks first (an
    // invalid stamp asks nothing). Null when the copy could not be read; the reason has been
    // shown.
    Document* OpenRecoveredCopy(const QString& copyPath, const QString& documentPath,
                                const FileStamp& documentStamp = FileStamp());

    // The open documents of this kind, oldest first, and their windows.
    std::vector<ChildFrame*> frames() const;
    std::vector<Document*> documents() const;

    // Asks to save each modified document of this kind; false when the user cancelled.
    bool SaveAllModified();
    // Closes every window of this kind without asking; each is off the list at once and
    // deleted once the current event is done.
    void CloseAllDocuments();

private:
    friend class DocManager;
    friend class ChildFrame;

    std::unique_ptr<ChildFrame> createFrame(std::unique_ptr<Document> document);
    void setDefaultTitle(Document& document) const;
    // Hands the window to the main window's document area, which owns it from then on.
    void initialUpdateFrame(std::unique_ptr<ChildFrame> frame);
    void frameDestroyed(ChildFrame* frame);

    int m_resourceId;
    QList<QByteArray> m_signatures;
    QStringList m_docStrings;
    DocumentFactory m_documentFactory;
    ViewFactory m_viewFactory;
    FrameFactory m_frameFactory;
    DocManager* m_manager = nullptr;
    std::vector<ChildFrame*> m_frames;
    int m_untitledCount = 0;
};
