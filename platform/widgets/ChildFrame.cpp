#include "platform/widgets/ChildFrame.h"

#include "platform/model/Document.h"
#include "platform/widgets/CommandRouter.h"
#include "platform/widgets/DocManager.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MdiFrame.h"
#include "platform/widgets/View.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

namespace {

// The framework's part of a document's commands, asked right after the document itself.
class DocumentFileCommands : public CommandTarget {
public:
    explicit DocumentFileCommands(ChildFrame& frame) : m_frame(frame) {}

    bool OnCommand(int id) override
    {
        DocManager* manager = this->manager();
        return manager && manager->OnDocumentCommand(m_frame.GetActiveDocument(), id);
    }

    bool OnUpdateCommand(CommandUI& ui) override
    {
        DocManager* manager = this->manager();
        return manager && manager->OnUpdateDocumentCommand(m_frame.GetActiveDocument(), ui);
    }

private:
    DocManager* manager() const
    {
        DocTemplate* docTemplate = m_frame.GetDocTemplate();
        return docTemplate && m_frame.GetActiveDocument() ? docTemplate->manager() : nullptr;
    }

    ChildFrame& m_frame;
};

}  // namespace

ChildFrame::ChildFrame(QWidget* parent)
    : QMdiSubWindow(parent), m_documentCommands(std::make_unique<DocumentFileCommands>(*this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The window menu's own keys (Ctrl+F4 ...) would clash with the program's accelerators,
    // which close a document through the save-changes prompt themselves.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions())
            action->setShortcuts({});
    }
}

ChildFrame::~ChildFrame()
{
    // The view goes first: it may still look at its document while it is destroyed.
    if (m_view) {
        View* view = m_view;
        m_view = nullptr;
        setWidget(nullptr);
        delete view;
    }
    if (m_document)
        m_document->setChangeListener({});
    if (m_template)
        m_template->frameDestroyed(this);
    m_document.reset();
    if (CommandRouter* router = CommandRouter::instance())
        router->scheduleUpdate();
}

void ChildFrame::attach(DocTemplate* docTemplate, std::unique_ptr<Document> document, View* view)
{
    m_template = docTemplate;
    m_document = std::move(document);
    m_view = view;
    view->setDocument(m_document.get());
    setWidget(view);
    m_document->setChangeListener([this] { documentChanged(); });
    updateTitle();
}

void ChildFrame::closeWithoutPrompt()
{
    m_skipPrompt = true;
    close();
}

CommandTarget& ChildFrame::documentCommands()
{
    return *m_documentCommands;
}

void ChildFrame::closeEvent(QCloseEvent* event)
{
    DocManager* manager = m_template ? m_template->manager() : nullptr;
    if (!m_skipPrompt && manager && m_document && !manager->SaveModified(m_document.get())) {
        event->ignore();
        return;
    }
    // Off its template's list at once: the window is only deleted later, and until then
    // neither a second open of the same path nor the end of the program may see it.
    if (m_template)
        m_template->frameDestroyed(this);
    m_template = nullptr;
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    emit closing(this);
}

void ChildFrame::documentChanged()
{
    updateTitle();
    if (CommandRouter* router = CommandRouter::instance())
        router->scheduleUpdate();
}

void ChildFrame::updateTitle()
{
    if (m_document)
        setWindowTitle(m_document->GetTitle());
}
