#pragma once

#include "entry/model/TwoListPicker.h"

#include <QString>

// The rules of the currency picker over its two sorted lists, the codes and the names;
// each item stands for its row of the currency list.
class CurrencyPicker : public TwoListPicker {
public:
    CurrencyPicker();

    const PickerList& codes() const override { return m_codes; }
    const PickerList& names() const override { return m_names; }

    // An empty code becomes "EUR"; the code item equal to it (ignoring case) is selected,
    // and the name of its row. A code that no row carries selects nothing.
    void Open(QString& code);

    // The clerk picks an item; the other list follows: a name selects its row's code, a
    // code the first item with its row's name (for a name that two rows share, that may be
    // the other row's item; the result comes from the code list).
    void SelectName(int index) override;
    void SelectCode(int index) override;

    // The selected code; false, and the code empty, when no code is selected: the box then
    // holds no code rather than one that is in no list.
    bool Result(QString& code) const;

private:
    PickerList m_codes{true};
    PickerList m_names{true};
};
