/*
 * A box 8 address picker over an address table whose entries are numbered from 1. DoModal opens
 * the table, or recreates it after asking, runs the dialog and closes the table again. The list
 * shows the first line of each entry with the entry number as its data, kept sorted in a
 * SortedEntryList; choosing an item shows that entry in the edits. "Bearbeiten" and "Neu" switch
 * to an edit mode in which the list is disabled and the edits are writable; OK then stores the
 * entry and updates the list, and outside edit mode OK takes the shown address.
 */
#include "entry/widgets/CDlgEH_Default08.h"

#include "entry/model/EntryMessages.h"
#include "entry/widgets/EntryListBox.h"
#include "entry/widgets/EntryListView.h"
#include "entry/widgets/ListBoxMirror.h"
#include "platform/model/MessageBox.h"
#include "platform/widgets/DataExchange.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

QString withoutTrailingSpace(const QString& text)
{
    // Only trailing whitespace is dropped: "ab \n" gives "ab", leading spaces stay, and an empty
    // text stays empty.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

}  // namespace

CDlgEH_Default08::CDlgEH_Default08(EntryEnvironment& environment, QWidget* parent) : KwbDialog(TemplateId, parent)
{
    TablePath = AddressTable::ConfiguredPath(environment);
    // The entries are shown through a model, not a widget item per entry.
    if (EntryListView* box = EntryListBox::install(*this, ListId)) {
        connect(box, &EntryListView::itemSelectionChanged, this, [this] { onSelectionChanged(); });
        // A double click acts as "Übernehmen" only outside edit mode.
        connect(box, &EntryListView::doubleClicked, this, [this] {
            if (!EditMode)
                OnCommand(IdOk);
        });
    }
}

CDlgEH_Default08::~CDlgEH_Default08() = default;

EntryListView* CDlgEH_Default08::list() const
{
    return control<EntryListView>(ListId);
}

const SortedEntryList& CDlgEH_Default08::listItems() const
{
    return list()->items();
}

int CDlgEH_Default08::DoModal()
{
    // Without an open or newly created table the dialog is never shown.
    if (OpenTable() != 1)
        return NoTable;
    const int result = KwbDialog::DoModal();
    // The table is closed however the dialog ended.
    m_table.Close();
    // The address is trimmed after a cancel too.
    AddressText = withoutTrailingSpace(AddressText);
    return result;
}

int CDlgEH_Default08::OpenTable()
{
    if (m_table.Open(TablePath) == 1)
        return 1;
    // Only Yes recreates the table; DoModal goes on only if CreateAddressTable returns 1.
    if (MessageBox::show(EntryMessages::recreateDatabaseQuestion(), MessageBox::YesNo | MessageBox::IconQuestion) !=
        MessageBox::IdYes)
        return 0;
    return CreateAddressTable(TablePath);
}

int CDlgEH_Default08::CreateAddressTable(const QString& path)
{
    return m_table.Create(path);
}

void CDlgEH_Default08::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, AddressEditId, AddressText);
    DDX_Text(dx, CustomsNumberEditId, CustomsNumber);
    DDV_MaxChars(dx, CustomsNumber, AddressTable::CustomsNumberLimit);
}

bool CDlgEH_Default08::OnInitDialog()
{
    // The base result is ignored, so the dialog always reports true.
    KwbDialog::OnInitDialog();
    FillList();
    AddToolTip(ListId, 291);
    AddToolTip(EditButtonId, 292);
    AddToolTip(NewEntryButtonId, 293);
    AddToolTip(AddressEditId, 294);
    AddToolTip(CustomsNumberEditId, 295);
    AddToolTip(IdCancel, 261);
    AddToolTip(IdOk, 259);
    // The dialog starts in view mode: list enabled, edits read-only.
    setEditMode(false, false);
    return true;
}

void CDlgEH_Default08::FillList()
{
    std::vector<QString> lines = m_table.FirstLines();
    std::vector<SortedEntryList::Item> items;
    items.reserve(lines.size());
    // Line i of the table is entry i + 1; a data value of 0 or less means no entry (see
    // selectedEntry).
    for (size_t i = 0; i < lines.size(); ++i)
        items.push_back({std::move(lines[i]), int(i + 1)});
    // Lets listNewEntries add only the entries numbered after those listed here.
    m_listedCount = uint32_t(lines.size());
    EntryListBox::fill(list(), std::move(items));
    // Index 0 is the first item in sorted order, not entry 1; an empty list shows nothing.
    selectItem(0);
    if (listItems().count() > 0)
        ShowEntry(uint32_t(listItems().data(0)));
}

