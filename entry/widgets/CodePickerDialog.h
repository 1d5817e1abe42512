#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

class QListWidget;
class TwoListPicker;

// What the code pickers share: a list of codes beside a list of names, each selection
// followed in the other list, a double click taking the row, and the buttons with their
// texts and tool tips in the dialog's language.
class CodePickerDialog : public KwbDialog {
    Q_OBJECT
public:
    QListWidget* codeList() const;
    QListWidget* nameList() const;

protected:
    CodePickerDialog(int templateId, int codeListId, int nameListId, QWidget* parent);

    virtual TwoListPicker& picker() = 0;

    // Fills both lists from the picker, which the dialog has just opened, and sets the
    // texts every code picker has; the tips of the two lists are the dialog's own.
    void showPicker(const QString& codeTip, const QString& codeTipEnglish, const QString& nameTip,
                    const QString& nameTipEnglish);

private:
    int m_codeListId;
    int m_nameListId;
};
