#pragma once

#include "forms/widgets/FormFieldEditWidget.h"

// The field editor of the Einheitspapier view.
class CKWBEditWindow_EHP : public FormFieldEditWidget {
    Q_OBJECT
public:
    using FormFieldEditWidget::FormFieldEditWidget;
};
