#include "forms/model/CKWB_Math.h"

#include "platform/model/Numbers.h"

int CKWB_Math::Round(float value)
{
    // Formatted and read in the C locale's way: a German locale must not change the result.
    return Numbers::leadingInt(Numbers::formatFixed(double(value), 0));
}
