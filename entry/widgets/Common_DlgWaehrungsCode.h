#pragma once

#include "entry/model/CurrencyPicker.h"
#include "entry/widgets/CodePickerDialog.h"

#include <QString>

// "Währungscodes" (dialog 21136): currency codes and names side by side, each list
// following the clerk's choice in the other. The texts of the dialog follow the language
// index.
class Common_DlgWaehrungsCode : public CodePickerDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 21136;
    static constexpr int CodeListId = 21137;
    static constexpr int NameListId = 21138;

    explicit Common_DlgWaehrungsCode(QWidget* parent = nullptr);

    void SetCode(const QString& code) { Code = code; }
    QString GetCode() const { return Code; }

    // In and out: the three-letter currency code.
    QString Code;

protected:
    TwoListPicker& picker() override { return m_picker; }
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CurrencyPicker m_picker;
};
