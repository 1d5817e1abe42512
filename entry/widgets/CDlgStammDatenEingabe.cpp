/*
 * Edits the master data of a goods list: one record has a description, five code parts, an origin
 * country and an origin region. OnInitDialog loads the store and fills two lists, one sorted by
 * description and one by joined code, whose items carry record indexes. Either list's selection
 * shows that record in the edits. The edit/save button toggles edit mode, then replaces or appends
 * the record, saves the store and refreshes both lists. Focus changes, tracked through an event
 * filter, set the help context and whether F2 or the presets button may open a country or region
 * picker.
 */
#include "entry/widgets/CDlgStammDatenEingabe.h"

#include "entry/model/EntryMessages.h"
#include "entry/model/GoodsListTexts.h"
#include "entry/widgets/Common_DlgBundeslaenderCode.h"
#include "entry/widgets/Common_DlgLaenderCode.h"
#include "entry/widgets/EntryListBox.h"
#include "entry/widgets/EntryListView.h"
#include "entry/widgets/ListBoxMirror.h"
#include "platform/model/MessageBox.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogHost.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

constexpr int kColumns = CTarvolaStammDaten::ColumnCount;

// Columns 1 to 5 hold the code parts of record index, joined into the text the code list shows.
QString joinedCode(const CTarvolaStammDaten& store, int index)
{
    std::array<QString, 5> parts;
    for (size_t k = 1; k <= 5; ++k)
        parts[k - 1] = store.Columns[k][index];
    return GoodsListTexts::code(parts);
}

// Trims only at the end, so "  Tea \r\n" becomes "  Tea". An empty or all-space text gives an
// empty one.
QString withoutTrailingSpace(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// kind is what focusChangedTo stores in FocusedKind; presets says whether the presets button and
// F2 apply.
struct FocusRule {
    int kind;
    int helpContext;
    bool presets;
};

// The five code edits share one rule. Any other id gives NoFocus, which focusChangedTo ignores, so
// the earlier state stays.
FocusRule focusRuleOf(int controlId)
{
    switch (controlId) {
    case CDlgStammDatenEingabe::DescriptionListId: return {CDlgStammDatenEingabe::DescriptionList, 130, false};
    case CDlgStammDatenEingabe::CodeListId: return {CDlgStammDatenEingabe::CodeList, 130, false};
    case CDlgStammDatenEingabe::DescriptionEditId: return {CDlgStammDatenEingabe::DescriptionEdit, 431, false};
    case CDlgStammDatenEingabe::OriginCountryEditId: return {CDlgStammDatenEingabe::OriginCountryEdit, 434, true};
    case CDlgStammDatenEingabe::OriginRegionEditId: return {CDlgStammDatenEingabe::OriginRegionEdit, 434, true};
    default:
        if (controlId >= CDlgStammDatenEingabe::FirstCodeEditId &&
            controlId < CDlgStammDatenEingabe::FirstCodeEditId + 5)
            return {CDlgStammDatenEingabe::CodeEdit, 433, false};
        return {CDlgStammDatenEingabe::NoFocus, 0, false};
    }
}

}  // namespace

// The lists are installed first because the connections below look them up as EntryListView.
CDlgStammDatenEingabe::CDlgStammDatenEingabe(EntryEnvironment& environment, QWidget* parent)
    : KwbDialog(TemplateId, parent), m_environment(environment)
{
    // Both lists show every record: views of a model, not a widget item per record.
    for (int id : {DescriptionListId, CodeListId})
        EntryListBox::install(*this, id);
    connect(descriptionList(), &EntryListView::itemSelectionChanged, this, [this] { onDescriptionSelected(); });
    connect(codeList(), &EntryListView::itemSelectionChanged, this, [this] { onCodeSelected(); });
    connect(descriptionList(), &EntryListView::doubleClicked, this, [this] { onDoubleClick(); });
    connect(codeList(), &EntryListView::doubleClicked, this, [this] { onDoubleClick(); });
    if (auto* edit = control<QPlainTextEdit>(DescriptionEditId))
        connect(edit, &QPlainTextEdit::textChanged, this, [this] { limitDescription(); });
    // Relies on the edit ids running without gaps from DescriptionEditId to OriginRegionEditId in
    // column order, as DoDataExchange and OnPresets do.
    for (int id = DescriptionEditId; id <= OriginRegionEditId; ++id)
        control(id)->installEventFilter(this);
    for (int id : {DescriptionListId, CodeListId})
        control(id)->installEventFilter(this);
}

CDlgStammDatenEingabe::~CDlgStammDatenEingabe() = default;

