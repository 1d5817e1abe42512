#include "entry/widgets/Common_DlgWaehrungsCode.h"

#include "entry/widgets/ListBoxMirror.h"
#include "platform/widgets/DialogHost.h"

#include <QLabel>
#include <QListWidget>

Common_DlgWaehrungsCode::Common_DlgWaehrungsCode(QWidget* parent) : KwbDialog(TemplateId, parent)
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

QListWidget* Common_DlgWaehrungsCode::codeList() const
{
    return control<QListWidget>(CodeListId);
}

QListWidget* Common_DlgWaehrungsCode::nameList() const
{
    return control<QListWidget>(NameListId);
}

bool Common_DlgWaehrungsCode::OnInitDialog()
{
    setWindowTitle(DialogHost::languageText(QStringLiteral("Währungscodes"), QStringLiteral("Currency codes")));
    // The heading of the name list has no id of its own.
    for (QWidget* widget : controls()) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == QStringLiteral("Währung"))
            label->setText(DialogHost::languageText(QStringLiteral("Währung"), QStringLiteral("Currency")));
    }
    SetDlgItemText(IdOk, DialogHost::languageText(QStringLiteral("Übernehmen"), QStringLiteral("OK")));
    SetDlgItemText(IdCancel, DialogHost::languageText(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
    SetDlgItemText(IdHelp, DialogHost::languageText(QStringLiteral("Hilfe"), QStringLiteral("Help")));

    m_picker = CurrencyPicker();
    m_picker.Open(Code);
    ListBoxMirror::fill(codeList(), m_picker.codes());
    ListBoxMirror::fill(nameList(), m_picker.names());

    AddToolTip(CodeListId, QStringLiteral("In diesem Fenster den ISO-Währungscode auswählen"),
               QStringLiteral("Choose the ISO currency code in this window"));
    AddToolTip(NameListId, QStringLiteral("In diesem Fenster die Währung auswählen"),
               QStringLiteral("Choose the currency in this window"));
    AddToolTip(IdHelp, QStringLiteral("Aufruf der On-Line Hilfe"), QStringLiteral("Open the online help"));
    AddToolTip(IdCancel, QStringLiteral("Abbruch des Dialogs, ohne die Änderungen zu sichern"),
               QStringLiteral("Cancel the dialog without saving the changes"));
    AddToolTip(IdOk, QStringLiteral("Dialog beenden und alle Daten sichern"),
               QStringLiteral("Close the dialog and save all data"));
    return KwbDialog::OnInitDialog();
}

void Common_DlgWaehrungsCode::OnOK()
{
    // Nothing chosen keeps the code the box had.
    m_picker.Result(Code);
    EndDialog(IdOk);
}
