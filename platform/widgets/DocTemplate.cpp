/*
 * Creates documents of one kind and puts each in a window of its own. A document factory makes the
 * document, createFrame adds a view and a frame and lists the frame in m_frames, and the document
 * then either starts empty or reads its file. Only after that succeeds does initialUpdateFrame
 * hand the frame to the main window's document area, or show it alone, so a failed open never
 * becomes visible. The frames report their end through frameDestroyed, which keeps m_frames to the
 * open windows. The template reaches its manager for the save prompt and the main window.
 */
#include "platform/widgets/DocTemplate.h"

#include "platform/model/Document.h"
#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/View.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>

namespace {

QString openFailedText(const QString& path)
{
    return PlatformMessages::fileCannotBeOpened().arg(QDir::toNativeSeparators(path));
}

QString newFailedText()
{
    return PlatformMessages::newDocumentFailed();
}

}  // namespace

DocTemplate::DocTemplate(int resourceId, const QString& docStrings, DocumentFactory documentFactory,
                         ViewFactory viewFactory, FrameFactory frameFactory)
    : m_resourceId(resourceId), m_docStrings(docStrings.split(QLatin1Char('\n'))),
      m_documentFactory(std::move(documentFactory)), m_viewFactory(std::move(viewFactory)),
      m_frameFactory(std::move(frameFactory))
{}

DocTemplate::~DocTemplate()
{
    // The windows outlive their template only until their close is done; they must not
    // report to it any more.
    for (ChildFrame* frame : std::vector<ChildFrame*>(m_frames))
        frame->detachTemplate();
    // The frames were detached above, so they no longer take themselves off m_frames when they
    // close; the list is cleared by hand afterwards.
    for (ChildFrame* frame : std::vector<ChildFrame*>(m_frames))
        frame->closeWithoutPrompt();
    m_frames.clear();
}

bool DocTemplate::GetDocString(QString& text, DocStringIndex index) const
{
    text.clear();
    // The index is checked against the parts the string really has: with only five parts,
    // filterExt (4) is found, but regFileTypeId (5) gives false and an empty text.
    if (index < 0 || index >= m_docStrings.size())
        return false;
    text = m_docStrings.at(index);
    return true;
}

QString DocTemplate::docString(DocStringIndex index) const
{
    QString text;
    GetDocString(text, index);
    return text;
}

bool DocTemplate::matchesExtension(const QString& path) const
{
    const QString ext = docString(filterExt);
    // A template without an extension matches no path, because every path "ends with" an empty
    // string.
    return !ext.isEmpty() && path.endsWith(ext, Qt::CaseInsensitive);
}

bool DocTemplate::matchesContents(const QByteArray& head) const
{
    // Empty signatures are skipped for the same reason: every file starts with an empty byte
    // array.
    for (const QByteArray& signature : m_signatures) {
        if (!signature.isEmpty() && head.startsWith(signature))
            return true;
    }
    return false;
}

Document* DocTemplate::OpenDocumentFile(const QString& path)
{
    // A missing document factory, view factory or frame all end in the same failure message; on
    // every early return below, the unique_ptr deletes the frame.
    std::unique_ptr<Document> created = m_documentFactory ? m_documentFactory() : nullptr;
    // Held here until the document area takes it; a failed open just lets it go.
    std::unique_ptr<ChildFrame> frame = created ? createFrame(std::move(created)) : nullptr;
    if (!frame) {
        MessageBox::show(path.isEmpty() ? newFailedText() : openFailedText(path), MessageBox::IconError);
        return nullptr;
    }
    Document* document = frame->GetActiveDocument();
    bool ok = false;
    if (path.isEmpty()) {
        // The title is set before OnNewDocument, so the document can already use it while it
        // initialises.
        setDefaultTitle(*document);
        ok = document->OnNewDocument();
        // The counter grows only on success, so a failed new document does not use up a number:
        // with the count at 0, the title ends in "1" and the count becomes 1.
        if (ok)
            ++m_untitledCount;
        else if (!document->lastError().isEmpty())
            MessageBox::show(document->lastError(), MessageBox::IconError);
    } else {
        // The document takes the path itself; one that cannot be bound to the file it read
        // (an unknown or too old format, read as an empty document) keeps none.
        ok = document->OnOpenDocument(path);
        if (!ok) {
            const QString error = document->lastError();
            // The document's own reason comes first; the generic "cannot be opened" text is used
            // only when it gave none.
            MessageBox::show(error.isEmpty() ? openFailedText(path) : error, MessageBox::IconError);
        }
    }
    if (!ok)
        return nullptr;
    // Only a successfully read document is handed on and shown.
    initialUpdateFrame(std::move(frame));
    return document;
}

