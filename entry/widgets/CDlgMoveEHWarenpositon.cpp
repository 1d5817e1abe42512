/*
 * Moves one goods item between positions of the document held by the field store. DoModal refuses
 * to open without a store. OnInitDialog fills both combo boxes with the same position texts and
 * preselects from where the cursor is. OnOK performs the move from the two selections before the
 * base closes the dialog, and records in Moved whether anything moved.
 */
#include "entry/widgets/CDlgMoveEHWarenpositon.h"

#include "forms/model/CKqEditWindow.h"
#include "forms/model/EhGoodsItemMove.h"

#include <QComboBox>

CDlgMoveEHWarenpositon::CDlgMoveEHWarenpositon(QWidget* parent) : KwbDialog(TemplateId, parent) {}

int CDlgMoveEHWarenpositon::DoModal()
{
    // The dialog is never shown without a store, and the caller gets NoStore instead of a dialog
    // result.
    if (!FieldStore)
        return NoStore;
    return KwbDialog::DoModal();
}

bool CDlgMoveEHWarenpositon::OnInitDialog()
{
    const bool focusFirst = KwbDialog::OnInitDialog();
    FillLists();
    AddToolTip(SourceListId, 310);
    AddToolTip(TargetListId, 311);
    AddToolTip(IdCancel, 260);
    AddToolTip(IdOk, 312);
    return focusFirst;
}

void CDlgMoveEHWarenpositon::FillLists()
{
    auto* source = control<QComboBox>(SourceListId);
    auto* target = control<QComboBox>(TargetListId);
    if (!FieldStore || !source || !target)
        return;
    // Cursor row and field are read before the lists are cleared and refilled.
    const int row = FieldStore->GetCurrentRow();
    const int field = FieldStore->GetCurrentField();
    source->clear();
    target->clear();
    const int count = EhGoodsItemMove::PositionCount(FieldStore->GetRowCount());
    for (int entry = 0; entry < count; ++entry) {
        const QString text = EhGoodsItemMove::PositionText(*FieldStore, entry);
        source->addItem(text);
        target->addItem(text);
    }
    // On rows 0 and 1 the target starts empty (index -1), so OK moves nothing until the clerk
    // picks a target. On later rows the source follows the cursor and the target starts on entry
    // 1.
    if (row <= 1) {
        source->setCurrentIndex(0);
        target->setCurrentIndex(-1);
    } else {
        source->setCurrentIndex(EhGoodsItemMove::PositionAt(field, row));
        target->setCurrentIndex(1);
    }
}

void CDlgMoveEHWarenpositon::MoveItem()
{
    const auto* source = control<QComboBox>(SourceListId);
    const auto* target = control<QComboBox>(TargetListId);
    // A missing store, list or selection ends the move quietly.
    if (!FieldStore || !source || !target || source->currentIndex() < 0 || target->currentIndex() < 0)
        return;
    // Move runs before the ||, so it is always called. Once Moved is true it stays true.
    Moved = EhGoodsItemMove::Move(*FieldStore, source->currentIndex(), target->currentIndex()) || Moved;
}

void CDlgMoveEHWarenpositon::OnOK()
{
    // The move happens before the base OnOK, so a failed move still closes the dialog.
    MoveItem();
    KwbDialog::OnOK();
}
