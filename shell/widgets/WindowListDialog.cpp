/*
 * Lists the visible child frames of the main frame and lets the user activate one of them, or save
 * or close the selected ones. Each item stores its ChildFrame pointer. After a save or close,
 * refill() rebuilds the list from the main frame, reselects the active frame and updates the
 * buttons through updateButtons(). Closing a frame may delete it, so closeSelected() copies the
 * pointers into QPointer guards before any close.
 */
#include "shell/widgets/WindowListDialog.h"

#include "platform/model/PlatformMessages.h"
#include "platform/widgets/ChildFrame.h"
#include "platform/widgets/DocManager.h"
#include "shell/model/ShellMessages.h"
#include "shell/widgets/CMainFrame.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kFrameRole = Qt::UserRole;

}  // namespace

WindowListDialog::WindowListDialog(CMainFrame* frame, DocManager* docManager)
    : QDialog(frame), m_frame(frame), m_docManager(docManager), m_list(new QListWidget(this)),
      m_activate(new QPushButton(ShellMessages::activateButton(), this)),
      m_save(new QPushButton(ShellMessages::saveButton(), this)),
      m_close(new QPushButton(ShellMessages::closeWindowsButton(), this))
{
    setWindowTitle(ShellMessages::windowListTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_list->setObjectName(QStringLiteral("windowList"));
    // Extended selection lets save and close act on several frames. Activate needs exactly one.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_activate->setObjectName(QStringLiteral("activate"));
    m_save->setObjectName(QStringLiteral("save"));
    m_close->setObjectName(QStringLiteral("closeWindows"));
    auto* ok = new QPushButton(PlatformMessages::okButton(), this);
    ok->setObjectName(QStringLiteral("ok"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_activate, ok, m_save, m_close})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_activate, &QPushButton::clicked, this, &WindowListDialog::activateSelected);
    // The slot ignores the clicked item and acts on the current selection.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &WindowListDialog::activateSelected);
    connect(m_save, &QPushButton::clicked, this, &WindowListDialog::saveSelected);
    connect(m_close, &QPushButton::clicked, this, &WindowListDialog::closeSelected);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &WindowListDialog::updateButtons);
    // Filled now, so the list and button states are right when the dialog first appears.
    refill();
}

void WindowListDialog::activateSelected()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Uses the first selected item, which matters when a double-click comes with several items
    // selected.
    auto* frame = selected.front()->data(kFrameRole).value<ChildFrame*>();
    m_frame->activateChildFrame(frame);
    accept();
}

void WindowListDialog::saveSelected()
{
    // Without a DocManager nothing is saved. updateButtons also keeps the button disabled in that
    // case.
    if (!m_docManager)
        return;
    for (QListWidgetItem* item : m_list->selectedItems()) {
        if (auto* frame = item->data(kFrameRole).value<ChildFrame*>())
            m_docManager->DoFileSave(frame->GetActiveDocument());
    }
    // Rebuilds the list so it shows the frames' titles after saving.
    refill();
}

void WindowListDialog::closeSelected()
{
    QList<QPointer<ChildFrame>> frames;
    // All pointers are collected before any frame closes, because closing one may delete it or
    // change the set of frames.
    for (QListWidgetItem* item : m_list->selectedItems())
        frames.append(item->data(kFrameRole).value<ChildFrame*>());
    for (const QPointer<ChildFrame>& frame : frames) {
        // Skips a frame deleted by an earlier close.
        if (frame)
            frame->close();
    }
    refill();
}

void WindowListDialog::refill()
{
    m_list->clear();
    // The active frame starts selected, so Activate works at once.
    ChildFrame* active = m_frame->activeChildFrame();
    for (ChildFrame* frame : m_frame->childFrames()) {
        // Hidden frames get no row.
        if (!frame->isVisible())
            continue;
        auto* item = new QListWidgetItem(frame->windowTitle(), m_list);
        item->setData(kFrameRole, QVariant::fromValue(frame));
        item->setSelected(frame == active);
    }
    updateButtons();
}

void WindowListDialog::updateButtons()
{
    const bool any = !m_list->selectedItems().isEmpty();
    m_activate->setEnabled(m_list->selectedItems().size() == 1);
    // Save needs both a selection and a DocManager.
    m_save->setEnabled(any && m_docManager);
    m_close->setEnabled(any);
}
