#pragma once

#include "entry/model/CountryPicker.h"
#include "entry/widgets/CodePickerDialog.h"

#include <QString>

// The country picker (dialog 21109): codes and names side by side, each list following the
// clerk's choice in the other. The caption names the kind of country asked for; the texts
// of the dialog follow the language index.
class Common_DlgLaenderCode : public CodePickerDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 21109;
    static constexpr int CodeLabelId = 21001;
    static constexpr int NameLabelId = 21002;
    static constexpr int CodeListId = 21110;
    static constexpr int NameListId = 21111;

    enum CountryKind { Destination = 1, Origin = 2, Dispatch = 3, Production = 4 };

    explicit Common_DlgLaenderCode(QWidget* parent = nullptr);

    void SetKind(int kind) { Kind = kind; }
    void SetName(const QString& name) { Name = name; }
    QString GetName() const { return Name; }
    void SetCode(const QString& code) { Code = code; }
    QString GetCode() const { return Code; }

    // The name of the first row of the country list with exactly this code.
    static bool CodeToName(const QString& code, QString& name);
    // The caption of a kind of country.
    static QString captionOfKind(int kind);

    // Selects the caption.
    int Kind = 0;
    // In: a country name or the beginning of one; out: the chosen row's name.
    QString Name;
    // In: a country code; out: the chosen row's code.
    QString Code;
    // The texts of the labels 21001 and 21002.
    QString CodeLabel;
    QString NameLabel;

protected:
    TwoListPicker& picker() override { return m_picker; }
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CountryPicker m_picker;
};