EntryListView* CDlgStammDatenEingabe::descriptionList() const
{
    return control<EntryListView>(DescriptionListId);
}

EntryListView* CDlgStammDatenEingabe::codeList() const
{
    return control<EntryListView>(CodeListId);
}

const SortedEntryList& CDlgStammDatenEingabe::descriptionItems() const
{
    return descriptionList()->items();
}

const SortedEntryList& CDlgStammDatenEingabe::codeItems() const
{
    return codeList()->items();
}

// The record index is passed along with the text, so two records with the same description still
// find their own item.
int CDlgStammDatenEingabe::descriptionItemOf(int index) const
{
    return descriptionItems().find(GoodsListTexts::description(Store.Columns[0][index]), index);
}

int CDlgStammDatenEingabe::codeItemOf(int index) const
{
    return codeItems().find(joinedCode(Store, index), index);
}

// Same order as the store's columns: 0 description, 1 to 5 code parts, 6 country, 7 region.
// texts() must keep it too.
std::array<QString*, kColumns> CDlgStammDatenEingabe::members()
{
    return {&Description, &CodePart1, &CodePart2, &CodePart3, &CodePart4, &CodePart5, &OriginCountry, &OriginRegion};
}

std::array<QString, kColumns> CDlgStammDatenEingabe::texts() const
{
    return {Description, CodePart1, CodePart2, CodePart3, CodePart4, CodePart5, OriginCountry, OriginRegion};
}

void CDlgStammDatenEingabe::setTexts(const std::array<QString, kColumns>& values)
{
    const auto targets = members();
    for (int k = 0; k < kColumns; ++k)
        *targets[size_t(k)] = values[size_t(k)];
    // Pushes the values into the edits at once; setTexts({}) empties every one.
    UpdateData(false);
}

void CDlgStammDatenEingabe::DoDataExchange(DataExchange& dx)
{
    const auto targets = members();
    for (int k = 0; k < kColumns; ++k) {
        DDX_Text(dx, DescriptionEditId + k, *targets[size_t(k)]);
        // Each column's edit is limited to what the store can hold in that column.
        DDV_MaxChars(dx, *targets[size_t(k)], Store.ColumnLimit(k));
    }
}

// The description edit takes no more than its limit, as a limited edit control would:
// typing or pasting beyond it is undone with a beep.
void CDlgStammDatenEingabe::limitDescription()
{
    // removed is how much the edit grew beyond the last accepted text. With a limit of 10, 10
    // characters held and 3 pasted at position 4, the cursor is at 7 and removed is 3, so the
    // cursor goes back to 4.
    auto* edit = control<QPlainTextEdit>(DescriptionEditId);
    const QString text = textOf(edit);
    if (text.size() <= Store.ColumnLimit(0)) {
        m_lastDescription = text;
        return;
    }
    const int cursor = edit->textCursor().position();
    const int removed = int(edit->toPlainText().size() -
                            QString(m_lastDescription).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size());
    // Without the blocker, restoring the text would signal textChanged and call this method again.
    const QSignalBlocker blocker(edit);
    setTextOf(edit, m_lastDescription);
    QTextCursor restored = edit->textCursor();
    restored.setPosition(std::clamp(cursor - removed, 0, int(edit->toPlainText().size())));
    edit->setTextCursor(restored);
    QApplication::beep();
}

// Each item carries its record index as data, which ShowSelected and onCodeSelected read back.
void CDlgStammDatenEingabe::FillLists()
{
    std::vector<SortedEntryList::Item> descriptions;
    std::vector<SortedEntryList::Item> codes;
    const int count = Store.RecordCount();
    descriptions.reserve(size_t(count));
    codes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        descriptions.push_back({GoodsListTexts::description(Store.Columns[0][i]), i});
        codes.push_back({joinedCode(Store, i), i});
    }
    EntryListBox::fill(descriptionList(), std::move(descriptions));
    EntryListBox::fill(codeList(), std::move(codes));
}

