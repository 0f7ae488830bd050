#pragma once
// Numbers and booleans as the game prints them: whole values without a decimal point ("14",
// "-3"), others with up to 15 significant digits and no trailing zeros ("0.5", "1.25"), the
// booleans as "true" and "false".

#include <string>

namespace platform {

std::string numToString(double v);
inline std::string boolToString(bool b) { return b ? "true" : "false"; }

}  // namespace platform
