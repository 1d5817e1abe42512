#pragma once

#include "platform/model/CommandTarget.h"

#include <QMdiSubWindow>

#include <memory>

class DocTemplate;
class Document;
class View;

// The window of one document inside the main window's document area. It owns its
// document and its one view, and it is the third link of the command route, after the
// view and the document. Closing it asks to save a modified document first.
//
// The window itself has one owner: its document template holds it until it is placed in
// the document area, which owns it from then on. It ends only by closing (it deletes
// itself once the close is done) or with the area; nothing else deletes it.
class ChildFrame : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit ChildFrame(QWidget* parent = nullptr);
    ~ChildFrame() override;

    View* GetActiveView() const { return m_view; }
    Document* GetActiveDocument() const { return m_document.get(); }
    DocTemplate* GetDocTemplate() const { return m_template; }

    // Set up by the document template: takes the document, shows the view inside the frame.
    void attach(DocTemplate* docTemplate, std::unique_ptr<Document> document, View* view);

    // Closes without the save prompt (the document was saved, or the user said no).
    void closeWithoutPrompt();
    // True from the moment its close was accepted until it is gone: such a window is no
    // longer a document window of the program.
    bool isClosing() const { return m_closing; }

    // The framework's own handling of the file commands of the document (close, save,
    // save as), a link of the route right after the document itself.
    CommandTarget& documentCommands();

signals:
    // The close was accepted; the window is deleted once the current event is done.
    void closing(ChildFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class DocTemplate;
    // The template is going: the window no longer reports to it.
    void detachTemplate() { m_template = nullptr; }

    void documentChanged();
    void updateTitle();

    DocTemplate* m_template = nullptr;
    std::unique_ptr<Document> m_document;
    View* m_view = nullptr;
    std::unique_ptr<CommandTarget> m_documentCommands;
    bool m_skipPrompt = false;
    bool m_closing = false;
};