bool CDlgStammDatenEingabe::OnInitDialog()
{
    // The help context is saved here and restored by finish.
    SavedHelpContext = DialogHost::current().helpContextId();
    // The store is chosen and loaded before the base initialisation.
    Store.SelectConfiguredFile(m_environment);
    Store.Load();
    KwbDialog::OnInitDialog();
    m_lastDescription = Description;
    AddToolTip(DescriptionListId, 324);
    AddToolTip(CodeListId, 325);
    AddToolTip(DescriptionEditId, 326);
    for (int id = FirstCodeEditId; id < FirstCodeEditId + 5; ++id)
        AddToolTip(id, 327);
    AddToolTip(OriginCountryEditId, 328);
    AddToolTip(OriginRegionEditId, 328);
    AddToolTip(EditSaveButtonId, 329);
    AddToolTip(NewRecordButtonId, 330);
    AddToolTip(PresetsButtonId, 331);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 259);
    AddToolTip(IdHelp, 262);

    // An empty store opens straight into editing a new record, with the presets button off.
    if (Store.RecordCount() == 0) {
        SetEditMode(true);
        NewRecord = true;
        control(PresetsButtonId)->setEnabled(false);
        return false;
    }
    FillLists();
    // The first description item is selected and shown.
    selectDescriptionItem(0);
    ShowSelected();
    SetEditMode(false);
    // In selection mode OK takes over the record, and the buttons that change records are hidden.
    if (SelectionMode) {
        setWindowTitle(EntryMessages::goodsSelectionTitle());
        SetDlgItemText(IdOk, EntryMessages::takeOverButton());
        SetDlgItemText(InputGroupId, EntryMessages::contentGroup());
        for (int id : {PresetsButtonId, NewRecordButtonId, EditSaveButtonId})
            control(id)->hide();
    }
    control(PresetsButtonId)->setEnabled(false);
    // Returns false because the focus has been set here through SetEditMode.
    return false;
}

void CDlgStammDatenEingabe::SetEditMode(bool edit)
{
    // While editing, the lists, New and OK are off, so no half-edited record can be switched away
    // from or taken over.
    descriptionList()->setEnabled(!edit);
    codeList()->setEnabled(!edit);
    control(NewRecordButtonId)->setEnabled(!edit);
    for (int id = DescriptionEditId; id <= OriginRegionEditId; ++id)
        control(id)->setEnabled(edit);
    SetDlgItemText(EditSaveButtonId, edit ? EntryMessages::saveButton() : EntryMessages::editButton());
    control(IdOk)->setEnabled(!edit);
    focusTo(edit ? DescriptionEditId : DescriptionListId);
    EditFlag = edit;
}

void CDlgStammDatenEingabe::selectDescriptionItem(int position)
{
    ListBoxMirror::select(descriptionList(), position);
}

void CDlgStammDatenEingabe::ShowSelected()
{
    // No selection, or an index outside the store, leaves the edits as they are.
    const int index = descriptionItems().data(ListBoxMirror::selectedRow(descriptionList()));
    if (index < 0 || index >= Store.RecordCount())
        return;
    setTexts(Store.RecordTexts(index));
    m_lastDescription = Description;
    ListBoxMirror::select(codeList(), codeItemOf(index));
    // focusTo updates the focus kind and help context even when the edit is disabled and refuses
    // focus. The last call leaves them on the description edit.
    focusTo(FirstCodeEditId);
    focusTo(DescriptionEditId);
}

void CDlgStammDatenEingabe::focusTo(int controlId)
{
    if (QWidget* widget = control(controlId))
        widget->setFocus(Qt::OtherFocusReason);
    // The rule is applied at once rather than waiting for the FocusIn the filter would see.
    focusChangedTo(controlId);
}

void CDlgStammDatenEingabe::focusChangedTo(int controlId)
{
    const FocusRule rule = focusRuleOf(controlId);
    if (rule.kind == NoFocus)
        return;
    FocusedKind = rule.kind;
    SetHelpContext(rule.helpContext);
    PickerFlag = rule.presets;
    control(PresetsButtonId)->setEnabled(rule.presets);
}

void CDlgStammDatenEingabe::addToLists(int index)
{
    EntryListBox::add(descriptionList(), GoodsListTexts::description(Store.Columns[0][index]), index);
    EntryListBox::add(codeList(), joinedCode(Store, index), index);
}

// The first press only enters edit mode; the second press saves.
void CDlgStammDatenEingabe::OnEditSave()
{
    if (!EditFlag) {
        SetEditMode(true);
        return;
    }
    if (!UpdateData(true))
        return;
    const int selected = ListBoxMirror::selectedRow(descriptionList());
    // A new record gets index -1, so it is appended below.
    int index = NewRecord ? -1 : descriptionItems().data(selected);
    // The code item is found by the code it has until the change.
    const int codeItem = index >= 0 && index < Store.RecordCount() ? codeItemOf(index) : -1;
    // The old items are removed from both lists before they are added back with the new texts.
    if (index >= 0 && Store.ReplaceRecord(index, texts())) {
        EntryListBox::remove(codeList(), codeItem);
        EntryListBox::remove(descriptionList(), selected);
    } else {
        // A new record, or no record chosen to change: nothing is ever written at no index.
        index = Store.AppendRecord(texts());
    }
    // Written at once; a record that cannot be written is reported and kept for the next save.
    // Records others appended meanwhile join the store, and the lists with them.
    const int known = Store.RecordCount();
    // If the store held 12 records before Save and 14 after, records 12 and 13 are added to the
    // lists as well.
    Store.Save();
    addToLists(index);
    for (int added = known; added < Store.RecordCount(); ++added)
        addToLists(added);
    SetEditMode(false);
    // The record is reselected by its new description, since its list position may have moved.
    selectDescriptionItem(descriptionItemOf(index));
    ShowSelected();
    focusTo(DescriptionListId);
    NewRecord = false;
}

