#pragma once

#include "entry/model/Box47Rules.h"
#include "platform/widgets/KwbDialog.h"

#include <QString>

class QFocusEvent;

#include <array>

// What the two box 47 dialogs share: seven lines of edits whose first column is the duty
// type (F2 and "Vorgaben" pick it from the duty types), an amount column whose sum the
// dialog shows, and a method-of-payment column checked as it is left.
class Box47LinesDialog : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int LineCount = Box47Rules::LineCount;
    static constexpr int FirstEditId = 1000;
    static constexpr int DefaultsButtonId = 1038;
    static constexpr int PaymentMessageId = 34;

    // The line whose duty-type edit last had the focus, 0-6.
    int CurrentLine = 0;
    // 1 while a duty-type edit has the focus: F2 then opens the duty types.
    int DefaultsEnabled = 0;

    int editId(int line, int column) const { return FirstEditId + m_columns * line + column; }
    // The duty-type picker for the current line ("Vorgaben", and F2 in a duty-type edit).
    void OnDefaults();

protected:
    Box47LinesDialog(int templateId, int columns, int amountColumn, int paymentColumn, int sumId, QWidget* parent);

    virtual QString& DutyTypeOf(int line) = 0;
    virtual QString& AmountOf(int line) = 0;
    virtual QString& PaymentMethodOf(int line) = 0;
    virtual QString& SumText() = 0;
    // Checks the method of payment of a line that was just left; false to keep the focus
    // in its edit.
    virtual bool CheckPaymentMethod(int line) = 0;
    // Whether the amount of a line is part of the sum the dialog shows and stores.
    virtual bool CountsInSum(int line) { return line >= 0; }

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Every amount read and shown again, and the sum of what is shown.
    void ReformatAmounts();
    // For OK: true when every amount that counts is understood; otherwise the clerk is told
    // and taken to the first that is not.
    bool AmountsUnderstood();

private:
    // The line and column of one of the line edits, or false.
    bool cellOf(const QObject* watched, int& line, int& column) const;
    void amountLeft(int line);
    void paymentLeft(int line);
    void dutyTypeLeft();
    // Whether the focus goes from an edit to somewhere the clerk moved it within the dialog.
    bool leftForAnotherEdit(const QFocusEvent* event) const;
    // The sum of the amounts that count, as the members hold them.
    QString sumOfAmounts();
    // Tells the clerk that the amount of a line is not understood and puts the focus on it.
    void refuseAmount(int line);

    int m_columns;
    int m_amountColumn;
    int m_paymentColumn;
    int m_sumId;
    // Set while a check of a method of payment or an amount runs or takes the focus back, so
    // that the focus leaving another edit meanwhile starts no second check.
    bool m_checking = false;
};
