/*
 * Picks a federal state number from one list. Init lists the FederalStates texts, each row
 * carrying its number from 1, and selects the row for Code. OK turns the selected row back into a
 * two-digit code through FederalStates::codeForRow. Caption, buttons and tips follow the language
 * index.
 */
#include "entry/widgets/Common_DlgBundeslaenderCode.h"

#include "entry/model/EntryMessages.h"
#include "entry/model/FederalStates.h"
#include "entry/model/PickerList.h"
#include "entry/widgets/ListBoxMirror.h"
#include "platform/model/Cp1252.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/DialogHost.h"
#include "resources/StringTable.h"

#include <QListWidget>

Common_DlgBundeslaenderCode::Common_DlgBundeslaenderCode(QWidget* parent) : KwbDialog(TemplateId, parent)
{
    connect(list(), &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IdOk); });
}

void Common_DlgBundeslaenderCode::SetCodeA(const QByteArray& code)
{
    Code = Cp1252::decode(code);
}

QString Common_DlgBundeslaenderCode::GetStateText(int index)
{
    // Rows count from 1, so index 1 reads texts()[0]; 0, negatives and AbroadRow or above give an
    // empty text.
    if (index < 1 || index >= FederalStates::AbroadRow)
        return {};
    return FederalStates::texts().at(index - 1);
}

QListWidget* Common_DlgBundeslaenderCode::list() const
{
    return control<QListWidget>(ListId);
}

bool Common_DlgBundeslaenderCode::OnInitDialog()
{
    setWindowTitle(Title.isEmpty() ? DialogHost::languageText(EntryMessages::federalStateTitle(),
                                                              EntryMessages::federalStateTitleEn())
                                   : Title);
    SetDlgItemText(IdOk, DialogHost::languageText(EntryMessages::takeOverButton(), PlatformMessages::okButton()));
    SetDlgItemText(IdCancel, DialogHost::languageText(EntryMessages::abortButton(), EntryMessages::cancelButtonEn()));

    PickerList rows;
    for (const QString& text : FederalStates::texts())
        rows.AddString(text, rows.GetCount() + 1);
    if (Code.isEmpty())
        Code = QStringLiteral("1");
    // rowForCode counts rows from 1, while the list selection counts from 0.
    rows.SetCurSel(FederalStates::rowForCode(Code) - 1);
    ListBoxMirror::fill(list(), rows);

    AddToolTip(ListId, EntryMessages::federalStateListTip(), EntryMessages::federalStateListTipEn());
    AddToolTip(IdCancel, StringTable::load(261), EntryMessages::cancelWithoutSavingTipEn());
    AddToolTip(IdOk, StringTable::load(290), EntryMessages::closeAndSaveTipEn());
    return KwbDialog::OnInitDialog();
}

void Common_DlgBundeslaenderCode::OnOK()
{
    // Nothing chosen counts as row 0: "00", a number no state has.
    Code = FederalStates::codeForRow(ListBoxMirror::selectedRow(list()) + 1);
    EndDialog(IdOk);
}
