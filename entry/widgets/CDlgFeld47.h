#pragma once

#include "entry/widgets/Box47LinesDialog.h"

// "Feld 47 - Abgabenberechnung" (dialog 369): the seven duty lines of one goods item and the
// sum of their amounts.
class CDlgFeld47 : public Box47LinesDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 369;
    static constexpr int SumId = 1035;
    enum Column { DutyTypeColumn, TaxBaseColumn, RateColumn, AmountColumn, PaymentColumn, ColumnCount };

    explicit CDlgFeld47(QWidget* parent = nullptr);

    std::array<QString, LineCount> DutyType;
    std::array<QString, LineCount> TaxBase;
    std::array<QString, LineCount> Rate;
    std::array<QString, LineCount> Amount;
    std::array<QString, LineCount> PaymentMethod;
    QString Sum;

protected:
    QString& DutyTypeOf(int line) override { return DutyType[std::size_t(line)]; }
    QString& AmountOf(int line) override { return Amount[std::size_t(line)]; }
    QString& PaymentMethodOf(int line) override { return PaymentMethod[std::size_t(line)]; }
    QString& SumText() override { return Sum; }
    // A warning only: the method of payment stays as typed.
    bool CheckPaymentMethod(int line) override;

    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
