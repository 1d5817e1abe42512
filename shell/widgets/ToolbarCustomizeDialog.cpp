/*
 * Builds a modeless dialog that deletes itself on close and lists the toolbar's command buttons as
 * checkable rows, each carrying its command id. Every check change, whether made by the user or by
 * resetAll(), goes through itemChanged and is emitted as buttonVisibilityChanged. After reading
 * the actions once, the dialog never touches them, so the receiver of the signal must show or hide
 * the buttons itself.
 */
#include "shell/widgets/ToolbarCustomizeDialog.h"

#include "platform/model/PlatformMessages.h"
#include "platform/widgets/CommandRouter.h"
#include "resources/StringTable.h"
#include "shell/model/ShellMessages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kCustomizeTextId = 125;  // "Anpassen..."
// The item data role that holds each row's command id.
const int kCommandRole = Qt::UserRole;

}  // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(QToolBar* toolbar, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    // Each close destroys the dialog, so the next opening builds a fresh list from the toolbar's
    // current state.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QString title = StringTable::load(kCustomizeTextId);
    // Strips the menu ellipsis, so "Anpassen..." becomes the title "Anpassen".
    title.remove(QStringLiteral("..."));
    setWindowTitle(title);
    m_list->setObjectName(QStringLiteral("buttons"));

    auto* heading =
        new QLabel(ShellMessages::toolbarButtonsLabel().arg(toolbar ? toolbar->windowTitle() : QString()), this);
    if (toolbar) {
        for (QAction* action : toolbar->actions()) {
            // An action for which commandOf gives 0 gets no row, because the signal would have no
            // id to report.
            const int id = CommandRouter::commandOf(action);
            if (id == 0)
                continue;
            auto* item = new QListWidgetItem(action->icon(), action->toolTip(), m_list);
            item->setData(kCommandRole, id);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            // The check box starts from the button's current visibility.
            item->setCheckState(action->isVisible() ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Connected only after the list is filled, so setting the initial check states emits no
    // signals.
    connect(m_list, &QListWidget::itemChanged, this, &ToolbarCustomizeDialog::itemChanged);

    auto* reset = new QPushButton(ShellMessages::resetButton(), this);
    reset->setObjectName(QStringLiteral("reset"));
    auto* close = new QPushButton(PlatformMessages::closeButton(), this);
    close->setObjectName(QStringLiteral("close"));
    connect(reset, &QPushButton::clicked, this, &ToolbarCustomizeDialog::resetAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(320, 420);
}

void ToolbarCustomizeDialog::resetAll()
{
    // Goes through setCheckState rather than emitting directly, so a reset reaches the receiver by
    // the same itemChanged path as a click.
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(Qt::Checked);
}

void ToolbarCustomizeDialog::itemChanged(QListWidgetItem* item)
{
    // itemChanged also fires on other data changes to an item. In that case the same id and state
    // are simply reported again.
    emit buttonVisibilityChanged(item->data(kCommandRole).toInt(), item->checkState() == Qt::Checked);
}
