#pragma once

#include "forms/widgets/FormFieldEditWidget.h"

#include <functional>

// The field editor of the Einheitspapier view. Return or a click in a box with an input
// dialog (the stamps, box 44, box 47) opens the dialog, as F2 does, instead of starting a new
// line or placing the caret.
class CKWBEditWindow_EHP : public FormFieldEditWidget {
    Q_OBJECT
public:
    using FormFieldEditWidget::FormFieldEditWidget;

    // Opens the input dialog of the box being edited; false when it has none.
    using DialogOpener = std::function<bool()>;
    void setDialogOpener(DialogOpener opener) { m_dialogOpener = std::move(opener); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DialogOpener m_dialogOpener;
};
