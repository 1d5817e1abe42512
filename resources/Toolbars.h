#pragma once

#include <vector>

// The toolbar resources: the command ids of the buttons in their order, 0 for a separator.
namespace Toolbars {

inline constexpr int Separator = 0;
// The 16 x 16 high-colour bar, and the low-colour bar used when high colour is off.
inline constexpr int HighColor = 129;
inline constexpr int LowColor = 128;

// Empty for an unknown toolbar id.
const std::vector<int>& buttons(int toolbarId);

}  // namespace Toolbars
