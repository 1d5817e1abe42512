#pragma once

#include "entry/model/TwoListPicker.h"

#include <QString>

// The rules of the country picker over its two sorted lists, the codes and the names; each
// item stands for its row of the country list. Both lists are filled in table order when
// the picker is made.
class CountryPicker : public TwoListPicker {
public:
    CountryPicker();

    const PickerList& codes() const override { return m_codes; }
    const PickerList& names() const override { return m_names; }

    // The selections the picker opens with. A name selects the first row (table order) whose
    // name begins with it, ignoring case; a code then overrides that, selecting the first
    // code item equal to it, or "DE" for a code no row carries. With neither a name nor a
    // code the code becomes "DE".
    void Open(const QString& name, QString& code);

    // The clerk picks an item; the other list follows: a name selects the first item of its
    // row's code, a code selects its row's name.
    void SelectName(int index) override;
    void SelectCode(int index) override;

    // The code and name of the row behind the selected name; false, and both empty, when no
    // name is selected.
    bool Result(QString& code, QString& name) const;

private:
    void selectNameOfCodeItem();

    PickerList m_codes{true};
    PickerList m_names{true};
};