void CDlgEH_Default08::ShowEntry(uint32_t n)
{
    const AddressTable::Entry entry = m_table.ReadEntry(n);
    // The entry as read is kept, so that storing an edited entry can tell whether the table
    // changed it meanwhile.
    m_shown = entry;
    AddressText = entry.addressText;
    CustomsNumber = entry.customsNumber;
    SetDlgItemText(AddressEditId, AddressText);
    SetDlgItemText(CustomsNumberEditId, CustomsNumber);
}

bool CDlgEH_Default08::SaveEntry(uint32_t n)
{
    int line = 0;
    QString problem;
    AddressTable::StoreResult result =
        m_table.StoreEntry(n, AddressText, CustomsNumber, &line, NewMode ? nullptr : &m_shown);
    if (result == AddressTable::StoreResult::ChangedElsewhere) {
        const QString firstLine = m_table.FirstLine(n);
        if (MessageBox::show(EntryMessages::addressChangedElsewhere().arg(firstLine),
                             MessageBox::YesNo | MessageBox::IconQuestion) != MessageBox::IdYes)
            return true;
        // The second store passes no old entry and overwrites what is in the table.
        result = m_table.StoreEntry(n, AddressText, CustomsNumber, &line);
    }
    switch (result) {
    case AddressTable::StoreResult::Stored: return true;
    case AddressTable::StoreResult::ChangedElsewhere: return true;
    case AddressTable::StoreResult::LineTooLong:
        problem = EntryMessages::addressLineTooLong().arg(line).arg(AddressTable::LineWidth);
        break;
    case AddressTable::StoreResult::CustomsNumberTooLong:
        problem = EntryMessages::customsNumberTooLong().arg(AddressTable::CustomsNumberWidth);
        break;
    case AddressTable::StoreResult::NotWritten:
        problem = EntryMessages::addressNotSaved().arg(QDir::toNativeSeparators(TablePath));
        if (const QString why = m_table.table().GetWriteProblem(); !why.isEmpty())
            problem += u'\n' + why;
        break;
    case AddressTable::StoreResult::WriteProtected:
        problem = EntryMessages::addressFileWriteProtected().arg(QDir::toNativeSeparators(TablePath));
        break;
    }
    // Every failure shows its message and returns false, so the caller stays in edit mode.
    MessageBox::show(problem, MessageBox::Ok | MessageBox::IconWarning);
    return false;
}

uint32_t CDlgEH_Default08::selectedEntry() const
{
    const int data = listItems().data(ListBoxMirror::selectedRow(list()));
    // With no selection data() returns -1, which becomes 0, meaning no entry.
    return data > 0 ? uint32_t(data) : 0;
}

void CDlgEH_Default08::selectItem(int index)
{
    ListBoxMirror::select(list(), index);
    updateButtons();
}

void CDlgEH_Default08::updateButtons()
{
    if (QWidget* edit = control(EditButtonId))
        edit->setEnabled(!EditMode && selectedEntry() != 0);
}

void CDlgEH_Default08::setEditMode(bool edit, bool isNew)
{
    EditMode = edit;
    NewMode = isNew;
    SetDlgItemText(IdOk, edit ? EntryMessages::saveButton() : EntryMessages::takeOverButton());
    control(EditButtonId)->setVisible(!edit);
    control(NewEntryButtonId)->setVisible(!edit);
    // The list and the input fields take turns: a click on the list while an entry is
    // being edited would show another one over the edit.
    list()->setEnabled(!edit);
    for (int id : {AddressEditId, CustomsNumberEditId}) {
        QWidget* input = control(id);
        if (auto* line = qobject_cast<QLineEdit*>(input))
            line->setReadOnly(!edit);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(input))
            text->setReadOnly(!edit);
        // In view mode the edits take no focus, so tabbing skips them.
        input->setFocusPolicy(edit ? Qt::StrongFocus : Qt::NoFocus);
    }
    updateButtons();
    if (edit)
        control(AddressEditId)->setFocus(Qt::OtherFocusReason);
    else
        list()->setFocus(Qt::OtherFocusReason);
}

