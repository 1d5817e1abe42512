#pragma once

#include "forms/widgets/FormFieldEditWidget.h"

// The field editor of the D.V.1 view.
class CKWBEditWindow_DV1 : public FormFieldEditWidget {
    Q_OBJECT
public:
    using FormFieldEditWidget::FormFieldEditWidget;
};