Document* DocTemplate::OpenRecoveredCopy(const QString& copyPath, const QString& documentPath,
                                         const FileStamp& documentStamp)
{
    std::unique_ptr<Document> created = m_documentFactory ? m_documentFactory() : nullptr;
    std::unique_ptr<ChildFrame> frame = created ? createFrame(std::move(created)) : nullptr;
    if (!frame) {
        MessageBox::show(newFailedText(), MessageBox::IconError);
        return nullptr;
    }
    Document* document = frame->GetActiveDocument();
    // The copy is read through the normal open, which binds the document to copyPath; the
    // rebinding below must come after it.
    if (!document->OnOpenDocument(copyPath)) {
        const QString error = document->lastError();
        MessageBox::show(error.isEmpty() ? openFailedText(copyPath) : error, MessageBox::IconError);
        return nullptr;
    }
    if (documentPath.isEmpty()) {
        document->ClearPathName();
        setDefaultTitle(*document);
        ++m_untitledCount;
    } else {
        document->SetPathName(documentPath);
    }
    // The copy itself is no file of the document's.
    document->adoptFileStamp(document->GetPathName(), documentPath.isEmpty() ? FileStamp() : documentStamp);
    // Modified so that closing asks to save and a save writes to the document's own path.
    document->SetModifiedFlag(true);
    initialUpdateFrame(std::move(frame));
    return document;
}

std::vector<ChildFrame*> DocTemplate::frames() const
{
    // A copy, so callers may close windows while they iterate over it.
    return m_frames;
}

std::vector<Document*> DocTemplate::documents() const
{
    std::vector<Document*> result;
    for (ChildFrame* frame : m_frames)
        result.push_back(frame->GetActiveDocument());
    return result;
}

bool DocTemplate::SaveAllModified()
{
    // Without a manager there is no prompt to ask through, so nothing blocks closing.
    if (!m_manager)
        return true;
    for (Document* document : documents()) {
        // Stops at the first document the user cancels; the documents after it are not asked
        // about.
        if (!m_manager->SaveModified(document))
            return false;
    }
    return true;
}

void DocTemplate::CloseAllDocuments()
{
    // A copy: each closed frame takes itself off the list.
    for (ChildFrame* frame : std::vector<ChildFrame*>(m_frames))
        frame->closeWithoutPrompt();
}

std::unique_ptr<ChildFrame> DocTemplate::createFrame(std::unique_ptr<Document> document)
{
    std::unique_ptr<View> view(m_viewFactory ? m_viewFactory() : nullptr);
    // A failed view lets the document go when the parameter goes out of scope; no frame is listed.
    if (!view)
        return nullptr;
    std::unique_ptr<ChildFrame> frame(m_frameFactory ? m_frameFactory() : new ChildFrame);
    if (!frame)
        return nullptr;
    // The frame takes the released view and the document; it is listed right away, so it counts as
    // open while the document loads.
    frame->attach(this, std::move(document), view.release());
    m_frames.push_back(frame.get());
    return frame;
}

// New documents are named after the document name and a counter: "EhForm1", "EhForm2".
void DocTemplate::setDefaultTitle(Document& document) const
{
    QString base = docString(docName);
    // A resource string without a document name part falls back to the generic untitled name.
    if (base.isEmpty())
        base = PlatformMessages::untitledDocument();
    document.SetTitle(base + QString::number(m_untitledCount + 1));
}

void DocTemplate::initialUpdateFrame(std::unique_ptr<ChildFrame> frame)
{
    MdiFrame* main = m_manager ? m_manager->mdiFrame() : nullptr;
    ChildFrame* window = frame.get();
    if (main)
        main->addChildFrame(frame.release());
    else
        (void)frame.release();  // a window of its own, which deletes itself when it closes
    if (View* view = window->GetActiveView())
        view->OnInitialUpdate();
    if (main)
        main->showChildFrame(window);
    else
        window->show();
}

void DocTemplate::frameDestroyed(ChildFrame* frame)
{
    // Erase-remove: a frame that is not listed changes nothing.
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
}
