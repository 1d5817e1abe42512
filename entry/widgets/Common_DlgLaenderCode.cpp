#include "entry/widgets/Common_DlgLaenderCode.h"

#include "entry/model/CountryCodes.h"
#include "entry/widgets/ListBoxMirror.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogHost.h"

#include <QListWidget>

Common_DlgLaenderCode::Common_DlgLaenderCode(QWidget* parent) : KwbDialog(TemplateId, parent)
{
    connect(nameList(), &QListWidget::itemSelectionChanged, this, [this] {
        m_picker.SelectName(ListBoxMirror::selectedRow(nameList()));
        ListBoxMirror::select(codeList(), m_picker.codes().GetCurSel());
    });
    connect(codeList(), &QListWidget::itemSelectionChanged, this, [this] {
        m_picker.SelectCode(ListBoxMirror::selectedRow(codeList()));
        ListBoxMirror::select(nameList(), m_picker.names().GetCurSel());
    });
    for (QListWidget* list : {codeList(), nameList()})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IdOk); });
}

bool Common_DlgLaenderCode::CodeToName(const QString& code, QString& name)
{
    return CountryCodes::CodeToName(code, name);
}

QString Common_DlgLaenderCode::captionOfKind(int kind)
{
    switch (kind) {
    case Destination:
        return DialogHost::languageText(QStringLiteral("Bestimmungsland"), QStringLiteral("Country of destination"));
    case Origin: return DialogHost::languageText(QStringLiteral("Ursprungsland"), QStringLiteral("Country of origin"));
    case Dispatch:
        return DialogHost::languageText(QStringLiteral("Versendungsland"), QStringLiteral("Country of dispatch"));
    case Production:
        return DialogHost::languageText(QStringLiteral("Erzeugungsland"), QStringLiteral("Country of production"));
    default: return DialogHost::languageText(QStringLiteral("Ländercodes"), QStringLiteral("Country codes"));
    }
}

QListWidget* Common_DlgLaenderCode::codeList() const
{
    return control<QListWidget>(CodeListId);
}

QListWidget* Common_DlgLaenderCode::nameList() const
{
    return control<QListWidget>(NameListId);
}

void Common_DlgLaenderCode::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, CodeLabelId, CodeLabel);
    DDX_Text(dx, NameLabelId, NameLabel);
}

bool Common_DlgLaenderCode::OnInitDialog()
{
    CodeLabel = DialogHost::languageText(QStringLiteral("Länder-\n&code"), QStringLiteral("Country\n&code"));
    NameLabel = DialogHost::languageText(QStringLiteral("Land"), QStringLiteral("Country"));
    setWindowTitle(captionOfKind(Kind));
    SetDlgItemText(IdOk, DialogHost::languageText(QStringLiteral("Übernehmen"), QStringLiteral("OK")));
    SetDlgItemText(IdCancel, DialogHost::languageText(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
    SetDlgItemText(IdHelp, DialogHost::languageText(QStringLiteral("Hilfe"), QStringLiteral("Help")));

    m_picker = CountryPicker();
    m_picker.Open(Name, Code);
    ListBoxMirror::fill(codeList(), m_picker.codes());
    ListBoxMirror::fill(nameList(), m_picker.names());

    AddToolTip(CodeListId, QStringLiteral("In diesem Fenster den ISO-Ländercode auswählen"),
               QStringLiteral("Choose the ISO country code in this window"));
    AddToolTip(NameListId, QStringLiteral("In diesem Fenster das Land auswählen"),
               QStringLiteral("Choose the country in this window"));
    AddToolTip(IdHelp, QStringLiteral("Aufruf der On-Line Hilfe"), QStringLiteral("Open the online help"));
    AddToolTip(IdCancel, QStringLiteral("Abbruch des Dialogs, ohne die Änderungen zu sichern"),
               QStringLiteral("Cancel the dialog without saving the changes"));
    AddToolTip(IdOk, QStringLiteral("Dialog beenden und alle Daten sichern"),
               QStringLiteral("Close the dialog and save all data"));
    return KwbDialog::OnInitDialog();
}

void Common_DlgLaenderCode::OnOK()
{
    // Nothing chosen keeps the code and name the box had.
    m_picker.Result(Code, Name);
    EndDialog(IdOk);
}
