/*
 * Edits three flag bits per field and variant (not editable, not printed, hidden) in two
 * definition tables. Field indexes below FirstSheetItems belong to the first-sheet table, the rest
 * to the other. Each check click writes straight into the environment's tables, and choosing
 * another variant or field reloads the checks. OnInitDialog keeps copies of both tables for
 * Cancel. OK saves, and the dialog stays open when the save did not reach storage.
 */
#include "entry/widgets/CDlgEditFeldDefinitionen.h"

#include "entry/model/EntryEnvironment.h"
#include "entry/model/EntryMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/model/SettingsWriteReport.h"
#include "platform/widgets/DataExchange.h"

#include <QComboBox>

CDlgEditFeldDefinitionen::CDlgEditFeldDefinitionen(EntryEnvironment& environment, QWidget* parent)
    : KwbDialog(TemplateId, parent), m_environment(environment)
{
    SetHelpContext(HelpContext);
}

uint8_t CDlgEditFeldDefinitionen::selectedEntry() const
{
    // For example, field FirstSheetItems + 2 is entry 2 of sheetDefinitions.
    if (FieldIndex < FirstSheetItems)
        return m_environment.firstSheetDefinitions().entry(FieldIndex, VariantIndex);
    return m_environment.sheetDefinitions().entry(FieldIndex - FirstSheetItems, VariantIndex);
}

void CDlgEditFeldDefinitionen::setSelectedEntry(uint8_t value)
{
    if (FieldIndex < FirstSheetItems)
        m_environment.firstSheetDefinitions().setEntry(FieldIndex, VariantIndex, value);
    else
        m_environment.sheetDefinitions().setEntry(FieldIndex - FirstSheetItems, VariantIndex, value);
}

void CDlgEditFeldDefinitionen::DoDataExchange(DataExchange& dx)
{
    DDX_CBIndex(dx, VariantListId, VariantIndex);
    DDX_CBIndex(dx, FieldListId, FieldIndex);
    DDX_Check(dx, NotEditableId, NotEditable);
    DDX_Check(dx, NotPrintedId, NotPrinted);
    DDX_Check(dx, NotShownId, NotShown);
}

bool CDlgEditFeldDefinitionen::OnInitDialog()
{
    // Cancel puts back exactly this, including marks no save has stored yet.
    m_openedEH1 = m_environment.firstSheetDefinitions();
    m_openedEH2 = m_environment.sheetDefinitions();
    const bool focusFirst = KwbDialog::OnInitDialog();
    ShowFieldFlags();
    // Connected after the first ShowFieldFlags, so the checks show the first field before any
    // change handler can run.
    for (int id : {VariantListId, FieldListId}) {
        if (auto* list = control<QComboBox>(id))
            connect(list, &QComboBox::currentIndexChanged, this, [this] { ShowFieldFlags(); });
    }
    AddToolTip(VariantListId, 318);
    AddToolTip(FieldListId, 319);
    AddToolTip(NotEditableId, 320);
    AddToolTip(NotPrintedId, 321);
    AddToolTip(NotShownId, 322);
    AddToolTip(ResetId, 323);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 257);
    AddToolTip(IdHelp, 262);
    return focusFirst;
}

void CDlgEditFeldDefinitionen::ShowFieldFlags()
{
    // Reads the combo boxes first, so FieldIndex and VariantIndex are the current choice. The
    // checks read here are overwritten below.
    UpdateData(true);
    // A negative index means a combo box with no choice, and FieldIndex must be below ItemCount;
    // otherwise no table entry is touched.
    if (VariantIndex < 0 || FieldIndex < 0 || FieldIndex >= ItemCount)
        return;
    const uint8_t entry = selectedEntry();
    NotEditable = (entry & FieldDef::FieldNotEditable) ? 1 : 0;
    NotPrinted = (entry & FieldDef::FieldNotPrinted) ? 1 : 0;
    NotShown = (entry & FieldDef::FieldHidden) ? 1 : 0;
    UpdateData(false);
}

void CDlgEditFeldDefinitionen::StoreFieldFlags()
{
    // Picks up the check the clerk just clicked, together with the current field and variant.
    UpdateData(true);
    if (VariantIndex < 0 || FieldIndex < 0 || FieldIndex >= ItemCount)
        return;
    uint8_t entry = selectedEntry();
    // Sets the bit when checked and clears it otherwise. Other bits of the entry keep their
    // values.
    const auto apply = [&entry](int checked, uint8_t bit) {
        entry = checked ? uint8_t(entry | bit) : uint8_t(entry & ~bit);
    };
    apply(NotEditable, FieldDef::FieldNotEditable);
    apply(NotPrinted, FieldDef::FieldNotPrinted);
    apply(NotShown, FieldDef::FieldHidden);
    setSelectedEntry(entry);
    UpdateData(false);
}

bool CDlgEditFeldDefinitionen::OnCommand(int id)
{
    switch (id) {
    case NotEditableId:
    case NotPrintedId:
    // Every click is stored at once, so switching fields never loses a change.
    case NotShownId: StoreFieldFlags(); return true;
    case ResetId:
        m_environment.resetFieldDefinitions();
        // The checks show the reset entry, so a later click cannot write the old flags back.
        ShowFieldFlags();
        return true;
    default: return KwbDialog::OnCommand(id);
    }
}

bool CDlgEditFeldDefinitionen::definitionsStored()
{
    return m_environment.fieldDefinitionsStored();
}

void CDlgEditFeldDefinitionen::OnOK()
{
    if (!UpdateData(true))
        return;
    // Set up before saveFieldDefinitions, so its report covers that save's writes.
    SettingsWriteReport settings;
    m_environment.saveFieldDefinitions();
    if (!definitionsStored()) {
        // A restart now would start with the old tables; the clerk may retry or cancel, so
        // a write the registry refused is told now, naming its file, and not again later.
        if (settings.failed()) {
            settings.tellNow();
        } else {
            MessageBox::show(EntryMessages::fieldDefinitionsNotSaved(), MessageBox::Ok | MessageBox::IconError);
        }
        // The dialog stays open after either message.
        return;
    }
    EndDialog(IdOk);
}

void CDlgEditFeldDefinitionen::OnCancel()
{
    // Restores both tables as they were at opening, undoing each flag click and a Reset.
    m_environment.firstSheetDefinitions() = m_openedEH1;
    m_environment.sheetDefinitions() = m_openedEH2;
    KwbDialog::OnCancel();
}
