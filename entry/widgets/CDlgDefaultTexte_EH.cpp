/*
 * Edits the Einheitspapier presets through the dialog's data exchange: DoDataExchange binds the
 * address, the customs numbers and the check boxes to Presets, and the three combo boxes are
 * filled by hand. OnInitDialog reads Presets from the profile and fills the role list and the two
 * federal-state lists. OnOK reads the controls back, takes the address from the lines the edit
 * shows and the combo selections, then writes the presets and the field definitions inside one
 * registry batch and reports the outcome.
 */
#include "entry/widgets/CDlgDefaultTexte_EH.h"

#include "entry/model/EntryEnvironment.h"
#include "entry/model/EntryMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "platform/model/RegistryStore.h"
#include "platform/model/SettingsWriteReport.h"
#include "platform/widgets/DataExchange.h"
#include "resources/StringTable.h"

#include <QComboBox>

CDlgDefaultTexte_EH::CDlgDefaultTexte_EH(EntryEnvironment& environment, QWidget* parent)
    : KwbDialog(TemplateId, parent), m_environment(environment)
{
    SetHelpContext(HelpContext);
}

void CDlgDefaultTexte_EH::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, AddressId, AddressText);
    DDX_Text(dx, CustomsNumber1Id, Presets.ZollNummer1);
    DDX_Text(dx, CustomsNumber2Id, Presets.ZollNummer2);
    DDX_Check(dx, Box8PresetId, Presets.Box8Preset);
    DDX_Check(dx, Box14PresetId, Presets.Box14Preset);
    DDX_Check(dx, Box17bPresetId, Presets.Box17bPreset);
    DDX_Check(dx, Box34bPresetId, Presets.Box34bPreset);
    DDX_Check(dx, AutoFillId, Presets.AutoFillPositions);
    DDX_Check(dx, NotOnSheetsId, Presets.Box8NotOnSheets);
    DDX_Check(dx, StampAId, Presets.Stamp_A);
    DDX_Check(dx, StampCId, Presets.Stamp_C);
    DDX_Check(dx, AutoDateId, Presets.AutoDateInStamp);
    DDX_Check(dx, ThreeLineId, Presets.ThreeLineInStamp);
    DDX_Check(dx, ShowXXId, Presets.EH_ShowXX);
}

bool CDlgDefaultTexte_EH::OnInitDialog()
{
    // Presets and the address text are set before the base initialization runs.
    Presets = EhFormPresets::Read(m_environment.profile());
    AddressText = Presets.AddressText();
    if (auto* roles = control<QComboBox>(RoleListId)) {
        roles->clear();
        // Entry 0 is the no-role item; role r is loaded from string FirstRoleString + r - 1, so
        // role 1 uses FirstRoleString itself.
        roles->addItem(EntryMessages::noRole());
        for (int role = 1; role < EhFormPresets::RoleCount; ++role)
            roles->addItem(StringTable::load(EhFormPresets::FirstRoleString + role - 1));
        // A stored role outside 0 to RoleCount-1 leaves the list without a selection, and OnOK
        // then keeps the stored value.
        roles->setCurrentIndex(Presets.Anmelder >= 0 && Presets.Anmelder < EhFormPresets::RoleCount ? Presets.Anmelder
                                                                                                    : -1);
    }
    const auto fillStates = [this](int id, const QString& stored) {
        auto* list = control<QComboBox>(id);
        if (!list)
            return;
        list->clear();
        // State i is loaded from string FirstFederalStateString + i, so the list index is the
        // state index.
        for (int state = 0; state < EhFormPresets::FederalStateCount; ++state)
            list->addItem(StringTable::load(EhFormPresets::FirstFederalStateString + state));
        list->setCurrentIndex(EhFormPresets::FederalStateIndex(stored));
    };
    // Bundesland1 belongs to the box 34b list and Bundesland2 to the box 17b list, in OnOK as
    // here.
    fillStates(State34bListId, Presets.Bundesland1);
    fillStates(State17bListId, Presets.Bundesland2);
    const bool focusFirst = KwbDialog::OnInitDialog();
    AddToolTip(AddressId, 272);
    AddToolTip(CustomsNumber1Id, 273);
    AddToolTip(CustomsNumber2Id, 274);
    AddToolTip(State17bListId, 275);
    AddToolTip(RoleListId, 276);
    AddToolTip(State34bListId, 277);
    AddToolTip(Box8PresetId, 278);
    AddToolTip(Box14PresetId, 279);
    AddToolTip(Box17bPresetId, 280);
    AddToolTip(Box34bPresetId, 281);
    AddToolTip(AutoFillId, 282);
    AddToolTip(NotOnSheetsId, 283);
    AddToolTip(StampAId, 284);
    AddToolTip(StampCId, 285);
    AddToolTip(AutoDateId, 286);
    AddToolTip(ThreeLineId, 287);
    AddToolTip(IdCancel, 288);
    AddToolTip(IdHelp, 289);
    AddToolTip(IdOk, 290);
    return focusFirst;
}

QStringList CDlgDefaultTexte_EH::VisualLines() const
{
    return GetEditLines(AddressId);
}

void CDlgDefaultTexte_EH::OnOK()
{
    // If the exchange fails, the dialog stays open and nothing is stored.
    if (!UpdateData(true))
        return;
    // The address is taken from the wrapped lines the edit shows, not from AddressText as the
    // exchange read it.
    Presets.SetAddressLines(VisualLines());
    // A list without a selection keeps what the profile held.
    if (const auto* roles = control<QComboBox>(RoleListId); roles && roles->currentIndex() >= 0)
        Presets.Anmelder = roles->currentIndex();
    if (const auto* list = control<QComboBox>(State17bListId); list && list->currentIndex() >= 0)
        Presets.Bundesland2 = EhFormPresets::FederalStateText(list->currentIndex());
    if (const auto* list = control<QComboBox>(State34bListId); list && list->currentIndex() >= 0)
        Presets.Bundesland1 = EhFormPresets::FederalStateText(list->currentIndex());

    // A write the registry refused is told by the settings report, once; a value that is
    // not stored for another reason (a damaged registry file) is told here. The presets and
    // the field definitions are stored together, under one wait for the settings' lock, and
    // checked once they are.
    SettingsWriteReport settings;
    bool stored = true;
    {
        Profile& profile = m_environment.profile();
        // The batch lives until the closing brace, so the presets write, the stamp changes and the
        // field definitions all happen inside it.
        const RegistryStore::Batch batch(profile.store());
        stored = Presets.Write(profile);
        Presets.ApplyStamps(m_environment.firstSheetDefinitions(), m_environment.sheetDefinitions());
        m_environment.saveFieldDefinitions();
    }
    // The result counts as stored only if the report saw no failure, the field definitions were
    // stored and Presets.Write returned true.
    stored = !settings.failed() && m_environment.fieldDefinitionsStored() && stored;
    if (stored) {
        MessageBox::show(StringTable::load(SavedStringId), MessageBox::Ok);
    } else if (!settings.failed()) {
        MessageBox::show(EntryMessages::presetsNotSaved(), MessageBox::Ok | MessageBox::IconError);
    }
    // The dialog ends with IdOk whether storing succeeded or not.
    EndDialog(IdOk);
}
