#pragma once

#include "entry/widgets/Box47LinesDialog.h"

// "47 Abgabenberechnung (Zusammenfassung)" (dialog 373): the seven summary lines of box 47
// of a continuation sheet and their total.
class CDlgFeld47Summe : public Box47LinesDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 373;
    static constexpr int TotalId = 1029;
    enum Column { DutyTypeColumn, AmountColumn, PaymentColumn, ColumnCount };

    explicit CDlgFeld47Summe(QWidget* parent = nullptr);

    std::array<QString, LineCount> DutyType;
    std::array<QString, LineCount> Amount;
    std::array<QString, LineCount> PaymentMethod;
    QString Total;

protected:
    QString& DutyTypeOf(int line) override { return DutyType[std::size_t(line)]; }
    QString& AmountOf(int line) override { return Amount[std::size_t(line)]; }
    QString& PaymentMethodOf(int line) override { return PaymentMethod[std::size_t(line)]; }
    QString& SumText() override { return Total; }
    // OK takes the clerk back to the edit, Cancel lets the focus go on.
    bool CheckPaymentMethod(int line) override;
    // Only the lines that are stored count: those from duty type 100 on. So the total the
    // clerk confirms is the one on the form.
    bool CountsInSum(int line) override;

    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    // Lines below duty type 100 are cleared; the total is that of the lines kept, as shown.
    void OnOK() override;
};
