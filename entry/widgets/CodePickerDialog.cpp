#include "entry/widgets/CodePickerDialog.h"

#include "entry/model/TwoListPicker.h"
#include "entry/widgets/ListBoxMirror.h"
#include "platform/widgets/DialogHost.h"

#include <QListWidget>

CodePickerDialog::CodePickerDialog(int templateId, int codeListId, int nameListId, QWidget* parent)
    : KwbDialog(templateId, parent), m_codeListId(codeListId), m_nameListId(nameListId)
{
    connect(nameList(), &QListWidget::itemSelectionChanged, this, [this] {
        picker().SelectName(ListBoxMirror::selectedRow(nameList()));
        ListBoxMirror::select(codeList(), picker().codes().GetCurSel());
    });
    connect(codeList(), &QListWidget::itemSelectionChanged, this, [this] {
        picker().SelectCode(ListBoxMirror::selectedRow(codeList()));
        ListBoxMirror::select(nameList(), picker().names().GetCurSel());
    });
    for (QListWidget* list : {codeList(), nameList()})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IdOk); });
}

QListWidget* CodePickerDialog::codeList() const
{
    return control<QListWidget>(m_codeListId);
}

QListWidget* CodePickerDialog::nameList() const
{
    return control<QListWidget>(m_nameListId);
}

void CodePickerDialog::showPicker(const QString& codeTip, const QString& codeTipEnglish, const QString& nameTip,
                                  const QString& nameTipEnglish)
{
    SetDlgItemText(IdOk, DialogHost::languageText(QStringLiteral("Übernehmen"), QStringLiteral("OK")));
    SetDlgItemText(IdCancel, DialogHost::languageText(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
    SetDlgItemText(IdHelp, DialogHost::languageText(QStringLiteral("Hilfe"), QStringLiteral("Help")));

    ListBoxMirror::fill(codeList(), picker().codes());
    ListBoxMirror::fill(nameList(), picker().names());

    AddToolTip(m_codeListId, codeTip, codeTipEnglish);
    AddToolTip(m_nameListId, nameTip, nameTipEnglish);
    AddToolTip(IdHelp, QStringLiteral("Aufruf der On-Line Hilfe"), QStringLiteral("Open the online help"));
    AddToolTip(IdCancel, QStringLiteral("Abbruch des Dialogs, ohne die Änderungen zu sichern"),
               QStringLiteral("Cancel the dialog without saving the changes"));
    AddToolTip(IdOk, QStringLiteral("Dialog beenden und alle Daten sichern"),
               QStringLiteral("Close the dialog and save all data"));
}