void CDlgEH_Default08::storeEdited()
{
    if (!UpdateData(true))
        return;
    // The table keeps four lines; more would be dropped without a word.
    if (AddressTable::HasMoreLines(AddressText)) {
        MessageBox::show(EntryMessages::addressTooManyLines().arg(AddressTable::LineCount),
                         MessageBox::Ok | MessageBox::IconWarning);
        control(AddressEditId)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (NewMode) {
        // An empty first line means nothing to store.
        if (AddressTable::SplitLines(AddressText)[0].isEmpty()) {
            // Nothing to store: back to the first entry.
            setEditMode(false, false);
            selectItem(0);
            if (listItems().count() > 0)
                ShowEntry(uint32_t(listItems().data(0)));
            return;
        }
        // The new entry is written as number EntryCount() + 1; the number used afterwards is read
        // back from CurrentEntry().
        if (!SaveEntry(m_table.EntryCount() + 1))
            return;
        const uint32_t n = m_table.CurrentEntry();
        setEditMode(false, false);
        listNewEntries();
        // The entry just made stays chosen, so "Übernehmen" takes it.
        selectItem(listItems().find(m_table.FirstLine(n), int(n)));
        ShowEntry(n);
        return;
    }
    const int index = ListBoxMirror::selectedRow(list());
    const int n = listItems().data(index);
    if (n <= 0) {
        setEditMode(false, false);
        return;
    }
    if (!SaveEntry(uint32_t(n)))
        return;
    // The item is removed and added again because a changed first line can move it in the sorted
    // order; removing first keeps index valid.
    EntryListBox::remove(list(), index);
    const QString text = m_table.FirstLine(uint32_t(n));
    EntryListBox::add(list(), text, n);
    // Adds any entries the table now holds beyond m_listedCount.
    listNewEntries();
    setEditMode(false, false);
    selectItem(listItems().find(text, n));
    ShowEntry(uint32_t(n));
}

void CDlgEH_Default08::listNewEntries()
{
    const uint32_t count = m_table.EntryCount();
    for (uint32_t k = m_listedCount + 1; k <= count; ++k) {
        const QString text = m_table.FirstLine(k);
        EntryListBox::add(list(), text, int(k));
    }
    // The max keeps m_listedCount from going down if the table reports fewer entries.
    m_listedCount = std::max(count, m_listedCount);
}

void CDlgEH_Default08::OnOK()
{
    if (EditMode) {
        storeEdited();
        return;
    }
    if (!UpdateData(true))
        return;
    // TextFits is optional; when it is unset the address is not checked against the printed box.
    if (TextFits && !TextFits(withoutTrailingSpace(AddressText))) {
        MessageBox::show(EntryMessages::textTooLargeForPrintedBox(), MessageBox::Ok | MessageBox::IconWarning);
        return;
    }
    EndDialog(IdOk);
}

void CDlgEH_Default08::OnCancel()
{
    if (!EditMode) {
        EndDialog(IdCancel);
        return;
    }
    // NewMode is read before setEditMode clears it.
    const bool wasNew = NewMode;
    setEditMode(false, false);
    // A cancelled new entry had no selection, so the first item is selected again.
    if (wasNew)
        selectItem(0);
    // The selected entry is shown again, discarding the edits; with none, the edits are emptied.
    if (const uint32_t n = selectedEntry()) {
        ShowEntry(n);
    } else {
        AddressText.clear();
        CustomsNumber.clear();
        UpdateData(false);
    }
}

bool CDlgEH_Default08::OnCommand(int id)
{
    switch (id) {
    case EditButtonId:
        if (!EditMode && selectedEntry() != 0)
            setEditMode(true, false);
        return true;
    case NewEntryButtonId:
        if (!EditMode) {
            setEditMode(true, true);
            // The selection is cleared and the fields emptied, so the clerk types the new entry
            // into blank edits.
            selectItem(-1);
            AddressText.clear();
            CustomsNumber.clear();
            UpdateData(false);
        }
        return true;
    default: return KwbDialog::OnCommand(id);
    }
}

void CDlgEH_Default08::onSelectionChanged()
{
    // Selection changes made by code during edit mode, such as selectItem(-1) for a new entry,
    // show no entry over the edits.
    if (EditMode)
        return;
    if (const uint32_t n = selectedEntry())
        ShowEntry(n);
    updateButtons();
}
