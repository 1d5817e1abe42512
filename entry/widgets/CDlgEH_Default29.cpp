/*
 * Shows the customs offices of CustomsOfficeList in a four-column QTreeWidget and sorts it by hand
 * instead of through Qt's sorting. OnInitDialog sets the headers and creates one empty item per
 * office. sortList then orders m_offices and writes the texts into the items in order, so item i
 * shows office i of the sorted list. A header click lets HeaderClicked change the sort state, and
 * the selection is carried over by office code. OnOK takes the code of the selected row.
 */
#include "entry/widgets/CDlgEH_Default29.h"

#include "entry/model/EntryMessages.h"
#include "entry/widgets/SortArrowStyle.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Caption and pixel width of one column, in header order.
struct ColumnSpec {
    const char16_t* caption;
    int width;  // pixels
};
// Indexed by CustomsOfficeList's column numbers, which the caption and width loops in OnInitDialog
// rely on.
const ColumnSpec kColumns[CustomsOfficeList::ColumnCount] = {{EntryMessages::officePlaceColumn(), 200},
                                                             {EntryMessages::officeKindColumn(), 90},
                                                             {EntryMessages::officeNameColumn(), 100},
                                                             {EntryMessages::officeCodeColumn(), 80}};

// A wait cursor while the list sorts.
class WaitCursor {
public:
    // The override cursor is stacked, and the destructor pops it also when Sort leaves through an
    // exception.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CDlgEH_Default29::CDlgEH_Default29(QWidget* parent) : KwbDialog(TemplateId, parent)
{
    QTreeWidget* view = list();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt's own sorting stays off because sortList rewrites texts in place; Qt moving the items
    // would break the match of item i to office i.
    view->setSortingEnabled(false);
    view->header()->setSectionsClickable(true);
    view->header()->setSortIndicatorShown(true);
    // Up for ascending; the header keeps the style, which goes with it.
    auto* arrows = new SortArrowStyle;
    arrows->setParent(view->header());
    view->header()->setStyle(arrows);
    view->header()->setStretchLastSection(false);
    connect(view->header(), &QHeaderView::sectionClicked, this, &CDlgEH_Default29::OnColumnClick);
    connect(view, &QTreeWidget::itemDoubleClicked, this, [this] { OnCommand(IdOk); });
}

QTreeWidget* CDlgEH_Default29::list() const
{
    return control<QTreeWidget>(ListId);
}

bool CDlgEH_Default29::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    QTreeWidget* view = list();
    view->clear();
    view->setColumnCount(CustomsOfficeList::ColumnCount);
    QStringList captions;
    for (const ColumnSpec& column : kColumns)
        captions << QString::fromUtf16(column.caption);
    view->setHeaderLabels(captions);
    for (int c = 0; c < CustomsOfficeList::ColumnCount; ++c) {
        view->headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        view->setColumnWidth(c, kColumns[c].width);
    }
    // A fresh list on each opening, so the number of items created below matches
    // m_offices.count().
    m_offices = CustomsOfficeList();
    for (int i = 0; i < m_offices.count(); ++i)
        new QTreeWidgetItem(view);  // the view owns it
    // Sorted before selecting, so selectCode finds the row at its sorted position.
    sortList();
    selectCode(Code);
    AddToolTip(ListId, 298);
    AddToolTip(IdCancel, 261);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

void CDlgEH_Default29::OnColumnClick(int column)
{
    CustomsOfficeList::HeaderClicked(column, SortColumn, SortDirection);
    // Read before sorting, since the sort rewrites the texts under the selected item, which keeps
    // its position.
    const QString code = selectedCode();
    sortList();
    selectCode(code);
}

void CDlgEH_Default29::sortList()
{
    const WaitCursor wait;
    m_offices.Sort(SortColumn, SortDirection);
    // The items stay in place; their texts take the sorted order.
    QTreeWidget* view = list();
    for (int i = 0; i < m_offices.count(); ++i) {
        QTreeWidgetItem* item = view->topLevelItem(i);
        for (int c = 0; c < CustomsOfficeList::ColumnCount; ++c)
            item->setText(c, m_offices.text(i, c));
    }
    // Header signals are held while the indicator is set in code, so no connected slot reacts to
    // it.
    const QSignalBlocker blocker(view->header());
    view->header()->setSortIndicator(SortColumn, SortDirection == CustomsOfficeList::Descending ? Qt::DescendingOrder
                                                                                                : Qt::AscendingOrder);
}

void CDlgEH_Default29::selectCode(const QString& code)
{
    QTreeWidget* view = list();
    const int found = m_offices.FindCode(code);
    // An unknown code selects the first row but does not scroll to it.
    QTreeWidgetItem* item = view->topLevelItem(found < 0 ? 0 : found);
    if (!item)
        return;
    // View signals are held so the programmatic selection reaches no selection handler.
    const QSignalBlocker blocker(view);
    view->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (found >= 0)
        view->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

QString CDlgEH_Default29::selectedCode() const
{
    const QList<QTreeWidgetItem*> selected = list()->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(CustomsOfficeList::Code);
}

void CDlgEH_Default29::OnOK()
{
    const QList<QTreeWidgetItem*> selected = list()->selectedItems();
    // With nothing selected, Code keeps the value it came in with.
    if (!selected.isEmpty())
        Code = selected.first()->text(CustomsOfficeList::Code);
    EndDialog(IdOk);
}
