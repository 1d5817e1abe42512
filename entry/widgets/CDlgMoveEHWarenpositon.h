#pragma once

#include "platform/widgets/KwbDialog.h"

class CKqEditWindow;

// "Warenposition verschieben" (dialog 375): moves one goods item of an Einheitspapier to
// another item position of the same document, over the field store of its view. The target
// loses what it held.
class CDlgMoveEHWarenpositon : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 375;
    static constexpr int SourceListId = 1010;
    static constexpr int TargetListId = 1011;
    // DoModal's answer when no field store was given.
    static constexpr int NoStore = 3;

    explicit CDlgMoveEHWarenpositon(QWidget* parent = nullptr);

    // In: the field store of the view; the caller sets it before DoModal.
    CKqEditWindow* FieldStore = nullptr;
    // Out: whether OK moved an item.
    bool Moved = false;

    // NoStore without a field store, else the dialog's result.
    int DoModal();

    // Both lists with every position of the document, the source on the item the cursor is
    // in; the target on item 1 of page 2, or on nothing when the cursor is on the first sheet.
    void FillLists();
    // Moves the item of the source selection to the target selection; nothing without a
    // target or onto itself.
    void MoveItem();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
