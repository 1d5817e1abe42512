#pragma once

#include "entry/model/PickerList.h"

// A picker of two sorted lists side by side, codes and names, each following the clerk's
// choice in the other. The country and the currency picker differ only in their rules.
class TwoListPicker {
public:
    virtual ~TwoListPicker() = default;

    virtual const PickerList& codes() const = 0;
    virtual const PickerList& names() const = 0;
    virtual void SelectName(int index) = 0;
    virtual void SelectCode(int index) = 0;
};
