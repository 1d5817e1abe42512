/*
 * Base of the two-list code pickers. The constructor ties each list's selection to the subclass's
 * TwoListPicker, which works out the matching row, and mirrors that row into the other list.
 * showPicker fills both lists from the picker's current state and sets button captions and tool
 * tips by language, so the subclass opens its picker before calling it.
 */
#include "entry/widgets/CodePickerDialog.h"

#include "entry/model/EntryMessages.h"
#include "entry/model/TwoListPicker.h"
#include "entry/widgets/ListBoxMirror.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/DialogHost.h"
#include "resources/StringTable.h"

#include <QListWidget>

CodePickerDialog::CodePickerDialog(int templateId, int codeListId, int nameListId, QWidget* parent)
    : KwbDialog(templateId, parent), m_codeListId(codeListId), m_nameListId(nameListId)
{
    // The lambdas call picker() only when a signal fires, since a call in this constructor would
    // reach the pure virtual rather than the subclass.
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
    // In each languageText pair the second text is the English one; the language index chooses
    // between them.
    SetDlgItemText(IdOk, DialogHost::languageText(EntryMessages::takeOverButton(), PlatformMessages::okButton()));
    SetDlgItemText(IdCancel,
                   DialogHost::languageText(PlatformMessages::cancelButton(), EntryMessages::cancelButtonEn()));
    SetDlgItemText(IdHelp, DialogHost::languageText(PlatformMessages::help(), EntryMessages::helpButtonEn()));

    ListBoxMirror::fill(codeList(), picker().codes());
    ListBoxMirror::fill(nameList(), picker().names());

    AddToolTip(m_codeListId, codeTip, codeTipEnglish);
    AddToolTip(m_nameListId, nameTip, nameTipEnglish);
    AddToolTip(IdHelp, StringTable::load(262), EntryMessages::onlineHelpTipEn());
    AddToolTip(IdCancel, StringTable::load(261), EntryMessages::cancelWithoutSavingTipEn());
    AddToolTip(IdOk, StringTable::load(290), EntryMessages::closeAndSaveTipEn());
}
