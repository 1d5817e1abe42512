#pragma once

#include <QString>

class KwbDialog;
class QWidget;

// One pass of data exchange between a dialog's members and its controls: with
// saveAndValidate false the members are written into the controls, with true the controls
// are read back and checked. A failed check shows its message, puts the focus on the
// control and ends the pass (UpdateData returns false); the members read before it keep
// their new values.
class DataExchange {
public:
    // Thrown by Fail and caught by KwbDialog::UpdateData only.
    struct Failure {};

    DataExchange(KwbDialog& dialog, bool saveAndValidate) : m_dialog(dialog), m_saveAndValidate(saveAndValidate) {}

    bool saveAndValidate() const { return m_saveAndValidate; }
    KwbDialog& dialog() const { return m_dialog; }

    // The control with this id, remembered as the one the following checks are about;
    // null (with a warning) when the dialog has none.
    QWidget* PrepareCtrl(int id);
    QWidget* lastControl() const { return m_last; }

    // Shows the message (when there is one), focuses the last control and ends the pass.
    [[noreturn]] void Fail(const QString& message = QString());

private:
    KwbDialog& m_dialog;
    bool m_saveAndValidate;
    QWidget* m_last = nullptr;
};

// The exchanges, named as the dialogs of the program call them.
// Text of an edit, a combo box's edit field or any other control; multi-line edits hold
// CR LF line breaks, as stored texts do.
void DDX_Text(DataExchange& dx, int id, QString& value);
// A whole number in an edit; anything else fails with a message.
void DDX_Text(DataExchange& dx, int id, int& value);
// A decimal number with a decimal point in an edit.
void DDX_Text(DataExchange& dx, int id, double& value);
// A check box: 0 unchecked, 1 checked, 2 undetermined.
void DDX_Check(DataExchange& dx, int id, int& value);
// The radio group that starts at firstId: the index of the checked button, -1 for none.
void DDX_Radio(DataExchange& dx, int firstId, int& value);
// The selected item of a combo box, -1 for none.
void DDX_CBIndex(DataExchange& dx, int id, int& index);
// The text of a combo box: its edit field, or for a drop-down list the first item that
// begins with the text (case-insensitive).
void DDX_CBString(DataExchange& dx, int id, QString& value);
// The selected item of a list box, -1 for none.
void DDX_LBIndex(DataExchange& dx, int id, int& index);

// Checks after reading, about the last control exchanged.
void DDV_MinMaxInt(DataExchange& dx, int value, int minValue, int maxValue);
void DDV_MinMaxDouble(DataExchange& dx, double value, double minValue, double maxValue);
// Also limits what the edit takes when the controls are filled.
void DDV_MaxChars(DataExchange& dx, const QString& value, int maxChars);