void CDlgStammDatenEingabe::OnPresets()
{
    // The edits' texts are copied without validation, so that the UpdateData(false) after a pick
    // does not overwrite unsaved typing.
    const auto targets = members();
    for (int k = 0; k < kColumns; ++k)
        *targets[size_t(k)] = GetDlgItemText(DescriptionEditId + k);
    bool chosen = false;
    if (FocusedKind == OriginCountryEdit) {
        Common_DlgLaenderCode picker(this);
        picker.SetCode(OriginCountry);
        if (picker.DoModal() == IdOk) {
            OriginCountry = picker.GetCode();
            chosen = true;
        }
    } else if (FocusedKind == OriginRegionEdit) {
        Common_DlgBundeslaenderCode picker(this);
        picker.SetCode(OriginRegion);
        if (picker.DoModal() == IdOk) {
            OriginRegion = picker.GetCode();
            chosen = true;
        }
    }
    if (chosen)
        UpdateData(false);
}

void CDlgStammDatenEingabe::finish(int result)
{
    EndDialog(result);
    // Runs after EndDialog, so the caller reads the description without trailing space.
    Description = withoutTrailingSpace(Description);
    DialogHost::current().helpContextId() = SavedHelpContext;
}

void CDlgStammDatenEingabe::OnOK()
{
    // Pending records are written before anything else, even when the checks below keep the dialog
    // open.
    Store.Save();
    if (!UpdateData(true))
        return;
    // The print check sees the description as finish will store it, trimmed.
    if (TextFits && !TextFits(withoutTrailingSpace(Description))) {
        MessageBox::show(EntryMessages::textTooLargeForPrintedBox(), MessageBox::Ok | MessageBox::IconWarning);
        return;
    }
    finish(IdOk);
}

void CDlgStammDatenEingabe::OnCancel()
{
    // While editing, Cancel only ends the edit and shows the selected record again. The dialog
    // stays open.
    if (EditFlag) {
        SetEditMode(false);
        NewRecord = false;
        ShowSelected();
        return;
    }
    finish(IdCancel);
}

bool CDlgStammDatenEingabe::OnCommand(int id)
{
    switch (id) {
    case EditSaveButtonId: OnEditSave(); return true;
    case PresetsButtonId: OnPresets(); return true;
    case NewRecordButtonId:
        NewRecord = true;
        SetEditMode(true);
        ListBoxMirror::select(codeList(), -1);
        setTexts({});
        // The limit check then restores to an empty text.
        m_lastDescription.clear();
        return true;
    default: return KwbDialog::OnCommand(id);
    }
}

void CDlgStammDatenEingabe::onDescriptionSelected()
{
    ShowSelected();
}

void CDlgStammDatenEingabe::onCodeSelected()
{
    // The code row maps to its record, and the matching description item is selected and shown.
    const int index = codeItems().data(ListBoxMirror::selectedRow(codeList()));
    if (index < 0 || index >= Store.RecordCount())
        return;
    selectDescriptionItem(descriptionItemOf(index));
    ShowSelected();
}

void CDlgStammDatenEingabe::onDoubleClick()
{
    // In selection mode a double click takes over the record; otherwise it starts or saves an
    // edit.
    if (SelectionMode)
        OnCommand(IdOk);
    else
        OnEditSave();
}

bool CDlgStammDatenEingabe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* widget = qobject_cast<QWidget*>(watched))
            focusChangedTo(widget->objectName().toInt());
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        // F2 belongs to the dialog wherever the focus is.
        if (PickerFlag)
            OnPresets();
        // F2 is swallowed even when no picker applies.
        return true;
    }
    return KwbDialog::eventFilter(watched, event);
}

void CDlgStammDatenEingabe::keyPressEvent(QKeyEvent* event)
{
    // The same F2 rule applies when the dialog itself has the key.
    if (event->key() == Qt::Key_F2) {
        if (PickerFlag)
            OnPresets();
        return;
    }
    KwbDialog::keyPressEvent(event);
}
