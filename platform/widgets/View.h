#pragma once

#include "platform/model/CommandTarget.h"

#include <QAbstractScrollArea>

class ChildFrame;
class Document;

// The view half of document/view: a scrolling window onto one document, and the first
// link of the command route (view, document, child frame, application, main frame).
// A view that handles a command returns true from OnCommand; one that only prepares a
// command (for example commits the text being typed before the document saves) does its
// part and returns false, so the command goes on along the route. A view that handles a
// command also answers its update (OnUpdateCommand returns true), or the command counts as
// unhandled and its menu items are disabled.
class View : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    Document* GetDocument() const { return m_document; }
    // The document window this view lives in; null before the template placed it.
    ChildFrame* GetParentFrame() const;
    // Whether this is the view of the main window's current document window, the one whose
    // tab shows; a view outside a main window always is.
    bool isActiveView() const;

    // Called once, after the document was created or read and before its window is shown.
    // The default calls OnUpdate(nullptr, 0).
    virtual void OnInitialUpdate();
    // Told when this view becomes (activate true) or stops being the active view of the
    // main window.
    virtual void OnActivateView(bool activate, View* activateView, View* deactiveView);
    // Told that the document changed; the default repaints the visible part.
    virtual void OnUpdate(View* sender, int hint);

    // Set by the document template when it builds the document window.
    void setDocument(Document* document) { m_document = document; }

private:
    Document* m_document = nullptr;
};
