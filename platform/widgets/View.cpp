/*
 * Gives views their default behaviour: finding their document window, telling whether they are the
 * active one, and repainting on updates.
 */
#include "platform/widgets/View.h"

#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/MdiFrame.h"

#include <QApplication>
#include <QMdiArea>

View::View(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

View::~View() = default;

ChildFrame* View::GetParentFrame() const
{
    // The nearest `ChildFrame` among the ancestors is returned, which need not be the direct
    // parent.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<ChildFrame*>(w))
            return frame;
    }
    return nullptr;
}

bool View::isActiveView() const
{
    ChildFrame* frame = GetParentFrame();
    QWidget* area = frame ? frame->mdiArea() : nullptr;
    auto* main = area ? qobject_cast<MdiFrame*>(area->window()) : nullptr;
    // No frame, no MDI area, or a window that is not an `MdiFrame` each make the view count as
    // active.
    return !main || main->activeChildFrame() == frame;
}

void View::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void View::OnActivateView(bool activate, View* activateView, View* deactiveView)
{
    (void)activateView;
    (void)deactiveView;
    // The keyboard goes to the view unless it already is inside it (the field editor).
    QWidget* focus = QApplication::focusWidget();
    if (activate && focus != this && !isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

void View::OnUpdate(View* sender, int hint)
{
    (void)sender;
    (void)hint;
    // Only a repaint is scheduled; the sender and the hint are ignored here.
    viewport()->update();
}
