#include "entry/widgets/CDlgEditFeldDefinitionen.h"

#include "platform/model/MessageBox.h"
#include "platform/model/SettingsWriteReport.h"
#include "platform/widgets/DataExchange.h"
#include "shell/model/CTarvolaZadadeApp.h"

#include <QComboBox>

namespace {

template <typename Table>
bool storedEquals(CRegeditManagment& registry, const char* valueName, const Table& live)
{
    Table stored;
    size_t bytesRead = 0;
    const long status =
        registry.ReadBinaryValue(QString::fromLatin1(CTarvolaZadadeApp::FieldDefSection),
                                 QString::fromLatin1(valueName), stored.data(), stored.size(), &bytesRead);
    return status == 0 && bytesRead == live.size() && stored == live;
}

}  // namespace

CDlgEditFeldDefinitionen::CDlgEditFeldDefinitionen(QWidget* parent) : CDlgEditFeldDefinitionen(theApp(), parent) {}

CDlgEditFeldDefinitionen::CDlgEditFeldDefinitionen(CTarvolaZadadeApp& app, QWidget* parent)
    : KwbDialog(TemplateId, parent), m_app(app)
{
    SetHelpContext(HelpContext);
}

uint8_t CDlgEditFeldDefinitionen::selectedEntry() const
{
    if (FieldIndex < FirstSheetItems)
        return m_app.FieldDef_EH1.entry(FieldIndex, VariantIndex);
    return m_app.FieldDef_EH2.entry(FieldIndex - FirstSheetItems, VariantIndex);
}

void CDlgEditFeldDefinitionen::setSelectedEntry(uint8_t value)
{
    if (FieldIndex < FirstSheetItems)
        m_app.FieldDef_EH1.setEntry(FieldIndex, VariantIndex, value);
    else
        m_app.FieldDef_EH2.setEntry(FieldIndex - FirstSheetItems, VariantIndex, value);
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
    m_openedEH1 = m_app.FieldDef_EH1;
    m_openedEH2 = m_app.FieldDef_EH2;
    const bool focusFirst = KwbDialog::OnInitDialog();
    ShowFieldFlags();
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
    UpdateData(true);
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
    UpdateData(true);
    if (VariantIndex < 0 || FieldIndex < 0 || FieldIndex >= ItemCount)
        return;
    uint8_t entry = selectedEntry();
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
    case NotShownId: StoreFieldFlags(); return true;
    case ResetId:
        m_app.ResetFieldDefinitions();
        // The checks show the reset entry, so a later click cannot write the old flags back.
        ShowFieldFlags();
        return true;
    default: return KwbDialog::OnCommand(id);
    }
}

bool CDlgEditFeldDefinitionen::definitionsStored()
{
    return storedEquals(m_app.RegistryHelper, "FieldDef_EH1", m_app.FieldDef_EH1) &&
           storedEquals(m_app.RegistryHelper, "FieldDef_EH2", m_app.FieldDef_EH2) &&
           m_app.GetProfileInt(QString::fromLatin1(CTarvolaZadadeApp::FieldDefSection), QStringLiteral("FieldSize_EH1"),
                               0) == FieldDefinitionsEH1::ByteSize &&
           m_app.GetProfileInt(QString::fromLatin1(CTarvolaZadadeApp::FieldDefSection), QStringLiteral("FieldSize_EH2"),
                               0) == FieldDefinitionsEH2::ByteSize;
}

void CDlgEditFeldDefinitionen::OnOK()
{
    if (!UpdateData(true))
        return;
    SettingsWriteReport settings;
    m_app.SaveFieldDefinitions();
    if (!definitionsStored()) {
        // A restart now would start with the old tables; the clerk may retry or cancel, so
        // a write the registry refused is told now, naming its file, and not again later.
        if (settings.failed()) {
            settings.tellNow();
        } else {
            MessageBox::show(QStringLiteral("Die Felddefinitionen konnten nicht gespeichert werden.\n"
                                            "Bitte prüfen Sie, ob der Einstellungsordner beschreibbar ist, "
                                            "und versuchen Sie es erneut."),
                             MessageBox::Ok | MessageBox::IconError);
        }
        return;
    }
    EndDialog(IdOk);
}

void CDlgEditFeldDefinitionen::OnCancel()
{
    m_app.FieldDef_EH1 = m_openedEH1;
    m_app.FieldDef_EH2 = m_openedEH2;
    KwbDialog::OnCancel();
}
