#pragma once

// A rounding helper of the form calculations: a value becomes the whole number that
// printf's "%.0f" shows for it (halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4).
class CKWB_Math {
public:
    virtual ~CKWB_Math() = default;

    // The digits of "%.0f" read back as an integer. Values beyond the range of int give the
    // nearest int; a value that prints without digits (not a number, infinity) gives 0.
    virtual int Round(float value);
};
